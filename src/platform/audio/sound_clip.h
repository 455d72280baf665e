#pragma once

#include <memory>
#include <string>

#include "platform/templates/field_type.h"

namespace lumora {

struct Tune;

// A sound, or none. Copies are cheap. It is a field type, and `Library::Data<SoundClip>` reads one
// from a file; docs/motion.md has the format.
class SoundClip {
 public:
  SoundClip() = default;
  SoundClip(std::nullptr_t) {}
  SoundClip(std::string name, Tune tune);
  static SoundClip Silence(float seconds);

  explicit operator bool() const { return m_tune != nullptr; }
  // Clips that sound the same are equal, wherever they were read.
  bool operator==(const SoundClip& other) const;

  // The stock sound or the file that content named; empty for a sound that is written in place.
  const std::string& Name() const { return m_name; }
  float Length() const;         // Seconds; 0 for none.
  const Tune& GetTune() const;  // An empty one for none.

 private:
  std::string m_name;
  std::shared_ptr<const Tune> m_tune;
};

template <>
struct FieldType<SoundClip> {
  static constexpr bool kReadsAtSign = true;
  static void Read(SoundClip& field, const Json& value, const ReadContext& context);
};

}  // namespace lumora
