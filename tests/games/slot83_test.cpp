#include "games/slot83/slot83.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "framework/json/json_wrapper.h"
#include "framework/screen/resolution_detecter.h"
#include "framework/sound/sound_manager.h"
#include "games/slot83/slot83_displays.h"
#include "games/slot83/slot83_wheel_info.h"
#include "platform/animation/skeleton.h"
#include "platform/device/preferences.h"
#include "platform/scene/clock.h"
#include "platform/scene/screen.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int kCoin = Slot83::SYMBOL_COIN;

// ---- Rules with answers worth a table

TEST(Slot83Rules, TheServersSegmentsRunTheOtherWayRoundTheWheel) {
  struct Case {
    int pos;
    std::optional<int> segment;
  };
  for (const Case c : {Case{1, 0}, Case{2, 15}, Case{16, 1}, Case{8, 9}, Case{12, 5}, Case{4, 13},
                       Case{0, std::nullopt}, Case{17, std::nullopt}, Case{-3, std::nullopt}}) {
    EXPECT_EQ(WheelSpinData::GetConvertSeverToClientIndex(c.pos), c.segment) << c.pos;
  }
}

TEST(Slot83Rules, TheWheelPayIsTheFirstOnItsLine) {
  WheelInfo info;
  info.UpdateWheelSpinData(JsonWrapper::ToJsonData(
      R"([{"line": 3, "pay": 40, "pos": 7}, {"line": -4, "pay": 0, "pos": 16},
          {"line": -4, "pay": 50, "pos": 1}])"));
  ASSERT_TRUE(info.HasWheel());
  EXPECT_EQ(info.WheelIndex(), 1);
  EXPECT_EQ(info.WheelCoin(), 0u);
  EXPECT_TRUE(info.HasFree());
  EXPECT_FALSE(info.HasBonus());

  // Pays without a wheel pay leave it as it was; forgetting it is the caller's.
  info.UpdateWheelSpinData(JsonWrapper::ToJsonData(R"([{"line": 0, "pay": 5}])"));
  EXPECT_TRUE(info.HasFree());
  info.ResetData();
  EXPECT_FALSE(info.HasWheel());
  EXPECT_EQ(info.WheelCoin(), 0u);

  info.UpdateWheelSpinData(JsonWrapper::ToJsonData(R"([{"line": -4, "pay": 0, "pos": 4}])"));
  EXPECT_TRUE(info.HasBonus());
  EXPECT_EQ(info.WheelIndex(), 13);

  // A segment that the wheel does not have turns no wheel.
  info.ResetData();
  info.UpdateWheelSpinData(JsonWrapper::ToJsonData(R"([{"line": -4, "pay": 50, "pos": 17}])"));
  EXPECT_FALSE(info.HasWheel());
}

// Reels 1 and 3 sound any scatter; reel 0 one, reel 2 two on reels 0 to 2, reel 4 three in all.
TEST(Slot83Rules, AScatterSoundsWhileThreeAreStillPossible) {
  struct Case {
    int reel, count;
    std::optional<int> sound;
  };
  for (const Case c : {Case{0, 0, std::nullopt}, Case{0, 1, 0}, Case{1, 0, 0}, Case{1, 1, 0},
                       Case{2, 1, std::nullopt}, Case{2, 2, 1}, Case{3, 0, 1}, Case{3, 3, 1},
                       Case{4, 2, std::nullopt}, Case{4, 3, 2}}) {
    EXPECT_EQ(Slot83::ScatterWaitSound(c.reel, c.count), c.sound) << c.reel << " " << c.count;
  }
}

// The Grand stays lit past the meter's eighteen slots.
TEST(Slot83Rules, TheCoinsNameTheirPanel) {
  using Type = Slot83_BonusHUD::JackpotType;
  struct Case {
    int coins;
    std::optional<Type> panel;
  };
  for (const Case c :
       {Case{0, std::nullopt}, Case{4, std::nullopt}, Case{5, Type::Minor}, Case{8, Type::Minor},
        Case{9, Type::Major}, Case{13, Type::Major}, Case{14, Type::Mega}, Case{17, Type::Mega},
        Case{18, Type::Grand}, Case{19, Type::Grand}, Case{27, Type::Grand}}) {
    const std::optional<int> panel = Slot83_BonusHUD::PanelOf(c.coins);
    EXPECT_EQ(panel, c.panel ? std::optional(static_cast<int>(*c.panel)) : std::nullopt) << c.coins;
  }
}

// ---- The screen's shape

using Slot83ScreenTest = FrameworkTest;

// A tablet's screen moves, scales, resizes and swaps; a phone's puts back exactly what it found.
TEST_F(Slot83ScreenTest, APhoneScreenPutsBackExactlyWhatATabletChanged) {
  ResolutionDetecter::Instance().StartDetect(0.1f);
  Screen::Resize(1024, 768);
  RunFor(0.2);
  Node& node = Build(R"({"name": "Panel", "position": [12, -7], "scale": 0.9, "size": [300, 80],
    "components": {"Slot83_TransformChanger": {
      "useScale": true, "targetScale": [0.5, 0.5, 1], "targetLocalPosition": [40, 20],
      "_targetRectTransform": ".", "useSize": true, "size": [200, 60], "useRecttransformOffset": true,
      "recttransformOffsetMin": [-90, -20], "recttransformOffsetMax": [90, 20],
      "useActivation": true, "_targetOnObject": "On", "_targetOffObject": "Off"}},
    "children": [{"name": "On", "active": false}, {"name": "Off"}]})");
  const Vec3 position = node.LocalPosition();
  const Vec2 size = node.Size();
  const Vec2 offsetMin = node.OffsetMin();
  const Vec2 offsetMax = node.OffsetMax();
  Step();
  EXPECT_EQ(node.LocalScale(), Vec3(0.5f, 0.5f, 1));
  EXPECT_EQ(node.OffsetMin(), Vec2(-90, -20));
  EXPECT_EQ(node.OffsetMax(), Vec2(90, 20));
  EXPECT_TRUE(node.Find("On")->IsActiveSelf());
  EXPECT_FALSE(node.Find("Off")->IsActiveSelf());

  Screen::Resize(1334, 750);
  RunFor(0.2);
  EXPECT_EQ(node.LocalScale(), Vec3(0.9f));
  EXPECT_EQ(node.LocalPosition(), position);
  EXPECT_EQ(node.Size(), size);
  EXPECT_EQ(node.OffsetMin(), offsetMin);
  EXPECT_EQ(node.OffsetMax(), offsetMax);
  EXPECT_FALSE(node.Find("On")->IsActiveSelf());
  EXPECT_TRUE(node.Find("Off")->IsActiveSelf());
}

// ---- The machine

class Slot83Test : public GameTest {
 protected:
  Slot83& Game() const { return *m_machine.As<Slot83>(); }
  Slot83_BonusHUD& Meter() const {
    return *m_machine->GetNode().Find("Front/BonusHUD")->Get<Slot83_BonusHUD>();
  }
  Slot83_SwitchController& Panels() const {
    return *m_machine->GetNode().Find("Front/BonusHUD")->Get<Slot83_SwitchController>();
  }
  std::vector<int> FilledSlots() const {
    std::vector<int> filled;
    for (int i = 0; i < 18; ++i) {
      const Ref<Node> slot =
          m_machine->GetNode().Find("Front/BonusHUD/Meter/Slot" + std::to_string(i));
      const auto playing = slot->Get<Skeleton>()->Current();
      if (playing && playing->Name() == "trans") filled.push_back(i);
    }
    return filled;
  }
  std::string TextAt(const std::string& path) const {
    return m_machine->GetNode().Find(path)->Get<Text>()->GetText();
  }
  bool ActivationSounds() const {
    for (const Binder::BoundField& field : Binder::FieldsOf(Meter())) {
      if (field.name == "_sfxActivateJacpot") {
        return SoundManager::Instance().HasFX(static_cast<SFXAudioClipInfo*>(field.address)->id);
      }
    }
    return false;
  }
  // A respin run of `respin` left, with `coins` in the meter, that the player comes back into.
  // The answers scripted by `answers` follow.
  void EnterRespin(int respin, int coins, const std::function<void()>& answers = {}) {
    StartEntering(83, R"("respin": )" + std::to_string(respin) +
                          R"(, "respin_main": 1, "extras": [)" + std::to_string(coins) + "]");
    if (answers) answers();
    Step(1);
  }
};

// The meter and the panels as the run left them, the respin's board, and its count of lines.
TEST_F(Slot83Test, ComingBackIntoARespinRestoresItsMeter) {
  EnterRespin(/*respin=*/7, /*coins=*/7);
  EXPECT_EQ(Meter().currentCoinCount(), 7);
  EXPECT_THAT(FilledSlots(), testing::ElementsAre(0, 1, 2, 3, 4, 5, 6));
  EXPECT_EQ(Panels().CurrentIndex(), static_cast<int>(Slot83_BonusHUD::JackpotType::Minor));
  EXPECT_TRUE(m_machine->GetNode().Find("Front/BonusHUD")->IsActiveSelf());
  EXPECT_EQ(TextAt("Front/BonusHUD/Count/Current"), "6");
  EXPECT_EQ(TextAt("Front/BonusHUD/Count/Total"), "12");
  EXPECT_EQ(TextAt("Front/Lines/Left/Count"), "3");
  EXPECT_EQ(Game().prevRespinCount(), 7);
  const Ref<ReelController> reels = m_machine->reelController();
  for (int reel = 0; reel < 5; ++reel) {
    EXPECT_EQ(reels->GetReel(reel).GetNode().IsActiveSelf(), reel < 3) << reel;
  }
  for (int reel = 0; reel < 3; ++reel) {
    for (int row = 0; row < 3; ++row) EXPECT_EQ(reels->GetReel(reel).GetSymbol(row).ID(), kCoin);
  }
}

// Without its count the meter starts empty.
TEST_F(Slot83Test, ComingBackWithoutACountStartsAnEmptyMeter) {
  StartEntering(83, R"("respin": 3, "respin_main": 1)");
  Step(1);
  EXPECT_EQ(Meter().currentCoinCount(), 0);
  EXPECT_TRUE(FilledSlots().empty());
  EXPECT_EQ(Panels().CurrentIndex(), Slot83_SwitchController::kNone);
}

// The fifth coin lights the Minor with its sound; the sixth sounds nothing; the ninth the Major.
TEST_F(Slot83Test, APanelSoundsAsItLights) {
  EnterRespin(/*respin=*/5, /*coins=*/4);
  const auto land = [&] {
    const auto slot = Meter().GetInfo();
    ASSERT_TRUE(slot);
    Meter().UpdateCoinCount(*slot);
  };
  land();
  EXPECT_EQ(Panels().CurrentIndex(), 3);
  EXPECT_TRUE(ActivationSounds());
  SoundManager::Instance().StopFxAll();
  land();
  EXPECT_FALSE(ActivationSounds());
  for (int coin = 7; coin <= 9; ++coin) land();
  EXPECT_EQ(Panels().CurrentIndex(), 2);
  EXPECT_TRUE(ActivationSounds());
}

// Only the respin's three reels turn; the coins that land fly into the next slots, and a respin
// without coins does not wait for them.
TEST_F(Slot83Test, ARespinFliesItsCoinsIntoTheMeter) {
  const auto script = [&](const Cells& board, int left) {
    m_handler.Script(fmt::format(R"("syms": [{}], "respin": {}, "respin_main": 1)",
                                 fmt::join(board, ","), left));
  };
  EnterRespin(/*respin=*/5, /*coins=*/2, [&] {
    // Coins on reel 0's top row, reel 2's middle and bottom rows; one on reel 4 is not a
    // respin's.
    script({kCoin, 1, 2, 4, 8, 1, 2, kCoin, 4, 8, 1, 2, kCoin, 4, kCoin}, 4);
    script({1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2}, 3);
  });
  const auto respin = [&] {
    const Ref<ReelController> reels = m_machine->reelController();
    EXPECT_TRUE(RunUntil([&] { return reels->GetReel(2).isSpin(); }));
    for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(reels->GetReel(reel).isSpin(), reel < 3) << reel;
    RunToState(SlotState::ResultState);
    const double start = Clock::Time();
    RunToState(SlotState::EndResultState);
    return Clock::Time() - start;
  };
  EXPECT_GE(respin(), 1);
  ASSERT_TRUE(RunUntil([&] { return FilledSlots().size() == 5; }));
  EXPECT_EQ(Meter().currentCoinCount(), 5);
  EXPECT_EQ(TextAt("Front/BonusHUD/Count/Current"), "3");
  EXPECT_LT(respin(), 1);
  EXPECT_EQ(Meter().currentCoinCount(), 5);
}

// A coin jumps once to its slot; on the way its look only shrinks, with no hop of its own on top
// of the jump.
TEST_F(Slot83Test, AFlyingCoinJumpsOnceAndItsLookOnlyShrinks) {
  EnterRespin(/*respin=*/5, /*coins=*/0, [&] {
    m_handler.Script(
        fmt::format(R"("syms": [{}], "respin": 4, "respin_main": 1)",
                    fmt::join(Cells{kCoin, 1, 2, 4, 8, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2}, ",")));
  });
  RunToState(SlotState::ResultState);
  const Ref<Node> flights = m_machine->GetNode().Find("Flights");
  ASSERT_TRUE(flights);
  bool flew = false;
  float highestLook = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (int i = 0; i < flights->ChildCount(); ++i) {
          Node& coin = flights->Child(i);
          const Ref<Skeleton> look = coin.IsActiveSelf() ? coin.GetInChildren<Skeleton>() : nullptr;
          if (!look) continue;
          flew = true;
          highestLook = std::max(highestLook, std::abs(look->GetNode().LocalPosition().y));
        }
        return Meter().currentCoinCount() == 1 && FilledSlots().size() == 1;
      },
      5));
  EXPECT_TRUE(flew);
  EXPECT_EQ(highestLook, 0.0f);
}

// A count that cannot be read in the middle of a respin (retyped on the way) fails that answer:
// the player is told, and nothing of it is staged or paid.
TEST_F(Slot83Test, ACountThatCannotBeReadFailsTheAnswer) {
  EnterRespin(/*respin=*/5, /*coins=*/2, [&] {
    m_handler.Script(fmt::format(R"("syms": [{}], "respin": "text", "respin_main": 1)",
                                 fmt::join(Cells(15, 1), ",")));
  });
  std::vector<std::string> log;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (std::string& line : m_handler.TakeLog({"failure", "earn"})) log.push_back(line);
        return !log.empty();
      },
      600));
  EXPECT_THAT(log, testing::ElementsAre(testing::StartsWith("failure The ")));
}

// A respin that the coins start has no board of its own to put back: it ends on the board it
// played, even after an earlier respin that the wheel started put its own board back.
TEST_F(Slot83Test, OnlyTheBoardSavedForARespinIsPutBack) {
  Enter(83);
  // The respins turn by themselves; their popups close by themselves.
  const auto respin = [&](const Cells& trigger, const std::string& members) {
    RunToState(SlotState::IdleState);
    const auto script = [&](const Cells& board, const std::string& more) {
      m_handler.Script(fmt::format(R"("syms": [{}], {})", fmt::join(board, ","), more));
    };
    script(trigger, R"("respin": 12, "respin_main": 1)" + members);
    script(Cells(15, 1), R"("respin": 1, "respin_main": 1)");
    script(Cells(15, 2), R"("respin": 0)");
    m_machine->Spin();
    ASSERT_TRUE(RunUntil([&] { return Game().prevRespinCount() == 12; }, 200));
    ASSERT_TRUE(RunUntil(
        [&] {
          return Game().prevRespinCount() == 0 &&
                 m_machine->GetCurrentState() == SlotState::IdleState;
        },
        200));
  };
  const Cells moons{512, 1, 2, 4, 8, 1, 2, 512, 4, 8, 1, 2, 4, 8, 512};
  respin(moons, R"(, "pays": [{"line": -4, "pos": 12, "pay": 0}])");
  EXPECT_EQ(ShownIds(), moons);

  const Cells coins{kCoin, 4, kCoin, 8, 16, 4, kCoin, kCoin, 16, 8, kCoin, 4, kCoin, 16, 8};
  respin(coins, "");
  const Cells last{2, 2, 2, 8, 16, 2, 2, 2, 16, 8, 2, 2, 2, 16, 8};
  EXPECT_EQ(ShownIds(), last);
}

// Free spins keep the board that started them. A coin respin that the wheel starts in the run
// keeps its own, and puts that back as it ends; the run's end still puts back the run's board.
TEST_F(Slot83Test, ARespinInFreeSpinsLeavesTheRunItsBoard) {
  Enter(83);
  RunToState(SlotState::IdleState);
  const auto script = [&](const Cells& board, const std::string& more) {
    m_handler.Script(fmt::format(R"("syms": [{}], {})", fmt::join(board, ","), more));
  };
  const Cells trigger{512, 1, 2, 4, 8, 1, 2, 512, 4, 8, 1, 2, 4, 8, 512};
  script(trigger, R"("freegame": 1, "freespin": 2, "freeindx": 0,
                     "pays": [{"line": -4, "pos": 16, "pay": 0}])");
  const Cells wheel{2, 512, 4, 8, 16, 512, 4, 8, 16, 1, 4, 8, 16, 1, 512};
  script(wheel, R"("freegame": 1, "freespin": 2, "freeindx": 1, "respin": 12,
                   "respin_freegame": 1, "pays": [{"line": -4, "pos": 12, "pay": 0}])");
  script(Cells(15, 4), R"("freegame": 1, "freespin": 2, "freeindx": 1, "respin": 1,
                          "respin_freegame": 1)");
  script(Cells(15, 8), R"("freegame": 1, "freespin": 2, "freeindx": 1, "respin": 0)");
  script(Cells(15, 16), R"("freegame": 1, "freespin": 2, "freeindx": 2)");
  m_machine->Spin();
  ASSERT_TRUE(RunUntil([&] { return Game().prevRespinCount() == 12; }, 300));
  ASSERT_TRUE(RunUntil([&] { return Game().prevRespinCount() == 0; }, 300));
  EXPECT_EQ(ShownIds(), wheel);

  ASSERT_TRUE(RunUntil([&] { return m_model.isFreeSpinEnd.Get(); }, 300));
  RunToState(SlotState::IdleState);
  EXPECT_EQ(ShownIds(), trigger);
}

// After a restart inside a run of free spins the device alone keeps the run's board. A respin that
// the coins start in the run has no board of its own: it ends on the board it played, and the
// run's end puts the run's board back.
TEST_F(Slot83Test, AfterARestartARespinOfCoinsLeavesTheRunItsBoard) {
  const Cells trigger{512, 1, 2, 4, 8, 1, 2, 512, 4, 8, 1, 2, 4, 8, 512};
  // Reel after reel, from the bottom row up.
  Service<Preferences>().SetString("FREESPIN_LAST_SYMBOL_KEY:83",
                                   "1,1,512,2,2,1,4,512,2,8,4,4,512,8,8,");
  // The run's answers, scripted before the game is entered, which resumes the run at once.
  m_handler.plainSpin = JsonObject{{"kind", 83}, {"bet", 10}};
  const auto script = [&](const Cells& board, const std::string& more) {
    m_handler.Script(fmt::format(R"("syms": [{}], {})", fmt::join(board, ","), more));
  };
  const Cells coins{kCoin, 4, kCoin, 8, 16, 4, kCoin, kCoin, 16, 8, kCoin, 4, kCoin, 16, 8};
  script(coins, R"("freegame": 1, "freespin": 3, "freeindx": 2, "respin": 12,
                   "respin_freegame": 1)");
  script(Cells(15, 1), R"("freegame": 1, "freespin": 3, "freeindx": 2, "respin": 1,
                          "respin_freegame": 1)");
  script(Cells(15, 2), R"("freegame": 1, "freespin": 3, "freeindx": 2, "respin": 0)");
  script(Cells(15, 16), R"("freegame": 1, "freespin": 3, "freeindx": 3)");
  Enter(83, R"("freegame": 1, "freespin": 3, "freeindx": 1, "totwin": 0)");
  ASSERT_TRUE(RunUntil([&] { return Game().prevRespinCount() == 12; }, 300));
  ASSERT_TRUE(RunUntil([&] { return Game().prevRespinCount() == 0; }, 300));
  const Cells last{2, 2, 2, 8, 16, 2, 2, 2, 16, 8, 2, 2, 2, 16, 8};
  EXPECT_EQ(ShownIds(), last);

  ASSERT_TRUE(RunUntil([&] { return m_model.isFreeSpinEnd.Get(); }, 300));
  RunToState(SlotState::IdleState);
  EXPECT_EQ(ShownIds(), trigger);
}

}  // namespace
}  // namespace lumora
