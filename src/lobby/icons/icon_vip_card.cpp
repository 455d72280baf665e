/*
 * Draws a VIP card from the bundle by size and grade, and writes the grade's name where a text is
 * bound.
 */
#include "lobby/icons/icon_vip_card.h"

#include <fmt/format.h>

#include "app/core/constants.h"
#include "framework/text/string_util.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(IconVIPCard);

void IconVIPCard::Bind(Binder& b) {
  IconBase::Bind(b);
  b.Field("_gradeName", _gradeName);
  b.Field("_grade", _grade);
  b.Field("_size", _size);
}

void IconVIPCard::UpdateIcon(VIPGrade vipGrade) {
  _grade = vipGrade;
  UpdateIcon();
}

void IconVIPCard::UpdateIcon() {
  if (_gradeName) _gradeName->SetText(std::string(EnumName(_grade)));
  // The size's name goes in lower case and the grade as its number: Small and 3 give
  // "VIPCard_small_3".
  LoadFromBundle(
      Constants::AssetBundle::ICONS, "Icons",
      fmt::format("VIPCard_{}_{}", StringUtil::ToLower(EnumName(_size)), static_cast<int>(_grade)));
}

}  // namespace lumora
