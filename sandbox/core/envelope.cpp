#include "sandbox/core/envelope.h"

#include "platform/base/compression.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"

namespace lumora::sandbox {

Envelope::Envelope(std::string_view sessionId, std::string iv)
    : m_signingKey(ToHex(crypto::Sha1(sessionId))),
      m_cipherKey(ToHex(crypto::Md5(sessionId))),
      m_iv(std::move(iv)) {}

std::optional<std::string> Envelope::Open(std::string_view signedRequest) const {
  const auto cipher = FromBase64(signedRequest);
  if (!cipher) return std::nullopt;
  const auto plain = crypto::AesDecrypt(*cipher, m_cipherKey, m_iv);
  if (!plain) return std::nullopt;

  // The body may hold bars of its own.
  const size_t bar = plain->rfind('|');
  if (bar == std::string::npos) return std::nullopt;
  std::string body = plain->substr(0, bar);
  const std::string signature = ToHex(crypto::HmacSha1(m_signingKey, body));
  if (!crypto::SecretsEqual(signature, plain->substr(bar + 1))) return std::nullopt;
  return body;
}

std::string Envelope::Seal(std::string_view payload, bool compressed) const {
  const std::string plain = compressed ? Deflate(payload) : std::string(payload);
  return ToBase64(crypto::AesEncrypt(plain, m_cipherKey, m_iv));
}

}  // namespace lumora::sandbox
