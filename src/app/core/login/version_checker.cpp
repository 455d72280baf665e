/*
 * Redraws the version text every two seconds, since the bundle version can change after the start,
 * and removes its node once the label is gone.
 */
#include "app/core/login/version_checker.h"

#include "app/framework/settings/project_info.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {
constexpr float kRedrawSeconds = 2;
}

LUMORA_COMPONENT(VersionChecker);

void VersionChecker::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_txt", _txt);
}

void VersionChecker::OnStart() {
  if (!_txt) _txt = GetNode().Get<Text>();
  StartRoutine(DrawInfo());
}

Routine VersionChecker::DrawInfo() {
  // Looked at again after each wait, because the label may have gone meanwhile.
  while (_txt) {
    DrawVersion();
    co_await Seconds(kRedrawSeconds);
  }
  GetNode().Destroy();
}

void VersionChecker::DrawVersion() {
  _txt->SetText("ver: " + ProjectInfo::Instance()->FullVersion());
}

}  // namespace lumora
