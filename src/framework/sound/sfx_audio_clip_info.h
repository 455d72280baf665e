#pragma once

#include <string>

#include "platform/audio/sound_clip.h"

namespace lumora {

// A clip and the id that it plays under. In a template: {"id": "win", "audioClip": "big-win"}.
struct SFXAudioClipInfo {
  std::string id;
  SoundClip audioClip;

  void Bind(Binder& b);
};

}  // namespace lumora
