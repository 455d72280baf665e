#include "games/slot88/slot88.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>

#include "app/framework/scenes/vesk_scene.h"
#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot88/slot88_popups.h"
#include "platform/animation/animator.h"
#include "platform/device/preferences.h"
#include "platform/input/input.h"
#include "platform/render/world_text.h"
#include "platform/scene/clock.h"
#include "platform/scene/service.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr int kLow = 2;
constexpr int kCoin = 131072;
constexpr int kMajor = 16384;
constexpr int kMini = 65536;
constexpr int kBlank = 262144;
constexpr int kKey = 2048;

using CellIds = std::map<int, int>;
using CellPrizes = std::map<int, int64_t>;

// The 51 entries of an answer: expansion, the cells' ids, their prizes. `entries` cuts it short or
// pads it with 0.
std::string ExtrasOf(const CellIds& ids, const CellPrizes& prizes, int entries = 51) {
  std::vector<int64_t> extras(51, 0);
  for (int n = 0; n < 25; ++n) extras[1 + n] = ids.contains(n) ? ids.at(n) : kBlank;
  for (const auto& [cell, prize] : prizes) extras[26 + cell] = prize;
  extras.resize(entries);
  return fmt::format(R"("extras": [{}])", fmt::join(extras, ", "));
}

std::vector<int> BoardOf(const CellIds& ids, int others) {
  std::vector<int> board(25, others);
  for (const auto& [cell, id] : ids) board[cell] = id;
  return board;
}

class Slot88Test : public GameTest {
 protected:
  void SetUp() override {
    Enter(88);
    // The coins look for their machine in the running scene.
    m_machine->GetNode().SetParent(&Node::Create("Scene").Add<VeskScene>().GetNode());
    // Spins are taken once the intro has played.
    ASSERT_TRUE(RunUntil([this] { return Game().IsIntroDone(); }, 5));
    RunToState(SlotState::IdleState);
  }

  Slot88& Game() const { return *m_machine.As<Slot88>(); }

  // Plays the spin that moves play to the respin board, up to the board's first spin.
  void StartRespin(const CellIds& ids, const CellPrizes& prizes) {
    SpinTo(BoardOf(ids, kLow), R"("respin": 3, )" + ExtrasOf(ids, prizes));
    ASSERT_TRUE(RunUntil([&] { return Game().IsRespinReel(); }));
  }

  // Past the opening, when the buttons come alive, a close plays the click.
  template <class Popup>
  void ExpectClickOnClose(Popup& popup) {
    RunFor(2.5);
    ASSERT_FALSE(SoundManager::Instance().HasFX(popup.ButtonClickSFX.id));
    popup.Close();
    EXPECT_TRUE(SoundManager::Instance().HasFX(popup.ButtonClickSFX.id));
  }

  static std::string LabelOf(const Symbol& symbol) {
    const Ref<Slot88_BuckSymbol> buck = symbol.GetNode().Get<Slot88_BuckSymbol>();
    return buck ? buck->m_PrizeTexts.front()->GetText() : "no label";
  }
};

// The cells of the last result that show a lantern and have a prize hold, with a sticky copy that
// shows the prize; every other cell spins, the covered top row too.
TEST_F(Slot88Test, RespinHoldsTheLanternsOfTheLastResultWithTheirPrizes) {
  const CellIds ids = {{5, kCoin}, {7, kCoin}, {11, kCoin}, {17, kCoin}, {19, kCoin}, {23, kMajor}};
  const CellPrizes prizes = {{5, 100}, {7, 100}, {11, 300}, {17, 50}, {19, 100}, {23, 5000}};
  StartRespin(ids, prizes);
  CellIds next = ids;
  next[13] = kCoin;
  m_handler.Script(
      fmt::format(R"("syms": [{}], "respin": 2, )", fmt::join(BoardOf(next, kBlank), ",")) +
      ExtrasOf(next, prizes));
  const Ref<ReelController> cells = Game().RespinReels();
  ASSERT_TRUE(RunUntil([&] { return cells->IsSpin(); }));
  std::vector<int> held;
  for (int n = 0; n < 25; ++n) {
    if (!cells->GetReel(n).isSpin()) held.push_back(n);
  }
  EXPECT_THAT(held, ElementsAre(5, 7, 11, 17, 19, 23));
  // Cell 7's prize of 100 coins at a line bet of 10: a multiple of 10, which shows 100.
  const Reel& seven = cells->GetReel(7);
  ASSERT_TRUE(seven.IsStickySymbol(0));
  EXPECT_EQ(LabelOf(seven.GetSymbol(0)), "100");
  EXPECT_EQ(LabelOf(seven.GetSymbol(0, /*includeSticky=*/true)), "100");
  EXPECT_EQ(LabelOf(cells->GetReel(11).GetSymbol(0, true)), "300");
}

// A cell held from one respin to the next keeps its sticky copy, which shows the prize of the
// result shown last.
TEST_F(Slot88Test, AHeldCellShowsThePrizeOfTheLastResult) {
  const CellIds ids = {{5, kCoin}, {7, kCoin}, {11, kCoin}, {17, kCoin}, {19, kCoin}, {23, kCoin}};
  const CellPrizes prizes = {{5, 100}, {7, 100}, {11, 100}, {17, 100}, {19, 100}, {23, 100}};
  StartRespin(ids, prizes);
  CellPrizes raised = prizes;
  raised[7] = 400;
  for (const int left : {2, 1}) {
    m_handler.Script(
        fmt::format(R"("syms": [{}], "respin": {}, )", fmt::join(BoardOf(ids, kBlank), ","), left) +
        ExtrasOf(ids, raised));
  }
  RunToState(SlotState::SpinState);
  RunToState(SlotState::ResultState);
  RunToState(SlotState::SpinState);
  const Reel& seven = Game().RespinReels()->GetReel(7);
  ASSERT_TRUE(seven.IsStickySymbol(0));
  EXPECT_EQ(LabelOf(seven.GetSymbol(0)), "400");
  EXPECT_EQ(LabelOf(seven.GetSymbol(0, /*includeSticky=*/true)), "400");
}

// A cell whose prize the answer leaves out is not held, and spins.
TEST_F(Slot88Test, ALanternWithoutItsPrizeEntrySpinsAgain) {
  const CellIds ids = {{0, kCoin}, {1, kCoin}, {2, kCoin}, {3, kCoin}, {10, kCoin}, {20, kCoin}};
  StartRespin(ids, {{0, 10}, {1, 10}, {2, 10}, {3, 10}, {10, 10}, {20, 10}});
  // The last result ends after the prize of cell 2.
  m_handler.Script(
      fmt::format(R"("syms": [{}], "respin": 2, )", fmt::join(BoardOf(ids, kBlank), ",")) +
      ExtrasOf(ids, {{0, 10}, {1, 10}, {2, 10}}, 26 + 3));
  m_handler.Script(
      fmt::format(R"("syms": [{}], "respin": 1, )", fmt::join(BoardOf(ids, kBlank), ",")) +
      ExtrasOf(ids, {{0, 10}, {1, 10}, {2, 10}}, 26 + 3));
  RunToState(SlotState::SpinState);
  RunToState(SlotState::ResultState);
  RunToState(SlotState::SpinState);
  const Ref<ReelController> cells = Game().RespinReels();
  std::vector<int> held;
  for (int n = 0; n < 25; ++n) {
    if (!cells->GetReel(n).isSpin()) held.push_back(n);
  }
  EXPECT_THAT(held, ElementsAre(0, 1, 2));
}

// The count adds each prize that the answer gives; a jackpot lantern whose prize it leaves out adds
// nothing, and its popup shows 0, not the prize counted before it.
TEST_F(Slot88Test, AJackpotLanternWithoutAPrizeWinsNothing) {
  const CellIds ids = {{5, kCoin}, {6, kCoin}, {7, kCoin}, {8, kMini}, {10, kCoin}, {12, kCoin}};
  StartRespin(ids, {{5, 100}, {6, 100}, {7, 100}, {8, 900}, {10, 100}, {12, 100}});
  // The end of the respin: the list stops after the prize of cell 7.
  m_handler.Script(
      fmt::format(R"("syms": [{}], "respin": 0, )", fmt::join(BoardOf(ids, kBlank), ",")) +
      ExtrasOf(ids, {{5, 100}, {6, 100}, {7, 100}}, 26 + 8));
  ASSERT_TRUE(
      RunUntil([] { return bool(PopupManager::Instance().GetPopup<Slot88_JackpotPopup>()); }, 120));
  EXPECT_EQ(Game().TotalEarn(), 300u);
  RunFor(3);
  const Ref<Node> amount = PopupManager::Instance().GetPopup<Slot88_JackpotPopup>()->GetNode().Find(
      "Body/Panel/Win/Coins");
  ASSERT_TRUE(amount);
  EXPECT_EQ(amount->Get<Text>()->GetText(), "<sprite=0>");
}

// A coin that lands on a cell of the answer keeps its prize to the coin, and writes it cut by
// thousands to six digits. A prize written from coins keeps its coins at another bet: 700 coins
// at a line bet of 5 are 140 line bets, 280 coins at a line bet of 2.
TEST_F(Slot88Test, APrizeSetInCoinsFollowsTheBet) {
  std::vector<int> board(25, kLow);
  board[8] = kCoin;
  board[9] = kCoin;
  SpinTo(board, ExtrasOf({{8, kCoin}, {9, kCoin}}, {{8, 12345}, {9, 123456789}}));
  RunToState(SlotState::IdleState);
  // Cell 8 is column 3, row 1 from the top: visible row 3 of reel 3.
  const Symbol& coin = Game().NormalReels()->GetReel(3).GetSymbol(3);
  ASSERT_EQ(coin.ID(), kCoin);
  EXPECT_EQ(LabelOf(coin), "12,345");
  const Symbol& big = Game().NormalReels()->GetReel(4).GetSymbol(3);
  EXPECT_EQ(LabelOf(big), "123M");
  EXPECT_EQ(big.GetNode().Get<Slot88_BuckSymbol>()->PrizeCoins(), 123456789u);
  const Ref<Slot88_BuckSymbol> buck = coin.GetNode().Get<Slot88_BuckSymbol>();
  buck->SetSymbolPrize(Coins{700}, 5);
  EXPECT_EQ(LabelOf(coin), "700");
  buck->SetTotalBet(2);
  EXPECT_EQ(LabelOf(coin), "280");
  EXPECT_EQ(buck->PrizeCoins(), 280u);
}

// The board before free games comes back after them with its coins' prizes.
TEST_F(Slot88Test, TheBoardBeforeFreeGamesComesBackWithItsPrizes) {
  std::vector<int> board(25, kLow);
  board[6] = kKey;
  board[12] = kKey;
  board[18] = kKey;
  board[16] = kCoin;
  SpinTo(board,
         R"("freegame": 1, "freespin": 1, "freeindx": 0, )" + ExtrasOf({{16, kCoin}}, {{16, 250}}));
  m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 1, "freespin": 1, "freeindx": 1)",
                               fmt::join(std::vector<int>(25, 4), ",")));
  // Cell 16 is column 1, row 3 from the top: visible row 1 of reel 1.
  ASSERT_TRUE(RunUntil([&] { return Game().SavedPrize(1, 1) == 250; }, 60));
  ASSERT_TRUE(RunUntil([&] { return m_model.isFreeSpinEnd.Get(); }, 120));
  RunToState(SlotState::IdleState);
  ASSERT_EQ(Game().NormalReels()->GetReel(1).GetSymbol(1).ID(), kCoin);
  EXPECT_EQ(LabelOf(Game().NormalReels()->GetReel(1).GetSymbol(1)), "250");
  EXPECT_EQ(Game().SavedPrize(1, 1), 0u);  // Cleared once put back.
  // The free games' music fades as their result opens, and the base game has none.
  RunFor(1);
  EXPECT_FALSE(SoundManager::Instance().HasBGM());
}

// The buttons of the free-game start and jackpot popups click as the popup closes.
TEST_F(Slot88Test, TheFreeGameStartPopupClicksAsItCloses) {
  std::vector<int> board(25, kLow);
  board[6] = kKey;
  board[12] = kKey;
  board[18] = kKey;
  SpinTo(board, R"("freegame": 1, "freespin": 1, "freeindx": 0)");
  ASSERT_TRUE(RunUntil(
      [] { return bool(PopupManager::Instance().GetPopup<Slot88_FreeGameStartPopup>()); }, 60));
  ExpectClickOnClose(*PopupManager::Instance().GetPopup<Slot88_FreeGameStartPopup>());
}

TEST_F(Slot88Test, TheJackpotPopupClicksAsItCloses) {
  const CellIds ids = {{5, kCoin}, {6, kCoin}, {7, kCoin}, {8, kMini}, {10, kCoin}, {12, kCoin}};
  const CellPrizes prizes = {{5, 100}, {6, 100}, {7, 100}, {8, 900}, {10, 100}, {12, 100}};
  StartRespin(ids, prizes);
  m_handler.Script(
      fmt::format(R"("syms": [{}], "respin": 0, )", fmt::join(BoardOf(ids, kBlank), ",")) +
      ExtrasOf(ids, prizes));
  ASSERT_TRUE(
      RunUntil([] { return bool(PopupManager::Instance().GetPopup<Slot88_JackpotPopup>()); }, 120));
  Slot88_JackpotPopup& popup = *PopupManager::Instance().GetPopup<Slot88_JackpotPopup>();
  ExpectClickOnClose(popup);
  // The prize is written at once, in picture digits.
  EXPECT_EQ(popup.GetNode().Find("Body/Panel/Win/Coins")->Get<Text>()->GetText(),
            "<sprite=9><sprite=0><sprite=0>");
}

// A popup's opening: 0.1 s, then its sound and its animation once; what it tells shows when that
// has played, and its button and Space come 0.5 s later (0.1 s on the free games' result).
TEST_F(Slot88Test, ThePopupsShowTheirCountsAndButtonsOnceTheirIntroHasPlayed) {
  struct Case {
    std::function<Routine()> show;
    std::function<std::string(const Node&)> soundOf;
    std::string_view intro;
    const char* told;
    const char* button;
    float buttonsAfter;
  };
  const std::vector<Case> cases = {
      {[] {
         return ShowPopup<Slot88_FreeGameStartPopup>(std::string(Slot88::ID_POPUP_FREEGAME_START),
                                                     false, 3, 30.0f);
       },
       [](const Node& node) { return node.Get<Slot88_FreeGameStartPopup>()->sfxPopupStart.id; },
       "Intro", "Body/Panel/Free/Count", "Body/Panel/Start", 0.5f},
      {[] {
         return ShowPopup<Slot88_FreeGameCongratsPopup>(
             std::string(Slot88::ID_POPUP_FREEGAME_CONGRATS), Coins{5'000}, Coins{100}, 30.0f);
       },
       [](const Node& node) { return node.Get<Slot88_FreeGameCongratsPopup>()->sfxPopupStart.id; },
       "congrats", "Body/Panel/Win/Coins", "Body/Panel/Buttons/Collect", 0.1f},
      {[] {
         return ShowPopup<Slot88_JackpotPopup>(std::string(Slot88::ID_POPUP_JACKPOT), 1,
                                               Coins{5'000}, 30.0f);
       },
       [](const Node& node) { return node.Get<Slot88_JackpotPopup>()->sfxPopupStart.id; },
       "Jackpot", "Body/Panel/Win/Coins", "Body/Panel/Buttons/Collect", 0.5f},
  };
  for (const Case& c : cases) {
    const RoutineHandle showing = m_machine->StartRoutine(c.show());
    PopupManager& popups = PopupManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return popups.Count() > 0 && popups.GetPopup(0); }, 5)) << c.intro;
    const Ref<Popup> popup = popups.GetPopup(0);
    const Node& node = popup->GetNode();
    const Ref<Skeleton> body = node.Find("Body")->Get<Skeleton>();
    const float intro = body->LengthOf(c.intro);
    const std::string sound = c.soundOf(node);
    const Ref<Node> told = node.Find(c.told);
    const Ref<Node> button = node.Find(c.button);
    RunFor(0.05f);
    EXPECT_FALSE(told->IsActiveSelf()) << c.intro << ": nothing is told before the intro";
    EXPECT_FALSE(SoundManager::Instance().HasFX(sound)) << c.intro << ": the sound waits 0.1 s";
    RunFor(0.1f);
    EXPECT_TRUE(SoundManager::Instance().HasFX(sound)) << c.intro;
    RunFor(intro);
    EXPECT_TRUE(told->IsActiveSelf()) << c.intro;
    EXPECT_FALSE(button->IsActiveSelf()) << c.intro;
    RunFor(c.buttonsAfter);
    EXPECT_TRUE(button->IsActiveSelf()) << c.intro;
    EXPECT_TRUE(button->GetInChildren<Button>()->Interactable()) << c.intro;
    ASSERT_TRUE(body->Current());
    EXPECT_EQ(body->Current()->Name(), c.intro) << "the animation plays once, and nothing after it";
    popup->Close();
    ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 5)) << c.intro;
    RunFor(0.2f);
  }
}

// The more-free-games and respin popups have no buttons; Space leaves them to their 2 s.
TEST_F(Slot88Test, SpaceLeavesThePopupsWithoutButtonsToTheirTimer) {
  const std::vector<std::function<Routine()>> shows = {
      [] {
        return ShowPopup<Slot88_FreeGameMorePopup>(std::string(Slot88::ID_POPUP_FREEGAME_MORE),
                                                   true, 2, 2.0f);
      },
      [] {
        return ShowPopup<Slot88_RespinIntroPopup>(std::string(Slot88::ID_POPUP_RESPIN), 2.0f);
      }};
  for (const auto& show : shows) {
    const RoutineHandle showing = m_machine->StartRoutine(show());
    RunFor(0.8f);
    Service<InputFeed>().PressKey(Key::Space);
    RunFor(0.05f);
    Service<InputFeed>().ReleaseKey(Key::Space);
    RunFor(0.5f);
    EXPECT_TRUE(showing.IsRunning()) << "Space closed the popup";
    EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 1));
  }
}

// As a share of the free games' win begins, the popup's buttons go and cannot be pressed; the
// popup closes when the share answers.
TEST_F(Slot88Test, TheResultsButtonsGoWhileItsShareIsUnderWay) {
  SignInWithSharesThatWait();
  const RoutineHandle showing = m_machine->StartRoutine(ShowPopup<Slot88_FreeGameCongratsPopup>(
      std::string(Slot88::ID_POPUP_FREEGAME_CONGRATS), Coins{5'000}, Coins{100}, 30.0f));
  RunFor(2);
  const Ref<Slot88_FreeGameCongratsPopup> popup =
      PopupManager::Instance().GetPopup<Slot88_FreeGameCongratsPopup>();
  ASSERT_TRUE(popup);
  ASSERT_THAT(ShownButtons(popup->GetNode()), testing::Contains("Share"));
  popup->Share();
  EXPECT_THAT(ShownButtons(popup->GetNode()), testing::IsEmpty());
  EXPECT_FALSE(IsButtonUsable(popup->GetNode(), "Collect"));
  EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 30));
}

TEST_F(Slot88Test, TheBaseGamePlaysNoMusic) { EXPECT_FALSE(SoundManager::Instance().HasBGM()); }

// A key lights as its reel lands while free games are in reach: among the reel's first five
// positions from the hidden one below it, so a key in the top row of the reel stays unlit.
TEST_F(Slot88Test, KeysLightFromTheHiddenPositionBelowTheReel) {
  std::vector<int> board(25, kLow);
  board[0] = kKey;                  // Reel 0, the top row.
  board[10] = kKey;                 // Reel 0, the middle row.
  std::vector<SymbolState> landed;  // Rows 2 and 4 of reel 0 as it lands.
  Game().NormalReels()->onSlowdownEnd.Subscribe(m_machine.Get(), [&](int index, Reel& reel) {
    if (index == 0) landed = {reel.GetSymbol(2).GetState(), reel.GetSymbol(4).GetState()};
  });
  SpinTo(board);
  ASSERT_TRUE(RunUntil([&] { return !landed.empty(); }));
  EXPECT_EQ(landed[0], SymbolState::ETC_1);
  EXPECT_NE(landed[1], SymbolState::ETC_1);
}

// An expanded board holds every reel's stop for 2 s after the answer, a forced stop too.
TEST_F(Slot88Test, AnExpandedBoardHoldsTheStopsUntilTheTopRowIsOpen) {
  SpinTo(std::vector<int>(25, kLow), R"("extras": [1])");
  ASSERT_TRUE(RunUntil([&] { return m_model.spinResult.has_value(); }));
  const double answered = Clock::Time();
  m_machine->StopSpin(true);
  ASSERT_TRUE(RunUntil([&] { return !Game().NormalReels()->GetReel(0).isSpin(); }));
  EXPECT_GE(Clock::Time() - answered, 2.0 - 1e-3);
  RunToState(SlotState::IdleState);
  EXPECT_TRUE(Game().IsReelExpand());
}

// A grow that is stopped midway lets the reels stop all the same.
TEST_F(Slot88Test, AGrowStoppedMidwayLetsTheStopsGo) {
  SpinTo(std::vector<int>(25, kLow), R"("extras": [1])");
  ASSERT_TRUE(RunUntil([&] { return m_model.spinResult.has_value(); }));
  const double answered = Clock::Time();
  RunFor(0.5);
  ASSERT_TRUE(Game().NormalReels()->delaySpinStop);
  m_machine->StopRoutine(Slot88::kReelAddRoutine);
  RunFor(0.1);
  EXPECT_FALSE(Game().NormalReels()->delaySpinStop);
  ASSERT_TRUE(RunUntil([&] { return !Game().NormalReels()->GetReel(0).isSpin(); }, 10));
  EXPECT_LT(Clock::Time() - answered, 2.0);
  RunToState(SlotState::IdleState);
}

// The count at a respin's end weighs its own win: a big one is shown by its popup, and the win
// display does not count it again afterwards.
TEST_F(Slot88Test, ABigWinAtTheRespinsEndIsCountedOnce) {
  const CellIds ids = {{5, kCoin}, {6, kCoin}, {7, kCoin}, {8, kCoin}, {10, kCoin}, {12, kCoin}};
  const CellPrizes prizes = {{5, 500}, {6, 500}, {7, 500}, {8, 500}, {10, 500}, {12, 500}};
  StartRespin(ids, prizes);
  m_handler.TakeLog();
  m_handler.Script(
      fmt::format(R"("syms": [{}], "respin": 0, )", fmt::join(BoardOf(ids, kBlank), ",")) +
      ExtrasOf(ids, prizes) + R"(, "pays": [{"line": -1, "pay": 3000, "pos": 0}])");
  ASSERT_TRUE(RunUntil([&] { return !Game().IsRespinReel(); }, 120));
  RunToState(SlotState::IdleState);
  const std::vector<std::string> log = m_handler.TakeLog({"popup", "win", "earn"});
  const auto popup = std::ranges::find(log, "popup closed");
  ASSERT_NE(popup, log.end()) << testing::PrintToString(log);
  EXPECT_THAT(log, testing::Contains(testing::StartsWith("popup big win 3000")));
  EXPECT_THAT(std::vector<std::string>(popup, log.end()),
              testing::Not(testing::Contains("win 3000")));
  EXPECT_THAT(log, testing::Contains("earn 3000"));
}

class Slot88EnteringTest : public GameTest {
 protected:
  Slot88& Game() const { return *m_machine.As<Slot88>(); }
};

// Coming back into a respin: the enter answer's lanterns stand on the normal board and light
// before the intro, as at the respin's start; the respin board then takes them with their prizes.
TEST_F(Slot88EnteringTest, ReentryLightsTheLanternsBeforeTheIntro) {
  const CellIds ids = {{6, kCoin}, {9, kCoin}, {12, kCoin}, {18, kMajor}, {20, kCoin}, {24, kCoin}};
  StartEntering(
      88, R"("respin": 2, )" +
              ExtrasOf(ids, {{6, 100}, {9, 200}, {12, 100}, {18, 5000}, {20, 100}, {24, 300}}));
  bool lit = false;
  ASSERT_TRUE(RunUntil([&] {
    // Cell 12: visible row 2 of reel 2.
    const Symbol& symbol = Game().NormalReels()->GetReel(2).GetSymbol(2);
    lit = lit || (symbol.ID() == kCoin && symbol.GetState() == SymbolState::ETC_1);
    return bool(PopupManager::Instance().GetPopup<Slot88_RespinIntroPopup>());
  }));
  EXPECT_TRUE(lit);
  ASSERT_TRUE(RunUntil([&] { return Game().IsRespinReel(); }));
  EXPECT_EQ(Game().RespinReels()->GetReel(18).GetSymbol(0).ID(), kMajor);
  const Ref<Slot88_BuckSymbol> nine =
      Game().RespinReels()->GetReel(9).GetSymbol(0).GetNode().Get<Slot88_BuckSymbol>();
  ASSERT_TRUE(nine);
  EXPECT_EQ(nine->PrizeCoins(), 200u);
}

// Coming back into a respin of an expanded board: the top row opens on the normal board before the
// respin board takes its place, which then shows its own top row.
TEST_F(Slot88EnteringTest, ReentryOpensTheTopRowBeforeTheRespinBoard) {
  const CellIds ids = {{0, kCoin}, {6, kCoin}, {12, kCoin}, {13, kCoin}, {20, kCoin}, {24, kCoin}};
  std::string extras =
      ExtrasOf(ids, {{0, 100}, {6, 100}, {12, 100}, {13, 100}, {20, 100}, {24, 100}});
  extras.replace(extras.find("[0"), 2, "[1");
  StartEntering(88, R"("respin": 2, )" + extras);
  const Node& stage = *m_machine->GetNode().Find("Stage");
  float maskWhenSwitched = 0;
  ASSERT_TRUE(RunUntil([&] {
    maskWhenSwitched = stage.Find("Board/TopRow")->LocalScale().y;
    return Game().IsRespinReel();
  }));
  EXPECT_NEAR(maskWhenSwitched, 0.2152917f, 1e-4);
  EXPECT_TRUE(stage.Get<Animator>()->GetBool("ReelADD"));
  EXPECT_TRUE(stage.Find("RespinBoard/TopRow")->IsActiveSelf());
  EXPECT_TRUE(Game().IsReelExpand());
}

// Coming back into free games after a restart: at their end the board before them comes back from
// the device, its coins with new prizes of the line bet (10) times 10 to 500, and the device
// forgets it.
TEST_F(Slot88EnteringTest, AfterARestartTheBoardComesBackFromTheDevice) {
  constexpr std::string_view kSaved = "FREESPIN_LAST_SYMBOL_KEY:88";
  std::string saved;  // Reel by reel, visible rows from the bottom: reel 1, row 1 is a coin.
  for (int i = 0; i < 25; ++i) saved += fmt::format("{},", i == 6 ? kCoin : kLow);
  Service<Preferences>().SetString(kSaved, saved);
  Enter(88, R"("freegame": 1, "freespin": 2, "freeindx": 1)");
  m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 1, "freespin": 2, "freeindx": 2)",
                               fmt::join(std::vector<int>(25, 4), ",")));
  ASSERT_TRUE(RunUntil([&] { return m_model.isFreeSpinEnd.Get(); }, 120));
  RunToState(SlotState::IdleState);
  const Symbol& coin = Game().NormalReels()->GetReel(1).GetSymbol(1);
  ASSERT_EQ(coin.ID(), kCoin);
  EXPECT_EQ(Game().NormalReels()->GetReel(1).GetSymbol(2).ID(), kLow);
  EXPECT_THAT(coin.GetNode().Get<Slot88_BuckSymbol>()->PrizeCoins(),
              testing::AnyOf(100u, 200u, 300u, 500u, 1000u, 2000u, 3000u, 4000u, 5000u));
  EXPECT_EQ(Service<Preferences>().GetString(kSaved, "gone"), "gone");
}

// An enter answer longer than the board's 51 entries: what lies past the prizes names no cell,
// even where it reads as a lantern's id.
TEST_F(Slot88EnteringTest, ReentryReadsNoCellPastTheBoard) {
  const CellIds ids = {{5, kCoin}, {6, kCoin}, {7, kCoin}, {8, kCoin}, {9, kCoin}, {10, kCoin}};
  CellPrizes prizes;
  for (const auto& [cell, id] : ids) prizes[cell] = kMajor;
  StartEntering(88, R"("respin": 2, )" + ExtrasOf(ids, prizes, 61));
  ASSERT_TRUE(RunUntil([&] { return Game().IsRespinReel(); }));
  EXPECT_EQ(Game().RespinReels()->GetReel(5).GetSymbol(0).ID(), kCoin);
}

// An id of the enter answer in the lanterns' range that names no symbol is left out, and its cell
// spins.
TEST_F(Slot88EnteringTest, ReentryLeavesOutAnIdThatNamesNoSymbol) {
  const CellIds ids = {{5, kCoin}, {6, 10000}, {7, kCoin}, {8, kCoin}, {9, kCoin}, {10, kCoin}};
  CellPrizes prizes;
  for (const auto& [cell, id] : ids) prizes[cell] = 100;
  StartEntering(88, R"("respin": 2, )" + ExtrasOf(ids, prizes));
  ASSERT_TRUE(RunUntil([&] { return Game().IsRespinReel(); }));
  EXPECT_EQ(Game().RespinReels()->GetReel(5).GetSymbol(0).ID(), kCoin);
  EXPECT_NE(Game().RespinReels()->GetReel(6).GetSymbol(0).ID(), 10000);
}

// The machine is idle a frame after entering; during the 1.2 s intro a spin is dropped, and
// whoever asked hears nothing. After it a spin spins.
TEST_F(Slot88EnteringTest, ASpinDuringTheIntroDoesNothing) {
  StartEntering(88);
  RunFor(0.3);
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::IdleState) << "idle while the intro plays";
  bool answered = false;
  m_machine->Spin(
      SpinOptions{.onCompleteCallback = Callback<bool>::Unowned([&](bool) { answered = true; })});
  m_machine->Spin();
  RunFor(0.3);
  EXPECT_FALSE(answered);
  EXPECT_FALSE(m_machine->reelController()->IsSpin());
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::IdleState);
  RunFor(0.65);  // 1.25 s in: the intro is over.
  SpinTo(std::vector<int>(25, kLow));
  EXPECT_TRUE(m_machine->reelController()->IsSpin());
}

TEST(Slot88Rules, TheCounterShowsCompleteForAnyCountButOneToThree) {
  const std::map<int, std::string_view> cases = {{0, "Complete"}, {1, "Respin1"},  {2, "Respin2"},
                                                 {3, "Respin3"},  {4, "Complete"}, {7, "Complete"}};
  for (const auto& [respin, name] : cases) {
    EXPECT_EQ(Slot88::RespinCountAnimation(respin), name) << respin;
  }
}

TEST(Slot88Rules, AJackpotPopupOfAnyOtherKindIsTheMini) {
  EXPECT_EQ(Slot88_JackpotPopup::TierOf(0), 0);
  EXPECT_EQ(Slot88_JackpotPopup::TierOf(2), 2);
  EXPECT_EQ(Slot88_JackpotPopup::TierOf(3), 3);
  EXPECT_EQ(Slot88_JackpotPopup::TierOf(9), 3);
  EXPECT_EQ(Slot88_JackpotPopup::TierOf(-1), 3);
}

}  // namespace
}  // namespace lumora
