#include "games/slot12/slot12.h"

#include <functional>

#include "games/slot12/slot12_popups.h"
#include "platform/animation/skeleton.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class Slot12Test : public GameTest {
 protected:
  Slot12Test() { Enter(12); }

  Slot12& machine() const { return *m_machine.As<Slot12>(); }
  Slot12_ReelController& bonusReels() const { return *machine().slot12_reelController(); }
  int BonusId(int bonus) const { return bonusReels().GetReel(bonus).GetSymbol(0).ID(); }
  SymbolState BonusState(int bonus) const {
    return bonusReels().GetReel(bonus).GetSymbol(0).GetState();
  }

  static constexpr int kPlainBoard[] = {1, 2, 4, 16, 32, 64, 1, 2, 4, 16, 32, 64, 1, 2, 4};
  static Cells PlainBoard() { return {std::begin(kPlainBoard), std::end(kPlainBoard)}; }
};

// An answer that cannot give every bonus reel a symbol is reported as a failure, and the reels
// are never stopped on it.
class Slot12BadExtrasTest : public Slot12Test, public testing::WithParamInterface<const char*> {};

TEST_P(Slot12BadExtrasTest, FailTheSpin) {
  SpinTo(PlainBoard(), GetParam());
  RunFor(3);
  EXPECT_THAT(m_handler.TakeLog({"failure"}), ElementsAre(StartsWith("failure")));
  EXPECT_FALSE(m_model.spinResult.has_value());
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::SpinState);
}

INSTANTIATE_TEST_SUITE_P(Extras, Slot12BadExtrasTest,
                         testing::Values("",                                       // none at all
                                         R"("extras": [8192, 8192, 8192, 8192])",  // one short
                                         // Beyond 32 bits, and no symbol of the game.
                                         R"("extras": [8192, 8192, 8192, 8192, 4294975488])",
                                         R"("extras": [8192, 8192, 8192, 8192, 3])"));

TEST_F(Slot12Test, EachBonusReelStopsOnItsExtra) {
  SpinTo(PlainBoard(), R"("extras": [8192, 4096, 16384, 65536, 4194304, 32768])");
  RunToState(SlotState::IdleState);
  EXPECT_EQ(BonusId(0), 8192);
  EXPECT_EQ(BonusId(1), 4096);
  EXPECT_EQ(BonusId(2), 16384);
  EXPECT_EQ(BonusId(3), 65536);
  EXPECT_EQ(BonusId(4), 4194304);
}

// The middle line pays on the first three reels: their bonus reels light, except for a blank.
TEST_F(Slot12Test, ABonusReelLightsWhenTheWinUsesItsColumnUnlessItIsBlank) {
  SpinTo({1, 2, 4, 16, 32, 128, 128, 128, 64, 1, 2, 4, 16, 32, 64},
         R"("extras": [8192, 4096, 16384, 65536, 32768],
            "pays": [{"line": 1, "pay": 300, "pos": 224}])");
  RunToState(SlotState::ResultState);
  RunFor(1);
  EXPECT_EQ(BonusState(0), SymbolState::HIT);
  EXPECT_NE(BonusState(1), SymbolState::HIT);
  EXPECT_EQ(BonusState(2), SymbolState::HIT);
  EXPECT_NE(BonusState(3), SymbolState::HIT);
  EXPECT_NE(BonusState(4), SymbolState::HIT);
}

TEST_F(Slot12Test, TheResultPopupTypeFollowsTheRunsWinAgainstTheBet) {
  const Coins bet = m_model.totalBet.Get();
  const std::pair<Coins, ResultButtons> cases[] = {
      {0, ResultButtons::OK}, {bet - 1, ResultButtons::Collect}, {bet, ResultButtons::Collect}};
  // The test player is a guest, who is never offered to share.
  for (const auto& [win, type] : cases) {
    m_model.totalFreespinWinCoin.Set(win);
    EXPECT_EQ(machine().GetResultPopupType(), type) << win;
  }
}

// The retrigger, result and jackpot popups are kept for the visit: each rises into place at its
// first showing, and later showings open where that left it.
TEST_F(Slot12Test, ThePopupsRiseOnlyAtTheirFirstShowingOfAVisit) {
  const auto heightsOfAShowing = [this](const auto& show, const auto& shown, const char* id) {
    const RoutineHandle showing = m_machine->StartRoutine(show());
    RunFor(0.1f);
    const Ref<Popup> popup = shown();
    EXPECT_TRUE(popup) << id;
    if (!popup) return std::pair{0.0f, 0.0f};
    const float early = popup->GetNode().LocalPosition().y;
    RunFor(0.6f);
    const float settled = popup->GetNode().LocalPosition().y;
    popup->Close();
    RunFor(0.1f);
    EXPECT_FALSE(showing.IsRunning()) << id;
    return std::pair{early, settled};
  };
  struct Kind {
    const char* id;
    std::function<Routine()> show;
    std::function<Ref<Popup>()> shown;
  };
  const Kind kinds[] = {
      {"FreespinsRetriggerPopup",
       [] {
         return ShowPopup<Slot12_FreespinsRetriggerPopup>("FreespinsRetriggerPopup",
                                                          /*isExtra=*/true, 5, 30.0f);
       },
       [] {
         return Ref<Popup>(PopupManager::Instance().GetPopup<Slot12_FreespinsRetriggerPopup>());
       }},
      {"FreespinsResultPopup",
       [] {
         return ShowPopup<Slot12_FreespinsResultPopup>("FreespinsResultPopup", Coins{500},
                                                       ResultButtons::ShareAndCollect, 30.0f);
       },
       [] { return Ref<Popup>(PopupManager::Instance().GetPopup<Slot12_FreespinsResultPopup>()); }},
      {"JackpotPopup",
       [] { return ShowPopup<Slot12_JackpotPopup>("JackpotPopup", 0, Coins{500}, 30.0f); },
       [] { return Ref<Popup>(PopupManager::Instance().GetPopup<Slot12_JackpotPopup>()); }},
  };
  for (const auto& [id, show, shown] : kinds) {
    const auto [firstEarly, firstSettled] = heightsOfAShowing(show, shown, id);
    EXPECT_LT(firstEarly, -1.0f) << id;
    EXPECT_FLOAT_EQ(firstSettled, 0) << id;
    const auto [secondEarly, secondSettled] = heightsOfAShowing(show, shown, id);
    EXPECT_FLOAT_EQ(secondEarly, 0) << id;
    EXPECT_FLOAT_EQ(secondSettled, 0) << id;
  }
}

// A spin in the frame of entering is not lost: the reels start, and stop on its answer.
class Slot12EnteringTest : public GameTest {};

TEST_F(Slot12EnteringTest, ASpinWhileEnteringStartsTheReels) {
  StartEntering(12);
  ASSERT_EQ(m_machine->GetCurrentState(), SlotState::EnterState);
  m_handler.Script(R"("syms": [1, 2, 4, 16, 32, 64, 1, 2, 4, 16, 32, 64, 1, 2, 4],
                      "extras": [8192, 4096, 16384, 65536, 32768])");
  m_machine->Spin();
  EXPECT_TRUE(m_machine->reelController()->IsSpin());
  RunToState(SlotState::ResultState);
  RunToState(SlotState::IdleState);
  EXPECT_EQ(m_machine.As<Slot12>()->slot12_reelController()->GetReel(3).GetSymbol(0).ID(), 65536);
}

// The engine's enter ends in the normal mode when the game set the mode before it; a run that goes
// on keeps the free-spin mode, and with it its backdrop.
class Slot12ReentryTest : public GameTest {};

TEST_F(Slot12ReentryTest, ARunThatGoesOnKeepsTheFreeSpinMode) {
  Enter(12, R"("freegame": 1, "freeindx": 2, "freespin": 8)");
  EXPECT_EQ(m_model.mode.Get(), "freespin");
  const Ref<Node> glow = m_machine->GetNode().Find("Stage/FreeGameGlow");
  ASSERT_TRUE(glow);
  EXPECT_TRUE(glow->IsActiveSelf());
}

// None of the game's popups plays anything on its frame. The retrigger is looked at before it
// closes by itself.
TEST_F(Slot12Test, ThePopupsFramesRest) {
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot12_FreespinsPopup>("FreespinsPopup", 10, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot12_FreespinsResultPopup>(
                  "FreespinsResultPopup", Coins{500}, ResultButtons::ShareAndCollect, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopup<Slot12_JackpotPopup>("JackpotPopup", 0, Coins{500}, 30.0f)),
      testing::Each(""));
  m_machine->StartRoutine(ShowPopup<Slot12_FreespinsRetriggerPopup>("FreespinsRetriggerPopup",
                                                                    /*isExtra=*/true, 5, 30.0f));
  std::vector<std::string> retrigger;
  for (const double step : {0.2, 2.5}) {
    RunFor(step);
    const Ref<Popup> popup = PopupManager::Instance().GetPopup<Slot12_FreespinsRetriggerPopup>();
    ASSERT_TRUE(popup);
    const auto current = popup->GetNode().Find("Body")->Get<Skeleton>()->Current();
    retrigger.push_back(current ? current->Name() : "");
  }
  EXPECT_THAT(retrigger, testing::Each(""));
}

}  // namespace
}  // namespace lumora
