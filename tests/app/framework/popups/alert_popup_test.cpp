/*
 * Checks the alert popup and how requests for it queue on the popup stack. One popup object serves
 * all requests, so each brings a function that fills in its texts, and a close callback that notes
 * its name when it is answered. Tests open requests, press buttons, and compare the visible
 * message with the list of names. Time has to run between the steps, because opening and closing
 * are animated.
 */
#include "app/framework/popups/alert_popup.h"

#include <gmock/gmock.h>

#include "app/framework/images/my_load.h"
#include "app/framework/popups/popup_message.h"
#include "platform/net/local_transport.h"
#include "platform/scene/clock.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/text.h"
#include "tests/app/framework/popups/popup_stack_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AlertPopupTest : public PopupStackTest {
 protected:
  AlertPopupTest() { m_alert = Build(R"({"extends": "kit/app/alert"})").Get<AlertPopup>(); }

  // The close callback puts `name` into `m_answered`.
  std::shared_ptr<WaitForPopup> Request(std::string name, std::function<void()> fill) {
    // The fill function is handed over and not called here. Run at once, a waiting request would
    // overwrite the texts of the alert on screen.
    return m_stack->OpenPopup(
        std::make_shared<WaitForPopup>(WaitForPopup::PopupInitializer(this, fill)), m_alert,
        {this, [this, name] { m_answered.push_back(name); }}, 0.8f);
  }
  std::shared_ptr<WaitForPopup> Alert(const std::string& message) {
    return Request(message, [this, message] { m_alert->Alert(message); });
  }

  Ref<Node> Part(const std::string& path) const {
    return m_alert->GetNode().Find("Content/Window/" + path);
  }
  // Empty when the text cannot be seen.
  std::string Seen(const std::string& path) const {
    const Text& text = *Part(path)->Get<Text>();
    return IsVisible(text) ? text.GetText() : "";
  }
  void Press(const std::string& button) {
    Click(Part("Buttons/" + button));
    // Two settling times, so that one alert can close and the next can open before the test reads
    // its message.
    RunFor(2 * kSettleSeconds);
  }

  Ref<AlertPopup> m_alert;
  std::vector<std::string> m_answered;
};

TEST(PopupMessage, ShowsOnlyPositiveCodes) {
  const PopupMessage source{.message = "Lost", .title = "WARNING"};
  // Zero and negative codes leave the message unchanged.
  EXPECT_EQ(PopupMessage::New(source, 0).message, "Lost");
  EXPECT_EQ(PopupMessage::New(source, -5).message, "Lost");
  EXPECT_EQ(PopupMessage::New(source, 10002).message, "Lost\n( ERROR CODE: 10002 )");
}

TEST_F(AlertPopupTest, OnlyTheSubmitButtonAnswersAndEachUseStartsAfresh) {
  // The answer takes 60 frames, so the spinner is still visible once the popup has settled.
  Provide<HttpTransport>(std::make_unique<LocalTransport>(
      [](const HttpRequest&) {
        return HttpResponse::Answer(200, Picture::Emoji("🎁").EncodePng());
      },
      60));
  Node::Create("MyLoad").Add<MyLoad>();
  const float usualSize = Part("Message")->Get<Text>()->FontSize();
  Request("gift", [&] {
    // The empty third text stands for the usual label, which is expected as CANCEL below.
    m_alert->Confirm("Send a gift to all of your friends?", "SEND", "", "GIFTS");
    m_alert->SetImageURL("https://content.example/gift.png");
    m_alert->SetMessageTextSize(36);
  });
  Settle();
  Shot("confirmation_loading");
  EXPECT_TRUE(Part("Frame/Spinner")->IsActiveInScene());
  RunFor(2);
  Shot("confirmation");
  EXPECT_FALSE(Part("Frame/Spinner")->IsActiveInScene());
  EXPECT_TRUE(IsVisible(*Part("Frame/Picture")->Get<Image>()));
  EXPECT_EQ(Seen("Buttons/Submit/Label"), "SEND");
  EXPECT_EQ(Seen("Buttons/Cancel/Label"), "CANCEL");
  Press("Cancel");
  // Cancel closes the popup without running the close callback.
  EXPECT_THAT(m_answered, IsEmpty());

  Request("error", [&] {
    m_alert->Alert(WithErrorCode("The connection was lost. Please try again.", 12010), "",
                   "WARNING");
  });
  Settle();
  Shot("alert");
  EXPECT_EQ(Seen("Buttons/Submit/Label"), "OK");
  EXPECT_EQ(Seen("Buttons/Cancel/Label"), "");
  // The picture frame and the text size set by the gift request must not carry over to this use.
  EXPECT_FALSE(Part("Frame")->IsActiveSelf());
  EXPECT_EQ(Part("Message")->Get<Text>()->FontSize(), usualSize);
  Press("Submit");
  EXPECT_THAT(m_answered, ElementsAre("error"));
}

TEST_F(AlertPopupTest, ANoticeClosesItselfAndLeavesNothingToTheNextUse) {
  // Filled directly and before it is opened, without a request; the 1 is the time after which it
  // closes itself.
  m_alert->Noti("Your gifts are on their way.", 1);
  m_stack->OpenPopup(m_alert, {}, 0.8f);
  Settle();
  Shot("notice");
  EXPECT_FALSE(Part("Buttons")->IsActiveSelf());
  EXPECT_FALSE(Part("Ribbon")->IsActiveSelf());
  RunFor(1.5);
  EXPECT_FALSE(m_stack->IsAnyOpened());

  Request("question", [&] { m_alert->Confirm("Sure?"); });
  // Longer than the notice lasted, so a timer left from it would have closed the question before
  // Cancel is pressed.
  RunFor(3);
  Press("Cancel");
  EXPECT_THAT(m_answered, IsEmpty());
}

TEST_F(AlertPopupTest, LaterAlertsWaitTheirTurn) {
  const auto first = Alert("first");
  Settle();
  const auto second = Alert("second");
  Alert("third");
  Settle();
  // IsDone holds already while the request waits behind the first alert. What tells whether it is
  // still to be answered is keepWaiting, which turns false for the first one once that is closed.
  EXPECT_TRUE(second->IsDone());
  EXPECT_EQ(Seen("Message"), "first");

  Press("Submit");
  EXPECT_EQ(Seen("Message"), "second");
  EXPECT_FALSE(first->keepWaiting());
  EXPECT_TRUE(second->keepWaiting());
  Press("Submit");
  Press("Submit");
  EXPECT_THAT(m_answered, ElementsAre("first", "second", "third"));
  EXPECT_FALSE(m_stack->IsAnyOpened());
}

TEST_F(AlertPopupTest, ANoticeThatHadToWaitDoesNotHoldUpTheAlertBehindIt) {
  Alert("first");
  Request("notice", [&] { m_alert->Noti("Back in 3 hours.", 0); });
  Alert("retry");
  Settle();
  Press("Submit");
  // One press is enough to reach the third request: the notice, with a time of 0, gives way at
  // once, yet its callback still runs.
  EXPECT_EQ(Seen("Message"), "retry");
  EXPECT_EQ(m_stack->Count(), 1);
  Press("Submit");
  EXPECT_THAT(m_answered, ElementsAre("first", "notice", "retry"));
}

TEST_F(AlertPopupTest, AnAlertThatAnotherPopupCoversComesBackOnTopWhenTheNextOneWaits) {
  std::vector<CustomPopupManager::Event> events;
  Alert("first");
  Settle();
  CustomPopup& cover = *Build(R"({"extends": "kit/app/popup", "components": {"CustomPopup": {}}})")
                            .Get<CustomPopup>();
  m_stack->OpenPopup(cover, {}, 0.5f);
  Settle();
  ASSERT_EQ(m_stack->TopPopup(), &cover);
  // Subscribed after both popups are open, so the list holds just what the second alert causes.
  // Events of the cover are filtered out.
  m_stack->OnPopupEvent.Subscribe(this, [&](CustomPopupManager::Event event, CustomPopup& popup) {
    if (&popup == m_alert.Get()) events.push_back(event);
  });

  Alert("second");
  Settle();
  EXPECT_EQ(m_stack->TopPopup(), m_alert);
  EXPECT_GT(m_alert->GetNode().SiblingIndex(), cover.GetNode().SiblingIndex());
  // The dimming layer must lie directly below the alert, or the cover would be drawn undimmed. Its
  // alpha is again the alert's 0.8 and not the cover's 0.5.
  EXPECT_EQ(m_dim->GetNode().SiblingIndex() + 1, m_alert->GetNode().SiblingIndex());
  EXPECT_FLOAT_EQ(m_dim->Alpha(), 0.8f);
  using enum CustomPopupManager::Event;
  // The alert is taken off the stack and added again, which brings it to the top.
  EXPECT_THAT(events, ElementsAre(Remove, Added));

  Press("Submit");
  EXPECT_EQ(Seen("Message"), "second");
  Press("Submit");
  EXPECT_THAT(m_answered, ElementsAre("first", "second"));
  // Once both alerts are answered, the cover is still open and on top again.
  EXPECT_EQ(m_stack->TopPopup(), &cover);
  EXPECT_TRUE(cover.IsOpen());
}

TEST_F(AlertPopupTest, CloseAllDropsTheWaitingAlerts) {
  Alert("first");
  const auto second = Alert("second");
  Settle();
  m_stack->CloseAll();
  RunFor(2);
  EXPECT_FALSE(m_stack->IsAnyOpened());
  // Dropped requests stop waiting, so code that waits on them can go on, but no close callback
  // runs.
  EXPECT_FALSE(second->keepWaiting());
  EXPECT_THAT(m_answered, IsEmpty());
}

TEST_F(AlertPopupTest, AnAlertReplacesANoticeEvenWhileTimeStandsStill) {
  const auto notice = Request("notice", [&] {
    // With this duration the notice would not close by itself within the test, so its end must
    // come from the alert.
    m_alert->Noti("Back in 3 hours.", std::numeric_limits<float>::max(), "Update started!");
  });
  RunFor(1);
  Clock::SetTimeScale(0);
  Alert("retry");
  // One frame has to do: with the time scale at 0, a replacement that waited for game time would
  // not finish.
  Step();
  Shot("alert_in_place_of_notice");
  EXPECT_EQ(Seen("Message"), "retry");
  EXPECT_EQ(m_stack->Count(), 1);
  EXPECT_FLOAT_EQ(m_dim->Alpha(), 0.8f);
  EXPECT_FALSE(notice->keepWaiting());
  Press("Submit");
  // The notice that was replaced still gets its callback, before the alert's.
  EXPECT_THAT(m_answered, ElementsAre("notice", "retry"));
}

}  // namespace
}  // namespace lumora
