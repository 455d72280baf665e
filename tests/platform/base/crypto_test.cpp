/*
 * Holds the digests, HMAC and AES to known answers written in hex, and checks that AES decryption
 * restores the plaintext and turns down shortened input.
 */
#include "platform/base/crypto.h"

#include <gtest/gtest.h>

#include "platform/base/encoding.h"

namespace lumora::crypto {
namespace {

TEST(Crypto, DigestsMatchThePublishedVectors) {
  EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(ToHex(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(ToHex(Sha256("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(ToHex(HmacSha1("Jefe", "what do ya want for nothing?")),
            "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
  EXPECT_EQ(ToHex(HmacSha1({}, {})), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
}

TEST(Crypto, AesMatchesTheNistVectorAndRefusesDamage) {
  const auto key = *FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const auto iv = *FromHex("000102030405060708090a0b0c0d0e0f");
  const auto plain = *FromHex("6bc1bee22e409f96e93d7e117393172a");

  const std::string cipher = AesEncrypt(plain, key, iv);
  // The plaintext fills one block exactly, so padding adds a whole second one. The known answer
  // covers the first block only.
  ASSERT_EQ(cipher.size(), 2 * kAesBlockSize);
  EXPECT_EQ(ToHex(cipher.substr(0, kAesBlockSize)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
  EXPECT_EQ(AesDecrypt(cipher, key, iv), plain);

  // Lengths 0 and 31 are not whole blocks of ciphertext. 16 is, but its plaintext ends in 0x2a,
  // which is too large for a padding count.
  for (const size_t kept : {0, 16, 31}) EXPECT_FALSE(AesDecrypt(cipher.substr(0, kept), key, iv));
  EXPECT_THROW(AesEncrypt(plain, "short", iv), std::invalid_argument);
}

}  // namespace
}  // namespace lumora::crypto
