/*
 * Compares the client's hashing, signing and encryption with fixed expected texts, so a change to
 * the format shows up even if both directions still agree with each other. The fixture derives its
 * keys from one session id, and the expected texts hold for that id. Requests are encrypted by the
 * cipher directly, while replies pass through GetDecryptedJson, which decrypts, unpacks and parses
 * them.
 */
#include "app/net/crypto/hmac_crypto.h"
#include "app/net/crypto/lm_crypto.h"
#include "app/net/http/reply_reading.h"
#include "platform/base/encoding.h"
#include "platform/device/launch_options.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

// The expected texts were made with the openssl commands of docs/protocol.md, "The envelope".
class CryptoTest : public PlatformTest {
 protected:
  CryptoTest() { cipher.CreateSessionID("device-1"); }

  LMCrypto cipher;
};

// The letter outside ASCII makes an error in the handling of UTF-8 visible.
constexpr char kPayload[] = R"({"name":"Zoë","userid":"7"})";
constexpr char kSealed[] = "i6i56SvVckcM8FE1x1g1/wR0aBhPX+lp9AZMAO8q3j4=";
constexpr char kSealedCompressed[] = "Flzke6rJQfDUJFs8W3zXLbWT++VPbzXht/FgB8DFev0=";

TEST_F(CryptoTest, SignsAndEncryptsRequestsAsOpensslDoes) {
  EXPECT_EQ(cipher.HMACKey, "ef6531a766c1e415452abd343e768bd1ee73fe6b");
  EXPECT_EQ(cipher.AESKey, "d166b37795a2238b474c334de5d0a81a");
  EXPECT_EQ(
      cipher.Encrypt(R"({"vars":"a|b","name":"Zoë"})"),
      "kNlycH1sB0Se4EFaZ46P0F5fds1LpadGey9hdxnOegXp+xDX1hFst/92Z7NnDjK7rmYP4vzo98RuYAZLaQ4B0j3y"
      "1ZnqLKXm6TROi82JF5M=");
  // An empty text is not passed through as empty; it too gives a full encrypted text.
  EXPECT_EQ(cipher.Encrypt(""), "hDczPzoFj0BQI+C0PbFCXkhVSJ08UBqEE8EEFz7klhJBU9eDnrH35GSGMtT5Avjk");
}

TEST_F(CryptoTest, EachSessionIdGivesItsOwnKeysAgain) {
  cipher.UpdateHMACKey("changed");
  cipher.UpdateAESKey("changed");
  // Creating the session id again derives both keys anew and so overwrites the changed ones.
  cipher.CreateSessionID("device-1");
  EXPECT_EQ(cipher.HMACKey, "ef6531a766c1e415452abd343e768bd1ee73fe6b");
  EXPECT_EQ(cipher.AESKey, "d166b37795a2238b474c334de5d0a81a");
  cipher.CreateSessionID("device-2");
  EXPECT_EQ(cipher.HMACKey, "8199a34ee1be896c07f77d9cce8b62d2c0eda98e");
  EXPECT_EQ(cipher.AESKey, "27363ded27b0d4132faf372abdaa3df9");
  EXPECT_EQ(cipher.SessionID(), "device-2");
}

TEST_F(CryptoTest, ReadsRepliesMadeWithOpensslAsUtf8) {
  // Only an encode_gz of 1 means that the data is compressed; without the field, or with 2, it is
  // decrypted and parsed directly. The loop takes copies, because the call replaces "data" in
  // place.
  for (Json reply : {JsonObject{{"data", kSealed}}, JsonObject{{"data", kSealed}, {"encode_gz", 2}},
                     JsonObject{{"data", kSealedCompressed}, {"encode_gz", 1}}}) {
    ErrorData error;
    GetDecryptedJson(reply, cipher, error);
    EXPECT_EQ(error.errorMessage, "");
    EXPECT_EQ(reply["data"].Dump(), kPayload);
  }
  // Compressing returns Base64 text, but decompressing takes the raw bytes, hence the decoding in
  // between.
  EXPECT_EQ(cipher.GZipDecompress(*FromBase64(cipher.GZipCompress(kPayload))), kPayload);
}

TEST_F(CryptoTest, TakesTheIvFromTheCommandLine) {
  // Has to be set before the session id is created, since that is when the cipher takes it over.
  // The text is 16 bytes long, the block size of AES.
  Service<LaunchOptions>().iv = "another 16 bytes";
  cipher.CreateSessionID("device-1");
  EXPECT_EQ(cipher.IV, "another 16 bytes");
  // A different IV raises no error here; the text just comes out different.
  EXPECT_NE(cipher.Decrypt(kSealed), kPayload);
}

TEST_F(CryptoTest, GuardsAPreferenceForOneDevice) {
  std::string value = "12345";
  LMCrypto::PrefsEncrypt(value, "device-1");
  EXPECT_EQ(value, "ZThuSEtxQlRLT290MS9IVkhQSytWZz09");
  EXPECT_THROW(LMCrypto::PrefsDecrypt(value, "device-2"), CryptoError);
  // The failed attempt above must leave the value untouched, or this one could not restore it.
  LMCrypto::PrefsDecrypt(value, "device-1");
  EXPECT_EQ(value, "12345");
}

TEST_F(CryptoTest, HMacCryptoTakesTextsAsAscii) {
  using namespace HMacCrypto;
  // These functions replace the letter outside ASCII by one question mark, so their sum differs
  // from that of LMCrypto, which hashes the UTF-8 bytes.
  EXPECT_EQ(Md5Sum("Zoë"), "0a2f3e47d23dce308f395dbcc0330f8e");
  EXPECT_EQ(LMCrypto::MD5("Zoë"), "fb44af73417cf03c023d098e7f07c114");
  EXPECT_EQ(HashSha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(ComputeHmac("Zoë"), "37e56492e10c57ee2fc26e283812bf5b91cca991");
  EXPECT_EQ(ComputeHmac("abcd", 1, 2, "key"), "bef3ce11bc3e902f3e993553150e998679173fb9");
  EXPECT_THROW(ComputeHmac("abcd", 1, 0), std::out_of_range);
  // Empty input has two results: no value when no range is given, and an empty text for the range
  // 0, 0.
  EXPECT_EQ(ComputeHmac(""), std::nullopt);
  EXPECT_EQ(ComputeHmac("", 0, 0), "");
  EXPECT_EQ(Base64Decode(Base64Encode("Zoë")), "Zo?");
}

}  // namespace
}  // namespace lumora
