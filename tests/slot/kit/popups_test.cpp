/*
 * Runs a slot game's popups through whole showings and checks when they lock, take a button or
 * Space, count an amount, fade and close. Small popup classes each return a Style from GetStyle;
 * the fixture's JSON ties them to templates by class name and caches most of them under ids on one
 * machine. A test starts a showing as a routine on that machine, moves time on, then looks at the
 * top popup or at whether the routine still runs. A cached popup is used again by its next
 * showing, so several tests open one twice to catch state carried over. Where sharing matters, the
 * player is signed in before the popup opens.
 */
#include <gmock/gmock.h>

#include <set>
#include <type_traits>

#include "app/net/user/user.h"
#include "framework/popups/dim_panel.h"
#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/services/facebook.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/engine/model/slot_model.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/choice_popup.h"
#include "slot/kit/popups/result_popup.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/support/framework_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

// Its lock and its wait for Space end at different times, so between 2 s and 3 s the button is
// usable while Space still does nothing. Both are measured from the opening.
class SlowAnnouncement final : public AnnouncementPopup {
  Style GetStyle() const override {
    // Designated initialisers have to follow the order in which Style declares its fields; a field
    // left out keeps its default.
    return {.lockedFor = 2, .spaceAfter = 3, .onSpace = CloseUnlessExtra(), .fadeOut = 0.5f};
  }
};
// Announcement.json names this class as a string in its "class" param, so a new name here needs
// the same change there. The same holds for the other classes below.
LUMORA_COMPONENT(SlowAnnouncement);

// Locked for its first second, and shown by class; Space shares.
class ClassedResult final : public ResultPopup {
  Style GetStyle() const override {
    // Share is what Space asks for, not what it is sure to do: where the win's class hides the
    // share button, as with 99 won on a bet of 100, Space closes the popup instead.
    return {.lockedFor = 1,
            .onSpace = SpaceAction::Share,
            .fadeOut = 0.2f,
            .buttons = ButtonRule::ByWinClass};
  }
};
LUMORA_COMPONENT(ClassedResult);

// Closes itself after 3 s, and writes its amount at once in a step of font.
class WrittenResult final : public ResultPopup {
  // The step starts above its first number, not at it: 1000 is written at size 20, while 999 keeps
  // the template's size.
  static constexpr FontStep kSteps[] = {{999, 20}};
  Style GetStyle() const override {
    // The 3 s here win over the 30 s that the test passes in. GroupedOrBlank leaves out a zero, so
    // 0 is written as "$" and 1000 as "$1,000".
    return {.amount = Amount::Written,
            .closesAfter = 3,
            .buttons = ButtonRule::ByPopupType,
            .amountFormat = {.prefix = "$", .digits = AmountFormat::Digits::GroupedOrBlank},
            .fontSteps = kSteps};
  }
};
LUMORA_COMPONENT(WrittenResult);

// Its share answers when the test says.
class SlowShareResult final : public ResultPopup {
 public:
  // Static, so a test can answer without holding the popup. It keeps the last share's callback
  // after the showing has closed, which is how an answer can arrive late.
  static inline Callback<bool> answer;

 private:
  Style GetStyle() const override { return {.onSpace = SpaceAction::Share}; }
  // Keeps the callback instead of posting anything, so the share stays under way until the test
  // calls it.
  void PostShare(Callback<bool> answered) override { answer = std::move(answered); }
};
LUMORA_COMPONENT(SlowShareResult);

// The same, kept open until its share answers.
class HeldShareResult final : public ResultPopup {
 public:
  static inline Callback<bool> answer;

 private:
  // While a share waits for its answer, the timer, Collect and Space do not close the popup; the
  // answer does, whether it is true or false.
  Style GetStyle() const override { return {.holdsWhileSharing = true}; }
  void PostShare(Callback<bool> answered) override { answer = std::move(answered); }
};
LUMORA_COMPONENT(HeldShareResult);

// A share turns its buttons off; the share's answer closes it at once, without its fade; its
// buttons click; its timer's close is at once too, and its buttons go as it closes.
class QuietShareResult final : public ResultPopup {
 public:
  static inline Callback<bool> answer;
  // Nothing here sets it back to 0, so on a cached popup it adds up over the showings. The test
  // reads it after the first one.
  int closesAfterShare = 0;

 private:
  Style GetStyle() const override {
    // The 0.5 s fade is left for a close by Collect: a timeout and a share's answer both skip it.
    // That gives three ways to close with two different lengths.
    return {.fadeOut = 0.5f,
            .outroOnTimeout = false,
            .hidesButtonsOnClose = true,
            .buttonSound = &kClick,
            .buttonsOffWhileSharing = true,
            .outroAfterShare = false};
  }
  void PostShare(Callback<bool> answered) override { answer = std::move(answered); }
  // Counts the call and then hands over to the base class. The base call has to stay, as this
  // override does nothing towards closing.
  void CloseAfterShare() override {
    ++closesAfterShare;
    ResultPopup::CloseAfterShare();
  }
  // Static because the style carries its address, which must stay valid after GetStyle returns.
  // Member function bodies may use a member declared further down, so the order here is fine.
  static inline const SoundStruct kClick{"click", "Sounds/common_button_select"};
};
LUMORA_COMPONENT(QuietShareResult);

// Its loop is due when its timer closes it, and it fades out meanwhile.
class LoopAtCloseAnnouncement final : public AnnouncementPopup {
  Style GetStyle() const override {
    // The 3 s cue equals the timer that the test passes, so both fall due together. Changing one
    // number alone would lose the case under test; the 1 s fade leaves time to see the loop play.
    return {.intro = "", .loopAfter = 3, .onSpace = SpaceAction::None, .fadeOut = 1};
  }
};
LUMORA_COMPONENT(LoopAtCloseAnnouncement);

// Grows in, and shows one emblem by the count of spins.
class CountedAnnouncement final : public AnnouncementPopup {
  // Each number is the lowest count for its emblem, in the order of m_Arts in Counted.json: 8
  // spins reach 7 and show Left, 10 and 15 reach 10 and show Right.
  static constexpr int kArtCounts[] = {7, 10};
  Style GetStyle() const override {
    // The growth ends at 0.8, not at full size, so the test can tell the style's own target from a
    // scale of 1.
    return {.scaleIn = {.from = 0.5f, .to = 0.8f, .seconds = 0.5f}, .artCounts = kArtCounts};
  }
};
LUMORA_COMPONENT(CountedAnnouncement);

// Rises from where its template places it.
class RisingAnnouncement final : public AnnouncementPopup {
  // No slideTo is given, and the popup then comes to rest at height 0, from the -300 in
  // Rising.json.
  Style GetStyle() const override { return {.slideIn = 0.5f}; }
};
LUMORA_COMPONENT(RisingAnnouncement);

// Rises to a height of its own.
class RaisedAnnouncement final : public AnnouncementPopup {
  Style GetStyle() const override { return {.slideIn = 0.5f, .slideTo = 20}; }
};
LUMORA_COMPONENT(RaisedAnnouncement);

// Writes the spins added with a sign and separators, and the start's as they are.
class SignedAnnouncement final : public AnnouncementPopup {
  Style GetStyle() const override {
    // The style depends on the showing, so it is right only once m_IsExtra has been set for it. A
    // start gets the default style and writes 1234 plainly; extra spins write "+1,234".
    if (!m_IsExtra) return {};
    return {.onSpace = SpaceAction::None,
            .countFormat = {.prefix = "+", .digits = AmountFormat::Digits::Grouped}};
  }
};
LUMORA_COMPONENT(SignedAnnouncement);

// Its loop, amount and button come in on cues of their own, and it fades out over a second.
class CuedResult final : public ResultPopup {
  Style GetStyle() const override {
    // The cues overlap on purpose: the amount fades in from 0.75 s to 1.75 s, the loop starts at
    // 1.5 s in the middle of that, and the button comes at 2.25 s when both are done. The test
    // looks between these times, so moving one means moving its checks.
    return {.intro = "",
            .loopAfter = 1.5f,
            .buttonsShownAfter = 2.25f,
            .buttonEntrance = Entrance::PopIn,
            .fadeOut = 1,
            .fadeOutEase = Ease::OutBack,
            .amountFadeInAfter = 0.75f,
            .amountFadeIn = 1,
            .buttons = ButtonRule::CollectOnly};
  }
};
LUMORA_COMPONENT(CuedResult);
// Its amount appears only after a while; OK stands beside collect where nothing was won.
class HeldBackResult final : public ResultPopup {
  Style GetStyle() const override {
    // The delay holds back the amount alone: the buttons are usable from the start. A win of 0
    // offers Collect and OK, a larger one without a share offers Collect.
    return {.amountAfter = 0.8f, .buttons = ButtonRule::ShareAndCollectWithOKForNone};
  }
};
LUMORA_COMPONENT(HeldBackResult);
// Its amount stays at 0 for a while, then counts.
class LateCountResult final : public ResultPopup {
  // Unlike amountAfter, this leaves the amount in view from the start, showing "0" until the count
  // begins.
  Style GetStyle() const override { return {.countAfter = 0.8f}; }
};
LUMORA_COMPONENT(LateCountResult);

// Shows a pick for 1.7 s before it hands it on, and offers five.
class SlowPick final : public AnsweredChoicePopup {
 public:
  // Filled by ShowPick and not cleared here, so a cached popup would keep the picks of earlier
  // showings. Tests that need it empty open a new popup.
  std::vector<int> shown;

 private:
  Style GetStyle() const override { return {.spaceAfter = 0.5f}; }
  // Choices are numbered from 1, so five choices give picks 1 to 5.
  Pick GetPick() const override { return {.choices = 5, .shownFor = 1.7f}; }
  void ShowPick(int choice) override { shown.push_back(choice); }
};
LUMORA_COMPONENT(SlowPick);

// A machine that does nothing on entering: it is there to own the cached popups and to run the
// showings as its routines.
class BareMachine final : public BaseSlotMachine {
  void Enter() override {}
};

// GoogleTest builds a new fixture for each test, so the bundle, the machine and the cached popups
// are set up afresh every time.
class GamePopupTest : public FrameworkTest {
 protected:
  GamePopupTest() {
    // Has to come before CachePopups, which already looks the templates up and reports one that it
    // cannot make.
    RegisterBundle(
        "game",
        {{"Theme.json", R"({"extends": "kit/slot/theme"})"},
         {"Announcement.json",
          R"({"extends": "kit/slot/popups/announcement", "params": {"class": "SlowAnnouncement"}})"},
         {"Result.json", R"({"extends": "kit/slot/popups/result"})"},
         {"SlowShare.json",
          R"({"extends": "kit/slot/popups/result", "params": {"class": "SlowShareResult"}})"},
         {"HeldShare.json",
          R"({"extends": "kit/slot/popups/result", "params": {"class": "HeldShareResult"}})"},
         {"QuietShare.json",
          R"({"extends": "kit/slot/popups/result", "params": {"class": "QuietShareResult"}})"},
         {"LoopAtClose.json", R"({"extends": "kit/slot/popups/announcement",
            "params": {"class": "LoopAtCloseAnnouncement"}})"},
         {"Counted.json", R"({"extends": "kit/slot/popups/announcement",
            "params": {"class": "CountedAnnouncement"},
            "components": {"CountedAnnouncement": {"m_Arts": ["Body/Panel/Left", "Body/Panel/Right"]}}})"},
         {"Rising.json", R"({"extends": "kit/slot/popups/announcement", "position": [0, -300],
            "params": {"class": "RisingAnnouncement"}})"},
         {"Raised.json", R"({"extends": "kit/slot/popups/announcement", "position": [0, -300],
            "params": {"class": "RaisedAnnouncement"}})"},
         {"Signed.json", R"({"extends": "kit/slot/popups/announcement",
            "params": {"class": "SignedAnnouncement"},
            "override": {"Body/Panel/Extra": {"children": [
              {"name": "Continue", "extends": "kit/ui/button", "params": {"label": "OK", "onClick": "Share"}}]}}})"},
         {"HeldBack.json",
          R"({"extends": "kit/slot/popups/result", "params": {"class": "HeldBackResult"}})"},
         {"LateCount.json",
          R"({"extends": "kit/slot/popups/result", "params": {"class": "LateCountResult"}})"},
         {"Classed.json",
          R"({"extends": "kit/slot/popups/result", "params": {"class": "ClassedResult"}})"},
         {"Cued.json",
          R"({"extends": "kit/slot/popups/result", "params": {"class": "CuedResult"}})"},
         {"Written.json", R"({"extends": "kit/slot/popups/result",
            "params": {"class": "WrittenResult"},
            "components": {"WrittenResult": {"m_AmountText": "Body/Panel/Win/Caption"}}})"},
         {"Jackpot.json",
          R"({"extends": "kit/slot/popups/jackpot", "params": {"tiers": ["GRAND", "MINOR"]}})"},
         {"Choice.json", R"({"extends": "kit/slot/popups/choice", "params": {"choices": [
            {"repeat": 3, "picture": "🎁", "heading": "${i}", "text": ""}]}})"},
         {"SlowPick.json", R"({"extends": "kit/slot/popups/choice", "params": {"class": "SlowPick",
            "choices": [{"repeat": 5, "picture": "🎁", "heading": "${i}", "text": ""}]}})"}});
    // Must be the name of the bundle registered above. It is set before the model goes to the
    // machine, so it holds whether the machine copies the model or refers to it.
    m_model.assetBundleName = "game";
    m_machine = Node::Create("SlotMachine").Add<BareMachine>();
    m_machine->model = m_model;
    // An entry with one name uses it both as the id and as the template's name. Choice is left
    // out, as its test opens it as a new popup each time.
    static constexpr PopupEntry kPopups[] = {
        {"Announcement"}, {"Result"},     {"Jackpot"},  {"Classed"},   {"Written"},
        {"SlowShare"},    {"HeldShare"},  {"Counted"},  {"Rising"},    {"Raised"},
        {"Signed"},       {"Cued"},       {"HeldBack"}, {"LateCount"}, {"SlowPick"},
        {"QuietShare"},   {"LoopAtClose"}};
    CachePopups(*m_machine, kPopups);
  }

  // Starts a showing and steps three times, so that the popup is up before the test looks at it.
  // The handle of the showing before is overwritten, so IsOpen speaks of the latest one.
  void Open(Routine showing) {
    m_showing = m_machine->StartRoutine(std::move(showing));
    Step(3);
  }
  // Not a plain query: it steps twice first, which lets a close just asked for reach the waiting
  // routine. It tells whether that routine still waits, so a popup still fading counts as open and
  // one that could not be made counts as closed.
  bool IsOpen() {
    Step(2);
    return m_showing.IsRunning();
  }
  // Needs an open popup, as the result is dereferenced unchecked.
  static Popup& Top() { return *PopupManager::Instance().GetPopup(0); }
  // Searches whichever popup is on top at the call, so the same path can give another node once a
  // different popup has opened.
  static Ref<Node> Part(const std::string& path) {
    return Top().GetNode().Find("Body/Panel/" + path);
  }
  // Hands a fresh CanvasState to the button's own Modify and looks at the brightness that comes
  // back, so it sees the dimming by the button itself and not by a parent.
  static bool IsDimmed(const std::string& path) {
    CanvasState state;
    Part(path)->Get<Button>()->Modify(state);
    return state.brightness < 1;
  }
  // Names come in the order in which the buttons are found in the popup. ElementsAre compares
  // order too, so Share is expected before Collect, and Collect before OK.
  static std::vector<std::string> UsableButtons() {
    std::vector<std::string> names;
    for (const Ref<Button>& button : Top().GetNode().GetAllInChildren<Button>()) {
      if (button->IsUsable()) names.push_back(button->GetNode().Name());
    }
    return names;
  }

  SlotModel m_model;
  Ref<BareMachine> m_machine;
  // The latest showing. Tests that must see the very first step of an entrance assign it
  // themselves instead of calling Open.
  RoutineHandle m_showing;
};

TEST_F(GamePopupTest, TheLockTheButtonsAndSpaceFollowTheStyleInEveryShowing) {
  for (int showing = 0; showing < 2; ++showing) {
    Open(ShowPopup<SlowAnnouncement>("Announcement", false, 12, 30.0f));
    EXPECT_EQ(Part("Free/Count")->Get<Text>()->GetText(), "12");
    // A close asked for during the lock is dropped, not kept for later: the popup is still there
    // after 3 s.
    Top().Close();
    EXPECT_THAT(UsableButtons(), ElementsAre());
    RunFor(2.1);
    EXPECT_THAT(UsableButtons(), ElementsAre("Start"));
    // At about 2.1 s the lock is over but Space is not on yet, so this press is lost; the next
    // one, past 3 s, closes.
    Press(Key::Space);
    RunFor(1);
    ASSERT_TRUE(IsOpen());
    Press(Key::Space);
    EXPECT_TRUE(IsOpen());
    // The fade takes 0.5 s, and the showing ends with the fade, not with the key press.
    RunFor(0.5);
    EXPECT_FALSE(IsOpen());
  }
}

TEST_F(GamePopupTest, ATimerThatRunsOutDuringTheLockClosesWhenItEnds) {
  // The 1 s timer runs out inside the 2 s lock. Its close is kept until the lock ends at 2 s and
  // then fades for 0.5 s, so the popup is open at 1.8 s and gone by 2.6 s.
  Open(ShowPopup<SlowAnnouncement>("Announcement", true, 1.0f));
  EXPECT_TRUE(Part("Extra")->IsActiveSelf());
  EXPECT_FALSE(Part("Start")->IsActiveSelf());
  RunFor(1.8);
  EXPECT_TRUE(IsOpen());
  RunFor(0.8);
  EXPECT_FALSE(IsOpen());
}

TEST_F(GamePopupTest, AResultsButtonsDependOnTheWinAndThePlayer) {
  // Opens a result, notes its usable buttons, then clicks the first of them, which also checks
  // that this button closes the popup. The at call throws on an empty list, where an index would
  // read past its end.
  const auto buttonsFor = [this](Coins win) {
    Open(ShowPopup<ResultPopup>("Result", win, Coins{100}, 30.0f));
    const std::vector<std::string> buttons = UsableButtons();
    RunFor(1);
    Click(Part("Buttons/" + buttons.at(0)));
    EXPECT_FALSE(IsOpen());
    return buttons;
  };
  // This win reaches the bet, yet a guest gets no share button. The same win is tried again below
  // once the player has signed in.
  EXPECT_THAT(buttonsFor(100), ElementsAre("Collect"));
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  // With a bet of 100, sharing starts at a win equal to it: 100 offers Share, 99 does not, and 0
  // offers OK alone.
  EXPECT_THAT(buttonsFor(100), ElementsAre("Share", "Collect"));
  EXPECT_THAT(buttonsFor(99), ElementsAre("Collect"));
  EXPECT_THAT(buttonsFor(0), ElementsAre("OK"));

  // The setup function runs on the popup before it is shown, for calls beyond a single Init. Tiers
  // count from 0, so ShowTier(1) leaves the second of the two in view and hides the first.
  Open(ShowPopupWith<JackpotWinPopup>("Jackpot", [](JackpotWinPopup& popup) {
    popup.Init(Coins{5}, 30.0f);
    popup.ShowTier(1);
  }));
  EXPECT_THAT(UsableButtons(), ElementsAre("Share", "Collect"));
  EXPECT_FALSE(Part("Tiers/Tier0")->IsActiveSelf());
  EXPECT_TRUE(Part("Tiers/Tier1")->IsActiveSelf());
}

TEST_F(GamePopupTest, AChoiceReportsThePickOrElseItsDefault) {
  std::vector<int> choices;
  const Callback<int> note(this, [&](int choice) { choices.push_back(choice); });
  // The 2 is the default, used when the 5 s pass without a pick. The click below reports 3
  // instead, and the second showing is left to time out and reports 2.
  Open(ShowNewPopup<ChoicePopup>(*m_machine, "Choice", 2, note, 5.0f));
  RunFor(1);
  Click(Part("Choices/Choice3"));
  EXPECT_FALSE(IsOpen());
  // This form takes its options as a struct and can set the dimming too; the popup must still come
  // from the template named there.
  Open(ShowNewPopup<ChoicePopup>(*m_machine, {.templateName = "Choice", .dim = 0.7f}, 2, note,
                                 5.0f));
  EXPECT_EQ(Top().GetNode().Name(), "Choice");
  RunFor(5.1);
  EXPECT_THAT(choices, ElementsAre(3, 2));
}

// The pick is shown, handed on 1.7 s later, and the popup stays until the answer has come.
TEST_F(GamePopupTest, AnAnsweredChoiceWaitsForItsAnswerAndTakesOnePick) {
  std::vector<int> sent;
  int closes = 0;
  Ref<SlowPick> popup;
  const Callback<int> send(this, [&](int choice) { sent.push_back(choice); });
  const AutoClosePopup::CloseCallback closed(this, [&](AutoClosePopup::CloseType) { ++closes; });
  // Cached, as a game keeps it, so that the next showing is the same popup.
  Open(ShowPopupWith<SlowPick>("SlowPick", [&](SlowPick& shown) {
    popup = shown;
    shown.Init(1, send, 5.0f, closed);
  }));
  Click(Part("Choices/Choice4"));
  // No other can be tapped while the pick is on its way and answered; Space and a close are
  // ignored.
  EXPECT_THAT(UsableButtons(), ElementsAre());
  Press(Key::Space);
  popup->Close();
  // 1.6 s is just short of the 1.7 s for which the pick is shown, and the 0.2 s after it go past
  // them.
  RunFor(1.6);
  EXPECT_THAT(sent, ElementsAre());
  RunFor(0.2);
  EXPECT_THAT(sent, ElementsAre(4));
  EXPECT_THAT(popup->shown, ElementsAre(4));
  // Its timer has stopped: it waits for the answer well beyond it.
  RunFor(10);
  ASSERT_TRUE(IsOpen());
  EXPECT_THAT(UsableButtons(), ElementsAre());
  // Answered twice on purpose: the second answer must not close the popup or call the close
  // callback again.
  popup->ReceiveChoiceResult();
  popup->ReceiveChoiceResult();
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(closes, 1);

  // The next showing's pick is lit alone.
  Open(ShowPopupWith<SlowPick>("SlowPick", [&](SlowPick& shown) { shown.Init(1, send, 5.0f); }));
  RunFor(0.5);
  Click(Part("Choices/Choice2"));
  // Choice4 was the pick in the last showing of this same cached popup. Finding it dimmed shows
  // that its highlight was not carried over.
  EXPECT_TRUE(IsDimmed("Choices/Choice4"));
  EXPECT_FALSE(IsDimmed("Choices/Choice2"));
}

// Unpicked, a close takes the default and the popup stays; Space picks at random among all five,
// once it is on.
TEST_F(GamePopupTest, AnAnsweredChoiceClosedUnpickedTakesItsDefault) {
  std::vector<int> sent;
  Ref<SlowPick> popup;
  const Callback<int> send(this, [&](int choice) { sent.push_back(choice); });
  Open(ShowNewPopupWith<SlowPick>(*m_machine, "SlowPick", [&](SlowPick& shown) {
    popup = shown;
    shown.Init(3, send, 5.0f);
  }));
  // The timer's default is handled like a tapped pick: taken at 5 s, shown for 1.7 s and sent at
  // about 6.7 s, so it has arrived by 6.9 s. The popup then still waits for its answer.
  RunFor(5.1);
  EXPECT_TRUE(IsOpen());
  RunFor(1.8);
  EXPECT_THAT(sent, ElementsAre(3));
  popup->ReceiveChoiceResult();
  EXPECT_FALSE(IsOpen());

  std::set<int> picked;
  // Enough showings to meet all five choices: with even odds, the chance that one of them never
  // comes up is about 5 × 0.8^40, or 1 in 1,500.
  for (int showing = 0; showing < 40; ++showing) {
    Open(ShowNewPopupWith<SlowPick>(*m_machine, "SlowPick", [&](SlowPick& shown) {
      popup = shown;
      shown.Init(3, send, 5.0f);
    }));
    // Too early, as Space is on after 0.5 s; the same key picks once that time has passed.
    Press(Key::Space);
    EXPECT_THAT(popup->shown, ElementsAre());
    RunFor(0.5);
    Press(Key::Space);
    ASSERT_EQ(popup->shown.size(), 1u);
    picked.insert(popup->shown[0]);
    // The pick is already recorded, so the test answers at once and does not sit through the 1.7
    // s.
    popup->ReceiveChoiceResult();
    Step(3);
  }
  EXPECT_EQ(picked, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(GamePopupTest, APopupClosesOncePerOpening) {
  int closes = 0;
  const AutoClosePopup::CloseCallback counted(this, [&](AutoClosePopup::CloseType) { ++closes; });
  // Asked twice during the lock, and by its timer there too: one close, when the lock ends.
  Open(ShowPopup<ClassedResult>("Classed", Coins{5}, Coins{100}, 0.5f, counted));
  Top().Close();
  Press(Key::Space);
  Top().Close();
  // At 0.8 s the 0.5 s timer has run out, but the 1 s lock still holds the popup. It then closes
  // at 1 s and fades for 0.2 s, so it is gone by 1.3 s.
  RunFor(0.8);
  EXPECT_TRUE(IsOpen());
  RunFor(0.5);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(closes, 1);

  // Set up twice, which restarts its one timer.
  Open(ShowPopupWith<ClassedResult>("Classed", [&](ClassedResult& popup) {
    // Two timers running side by side would show up as an extra close in the count.
    popup.Init(Coins{5}, Coins{100}, 1.5f, counted);
    popup.Init(Coins{5}, Coins{100}, 1.5f, counted);
  }));
  RunFor(1.7);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(closes, 2);

  // Closed again during its closing fade.
  Open(ShowPopup<ClassedResult>("Classed", Coins{5}, Coins{100}, 30.0f, counted));
  // Goes past the 1 s lock, so the first Close takes effect. The second one and the key then fall
  // within the 0.2 s fade and must not count again.
  RunFor(1.1);
  Top().Close();
  Top().Close();
  Press(Key::Space);
  RunFor(0.5);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(closes, 3);
}

TEST_F(GamePopupTest, ALateShareAnswerDoesNotCloseTheNextShowing) {
  // A guest is offered no share button, so the sign-in has to come before the popup opens.
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  int closes = 0;
  const AutoClosePopup::CloseCallback counted(this, [&](AutoClosePopup::CloseType) { ++closes; });
  Open(ShowPopup<SlowShareResult>("SlowShare", Coins{500}, Coins{100}, 1.0f, counted));
  ASSERT_THAT(UsableButtons(), ElementsAre("Share", "Collect"));
  Press(Key::Space);  // Shares; the timer runs out before the answer comes.
  RunFor(0.5);
  ASSERT_TRUE(IsOpen());
  RunFor(0.6);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(closes, 1);
  Open(ShowPopup<SlowShareResult>("SlowShare", Coins{500}, Coins{100}, 30.0f, counted));
  // This is still the first showing's callback, as nothing has been shared since. It reaches the
  // same cached popup in its second showing and must leave it open.
  SlowShareResult::answer(true);
  RunFor(1);
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(closes, 1);
  // The showing can still be closed in the usual way after the late answer, and that adds exactly
  // one close.
  Click(Part("Buttons/Collect"));
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(closes, 2);
}

TEST_F(GamePopupTest, AShareThatHoldsThePopupClosesItOnceWhenItAnswers) {
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  int closes = 0;
  const AutoClosePopup::CloseCallback counted(this, [&](AutoClosePopup::CloseType) { ++closes; });
  Open(ShowPopup<HeldShareResult>("HeldShare", Coins{500}, Coins{100}, 1.0f, counted));
  ASSERT_THAT(UsableButtons(), ElementsAre("Share", "Collect"));
  Click(Part("Buttons/Share"));
  // Collect, Space and then the 1 s timer each try to close the popup while the share is waiting.
  // None may close it now, and none may add a second close later.
  Click(Part("Buttons/Collect"));
  Press(Key::Space);
  RunFor(2);  // The timer runs out meanwhile.
  ASSERT_TRUE(IsOpen());
  // A share that failed closes the popup as well.
  HeldShareResult::answer(false);
  RunFor(0.5);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(closes, 1);
}

TEST_F(GamePopupTest, AShareMayTurnTheButtonsOffAndItsAnswerCloseAtOnce) {
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  int closes = 0;
  const AutoClosePopup::CloseCallback counted(this, [&](AutoClosePopup::CloseType) { ++closes; });
  // Kept to read closesAfterShare after the popup has closed, when Top no longer gives it.
  Ref<QuietShareResult> popup;
  Open(ShowPopupWith<QuietShareResult>("QuietShare", [&](QuietShareResult& shown) {
    popup = shown;
    shown.Init(Coins{500}, Coins{100}, 30.0f, counted);
  }));
  ASSERT_THAT(UsableButtons(), ElementsAre("Share", "Collect"));
  Click(Part("Buttons/Share"));
  EXPECT_TRUE(SoundManager::Instance().HasFX("click"));
  // Collect can no longer be pressed while the share is under way.
  EXPECT_THAT(UsableButtons(), ElementsAre());
  RunFor(1);
  ASSERT_TRUE(IsOpen());
  // IsOpen steps just twice, far less than the 0.5 s fade, so a false here means that the fade was
  // skipped.
  QuietShareResult::answer(true);
  EXPECT_FALSE(IsOpen()) << "no fade after the share";
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(popup->closesAfterShare, 1);

  // Collect clicks and fades; the buttons go at once.
  RunFor(1);
  Open(ShowPopup<QuietShareResult>("QuietShare", Coins{500}, Coins{100}, 30.0f, counted));
  // The first click's sound has ended by now, so the sound found below must come from Collect.
  EXPECT_FALSE(SoundManager::Instance().HasFX("click"));
  Click(Part("Buttons/Collect"));
  EXPECT_TRUE(SoundManager::Instance().HasFX("click"));
  EXPECT_FALSE(Part("Buttons/Collect")->IsActiveSelf());
  EXPECT_FALSE(Part("Buttons/Share")->IsActiveSelf());
  RunFor(0.3);
  EXPECT_TRUE(IsOpen()) << "fading";
  RunFor(0.3);
  EXPECT_FALSE(IsOpen());

  // The timer's close is at once, and silent.
  RunFor(1);
  Open(ShowPopup<QuietShareResult>("QuietShare", Coins{500}, Coins{100}, 2.0f, counted));
  // The 2 s timer has just run out and no time is left for a fade. The last count of three is one
  // close each by share, Collect and timer.
  RunFor(2);
  EXPECT_FALSE(IsOpen());
  EXPECT_FALSE(SoundManager::Instance().HasFX("click"));
  EXPECT_EQ(closes, 3);
}

TEST_F(GamePopupTest, ALoopDueAsTheTimerClosesThePopupPlaysThroughItsFade) {
  Open(ShowPopup<LoopAtCloseAnnouncement>("LoopAtClose", false, 10, 3.0f));
  const Ref<Skeleton> body = Top().GetNode().Find("Body")->Get<Skeleton>();
  // 0.1 s before the cue nothing plays yet. At 3.1 s the loop must be running although the popup
  // began to close at 3 s; the fade then lasts until 4 s.
  RunFor(2.9);
  EXPECT_EQ(body->Current(), nullptr);
  RunFor(0.2);
  ASSERT_TRUE(IsOpen()) << "fading";
  ASSERT_NE(body->Current(), nullptr);
  EXPECT_EQ(body->Current()->Name(), "loop");
  EXPECT_TRUE(body->Current()->loop);
  RunFor(1);
  EXPECT_FALSE(IsOpen());
}

TEST_F(GamePopupTest, SpaceClosesWhereTheShareButtonIsHidden) {
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  // Below the bet: NORMAL, so collect alone.
  Open(ShowPopup<ClassedResult>("Classed", Coins{99}, Coins{100}, 30.0f));
  RunFor(1.1);
  EXPECT_THAT(UsableButtons(), ElementsAre("Collect"));
  Press(Key::Space);
  RunFor(0.3);
  EXPECT_FALSE(IsOpen());
  // Nothing won against a bet of nothing is GOOD.
  Open(ShowPopup<ClassedResult>("Classed", Coins{0}, Coins{0}, 30.0f));
  RunFor(1.1);
  // The class comes from the win against the bet, not from whether anything was won, so 0 on 0
  // still offers a share.
  EXPECT_THAT(UsableButtons(), ElementsAre("Share", "Collect"));
}

TEST_F(GamePopupTest, AWrittenAmountTakesTheStylesFormatAndFontAndThePopupClosesItself) {
  Open(ShowPopup<WrittenResult>("Written", Coins{0}, ResultButtons::OK, 30.0f));
  // The cached popup is used again below, so this one reference and its base size serve all three
  // showings.
  const Ref<Text> amount = Part("Win/Caption")->Get<Text>();
  const float baseSize = amount->FontSize();
  EXPECT_EQ(amount->GetText(), "$");
  EXPECT_THAT(UsableButtons(), ElementsAre("OK"));
  RunFor(2.9);
  EXPECT_TRUE(IsOpen());
  RunFor(0.2);
  EXPECT_FALSE(IsOpen());

  Open(ShowPopup<WrittenResult>("Written", Coins{1000}, ResultButtons::ShareAndCollect, 30.0f));
  EXPECT_EQ(amount->GetText(), "$1,000");
  EXPECT_EQ(amount->FontSize(), 20);
  EXPECT_THAT(UsableButtons(), ElementsAre("Share", "Collect"));
  Top().Close();
  Open(ShowPopup<WrittenResult>("Written", Coins{999}, ResultButtons::Collect, 30.0f));
  // The showing before left the font at 20, so this also checks that a font step does not stick.
  EXPECT_EQ(amount->FontSize(), baseSize);
}

TEST_F(GamePopupTest, TheLoopTheAmountAndTheButtonsComeOnTheirCuesInEveryShowing) {
  int closes = 0;
  const AutoClosePopup::CloseCallback counted(this, [&](AutoClosePopup::CloseType) { ++closes; });
  // Both wins give the same buttons under CollectOnly, and the second showing checks that the cues
  // start over.
  for (const Coins win : {Coins{0}, Coins{700}}) {
    SCOPED_TRACE(win);
    Open(ShowPopup<CuedResult>("Cued", win, Coins{100}, 30.0f, counted));
    const Ref<Skeleton> body = Top().GetNode().Find("Body")->Get<Skeleton>();
    const CanvasGroup& amount = *Part("Win/Coins")->Get<CanvasGroup>();
    EXPECT_EQ(body->Current(), nullptr) << "no intro";
    EXPECT_FLOAT_EQ(amount.Alpha(), 0);
    EXPECT_FALSE(Part("Buttons/Collect")->IsActiveSelf());
    // At 1 s the amount is a quarter of the way through its 1 s fade, and the loop is not due
    // until 1.5 s.
    RunFor(1);
    EXPECT_EQ(body->Current(), nullptr);
    EXPECT_GT(amount.Alpha(), 0);
    EXPECT_LT(amount.Alpha(), 1);
    RunFor(0.6);
    ASSERT_NE(body->Current(), nullptr);
    EXPECT_EQ(body->Current()->Name(), "loop");
    EXPECT_TRUE(body->Current()->loop);
    EXPECT_LT(amount.Alpha(), 1);
    EXPECT_FALSE(Part("Buttons/Collect")->IsActiveSelf());
    // At 2.3 s the last cue, the button at 2.25 s, has passed.
    RunFor(0.7);
    EXPECT_FLOAT_EQ(amount.Alpha(), 1);
    EXPECT_THAT(UsableButtons(), ElementsAre("Collect")) << "whatever the win";
    Click(Part("Buttons/Collect"));
    // 0.8 s into a closing fade of 1 s; the 0.3 s after it take it past the end.
    RunFor(0.8);
    EXPECT_TRUE(IsOpen()) << "still fading out";
    RunFor(0.3);
    EXPECT_FALSE(IsOpen());
  }
  EXPECT_EQ(closes, 2);
}

TEST_F(GamePopupTest, AShowingMayDimTheScreenByItsOwnMeasure) {
  // Gives back the dimming that a showing settles at. Without a value it opens the popup in the
  // plain way, so the default applies.
  const auto dimOf = [this](std::optional<float> dim) {
    Open(dim ? ShowPopupWith<ResultPopup>("Result", *dim, [](ResultPopup& p) { p.Init(30); })
             : ShowPopup<ResultPopup>("Result", 30.0f));
    // Lets the dimming reach its final strength before it is read.
    RunFor(1);
    const float alpha = Top().GetNode().Parent()->GetInChildren<DimPanel>()->Alpha();
    Top().Close();
    EXPECT_FALSE(IsOpen());
    return alpha;
  };
  EXPECT_FLOAT_EQ(dimOf(std::nullopt), kPopupDim);
  EXPECT_FLOAT_EQ(dimOf(0.8f), 0.8f);
  EXPECT_FLOAT_EQ(dimOf(0.2f), 0.2f);
}

TEST_F(GamePopupTest, AnAmountHeldBackIsHiddenUntilItsTimeAndThenCountedFromNothing) {
  for (const auto& [coins, buttons] : {std::pair{Coins{2500}, std::vector<std::string>{"Collect"}},
                                       {Coins{0}, std::vector<std::string>{"Collect", "OK"}}}) {
    Open(ShowPopup<HeldBackResult>("HeldBack", coins, Coins{100}, 30.0f));
    const Ref<Node> amount = Part("Win/Coins");
    // A cast to a reference throws if the top popup is of another class, so a wrong popup cannot
    // pass unnoticed.
    const auto& popup = dynamic_cast<const ResultPopup&>(Top());
    EXPECT_FALSE(amount->IsActiveSelf()) << coins;
    EXPECT_EQ(UsableButtons(), buttons);
    EXPECT_TRUE(popup.IsAmountPending()) << "its buttons come before it";
    RunFor(0.7);
    EXPECT_FALSE(amount->IsActiveSelf()) << coins;
    EXPECT_TRUE(popup.IsAmountPending());
    // At 0.9 s the amount has been in view for 0.1 s and is still counting up. A win of 0 has
    // nothing to count, so these checks are made for the larger win alone.
    RunFor(0.2);
    ASSERT_TRUE(amount->IsActiveSelf()) << coins;
    if (coins > 0) EXPECT_NE(amount->Get<Text>()->GetText(), "2,500");
    if (coins > 0) EXPECT_TRUE(popup.IsAmountPending()) << "still counting";
    RunFor(1.1);
    EXPECT_EQ(amount->Get<Text>()->GetText(), coins > 0 ? "2,500" : "0");
    EXPECT_FALSE(popup.IsAmountPending());
    Top().Close();
    EXPECT_FALSE(IsOpen());
  }
  // The next showing holds its amount back again.
  Open(ShowPopup<HeldBackResult>("HeldBack", Coins{7}, Coins{100}, 30.0f));
  EXPECT_FALSE(Part("Win/Coins")->IsActiveSelf());
  EXPECT_TRUE(dynamic_cast<const ResultPopup&>(Top()).IsAmountPending());
}

TEST_F(GamePopupTest, AnAmountCountedLateShowsNothingWonUntilItsTime) {
  for (int showing = 0; showing < 2; ++showing) {
    Open(ShowPopup<LateCountResult>("LateCount", Coins{2500}, Coins{100}, 30.0f));
    const Ref<Node> amount = Part("Win/Coins");
    const auto& popup = dynamic_cast<const ResultPopup&>(Top());
    EXPECT_TRUE(amount->IsActiveSelf());
    EXPECT_EQ(amount->Get<Text>()->GetText(), "0") << showing;
    RunFor(0.7);
    EXPECT_EQ(amount->Get<Text>()->GetText(), "0") << showing;
    EXPECT_TRUE(popup.IsAmountPending()) << "the 0 that it shows is not what it won";
    // At 1.1 s the count has been running for 0.3 s, so the text is neither the "0" it started
    // from nor the full amount, which it has reached by 2.2 s.
    RunFor(0.4);
    EXPECT_NE(amount->Get<Text>()->GetText(), "0") << showing;
    EXPECT_NE(amount->Get<Text>()->GetText(), "2,500") << showing;
    RunFor(1.1);
    EXPECT_EQ(amount->Get<Text>()->GetText(), "2,500") << showing;
    EXPECT_FALSE(popup.IsAmountPending());
    Top().Close();
    EXPECT_FALSE(IsOpen());
  }
}

TEST_F(GamePopupTest, AnAnnouncementGrowsInAndShowsTheArtOfItsCount) {
  for (const auto& [spins, shown] : {std::pair{15, "Right"}, {10, "Right"}, {8, "Left"}}) {
    // Started without Open, whose three steps would hide the first one: after a single step the
    // scale has to be near its start of 0.5.
    m_showing =
        m_machine->StartRoutine(ShowPopup<CountedAnnouncement>("Counted", false, spins, 30.0f));
    Step(1);
    const Ref<Node> body = Top().GetNode().Find("Body");
    EXPECT_LT(body->LocalScale().x, 0.6f);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(body->LocalScale().x, 0.8f);
    EXPECT_TRUE(Part(shown)->IsActiveSelf()) << spins;
    // The name is a plain character pointer, so one side is made a std::string to compare the
    // letters and not the addresses.
    EXPECT_EQ(Part(shown == std::string("Left") ? "Right" : "Left")->IsActiveSelf(), false);
    Top().Close();
    EXPECT_FALSE(IsOpen());
  }
}

TEST_F(GamePopupTest, AnAnnouncementWritesItsCountByItsStyleAndItsShareButtonCloses) {
  struct Case {
    bool isExtra;
    int spins;
    const char* count;
    const char* text;
  };
  for (const Case& c :
       {Case{false, 1234, "Free/Count", "1234"}, Case{false, 0, "Free/Count", "0"},
        Case{true, 1234, "Extra/Count", "+1,234"}, Case{true, 5, "Extra/Count", "+5"}}) {
    Open(ShowPopup<SignedAnnouncement>("Signed", c.isExtra, c.spins, 30.0f));
    EXPECT_EQ(Part(c.count)->Get<Text>()->GetText(), c.text) << c.spins;
    if (c.isExtra) {
      // Signed.json gives this button the Share handler. On an announcement that handler has to
      // close the popup, and Space is off for extra spins.
      Part("Extra/Continue")->Get<Button>()->Click();
    } else {
      Top().Close();
    }
    EXPECT_FALSE(IsOpen()) << c.spins;
  }
}

TEST_F(GamePopupTest, APopupRisesIntoPlaceInEveryShowing) {
  // A type cannot be passed as an argument, so an empty type_identity carries the popup's class
  // and the lambda takes it back out.
  const auto rises = [this](auto popup, const char* id, float restsAt) {
    SCOPED_TRACE(id);
    using Popup = typename decltype(popup)::type;
    for (int showing = 0; showing < 2; ++showing) {
      m_showing = m_machine->StartRoutine(ShowPopup<Popup>(id, false, 10, 30.0f));
      Step(1);
      const float start = Top().GetNode().LocalPosition().y;
      // Checked in the second showing too: the popup must start low again and not stay where the
      // first one came to rest.
      EXPECT_LT(start, -150) << showing;
      RunFor(0.3);
      EXPECT_GT(Top().GetNode().LocalPosition().y, start) << showing;
      EXPECT_LT(Top().GetNode().LocalPosition().y, restsAt) << showing;
      // 0.6 s in all, past the 0.5 s rise, so the popup now has to be exactly at its resting
      // height.
      RunFor(0.3);
      EXPECT_FLOAT_EQ(Top().GetNode().LocalPosition().y, restsAt) << showing;
      Top().Close();
      EXPECT_FALSE(IsOpen());
    }
  };
  rises(std::type_identity<RisingAnnouncement>{}, "Rising", 0);
  rises(std::type_identity<RaisedAnnouncement>{}, "Raised", 20);
}

TEST_F(GamePopupTest, LeavingRemovesOnlyTheGamesOwnEntries) {
  PopupManager& popups = PopupManager::Instance();
  const Ref<BareMachine> other = Node::Create("OtherMachine").Add<BareMachine>();
  other->model = m_model;
  // The other game has since put its own popup under one of these ids, and keeps one of its own.
  static constexpr PopupEntry kOthers[] = {{"Result", "Classed"}, {"OtherJackpot", "Jackpot"}};
  CachePopups(*other, kOthers);
  // Removal goes by who owns an entry, not by its id alone: "Result" now belongs to the other
  // machine and stays, while "Announcement" goes.
  m_machine->GetNode().Broadcast("OnSlotMachineExit");
  EXPECT_FALSE(popups.HasCachedPopup("Announcement"));
  EXPECT_TRUE(popups.HasCachedPopup("Result"));
  EXPECT_TRUE(popups.HasCachedPopup("OtherJackpot"));
  // Destroying the machine's node, with no exit message sent, must remove its entries as well.
  other->GetNode().Destroy();
  Step(1);
  EXPECT_FALSE(popups.HasCachedPopup("Result"));
  EXPECT_FALSE(popups.HasCachedPopup("OtherJackpot"));
}

TEST_F(GamePopupTest, LeavingDuringAShowingEndsTheWaitAndTheDim) {
  Open(ShowPopup<ResultPopup>("Result", Coins{5}, Coins{1}, 30.0f));
  ASSERT_TRUE(IsOpen());
  // The exit comes long before the 30 s timer, so the wait can end only because the popup is taken
  // away.
  m_machine->GetNode().Broadcast("OnSlotMachineExit");
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(PopupManager::Instance().Count(), 0);
}

TEST_F(GamePopupTest, APopupThatCannotBeMadeIsReportedAndNotWaitedFor) {
  static constexpr PopupEntry kMissing[] = {{"Missing", "NoSuchTemplate"}};
  CachePopups(*m_machine, kMissing);
  // The fault is reported while caching, before anything is opened. Taking the faults also empties
  // the list, so the later checks see just what came after.
  EXPECT_THAT(TakeFaults(), ElementsAre(testing::HasSubstr("NoSuchTemplate")));
  Open(ShowPopup<ResultPopup>("Missing", 30.0f));
  EXPECT_FALSE(IsOpen());
  Open(ShowNewPopup<ResultPopup>(*m_machine, "NoSuchTemplate", 30.0f));
  EXPECT_FALSE(IsOpen());
  // Two openings failed but one fault is expected: the cached entry's failure had been reported
  // before.
  EXPECT_THAT(TakeFaults(), ElementsAre(testing::HasSubstr("NoSuchTemplate")));
  // Opened as a class that it is not.
  Open(ShowPopup<ChoicePopup>("Result", 30.0f));
  EXPECT_FALSE(IsOpen());
  EXPECT_THAT(TakeFaults(), ElementsAre(testing::HasSubstr("another class")));
}

TEST_F(GamePopupTest, LeavingDropsThePopupsAndOneThatIsMissingIsNotWaitedFor) {
  m_machine->GetNode().Broadcast("OnSlotMachineExit");
  Open(ShowPopup<ResultPopup>("Result", 30.0f));
  EXPECT_FALSE(IsOpen());
  // The fault names the id that was asked for. The showing has ended as well, so a game that has
  // left does not hang on it.
  EXPECT_THAT(TakeFaults(), ElementsAre(testing::HasSubstr("\"Result\"")));
}

}  // namespace
}  // namespace lumora
