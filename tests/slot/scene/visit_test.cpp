/*
 * Plays visits to a slot game against the in-process sandbox and checks what the player sees,
 * which requests go out and whether the shown balance agrees with the booked one. Tests act
 * through keys, button labels and direct calls, while `m_server` arranges or refuses outcomes and
 * `m_network` delays, spoils and counts requests. A disturbance has to be set up before the action
 * that sends its request, because the network picks the rule when the request starts. Counts run
 * from the start of the test, across restarts of the client, unless `ForgetSent` clears them.
 */
#include "app/core/constants.h"
#include "app/core/model/slot_info.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/net/http/error_codes.h"
#include "framework/popups/popup_manager.h"
#include "sandbox/core/call.h"
#include "sandbox/core/popups.h"
#include "sandbox/features/inbox.h"
#include "sandbox/slots/gifted_game.h"
#include "slot/app/paytable/slot_paytable_popup.h"
#include "tests/slot/scene/slot_scene_test.h"
#include "tests/support/json_printing.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using Constants::Scene::LOBBY;
using Constants::Scene::SLOT;

class VisitTest : public SlotSceneTest {
 protected:
  // The outcome is dealt before the key press that uses it. Returning at a count of 2 leaves the
  // run unfinished, which the callers rely on. A failed ASSERT leaves only this helper, and the
  // calling test goes on.
  void StartFreeSpins() {
    m_server.DealNext(kGame, "free-spins");
    Press(Key::Space);
    ASSERT_TRUE(RunUntil([] { return Model().freeSpinCount.Get() == 2; }, 120));
  }

  void AcceptGift(int spins) {
    Listed(kGame);
    PopupInfo entry{.popupType = "freegame"};
    // The inbox id exists only once the sandbox has stored the gift, so the popup's data is put
    // together in the same call. Both then name the same gift when it is claimed.
    m_server.Arrange([&](sandbox::Call& call) {
      m_giftInboxID = sandbox::GiveFreeGame(call, kGame, spins);
      entry.data = JsonObject{{"inboxID", m_giftInboxID},
                              {"reward", JsonObject{{"count", spins}, {"slotID", kGame}}}};
    });
    Root().Popup->OpenPopupFromServer(entry);
    ASSERT_TRUE(WaitForText("PLAY NOW"));
    RunFor(0.5);
    Shot("slot_gift");
    ClickText("PLAY NOW");
  }

  void PressBackBetweenSpins() {
    // Escape must fall between two spins, so the key waits for the end state of the current one.
    ASSERT_TRUE(RunUntil([] { return Scene().CurrentState() == SlotState::EndSpinState; }));
    Press(Key::Escape);
  }

  int m_giftInboxID = 0;
};

TEST_F(VisitTest, EnteringTakesTwoRequestsAndLeavingOne) {
  EnterGame();
  Shot("slot_scene");
  EXPECT_EQ(m_network.Count("enter"), 1);
  EXPECT_EQ(m_network.Count("bet"), 1);
  EXPECT_EQ(VeskScene::CurrentSlotID(), kGame);

  for (int i = 0; i < 5; ++i) Spin();
  EXPECT_EQ(ShownCoins(), BookedCoins());

  LeaveGame();
  EXPECT_EQ(m_network.Count("leave"), 1);
  // An id of 0 stands for being in no game.
  EXPECT_EQ(VeskScene::CurrentSlotID(), 0);
}

TEST_F(VisitTest, AFailedPreparationIsReportedAndLeadsBackToTheLobby) {
  LogIn();
  // The cases follow the preparation step by step: a download, then "enter", then "bet". The two
  // requests fail once by refusal and once by an empty answer, which the client reports with a
  // code of its own, 10002 or 10003.
  const struct {
    std::function<void()> trouble;
    const char* shown;
  } cases[] = {
      {[this] { m_network.Disturb("/slot_4", Trouble::Unreachable, TestNetwork::kAlways); },
       "NETWORK ERROR"},
      {[this] { m_server.RefuseNext("enter"); }, "ERROR CODE"},
      {[this] { m_network.Answer("enter", JsonObject{}); }, "ERROR CODE: 10002"},
      {[this] { m_server.RefuseNext("bet"); }, "ERROR CODE"},
      {[this] { m_network.Answer("bet", JsonObject{}); }, "ERROR CODE: 10003"},
  };
  for (const auto& each : cases) {
    each.trouble();
    Root().LoadSlot(Listed(kGame));
    ASSERT_TRUE(WaitForText(each.shown)) << each.shown;
    ClickText("RECONNECT");
    ASSERT_TRUE(WaitForScene(LOBBY)) << each.shown;
    // The first case disturbs with `kAlways` and would otherwise spoil the download in every later
    // case.
    m_network.Heal();
  }
  // A normal visit after five failed ones shows that none of them left anything behind that blocks
  // entry.
  EnterGame();
  Spin();
}

// A link that the player follows during play brings its notice at once, also after a move to
// another game.
TEST_F(VisitTest, MovingToAnotherGameKeepsListeningForSharedLinks) {
  EnterGame();
  Root().LoadSlot(Listed(1));
  ASSERT_TRUE(RunUntil([] { return VeskScene::CurrentSlotID() == 1 && Scene().IsLoadedSlot(); }));
  RunFor(2);
  ASSERT_EQ(Scene().CurrentState(), SlotState::IdleState);

  Root().AppsFlyerAppLinkCallback("lumora://open?shareID=7");
  EXPECT_TRUE(WaitForText("A gift for you!", 5));
  // One claim, not two, although two games have been entered by now.
  EXPECT_EQ(m_network.Count("login/sharereward"), 1);
}

TEST_F(VisitTest, TheGameCannotBeLeftWhileASpinWaitsAndAFailedSpinEndsIt) {
  EnterGame();
  // `Delay` still lets the sandbox act at once and holds back only its refusal for 2 seconds, so
  // Escape is pressed while the spin waits.
  m_network.Delay("spin", 2);
  m_server.RefuseNext("spin");
  Press(Key::Space);
  Press(Key::Escape);
  EXPECT_EQ(m_network.Count("leave"), 0);

  ClickText("RECONNECT");
  ASSERT_TRUE(WaitForScene(LOBBY));
  EXPECT_EQ(m_network.Count("leave"), 1);
}

// However often it is sent again, a spin whose reply is no JSON, with no spin of the client's own
// to fall back on, ends in the alert, not in reels that turn for ever.
TEST_F(VisitTest, ASpinWhoseReplyIsNoJsonEndsTheGame) {
  m_server.settings.predefinedSpins = 0;
  EnterGame();
  // The client sends a failed spin again. A rule for one request would be used up by the first
  // attempt, and the second would get a good reply.
  m_network.Disturb("spin", Trouble::Garbage, TestNetwork::kAlways);
  Press(Key::Space);
  ASSERT_TRUE(WaitForText("NETWORK ERROR", 120));
  m_network.Heal();
  ClickText("RECONNECT");
  ASSERT_TRUE(WaitForScene(LOBBY));
}

// A failure that brings no message is a failure all the same: the game that waits on it ends.
TEST_F(VisitTest, AFailureWithoutAMessageEndsTheGame) {
  // One code is the client's own and the other means no error. With an empty message both must
  // still end in the general alert.
  for (const int code : {static_cast<int>(ClientError::HTTP_NOT_FINISHED), kNoErrorCode}) {
    EnterGame();
    Scene().RequestError("", code);
    ASSERT_TRUE(WaitForText("NETWORK ERROR", 5)) << code;
    ClickText("RECONNECT");
    ASSERT_TRUE(WaitForScene(LOBBY)) << code;
  }
}

TEST_F(VisitTest, NoKeyActsDuringABetRequest) {
  EnterGame();
  m_network.Delay("bet", 2);
  Machine().SetBet(Machine().GetNextBet());
  Press(Key::Space);
  Press(Key::Escape);
  // Three seconds outlast the 2-second delay, so a key press that was merely stored up would show
  // in the counts below. The final `Spin` proves that the keys work again.
  RunFor(3);
  EXPECT_EQ(m_network.Count("spin") + m_network.Count("leave"), 0);
  Spin();
}

TEST_F(VisitTest, NoKeyActsUntilTheLastBlockingPopupCloses) {
  EnterGame();
  const auto open = [this](PopupType type) {
    const Ref<CustomPopup> popup = Build(R"({"extends": "kit/app/popup"})").Get<CustomPopup>();
    Root().Popup->OpenPopup(Root().Popup->SetPopup(static_cast<int>(type), *popup, false), {}, 0);
    RunFor(1);
    return popup;
  };
  const Ref<CustomPopup> shop = open(PopupType::Shop);
  const Ref<CustomPopup> vault = open(PopupType::Vault);
  // This popup is never closed by the test, yet the last `Spin` has to succeed: only the shop and
  // the vault hold the keys back.
  open(PopupType::Bonus);

  vault->Close();
  Press(Key::Space);
  Press(Key::Escape);
  // Neither count can be negative, so a sum of 0 means that neither request was sent.
  EXPECT_EQ(m_network.Count("spin") + m_network.Count("leave"), 0);
  shop->Close();
  Spin();
}

TEST_F(VisitTest, TheBackKeyClosesThePaytableBeforeItLeavesTheGame) {
  EnterGame();
  SlotPaytablePopup::Open(Model(), {});
  // The popup can be absent at first, hence the null check before `LoadComplete` is read.
  ASSERT_TRUE(RunUntil([] {
    const auto paytable = PopupManager::Instance().GetPopup<SlotPaytablePopup>();
    return paytable && paytable->LoadComplete;
  }));

  Press(Key::Escape);
  EXPECT_EQ(PopupManager::Instance().Count(), 0);
  EXPECT_EQ(m_network.Count("leave"), 0);
  LeaveGame();
}

TEST_F(VisitTest, AnUnfinishedRunWaitsForItsNoticeAndIsCreditedWhole) {
  EnterGame();
  StartFreeSpins();
  // A second login restarts the client but not the sandbox, which still holds the run with its
  // free spins left.
  LogIn();
  EnterGame();

  ASSERT_TRUE(WaitForText("Missing Free Spins!"));
  // Free spins of the first visit may have sent "next" already. Clearing the record makes the
  // count below speak for this visit alone.
  m_network.ForgetSent();
  Press(Key::Space);
  RunFor(2);
  EXPECT_EQ(m_network.Count("next"), 0);

  ClickText("Play");
  RunToRest();
  EXPECT_EQ(ShownCoins(), BookedCoins());
}

TEST_F(VisitTest, ARunIsGivenUpOnlyWhenThePlayerConfirmsAndAHeldBackKeyAsksOnce) {
  EnterGame();
  StartFreeSpins();

  // The key is pressed without a release and stays down past the answer. If holding it asked
  // again, a popup would be open a second after "NO".
  Service<InputFeed>().PressKey(Key::Escape);
  ClickText("NO");
  RunFor(1);
  EXPECT_FALSE(Root().Popup->IsAnyOpened());
  EXPECT_EQ(m_network.Count("giveup"), 0);
  Service<InputFeed>().ReleaseKey(Key::Escape);

  PressBackBetweenSpins();
  // Taken while the question is open. After the run is given up, the server's balance must equal
  // this amount, so the player keeps exactly what was shown.
  const Coins shown = ShownCoins();
  ClickText("YES");
  ASSERT_TRUE(WaitForScene(LOBBY));
  EXPECT_EQ(m_network.Count("giveup"), 1);
  EXPECT_EQ(m_network.Count("leave"), 1);
  EXPECT_EQ(BookedCoins(), shown);
}

TEST_F(VisitTest, ServerPopupsWaitForTheEndOfARunAndStopAutoSpin) {
  EnterGame();
  StartFreeSpins();
  Model().autoSpinCnt.Set(100);
  Model().activateAutoSpin.Set(true);
  m_server.Arrange([](sandbox::Call& call) {
    sandbox::QueuePopup(call.player, JsonObject{{"type", "alert"}, {"content", "Good news"}});
  });

  // The long limit leaves room for the free spins to finish first, since the queued alert may not
  // interrupt them.
  ASSERT_TRUE(WaitForText("Good news", 600));
  EXPECT_FALSE(Model().HasUnfinishedRun());
  EXPECT_FALSE(Model().activateAutoSpin.Get());
  EXPECT_EQ(ShownCoins(), BookedCoins());
}

TEST_F(VisitTest, WithoutEnoughCoinsASpinAsksForMoreInstead) {
  // The balance is cut to one coin before the game is entered, so the client starts with too
  // little for a bet.
  m_server.Arrange([](sandbox::Call& call) { call.player.SetBalance({.coins = 1}); });
  EnterGame();
  Press(Key::Space);
  RunFor(1);
  EXPECT_EQ(m_network.Count("slot/allin"), 1);
  EXPECT_EQ(m_network.Count("spin"), 0);
}

TEST_F(VisitTest, TheCommonPopupsOfEveryKindCallBack) {
  EnterGame();
  const Signal epic, selected, result;
  Machine().OpenCommonEpicwinPopup(5000, epic);
  Machine().RequestSlotSelect(1, selected);
  // No frame is stepped since the two calls, so both signals have to be set by the calls
  // themselves.
  EXPECT_TRUE(epic.IsSet() && selected.IsSet());

  // The scene has no result popup of its own for a run: it says so, and the run goes on once the
  // notice is closed.
  Machine().OpenCommonFreespinResultPopup(1'234'500, result);
  ASSERT_TRUE(WaitForText("WARNING"));
  RunFor(1);
  Shot("slot_common_result");
  // The amount passed in must not appear, because only the notice is shown in place of a result.
  EXPECT_FALSE(FindText("1,234,500"));
  EXPECT_FALSE(result.IsSet());
  ClickText("OK");
  EXPECT_TRUE(RunUntil([&] { return result.IsSet(); }, 2));
}

TEST_F(VisitTest, AGiftedGameTakesNoCoinsAndPaysItsWinsAtItsEnd) {
  constexpr int kSpins = 12;
  LogIn();
  const Coins before = ShownCoins();
  AcceptGift(kSpins);

  // `RunUntil` evaluates this before every step, so the balance is checked on each frame of the
  // gifted run and not just at its end.
  const auto isOver = [&] {
    EXPECT_EQ(ShownCoins(), before);
    return static_cast<bool>(FindText("FREE GAME OVER"));
  };
  ASSERT_TRUE(RunUntil(isOver, 600));
  RunFor(0.5);
  Shot("slot_gift_result");
  // Each of the 12 gifted spins is one "freegame" request, and none goes out as a paid "spin".
  EXPECT_EQ(m_network.Count("freegame"), kSpins);
  EXPECT_EQ(m_network.Count("spin"), 0);
  ClickText("COLLECT");
  RunToRest();
  EXPECT_GT(ShownCoins(), before);
  EXPECT_EQ(ShownCoins(), BookedCoins());

  RunFor(1);
  // The gift is used up, so the next spin has to be an ordinary one again.
  Spin();
  EXPECT_EQ(m_network.Count("spin"), 1);
  EXPECT_EQ(ShownCoins(), BookedCoins());
}

TEST_F(VisitTest, AGiftedGameThatIsGivenUpPaysNothingAndTheNextVisitIsOrdinary) {
  LogIn();
  const Coins before = ShownCoins();
  // With 20 spins the run cannot be over by the time Escape is pressed.
  AcceptGift(20);
  ASSERT_TRUE(WaitForScene(SLOT));

  PressBackBetweenSpins();
  ClickText("YES");
  ASSERT_TRUE(WaitForScene(LOBBY));
  EXPECT_EQ(BookedCoins(), before);

  EnterGame();
  Spin();
  EXPECT_EQ(m_network.Count("spin"), 1);
  EXPECT_EQ(ShownCoins(), BookedCoins());
}

TEST_F(VisitTest, AGiftMayBeAcceptedInTheGameThatItIsFor) {
  EnterGame();
  AcceptGift(2);
  ASSERT_TRUE(WaitForText("FREE GAME OVER", 120));
  ClickText("COLLECT");
  RunToRest();
  // Both spins count as gifted although the player was already in this game when accepting.
  EXPECT_EQ(m_network.Count("freegame"), 2);
  EXPECT_EQ(ShownCoins(), BookedCoins());
}

// The game is entered with the gift all the same; a server that holds no such gift refuses the
// entry, which sends the player back to the lobby.
TEST_F(VisitTest, AGiftWhoseClaimFailsStillEntersTheGame) {
  LogIn();
  m_server.RefuseNext("user/inbox", "claim");
  AcceptGift(5);
  ClickText("ok");
  ASSERT_TRUE(RunUntil([this] { return m_network.Count("enter") == 1; }));
  // The failed claim does not take the gift off the game: its id stays set, and the entry carries
  // it to the server.
  EXPECT_EQ(Listed(kGame)->InboxID, m_giftInboxID);
  ASSERT_TRUE(WaitForText("NETWORK ERROR"));
  ClickText("RECONNECT");
  EXPECT_TRUE(WaitForScene(LOBBY));
}

}  // namespace
}  // namespace lumora
