#pragma once

#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

// Fades every sprite of a node and of all below it, the inactive ones too; nothing without it.
void FadeSpritesOf(const Ref<Node>& node, float alpha, float seconds);
// Fades the backdrop of the mode to `alpha` and the other one out: that of free spins, or the
// normal game's.
void CrossFadeBackdrops(const Ref<Node>& normal, const Ref<Node>& free, bool toFree, float alpha,
                        float seconds);

// The backdrop of the normal game, or that of free spins; the normal one at set-up. A game names
// the two fields its template sets.
class ModeBackdrops : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void OnFreespinActive(bool value) override;

 protected:
  ModeBackdrops(const char* normalField, const char* freeField)
      : m_normalField(normalField), m_freeField(freeField) {}

 private:
  const char* m_normalField;
  const char* m_freeField;
  Ref<Node> m_normal;
  Ref<Node> m_free;
};

}  // namespace lumora
