/*
 * Checks the developer tools: forced spin results, the options panel and the reel editor. Forced
 * results are held by LMDebugger and taken by the next spin. The panel's contents depend on the
 * scenes reported to LMDebugger, so the test reports Login and then Lobby before showing it. The
 * editor works on a machine that records its spins, which lets the composed result be compared as
 * plain numbers.
 */
#include "app/core/developer/lm_debugger.h"
#include "app/core/developer/options_panel.h"
#include "app/core/developer/user_defined_popup.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/framework/bundles/ab_manager.h"
#include "platform/ui/text_field.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/model/slot_model.h"
#include "slot/engine/symbols/symbol_manager.h"
#include "tests/support/client_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

// Counts its spins instead of playing them.
class IdleMachine final : public SlotMachine {
 public:
  using SlotMachine::Spin;
  // The using line above keeps the other Spin overloads visible, which this override would
  // otherwise hide.
  void Spin(SpinOptions options) override { spins.push_back(options.developer); }

  std::vector<SpinDebug> spins;
};

class DeveloperToolsTest : public ClientTest {
 protected:
  void SetUp() override { LogIn(); }

  static Node& Option(const std::string& path) {
    return *OptionsPanel::Instance().GetNode().Find("Window/List/Content/" + path);
  }

  // The initializer holds the machine by reference, so the machine must outlive the popup.
  Node& OpenEditor(SlotMachine& machine) {
    const auto init = [&machine](CustomPopup& popup) {
      popup.GetNode().Get<UserDefinedPopup>()->Init(machine);
    };
    const auto opening = Root().Popup->OpenPopupAsync(
        std::make_shared<WaitForPopup>(WaitForPopup::PopupInitializer(this, init)),
        {.assetType = PopupAsset::AssetType::Resource,
         .popupType = PopupType::UserDefined,
         .resourcePath = "Popups/UserDefinedPopup"});
    RunFor(1);
    return *opening->Popup->GetNode().Find("Content/Dialog");
  }
};

TEST_F(DeveloperToolsTest, AComposedResultServesOneSpinAndTheCheatCodeAll) {
  LMDebugger::SetDebugCode("bigwin");
  LMDebugger::SetUserDefineedArray({1, 2});
  // Asking for the code uses up the composed result, so the second call falls back to the cheat
  // code that was set before it.
  EXPECT_EQ(LMDebugger::SetDebugCodeForSpin().debug, "user_defined");
  EXPECT_EQ(LMDebugger::SetDebugCodeForSpin().debug, "bigwin");
  LMDebugger::ResetDebug();
  EXPECT_TRUE(LMDebugger::SetDebugCodeForSpin().debug.IsNull());
}

TEST_F(DeveloperToolsTest, TheLobbysPageCleansTheCacheOfAGame) {
  // Puts the bundle into the cache first, so that there is something to remove.
  Await(ABManager::Instance().LoadAssetBundle("slot_4"));
  LMDebugger::Init();
  LMDebugger::UpdateScene("Login", "");
  LMDebugger::UpdateScene("Lobby", "Login");
  OptionsPanel::Instance().Show();
  Step(2);
  Shot("options_panel");
  EXPECT_TRUE(FindText("Build 1.0.0.1"));
  EXPECT_FALSE(OptionsPanel::Instance().GetNode().Find("Window/List/Content/CleanLobbyCache"));

  // Scrolls the list until the button can be clicked.
  Drag({400, 80}, {400, 680});
  RunFor(2);
  Click(Option("CleanSlotCache/Button"));
  ASSERT_TRUE(WaitForText("All asset bundles are removed."));
  EXPECT_TRUE(ABManager::IsVersionCached("slot_4"));

  OptionsPanel::Instance().Show();
  Step(2);
  // The number selects the bundle: 4 stands for "slot_4".
  Option("SlotID/Field").Get<TextField>()->SetText("4");
  Click(Option("CleanSlotCache/Button"));
  EXPECT_FALSE(ABManager::IsVersionCached("slot_4"));
}

TEST_F(DeveloperToolsTest, TheReelEditorComposesRowByRowAndKeepsPresets) {
  const auto bundle = LoadBundle("slot_4");
  const auto game = bundle->Data<SlotDataInfo>("SlotDataInfo");
  SlotModel model;
  model.Init(game, "slot_4", 0, 1);
  SymbolManager::Instance().Init(game.symbolList);
  Node& stage = Node::Create("Machine");
  // The stage is inactive before the machine is added. The test needs no running machine, just its
  // model and its Spin.
  stage.SetActive(false);
  IdleMachine& machine = stage.Add<IdleMachine>();
  machine.model = model;
  const int columns = game.general.reelColumnCount;

  Node& editor = OpenEditor(machine);
  const auto cell = [&](int column, int row) {
    return editor.Find("Reels")->Child(column).Get<UDReelItem>()->SymbolList.at(row);
  };
  EXPECT_FALSE(FindText("Spin"));
  // Picks the second symbol, which the following clicks put into cells.
  Click(editor.Find("Symbols/Content")->Child(1));
  Click(cell(1, 0));
  Click(cell(0, 1));
  // The second click on the same cell takes the symbol out again, so this cell must end up as -1.
  Click(cell(2, 2));
  Click(cell(2, 2));
  ClickText("Save");
  Shot("reel_editor");
  // Empties the editor after saving, so what is spun later can only come from the preset.
  ClickText("Clear");
  // The editor reference belongs to this popup and must not be used after it; the rest goes by
  // text.
  Root().Popup->CloseAll();
  RunFor(1);

  OpenEditor(machine);
  ClickText("Spin");
  std::vector<int> expected(columns * game.general.reelRowCount, -1);
  // The result is stored row by row, at row * columns + column. Column 1 of row 0 is index 1, and
  // column 0 of row 1 is index "columns".
  expected[1] = expected[columns] = game.symbolList[1].id;
  ASSERT_EQ(machine.spins.size(), 1u);
  EXPECT_EQ(machine.spins[0].userDefinedArr, expected);
}

}  // namespace
}  // namespace lumora
