#include <gmock/gmock.h>

#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "platform/services/facebook.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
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

class SlowAnnouncement final : public AnnouncementPopup {
  Style GetStyle() const override {
    return {.lockedFor = 2, .spaceAfter = 3, .onSpace = CloseUnlessExtra(), .fadeOut = 0.5f};
  }
};
LUMORA_COMPONENT(SlowAnnouncement);

class BareMachine final : public BaseSlotMachine {
  void Enter() override {}
};

class GamePopupTest : public FrameworkTest {
 protected:
  GamePopupTest() {
    RegisterBundle(
        "game",
        {{"Theme.json", R"({"extends": "kit/slot/theme"})"},
         {"Announcement.json",
          R"({"extends": "kit/slot/popups/announcement", "params": {"class": "SlowAnnouncement"}})"},
         {"Result.json", R"({"extends": "kit/slot/popups/result"})"},
         {"Jackpot.json",
          R"({"extends": "kit/slot/popups/jackpot", "params": {"tiers": ["GRAND", "MINOR"]}})"},
         {"Choice.json", R"({"extends": "kit/slot/popups/choice", "params": {"choices": [
            {"repeat": 3, "picture": "🎁", "heading": "${i}", "text": ""}]}})"}});
    m_model.assetBundleName = "game";
    m_machine = Node::Create("SlotMachine").Add<BareMachine>();
    m_machine->model = m_model;
    for (const char* id : {"Announcement", "Result", "Jackpot"}) CachePopup(*m_machine, id);
  }

  void Open(Routine showing) {
    m_showing = m_machine->StartRoutine(std::move(showing));
    Step(3);
  }
  bool IsOpen() {
    Step(2);
    return m_showing.IsRunning();
  }
  static Popup& Top() { return *PopupManager::Instance().GetPopup(0); }
  static Ref<Node> Part(const std::string& path) {
    return Top().GetNode().Find("Body/Panel/" + path);
  }
  static std::vector<std::string> UsableButtons() {
    std::vector<std::string> names;
    for (const Ref<Button>& button : Top().GetNode().GetAllInChildren<Button>()) {
      if (button->IsUsable()) names.push_back(button->GetNode().Name());
    }
    return names;
  }

  SlotModel m_model;
  Ref<BareMachine> m_machine;
  RoutineHandle m_showing;
};

TEST_F(GamePopupTest, TheLockTheButtonsAndSpaceFollowTheStyleInEveryShowing) {
  for (int showing = 0; showing < 2; ++showing) {
    Open(ShowPopup<SlowAnnouncement>("Announcement", false, 12, 30.0f));
    EXPECT_EQ(Part("Free/Count")->Get<Text>()->GetText(), "12");
    Top().Close();
    EXPECT_THAT(UsableButtons(), ElementsAre());
    RunFor(2.1);
    EXPECT_THAT(UsableButtons(), ElementsAre("Start"));
    Press(Key::Space);
    RunFor(1);
    ASSERT_TRUE(IsOpen());
    Press(Key::Space);
    EXPECT_TRUE(IsOpen());
    RunFor(0.5);
    EXPECT_FALSE(IsOpen());
  }
}

TEST_F(GamePopupTest, ATimerThatRunsOutDuringTheLockClosesWhenItEnds) {
  Open(ShowPopup<SlowAnnouncement>("Announcement", true, 1.0f));
  EXPECT_TRUE(Part("Extra")->IsActiveSelf());
  EXPECT_FALSE(Part("Start")->IsActiveSelf());
  RunFor(1.8);
  EXPECT_TRUE(IsOpen());
  RunFor(0.8);
  EXPECT_FALSE(IsOpen());
}

TEST_F(GamePopupTest, AResultsButtonsDependOnTheWinAndThePlayer) {
  const auto buttonsFor = [this](Coins win) {
    Open(ShowPopup<ResultPopup>("Result", win, Coins{100}, 30.0f));
    const std::vector<std::string> buttons = UsableButtons();
    RunFor(1);
    Click(Part("Buttons/" + buttons.at(0)));
    EXPECT_FALSE(IsOpen());
    return buttons;
  };
  EXPECT_THAT(buttonsFor(100), ElementsAre("Collect"));
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  EXPECT_THAT(buttonsFor(100), ElementsAre("Share", "Collect"));
  EXPECT_THAT(buttonsFor(99), ElementsAre("Collect"));
  EXPECT_THAT(buttonsFor(0), ElementsAre("OK"));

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
  Open(ShowNewPopup<ChoicePopup>(*m_machine, "Choice", 2, note, 5.0f));
  RunFor(1);
  Click(Part("Choices/Choice3"));
  EXPECT_FALSE(IsOpen());
  Open(ShowNewPopup<ChoicePopup>(*m_machine, "Choice", 2, note, 5.0f));
  RunFor(5.1);
  EXPECT_THAT(choices, ElementsAre(3, 2));
}

TEST_F(GamePopupTest, LeavingDropsThePopupsAndOneThatIsMissingIsNotWaitedFor) {
  m_machine->GetNode().Broadcast("OnSlotMachineExit");
  Open(ShowPopup<ResultPopup>("Result", 30.0f));
  EXPECT_FALSE(IsOpen());
  EXPECT_THAT(TakeFaults(), ElementsAre(testing::HasSubstr("\"Result\"")));
}

}  // namespace
}  // namespace lumora
