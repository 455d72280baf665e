#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/templates/field_type.h"

namespace lumora {

struct Art;

// Something to show, or none. Copies are cheap and share one picture. It has no pixels until it is
// drawn, and then gets as many as the screen needs. docs/pictures.md lists the descriptions.
class Picture {
 public:
  Picture() = default;

  // A fault for a malformed description. The context's library, if it has one, supplies the files
  // and the "@" values that the description names.
  static Picture Parse(const Json& description, const ReadContext& context = {});

  // From the contents of a PNG or JPEG file. None when they are neither, or are damaged.
  static Picture Decode(std::string bytes);

  static Picture Emoji(std::string_view emoji);
  static Picture White();  // A plain rectangle, for tinting.
  static Picture Blank();  // Exists, and shows nothing.

  explicit operator bool() const { return m_shared != nullptr; }
  bool operator==(const Picture& other) const { return Id() == other.Id(); }

  // The natural size in design pixels; zero for none.
  Vec2 Size() const;

  // Whether it shows nothing; also true of none.
  bool IsBlank() const;

  // The picture at its natural size, its shadow and glow around it. Empty for none, and for a file
  // that turns out to be damaged. Needs neither a display nor a running client.
  std::string EncodePng() const;

  // Equal for pictures made from the same description; 0 for none.
  uint64_t Id() const;

  const Art& GetArt() const;

 private:
  struct Shared;

  Picture(Art art, uint64_t id);

  std::shared_ptr<const Shared> m_shared;
};

LUMORA_PLAIN_FIELD_TYPE(Picture);

}  // namespace lumora
