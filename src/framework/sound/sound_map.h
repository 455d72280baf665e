#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"

namespace lumora {

using SoundList = std::vector<SFXAudioClipInfo>;

// A game's own sounds by the names that its design gives them. In a template each is a sound, or a
// list of them where the game picks one by index or at random:
//
//   "sounds": {"ReelStopSFX": "tone:stop", "WildSymbolSFX": ["tone:x2", "tone:x3"]}
//
// A name that the map does not have is reported as a fault and plays nothing.
class SoundMap {
 public:
  // The first of the name's sounds.
  SFXAudioClipInfo operator[](std::string_view name) const;
  // The sound at `index` of the name's list; none where the list has none there.
  SFXAudioClipInfo At(std::string_view name, int index) const;
  const SoundList& List(std::string_view name) const;
  bool Has(std::string_view name) const { return m_sounds.contains(name); }
  // Every sound, for caching them all at once.
  SoundList All() const;

  void Set(std::string name, SoundList sounds) { m_sounds[std::move(name)] = std::move(sounds); }

 private:
  friend struct FieldType<SoundMap>;

  std::map<std::string, SoundList, std::less<>> m_sounds;
};

template <>
struct FieldType<SoundMap> {
  static void Read(SoundMap& field, const Json& value, const ReadContext& context);
};

}  // namespace lumora
