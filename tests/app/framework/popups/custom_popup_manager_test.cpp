/*
 * Drives a popup stack from the outside, by opening, closing, clicking and letting frames run, and
 * then reads the scene to see what came of it. The helpers build popups from JSON and hand them to
 * the stack and dim panel that the fixture's base class has set up. Opening and closing take time,
 * so state is read after Settle or RunFor. The order in which events and callbacks arrive is
 * collected in local lists or strings and compared as a whole.
 */
#include <gmock/gmock.h>

#include "app/framework/popups/popup_animator.h"
#include "platform/routines/signal.h"
#include "platform/scene/clock.h"
#include "platform/ui/canvas_group.h"
#include "tests/app/framework/popups/popup_stack_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using enum CustomPopupManager::Event;

class CustomPopupTest : public PopupStackTest {
 protected:
  // The fields go unescaped between the braces of the component, so they must be JSON members
  // separated by commas; an empty string leaves the component at its defaults.
  CustomPopup& MakePopup(const std::string& fields = "") {
    return *Build(R"({"extends": "kit/app/popup", "components": {"CustomPopup": {)" + fields +
                  "}}}")
                .Get<CustomPopup>();
  }
  // The text is pasted between JSON quotes, so a quote or backslash in it has to arrive already
  // escaped.
  CustomPopup& MakeDialog(const std::string& params, const std::string& text) {
    return *Build(R"({"extends": "kit/app/dialog_popup", "params": {)" + params + R"(},
      "override": {"Content/Dialog": {"children": [
        {"name": "Text", "extends": "kit/ui/paragraph", "size": [440, 160],
         "params": {"fontSize": 32, "text": ")" +
                  text + R"("}}]}}})")
                .Get<CustomPopup>();
  }
  // Looks at the sibling index alone: a dim at index 3 is right below a popup at index 4, with no
  // sibling between them.
  bool IsDimRightBelow(const CustomPopup& popup) const {
    return m_dim->GetNode().SiblingIndex() + 1 == popup.GetNode().SiblingIndex();
  }
};

TEST_F(CustomPopupTest, DimsBelowTheTopPopupAndReportsEachChange) {
  std::vector<CustomPopupManager::Event> events;
  m_stack->OnPopupEvent.Subscribe(
      this, [&](CustomPopupManager::Event event, CustomPopup&) { events.push_back(event); });
  CustomPopup& shop = MakeDialog(R"("title": "SHOP", "width": 1040, "height": 620)", "Coins");
  CustomPopup& gift = MakeDialog(R"("title": "GIFT", "width": 560, "height": 320)",
                                 "A friend has sent you 🎁 25,000 coins!");
  // The two popups ask for different dim strengths, 0.5 and 0.8, so the alpha later tells whose
  // dim is in force.
  m_stack->OpenPopup(shop, {}, 0.5f);
  Settle();
  m_stack->OpenPopup(gift, {}, 0.8f);
  Settle();
  Shot("stacked_popups");
  EXPECT_TRUE(IsDimRightBelow(gift));
  EXPECT_FLOAT_EQ(m_dim->Alpha(), 0.8f);

  Click(gift.GetNode().Find("Content/Dialog/Panel/Close"));
  Settle();
  EXPECT_TRUE(IsDimRightBelow(shop));
  EXPECT_FLOAT_EQ(m_dim->Alpha(), 0.5f);
  // A closed popup is moved to the cache and not destroyed, which is why the reference is still
  // usable here.
  EXPECT_EQ(gift.GetNode().Parent()->Name(), "CachedList");

  // Hits the screen near its corner, away from the dialog, which closes the popup on top.
  ClickAt({20, 20});
  Settle();
  EXPECT_FALSE(m_dim->GetNode().IsActiveSelf());
  EXPECT_FALSE(shop.GetNode().IsActiveSelf());
  // Two openings and two closings give six events: the first popup brings AddedFirst besides
  // Added, and the last one to go brings RemoveAll after Remove.
  EXPECT_THAT(events, ElementsAre(AddedFirst, Added, Added, Remove, Remove, RemoveAll));
}

TEST_F(CustomPopupTest, APopupWithoutDimLeavesThePanelAlone) {
  CustomPopup& first = MakePopup();
  m_stack->OpenPopup(first, {}, 0.5f);
  // A dim of 0 means that the panel is not moved: it stays under the first popup at 0.5, although
  // another popup is now on top.
  m_stack->OpenPopup(MakePopup(), {}, 0);
  Settle();
  EXPECT_TRUE(IsDimRightBelow(first));
  EXPECT_FLOAT_EQ(m_dim->Alpha(), 0.5f);
}

TEST_F(CustomPopupTest, ARequestCompletesBeforeOpeningAndWaitsUntilClosing) {
  CustomPopup& popup = MakePopup();
  std::vector<std::string> calls;
  const auto note = [&](const char* name) {
    return Callback<CustomPopup&>(this, [&calls, name] { calls.push_back(name); });
  };
  const auto wait = std::make_shared<WaitForPopup>(note("filled"));
  wait->PopupInfo = PopupInfo{.scene = "Lobby"};
  // Records whether the popup was already open when the request completed; "found" proves that
  // completion comes first.
  wait->OnComplete({this, [&] { calls.push_back(popup.IsOpen() ? "too late" : "found"); }});
  m_stack->OpenPopup(wait, popup, note("closed"), 0);
  popup.OnCloseStart.Subscribe(note("close start"));
  Settle();
  // Completion does not end the wait: the request has its popup by now but keeps waiters until
  // that popup closes.
  EXPECT_TRUE(wait->keepWaiting());
  EXPECT_EQ(popup.Info.value().scene, "Lobby");

  // Opening a popup that is already open succeeds at once, adds no second entry and drops the new
  // callback, which is missing from the calls below.
  const auto again = m_stack->OpenPopup(popup, note("second callback"), 0);
  EXPECT_TRUE(again->IsSuccess() && !again->keepWaiting());
  EXPECT_EQ(m_stack->Count(), 1);

  m_stack->CloseAll();
  // Closing again after CloseAll must change nothing, so "closed" and "close start" appear once
  // each.
  popup.Close();
  EXPECT_FALSE(wait->keepWaiting());
  EXPECT_THAT(calls, ElementsAre("filled", "found", "closed", "close start"));
  EXPECT_EQ(m_stack->OpenPopup(nullptr, {}, 0)->ErrorMessage(), "Popup is null");
}

TEST_F(CustomPopupTest, KeepsTheFirstInstanceOfATypeUnlessItIsNotCached) {
  constexpr int kType = 90;
  const Ref<CustomPopup> first = m_stack->SetPopup(kType, MakePopup(R"("_noCaching": true)"), true);
  // The type already has its instance, so the template offered here does not replace it.
  m_stack->SetPopupFromTemplate(kType, *first, false);
  EXPECT_EQ(m_stack->GetPopup(kType), first);

  m_stack->OpenPopup(first, {}, 0);
  Settle();
  m_stack->ClosePopup();
  Settle();
  // With _noCaching the popup is destroyed on closing: the reference turns empty, and so does the
  // manager's entry for the type.
  EXPECT_FALSE(first);
  EXPECT_FALSE(m_stack->GetPopup(kType));
}

TEST_F(CustomPopupTest, StaysForItsMinimumTimeAndThenClosesItself) {
  CustomPopup& popup = MakePopup(R"("_thresholdCloseTime": 2, "_autoCloseTime": 1)");
  double openedAt = 0;
  // The time is taken when the opening animation ends, because the minimum time is measured from
  // there.
  popup.GetNode().Get<PopupAnimator>()->OnOpenComplete.Subscribe(this,
                                                                 [&] { openedAt = Clock::Time(); });
  m_stack->OpenPopup(popup, {}, 0.8f);
  // One second is within the minimum of two, so neither the click nor CloseAll may close the
  // popup.
  RunFor(1);
  ClickAt({20, 20});
  m_stack->CloseAll();
  ASSERT_TRUE(popup.IsOpen());

  ASSERT_TRUE(RunUntil([&] { return !popup.IsOpen(); }));
  // It leaves after about 2 seconds, not after its automatic closing time of 1; the tolerance
  // accepts 1.97 to 2.05.
  EXPECT_NEAR(Clock::Time() - openedAt, 2.01, 0.04);
}

TEST_F(CustomPopupTest, ClosingDuringTheOpeningCancelsItAndTheReverse) {
  for (CustomPopup* popup : {&MakePopup(), &MakeDialog("", "")}) {
    const auto animator = popup->GetNode().Get<PopupAnimator>();
    std::string calls;
    animator->OnOpenComplete.Subscribe(this, [&] { calls += "opened "; });
    animator->OnCloseComplete.Subscribe(this, [&] { calls += "closed "; });

    m_stack->OpenPopup(popup, {}, 0.8f);
    // A tenth of a second stops halfway through the animation, when the popup must not yet take
    // input.
    RunFor(0.1);
    EXPECT_FALSE(popup->GetNode().Get<CanvasGroup>()->interactable);
    popup->Close();
    RunFor(0.1);
    m_stack->OpenPopup(popup, {}, 0.8f);
    Settle();
    // The interrupted opening and the interrupted closing report nothing; the single entry comes
    // from the last opening, which ran to its end.
    EXPECT_EQ(calls, "opened ");
    EXPECT_TRUE(popup->GetNode().IsActiveInScene());
    EXPECT_FLOAT_EQ(m_dim->Alpha(), 0.8f);

    popup->Close();
    Settle();
    EXPECT_EQ(calls, "opened closed ");
  }
}

TEST_F(CustomPopupTest, OneThatCannotGetReadyIsClosedInsteadOfShown) {
  struct Unready : CustomPopup {
    // Replaces the base preparation and leaves the popup unprepared in two ways: by simply
    // returning, or by closing itself meanwhile.
    Routine Ready() override {
      if (closesItself) Close();
      co_return;
    }
    void OpenAction() override { ADD_FAILURE() << "shown"; }
    bool closesItself = false;
  };
  for (const bool closesItself : {false, true}) {
    Unready& popup = Node::Create("Unready").Add<Unready>();
    popup.closesItself = closesItself;
    const Signal closed;
    const auto wait = m_stack->OpenPopup(popup, closed, 0.8f);
    Settle();
    // Whoever waits must be released even though nothing was shown, and neither a stack entry nor
    // the dim may stay behind.
    EXPECT_TRUE(closed.IsSet());
    EXPECT_FALSE(wait->keepWaiting());
    EXPECT_FALSE(m_stack->IsAnyOpened());
    EXPECT_FALSE(m_dim->GetNode().IsActiveSelf());
  }
}

TEST_F(CustomPopupTest, SuppliesItsAtlasesWhileActive) {
  CustomPopup& popup = MakePopup(R"("_atlasArr": [{"tag": "Shop", "pictures": {"coin": "🪙"}}])");
  int answers = 0;
  const PictureAtlas::Receiver count{this, [&] { ++answers; }};
  PictureAtlas::OnRequested().Raise("Shop", count);
  PictureAtlas::OnRequested().Raise("Inbox", count);
  popup.SetNodeActive(false);
  PictureAtlas::OnRequested().Raise("Shop", count);
  // One answer out of three requests: the first matches the tag, the second names another tag, and
  // the third comes when the popup is inactive.
  EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace lumora
