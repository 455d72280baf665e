#include "app/net/crypto/hmac_crypto.h"

#include "app/net/crypto/crypto_error.h"
#include "app/net/crypto/crypto_settings.h"
#include "framework/text/string_util.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"

namespace lumora::HMacCrypto {
namespace {

std::string Ascii(std::string_view text) { return StringUtil::GetBytes(text).value_or(""); }

}  // namespace

std::string KEY() { return CryptoSettings::Instance()->hmacKey; }

std::string HashSha1(std::string_view text) { return ToHex(crypto::Sha1(text)); }

std::optional<std::string> ComputeHmac(std::string_view text, Key key) {
  if (text.empty()) return std::nullopt;
  return ComputeHmac(Ascii(text), 0, 0, key);
}

std::string ComputeHmac(std::string_view bytes, size_t offset, size_t length, Key key) {
  if (bytes.empty()) return {};
  if (length == 0) length = bytes.size();
  if (offset > bytes.size() || length > bytes.size() - offset) {
    throw std::out_of_range("ComputeHmac: the range lies beyond the bytes");
  }
  return ToHex(crypto::HmacSha1(key ? std::string(*key) : KEY(), bytes.substr(offset, length)));
}

std::string Base64Encode(std::string_view text) { return ToBase64(Ascii(text)); }

std::string Base64Decode(std::string_view text) {
  std::string bytes = Decoded(FromBase64(text), "The text is not Base64.");
  for (char& byte : bytes) {
    if (static_cast<unsigned char>(byte) > 127) byte = '?';
  }
  return bytes;
}

std::string Md5Sum(std::string_view text) { return ToHex(crypto::Md5(Ascii(text))); }

}  // namespace lumora::HMacCrypto
