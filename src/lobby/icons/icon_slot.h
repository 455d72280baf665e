#pragma once

#include "lobby/icons/icon_base.h"

namespace lumora {

// The picture of a slot game.
class IconSlot : public IconBase {
 public:
  enum class IconType { SlotIcon_S = 0, SlotIcon_L = 1, SlotIcon_H = 2, BroadCast = 10 };

  // On the content server. `size` is 'S', 'L' or 'H'.
  static std::string IconUrl(int slotid, char size);

  void Bind(Binder& b) override;

  // Draws only when the id has changed.
  void UpdateIcon(int slotid);
  void UpdateIcon() override;
  void Clear();

  // Draws the small picture from the built-in packs.
  void LoadSlotIconFromPack();
  static int GetPackID(int slotid, int packedCount);

 private:
  static constexpr int kNoSlot = -1;

  IconType _type = IconType::SlotIcon_S;
  int _slotid = kNoSlot;
};

}  // namespace lumora
