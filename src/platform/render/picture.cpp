#include "platform/render/picture.h"

#include "platform/render/raster/fonts.h"
#include "platform/render/raster/image_codec.h"
#include "platform/render/raster/rasterize.h"

namespace lumora {
namespace {

constexpr Vec2 kEmojiSize(128, 128);
constexpr Vec2 kPlainSize(100, 100);

uint64_t Mixed(uint64_t id, std::string_view bytes) {
  constexpr uint64_t kPrime = 0x100000001b3;
  return id * kPrime + std::hash<std::string_view>()(bytes);
}

uint64_t Mixed(uint64_t id, uint64_t part) {
  constexpr uint64_t kPrime = 0x100000001b3;
  return (id ^ part) * kPrime;
}

// Two bundles may mean different things by the same words, so a picture's identity comes from what
// its "@" values and file names stand for. Each value is visited once, its words and what they
// stand for both counted; a text stands for itself.
uint64_t MixedWithValues(uint64_t id, const Json& value, const ReadContext& context,
                         int depth = 0) {
  constexpr int kDeepest = 32;
  if (depth > kDeepest) context.Fail("the picture contains itself");
  if (!value.IsArray() && !value.IsObject()) id = Mixed(id, value.Hash());
  const Json followed = context.Follow(value);
  id = Mixed(id, static_cast<uint64_t>(followed.GetKind()));
  if (!followed.IsArray() && !followed.IsObject()) return Mixed(id, followed.Hash());
  id = Mixed(id, followed.Size());
  for (const Json& item : followed.Items()) id = MixedWithValues(id, item, context, depth + 1);
  for (const auto& [key, member] : followed.Members()) {
    id = Mixed(id, std::hash<std::string>()(key));
    id = key == "text" ? Mixed(id, member.Hash()) : MixedWithValues(id, member, context, depth + 1);
  }
  return id;
}

uint64_t MixedWithFiles(uint64_t id, const Art& art) {
  for (const Art& layer : art.layers) id = MixedWithFiles(id, layer);
  return Mixed(id, art.source);
}

}  // namespace

struct Picture::Shared {
  Art art;
  uint64_t id;
  // Whether `art` is a whole PNG or JPEG file as it was checked, at its natural size.
  bool checkedFile = false;
};

Picture::Picture(Art art, uint64_t id) {
  id = MixedWithFiles(id, art);
  m_shared = std::make_shared<const Shared>(std::move(art), id | 1);
}

Picture Picture::Parse(const Json& description, const ReadContext& context) {
  const uint64_t id = MixedWithValues(0, description, context);
  Art art;
  ReadField(art, description, context);
  return {std::move(art), id};
}

Picture Picture::Decode(std::string bytes) {
  const std::optional<Vec2> size = ReadImageSize(bytes);
  if (!size) return {};
  Art art{.kind = Art::Kind::Image, .size = *size, .source = std::move(bytes)};
  const uint64_t id = MixedWithFiles(Mixed(0, "file"), art);
  Picture picture;
  picture.m_shared = std::make_shared<const Shared>(std::move(art), id | 1, true);
  return picture;
}

Picture Picture::Emoji(std::string_view emoji) {
  return {{.kind = Art::Kind::Emoji, .size = kEmojiSize, .source = std::string(emoji)},
          Mixed(0, "emoji")};
}

Picture Picture::White() {
  static const Picture white({.kind = Art::Kind::Panel, .size = kPlainSize}, Mixed(0, "white"));
  return white;
}

Picture Picture::Blank() { return {{.size = kPlainSize}, Mixed(0, "blank")}; }

Vec2 Picture::Size() const { return GetArt().size; }

bool Picture::IsBlank() const { return GetArt().kind == Art::Kind::Blank; }

uint64_t Picture::Id() const { return m_shared ? m_shared->id : 0; }

const Art& Picture::GetArt() const {
  static const Art kNone;
  return m_shared ? m_shared->art : kNone;
}

std::string Picture::EncodePng() const {
  if (!m_shared) return {};
  const Art& art = m_shared->art;
  if (art.kind == Art::Kind::Image) {
    // A file that was checked when it was read is not checked again.
    const bool unchanged = (m_shared->checkedFile || art.size == ReadImageSize(art.source)) &&
                           art.Margin() == 0 && art.opacity == 1;
    if (unchanged && IsPng(art.source)) return art.source;
    if (DecodeImage(art.source).IsEmpty()) return {};
  }
  Fonts fonts;
  return lumora::EncodePng(Rasterize(art, art.size, 1, fonts).bitmap);
}

void FieldType<Picture>::Read(Picture& field, const Json& value, const ReadContext& context) {
  field = value.IsNull() ? Picture() : Picture::Parse(value, context);
}

}  // namespace lumora
