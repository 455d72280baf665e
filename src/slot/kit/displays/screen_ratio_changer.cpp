/*
 * Ties objects to the screen-ratio singleton: a condition asks it directly, while listeners
 * register under their owner and are removed by that same owner. ScreenRatioChanger registers in
 * OnStart and leaves in OnDestroy, so its captured pointer is not called after it is gone.
 */
#include "slot/kit/displays/screen_ratio_changer.h"

#include "platform/templates/binder.h"

namespace lumora {

bool RatioCondition::Holds() const {
  return ResolutionDetecter::Instance().CheckResolution(targetResolution, targetComparison);
}

void RatioCondition::Bind(Binder& b) {
  b.Field("targetResolution", targetResolution);
  b.Field("targetComparison", targetComparison);
}

void ListenToScreenRatio(Object& owner, std::function<void(ScreenResolution, float)> handler) {
  ResolutionDetecter::Instance().AddListener({&owner, std::move(handler)},
                                             /*notifyImmediately=*/true);
}

void StopListeningToScreenRatio(const Object& owner) {
  ResolutionDetecter::Instance().RemoveListener(&owner);
}

// UpdateResolution already runs inside this call, so a subclass needs its state ready before it
// gets here.
void ScreenRatioChanger::OnStart() {
  ListenToScreenRatio(*this, [this](ScreenResolution resolution, float ratio) {
    UpdateResolution(resolution, ratio);
  });
}

void ScreenRatioChanger::OnDestroy() { StopListeningToScreenRatio(*this); }

}  // namespace lumora
