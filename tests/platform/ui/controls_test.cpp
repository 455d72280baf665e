/*
 * Operates the ready-made controls as a player would, by pointer and keyboard, and checks what
 * they report and show. Most tests build a control from a kit template, subscribe to its event and
 * compare the collected reports, so that one too many fails as well as one missing. Clicks go
 * either to a control or to a bare screen point. The second kind is needed where the control is
 * locked or covered, as FindClickPoint then gives nothing.
 */
#include <gmock/gmock.h>

#include "platform/scene/scene_graph.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "tests/support/sample_scene.h"
#include "tests/support/screenshot.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using ControlsTest = UiTest;

constexpr Vec2 kMiddle(667, 375);

TEST_F(ControlsTest, AButtonIsLockedByItselfOrByAGroupAndStillCoversWhatIsBehind) {
  // Both buttons lie in the same place, the second on top. Both count clicks, so one that fell
  // through to the button behind would show.
  Node& canvas = BuildCanvas(R"({"extends": "kit/ui/button"}, {"extends": "kit/ui/button"})");
  Button& front = *canvas.Child(1).Get<Button>();
  int clicks = 0;
  for (const Ref<Button>& button : canvas.GetAllInChildren<Button>()) {
    button->onClick.Subscribe(this, [&] { ++clicks; });
  }
  Click(front);
  EXPECT_EQ(clicks, 1);

  front.SetInteractable(false);
  ClickAt(kMiddle);
  EXPECT_FALSE(FindClickPoint(front.GetNode()));
  front.SetInteractable(true);
  // The button's own lock is lifted first, so only the group above it can hold back this click.
  canvas.Add<CanvasGroup>().interactable = false;
  ClickAt(kMiddle);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, AGroupKeepsOneToggleOnUnlessAllowedNone) {
  Node& tabs = BuildCanvas(R"({"components": {"ToggleGroup": {}}, "children": [
      {"extends": "kit/ui/tab", "params": {"isOn": true}},
      {"extends": "kit/ui/tab", "position": [300, 0]}]})")
                   .Child(0);
  const std::vector<Ref<Toggle>> toggles = tabs.GetAllInChildren<Toggle>();
  std::vector<std::string> log;
  for (const int i : {0, 1}) {
    toggles[i]->onValueChanged.Subscribe(
        this, [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? " on" : " off")); });
  }
  // The second click hits the tab that is already on, which must neither switch it off nor report
  // anything. The old tab goes off before the new one comes on.
  Click(toggles[1]);
  Click(toggles[1]);
  EXPECT_THAT(log, ElementsAre("0 off", "1 on"));
  EXPECT_FALSE(tabs.Child(0).Find("On")->IsActiveSelf());
  EXPECT_TRUE(tabs.Child(1).Find("On")->IsActiveSelf());

  tabs.Get<ToggleGroup>()->allowSwitchOff = true;
  Click(toggles[1]);
  EXPECT_FALSE(tabs.Get<ToggleGroup>()->Selected());
}

TEST_F(ControlsTest, ASliderFollowsThePointerAndAProgressBarDoesNot) {
  Node& node = BuildCanvas(R"({"extends": "kit/ui/slider", "size": [410, 26],
                               "components": {"Slider": {"max": 8, "wholeNumbers": true}}})");
  Slider& slider = *node.GetInChildren<Slider>();
  // The track is 400 long, so the click is at 310 / 400 of it, which is 6.2 of 8 and rounds to 6.
  // The handle then jumps to three quarters, 100 from the middle, and not to the pointer.
  ClickAt(kMiddle + Vec2(110, 0));
  EXPECT_EQ(slider.Value(), 6);
  EXPECT_EQ(slider.GetNode().Find("Track/Fill")->Get<Image>()->FillAmount(), 0.75f);
  EXPECT_EQ(LocalToScreen(*slider.GetNode().Find("Track/Handle")), kMiddle + Vec2(100, 0));
  Drag(kMiddle, {0, 0});
  EXPECT_EQ(slider.Value(), 0);

  // A locked slider serves as a progress bar. Otherwise this click would set it to 4.
  slider.SetInteractable(false);
  ClickAt(kMiddle);
  EXPECT_EQ(slider.Value(), 0);
}

TEST_F(ControlsTest, ADropdownOpensOverEverythingAndClosesOnAChoiceOrAClickElsewhere) {
  // The menu's mask is only 60 high, and the image drawn later covers the space below it. The list
  // must escape both for its last item to be clicked.
  Node& canvas = BuildCanvas(R"(
      {"name": "Menu", "size": [300, 60], "components": {"Mask": {}}, "children": [
        {"extends": "kit/ui/dropdown", "params": {"options": ["A", "B", "C"]}}]},
      {"size": [600, 300], "position": [0, -190], "components": {"Image": {}}})");
  Dropdown& dropdown = *canvas.GetInChildren<Dropdown>();
  std::vector<int> chosen;
  dropdown.onValueChanged.Subscribe(this, [&](int index) { chosen.push_back(index); });

  Click(dropdown);
  Click(dropdown.GetNode().Find("Dropdown List/Item 2"));
  EXPECT_EQ(dropdown.GetNode().Find("Caption")->Get<Text>()->GetText(), "C");
  EXPECT_FALSE(dropdown.GetNode().Find("Dropdown List"));

  Click(dropdown);
  // An empty corner of the screen. Closing this way reports no choice.
  ClickAt({5, 5});
  EXPECT_FALSE(dropdown.IsOpen());
  EXPECT_THAT(chosen, ElementsAre(2));
}

TEST_F(ControlsTest, ATextFieldEditsWholeCharactersUpToItsLimit) {
  TextField& field = *BuildCanvas(R"({"extends": "kit/ui/text_field", "params": {"limit": 5}})")
                          .GetInChildren<TextField>();
  std::vector<std::string> ended;
  field.onEndEdit.Subscribe(this, [&](const std::string& text) { ended.push_back(text); });
  // The field isn't being edited yet, so this text must go nowhere.
  Type("unheard");
  Click(field);
  // The line break is neither entered nor taken as the end of the edit.
  Type("zoë\n");
  Press(Key::Left);
  Press(Key::Backspace);
  // Goes in after the "z", as the "o" was deleted. The limit counts characters and not bytes:
  // "z<b>ë" is five characters but six bytes, and the "!" no longer fits.
  Type("<b>!");
  EXPECT_EQ(field.GetText(), "z<b>ë");
  Press(Key::Delete);
  Press(Key::Enter);
  Type("unheard");
  EXPECT_EQ(field.Label()->GetText(), "z<b>");
  // What the player types must appear as typed, so "<b>" can't be read as markup.
  EXPECT_FALSE(field.Label()->Style().richText);

  Click(field);
  Type("é");
  ClickAt({5, 5});
  EXPECT_THAT(ended, ElementsAre("z<b>", "z<b>é"));
}

TEST_F(ControlsTest, EveryKitTemplateWorksWithItsDefaults) {
  Node& canvas = BuildCanvas();
  for (const std::string& name : Library::BuiltIn().Names()) {
    if (!name.starts_with("kit/ui/") || name == "kit/ui/theme") continue;
    EXPECT_NO_THROW(Build(
        R"({"components": {"ToggleGroup": {}}, "children": [{"extends": ")" + name + R"("}]})",
        canvas))
        << name;
  }
  Step();
  // Guards against a loop that found no templates and so passed without testing any.
  EXPECT_GT(canvas.ChildCount(), 0);
}

TEST_F(ControlsTest, TheSampleSceneWorksThroughBindingsAlone) {
  Build(SampleScene());
  Step();
  const Ref<Node> canvas = SceneGraph::Get().Find("Canvas");
  Shot("sample");
  Click(canvas->Find("Spin"));
  Shot("sample_win");
  EXPECT_TRUE(IsVisible(*canvas->Find("BigWin/Dialog/Amount")->Get<Text>()));
  // The dialog covers the button while it is open, and closing the settings at the end has to
  // uncover it again.
  EXPECT_FALSE(FindClickPoint(*canvas->Find("Spin")));
  Click(canvas->Find("BigWin/Dialog/Collect"));
  Click(canvas->Find("Options"));
  Shot("sample_settings");
  Click(canvas->Find("Settings/Dialog/Panel/Close"));
  EXPECT_TRUE(FindClickPoint(*canvas->Find("Spin")));
}

}  // namespace
}  // namespace lumora
