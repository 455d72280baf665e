/*
 * Fits a rectangle to the screen whenever the resolution detecter calls back, from the start of
 * the component on.
 */
#include "app/core/scene_helpers/limit_h_resolution_stretch.h"

#include "app/framework/extensions/ui_rect_extension.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(LimitHResolutionStretch);

void LimitHResolutionStretch::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_alignment", _alignment);
  b.Field("_condition", _condition);
  b.Field("_limitResolution", _limitResolution);
  b.Field("_limitSize", _limitSize);
  b.Field("_rtf", _rtf);
}

void LimitHResolutionStretch::OnStart() {
  ResolutionDetecter::Instance().AddListener({this, &LimitHResolutionStretch::UpdateResolution},
                                             true);
}

void LimitHResolutionStretch::UpdateResolution() {
  if (!_rtf) _rtf = GetNode();
  // Leaves the rectangle as it was laid out, neither stretched nor docked.
  if (_limitResolution == ScreenResolution::UNKNOWN) return;
  // A screen that fails the condition gets the full stretch. `_limitSize` and `_alignment` count
  // only on one that meets it.
  if (!ResolutionDetecter::Instance().CheckResolution(_limitResolution, _condition)) {
    UIRectExtension::FullArea(*_rtf);
  } else if (_alignment == Alignment::Right) {
    UIRectExtension::AlignRight(*_rtf, _limitSize);
  } else {
    UIRectExtension::AlignLeft(*_rtf, _limitSize);
  }
}

}  // namespace lumora
