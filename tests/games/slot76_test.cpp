#include "games/slot76/slot76.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>
#include <set>

#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "games/slot76/slot76_displays.h"
#include "games/slot76/slot76_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/render/world_text.h"
#include "platform/scene/fault.h"
#include "platform/services/facebook.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int CON = Slot76::SYMBOL_INDEX_RESPIN_CON;
constexpr int BLK = Slot76::SYMBOL_INDEX_RESPIN_BLK;
constexpr int WILD = Slot76::SYMBOL_INDEX_WILD;

using Shown = std::pair<std::string, int>;  // A coin's value, and its look.

// 40 entries: each cell's symbol, then each coin's value.
std::string BoardExtras(const std::map<int, int64_t>& coins) {
  std::vector<int64_t> extras(40, 0);
  for (int cell = 0; cell < 20; ++cell) extras[cell] = coins.contains(cell) ? CON : BLK;
  for (const auto& [cell, value] : coins) extras[Slot76::COIN_VALUE_INDEX + cell] = value;
  return fmt::format(R"("extras": [{}])", fmt::join(extras, ", "));
}

std::vector<int> BoardOf(const std::map<int, int64_t>& coins) {
  std::vector<int> board(20, BLK);
  for (const auto& [cell, value] : coins) board[cell] = CON;
  return board;
}

std::string WildMarks(const std::vector<int>& cells) {
  std::vector<int64_t> extras(20, 0);
  for (const int cell : cells) extras[cell] = WILD;
  return fmt::format(R"("extras": [{}])", fmt::join(extras, ", "));
}

// ---- Rules with answers worth a table

TEST(Slot76Rules, ACoinsLookGoesByTheWholeTotalBetsItIsWorth) {
  struct Case {
    Coins coin, totalBet;
    int level;
  };
  for (const Case c :
       {Case{0, 400, 1}, Case{400, 400, 1}, Case{799, 400, 1}, Case{800, 400, 2},
        Case{1599, 400, 2}, Case{1600, 400, 3}, Case{90'000, 400, 3}, Case{5000, 0, 1}}) {
    EXPECT_EQ(Slot76::AwardLevelOf(c.coin, c.totalBet), c.level) << c.coin << " of " << c.totalBet;
  }
}

// Only a marker that pays nothing and names 2, 3 or 5 is an award; the last jackpot pay stands.
TEST(Slot76Rules, TheEndOfTheBonusReadsItsPaysInOrder) {
  const SharedList<PaylineHitInfo> pays{
      {.line = -1, .pay = 500, .oriPay = 100},
      {.line = -3, .pay = 0, .oriPay = 0, .multiply = 3},
      {.line = -3, .pay = 0, .oriPay = 0, .multiply = 4},
      {.line = -3, .pay = 10, .oriPay = 10, .multiply = 2},
      {.line = -1, .pay = 200, .oriPay = 200, .jackpot = Slot76::JACKPOT_TYPE_MINOR},
      {.line = -1, .pay = 900, .oriPay = 900, .jackpot = Slot76::JACKPOT_TYPE_GRAND},
      {.line = -1, .pay = 7, .oriPay = 7, .jackpot = 4},
  };
  const Slot76::BonusPays read = Slot76::ReadBonusPays(pays);
  EXPECT_EQ(read.totalCoins, 1617u);
  EXPECT_EQ(read.totalOriCoins, 1217u);
  EXPECT_TRUE(read.multiply3);
  EXPECT_FALSE(read.multiply2);
  EXPECT_FALSE(read.multiply5);
  EXPECT_TRUE(read.jackpot);
  EXPECT_EQ(read.jackpotKind, Slot76::JACKPOT_TYPE_GRAND);
  EXPECT_EQ(read.jackpotOriCoins, 900u);
  EXPECT_EQ(Slot76::JackpotName(8), "");
  EXPECT_EQ(Slot76_JackpotPopup::SkinOf(Slot76::JACKPOT_TYPE_MAJOR), "Jackpot_Major");
  EXPECT_EQ(Slot76_JackpotPopup::SkinOf(8), "Jackpot_");
}

TEST(Slot76Rules, ARegionIsCoveredWhenEachOfItsCellsHoldsACoin) {
  auto extras = Extras::OfSize(40);
  for (const int cell : {0, 1, 2, 3}) extras[cell] = CON;
  extras[4] = BLK;
  EXPECT_TRUE(Slot76::IsCovered(Slot76::REGION_MULTIPLY3, extras));
  EXPECT_FALSE(Slot76::IsCovered(Slot76::REGION_MULTIPLY2, extras));
  for (const int cell : Slot76::RegionCells(Slot76::REGION_JACKPOT)) extras[cell] = CON;
  EXPECT_TRUE(Slot76::IsCovered(Slot76::REGION_JACKPOT, extras));
  extras[16] = 0;
  EXPECT_FALSE(Slot76::IsCovered(Slot76::REGION_JACKPOT, extras));
  // A short list leaves the rest of the board uncovered.
  const Extras shortList = extras.Slice(0, 10);
  EXPECT_FALSE(Slot76::IsCovered(Slot76::REGION_MULTIPLY5, shortList));
  EXPECT_EQ(Slot76::CellOf(2, 0, 4), 17);  // The bottom row of the middle reel.
  EXPECT_EQ(Slot76::CellOf(4, 3, 4), 4);
}

// ---- The machine

class Slot76Test : public GameTest {
 protected:
  void Start(const std::string& members = "") {
    Enter(76, members);
    Node& ui = Node::Create("UI");
    Node::Create("Canvas", ui).Add<Canvas>();
    m_ui = ui.Add<SlotUI>();
    m_ui->slot = m_machine;
    for (const Ref<SlotUIModule>& module :
         m_machine->GetNode().GetAllInChildren<SlotUIModule>(Inactive::Include)) {
      module->OnInitSlotUI(*m_ui);
    }
    ASSERT_TRUE(RunUntil([&] { return Game().IsIntroAnimationComplete(); }));
  }

  Slot76& Game() const { return *m_machine.As<Slot76>(); }
  Node& Find(std::string_view path) const { return *m_machine->GetNode().Find(path); }
  Ref<ReelController> Board() const {
    return Find("Stage/RespinBoard/Reels").Get<ReelController>();
  }
  Ref<ReelController> Reels() const { return Find("Stage/Board/Reels").Get<ReelController>(); }
  std::string TextOf(std::string_view path) const { return Find(path).Get<Text>()->GetText(); }
  // The value shown on the coin of a cell, and its look, or nothing.
  std::pair<std::string, int> ValueOn(int cell) const {
    const Symbol& coin = Board()->GetReel(cell).GetSymbol(0);
    const Ref<Node> hit = coin.GetNode().Find("Hit");
    if (!hit) return {};
    for (int level = 1; level <= 3; ++level) {
      const Ref<Node> text = hit->Find("Text_Award_" + std::to_string(level));
      if (text && text->IsActiveSelf()) return {text->Get<WorldText>()->GetText(), level};
    }
    return {};
  }

  Ref<SlotUI> m_ui;
};

// A wild that a free game marks is laid as the next one starts, not while the marking result
// shows; the stops of that spin wait a second after the last reel, and reel 0 longer.
TEST_F(Slot76Test, AMarkedWildIsLaidAsTheNextFreeGameStarts) {
  Start(R"("freegame": 1, "freespin": 5, "freeindx": 1)");
  std::vector<int> board(20, 1);
  board[7] = WILD;  // Row 1 of reel 2: its reel row 2.
  m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 1, "freespin": 5, "freeindx": 2, {})",
                               fmt::join(board, ","), WildMarks({7})));
  RunToState(SlotState::ResultState);
  EXPECT_FALSE(Reels()->GetReel(2).IsStickySymbol(2));
  EXPECT_FALSE(Game().StickyWildCells()[7]);
  EXPECT_EQ(Reels()->GetReelStopDelay(0), 1.5f);

  m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 1, "freespin": 5, "freeindx": 3)",
                               fmt::join(board, ",")));
  ASSERT_TRUE(RunUntil([&] { return Reels()->GetReel(2).IsStickySymbol(2); }));
  EXPECT_TRUE(Game().StickyWildCells()[7]);
  EXPECT_EQ(Reels()->GetReel(2).GetSymbol(2, /*includeSticky=*/true).ID(), WILD);
  EXPECT_TRUE(Reels()->delaySpinStop);
  ASSERT_TRUE(RunUntil([&] { return IsPlaying("sfxWildSticky"); }, 2));
  RunFor(0.9);
  EXPECT_TRUE(Reels()->IsSpin());
  RunToState(SlotState::ResultState);
  EXPECT_FALSE(Reels()->delaySpinStop);
  EXPECT_EQ(Reels()->GetReelStopDelay(0), 0.5f);

  // Marked again, a cell that holds its wild is not laid anew and does not hold the stops.
  m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 1, "freespin": 5, "freeindx": 4, {})",
                               fmt::join(board, ","), WildMarks({7})));
  RunToState(SlotState::ResultState);
  m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 1, "freespin": 5, "freeindx": 5)",
                               fmt::join(board, ",")));
  RunToState(SlotState::SpinState);
  RunFor(0.3);
  EXPECT_FALSE(Reels()->delaySpinStop);
}

// A spin refused because the reels still turn leaves the count of ready reels to the spin under
// way: the last reel to get ready still releases the hold on the stops.
TEST_F(Slot76Test, ARefusedSpinDoesNotHoldTheStopsForEver) {
  Start(R"("freegame": 1, "freespin": 5, "freeindx": 1)");
  std::vector<int> board(20, 1);
  m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 1, "freespin": 5, "freeindx": 2, {})",
                               fmt::join(board, ","), WildMarks({7})));
  RunToState(SlotState::ResultState);
  int refused = 0;
  Reels()->onReady.Subscribe(this, [&](int reelIndex, Reel& /*reel*/) {
    if (reelIndex != 0) return;
    m_machine->Spin(
        SpinOptions{.onCompleteCallback = {this, [&](bool ok) { refused += ok ? 0 : 1; }}});
  });
  m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 1, "freespin": 5, "freeindx": 3)",
                               fmt::join(board, ",")));
  ASSERT_TRUE(RunUntil([&] { return Reels()->delaySpinStop; }));
  RunToState(SlotState::ResultState);
  Reels()->onReady.Unsubscribe(this);
  EXPECT_EQ(refused, 1);
  EXPECT_FALSE(Reels()->delaySpinStop);
  EXPECT_TRUE(Reels()->GetReel(2).IsStickySymbol(2));
}

// A reel's cue goes by the answer's symbols on the reels before it: a reel that holds two of them
// lights both or neither, never the upper one alone.
TEST_F(Slot76Test, AReelWithTwoOfTheSymbolsLightsBothOrNeither) {
  Start();
  constexpr int SCATTER = Slot76::SYMBOL_INDEX_SCATTER;
  constexpr int BONUS = Slot76::SYMBOL_INDEX_BONUS;
  struct Case {
    std::map<int, int> cells;  // Server cells, from the top left.
    int reel;
    int lit;  // Of that reel, in ETC_1 as it lands.
  };
  const Case cases[] = {
      {{{2, SCATTER}, {12, SCATTER}}, 2, 0},
      {{{0, SCATTER}, {2, SCATTER}, {12, SCATTER}}, 2, 2},
      {{{1, BONUS}, {3, BONUS}, {13, BONUS}}, 3, 0},
      {{{1, BONUS}, {7, BONUS}, {3, BONUS}, {13, BONUS}}, 3, 2},
  };
  for (const Case& c : cases) {
    std::vector<int> board(20, 1);
    for (const auto& [cell, id] : c.cells) board[cell] = id;
    int lit = -1;
    Reels()->onSlowdownEnd.Subscribe(this, [&](int reelIndex, Reel& reel) {
      if (reelIndex != c.reel) return;
      lit = 0;
      for (int row = 0; row < reel.activeSymbolCount(); ++row) {
        lit += reel.GetSymbol(row).GetState() == SymbolState::ETC_1 ? 1 : 0;
      }
    });
    SpinTo(board);
    RunToState(SlotState::ResultState);
    Reels()->onSlowdownEnd.Unsubscribe(this);
    EXPECT_EQ(lit, c.lit) << fmt::format("{}", fmt::join(board, " "));
  }
}

// The wild and the high symbol sound once in every spin, also in spins that the button starts.
TEST_F(Slot76Test, EveryButtonSpinSoundsItsWinningWild) {
  Start();
  std::vector<int> board(20, 1);
  board[5] = WILD;
  for (int spin = 0; spin < 2; ++spin) {
    RunToState(SlotState::IdleState);
    ASSERT_TRUE(RunUntil([&] { return !IsPlaying("sfxWildWin"); }));
    m_handler.Script(fmt::format(R"("syms": [{}], "pays": [{{"line": 1, "pay": 30, "pos": 224}}])",
                                 fmt::join(board, ",")));
    m_machine->Spin(SpinOptions{});
    RunToState(SlotState::ResultState);
    EXPECT_TRUE(RunUntil([&] { return IsPlaying("sfxWildWin"); })) << spin;
  }
}

// Back in running free games, the wilds that the last answer marked are laid at once, each over
// its cell, and only those: a negative entry, damaged on its way, marks none.
TEST_F(Slot76Test, ComingBackIntoFreeGamesLaysTheMarkedWilds) {
  std::vector<int64_t> marks(20, 0);
  marks[7] = marks[19] = WILD;
  marks[2] = -1;
  Start(fmt::format(R"("freegame": 1, "freespin": 5, "freeindx": 2, "extras": [{}])",
                    fmt::join(marks, ", ")));
  ASSERT_TRUE(RunUntil([&] { return Reels()->GetReel(2).IsStickySymbol(2); }));
  EXPECT_TRUE(Reels()->GetReel(4).IsStickySymbol(0));  // Cell 19: the bottom row of reel 4.
  EXPECT_EQ(Reels()->GetReel(4).GetSymbol(0, /*includeSticky=*/true).ID(), WILD);
  EXPECT_TRUE(Game().StickyWildCells()[7]);
  EXPECT_TRUE(Game().StickyWildCells()[19]);
  EXPECT_FALSE(Game().StickyWildCells()[2]);
  int held = 0;
  for (int reel = 0; reel < Reels()->GetCount(); ++reel) {
    for (int row = 0; row < 4; ++row) held += Reels()->GetReel(reel).IsStickySymbol(row) ? 1 : 0;
  }
  EXPECT_EQ(held, 2);
}

// Free games whose last spin starts the bonus end on the board: the wilds laid on the reels go
// with them, none of the reels' symbols reach the board, and the reels come back with the title,
// not with the count of free games.
TEST_F(Slot76Test, FreeGamesThatEndOnTheBoardTakeTheirWildsAway) {
  Start(R"("freegame": 1, "freespin": 3, "freeindx": 1)");
  std::vector<int> board(20, 1);
  board[17] = WILD;  // The bottom row of reel 2.
  m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 1, "freespin": 3, "freeindx": 2, {})",
                               fmt::join(board, ","), WildMarks({17})));
  RunToState(SlotState::ResultState);
  std::vector<int> lanterns(20, 2);
  lanterns[17] = WILD;
  for (const int cell : {1, 3, 8, 11, 13, 16}) lanterns[cell] = Slot76::SYMBOL_INDEX_BONUS;
  m_handler.Script(fmt::format(
      R"("syms": [{}], "freegame": 1, "freespin": 3, "freeindx": 3, "respin": 1,
         "respin_freegame": 1)",
      fmt::join(lanterns, ",")));
  ASSERT_TRUE(RunUntil([&] { return Reels()->GetReel(2).IsStickySymbol(0); }));
  ASSERT_TRUE(RunUntil([&] { return Game().IsRespinReel(); }, 60));

  const std::map<int, int64_t> coins{{0, 40}, {1, 40}};
  m_handler.Script(fmt::format(
      R"("syms": [{}], "freegame": 1, "freespin": 3, "freeindx": 3, "respin": 0, {},
         "pays": [{{"line": -1, "pay": 80}}])",
      fmt::join(BoardOf(coins), ","), BoardExtras(coins)));
  ASSERT_TRUE(RunUntil([&] { return !Game().IsRespinReel(); }, 200));
  RunToState(SlotState::IdleState);
  for (int reel = 0; reel < Reels()->GetCount(); ++reel) {
    EXPECT_FALSE(Reels()->GetReel(reel).ContainsStickySymbols()) << reel;
  }
  for (int cell = 0; cell < Board()->GetCount(); ++cell) {
    EXPECT_FALSE(Board()->GetReel(cell).ContainsStickySymbols()) << cell;
  }
  EXPECT_TRUE(Find("Front/Title").IsActiveSelf());
  EXPECT_FALSE(Find("Front/FreeGames").IsActiveSelf());
}

// Free games keep the board that started them. A bonus that starts inside them puts its own board
// back as it ends, its lanterns lit; the free games that go on then end on their own board, its
// moons lit.
TEST_F(Slot76Test, FreeGamesThatGoOnAfterTheBonusEndOnTheirOwnBoard) {
  Start();
  const auto script = [&](const Cells& board, const std::string& more) {
    m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 1, "freespin": 3, {})",
                                 fmt::join(board, ","), more));
  };
  Cells moons(20, 1);
  for (const int cell : {0, 7, 19}) moons[cell] = Slot76::SYMBOL_INDEX_SCATTER;
  script(moons, R"("freeindx": 0)");
  Cells lanterns(20, 2);
  const Cells lanternCells{1, 3, 8, 11, 13, 16};
  for (const int cell : lanternCells) lanterns[cell] = Slot76::SYMBOL_INDEX_BONUS;
  script(lanterns, R"("freeindx": 1, "respin": 1, "respin_freegame": 1)");
  const std::map<int, int64_t> coins{{0, 40}, {1, 40}};
  script(BoardOf(coins),
         R"("freeindx": 1, "respin": 0, "pays": [{"line": -1, "pay": 80}], )" + BoardExtras(coins));
  script(Cells(20, 4), R"("freeindx": 2)");
  script(Cells(20, 8), R"("freeindx": 3)");
  m_machine->Spin();
  ASSERT_TRUE(RunUntil([&] { return Game().IsRespinReel(); }, 120));
  ASSERT_TRUE(RunUntil([&] { return !Game().IsRespinReel(); }, 200));
  RunFor(0.5);
  EXPECT_EQ(ShownIds(), lanterns);
  EXPECT_EQ(CellsIn(SymbolState::HIT), lanternCells);

  ASSERT_TRUE(RunUntil([&] { return m_model.isFreeSpinEnd.Get(); }, 300));
  RunToState(SlotState::IdleState);
  RunFor(0.5);
  EXPECT_EQ(ShownIds(), moons);
  EXPECT_EQ(CellsIn(SymbolState::HIT), (Cells{0, 7, 19}));
}

// The count of free games left follows the model while it shows, never below none, and only then:
// once the run is over its binding is let go, and the next run binds it once more.
TEST_F(Slot76Test, TheFreeGamesCountIsBoundOnlyWhileItShows) {
  Start(R"("freegame": 1, "freespin": 4, "freeindx": 3)");
  EXPECT_TRUE(Find("Front/FreeGames").IsActiveSelf());
  EXPECT_EQ(TextOf("Front/FreeGames/Count"), "1");
  m_model.freeSpinCount.Set(6);  // More played than awarded.
  EXPECT_EQ(TextOf("Front/FreeGames/Count"), "0");
  m_model.freeSpinCount.Set(3);
  m_handler.Script(R"("syms": [1, 2, 4, 8, 1, 2, 4, 8, 1, 2, 4, 8, 1, 2, 4, 8, 1, 2, 4, 8],
                      "freegame": 1, "freespin": 4, "freeindx": 4)");
  ASSERT_TRUE(RunUntil([&] { return !Find("Front/FreeGames").IsActiveSelf(); }, 90));
  EXPECT_TRUE(Find("Front/Title").IsActiveSelf());
  Find("Front/FreeGames/Count").Get<Text>()->SetText("");
  m_model.freeSpinCount.Set(2);
  EXPECT_EQ(TextOf("Front/FreeGames/Count"), "");
}

// The board starts blank. Coins that land lock with their values in the look of their worth; the
// next respin turns only the other cells, and a cell whose entry stays as it was lands nothing.
TEST_F(Slot76Test, CoinsLockWithTheirValuesAndStandStillThroughTheRespins) {
  Start(R"("respin": 3, )" + BoardExtras({}));
  ASSERT_TRUE(RunUntil([&] { return Game().IsRespinReel(); }));
  const std::map<int, int64_t> first{{0, 40}, {8, 90}, {12, 2000}};
  m_handler.Script(fmt::format(R"("syms": [{}], "respin": 2, {})", fmt::join(BoardOf(first), ","),
                               BoardExtras(first)));
  ASSERT_TRUE(RunUntil([&] { return m_machine->reelController() == Board(); }));
  EXPECT_EQ(Board()->GetReel(4).GetSymbol(0).ID(), BLK);
  EXPECT_THAT(Game().PrevExtraData(), testing::Each(0));
  ASSERT_TRUE(RunUntil([&] { return Game().SymbolCoins().size() == 3; }));
  EXPECT_EQ(ValueOn(0), Shown("40", 1));
  EXPECT_EQ(ValueOn(8), Shown("90", 2));
  EXPECT_EQ(ValueOn(12), Shown("2.00K", 3));
  EXPECT_EQ(Find("Stage/RespinBoard/CellBacks/8").IsActiveSelf(), false);
  EXPECT_EQ(Find("Stage/RespinBoard/CellBacks/9").IsActiveSelf(), true);

  // The next respin starts by itself.
  std::map<int, int64_t> second = first;
  second[19] = 40;
  std::set<int> turned;
  Board()->onSpin.Subscribe(this, [&](int cell, Reel& /*reel*/) { turned.insert(cell); });
  m_handler.Script(fmt::format(R"("syms": [{}], "respin": 1, {})", fmt::join(BoardOf(second), ","),
                               BoardExtras(second)));
  ASSERT_TRUE(RunUntil([&] { return Game().SymbolCoins().size() == 4; }));
  Board()->onSpin.Unsubscribe(this);
  std::vector<int> still;
  for (int cell = 0; cell < Board()->GetCount(); ++cell) {
    if (!turned.contains(cell)) still.push_back(cell);
  }
  EXPECT_THAT(still, testing::ElementsAre(0, 8, 12));
  EXPECT_EQ(ValueOn(19), Shown("40", 1));
  EXPECT_EQ(Game().SymbolCoins().size(), 4u);
  // The coins that passed by in a cell's hidden rows show as blanks.
  for (int cell = 0; cell < Board()->GetCount(); ++cell) {
    const Reel& reel = Board()->GetReel(cell);
    for (const int index : {0, reel.SymbolListCount() - 1}) {
      EXPECT_NE(reel.GetSymbolIncludeExtraSymbols(index).ID(), CON) << cell << " " << index;
    }
  }
}

// The popups' animation waits 0.1 s, with their sound: until then the start's is hidden, and the
// jackpot's stands at rest in its kind's look.
TEST_F(Slot76Test, ThePopupsAnimationStartsWithItsSound) {
  Start();
  const auto entrance = [&]<class T>(Routine showing, bool standsBefore, const std::string& on) {
    m_machine->StartRoutine(std::move(showing));
    const auto body = [] {
      return PopupManager::Instance()
          .GetPopup<T>()
          ->GetNode()
          .Find("Body")
          ->template Get<Skeleton>();
    };
    const auto playing = [&] {
      const auto current = body()->Current();
      return current ? current->Name() : std::string();
    };
    RunFor(0.05);
    EXPECT_EQ(body()->GetNode().IsActiveSelf(), standsBefore) << on;
    EXPECT_EQ(playing(), "") << on;
    RunFor(0.1);
    EXPECT_TRUE(body()->GetNode().IsActiveSelf()) << on;
    EXPECT_EQ(playing(), on);
    RunFor(3);  // Past the entrance, which takes no close.
    PopupManager::Instance().GetPopup<T>()->Close();
    EXPECT_TRUE(RunUntil([] { return !PopupManager::Instance().GetPopup<T>(); }));
  };
  entrance.operator()<Slot76_FreeGameStartPopup>(
      ShowPopup<Slot76_FreeGameStartPopup>(Slot76::ID_POPUP_FREEGAME_START, 30.0f), false,
      "76_FreeGame_Start_On");
  entrance.operator()<Slot76_JackpotPopup>(
      ShowPopupWith<Slot76_JackpotPopup>(Slot76::ID_POPUP_JACKPOT,
                                         [](Slot76_JackpotPopup& popup) {
                                           popup.Init(Slot76::JACKPOT_TYPE_MINOR, 5'000, 400, 30);
                                         }),
      true, "Popup_Jackpot_Start");
}

// As a share begins the result's buttons and Space go dead; the popup closes once it answers.
TEST_F(Slot76Test, AShareUnderWayLeavesNoButtonToTap) {
  Start();
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  const RoutineHandle showing = m_machine->StartRoutine(ShowPopupWith<Slot76_FreeGameResultPopup>(
      Slot76::ID_POPUP_FREEGAME_RESULT, [](Slot76_FreeGameResultPopup& popup) {
        popup.Init(5'000, 400, Slot76_FreeGameResultPopup::PopupType::TYPE_FREE, 30);
      }));
  RunFor(4);
  const Ref<Slot76_FreeGameResultPopup> popup =
      PopupManager::Instance().GetPopup<Slot76_FreeGameResultPopup>();
  ASSERT_TRUE(popup);
  ASSERT_THAT(ShownButtons(popup->GetNode()), testing::ElementsAre("Share", "Collect"));
  const auto usable = [&](std::string_view name) { return IsButtonUsable(popup->GetNode(), name); };
  EXPECT_TRUE(usable("Collect"));
  popup->OnShareButton();
  EXPECT_FALSE(usable("Collect"));
  EXPECT_FALSE(usable("Share"));
  EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 5));
}

// A bonus that paid nothing still offers Collect, and the result of a smaller win than the total
// bet no share.
TEST_F(Slot76Test, TheBonusResultOffersCollectWhateverItPaid) {
  Start();
  const auto buttons = [&](Coins coins) {
    const RoutineHandle showing = m_machine->StartRoutine(ShowPopupWith<Slot76_FreeGameResultPopup>(
        Slot76::ID_POPUP_FREEGAME_RESULT, [coins](Slot76_FreeGameResultPopup& popup) {
          popup.Init(coins, 400, Slot76_FreeGameResultPopup::PopupType::TYPE_FREE, 6);
        }));
    RunFor(4);
    const auto shown =
        ShownButtons(PopupManager::Instance().GetPopup<Slot76_FreeGameResultPopup>()->GetNode());
    EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }));
    return shown;
  };
  EXPECT_THAT(buttons(0), testing::ElementsAre("Collect"));
  EXPECT_THAT(buttons(300), testing::ElementsAre("Collect"));
}

// The bonus goes on to its end when a popup cannot be opened: the fault is reported, and the
// reels come back, the run credited.
TEST_F(Slot76Test, AMissingPopupIsReportedAndTheBonusGoesOn) {
  Start(R"("respin": 1, )" + BoardExtras({}));
  ASSERT_TRUE(RunUntil([&] { return Game().IsRespinReel(); }));
  PopupManager::Instance().RemovePopupCache(Slot76::ID_POPUP_FREEGAME_RESULT);
  const std::map<int, int64_t> coins{{0, 40}, {1, 40}};
  m_handler.Script(
      fmt::format(R"("syms": [{}], "respin": 0, {}, "pays": [{{"line": -1, "pay": 80}}])",
                  fmt::join(BoardOf(coins), ","), BoardExtras(coins)));
  ASSERT_TRUE(RunUntil([&] { return !Game().IsRespinReel(); }, 60));
  RunToState(SlotState::IdleState);
  const std::vector<std::string> faults = TakeFaults();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_THAT(faults[0], testing::HasSubstr(Slot76::ID_POPUP_FREEGAME_RESULT));
  EXPECT_EQ(m_machine->reelController(), Reels());
  EXPECT_THAT(m_handler.TakeLog(), testing::Contains("earn 80"));
}

// A jackpot is counted up and shown in its popup even where the board has no wheel to spin.
TEST_F(Slot76Test, AJackpotWithoutAWheelStillOpensItsPopup) {
  Start(R"("respin": 1, )" + BoardExtras({}));
  ASSERT_TRUE(RunUntil([&] { return Game().IsRespinReel(); }));
  Find("Stage/RespinBoard/Awards/Wheel").Destroy();
  RunFor(0.1);
  std::map<int, int64_t> coins;
  for (const int cell : Slot76::RegionCells(Slot76::REGION_JACKPOT)) coins[cell] = 40;
  m_handler.Script(fmt::format(
      R"("syms": [{}], "respin": 0, {}, "pays": [{{"line": -1, "pay": 360}},
                                                {{"line": -1, "pay": 5000, "jackpot": 7}}])",
      fmt::join(BoardOf(coins), ","), BoardExtras(coins)));
  ASSERT_TRUE(
      RunUntil([] { return bool(PopupManager::Instance().GetPopup<Slot76_JackpotPopup>()); }, 60));
  ASSERT_TRUE(RunUntil([&] { return !Game().IsRespinReel(); }, 120));
  EXPECT_THAT(m_handler.TakeLog(), testing::Contains("earn 5360"));
}

// A jackpot paid by an answer that does not show its region full, as one whose extras were lost on
// the way, brings the wheel out at the end: it turns, stops on the kind won, and the bonus goes on
// to its popups and back to the reels, credited.
TEST_F(Slot76Test, AJackpotWhoseRegionDidNotShowStillTurnsTheWheel) {
  Start(R"("respin": 1, )" + BoardExtras({}));
  ASSERT_TRUE(RunUntil([&] { return Game().IsRespinReel(); }));
  Node& wheel = Find("Stage/RespinBoard/Awards/Wheel");
  EXPECT_FALSE(wheel.IsActiveSelf());
  std::map<int, int64_t> coins;
  for (const int cell : Slot76::RegionCells(Slot76::REGION_JACKPOT)) coins[cell] = 40;
  m_handler.Script(fmt::format(
      R"("syms": [{}], "respin": 0, "pays": [{{"line": -1, "pay": 360}},
                                           {{"line": -1, "pay": 5000, "jackpot": 9}}])",
      fmt::join(BoardOf(coins), ",")));
  ASSERT_TRUE(
      RunUntil([] { return bool(PopupManager::Instance().GetPopup<Slot76_JackpotPopup>()); }, 60));
  EXPECT_TRUE(wheel.IsActiveSelf());
  const std::shared_ptr<Playback> stop = wheel.Get<Skeleton>()->Current();
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->Name(), "Jackpot_GRAND");
  EXPECT_TRUE(stop->IsComplete());
  ASSERT_TRUE(RunUntil([&] { return !Game().IsRespinReel(); }, 120));
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog(), testing::Contains("earn 5360"));
}

// The meter writes the first amounts at once and counts to later ones. A won kind holds its pair
// steadily; afterwards the low pair shows and they take turns again eight seconds on.
TEST_F(Slot76Test, TheJackpotMeterHoldsTheWonPairAndTakesTurnsAgain) {
  Start();
  m_model.progs.Set(Progs{9000, 4000, 2000, 1000});
  EXPECT_EQ(TextOf("Front/Jackpots/High/Grand/Amount"),
            "<sprite=9><sprite=10><sprite=0><sprite=0><sprite=0>");
  m_model.progs.Set(Progs{9500, 4000, 2000});
  RunFor(0.5);
  EXPECT_NE(TextOf("Front/Jackpots/High/Grand/Amount"),
            "<sprite=9><sprite=10><sprite=5><sprite=0><sprite=0>");
  RunFor(0.6);
  EXPECT_EQ(TextOf("Front/Jackpots/High/Grand/Amount"),
            "<sprite=9><sprite=10><sprite=5><sprite=0><sprite=0>");
  EXPECT_EQ(TextOf("Front/Jackpots/Low/Mini/Amount"),
            "<sprite=1><sprite=10><sprite=0><sprite=0><sprite=0>");

  const auto alphaOf = [&](std::string_view group) {
    return Find(fmt::format("Front/Jackpots/{}", group)).Get<CanvasGroup>()->Alpha();
  };
  Slot76_JackpotHUD& meter = *Find("Front/Jackpots").Get<Slot76_JackpotHUD>();
  meter.StopJackpotBlink(/*high=*/true);
  EXPECT_EQ(alphaOf("High"), 1);
  EXPECT_EQ(alphaOf("Low"), 0);
  RunFor(20);
  EXPECT_EQ(alphaOf("High"), 1);
  meter.StartJackpotBlink();
  EXPECT_EQ(alphaOf("Low"), 1);
  RunFor(7.5);
  EXPECT_EQ(alphaOf("Low"), 1);
  RunFor(1.6);
  EXPECT_EQ(alphaOf("High"), 1);
  EXPECT_EQ(alphaOf("Low"), 0);
}

// The bonus lets its instant win drop away once its awards are shown: the drop that it starts
// after stopping the display is not among what it stops.
TEST_F(Slot76Test, TheInstantWinDropsAwayAfterTheAwards) {
  Start();
  Slot76_InstantWinCoinHUD& hud = *Find("Front/InstantWin").Get<Slot76_InstantWinCoinHUD>();
  m_machine->StartRoutine(hud.ShowInstantMultiflyCoinsCoroutune(1200, 0.5f));
  RunFor(2);
  EXPECT_TRUE(hud.m_InstantWinCoinsText->GetNode().IsActiveSelf());
  EXPECT_EQ(hud.m_InstantWinCoinsText->text()->GetText(), "1,200");
  hud.StartHiding();
  RunFor(0.5);
  EXPECT_TRUE(hud.m_InstantWinCoinsText->GetNode().IsActiveSelf());
  RunFor(0.8);
  EXPECT_FALSE(hud.m_InstantWinCoinsText->GetNode().IsActiveSelf());
}

}  // namespace
}  // namespace lumora
