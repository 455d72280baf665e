#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/scene/component.h"

namespace lumora {

// The light on one reel, which plays when it is shown: a flare, or else the accelerator.
class Slot3_ReelEffector final : public Component {
 public:
  void Bind(Binder& b) override;
  void Restart();

  bool flare = false;

 private:
  void OnActivate() override;

  SFXAudioClipInfo m_ReelFlareSFX;
};

}  // namespace lumora
