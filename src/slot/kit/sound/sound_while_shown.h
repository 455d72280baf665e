#pragma once

#include "framework/sound/sound_map.h"
#include "platform/scene/component.h"

namespace lumora {

// Plays its sound once, at full volume, whenever its object is shown, and stops every effect of
// that sound's id when it is hidden; what is seen meanwhile is the template's. A game's class over
// it binds `m_Sound` under the name its template uses.
class SoundWhileShown : public Component {
 public:
  void Bind(Binder& b) override;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

  SFXAudioClipInfo m_Sound;
};

}  // namespace lumora
