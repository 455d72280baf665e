/*
 * Builds a slot's icon name from its id and a size letter and loads it from the source that
 * `_type` selects. Three types use the content server and one the icon bundle, while
 * `LoadSlotIconFromPack` reads built-in data whatever the type.
 */
#include "lobby/icons/icon_slot.h"

#include <fmt/format.h>

#include <cmath>

#include "app/core/constants.h"
#include "app/framework/settings/project_info.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

// Ids above this share the H icon of the id below: 1012 shows the one of 12, but 1000 is kept.
constexpr int kHighRollerOffset = 1000;
constexpr int kIconsInPack = 20;

std::string IconName(int slotid, char size) {
  return fmt::format("slot_{:02}_icon_{}", slotid, size);
}

}  // namespace

LUMORA_COMPONENT(IconSlot);

std::string IconSlot::IconUrl(int slotid, char size) {
  return fmt::format("{}images/slotIcons/{}.png", ProjectInfo::Instance()->cdnPath,
                     IconName(slotid, size));
}

void IconSlot::Bind(Binder& b) {
  IconBase::Bind(b);
  b.Field("_type", _type);
}

void IconSlot::UpdateIcon(int slotid) {
  if (std::exchange(_slotid, slotid) != slotid) UpdateIcon();
}

void IconSlot::UpdateIcon() {
  switch (_type) {
    case IconType::SlotIcon_S: return LoadFromWeb(IconUrl(_slotid, 'S'));
    case IconType::SlotIcon_L: return LoadFromWeb(IconUrl(_slotid, 'L'));
    case IconType::SlotIcon_H:
      return LoadFromWeb(
          IconUrl(_slotid > kHighRollerOffset ? _slotid - kHighRollerOffset : _slotid, 'H'));
    case IconType::BroadCast:
      return LoadFromBundle(Constants::AssetBundle::ICONS, "BroadcastIcon", IconName(_slotid, 'B'));
  }
}

void IconSlot::Clear() {
  // Forgetting the id lets the same slot be drawn again afterwards.
  _slotid = kNoSlot;
  SetSprite({});
}

void IconSlot::LoadSlotIconFromPack() {
  LoadFromResource(fmt::format("Textures/Icons/SlotIcons_{}", GetPackID(_slotid, kIconsInPack)),
                   IconName(_slotid, 'S'));
}

int IconSlot::GetPackID(int slotid, int packedCount) {
  if (packedCount == 0) return slotid;
  // Rounds up, so with 20 to a pack ids 1 to 20 are in pack 1 and 21 is in pack 2.
  return static_cast<int>(std::ceil(static_cast<double>(slotid) / packedCount));
}

}  // namespace lumora
