/*
 * Ties one sound to its component's activation: `Bind` fills it from the template, activating
 * plays it and deactivating stops it by id.
 */
#include "slot/kit/sound/sound_while_shown.h"

#include "platform/templates/binder.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

LUMORA_COMPONENT(SoundWhileShown);

void SoundWhileShown::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_Sound", m_Sound);
}

void SoundWhileShown::OnActivate() { PlaySFX(m_Sound); }

void SoundWhileShown::OnDeactivate() { StopSFX(m_Sound); }

}  // namespace lumora
