/*
 * Checks Base64, hex, URL escapes and raw deflate streams on both good and bad input. Decoders
 * return an empty optional for bad input, except URL unescaping, which leaves a broken escape as
 * it stands.
 */
#include "platform/base/encoding.h"

#include <gtest/gtest.h>

#include "platform/base/compression.h"

namespace lumora {
namespace {

TEST(Encoding, Base64IsStrict) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(ToBase64(bytes), text);
    EXPECT_EQ(FromBase64(text), bytes);
  }
  EXPECT_EQ(FromBase64("Zm9v\r\nYmFy"), "foobar");
  EXPECT_EQ(FromBase64(" Zm\t9v\vYm\fFy\n"), "foobar");
  // These fail for missing, excess or early padding, for characters of the URL alphabet, and for a
  // byte outside ASCII.
  for (const char* bad : {"Zg", "Z===", "====", "Zg==Zg==", "Zm9v----", "Zm9v\xffYmFy", "Zm9v_mFy"})
    EXPECT_FALSE(FromBase64(bad)) << bad;
}

TEST(Encoding, HexNeedsWholeBytes) {
  EXPECT_EQ(FromHex("0aFF"), "\n\xff");
  for (const char* bad : {"abc", "0g", "-1", " 1"}) EXPECT_FALSE(FromHex(bad)) << bad;
}

TEST(Encoding, UrlEscapes) {
  EXPECT_EQ(UrlEscape("a b+/=~\xc3\xa9"), "a%20b%2B%2F%3D~%C3%A9");
  // A plus is read as a space, though escaping writes a space as %20.
  EXPECT_EQ(UrlUnescape("a+b%2B%c3%A9%zz%4"), "a b+\xc3\xa9%zz%4");
}

TEST(Compression, InflatesRawStreamsWithinTheLimit) {
  // 01 marks the final block as stored, 0200 is the length 2 with its low byte first, fdff is the
  // complement of that, and 6869 is the text.
  EXPECT_EQ(Inflate(*FromHex("010200fdff6869")), "hi");  // One stored block.
  EXPECT_EQ(Inflate(Deflate("")), "");

  const std::string large(100'000, 'x');
  const std::string stream = Deflate(large);
  EXPECT_EQ(Inflate(stream), large);
  // The limit is inclusive, and a result one byte over it is refused, not cut short.
  EXPECT_FALSE(Inflate(stream, large.size() - 1));
  EXPECT_FALSE(Inflate(stream.substr(0, stream.size() / 2)));
  // The low three bits of 0xff announce a final block of the reserved type 3.
  EXPECT_FALSE(Inflate("\xff\xff"));
}

}  // namespace
}  // namespace lumora
