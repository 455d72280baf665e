/*
 * Changes backdrops in two ways: a fade of the sprites below two nodes, and a module that switches
 * between two nodes as free spins begin or end.
 */
#include "slot/kit/displays/mode_backdrops.h"

#include "platform/render/sprite.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

void FadeSpritesOf(const Ref<Node>& node, float alpha, float seconds) {
  if (!node) return;
  for (const Ref<Sprite>& sprite : node->GetAllInChildren<Sprite>(Inactive::Include)) {
    FadeTo(sprite, alpha, seconds);
  }
}

void CrossFadeBackdrops(const Ref<Node>& normal, const Ref<Node>& free, bool toFree, float alpha,
                        float seconds) {
  FadeSpritesOf(normal, toFree ? 0 : alpha, seconds);
  FadeSpritesOf(free, toFree ? alpha : 0, seconds);
}

void ModeBackdrops::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  // Only the pointers to the names are kept, so the constructor has to be given strings that last,
  // such as literals.
  b.Field(m_normalField, m_normal);
  b.Field(m_freeField, m_free);
}

void ModeBackdrops::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  // Goes through the handler for a change of mode, so an override of that runs at set-up too.
  OnFreespinActive(false);
}

void ModeBackdrops::OnFreespinActive(bool value) {
  SlotUIModule::OnFreespinActive(value);
  ShowEither(value, m_free, m_normal);
}

}  // namespace lumora
