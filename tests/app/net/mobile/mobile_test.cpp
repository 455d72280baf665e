#include <gmock/gmock.h>

#include "app/net/mobile/apps_flyer_callbacks.h"
#include "app/net/mobile/firebase_manager.h"
#include "app/net/mobile/native_popups.h"
#include "app/net/user/user.h"
#include "app/net/utilities/device_facts.h"
#include "platform/base/log.h"
#include "platform/scene/clock.h"
#include "platform/services/local/local_attribution.h"
#include "platform/services/local/local_native_bridge.h"
#include "platform/services/local/local_push.h"
#include "platform/services/local/local_services.h"
#include "tests/support/plain_dialog.h"
#include "tests/support/screenshot.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

class MobileTest : public UiTest {
 protected:
  Callback<const std::string&> Note() {
    return {this, [this](const std::string& text) { heard.push_back(text); }};
  }

  std::vector<std::string> heard;
};

TEST_F(MobileTest, PushPassesOnTokensAndRewardLinksOnce) {
  FirebaseManager& firebase = FirebaseManager::Instance();
  firebase.Init();
  // A repeated start must not double the events: "fresh" is expected once below.
  firebase.Init();
  Step(3);
  EXPECT_NE(User::Me().PushID, "");

  firebase.OnTokenReceiveEvent.Subscribe(Note());
  firebase.OnMsgReceiveEvent.Subscribe(Note());
  LocalPush& push = Local<LocalPush>();
  push.onToken.Raise("fresh");
  // Messages with `shareID` or `reward_key` become links. Their pairs are joined as they stand, so
  // the value "a&b=c" goes in unescaped. The message with just `other` and the empty one leave no
  // entry.
  push.Deliver({{"z", "a&b=c"}, {"shareID", "5"}});
  push.Deliver({{"other", "1"}});
  push.Deliver({});
  push.Deliver({{"reward_key", "k"}});
  Step(2);
  EXPECT_THAT(
      heard, ElementsAre("fresh", "lumora://push?z=a&b=c&shareID=5", "lumora://push?reward_key=k"));
}

TEST_F(MobileTest, PushStaysOffWithoutItsDependencies) {
  const LogCapture log([this](LogLevel, std::string_view line) { heard.emplace_back(line); });
  for (const auto how : {StandIn::Conduct::RefuseToStart, StandIn::Conduct::Fail}) {
    Local<LocalPush>().conduct = how;
    FirebaseManager::Instance().Init();
    Step(3);
  }
  EXPECT_EQ(User::Me().PushID, "");
  // Two rounds ran, one per conduct, yet together they log a single line.
  EXPECT_THAT(heard, ElementsAre("Could not resolve all Firebase dependencies: UnavailableOther"));
}

TEST_F(MobileTest, AttributionReachesItsReceiverByName) {
  auto& receiver = Node::Create(Attribution::kReceiverName).Add<AppsFlyerCallbacks>();
  receiver.SetAppLinkCallback(Note());
  // Text that does not parse must raise no callback, which leaves the link below as the sole
  // entry.
  receiver.onAppOpenAttribution("not JSON");
  Service<Attribution>().HandleOpenUrl("lumora://gift");
  Step(2);
  EXPECT_THAT(heard, ElementsAre("lumora://gift"));
}

TEST_F(MobileTest, TheRateDialogAnswersItsReceiverEvenWhileTimeStands) {
  std::vector<MessageState> answers;
  NativeRateUsPopup::onRateUSPopupComplete().Subscribe(
      this, [&](MessageState state) { answers.push_back(state); });
  // With game time stopped, the dialog has to advance by frames and not by scaled seconds.
  Clock::SetTimeScale(0);
  for (const char* label : {"Rate app", "Later", "No, thanks"}) {
    const Ref<NativeRateUsPopup> receiver = NativeRateUsPopup::Create();
    receiver->Init("Like this game?", "Please rate to support future updates!", "Rate app", "Later",
                   "No, thanks");
    Step(3);
    Shot("rate_dialog");
    Click(PlainDialogButton(label));
    Step();
    // Answering ends both sides: the receiver object is gone one step after the click, and so is
    // the dialog.
    EXPECT_FALSE(receiver);
    EXPECT_FALSE(PlainDialogButton(label));
  }
  EXPECT_THAT(answers,
              ElementsAre(MessageState::RATED, MessageState::REMIND, MessageState::DECLINED));
}

TEST_F(MobileTest, TheOtherDialogsEndWithTheirAnswer) {
  int choice = -1;
  const Ref<NativeDialogPopup> dialog = NativeDialogPopup::Create();
  // The callback gets the button's position, so "No", the second label, gives 1. Starting at -1
  // tells a missing answer from index 0.
  dialog->Init("Title", "Sure?", "Yes", "No", {this, [&](int index) { choice = index; }});
  Step(3);
  Click(PlainDialogButton("No"));
  const Ref<NativeAlertPopup> alert = NativeAlertPopup::Create();
  alert->Init("Title", "Done.", "OK");
  Step(3);
  Click(PlainDialogButton("OK"));
  Step();
  EXPECT_EQ(choice, 1);
  EXPECT_FALSE(dialog || alert);
}

TEST_F(MobileTest, TheDeviceIdIsAskedForOnce) {
  const std::string id = Device::UUID();
  EXPECT_NE(id, "");
  Restart();
  // With the bridge refusing, the same id has to come from something that outlived the restart.
  Local<LocalNativeBridge>().conduct = StandIn::Conduct::RefuseToStart;
  EXPECT_EQ(Device::UUID(), id);
}

}  // namespace
}  // namespace lumora
