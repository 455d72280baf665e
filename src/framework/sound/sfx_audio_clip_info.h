#pragma once

#include <string>

#include "platform/audio/sound_clip.h"

namespace lumora {

// A clip and the id that it plays under. In a template: {"id": "win", "audioClip": "big-win"}.
// A sound alone, such as "big-win", gets an id that no other field has.
struct SFXAudioClipInfo {
  std::string id;
  SoundClip audioClip;
};

template <>
struct FieldType<SFXAudioClipInfo> {
  static void Read(SFXAudioClipInfo& field, const Json& value, const ReadContext& context);
};

}  // namespace lumora
