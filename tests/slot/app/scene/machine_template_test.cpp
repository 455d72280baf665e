/*
 * Builds small template libraries in memory and checks which template MachineTemplate picks for
 * phone or pad, and which class the machine then gets for the game or its high roller edition.
 * Canvas, Camera and Text only serve as marks: whichever of them the node carries tells which
 * class and which template were used.
 */
#include "slot/app/scene/machine_template.h"

#include "platform/render/camera.h"
#include "platform/templates/library.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using MachineTemplateTest = PlatformTest;

// The game's machine stands for its class with a canvas, its edition's with a camera, and the pad
// adds a text.
TEST_F(MachineTemplateTest, AnEditionPlaysTheGamesTemplateWithTheClassThatItNames) {
  // The component's name is itself a parameter, so the edition can swap Canvas for Camera by
  // giving "class" another value. Reels shows that the children come along.
  const char* machine = R"(// The machine.
      {"params": {"class": "Canvas", "highRollerClass": "Camera"},
       "components": {"${class}": {}}, "children": [{"name": "Reels"}]})";
  // Names no class of its own, so parameters and children have to come from the template it
  // extends.
  const char* pad = R"({"extends": "SlotMachine", "components": {"Text": {}}})";
  // No template of another name is the machine, whatever it holds.
  const char* other = R"({"components": {"Text": {}}})";
  Library withEdition("slot_1", FilesInMemory({{"SlotMachine.json", machine},
                                               {"SlotMachine_pad.json", pad},
                                               {"SlotMachine_highRoller.json", other}}));
  // Without a pad template, a pad falls back to the plain one.
  Library phoneOnly("slot_2", FilesInMemory({{"SlotMachine.json", machine}}));
  // With no parameters there is nothing to swap, so the edition keeps the game's Canvas.
  Library noEdition("slot_3",
                    FilesInMemory({{"SlotMachine.json", R"({"components": {"Canvas": {}}})"}}));
  Library none("slot_4", FilesInMemory({{"Other.json", other}}));

  const struct {
    Library& bundle;
    bool isPad;
    bool isHighRoller;
    const char* taken;
    bool canvas, camera, text;
  } cases[] = {
      {withEdition, false, false, "SlotMachine", true, false, false},
      {withEdition, false, true, "SlotMachine", false, true, false},
      {withEdition, true, false, "SlotMachine_pad", true, false, true},
      {withEdition, true, true, "SlotMachine_pad", false, true, true},
      {phoneOnly, true, true, "SlotMachine", false, true, false},
      {noEdition, false, true, "SlotMachine", true, false, false},
  };
  for (const auto& c : cases) {
    const std::string name =
        c.bundle.Name() + (c.isPad ? " pad" : " phone") + (c.isHighRoller ? " edition" : " game");
    const Ref<Node> found = MachineTemplate(c.bundle, c.isPad, c.isHighRoller);
    // Stops here on a null node, which the lines below would dereference.
    ASSERT_TRUE(found) << name;
    EXPECT_EQ(found->Name(), c.taken) << name;
    // The library without an edition has no Reels child and is told apart by its address.
    EXPECT_TRUE(found->Find("Reels") || &c.bundle == &noEdition) << name;
    EXPECT_EQ(static_cast<bool>(found->Get<Canvas>()), c.canvas) << name;
    EXPECT_EQ(static_cast<bool>(found->Get<Camera>()), c.camera) << name;
    EXPECT_EQ(static_cast<bool>(found->Get<Text>()), c.text) << name;
  }
  EXPECT_FALSE(MachineTemplate(none, false, true));
  // Asked of the pad's template, the class is found in the one it extends.
  EXPECT_EQ(HighRollerClass(withEdition, "SlotMachine_pad"), "Camera");
  EXPECT_EQ(HighRollerClass(noEdition, "SlotMachine"), std::nullopt);
}

}  // namespace
}  // namespace lumora
