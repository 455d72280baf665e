/*
 * Finds the paytable widgets of the running scene and gives the button on each a new click action.
 */
#include "slot/kit/popups/paytable_buttons.h"

#include "app/framework/scenes/vesk_scene.h"
#include "platform/ui/button.h"
#include "slot/app/paytable/slot_paytable_ui.h"

namespace lumora {

void TakeOverPaytableButtons(Callback<> onClick) {
  const Ref<VeskScene> scene = VeskScene::runningScene();
  if (!scene) return;
  // Inactive widgets are taken too, so that one shown later has the new action as well.
  for (const Ref<SlotPaytableUI>& widget :
       scene->GetNode().GetAllInChildren<SlotPaytableUI>(Inactive::Include)) {
    const Ref<Button> button = widget->GetNode().Get<Button>();
    if (!button) continue;
    button->onClick.Clear();
    button->onClick.bindings.list.clear();
    button->onClick.Subscribe(onClick);
  }
}

}  // namespace lumora
