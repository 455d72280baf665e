/*
 * Links the box's animator with the popup: the popup fires triggers through Anim, and the
 * animation reports an opened box back through the bound handler.
 */
#include "features/minigames/lucky_box/lucky_box_main.h"

#include "features/minigames/lucky_box/lucky_box_popup.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(LuckyBoxMain);

void LuckyBoxMain::Bind(Binder& b) {
  Component::Bind(b);
  b.Handler("OnCompleteOnceOpen", &LuckyBoxMain::OnCompleteOnceOpen);
}

void LuckyBoxMain::OnCreate() { Anim = GetNode().Get<Animator>(); }

// Must run before the first box opens, since the handler calls through this reference.
void LuckyBoxMain::Init(LuckyBoxPopup& popup) { parent = popup; }

void LuckyBoxMain::OnCompleteOnceOpen() { parent->OnCompleteOnceOpen(); }

}  // namespace lumora
