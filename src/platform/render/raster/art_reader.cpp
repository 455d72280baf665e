/*
 * Reads a picture's JSON description into an Art. A short form, such as a colour or a file name,
 * is first expanded to an object, whose kind key then decides which other keys are bound.
 * Description holds what needs more work before it fits the Art: hazes, counts, angles and an
 * optional size. After that, files are loaded, corners are made, the natural size is chosen and
 * the ranges are checked, in that order, since the later steps use what the earlier ones left in
 * the Art.
 */
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "platform/render/raster/art.h"
#include "platform/render/raster/image_codec.h"
#include "platform/templates/binder.h"
#include "platform/templates/library.h"

namespace lumora {
namespace {

using Kind = Art::Kind;

constexpr Vec2 kDefaultSize(128, 128);
constexpr Vec2 kDefaultTextSize(200, 80);
constexpr float kDefaultFontSize = 72;
constexpr Color kDefaultShadow{0, 0, 0, 0.55f};
constexpr float kLongestLength = 1024;
constexpr int kMostCorners = 360;

// The key that says what a description shows.
constexpr std::pair<std::string_view, Kind> kKinds[] = {
    {"panel", Kind::Panel},     {"ellipse", Kind::Ellipse}, {"star", Kind::Polygon},
    {"polygon", Kind::Polygon}, {"wedge", Kind::Polygon},   {"wheel", Kind::Wheel},
    {"halo", Kind::Halo},       {"rays", Kind::Rays},       {"emoji", Kind::Emoji},
    {"svg", Kind::Svg},         {"file", Kind::Image},      {"text", Kind::Text},
    {"layers", Kind::Layers},   {"blank", Kind::Blank}};

// 0 degrees gives (0, 1) and 90 gives (1, 0), as y points up.
Vec2 ClockwiseFromTop(float degrees) {
  return {std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees))};
}

// Every second corner lies at `inner`, which makes a star.
std::vector<Vec2> CornersOnCircle(int count, float inner) {
  std::vector<Vec2> corners;
  for (int i = 0; i < count; ++i) {
    corners.push_back(ClockwiseFromTop(360.0f * i / count) * (i % 2 ? inner : 1));
  }
  return corners;
}

// Its tip is at the bottom centre.
std::vector<Vec2> WedgeCorners(float angle) {
  constexpr int kArcSteps = 16;
  std::vector<Vec2> corners{{0, -1}};
  for (int i = 0; i <= kArcSteps; ++i) {
    const Vec2 onArc = ClockwiseFromTop(angle * i / kArcSteps - angle / 2);
    // Stretches the wedge to fill the square from -1 to 1: its widest points land on x = ±1 and
    // the tip on y = -1. NaturalSize narrows the picture to match, which restores the true angle.
    corners.emplace_back(onArc.x / ClockwiseFromTop(angle / 2).x, 2 * onArc.y - 1);
  }
  return corners;
}

// The long form of a description that is a text or a list.
Json Expanded(const Json& value, const ReadContext& context) {
  if (value.IsObject()) return value;
  if (value.IsArray()) return JsonObject{{"layers", value}};
  const std::string& text = value.AsString();
  const auto named = [&](const char* key) { return JsonObject{{key, value}}; };
  // The order matters: SVG markup and colours are told apart before the search for a dot, as
  // markup may well hold one. A file name with accented letters is still a file, since the dot is
  // looked for before characters beyond ASCII.
  if (text == "blank") return JsonObject{{"blank", true}};
  if (text.starts_with('<')) return named("svg");
  if (Color::Parse(text)) return named("panel");
  if (text.find('.') != std::string::npos) return named("file");
  if (std::ranges::any_of(text, [](unsigned char c) { return c > '~'; })) return named("emoji");
  context.Expected("a picture", value);
}

// The keys of one description. Which there are depends on its kind.
struct Description {
  void Bind(Binder& b) {
    BindKind(b);
    b.Field("size", size);
    b.Field("opacity", art.opacity);
    b.Field("slice", art.slice);
    b.Field("glow", glow);
    // For a text this stays null, which gives a haze of radius 0; the text style has a shadow of
    // its own.
    if (art.kind != Kind::Text) b.Field("shadow", shadow);
    b.Field("at", art.layout.at);
    b.Field("inset", art.layout.inset);
    b.Field("scale", art.layout.scale);
    b.Field("rotation", art.layout.rotation);
  }

  void BindKind(Binder& b) {
    switch (art.kind) {
      case Kind::Blank: return b.Field(key, isBlank);
      case Kind::Layers: return b.Field(key, art.layers);
      case Kind::Emoji:
      case Kind::Svg:
      case Kind::Image: return b.Field(key, art.source);
      case Kind::Text:
        b.Field(key, art.source);
        b.Field("color", art.fill);
        return art.text.Bind(b);
      default: return BindShape(b);
    }
  }

  void BindShape(Binder& b) {
    b.Field(key, art.fill);
    // Goes by the key and not the kind, since star, polygon and wedge are all polygons.
    if (key == "star" || key == "polygon" || key == "wheel" || key == "rays")
      b.Field("count", count);
    if (art.kind == Kind::Halo || art.kind == Kind::Rays) return;
    b.Field("border", art.border);
    b.Field("gloss", art.gloss);
    b.Field("bevel", art.bevel);
    if (art.kind == Kind::Panel || art.kind == Kind::Polygon) b.Field("radius", art.radius);
    if (key == "star") b.Field("inner", inner);
    if (key == "polygon") b.Field("corners", art.corners);
    if (key == "wedge") b.Field("angle", angle);
  }

  Art& art;
  std::string_view key;
  // Empty when the description gives none, which also decides whether a layer fills its parent.
  std::optional<Vec2> size;
  std::optional<int> count;
  Json shadow;
  Json glow;
  float inner = 0.5f;
  float angle = 30;
  bool isBlank = true;
};

// A radius, or [radius, colour].
Art::Haze ReadHaze(const Json& value, Color color, const ReadContext& context) {
  // A plain 12 is a radius in the given colour; null leaves the radius at 0, so there is no haze.
  Art::Haze haze{.color = color};
  if (value.IsNull()) return haze;
  ReadField(haze.radius, value.IsArray() ? value[0] : value, context);
  if (value.IsArray()) ReadField(haze.color, value[1], context);
  return haze;
}

// `source` holds the file's name on entry and its contents afterwards, so the name is kept for the
// ending and the messages.
void LoadFile(Art& art, const ReadContext& context) {
  const std::string name = art.source;
  std::optional<std::string> bytes = context.library ? context.library->File(name) : std::nullopt;
  if (!bytes) context.Fail("there is no picture file " + name);
  art.source = std::move(*bytes);
  // Must come before the size check, which reads SVG and bitmap files differently, and before
  // NaturalSize, which does the same.
  if (name.ends_with(".svg")) art.kind = Kind::Svg;
  if (!(art.kind == Kind::Svg ? ReadSvgSize(art.source) : ReadImageSize(art.source))) {
    context.Fail(name + " is not a sound PNG, JPEG or SVG picture");
  }
}

void ShapeCorners(Description& description, const ReadContext& context) {
  constexpr int kStarPoints = 5, kPolygonSides = 6, kRays = 12;
  Art& art = description.art;
  // Runs for every kind. With at least one stop, the count that defaults to the number of stops is
  // never 0; a wheel of three colours gets three sectors.
  if (art.fill.stops.empty()) art.fill.stops = {kWhite};
  const std::string_view key = description.key;
  art.count = description.count.value_or(key == "star"      ? kStarPoints
                                         : key == "polygon" ? kPolygonSides
                                         : key == "rays"    ? kRays
                                                         : static_cast<int>(art.fill.stops.size()));
  if (art.count < 1 || art.count > kMostCorners) context.Fail("count must be from 1 to 360");
  // Checked before WedgeCorners, which divides by the sine of half the angle. Other kinds pass
  // with the default of 30.
  if (description.angle <= 0 || description.angle > 180) context.Fail("angle must be up to 180");
  // A star of 5 has 10 corners, 36 degrees apart, as tips and notches take turns.
  if (key == "star") art.corners = CornersOnCircle(2 * art.count, description.inner);
  if (key == "wedge") art.corners = WedgeCorners(description.angle);
  if (key == "polygon" && art.corners.empty()) art.corners = CornersOnCircle(art.count, 1);
  // Catches listed corners as well as small counts: a polygon of 2 or a star of 1 has only two.
  if (art.kind == Kind::Polygon && art.corners.size() < 3) context.Fail("too few corners");
}

// A given size wins, then the one the content suggests, then the default square. An SVG must state
// a size of its own even when one is given.
Vec2 NaturalSize(const Description& description, const ReadContext& context) {
  const Art& art = description.art;
  std::optional<Vec2> size;
  if (art.kind == Kind::Image) size = ReadImageSize(art.source);
  if (art.kind == Kind::Svg && !(size = ReadSvgSize(art.source))) {
    context.Fail("an SVG picture needs a viewBox, or a width and a height");
  }
  if (art.kind == Kind::Text) size = kDefaultTextSize;
  // The first layer sets the size of the whole; each layer has its size by now.
  if (!art.layers.empty()) size = art.layers.front().size;
  if (description.key == "wedge") {
    // A wedge of 60 degrees is 128 wide and 128 high, one of 30 about 66 wide.
    size = kDefaultSize * Vec2(2 * ClockwiseFromTop(description.angle / 2).x, 1);
  }
  return description.size.value_or(size.value_or(kDefaultSize));
}

void CheckRanges(const Art& art, const ReadContext& context) {
  constexpr float kLargestScale = 4;
  const auto check = [&](std::string_view name, float value, float least, float most) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(value >= least && value <= most)) context.At(name).Fail("out of range");
  };
  for (const int axis : {0, 1}) {
    check("size", art.size[axis], 1, Bitmap::kMaxSide);
    check("at", art.layout.at[axis], -Bitmap::kMaxSide, Bitmap::kMaxSide);
  }
  check("radius", art.radius, 0, Bitmap::kMaxSide);
  check("bevel", art.bevel, 0, kLongestLength);
  check("slice", art.slice, 0, kLongestLength);
  check("shadow", art.shadow.radius, 0, kLongestLength);
  check("glow", art.glow.radius, 0, kLongestLength);
  // A negative inset lets a layer stick out of its parent.
  check("inset", art.layout.inset, -kLongestLength, kLongestLength);
  check("scale", art.layout.scale, 0, kLargestScale);
  check("opacity", art.opacity, 0, 1);
}

}  // namespace

void FieldType<Art>::Read(Art& art, const Json& value, const ReadContext& context) {
  const Json keys = Expanded(value, context);
  // If a description has several kind keys, the first in the table wins.
  const auto* kind = std::ranges::find_if(kKinds, [&](auto& each) { return keys.Has(each.first); });
  if (kind == std::end(kKinds)) context.Expected("a picture", value);

  // Replaces the whole Art, so nothing from an earlier read lingers.
  art = {.kind = kind->second,
         .text = {.fontSize = kDefaultFontSize, .weight = FontWeight::Black, .shrink = true}};
  Description description{art, kind->first};
  ReadField(description, keys, context);

  art.shadow = ReadHaze(description.shadow, kDefaultShadow, context.At("shadow"));
  art.glow = ReadHaze(description.glow, kWhite, context.At("glow"));
  if (art.kind == Kind::Image) LoadFile(art, context);
  // Without the key, the text style keeps its own gradient.
  if (art.kind == Kind::Text && keys.Has("color")) art.text.gradient = art.fill;
  ShapeCorners(description, context);
  art.size = NaturalSize(description, context);
  // Only a size that was written counts: a layer that merely has a natural size still fills its
  // parent.
  art.layout.hasOwnSize = description.size.has_value();
  CheckRanges(art, context);
}

}  // namespace lumora
