#include "framework/sound/sfx_audio_clip_info.h"

#include "platform/templates/binder.h"

namespace lumora {

void SFXAudioClipInfo::Bind(Binder& b) {
  b.Field("id", id);
  b.Field("audioClip", audioClip);
}

}  // namespace lumora
