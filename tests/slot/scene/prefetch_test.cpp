/*
 * Exercises how spin results are fetched, kept and voided when answers are late, sent ahead, empty
 * or out of order. Tests delay or script the sandbox's answers, play through the real scene, and
 * count the requests sent. The recurring check compares the coins that the client shows with those
 * that the server has booked: they may differ while a result is outstanding, and must agree once
 * it is played or voided.
 */
#include <gmock/gmock.h>

#include "app/core/constants.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "slot/app/controls/slot_auto_button_ui.h"
#include "slot/app/controls/slot_bet_ui.h"
#include "slot/app/scene/slot_spin.h"
#include "slot/app/screen/slot_ui.h"
#include "tests/slot/scene/slot_scene_test.h"
#include "tests/support/json_printing.h"

namespace lumora {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class PrefetchTest : public SlotSceneTest {
 protected:
  static constexpr double kLate = 12;  // Well after the predefined spin, and before the time-out.

  // Spin() comes to rest while the real request is still in flight, so what was played is the
  // predefined result. It wins nothing: the shown coins fall by exactly the total bet.
  void PlayPredefinedSpin() {
    m_network.Delay("spin", kLate);
    const Coins before = ShownCoins();
    Spin();
    ASSERT_FALSE(Requests().IsIdle());
    ASSERT_EQ(ShownCoins(), before - Model().totalBet.Get());
  }

  // Orders a result past the machine, and gives its time stamp.
  uint64_t TakeTimeStamp() {
    // Copies of a Reply share one state: the callback sets its own copy, and the wait below sees
    // it.
    const Reply<uint64_t> timeStamp;
    Prefetcher().Prefetch(SpinOrder::Spin({.kind = kGame}),
                          {this, [timeStamp](const Json& answer, const ErrorData&) {
                             timeStamp.Set(answer["gameServer"]["ts"].AsInt());
                           }});
    EXPECT_TRUE(RunUntil([&] { return timeStamp.IsSet(); }));
    return timeStamp.Get();
  }

  // The tests use `ret` 0 for an answer that brings no result.
  static Json AnswerAt(int timeStamp, int ret = 1) {
    return JsonObject{{"gameServer", JsonObject{{"ts", timeStamp}, {"ret", ret}}}};
  }
  static SlotSpin& Prefetcher() { return *Scene().GetNode().GetInChildren<SlotSpin>(); }
};

TEST_F(PrefetchTest, ASlowAnswerBringsAPredefinedSpinAndIsPlayedAfterIt) {
  EnterGame();
  PlayPredefinedSpin();
  EXPECT_THAT(m_serverLog, Contains(HasSubstr("Predefine used. 1 remain: 4, client_ts: ")));

  RunFor(kLate);
  Spin();
  // Still the first request: this spin played the late answer.
  EXPECT_EQ(m_network.Count("spin"), 1);

  Spin();
  EXPECT_EQ(LastSent("spin")["predefined_cnt"], Json(1));
  EXPECT_EQ(LastSent("spin")["predefined_bet"], Json(Model().lineBet.Get()));
  EXPECT_EQ(ShownCoins(), BookedCoins());

  // The predefined spin was reported with the request before, and is not reported twice.
  Spin();
  EXPECT_FALSE(LastSent("spin").Has("predefined_cnt"));
  EXPECT_EQ(ShownCoins(), BookedCoins());
}

TEST_F(PrefetchTest, SpinsSentAheadArePlayedWithoutARequestAndVoidedByABetChange) {
  m_server.settings.sendAheadOneIn = 1;
  EnterGame();
  Spin();
  m_server.settings.sendAheadOneIn = 0;
  // The server has already booked the results sent ahead, which the client has yet to play.
  ASSERT_NE(ShownCoins(), BookedCoins());

  RaiseBet();
  EXPECT_TRUE(LastSent("bet").Has("unused_uuid"));
  EXPECT_EQ(ShownCoins(), BookedCoins());

  m_server.settings.sendAheadOneIn = 1;
  Spin();
  Spin();
  // Three spins, two requests: the third spin played a result that came with the second's answer.
  EXPECT_EQ(m_network.Count("spin"), 2);
  RaiseBet();
  EXPECT_EQ(ShownCoins(), BookedCoins());
}

TEST_F(PrefetchTest, ABetChangeWaitsForALateAnswerAndVoidsIt) {
  EnterGame();
  PlayPredefinedSpin();

  RaiseBet();
  EXPECT_TRUE(LastSent("bet").Has("unused_uuid"));
  EXPECT_EQ(ShownCoins(), BookedCoins());
  Spin();
  // One request from before the bet change and one for this spin, since the voided answer is not
  // played.
  EXPECT_EQ(m_network.Count("spin"), 2);
  EXPECT_EQ(ShownCoins(), BookedCoins());
}

TEST_F(PrefetchTest, TheBetCannotBeChangedDuringASpinNorASpinBeStartedDuringABetChange) {
  EnterGame();
  const SlotUI& screen = *Scene().GetNode().GetInChildren<SlotUI>();

  m_network.Delay("bet", 2);
  // Called directly because RaiseBet() waits for the change to finish, and the locked toggle could
  // no longer be seen.
  Machine().SetBet(Machine().GetNextBet());
  EXPECT_FALSE(screen.autoButton->AutoButtonToggle->IsUsable());
  ASSERT_TRUE(RunUntil([&] { return screen.autoButton->AutoButtonToggle->IsUsable(); }));

  // Only the key press, as Spin() would run on to rest, past the state in which the bet buttons
  // are locked.
  Press(Key::Space);
  ASSERT_TRUE(RunUntil([] { return Scene().CurrentState() == SlotState::ResultState; }));
  for (const Ref<Button>& button : screen.betUI->GetNode().GetAllInChildren<Button>()) {
    EXPECT_FALSE(button->IsUsable()) << button->GetNode().Name();
  }
}

TEST_F(PrefetchTest, LeavingWaitsForALateAnswerAndVoidsIt) {
  EnterGame();
  PlayPredefinedSpin();
  const Coins shown = ShownCoins();
  m_network.Disturb("leave", Trouble::Unreachable);

  LeaveGame();
  // `shown` already lacks the predefined spin's bet, so the late result must add nothing on either
  // side.
  EXPECT_EQ(BookedCoins(), shown);
  EXPECT_EQ(ShownCoins(), shown);
}

TEST_F(PrefetchTest, ALateAnswerDoesNotFollowThePlayerIntoTheNextGame) {
  EnterGame();
  PlayPredefinedSpin();

  EnterGame(kGame + 1000);
  EXPECT_EQ(ShownCoins(), BookedCoins());
  Spin();
  EXPECT_EQ(m_network.Count("spin"), 2);
  EXPECT_EQ(ShownCoins(), BookedCoins());
}

TEST_F(PrefetchTest, ARequestThatWasHeldBackIsSentWhenTheOneBeforeItBringsNothing) {
  // Without predefined spins, only a real answer can end the wait.
  m_server.settings.predefinedSpins = 0;
  EnterGame();
  m_network.Answer("next", AnswerAt(0, /*ret=*/0));
  Prefetcher().AddNexts(JsonObject{{"next", JsonArray{AnswerAt(1)}}});
  Prefetcher().Prefetch(SpinOrder::Next({}, {}), {});
  ASSERT_TRUE(Prefetcher().IsRequestInFlight());

  Machine().Spin();
  // The machine's spin is held behind the request in flight, which will bring no result. Only then
  // does its own request go out.
  EXPECT_EQ(m_network.Count("spin"), 0);
  RunToRest();
  EXPECT_EQ(m_network.Count("spin"), 1);
  EXPECT_EQ(ShownCoins(), BookedCoins());
}

TEST_F(PrefetchTest, NoResultHasTheTimeStampOfTheOneBeforeIt) {
  EnterGame();
  m_network.Answer("spin",
                   AnswerAt(1001).Set("next", JsonArray{AnswerAt(1000), AnswerAt(7),
                                                        AnswerAt(7, /*ret=*/0), AnswerAt(7)}));
  m_network.Answer("spin", AnswerAt(1004));

  std::vector<uint64_t> stamps;
  for (int i = 0; i < 5; ++i) stamps.push_back(TakeTimeStamp());
  // A stamp not above the one before it is replaced by that one plus 1: after 1001, the 1000
  // becomes 1002 and the 7 becomes 1003.
  EXPECT_THAT(stamps, ElementsAre(1001, 1002, 1003, 1004, 1005));
}

TEST_F(PrefetchTest, AnAnswerWithoutAResultFailsTheSpinWhenNothingElseCanCome) {
  m_server.settings.predefinedSpins = 0;
  EnterGame();
  m_network.Answer("spin", AnswerAt(1, /*ret=*/0));

  // Spin() would wait for the game to come to rest, but here the failure message has to be
  // answered first.
  Press(Key::Space);
  ClickText("RECONNECT");
  EXPECT_TRUE(WaitForScene(Constants::Scene::LOBBY));
  EXPECT_THAT(m_serverLog, Contains(HasSubstr("spin Fail. message: ")));
}

}  // namespace
}  // namespace lumora
