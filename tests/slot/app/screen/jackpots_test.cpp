/*
 * Checks two jackpot displays against hand-built nodes. The rolling display takes its amounts from
 * the slot model and runs inside the full slot screen, because a real spin has to release the
 * jackpot it is holding. The frame display needs just a symbol beside it, so its test sets the
 * symbol's value and state directly.
 */
#include "framework/counting/animated_number_count.h"
#include "platform/render/sprite.h"
#include "platform/ui/text.h"
#include "slot/app/jackpots/jackpot_rolling_hud.h"
#include "tests/slot/app/screen/slot_screen_test.h"

namespace lumora {
namespace {

TEST_F(SlotScreenTest, RollingJackpotsStayOnAWonOneUntilTheNextSpin) {
  Node& node = Build(R"({
    "components": {"JackpotRollingHUD": {
      "JackpotSkelArray": "Wins/*", "JackpotAncArray": "Amounts/*", "JackpotImgArray": "Labels/*"}},
    "children": [
      {"name": "Wins", "children": [{"repeat": 4, "name": "${i}", "components": {"Skeleton": {}}}]},
      {"name": "Amounts", "children": [{"repeat": 4, "name": "${i}", "extends": "kit/counters/animated_number"}]},
      {"name": "Labels", "children": [{"repeat": 4, "name": "${i}", "components": {"Image": {}}}]}]})",
                     m_scene);
  // Joins the names of the active labels, which are their indices, so "01" means that the first
  // pair is showing.
  const auto shown = [&] {
    std::string names;
    for (const Node* label : node.Find("Labels")->Children()) {
      if (label->IsActiveSelf()) names += label->Name();
    }
    return names;
  };
  Enter();
  m_model.progs.Set({4000, 3000, 2000});
  EXPECT_EQ(node.Find("Amounts/0")->Get<Text>()->GetText(), "4,000");
  EXPECT_EQ(shown(), "01");
  // The first amounts were shown at once, while a later change is counted up to. Just the first
  // amount differs here, so that is the counter to look at.
  m_model.progs.Set({5000, 3000, 2000});
  EXPECT_TRUE(node.Find("Amounts/0")->Get<AnimatedNumberCount>()->inRunning());
  RunFor(3.1);
  EXPECT_EQ(shown(), "23");

  // Index 1 belongs to the pair "01", so the display has to go back to it. The wait of 4 seconds
  // is longer than the 3.1 that rolled the pair on before, which shows that the rolling has
  // stopped.
  node.Get<JackpotRollingHUD>()->SetJackpotState(1);
  RunFor(4);
  EXPECT_EQ(shown(), "01");
  EXPECT_TRUE(node.Find("Wins/1")->IsActiveSelf());

  // The machine itself has to spin, since the spin is what takes the win down and lets the pairs
  // roll again.
  m_machine->Spin();
  RunFor(3.5);
  EXPECT_EQ(shown(), "23");
  EXPECT_FALSE(node.Find("Wins/1")->IsActiveSelf());
}

using JackpotFrameTest = PlatformTest;

TEST_F(JackpotFrameTest, FollowsTheSymbolsValueAndGivesWayToAWin) {
  Node& node = Build(R"({
    "components": {
      "Symbol": {}, "Sprite": {"sortingOrder": 1},
      "VantrelJackpotFrame": {"normalTarget": ".", "m_Grand": "1", "m_Major": "4", "m_Minor": "8"}},
    "children": [{"repeat": [1, 4, 8], "name": "${item}", "components": {"Sprite": {}}}]})");
  Symbol& symbol = *node.Get<Symbol>();
  // The node's own Sprite is in the list as well, so it is taken off. Inactive children are not
  // counted, which is why three built frames can give 0.
  const auto frames = [&] { return node.GetAllInChildren<Sprite>().size() - 1; };
  // None of the three frames is named 2, so this value shows none.
  symbol.SetValue(2);
  EXPECT_EQ(frames(), 0u);
  // The values go up and then down, and a count of one each time proves that the frame before was
  // hidden.
  for (const int value : {1, 8, 4}) {
    symbol.SetValue(value);
    EXPECT_TRUE(node.Find(std::to_string(value))->IsActiveSelf());
    EXPECT_EQ(frames(), 1u);
  }

  symbol.SetState(SymbolState::JACKPOT);
  // The state is set twice on purpose. The order must not be raised again, and the original 1 must
  // not be replaced by the raised 4, or the return to NORMAL would not restore it.
  symbol.SetState(SymbolState::JACKPOT);
  EXPECT_EQ(node.Get<Sprite>()->sortingOrder, 4);
  symbol.SetState(SymbolState::NORMAL);
  EXPECT_EQ(node.Get<Sprite>()->sortingOrder, 1);
  // The value is still 4, yet its frame does not come back with the normal state.
  EXPECT_EQ(frames(), 0u);
}

}  // namespace
}  // namespace lumora
