#include "games/slot48/slot48.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/requests/lm_http.h"
#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot48/slot48_displays.h"
#include "games/slot48/slot48_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr int M = 512;  // The moon, a scatter.
constexpr int kReels = 5;
constexpr int kRows = 4;

// A board of ones with moons in these server cells.
std::vector<int> MoonsIn(const std::vector<int>& cells) {
  std::vector<int> board(kReels * kRows, 1);
  for (const int cell : cells) board[cell] = M;
  return board;
}

int MaskOf(const std::vector<int>& cells) {
  int mask = 0;
  for (const int cell : cells) mask |= 1 << cell;
  return mask;
}

// A pay off the lines over the cells, with its multiplier.
std::string MoonPay(Coins pay, int mul, const std::vector<int>& cells) {
  return fmt::format(R"("pays": [{{"line": -1, "pay": {}, "mul": {}, "pos": {}}}])", pay, mul,
                     MaskOf(cells));
}

template <class T>
Ref<T> OpenPopup() {
  return PopupManager::Instance().GetPopup<T>();
}

class Slot48Test : public GameTest {
 protected:
  Slot48Test() { Enter(48); }

  Slot48& Machine() { return *m_machine.As<Slot48>(); }
  Slot48_InstantWinCoinHUD& Hud() const {
    return *m_machine->GetNode().Find("Front/InstantWin")->Get<Slot48_InstantWinCoinHUD>();
  }
  std::string HudText() const { return Hud().m_InstantWinCoinsText->text()->GetText(); }
  const Node& Badge() const { return *m_machine->GetNode().Find("Front/InstantWin/Badge"); }
  float BadgeAlpha() const { return Badge().Get<Image>()->Alpha(); }
  std::string BadgeText() const {
    return m_machine->GetNode().Find("Front/InstantWin/Badge/Rate")->Get<Text>()->GetText();
  }
  const Node& Counter() const { return *m_machine->GetNode().Find("Front/FreeSpinCnt"); }
  std::string CounterText() const {
    return m_machine->GetNode().Find("Front/FreeSpinCnt/TXT")->Get<Text>()->GetText();
  }
  // Seconds from now until the music has stopped.
  double SecondsUntilTheMusicStops() {
    const double from = Clock::RealTime();
    EXPECT_TRUE(RunUntil([] { return !SoundManager::Instance().HasBGM(); }, 2));
    return Clock::RealTime() - from;
  }
  // The animation that a lit moon plays: its place or its value.
  std::string LookOf(int cell) const {
    const Symbol& symbol = shown::SymbolOfCell(*m_machine, cell);
    const Ref<Node> motion = symbol.GetNode().Find("Motion");
    if (symbol.GetState() != SymbolState::HIT || !motion || !motion->IsActiveSelf()) return "-";
    const std::shared_ptr<Playback> playing = motion->Get<Skeleton>()->Current();
    return playing ? playing->Name() : "";
  }
  void SpinToResult(const std::vector<int>& board, const std::string& members) {
    SpinTo(board, members);
    RunToState(SlotState::ResultState);
  }
};

// The instant win shows the spin's win divided by the multiplier, the rate a second later, then
// the win; the win box is told the same two amounts.
TEST_F(Slot48Test, AMultipliedWinIsToldBeforeAndAfterItsMultiplier) {
  const struct {
    int mul;
    Coins win;
    std::string base;
    std::string whole;
  } cases[] = {{5, 350, "70", "350"}, {3, 100, "33", "100"}};
  const std::vector<int> moons = {0, 7, 14};
  for (const auto& [mul, win, base, whole] : cases) {
    SCOPED_TRACE(mul);
    m_handler.TakeLog();
    SpinToResult(MoonsIn(moons), MoonPay(win, mul, moons) + R"(, "extras": [0, 5])");
    RunFor(0.5f);
    EXPECT_EQ(HudText(), base);
    EXPECT_EQ(BadgeAlpha(), 0);
    RunFor(0.8f);  // 1.3 s: the rate is up.
    EXPECT_EQ(BadgeAlpha(), 1);
    EXPECT_EQ(BadgeText(), fmt::format("{}x", mul));
    RunFor(0.4f);  // 1.7 s: the whole win.
    EXPECT_EQ(HudText(), whole);
    RunFor(2);
    EXPECT_FALSE(Hud().GetNode().IsActiveSelf());
    RunToState(SlotState::IdleState);
    EXPECT_THAT(
        m_handler.TakeLog({"win"}),
        ElementsAre("win 0", fmt::format("win {}", std::stoi(base)), fmt::format("win {}", win)));
  }
}

// A second into the presentation the moons light, reel by reel from the bottom row: the first two
// with their places, the third with the first value of `extras`, the later ones as picks. A moon
// that `extras` has no value for is not lit, and the win is paid all the same.
TEST_F(Slot48Test, TheMoonsShowTheirPlacesAndValues) {
  // Server cells 15, 1, 12, 8: reel 0 bottom, reel 1 top, reel 2 third row, reel 3 second row.
  const std::vector<int> moons = {15, 1, 12, 8};
  const struct {
    const char* extras;
    std::vector<std::string> looks;  // Of the moons in the order above.
  } cases[] = {
      {R"([0, 10, 15])", {"first", "second", "v3", "p4"}},
      {R"([0, 7, 3])", {"first", "second", "shine", "p0"}},  // 7 is no value: the plain look.
      {R"([0, 8])", {"first", "second", "v2", "-"}},         // Nothing for the fourth.
  };
  for (const auto& [extras, looks] : cases) {
    SCOPED_TRACE(extras);
    SpinToResult(MoonsIn(moons), MoonPay(200, 2, moons) + fmt::format(R"(, "extras": {})", extras));
    RunFor(1.2f);
    std::vector<std::string> seen;
    for (const int cell : moons) seen.push_back(LookOf(cell));
    EXPECT_EQ(seen, looks);
    m_handler.TakeLog();
    RunToState(SlotState::IdleState);
    EXPECT_THAT(m_handler.TakeLog({"earn"}), ElementsAre("earn 200"));
  }
}

// A plain win floats away; after a multiplied one the pays are not replayed.
TEST_F(Slot48Test, OnlyAPlainWinIsReplayed) {
  const std::vector<int> row = {0, 1, 2};
  std::vector<int> board(kReels * kRows, 2);
  board[0] = board[1] = board[2] = 4;
  for (const int mul : {0, 2}) {
    SCOPED_TRACE(mul);
    SpinToResult(board, fmt::format(R"("pays": [{{"line": 0, "pay": 30, "mul": {}, "pos": {}}}])",
                                    mul, MaskOf(row)));
    RunToState(SlotState::IdleState);
    RunFor(0.2f);
    const bool replayed = shown::SymbolOfCell(*m_machine, 0).GetState() == SymbolState::HIT;
    EXPECT_EQ(replayed, mul == 0);
  }
}

// The display itself: with the rate the win box hears the two amounts, without it (a free spin of
// a run) the run's totals; a new show puts it back at rest at once.
TEST_F(Slot48Test, TheInstantWinsTwoStagesAndItsRest) {
  Slot48_InstantWinCoinHUD& hud = Hud();
  const Vec3 restScale = hud.GetNode().LocalScale();
  std::vector<std::string> reports;
  const auto report = [&](Coins coins, float) { reports.push_back(std::to_string(coins)); };

  hud.ShowMultipleInstantWinCoins(5, 200, 1000, true, Callback<Coins, float>::Unowned(report), {},
                                  0, 0);
  RunFor(3.5f);
  EXPECT_THAT(reports, ElementsAre("200", "1000"));

  reports.clear();
  hud.ShowMultipleInstantWinCoins(4, 50, 200, false, Callback<Coins, float>::Unowned(report), {},
                                  650, 800);
  RunFor(1.2f);
  EXPECT_FALSE(Badge().IsActiveInScene());
  RunFor(0.9f);  // 2.1 s: swelling with the multiplied amount.
  EXPECT_GT(hud.GetNode().LocalScale().x, restScale.x);
  EXPECT_THAT(reports, ElementsAre("650", "800"));

  hud.ShowInstantWinCoins(70, 0);
  EXPECT_EQ(hud.GetNode().LocalScale(), restScale);
  RunFor(0.05f);
  EXPECT_EQ(HudText(), "70");
  RunFor(12);  // Without a time it stays.
  EXPECT_TRUE(hud.GetNode().IsActiveSelf());
  hud.ShowInstantWinCoins(70, 0.01f);
  RunFor(12);
  EXPECT_FALSE(hud.GetNode().IsActiveSelf());
}

// Unlike other instant wins it does not hide itself when it is made: the machine hides it on
// entering, and its template leaves the number blank before then.
TEST_F(Slot48Test, TheInstantWinDoesNotHideItselfWhenItIsMade) {
  EXPECT_FALSE(Hud().GetNode().IsActiveSelf());
  Node& made = Node::Create("Win");
  made.Add<Text>();
  made.Add<AnimatedNumberCount>();
  made.Add<Slot48_InstantWinCoinHUD>();
  EXPECT_TRUE(made.IsActiveSelf());
  made.Destroy();
}

// A moon lights on the first three reels, on the fourth after one lit, on the fifth after two.
TEST_F(Slot48Test, MoonsLightAsTheyLandOnlyWhileEnoughCameBefore) {
  const struct {
    std::vector<int> moons;
    std::set<int> lit;
  } cases[] = {
      {{0, 3}, {0, 3}},
      {{0, 4}, {0}},
      {{3, 4}, {}},
      {{1, 2, 8, 4}, {1, 2, 8, 4}},
  };
  for (const auto& [moons, lit] : cases) {
    std::set<int> seen;
    Subscription listening = m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
      for (const int cell : CellsIn(SymbolState::ETC_1)) seen.insert(cell);
    });
    SpinTo(MoonsIn(moons));
    RunToState(SlotState::ResultState);
    EXPECT_EQ(seen, lit) << testing::PrintToString(moons);
    RunToState(SlotState::IdleState);
    listening.Cancel();
  }
}

// The first symbol of a pay at or below 255, after any wilds, names its sound in the replay.
TEST_F(Slot48Test, APaySoundsByItsFirstOrdinarySymbol) {
  std::vector<int> board(kReels * kRows, 2);
  board[0] = 4096;
  board[1] = 256;
  board[2] = 4;
  SpinToResult(board,
               fmt::format(R"("pays": [{{"line": 0, "pay": 30, "pos": {}}}])", MaskOf({0, 1, 2})));
  RunToState(SlotState::IdleState);
  RunFor(0.05f);
  EXPECT_TRUE(IsPlaying("_paySymbolSFX", 2));
}

TEST_F(Slot48Test, TheWinTypeGoesByTheTotalBet) {
  const Coins bet = m_model.totalBet.Get();
  EXPECT_EQ(Machine().GetWinType(10 * bet - 1), 2);
  EXPECT_EQ(Machine().GetWinType(10 * bet), 1);
  EXPECT_EQ(Machine().GetWinType(300 * bet), 0);
}

// Whatever cat is picked shows the server's magnification and the others decoys; the run then
// starts over a row of that multiplier's wild, and a run that won nothing leaves the counter at 0.
TEST_F(Slot48Test, TheCatPickRevealsTheMagnificationAndAnEmptyRunLeavesTheCounterAtZero) {
  RunFor(4);
  ASSERT_TRUE(SoundManager::Instance().HasBGM());
  const std::vector<int> moons = {0, 7, 14};
  SpinTo(MoonsIn(moons), R"("freegame": 1, "freespin": 1, "freeindx": 0, "extras": [4, 5])");
  m_handler.Script(R"("syms": [1,2,4,8,16, 1,2,4,8,16, 1,2,4,8,16, 1,2,4,8,16], "freegame": 1,
                      "freespin": 1, "freeindx": 1, "totwin": 0)");
  ASSERT_TRUE(RunUntil([] { return bool(OpenPopup<Slot48_FreespinChoicePopup>()); }, 20));
  EXPECT_NEAR(SecondsUntilTheMusicStops(), 0.3, 0.05) << "the pick fades the music out";
  Slot48_FreespinChoicePopup& pick = *OpenPopup<Slot48_FreespinChoicePopup>();
  pick.onSpaceInput();  // Nothing during the intro.
  RunFor(0.2f);
  EXPECT_EQ(pick.revealed(0), "");
  RunFor(2);
  pick.OnClickChoiceBtn(2);
  pick.OnClickChoiceBtn(3);  // Too late: one pick an offer.
  RunFor(2);
  EXPECT_EQ(pick.revealed(1), "win4");
  for (const int other : {0, 2, 3}) {
    EXPECT_TRUE(std::set<std::string>({"2x", "3x", "4x", "5x"}).contains(pick.revealed(other)))
        << pick.revealed(other);
  }
  ASSERT_TRUE(RunUntil([] { return !OpenPopup<Slot48_FreespinChoicePopup>(); }, 10));
  EXPECT_TRUE(Counter().IsActiveSelf());
  EXPECT_EQ(CounterText(), "1");
  std::vector<int> topRow;
  for (int reel = 0; reel < kReels; ++reel) topRow.push_back(ShownIds()[reel]);
  EXPECT_THAT(topRow, ElementsAre(8192, 8192, 8192, 8192, 8192));
  EXPECT_EQ(CellsIn(SymbolState::ETC_2), (Cells{0, 1, 2, 3, 4}));

  ASSERT_TRUE(RunUntil([] { return bool(OpenPopup<Slot48_NoSpinPopup>()); }, 30));
  EXPECT_FALSE(OpenPopup<Slot48_FreespinResultPopup>());
  EXPECT_TRUE(SoundManager::Instance().HasBGM());
  ASSERT_TRUE(RunUntil([] { return !OpenPopup<Slot48_NoSpinPopup>(); }, 5));
  EXPECT_TRUE(Counter().IsActiveSelf());
  EXPECT_EQ(CounterText(), "0");
  EXPECT_FALSE(SoundManager::Instance().HasBGM()) << "the music stops at once, without a fade";
}

// A won run's popup takes the counter with it as it closes, and fades the music out (until the
// normal music of the base game takes over).
TEST_F(Slot48Test, AWonRunsResultPopupTakesTheCounterAndFadesTheMusic) {
  SpinTo(MoonsIn({0, 7, 14}), R"("freegame": 1, "freespin": 1, "freeindx": 0, "extras": [2, 5])");
  m_handler.Script(R"("syms": [1,2,4,8,16, 1,2,4,8,16, 1,2,4,8,16, 1,2,4,8,16], "freegame": 1,
                      "freespin": 1, "freeindx": 1, "pays": [{"line": -1, "pay": 500, "pos": 1}])");
  ASSERT_TRUE(RunUntil([] { return bool(OpenPopup<Slot48_FreespinChoicePopup>()); }, 20));
  RunFor(3);
  OpenPopup<Slot48_FreespinChoicePopup>()->OnClickChoiceBtn(1);
  ASSERT_TRUE(RunUntil([] { return bool(OpenPopup<Slot48_FreespinResultPopup>()); }, 40));
  EXPECT_TRUE(Counter().IsActiveSelf());
  ASSERT_TRUE(SoundManager::Instance().HasBGM());
  OpenPopup<Slot48_FreespinResultPopup>()->Close();
  ASSERT_TRUE(RunUntil([this] { return !Counter().IsActiveSelf(); }, 2));  // Its close callback.
  EXPECT_TRUE(SoundManager::Instance().HasBGM()) << "the music fades, it does not stop at once";
  ASSERT_TRUE(RunUntil([] { return !OpenPopup<Slot48_FreespinResultPopup>(); }, 2));
}

// Left alone, the pick closes after ten minutes without a reveal, and the run starts as after a
// pick. Spins added in the run reach the counter before their popup opens.
TEST_F(Slot48Test, AnUntouchedPickClosesByItselfAndAddedSpinsReachTheCounterFirst) {
  SpinTo(MoonsIn({0, 7, 14}), R"("freegame": 1, "freespin": 8, "freeindx": 0, "extras": [3, 5])");
  m_handler.Script(fmt::format(R"("syms": {}, "freegame": 1, "freespin": 10, "freeindx": 1,
                                  "totwin": 0)",
                               MoonsIn({0, 7, 14})));
  ASSERT_TRUE(RunUntil([] { return bool(OpenPopup<Slot48_FreespinChoicePopup>()); }, 20));
  Slot48_FreespinChoicePopup& pick = *OpenPopup<Slot48_FreespinChoicePopup>();
  RunFor(595);
  ASSERT_TRUE(OpenPopup<Slot48_FreespinChoicePopup>());
  ASSERT_TRUE(RunUntil([] { return !OpenPopup<Slot48_FreespinChoicePopup>(); }, 10));
  for (int cat = 0; cat < Slot48_FreespinChoicePopup::kCats; ++cat) {
    EXPECT_EQ(pick.revealed(cat), "") << cat;
  }
  EXPECT_TRUE(Counter().IsActiveSelf());
  EXPECT_EQ(CounterText(), "8");
  EXPECT_THAT(m_handler.TakeLog({"counter"}), testing::Contains("counter 0/8"));
  for (int reel = 0; reel < kReels; ++reel) EXPECT_EQ(ShownIds()[reel], 4096) << reel;

  ASSERT_TRUE(RunUntil([] { return bool(OpenPopup<Slot48_FreespinExtraPopup>()); }, 30));
  EXPECT_EQ(CounterText(), "9");
}

// A pick that cannot be shown is reported, and the run starts as after the pick's timer: the
// counter, and then the first free spin.
TEST_F(Slot48Test, APickThatCannotBeShownStartsTheRunAllTheSame) {
  PopupManager::Instance().RemovePopupCache(Slot48::SLOT_FREESPIN_POPUP_ID);
  SpinTo(MoonsIn({0, 7, 14}), R"("freegame": 1, "freespin": 3, "freeindx": 0, "extras": [3, 5])");
  m_handler.Script(R"("syms": [1,2,4,8,16, 1,2,4,8,16, 1,2,4,8,16, 1,2,4,8,16], "freegame": 1,
                      "freespin": 3, "freeindx": 1, "totwin": 0)");
  m_handler.TakeLog();
  ASSERT_TRUE(RunUntil(
      [this] {
        return testing::Value(m_handler.TakeLog({"request"}), testing::Contains("request next"));
      },
      20));
  EXPECT_THAT(TakeFaults(), ElementsAre(testing::HasSubstr(Slot48::SLOT_FREESPIN_POPUP_ID)));
  EXPECT_TRUE(Counter().IsActiveSelf());
  EXPECT_EQ(CounterText(), "2");  // Left after the spin that is under way.
}

// Space picks one of the four, as a tap does.
TEST_F(Slot48Test, SpacePicksACat) {
  SpinTo(MoonsIn({0, 7, 14}), R"("freegame": 1, "freespin": 5, "freeindx": 0, "extras": [9, 5])");
  ASSERT_TRUE(RunUntil([] { return bool(OpenPopup<Slot48_FreespinChoicePopup>()); }, 20));
  Slot48_FreespinChoicePopup& pick = *OpenPopup<Slot48_FreespinChoicePopup>();
  RunFor(2);
  Press(Key::Space);
  RunFor(1.5f);
  int chosen = 0;
  for (int cat = 0; cat < Slot48_FreespinChoicePopup::kCats; ++cat) {
    chosen += pick.revealed(cat) == "win9" ? 1 : 0;  // Out of range: named as it is.
  }
  EXPECT_EQ(chosen, 1);
  ASSERT_TRUE(RunUntil([] { return !OpenPopup<Slot48_FreespinChoicePopup>(); }, 10));
  EXPECT_EQ(ShownIds()[0], 2048);  // And the plainest wild.
}

// The spins added, the run's result and the two share popups turn their glow backwards once every
// 4 s for as long as they are shown, and their frames play nothing; the run without a win plays
// nothing at all.
TEST_F(Slot48Test, OnlyTheGlowsTurnOnThePopups) {
  struct Seen {
    std::vector<std::string> clips;
    float glowTurned = 0;  // In degrees, from 0.2 s to 3.2 s after the opening.
  };
  const auto watch = [this](Routine showing) {
    m_machine->StartRoutine(std::move(showing));
    Seen seen;
    std::vector<float> angles;
    for (const double step : {0.2, 3.0}) {
      RunFor(step);
      const Node& popup = PopupManager::Instance().GetPopup(0)->GetNode();
      const Ref<Skeleton> body = popup.Find("Body")->Get<Skeleton>();
      seen.clips.push_back(body->Current() ? body->Current()->Name() : "");
      const Ref<Node> glow = popup.Find("Body/Panel/Bright");
      angles.push_back(glow ? glow->LocalRotation().z : 0);
    }
    seen.glowTurned = angles[1] - angles[0];
    PopupManager::Instance().GetPopup(0)->Close();
    RunFor(1);
    return seen;
  };
  const std::vector<std::pair<std::string, Seen>> shown = {
      {"extra",
       watch(ShowPopup<Slot48_FreespinExtraPopup>(Slot48::SLOT_FREESPIN_EXTRA_POPUP_ID, 30.0f))},
      {"result", watch(ShowPopup<Slot48_FreespinResultPopup>(Slot48::SLOT_FREESPIN_RESULT_POPUP_ID,
                                                             Coins{500}, Coins{100}, 30.0f))},
      {"jackpot",
       watch(ShowPopup<Slot48_JackpotPopup>(Slot48::SLOT_JACKPOT_POPUP_ID, Coins{5000}, 30.0f))},
      {"win", watch(ShowNewPopup<Slot48_WinPopup>(*m_machine, "Slot48_WinPopup", Coins{5000},
                                                  Coins{50}, 1, 30.0f))},
  };
  for (const auto& [name, seen] : shown) {
    EXPECT_THAT(seen.clips, testing::Each("")) << name;
    EXPECT_NEAR(seen.glowTurned, -270, 2) << name;
  }
  EXPECT_THAT(watch(ShowPopup<Slot48_NoSpinPopup>(Slot48::SLOT_NOSPIN_POPP_ID, 30.0f)).clips,
              testing::Each(""));
}

// Space on the run's result shares for a player who is no guest also where no share button is
// offered, and the popup closes once the share has answered.
TEST_F(Slot48Test, SpaceSharesTheRunsWinWithoutItsButton) {
  SignInWithSharesThatWait();
  const RoutineHandle showing = m_machine->StartRoutine(ShowPopup<Slot48_FreespinResultPopup>(
      Slot48::SLOT_FREESPIN_RESULT_POPUP_ID, Coins{50}, Coins{100}, 30.0f));
  RunFor(0.5f);
  const Ref<Slot48_FreespinResultPopup> popup =
      PopupManager::Instance().GetPopup<Slot48_FreespinResultPopup>();
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->GetNode().Find("Body/Panel/Buttons/Share")->IsActiveSelf());
  ASSERT_TRUE(LMHTTP::Instance().IsIdle());
  popup->onSpaceInput();
  EXPECT_FALSE(LMHTTP::Instance().IsIdle()) << "the share is posted";
  EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 5));
}

// The popups that the game never opens.
TEST_F(Slot48Test, TheSharePopupsWriteTheirAmountsAndCloseWithoutTheNetwork) {
  const std::shared_ptr<Bundle> bundle = LoadBundle("slot_48");
  Ref<Slot48_WinPopup> win =
      Instantiate(*bundle->Template("Slot48_WinPopup")).Get<Slot48_WinPopup>();
  int closed = 0;
  win->Init(5000, 50, 2, 30, AutoClosePopup::CloseCallback::Unowned([&] { ++closed; }));
  const Node& panel = *win->GetNode().Find("Body/Panel");
  EXPECT_EQ(panel.Find("Amount")->Get<Text>()->GetText(), "$5,000");
  EXPECT_EQ(panel.Find("LineBets/Count")->Get<Text>()->GetText(), "100");
  EXPECT_FALSE(panel.Find("Banners/Mega")->IsActiveSelf());
  EXPECT_FALSE(panel.Find("Banners/Big")->IsActiveSelf());
  win->SetWinType(1);
  EXPECT_TRUE(panel.Find("Banners/Big")->IsActiveSelf());
  win->CloseWithShare();
  RunFor(0.5f);
  EXPECT_EQ(closed, 1);

  // The paytable's three pages go round at both ends.
  Ref<Slot48_PaytablePopup> paytable =
      Instantiate(*bundle->Template("Slot48_PaytablePopup")).Get<Slot48_PaytablePopup>();
  paytable->Init();
  const Node& pages = *paytable->GetNode().Find("Panel/Pages");
  paytable->OnClickPageLeft();
  EXPECT_EQ(paytable->page(), 2);
  EXPECT_TRUE(pages.Find("Page2")->IsActiveSelf());
  EXPECT_FALSE(pages.Find("Page0")->IsActiveSelf());
  paytable->OnClickPageRight();
  EXPECT_EQ(paytable->page(), 0);
  EXPECT_TRUE(pages.Find("Page0")->IsActiveSelf());
}

}  // namespace
}  // namespace lumora
