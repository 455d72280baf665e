/*
 * Derives two keys from a session id, signs a body by appending its HMAC, and enciphers text to
 * Base64. The crypto functions supply raw bytes and the encoding functions make them text; signing
 * and enciphering are independent steps that the caller combines.
 */
#include "platform/base/envelope.h"

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"

namespace lumora::envelope {
namespace {

constexpr char kSeparator = '|';

}  // namespace

std::string SigningKey(std::string_view sessionId) { return ToHex(crypto::Sha1(sessionId)); }

// MD5 gives 16 bytes, so the hexadecimal text has the 32 characters that AES-256 needs as a key.
std::string CipherKey(std::string_view sessionId) { return ToHex(crypto::Md5(sessionId)); }

std::string Signature(std::string_view body, std::string_view signingKey) {
  return ToHex(crypto::HmacSha1(signingKey, body));
}

std::string Sign(std::string_view body, std::string_view signingKey) {
  return std::string(body) + kSeparator + Signature(body, signingKey);
}

std::optional<std::string> Verify(std::string_view signedText, std::string_view signingKey) {
  // The body may hold bars of its own.
  const size_t bar = signedText.rfind(kSeparator);
  if (bar == std::string_view::npos) return std::nullopt;
  const std::string_view body = signedText.substr(0, bar);
  // A signature is hexadecimal and holds no bar, so the last bar is the separator. The texts are
  // compared as written, in lower case.
  if (!crypto::SecretsEqual(Signature(body, signingKey), signedText.substr(bar + 1))) {
    return std::nullopt;
  }
  return std::string(body);
}

std::string Encrypt(std::string_view plain, std::string_view cipherKey, std::string_view iv) {
  return ToBase64(crypto::AesEncrypt(plain, cipherKey, iv));
}

std::optional<std::string> Decrypt(std::string_view text, std::string_view cipherKey,
                                   std::string_view iv) {
  const auto cipher = FromBase64(text);
  // A key or IV of the wrong size still throws, but only after the text has been read as Base64.
  return cipher ? crypto::AesDecrypt(*cipher, cipherKey, iv) : std::nullopt;
}

}  // namespace lumora::envelope
