/*
 * Turns picture descriptions written as JSON into pictures and checks their size, identity, pixels
 * and encoded form. The fixture parses under a fixed file name, which the error test looks for in
 * the fault, and the pixel helper sends the parsed picture through PNG and back. The layer tests
 * compare two routes to the same image: a shape or group drawn inside a larger description, and
 * the same thing painted alone and then cropped or composited by hand. The last tests feed
 * decoding with whole, cut and altered bytes.
 */
#include "platform/render/picture.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "platform/render/raster/fonts.h"
#include "platform/render/raster/image_codec.h"
#include "platform/render/raster/rasterize.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Pixel values here have colour already multiplied by alpha, as the half-faded red {128, 0, 0,
// 128} in later tests shows. Empty therefore means all four channels are zero, not just alpha.
constexpr Pixel kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kEmpty{};

class PictureTest : public PlatformTest {
 protected:
  // The library may stay null as long as the description names no file or palette entry. `where`
  // is the name that a Fault has to carry.
  static Picture Parse(const std::string& json, Library* library = nullptr) {
    return Picture::Parse(Json::Parse(json).value(), {.library = library, .where = "art.json"});
  }
  // What is compared is the picture after encoding and decoding, so an expected pixel must also
  // survive the PNG round trip.
  static Bitmap Pixels(const std::string& json) { return DecodeImage(Parse(json).EncodePng()); }
};

TEST_F(PictureTest, KnowsItsSizeFromItsDescription) {
  // The shadow of 9 adds nothing to the stated 30 x 20. The viewBox is separated by commas, and
  // `stroke-width` stands before `width` so that a search for the bare word would wrongly give 3
  // instead of 7.
  const std::pair<const char*, Vec2> cases[] = {
      {R"("🍒")", {128, 128}},
      {R"({"panel": "#f00", "size": [30, 20], "shadow": 9})", {30, 20}},
      {R"("<svg viewBox='0,0,40,10'/>")", {40, 10}},
      {R"("<svg stroke-width='3' width='7' height='9'/>")", {7, 9}},
      {R"([{"ellipse": "#fff", "size": [50, 60]}, "🍒"])", {50, 60}},
  };
  for (const auto& [json, size] : cases) EXPECT_EQ(Parse(json).Size(), size) << json;
}

TEST_F(PictureTest, AMalformedDescriptionNamesItsFile) {
  // The first file has a PNG signature but no usable chunks after it, so looking at the signature
  // alone would accept it. The second names itself, so following names has to end in a fault
  // rather than recurse without end.
  Library& library =
      MakeLibrary({{"bad.png", "\x89PNG\r\n\x1a\nshort"}, {"loop.json", R"(["@loop"])"}});
  // Each entry is wrong in its own way: an unknown key such as `raduis`, two shapes in one
  // description, a zero or huge size, too few corners, or a bad colour nested two lists deep.
  for (const char* json :
       {R"("cherry")", "5", R"({"size": 5})", R"({"panel": "#f00", "raduis": 3})",
        R"({"panel": "#f00", "ellipse": "#f00"})", R"({"panel": "#f00", "size": [0, 10]})",
        R"({"panel": "#f00", "size": 1e9})", R"({"star": "#f00", "count": 0})",
        R"({"polygon": "#f00", "corners": [[0, 0]]})", R"({"ellipse": "#f00", "border": 4})",
        R"("<svg/>")", R"("missing.png")", R"("bad.png")", R"([[{"halo": "nocolour"}]])",
        R"("@loop")"}) {
    EXPECT_THAT([&] { Parse(json, &library); }, ThrowsMessage<Fault>(HasSubstr("art.json")))
        << json;
  }
}

TEST_F(PictureTest, IdentityFollowsWhatNamesStandFor) {
  // Builds a new library on each call, so equal results must come from the contents that the names
  // lead to. The description itself is the same text every time.
  const auto in = [&](const std::string& color, const std::string& width) {
    Library& library = MakeLibrary({{"palette.json", R"({"main": ")" + color + R"("})"},
                                    {"a.svg", "<svg width='" + width + "' height='5'/>"}});
    return Parse(R"([{"panel": "@palette#main"}, "a.svg"])", &library);
  };
  EXPECT_EQ(in("#f00", "5"), in("#f00", "5"));
  EXPECT_NE(in("#f00", "5"), in("#00f", "5"));
  EXPECT_NE(in("#f00", "5"), in("#f00", "6"));

  // Where each value stands counts, and a text is taken as it is written.
  const std::pair<const char*, const char*> different[] = {
      {R"([{"panel": "#f00"}, {"panel": "#00f"}])", R"([{"panel": "#00f"}, {"panel": "#f00"}])"},
      {R"({"panel": "#f00", "size": [30, 20]})", R"({"panel": "#f00", "size": [20, 30]})"},
      {R"({"text": "@palette#main"})", R"({"text": "#f00"})"},
  };
  // The palette entry is the very "#f00" of the last pair. If a text were looked up like a colour,
  // both sides would become equal and that pair would fail.
  Library& library = MakeLibrary({{"palette.json", R"({"main": "#f00"})"}});
  for (const auto& [one, other] : different) {
    EXPECT_NE(Picture::Parse(Json::Parse(one).value(), {.library = &library}).Id(),
              Picture::Parse(Json::Parse(other).value(), {.library = &library}).Id())
        << one;
  }
}

TEST_F(PictureTest, PanelHasBorderAndRoundCorners) {
  const Bitmap panel =
      Pixels(R"({"panel": "#f00", "size": [60, 40], "radius": 12, "border": [4, "#00f"]})");
  // The border lies inside the 60 x 40. The corner pixel is about 16 from the centre of the
  // rounding at (12, 12), beyond the radius of 12; down the middle, rows 0 to 3 are border and row
  // 4 is the first of the fill.
  EXPECT_EQ(panel.At(0, 0), kEmpty);
  EXPECT_EQ(panel.At(30, 3), kBlue);
  EXPECT_EQ(panel.At(30, 4), kRed);
}

TEST_F(PictureTest, LayersArePlacedWithYUpAndTurnAnticlockwise) {
  const Bitmap art = Pixels(R"({"size": 100, "layers": [
      {"svg": "<svg viewBox='0 0 1 1'><rect width='1' height='1' fill='red'/></svg>", "size": 20, "at": [-40, 40]},
      {"panel": "#00f", "size": [80, 10], "rotation": 45}]})");
  // The centre is (50, 50), so "at" [-40, 40] lands on pixel (10, 10). The turned panel rises to
  // the right: (70, 29) is about 20 right and 20 up, on its axis, while (70, 70) mirrors it below
  // and would be blue if it turned clockwise.
  EXPECT_EQ(art.At(10, 10), kRed);
  EXPECT_EQ(art.At(70, 29), kBlue);
  EXPECT_EQ(art.At(70, 70), kEmpty);
}

TEST_F(PictureTest, ALayerLargerThanThePictureShowsThePieceOfItThatFallsThere) {
  // Painted alone, the shape is 300 x 240 pixels; laid 30 right and 20 down in a picture of
  // 100 x 60, its corner falls at (-70, -70).
  const char* shapes[] = {
      R"("rays": "#ff8000c0", "count": 7)",
      R"("halo": ["#fff", "#08f"])",
      R"("wheel": ["#f00", "#0f0", "#00f"], "count": 5, "border": [3, "#fff"])",
      R"("panel": ["#f00", "#00f"], "radius": 40, "bevel": 6, "gloss": 0.5)",
      R"("polygon": "#0f0", "corners": [[-1, -1], [1, -0.5], [0, 1]])",
  };
  for (const char* shape : shapes) {
    const std::string own = std::string(R"(, "size": [300, 240])");
    const Bitmap whole = Pixels("{" + std::string(shape) + own + "}");
    const Bitmap piece = Pixels(R"({"size": [100, 60], "layers": [{)" + std::string(shape) + own +
                                R"(, "at": [30, -20]}]})");
    ASSERT_EQ(whole.width, 300);
    ASSERT_EQ(piece.width, 100);
    // Counting gives one failure per shape instead of up to 6000, one for each pixel.
    int differing = 0;
    for (int y = 0; y < piece.height; ++y) {
      for (int x = 0; x < piece.width; ++x) {
        // Undoes the corner at (-70, -70): pixel (0, 0) of the piece is (70, 70) of the whole, and
        // the last, (99, 59), is (169, 129), still inside 300 x 240.
        const Pixel expected = whole.At(x + 70, y + 70);
        // A pixel of the whole with zero alpha may still carry colour, which laying it over
        // nothing does not keep, so it is compared as empty.
        differing += piece.At(x, y) != (expected.a == 0 ? kEmpty : expected);
      }
    }
    EXPECT_EQ(differing, 0) << shape;

    // The centre falls at x = 350, so the shape begins at x = 200, past the right edge at 100, and
    // nothing may be drawn.
    const Bitmap beside = Pixels(R"({"size": [100, 60], "layers": [{)" + std::string(shape) + own +
                                 R"(, "at": [300, 0]}]})");
    EXPECT_TRUE(std::ranges::all_of(beside.pixels, [](Pixel p) { return p == kEmpty; })) << shape;
  }
}

TEST_F(PictureTest, ALayerOfLayersGivesWhatItsOwnPictureLaidThereWould) {
  // Translucent layers over each other, pieces painted whole (an svg, a turned panel, an emoji
  // whose shadow reaches beyond the layer) and layers within layers; taller than the rows painted
  // at a time, and cut by the edges of the picture it lies in.
  const std::string layers = R"("size": [260, 230], "layers": [
      {"rays": "#ffffff40", "count": 9, "size": 300},
      {"halo": "#ff800080", "size": [200, 150], "at": [10, 20]},
      {"svg": "<svg viewBox='0 0 2 1'><rect width='1' height='1' fill='#00ff0088'/></svg>", "size": [120, 60], "at": [-40, -60]},
      {"panel": "#0000ff88", "size": [90, 20], "rotation": 30, "at": [50, 40]},
      {"emoji": "🍒", "size": 70, "at": [-80, 70], "shadow": 6},
      {"size": [150, 150], "at": [0, -40], "layers": [
        {"ellipse": "#ff00ff66", "size": [150, 100]}, {"panel": "#00ffff66", "size": [40, 160]}]}])";
  const std::string ground = R"("panel": ["#203040", "#604020"])";
  // These repeat the "at" and "size" written in the descriptions below and must change along with
  // them.
  const Vec2 at(23, -17), size(200, 180);
  Fonts fonts;
  for (const auto& [fading, scale] :
       {std::pair{"", 1.0f}, {"", 1.5f}, {R"(, "opacity": 0.7)", 1.5f}}) {
    // The opacity belongs to the whole group, so it is also in the picture painted alone; the
    // piece is already faded when it is laid.
    const Picture alone = Parse("{" + layers + fading + "}");
    const Picture laid = Parse(R"({"size": [200, 180], "layers": [{)" + ground + "}, {" + layers +
                               fading + R"(, "at": [23, -17]}]})");
    // The shadow in the layer gives the picture a margin: both pieces are laid by hand about its
    // centre.
    const Bitmap got = Rasterize(laid.GetArt(), size, scale, fonts).bitmap;
    Bitmap expected(got.width, got.height);
    const auto lay = [&](const Bitmap& piece, Vec2 centre) {
      // Negative where the piece is larger than the target, which puts its corner outside. Margins
      // aside, at scale 1.5 the piece is 390 wide against 300, so x is -45 + 34.5 = -10.5, and
      // rounding is needed to reach a whole pixel.
      const Vec2 spare(expected.width - piece.width, expected.height - piece.height);
      const glm::ivec2 corner(glm::round(spare / 2.0f + Vec2(centre.x, -centre.y) * scale));
      Composite(expected, piece, corner.x, corner.y);
    };
    // The ground goes first, because the translucent piece must blend over it.
    lay(Rasterize(Parse("{" + ground + R"(, "size": [200, 180]})").GetArt(), size, scale, fonts)
            .bitmap,
        Vec2(0));
    const Bitmap piece = Rasterize(alone.GetArt(), alone.Size(), scale, fonts).bitmap;
    // Makes sure the piece is really cut at the sides; otherwise the comparison would not cover
    // clipping.
    ASSERT_GT(piece.width, expected.width);
    lay(piece, at);

    int differing = 0;
    for (size_t i = 0; i < got.pixels.size(); ++i) differing += got.pixels[i] != expected.pixels[i];
    EXPECT_EQ(differing, 0) << scale << fading;
  }
}

TEST_F(PictureTest, AFadedPictureIsLaidOverNothingAtItsOpacity) {
  const Bitmap faded = Pixels(R"({"panel": "#f00", "size": [8, 4], "opacity": 0.5})");
  // Half of 255 is 127.5, rounded to 128, in both red and alpha.
  EXPECT_EQ(faded.At(3, 2), (Pixel{128, 0, 0, 128}));
  const Bitmap shaded = Pixels(
      R"({"size": 40, "layers": [{"panel": "#f00", "size": 20, "shadow": 4, "opacity": 0.5}]})");
  // The same value as without a shadow: a shadow showing through the half-clear panel would raise
  // the alpha above 128.
  EXPECT_EQ(shaded.At(20, 20), (Pixel{128, 0, 0, 128}));
}

TEST_F(PictureTest, FilesSurviveEncodingAndDamageIsRefused) {
  const std::string png = Parse(R"({"panel": "#ff000080", "size": [8, 4]})").EncodePng();
  const Picture decoded = Picture::Decode(png);
  EXPECT_EQ(decoded.Size(), Vec2(8, 4));
  EXPECT_EQ(DecodeImage(decoded.EncodePng()).At(1, 1), (Pixel{128, 0, 0, 128}));

  EXPECT_FALSE(Picture::Decode("<html>Not found</html>"));
  // The closing IEND chunk takes 12 bytes, so cutting 20 also damages the chunk before it.
  EXPECT_FALSE(Picture::Decode(png.substr(0, png.size() - 20)));
  // Overwrites six bytes just after the chunk's type, keeping the length of the file.
  EXPECT_FALSE(Picture::Decode(std::string(png).replace(png.find("IDAT") + 4, 6, "broken")));
  EXPECT_FALSE(Picture::Decode(EncodePng(Bitmap(Bitmap::kMaxSide + 1, 1))));
}

TEST_F(PictureTest, ReadsTheSizeOfAJpegPastOtherSegments) {
  using namespace std::string_literals;
  // The `s` suffix keeps the zero bytes, at the first of which a plain C string would end. `\4` is
  // octal because a hexadecimal escape would swallow the letters "ab" after it.
  const std::string jpeg = "\xff\xd8\xff\xe0\0\4ab\xff\xc0\0\x08\x08\0\x20\1\0\0\xff\xd9"s;
  EXPECT_EQ(Picture::Decode(jpeg).Size(), Vec2(256, 32));
  // Runs from the empty string to one byte short, so a file is refused even when only its last
  // byte is gone.
  for (size_t length = 0; length < jpeg.size(); ++length) {
    EXPECT_FALSE(Picture::Decode(jpeg.substr(0, length))) << length;
  }
}

}  // namespace
}  // namespace lumora
