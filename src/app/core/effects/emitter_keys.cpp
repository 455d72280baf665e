#include "app/core/effects/collect_effector.h"
#include "app/core/lumora.h"
#include "platform/input/input.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

// For a developer's scene: the keys A, S and D play the fly-ins.
class EmitterTest final : public Component {
  static constexpr Coins kCoins = 1000;
  static constexpr int kGems = 500;

  void OnFrame() override {
    const Vec3 origin(0);
    CollectEffector& effector = *Lumora::Instance().Effector;
    if (Input::KeyWentDown(Key::A)) effector.AddCoin(kCoins, origin);
    if (Input::KeyWentDown(Key::S)) effector.AddGem(kGems, origin);
    if (Input::KeyWentDown(Key::D)) effector.ShowGem(origin);
  }
};

}  // namespace

LUMORA_COMPONENT(EmitterTest);

}  // namespace lumora
