/*
 * Finds a game's sounds by name and fills the map from a template. Lookups of a sound go through
 * List, so a missing name is reported in one place and then acts as an empty list.
 */
#include "framework/sound/sound_map.h"

#include <fmt/format.h>

#include "platform/scene/fault.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

// List returns this by reference, so it has to outlive every call.
const SoundList kNone;

}  // namespace

const SoundList& SoundMap::List(std::string_view name) const {
  const auto found = m_sounds.find(name);
  if (found == m_sounds.end()) {
    ReportFault(fmt::format("The game has no sound \"{}\"", name));
    return kNone;
  }
  return found->second;
}

SFXAudioClipInfo SoundMap::operator[](std::string_view name) const { return At(name, 0); }

SFXAudioClipInfo SoundMap::At(std::string_view name, int index) const {
  const SoundList& sounds = List(name);
  // A bad index, or a name with an empty list, gives a default clip info with no fault reported.
  return index >= 0 && index < std::ssize(sounds) ? sounds[index] : SFXAudioClipInfo{};
}

SoundList SoundMap::All() const {
  SoundList all;
  for (const auto& [name, sounds] : m_sounds) all.insert(all.end(), sounds.begin(), sounds.end());
  return all;
}

void FieldType<SoundMap>::Read(SoundMap& field, const Json& value, const ReadContext& context) {
  if (!value.IsObject()) context.Expected("an object", value);
  // Reading again replaces the earlier sounds instead of adding to them.
  field.m_sounds.clear();
  for (const auto& [name, member] : value.Members()) {
    SoundList& sounds = field.m_sounds[name];
    if (context.Follow(member).IsArray()) {
      ReadField(sounds, member, context.At(name));
    } else {
      ReadField(sounds.emplace_back(), member, context.At(name));
    }
  }
}

}  // namespace lumora
