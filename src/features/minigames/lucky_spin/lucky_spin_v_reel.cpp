#include "features/bonus/lucky_bonus/lucky_bonus_v_reel.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"

namespace lumora {

// A reel on a canvas that is heard when it stops.
class LuckySpinVReel final : public LuckyBonusVReel {
 public:
  void Bind(Binder& b) override {
    LuckyBonusVReel::Bind(b);
    b.Field("_soundLuckySpinStop", _soundLuckySpinStop);
  }

 protected:
  Routine EndState() override {
    SoundManager::Instance().PlayFX(_soundLuckySpinStop);
    return LuckyBonusVReel::EndState();
  }

 private:
  SFXAudioClipInfo _soundLuckySpinStop;
};

LUMORA_COMPONENT(LuckySpinVReel);

}  // namespace lumora
