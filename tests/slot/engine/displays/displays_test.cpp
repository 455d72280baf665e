/*
 * Tests displays that follow the slot model: objects, images, sprites and skins that depend on the
 * mode, a panel that darkens the board, and a jackpot amount. The fixture builds a board whose
 * machine carries the model and sets its mode to normal. A display built below that board reads
 * this model, while one built elsewhere has to use its default. Each test changes the model and
 * checks which children are active, at once and again after the fades.
 */
#include "framework/counting/animated_number_count.h"
#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "slot/engine/displays/highlight_panel.h"
#include "tests/slot/engine/board_test.h"

namespace lumora {
namespace {

class DisplaysTest : public BoardTest {
 protected:
  DisplaysTest() {
    // One reel is enough, as the displays need the board for its model and its panel and not for
    // spins.
    MakeBoard({.columns = 1});
    m_model.mode.Set("normal");
  }

  // A node with that component, and the children A, B and C.
  static std::string Display(const std::string& component) {
    // The children start inactive, so those that turn up in Visible were switched on by the
    // display.
    return R"({"components": {)" + component + R"(}, "children": [{"repeat": ["A", "B", "C"],
        "name": "${item}", "active": false, "components": {"Sprite": {}, "Image": {}}}]})";
  }
  static std::string Visible(const Node& display) {
    std::string names;
    for (const Node* child : display.Children())
      names += child->IsActiveSelf() ? child->Name() : "";
    return names;
  }
};

TEST_F(DisplaysTest, ModeIsTakenOnActivationOrFromTheDefault) {
  const std::string json =
      Display(R"("SlotModeDisplay": {"m_DefaultMode": "freespin", "m_InfoList": [
      {"mode": "normal", "sceneObject": "A"}, {"mode": "freespin", "sceneObject": "B"}]})");
  // There is no machine above this node, so no mode can be read and the default, freespin, picks
  // B.
  EXPECT_EQ(Visible(Build(json)), "B");
  Node& display = Build(json, m_board);
  m_model.mode.Set("freespin");
  // This display reads the mode when it is activated and does not follow later changes, so A stays
  // until the node is switched off and on.
  EXPECT_EQ(Visible(display), "A");
  display.SetActive(false);
  display.SetActive(true);
  EXPECT_EQ(Visible(display), "B");
}

TEST_F(DisplaysTest, ImagesSpritesAndSkinsFollowTheMode) {
  Node& images = Build(Display(R"("SlotModeImageDisplay": {"actionType": "ALWAYS", "m_InfoList": [
      {"mode": "normal", "imageList": ["A", "C"]}, {"mode": "freespin", "imageList": ["B", "C"]}]})"),
                       m_board);
  Node& sprites = Build(Display(R"("SlotModeSpriteDisplay": {"actionType": "ALWAYS", "m_InfoList": [
      {"mode": "normal", "spriteRenderer": "A"}, {"mode": "freespin", "spriteRenderer": "B"}]})"),
                        m_board);
  Node& skins = Build(Display(R"("Skeleton": {"skins": "."}, "SlotModeSkeletonSkinDisplay": {
      "actionType": "ALWAYS", "m_SkinInfoList": [{"mode": "normal", "skinName": "A"},
                                                 {"mode": "freespin", "skinName": "B"}]})"),
                      m_board);
  const auto all = [&] { return Visible(images) + " " + Visible(sprites) + " " + Visible(skins); };
  // The first mode is shown at full strength at once. Fades belong to later changes.
  EXPECT_EQ(sprites.Find("A")->Get<Sprite>()->color.a, 1);
  RunFor(1);

  m_model.mode.Set("freespin");
  // While they fade, the old and the new objects are both active. The skin has no fade, so it has
  // already changed to B.
  EXPECT_EQ(all(), "ABC AB B");
  EXPECT_EQ(images.Find("B")->Get<Image>()->Alpha(), 0);
  // C is in the lists of both modes, so it must not fade out and in again.
  EXPECT_EQ(images.Find("C")->Get<Image>()->Alpha(), 1);
  Step();
  m_model.mode.Set("normal");  // Before the fades are over.
  RunFor(1);
  // The objects of the interrupted fade must not stay behind. B is gone, and A is active again
  // although it was on its way out.
  EXPECT_EQ(all(), "AC A A");
  // No list has this mode, so the displays keep what they showed last.
  m_model.mode.Set("bonus");
  RunFor(1);
  EXPECT_EQ(all(), "AC A A");
}

TEST_F(DisplaysTest, HighlightPanelStaysUpWhenShownAgain) {
  HighlightPanel& panel = *m_board->GetInChildren<HighlightPanel>();
  const Sprite& sprite = *panel.GetNode().Get<Sprite>();
  EXPECT_FALSE(sprite.IsEnabled());
  panel.Show();
  RunFor(0.2);
  // The second Show comes when the panel is already up. Three steps later it has its full colour,
  // so it did not start again from transparent.
  panel.Show();
  Step(3);
  EXPECT_TRUE(sprite.IsEnabled());
  EXPECT_EQ(sprite.color, panel.color);
  panel.Hide();
  RunFor(0.2);
  EXPECT_EQ(sprite.color.a, 0);
}

TEST_F(DisplaysTest, JackpotShowsItsFirstAmountAtOnceAndCountsToTheNext) {
  Node& hud = Build(R"({"components": {"SingleJackpotHUD": {"m_JackpotText": "Amount"}},
      "children": [{"name": "Amount", "extends": "kit/counters/animated_number"}]})",
                    m_board);
  const AnimatedNumberCount& number = *hud.GetInChildren<AnimatedNumberCount>();
  // A single display takes the first amount of the list, so the second entry has no effect on it.
  m_model.progs.Set({5000, 1});
  EXPECT_EQ(number.GetNumber(), 5000);
  EXPECT_FALSE(number.inRunning());
  m_model.progs.Set({6000});
  // GetNumber gives the amount that is being counted to, so it reads 6000 while the count is still
  // running.
  EXPECT_EQ(number.GetNumber(), 6000);
  EXPECT_TRUE(number.inRunning());
}

}  // namespace
}  // namespace lumora
