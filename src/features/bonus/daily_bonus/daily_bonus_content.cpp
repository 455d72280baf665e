/*
 * Shows one picture of the daily bonus, slid sideways by a bound offset, or hides it; both methods
 * are bound as handlers, so the template can call them by name.
 */
#include "features/bonus/daily_bonus/daily_bonus_content.h"

#include "platform/templates/binder.h"
#include "platform/ui/image.h"

namespace lumora {

LUMORA_COMPONENT(DailyBonusContent);

void DailyBonusContent::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_image", _image);
  b.Field("_uvX", _uvX);
  b.Handler("TurnOnLight", &DailyBonusContent::TurnOnLight);
  b.Handler("TurnOffLight", &DailyBonusContent::TurnOffLight);
}

void DailyBonusContent::TurnOnLight() {
  _image->pictureOffset = {_uvX, 0};
  _image->SetNodeActive(true);
}

void DailyBonusContent::TurnOffLight() { _image->SetNodeActive(false); }

}  // namespace lumora
