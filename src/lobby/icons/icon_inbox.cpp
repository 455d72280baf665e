/*
 * Turns the kind of an inbox entry into a sprite name and loads that sprite from the "icon_inbox"
 * asset. The kind may be bound or passed in, and both ways end in the same `UpdateIcon()`.
 */
#include "lobby/icons/icon_inbox.h"

#include "app/core/constants.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

const char* SpriteName(IconInbox::IconType type) {
  using enum IconInbox::IconType;
  switch (type) {
    case Gift: return "Inbox_Icon_Gift";
    case Letter: return "Inbox_Icon_Answer";
    case Facebook: return "Inbox_Icon_Facebook";
    case Purchase: return "Inbox_Icon_Purchase";
    case DailySpin: return "Inbox_Icon_DailySpin";
    case LuckySpin: return "Inbox_Icon_LuckySpin";
    case LuckyBox: return "Inbox_Icon_LuckyBox";
    // The sprite's name differs from the kind's here, as it does for Letter.
    case LuckyMachine: return "Inbox_Icon_DailyMachine";
    case LuckyBall: return "Inbox_Icon_LuckyBall";
    case VIP: return "Inbox_Icon_VIP";
  }
  // Reached by a number that is no listed kind; the caller then hides the image.
  return nullptr;
}

}  // namespace

LUMORA_COMPONENT(IconInbox);

void IconInbox::Bind(Binder& b) {
  IconBase::Bind(b);
  b.Field("_type", _type);
}

void IconInbox::UpdateIcon(IconType type) {
  _type = type;
  UpdateIcon();
}

void IconInbox::UpdateIcon() {
  const char* name = SpriteName(_type);
  if (!name) return SetSprite({});
  LoadFromBundle(Constants::AssetBundle::ICONS, "icon_inbox", name);
}

}  // namespace lumora
