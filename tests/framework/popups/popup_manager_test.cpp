/*
 * Drives the popup manager from request to close and checks which popups are drawn, in what order,
 * and which callbacks ran. Requests go through Open, the sequence calls or the cache, and mostly
 * take effect in later frames, so the tests step the run before they look. Two records carry the
 * results: a log string that callbacks append to, and a string for the canvas children from back
 * to front. The last tests cover popups that close by themselves or answer the space key.
 */
#include "framework/popups/popup_manager.h"

#include <regex>

#include "framework/popups/auto_close_popup.h"
#include "framework/screen/resolution_detecter.h"
#include "platform/scene/clock.h"
#include "platform/scene/screen.h"
#include "platform/ui/image.h"
#include "tests/support/framework_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using CloseType = AutoClosePopup::CloseType;

// Registers the bundle before each test. In the log, "+" and an id is an opening; the other
// entries are whatever text the test gave its close action or event handler.
class Popups : public FrameworkTest {
 protected:
  Popups() { AddGameBundle(); }

  // Static state of a run does not outlast Restart, so a test that restarts has to call this
  // again. Broken names a component class that does not exist, which makes its creation fail after
  // its file has been found.
  static void AddGameBundle() {
    RegisterBundle("game", {{"Broken.json", R"({"components": {"NoSuchClass": {}}})"},
                            {"Win.json", R"({"size": [620, 380], "components": {
      "AutoClosePopup": {},
      "Image": {"picture": {"panel": ["#6a2bd0", "#23095a"], "radius": 36,
                            "border": [6, ["#fff3b0", "#c98a1b"]], "shadow": 16}}},
      "children": [{"name": "Amount", "extends": "kit/counters/gold_text",
                    "components": {"Text": {"text": "1,250,400"}}}]})"}});
  }
  static PopupManager& Manager() { return PopupManager::Instance(); }
  // Takes the layer before the alpha, the reverse of PopupOptions::New, so that tests can give a
  // layer alone.
  static PopupOptions Options(std::string id, int layer = 0, float alpha = 0.5f) {
    return PopupOptions::New("game", "Win", std::move(id), alpha, layer);
  }
  static Node& Canvas() { return *Manager().GetNode().Find("Canvas"); }
  static Image& Panel() { return *Canvas().Find("BalckPanel")->Get<Image>(); }

  // What is drawn, from back to front; "#" is the dim panel.
  static std::string Stack() {
    std::string stack;
    // Child order is drawing order. Inactive children are left out, so neither a closed popup kept
    // in the cache nor a hidden panel appears in the result.
    for (const Node* child : Canvas().Children()) {
      if (child->IsActiveSelf()) stack += child->Get<Popup>() ? child->Get<Popup>()->ID() : "#";
    }
    return stack;
  }
  Callback<Popup&> LogOpen() {
    return {this, [this](Popup& popup) { m_log += "+" + popup.ID(); }};
  }
  Callback<> Log(std::string entry) {
    // Captures the text by value because the callback runs long after this call has returned.
    return {this, [this, entry] { m_log += entry; }};
  }
  AutoClosePopup::CloseCallback LogCloseType() {
    return {this, [this](CloseType type) { m_log += EnumName(type); }};
  }

  std::string m_log;
};

TEST_F(Popups, AreStackedByLayerWithThePanelBeneathTheTopOne) {
  Manager().Open(Options("A"), LogOpen());
  Manager().Open(Options("B", 10, 0.8f), LogOpen());
  Manager().OpenAsync(Options("C"), LogOpen());
  // Opening waits for a later frame, even for the calls that are not async.
  EXPECT_EQ(m_log, "");
  RunFor(0.5);
  EXPECT_EQ(m_log, "+A+B+C");
  // C came last but has layer 0, so it goes above A and below B on layer 10. The panel sits right
  // under the topmost popup and takes that one's alpha, 0.8.
  EXPECT_EQ(Stack(), "AC#B");
  EXPECT_FLOAT_EQ(Panel().Alpha(), 0.8f);
  Manager().GetPopup("A")->GetNode().SetAnchoredPosition({-300, 140});
  Manager().GetPopup("C")->GetNode().SetAnchoredPosition({300, -140});
  Shot("slot_popups_stacked");

  Manager().GetPopup("B")->Close();
  RunFor(0.5);
  EXPECT_EQ(Stack(), "A#C");
  EXPECT_FLOAT_EQ(Panel().Alpha(), 0.5f);
  // An empty group name matches popups opened without a group, here A and C. The panel clears
  // within the call, while the popups are gone a frame later.
  Manager().CloseGroup("");
  EXPECT_EQ(Panel().Alpha(), 0);
  Step();
  EXPECT_EQ(Stack(), "");
}

TEST_F(Popups, ASequenceOpensOneAtATimeAndPassesOverBlockedOnes) {
  Manager().SetBlockToday("B", true);
  // Makes plain Open calls wait for one another as SequenceOpen does. B is blocked, so it is
  // passed over without its open or its close action running.
  Manager().forceSequenceAll = true;
  for (const char* id : {"A", "B", "C"}) Manager().Open(Options(id), LogOpen(), Log("-"));
  Step(5);
  EXPECT_EQ(m_log, "+A");
  Manager().GetPopup(0)->Close();
  Step(5);
  EXPECT_EQ(m_log, "+A-+C");
}

TEST_F(Popups, OneThatCannotBeMadeIsReportedAndItsOpenerTold) {
  // Four ways to fail: a missing file, an unknown path, a broken definition and an unregistered
  // bundle. Each runs its opener's close action and frees the sequence; otherwise A would wait
  // forever.
  Manager().SequenceOpen(PopupOptions::New("game", "Missing"), LogOpen(), Log("1"));
  Manager().SequenceOpenAsync(PopupOptions::New("no/such/popup"), LogOpen(), Log("2"));
  Manager().SequenceOpen(PopupOptions::New("game", "Broken"), LogOpen(), Log("3"));
  Manager().AddPopupCache("cached", PopupOptions::New("other", "Win"));
  Manager().SequenceOpenCachedPopup("cached", LogOpen(), Log("4"));
  Manager().SequenceOpen(Options("A"), LogOpen());
  Step(10);
  EXPECT_EQ(m_log, "1234+A");
  EXPECT_EQ(Stack(), "#A");
  EXPECT_EQ(TakeFaults().size(), 4u);
}

TEST_F(Popups, ACachedOneIsShownAtOnceAndKeptUntilOverwritten) {
  Manager().AddPopupCache("win", Options(""));
  Manager().OpenCachedPopup("unknown", LogOpen());
  Manager().OpenCachedPopup("win", LogOpen(), Log("-"));
  // No frame has passed, so a cached popup opens inside the call. Its empty id was replaced by a
  // made-up one, and the unknown key before it opened nothing.
  EXPECT_TRUE(m_log.starts_with("+r_0_"));
  const Ref<Popup> popup = Manager().GetPopup<AutoClosePopup>();
  EXPECT_EQ(popup->GetNode().Name(), "Win");

  // Opening an entry that is already shown reuses its popup and replaces the callbacks, so the "-"
  // of the first call is not logged on closing.
  Manager().OpenCachedPopup("win", 0.9f);
  EXPECT_EQ(Manager().Count(), 1);
  popup->Close();
  EXPECT_FALSE(m_log.ends_with("-"));
  // Passing false keeps the existing instance, which is closed but alive. The same call without it
  // overwrites the entry, and the old popup is destroyed by the next frame.
  Manager().AddPopupCache("win", Options(""), false);
  Step();
  EXPECT_EQ(Stack(), "");
  EXPECT_TRUE(popup);
  Manager().AddPopupCache("win", Options(""));
  Step();
  EXPECT_FALSE(popup);
}

// A cache entry removed while it is shown or waiting is closed and dropped: no dim panel is left
// over the screen, and nothing waits for the popup that is gone.
TEST_F(Popups, ARemovedCacheEntryLeavesNothingOpenOrWaiting) {
  Manager().EventClosePopup.Subscribe(this, [this](Popup& popup) { m_log += "x" + popup.ID(); });
  Manager().AddPopupCache("win", Options("A"));
  Manager().OpenCachedPopup("win", LogOpen(), Log("-"));
  const Ref<Popup> shown = Manager().GetPopup("A");
  Manager().RemovePopupCache("win");
  Step();
  EXPECT_FALSE(shown);
  EXPECT_EQ(Manager().Count(), 0);
  EXPECT_EQ(Stack(), "");
  // The opener's close action runs before the manager's close event.
  EXPECT_EQ(m_log, "+A-xA");

  Manager().AddPopupCache("win", Options("C"));
  Manager().Open(Options("B"), LogOpen());
  // B has not opened yet, so the cached popup waits behind it instead of opening at once. Removing
  // the entry has to take it out of the queue, or C would open after B.
  Manager().OpenCachedPopup("win", LogOpen());
  Manager().RemovePopupCache("win");
  Step(5);
  EXPECT_EQ(m_log, "+A-xA+B");
  EXPECT_EQ(Stack(), "#B");
}

TEST_F(Popups, ThePanelFadesToEachTopAlphaAndHidesAtOnce) {
  Manager().Open(Options("A", 0, 0.5f));
  Step(2);
  RunFor(0.15);
  // Partway through the fade the alpha must lie strictly between 0 and 0.5; it has arrived 0.2
  // seconds later.
  EXPECT_GT(Panel().Alpha(), 0.1f);
  EXPECT_LT(Panel().Alpha(), 0.45f);
  RunFor(0.2);
  EXPECT_FLOAT_EQ(Panel().Alpha(), 0.5f);
  Manager().Open(Options("B", 0, 0.8f));
  RunFor(0.4);
  EXPECT_FLOAT_EQ(Panel().Alpha(), 0.8f);
  Manager().CloseAll();
  EXPECT_EQ(Panel().Alpha(), 0);
  EXPECT_FALSE(Panel().GetNode().IsActiveSelf());
}

TEST_F(Popups, AGroupClosesTogetherAndIdsAreMadeUpInTurn) {
  Manager().Open(PopupOptions::New("game", "Win", "", 0.5f, 0, false, "G"), LogOpen(), Log("-"));
  Manager().Open(Options("B"), LogOpen(), Log("-"));
  // The made-up ids count upwards, r_0 then r_1, and B, which brought its own id, uses up no
  // number.
  Manager().Open(PopupOptions::New("game", "Win", "", 0.5f, 0, false, "G"), LogOpen(), Log("-"));
  Step(5);
  Manager().CloseGroup("G");
  Step();
  EXPECT_EQ(Stack(), "#B");
  EXPECT_TRUE(std::regex_match(m_log, std::regex(R"(\+r_0_\d{1,7}\+B\+r_1_\d{1,7}--)")));
}

TEST_F(Popups, ACloseActionMayOpenTheSamePopupAgain) {
  Manager().AddPopupCache("win", Options("A"));
  // The action runs while the first showing is still closing. That close must neither hide the
  // second showing nor run its new "-" action.
  Manager().OpenCachedPopup(
      "win", LogOpen(), {this, [this] { Manager().OpenCachedPopup("win", LogOpen(), Log("-")); }});
  Manager().GetPopup(0)->Close();
  EXPECT_EQ(m_log, "+A+A");
  EXPECT_EQ(Stack(), "#A");
}

TEST_F(Popups, CloseAllDropsWhatIsLoadingOrWaitingWithoutCloseActions) {
  Manager().EventClosePopup.Subscribe(this, [this](Popup& popup) { m_log += "x" + popup.ID(); });
  Manager().SequenceOpen(Options("A"), LogOpen(), Log("-"));
  Step(2);
  Manager().SequenceOpen(Options("B"), LogOpen());
  // At CloseAll, A is shown, C is being made, and B and D are waiting. The close event reports A
  // and C, though C never opened, but not the two that had not begun. A's "-" action stays silent,
  // and E shows that the queue still works.
  Manager().Open(Options("C"), LogOpen());
  Manager().Open(Options("D"), LogOpen());
  Manager().CloseAll();
  Manager().SequenceOpen(Options("E"), LogOpen());
  Step(5);
  EXPECT_EQ(m_log, "+AxAxC+E");
  EXPECT_EQ(Stack(), "#E");
}

TEST_F(Popups, ABlockOutlastsTheRunButNotTheDay) {
  Manager().SetBlockToday("A", true);
  Manager().SetBlockToday("B", true);
  Manager().SetBlockToday("B", false);
  // Ends the run and starts another, so a block found afterwards must have been stored. Framework
  // and bundle have to be set up again first.
  Restart();
  StartFramework();
  AddGameBundle();
  Manager().Open(Options("A"), LogOpen(), Log("-"));
  Manager().Open(Options("B"), LogOpen());
  // The true makes this request ignore the block on A, while the plain request for A above is
  // dropped.
  Manager().Open(PopupOptions::New("game", "Win", "A", 0, 0, true), LogOpen());
  Step(5);
  EXPECT_EQ(m_log, "+B+A");
  // Twelve hours are enough to end the block: it follows the calendar day and does not last a full
  // 24 hours.
  Calendar::Set(Calendar::UnixMilliseconds() + 12 * 3600 * 1000);
  EXPECT_FALSE(Manager().GetBlockToday("A"));
}

TEST_F(Popups, ThoseFromBundlesShrinkOnSquareScreens) {
  Screen::Resize(1024, 768);
  // The shape has to be known before the popup is made, since its scale is set from it.
  ResolutionDetecter::Instance().StartDetect(0);
  Manager().Open(Options("A"));
  Step(3);
  EXPECT_EQ(Manager().GetPopup("A")->GetNode().LocalScale(), Vec3(0.85f));
}

TEST_F(Popups, AutoCloseReportsHowEachShowingEndedOnce) {
  Manager().AddPopupCache("win", Options("A"));
  Ref<AutoClosePopup> popup;
  // Init comes after opening, as the delay and callback belong to one showing of the reused popup.
  const auto show = [&](float delay, AutoClosePopup::CloseCallback onClose) {
    Manager().OpenCachedPopup("win");
    popup = Manager().GetPopup<AutoClosePopup>();
    popup->Init(delay, onClose);
  };
  show(3, LogCloseType());
  RunFor(2);
  popup->Close();
  popup->Close();
  // Runs past the 3 second delay, so a timer left over from the closed showing would add a second
  // entry.
  RunFor(2);
  EXPECT_EQ(std::exchange(m_log, ""), "MANUAL");

  // The first showing closes after 1 second and its callback starts one of 3, so the popup is up
  // at 3.9 seconds and gone at 4.1. Closing the first must not take the second with it.
  show(1, {this, [&] { show(3, LogCloseType()); }});
  RunFor(3.9);
  EXPECT_EQ(Stack(), "#A");
  RunFor(0.2);
  EXPECT_EQ(m_log, "AUTO");
  EXPECT_EQ(Stack(), "");
}

TEST_F(Popups, SpaceSkipsOnceAndActsWhileEnabled) {
  struct Keyed : AutoClosePopup {
    using AutoClosePopup::m_EnableSpaceKey;
    std::string log;
    void onSpaceInput() override { log += "act "; }
    // Replaces the base coroutine, so a skip is recorded without the base's closing steps.
    Routine OnSkipCloseCoroutine() override {
      log += "skip ";
      co_return;
    }
  };
  Keyed& popup = Node::Create("Popup").Add<Keyed>();
  popup.Init(30);
  Press(Key::Space);
  popup.m_EnableSpaceKey = true;
  Press(Key::Space);
  Press(Key::Space);
  popup.Init(30);
  Press(Key::Space);
  // Four presses over two Init calls give one skip, ahead of both actions; the second Init brings
  // no further skip.
  EXPECT_EQ(popup.log, "skip act act ");
}

}  // namespace
}  // namespace lumora
