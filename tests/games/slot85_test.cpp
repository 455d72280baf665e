#include "games/slot85/slot85.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <optional>

#include "app/framework/counters/number_count.h"
#include "app/framework/scenes/vesk_scene.h"
#include "framework/json/json_wrapper.h"
#include "framework/popups/dim_panel.h"
#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot85/slot85_displays.h"
#include "games/slot85/slot85_pick.h"
#include "games/slot85/slot85_popups.h"
#include "games/slot85/slot85_wheel.h"
#include "platform/animation/skeleton.h"
#include "platform/audio/sound_player.h"
#include "platform/scene/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"
#include "tests/support/platform_test.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

using slot85::WheelInfo;
using slot85::WheelSpinData;
using testing::ElementsAre;

constexpr int kScatter = Slot85::SYMBOL_SCATTER_ID;
constexpr int kWild = Slot85::SYMBOL_WILD;
constexpr int kColumns = 5;

// ---- Rules with answers worth a table

TEST(Slot85Rules, TheAnswersFeaturePaysAreReadByTheirLines) {
  WheelInfo info;
  info.UpdateWheelSpinData(JsonWrapper::ToJsonData(
      R"([{"line": -3, "pos": 2, "pay": 500}, {"line": 4, "pay": 30, "pos": 7},
          {"line": -4, "pos": 1, "pay": 0}, {"line": -4, "pos": 12, "pay": 300, "ori": 100, "mul": 3},
          {"line": -4, "pos": 4, "pay": 40}])"));
  EXPECT_TRUE(info.HasBonus());
  EXPECT_EQ(info.BonusIndex(), 2);
  EXPECT_EQ(info.BonusCoin(), 500u);
  ASSERT_EQ(info.TotalSpinCount(), 3);
  const WheelSpinData& free = *info.GetSpinData(0);
  EXPECT_EQ(free.index, 0);
  EXPECT_TRUE(free.IsFreespin());
  EXPECT_EQ(free.multiplier, -1);
  const WheelSpinData& tripled = *info.GetSpinData(1);
  EXPECT_EQ(tripled.index, 11);
  EXPECT_EQ(tripled.coin, 300u);
  EXPECT_EQ(tripled.oriCoin, 100u);
  EXPECT_EQ(tripled.multiplier, 3);
  // Without "ori" the pay is its own, without "mul" there is no multiplier.
  EXPECT_EQ(info.GetSpinData(2)->oriCoin, 40u);
  EXPECT_EQ(info.GetSpinData(2)->multiplier, -1);
  EXPECT_EQ(info.TotalWheelCoin(), 340u);
  EXPECT_EQ(info.GetSpinData(3), nullptr);

  info.ResetData();
  EXPECT_FALSE(info.HasWheel());
  EXPECT_FALSE(info.HasBonus());
  EXPECT_EQ(info.BonusCoin(), 0u);
  EXPECT_EQ(info.TotalWheelCoin(), 0u);
}

// A turn on a segment that the wheel lacks is no turn: nothing of it is shown or counted.
TEST(Slot85Rules, ATurnOffTheWheelIsLeftOut) {
  WheelInfo info;
  info.UpdateWheelSpinData(JsonWrapper::ToJsonData(
      R"([{"line": -4, "pos": 13, "pay": 80}, {"line": -4, "pay": 50},
          {"line": -4, "pos": -1, "pay": 5}, {"line": -4, "pos": 6, "pay": 20}])"));
  ASSERT_EQ(info.TotalSpinCount(), 1);
  EXPECT_EQ(info.GetSpinData(0)->index, 5);
  EXPECT_EQ(info.TotalWheelCoin(), 20u);
  for (const int pos : {0, 13, 99})
    EXPECT_FALSE(WheelSpinData::GetConvertSeverToClientIndex(pos - 1));
}

// Reel 3 needs two scatters so far, reel 4 three; the others one.
TEST(Slot85Rules, AScatterWaitsWhileThreeAreStillPossible) {
  struct Case {
    int reel, count;
    bool waits;
  };
  for (const Case c :
       {Case{0, 0, false}, Case{0, 1, true}, Case{1, 2, true}, Case{2, 1, true}, Case{3, 1, false},
        Case{3, 2, true}, Case{4, 2, false}, Case{4, 3, true}, Case{4, 5, true}}) {
    EXPECT_EQ(Slot85::ScatterWaits(c.reel, c.count), c.waits) << c.reel << " " << c.count;
  }
}

// The pick's pay is in `totalEarnCoin` already and is counted once; in a run the total, which the
// result lowered by the wheel's coins, loses this spin's other pays once and never wraps.
TEST(Slot85Rules, TheWinShownCountsEachPayOnce) {
  SpinResult spin;
  spin.totalWinCoinExceptNotExistLine = 100;  // The lines.
  spin.totalEarnCoin = 100 + 500 + 300;       // The lines, the pick and the wheel.
  struct Case {
    ResultWincoinsType type;
    std::optional<Coins> runTotal;
    WinAmounts shown;
  };
  for (const Case& c : {
           Case{ResultWincoinsType::ALL, std::nullopt, {900, 900}},
           Case{ResultWincoinsType::PAYLINES, std::nullopt, {600, 600}},
           // A run of 2,000 before this spin: 2,900 with it, lowered by the wheel's 300.
           Case{ResultWincoinsType::PAYLINES, 2600, {600, 2600}},
           Case{ResultWincoinsType::ALL, 2600, {900, 2900}},
           // A total that the server sent short stops at this spin's amount, not below 0.
           Case{ResultWincoinsType::PAYLINES, 0, {600, 0}},
           Case{ResultWincoinsType::PAYLINES, 400, {600, 400}},
       }) {
    EXPECT_EQ(Slot85::WinShownOf(spin, c.type, 500, 300, c.runTotal), c.shown)
        << static_cast<int>(c.type) << " " << c.runTotal.value_or(-1);
  }
}

ReelStrips StripOf(const std::vector<int>& ids, int stop) {
  SharedList<ReelStripsSymbolInfo> entries;
  for (const int id : ids) entries.push_back({.id = id, .originID = id});
  return ReelStrips(0, stop, entries);
}

// Ten wilds in a row, counted round the strip up to its stop position.
TEST(Slot85Rules, ALongRunOfWildsIsTenInARow) {
  std::vector<int> ten(14, 1);
  std::fill(ten.begin() + 2, ten.begin() + 12, kWild);
  EXPECT_EQ(Slot85::GetWildSeqLength(StripOf(ten, 0), 2), 10);
  EXPECT_EQ(Slot85::GetWildSeqLength(StripOf(ten, 0), 3), 9);
  EXPECT_EQ(Slot85::GetWildSeqLength(StripOf(ten, 0), 0), 0);
  // Round the end of the strip, and not past its stop position.
  std::vector<int> round(12, kWild);
  round[5] = 1;
  EXPECT_EQ(Slot85::GetWildSeqLength(StripOf(round, 3), 6), 9);
  EXPECT_EQ(Slot85::GetWildSeqLength(StripOf(round, 0), 6), 6);
  EXPECT_EQ(Slot85::GetWildSeqLength(StripOf({}, 0), 0), 0);
}

using Slot85PickTest = PlatformTest;

// Every kind three times; the outcome's three among the first nine, by which no other kind has
// its third; then the others in rising order.
TEST_F(Slot85PickTest, ThePickDealsTheOutcomeFirst) {
  for (int outcome = 1; outcome <= 4; ++outcome) {
    for (int deal = 0; deal < 20; ++deal) {
      const std::vector<int> kinds = Slot85_PickPopup::DealKinds(outcome);
      ASSERT_EQ(kinds.size(), 12u);
      const std::vector<int> first(kinds.begin(), kinds.begin() + 9);
      for (int kind = 1; kind <= 4; ++kind) {
        EXPECT_EQ(std::ranges::count(kinds, kind), 3);
        EXPECT_EQ(std::ranges::count(first, kind), kind == outcome ? 3 : 2);
      }
      EXPECT_TRUE(std::ranges::is_sorted(kinds.begin() + 9, kinds.end()));
    }
  }
  EXPECT_TRUE(Slot85_PickPopup::DealKinds(0).empty());
  EXPECT_TRUE(Slot85_PickPopup::DealKinds(5).empty());
  EXPECT_EQ(Slot85_PickPopup::PrizeOf(2, 1000), 5000u);
  EXPECT_EQ(Slot85_PickPopup::PrizeOf(3, 1000), 20000u);
  EXPECT_EQ(Slot85_PickPopup::PrizeOf(1, 1000), 0u);
}

// The picture digits keep the point and every unit letter: 1.5M is no 15M.
class Slot85DigitsTest : public UiTest {
 protected:
  Node& m_canvas = BuildCanvas(R"(
    {"name": "Prize", "size": [300, 60],
     "components": {"Text": {"fontSize": 40},
                    "Slot85_SpriteNumberCount": {"numberFormat": "UNIT", "decimalPlace": 1,
                                                 "deciamlFormater": "#"}}})");
  Slot85_SpriteNumberCount& Prize() {
    return *m_canvas.Find("Prize")->Get<Slot85_SpriteNumberCount>();
  }
  std::string Text() { return m_canvas.Find("Prize")->Get<lumora::Text>()->GetText(); }
};

TEST_F(Slot85DigitsTest, UnitAmountsKeepThePointAndTheirLetter) {
  for (const auto& [coins, tags] : {
           std::pair<Coins, std::string>{1'500'000, "<sprite=1><sprite=16><sprite=5><sprite=14>"},
           {2'500'000'000'000, "<sprite=2><sprite=16><sprite=5><sprite=15>"},
           {3'000'000'000, "<sprite=3><sprite=13>"},
           {500, "<sprite=5><sprite=0><sprite=0>"},
       }) {
    Prize().SetNumber(coins, 0);
    Step();
    EXPECT_EQ(Text(), tags) << coins;
  }
  Prize().SetNumber(12'000, 0);
  Step();
  Prize().SetNumberGray();
  EXPECT_EQ(Text(), "<sprite=1 color=#494949><sprite=2 color=#494949><sprite=12 color=#494949>");
}

// ---- The machine

class Slot85Test : public GameTest {
 protected:
  // The music plays `clip` and goes on for `seconds` without being started over.
  void ExpectMusicGoesOn(const SoundClip& clip, float seconds) {
    const Ref<SoundPlayer> music =
        SoundManager::Instance().GetNode().Find("BGM")->Get<SoundPlayer>();
    ASSERT_TRUE(RunUntil([&] { return music->IsPlaying(); }, 1));
    EXPECT_EQ(music->GetClip(), clip);
    ASSERT_GT(music->GetClip().Length(), seconds + 0.5f);
    const float startedAt = music->Position();
    RunFor(seconds);
    EXPECT_GT(music->Position(), startedAt + seconds - 0.1f);
  }
  Slot85& Game() const { return *m_machine.As<Slot85>(); }
  Slot85_ProgressiveHUD& Hud() const { return *Game().progressiveHUD(); }
  std::string ProgressiveText() const {
    return Hud().texts().front()->GetNode().Get<Text>()->GetText();
  }
  static Cells Board(const std::map<int, int>& cells) {
    Cells board(kColumns * Slot85::kRows);
    for (int i = 0; i < std::ssize(board); ++i) board[i] = 1 << (i % 5);
    for (const auto& [cell, id] : cells) board[cell] = id;
    return board;
  }
  static int Cell(int reel, int rowFromTop) { return rowFromTop * kColumns + reel; }
  static std::string WheelTurns(int turns) {
    std::string pays;
    for (int i = 0; i < turns; ++i) {
      pays += fmt::format(R"({}{{"line": -4, "pos": {}, "pay": 10}})", i ? "," : "", i % 12 + 1);
    }
    return R"("pays": [)" + pays + "]";
  }
};

// A progressive of 0 wishes luck; a later list counts to its amount; with no progressive at all the
// coins alone show.
TEST_F(Slot85Test, TheProgressiveShowsTheListOrWishesLuck) {
  Enter(85);
  Node& ui = Node::Create("UI");
  Node::Create("Canvas", ui).Add<Canvas>();
  const Ref<SlotUI> slotUI = ui.Add<SlotUI>();
  slotUI->slot = m_machine;
  Hud().OnInitSlotUI(*slotUI);
  m_model.progs.Set(Progs{0, 700});
  Step();
  EXPECT_EQ(ProgressiveText(), Slot85_ProgressiveHUD::kGoodLuck);
  // The panel has one amount: entries past it are not looked at.
  m_model.progs.Set(Progs{5000, 0});
  RunFor(1);
  EXPECT_EQ(ProgressiveText(), "5,000");
  m_model.progs.Set(Progs{6000});
  Step();
  EXPECT_NE(ProgressiveText(), "6,000");  // Counted, since the first list has been shown.
  RunFor(1);
  EXPECT_EQ(ProgressiveText(), "6,000");
  m_model.progs.Set(Progs{});
  Hud().UpdateProgressive(300);
  RunFor(1);
  EXPECT_EQ(ProgressiveText(), "300");
}

// Without scatters each reel is told to stop as the one before is, on a beat; from two scatters on
// each waits for the one before to land.
TEST_F(Slot85Test, TheReelsStopOnABeatUntilTwoScattersShow) {
  Enter(85);
  std::map<int, bool> beforeLanded;
  m_machine->reelController()->onSlowdownStart.Subscribe(this, [&](int reel, Reel&) {
    const Reel& before = m_machine->reelController()->GetReel(std::max(reel - 1, 0));
    beforeLanded[reel] = before.spin()->currentState() >= SpinState::EndState;
  });
  SpinTo(Board({}));
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(beforeLanded[1]);
  EXPECT_FALSE(beforeLanded[3]);

  beforeLanded.clear();
  SpinTo(Board({{Cell(0, 1), kScatter}, {Cell(1, 2), kScatter}}));
  RunToState(SlotState::ResultState);
  EXPECT_TRUE(beforeLanded[2]);
  EXPECT_TRUE(beforeLanded[3]);
  EXPECT_TRUE(beforeLanded[4]);
}

// Scatters beyond the landing sounds still light, silently: the last reel lands the eighth.
TEST_F(Slot85Test, ScattersBeyondTheSoundsStillLand) {
  Enter(85);
  Cells lit;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&](int reel, Reel&) {
    if (reel == 4) lit = CellsIn(SymbolState::ETC_1);
  });
  SpinTo(Board({{Cell(0, 0), kScatter},
                {Cell(1, 0), kScatter},
                {Cell(2, 0), kScatter},
                {Cell(3, 0), kScatter},
                {Cell(4, 0), kScatter},
                {Cell(4, 1), kScatter},
                {Cell(4, 2), kScatter},
                {Cell(4, 3), kScatter}}));
  RunToState(SlotState::ResultState);
  EXPECT_EQ(Game().GetScatterCount(), 8);
  EXPECT_THAT(lit, testing::Contains(Cell(4, 3)));
}

// A stop picks one coin at once; the board picks by itself only after some 3,000 frames, and then
// one coin about every 0.1 s until it is complete.
TEST_F(Slot85Test, ThePickBoardPicksOnAStopAndAfterItsFrames) {
  Enter(85);
  SpinTo(Board({{Cell(1, 1), Slot85::SYMBOL_COIN}}),
         R"("extras": [5], "pays": [{"line": -3, "pos": 2, "pay": 200}])");
  RunToState(SlotState::ResultState);
  const auto board = [] { return PopupManager::Instance().GetPopup<Slot85_PickPopup>(); };
  ASSERT_TRUE(RunUntil([&] { return board() && board()->IsReady(); }, 10));
  const int64_t framesAtReady = Clock::Frame();
  m_machine->StopSpin(true);
  RunFor(0.3);
  EXPECT_EQ(board()->picks(), 1);
  ASSERT_TRUE(RunUntil([&] { return board()->picks() > 1; }, 60));
  const int64_t frames = Clock::Frame() - framesAtReady;
  EXPECT_GT(frames, 2600);  // 3,000 frames from the opening, of which some 340 before it was ready.
  EXPECT_LT(frames, 2800);
  EXPECT_TRUE(RunUntil([&] { return !board(); }, 10));
}

// As the board completes, the coins still face down are set at once to where their shine ends.
TEST_F(Slot85Test, ThePickBoardSettlesTheCoinsLeftFaceDown) {
  Enter(85);
  SpinTo(Board({{Cell(1, 1), Slot85::SYMBOL_COIN}}),
         R"("extras": [5], "pays": [{"line": -3, "pos": 2, "pay": 200}])");
  RunToState(SlotState::ResultState);
  const auto board = [] { return PopupManager::Instance().GetPopup<Slot85_PickPopup>(); };
  ASSERT_TRUE(RunUntil([&] { return board() && board()->IsReady(); }, 10));
  while (board()->hits() < Slot85_PickPopup::MAX_CHOICE) board()->PickItem();
  const Ref<Skeleton> panel = Hud().GetNode().Get<Skeleton>();
  ASSERT_TRUE(
      RunUntil([&] { return panel->Current() && panel->Current()->Name() == "pickResult"; }, 3));
  int faceDown = 0;
  for (const Ref<Skeleton>& coin :
       board()->GetNode().GetAllInChildren<Skeleton>(Inactive::Include)) {
    if (coin->Skin() != "default") continue;
    ++faceDown;
    ASSERT_TRUE(coin->Current());
    EXPECT_EQ(coin->Current()->Name(), "Default");
    EXPECT_TRUE(coin->Current()->IsComplete());
  }
  EXPECT_GE(faceDown, 12 - 9);
}

// A wheel that starts the run leaves the free-spin music that its popup's close starts: the
// result does not start it over.
TEST_F(Slot85Test, TheWheelThatStartsTheRunKeepsTheRunsMusicGoing) {
  Enter(85);
  SpinTo(Board({{Cell(0, 0), kScatter}, {Cell(2, 1), kScatter}, {Cell(4, 3), kScatter}}),
         R"("pays": [{"line": -4, "pos": 2, "pay": 0}], "freegame": 1, "freespin": 3,
            "freeindx": 0)");
  RunToState(SlotState::ResultState);
  const auto intro = [] { return PopupManager::Instance().GetPopup<Slot85_FreespinIntro>(); };
  ASSERT_TRUE(RunUntil([&] { return bool(intro()); }, 30));
  RunFor(0.5f);
  intro()->OnClickButton();
  ASSERT_TRUE(RunUntil([&] { return !intro(); }, 5));
  ExpectMusicGoesOn(m_machine->freespinBGM, 1);
}

// So does a wheel on the run's last spin: the normal music that the run's end starts goes on.
TEST_F(Slot85Test, TheWheelThatEndsTheRunKeepsTheNormalMusicGoing) {
  Enter(85, R"("freegame": 1, "freespin": 3, "freeindx": 2)");
  // The run spins by itself; its request waits for the answer below.
  ASSERT_TRUE(RunUntil(
      [this] {
        return m_machine->GetCurrentState() == SlotState::SpinState &&
               !m_model.spinResult.has_value();
      },
      30));
  m_handler.AnswerWaiting(fmt::format(
      R"("syms": [{}], {}, "freegame": 1, "freespin": 3, "freeindx": 3)",
      fmt::join(Board({{Cell(0, 0), kScatter}, {Cell(2, 1), kScatter}, {Cell(4, 3), kScatter}}),
                ","),
      WheelTurns(1)));
  const auto result = [] { return PopupManager::Instance().GetPopup<Slot85_FreespinResult>(); };
  ASSERT_TRUE(RunUntil([&] { return bool(result()); }, 60));
  RunFor(1.5f);
  result()->OnClose();
  ASSERT_TRUE(RunUntil([&] { return !result(); }, 5));
  ExpectMusicGoesOn(m_machine->normalBGM, 2);
}

// The coins still face down shine by diagonals, a wave every 5 s: the first coin's shine starts
// again 5 s after its last.
TEST_F(Slot85Test, ThePickBoardShinesEveryFiveSeconds) {
  Enter(85);
  SpinTo(Board({{Cell(1, 1), Slot85::SYMBOL_COIN}}),
         R"("extras": [5], "pays": [{"line": -3, "pos": 2, "pay": 200}])");
  RunToState(SlotState::ResultState);
  const auto board = [] { return PopupManager::Instance().GetPopup<Slot85_PickPopup>(); };
  ASSERT_TRUE(RunUntil([&] { return board() && board()->IsReady(); }, 10));
  const Ref<Node> coin = board()->GetNode().Find("Panel/Coins/Coin0");
  ASSERT_TRUE(coin);
  const Ref<Skeleton> first = coin->Get<Skeleton>();
  ASSERT_TRUE(first);
  std::vector<double> shines;
  std::shared_ptr<Playback> seen = first->Current();
  shines.push_back(Clock::Time());
  while (shines.size() < 3 && Clock::Time() - shines.front() < 12) {
    Step();
    const std::shared_ptr<Playback> now = first->Current();
    if (now && now != seen && now->Name() == "Default") shines.push_back(Clock::Time());
    seen = now;
  }
  ASSERT_EQ(shines.size(), 3u);
  EXPECT_NEAR(shines[2] - shines[1], 5.0, 0.05);
}

// A wheel without a pick leaves the music stopped: the mode is unchanged, so nothing restarts it.
TEST_F(Slot85Test, AWheelWithoutAPickLeavesTheMusicStopped) {
  Enter(85);
  SpinTo(Board({{Cell(0, 0), kScatter}, {Cell(2, 1), kScatter}, {Cell(4, 3), kScatter}}),
         WheelTurns(1));
  RunToState(SlotState::ResultState);
  ASSERT_TRUE(
      RunUntil([] { return bool(PopupManager::Instance().GetPopup<Slot85_WheelPopup>()); }, 5));
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(SoundManager::Instance().HasBGM());
}

// After each turn the win box shows the whole spin so far: in the main game the lines, the pick's
// pay and the turns counted; in a run the run's total, which holds the pick's pay already.
TEST_F(Slot85Test, TheWheelReportsThePickWithItsTurns) {
  WheelInfo info;
  info.UpdateWheelSpinData(JsonWrapper::ToJsonData(
      R"([{"line": -3, "pos": 2, "pay": 500}, {"line": -4, "pos": 1, "pay": 300}])"));
  SpinResult spin;
  spin.totalWinCoinExceptNotExistLine = 100;
  m_model.spinResult = spin;
  EXPECT_EQ(Slot85_WheelPopup::WinReported(m_model, info, 300), 900);
  m_model.isFreeSpin.Set(true);
  m_model.totalFreespinWinCoin.Set(2600);
  EXPECT_EQ(Slot85_WheelPopup::WinReported(m_model, info, 300), 2900);
}

// The prompt comes two seconds after the opening, also over a turn that the player started before.
TEST_F(Slot85Test, TheWheelsPromptComesAfterTwoSeconds) {
  Enter(85);
  const auto popup = [] { return PopupManager::Instance().GetPopup<Slot85_WheelPopup>(); };
  for (const bool early : {false, true}) {
    SpinTo(Board({{Cell(0, 0), kScatter}, {Cell(2, 1), kScatter}, {Cell(4, 3), kScatter}}),
           WheelTurns(1));
    RunToState(SlotState::ResultState);
    ASSERT_TRUE(RunUntil([&] { return popup() && popup()->wheel(); }, 5));
    const Ref<Node> prompt = popup()->GetNode().Find("Prompt");
    ASSERT_TRUE(prompt);
    if (early) popup()->OnClickSpin();
    constexpr float kPromptAfter = 2;
    RunFor(kPromptAfter - 0.2f);
    EXPECT_FALSE(prompt->IsActiveSelf()) << early;
    RunFor(0.4f);
    EXPECT_TRUE(prompt->IsActiveSelf()) << early;
    if (!early) popup()->OnClickSpin();
    ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::IdleState; }, 60))
        << early;
  }
}

// A wheel whose popup closes by its timer before the last turn goes with the popup.
TEST_F(Slot85Test, TheWheelGoesWithItsPopup) {
  Enter(85);
  SpinTo(Board({{Cell(0, 0), kScatter}, {Cell(2, 1), kScatter}, {Cell(4, 3), kScatter}}),
         WheelTurns(40));
  RunToState(SlotState::ResultState);
  const double start = Clock::Time();
  const auto popup = [] { return PopupManager::Instance().GetPopup<Slot85_WheelPopup>(); };
  ASSERT_TRUE(RunUntil([&] { return popup() && popup()->wheel(); }, 5));
  const Ref<Slot85_Wheel> wheel = popup()->wheel();
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::IdleState; }, 300));
  EXPECT_GE(Clock::Time() - start, 240);  // Its timer closed it.
  EXPECT_FALSE(wheel);
}

// The coins light reel by reel, each from the top down, and fly into the progressive, which then
// shows it with all of the spin's coins; the flying coins go back to their pool.
TEST_F(Slot85Test, TheCoinsFlyIntoTheProgressive) {
  Enter(85);
  // The coin symbols look for their machine in the running scene.
  m_machine->GetNode().SetParent(&Node::Create("Scene").Add<VeskScene>().GetNode());
  Node& ui = Node::Create("UI");
  Node::Create("Canvas", ui).Add<Canvas>();
  const Ref<SlotUI> slotUI = ui.Add<SlotUI>();
  slotUI->slot = m_machine;
  Hud().OnInitSlotUI(*slotUI);
  m_model.progs.Set(Progs{1000});
  std::vector<int> lit;
  const auto watch = [&] {
    for (const int cell : CellsIn(SymbolState::ETC_4)) {
      if (std::ranges::find(lit, cell) == lit.end()) lit.push_back(cell);
    }
  };
  constexpr int kCoin = Slot85::SYMBOL_COIN;
  SpinTo(Board({{Cell(2, 0), kCoin}, {Cell(0, 3), kCoin}, {Cell(0, 0), kCoin}}),
         R"("extras": [300, 200, 5], "progs": [1000])");
  RunToState(SlotState::ResultState);
  ASSERT_TRUE(RunUntil([&] {
    watch();
    return m_machine->GetCurrentState() == SlotState::IdleState;
  }));
  EXPECT_THAT(lit, ElementsAre(Cell(0, 0), Cell(0, 3), Cell(2, 0)));
  RunFor(1);
  EXPECT_EQ(ProgressiveText(), "1,505");
  EXPECT_TRUE(m_machine->GetNode().GetAllInChildren<CurveMotion>().empty());
}

// What a popup of the run plays its click under, and its going away, reached from outside.
struct RunPopupOf : Slot85_FreespinIntro {
  static const std::string& ClickId(const Slot85_FreespinIntro& popup) {
    static constexpr auto kClick = &RunPopupOf::_sfxButtonClick;
    return (popup.*kClick).id;
  }
  static void Deactivate(Slot85_FreespinIntro& popup) {
    static constexpr auto kDeactivate = &RunPopupOf::OnDeactivate;
    (popup.*kDeactivate)();
  }
};

// The run's popups dim nothing behind them, and both offer their OK. The start popup cuts its
// click short as it goes; the popup of the spins added lets it ring out.
TEST_F(Slot85Test, TheRunPopupsDimNothingAndOnlyTheStartCutsItsClick) {
  Enter(85);
  m_model.freeSpins.Set(10);
  const auto dimBehind = [](const Popup&) {
    return PopupManager::Instance().GetNode().GetInChildren<DimPanel>()->Alpha();
  };
  for (const bool extra : {false, true}) {
    m_machine->StartRoutine(extra ? m_machine->OpenExtraPopup() : m_machine->OpenFreeGamePopup());
    const auto shown = [extra]() -> Ref<Slot85_FreespinIntro> {
      if (extra) return PopupManager::Instance().GetPopup<Slot85_FreespinMore>();
      return PopupManager::Instance().GetPopup<Slot85_FreespinIntro>();
    };
    ASSERT_TRUE(RunUntil([&] { return bool(shown()); }, 5)) << extra;
    EXPECT_FLOAT_EQ(dimBehind(*shown()), 0) << extra;
    RunFor(1.2f);
    const Ref<Node> ok = shown()->GetNode().Find("Body/Panel/Start");
    ASSERT_TRUE(ok) << extra;
    EXPECT_TRUE(ok->IsActiveInScene()) << extra;
    ASSERT_TRUE(ok->Get<Button>()) << extra;
    EXPECT_TRUE(ok->Get<Button>()->Interactable()) << extra;
    // The click is shorter than the closing, so the popup's going away is heard at once.
    const std::string click = RunPopupOf::ClickId(*shown());
    shown()->OnClickButton();
    ASSERT_TRUE(SoundManager::Instance().HasFX(click));
    RunPopupOf::Deactivate(*shown());
    EXPECT_EQ(SoundManager::Instance().HasFX(click), extra) << extra;
    ASSERT_TRUE(RunUntil([&] { return !shown(); }, 5)) << extra;
    RunFor(1);
  }
  m_machine->StartRoutine(m_machine->FreeSpinsResultPopupCoroutine(500));
  ASSERT_TRUE(
      RunUntil([] { return bool(PopupManager::Instance().GetPopup<Slot85_FreespinResult>()); }, 5));
  EXPECT_FLOAT_EQ(dimBehind(*PopupManager::Instance().GetPopup<Slot85_FreespinResult>()), 0);
}

// The run's three popups show their frame at rest: nothing plays on it.
TEST_F(Slot85Test, TheRunPopupsFramesStayAtRest) {
  Enter(85);
  BaseSlotMachine& machine = *m_machine;
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowNewPopup<Slot85_FreespinIntro>(machine, "Slot85_FreespinIntro", 10, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowNewPopup<Slot85_FreespinMore>(machine, "Slot85_FreespinMore", 5, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopupWith<Slot85_FreespinResult>(
                  machine, "Slot85_FreespinResult",
                  [](Slot85_FreespinResult& popup) {
                    popup.Init(Coins{500}, Coins{100}, 30.0f, {}, false);
                  })),
              testing::Each(""));
}

// In free spins after the first, a reel that lands all wilds shows its effect; the others do not.
TEST_F(Slot85Test, AReelOfWildsLightsInFreeSpins) {
  Enter(85);
  const auto glow = [&](int reel) {
    return m_machine->GetNode()
        .Find("Stage/Board/Reels/Reel" + std::to_string(reel) + "/WildGlow/Glow")
        ->IsActiveSelf();
  };
  std::map<int, bool> landed;
  m_machine->reelController()->onSlowdownEnd.Subscribe(
      this, [&](int reel, Reel&) { landed[reel] = glow(reel); });
  Cells wilds = Board({});
  for (int row = 0; row < Slot85::kRows; ++row) wilds[Cell(2, row)] = kWild;
  SpinTo(wilds, R"("freegame": 1, "freespin": 2, "freeindx": 0)");
  RunToState(SlotState::ResultState);
  EXPECT_FALSE(landed[2]);  // The spin that starts the run.
  landed.clear();
  m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 1, "freespin": 2, "freeindx": 1)",
                               fmt::join(wilds, ",")));
  ASSERT_TRUE(RunUntil([&] { return landed.size() == kColumns; }));
  EXPECT_TRUE(landed[2]);
  EXPECT_FALSE(landed[1]);
  EXPECT_FALSE(landed[3]);
}

}  // namespace
}  // namespace lumora
