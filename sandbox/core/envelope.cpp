/*
 * Derives both keys from the session's id once, in the constructor. Requests are decrypted and
 * then verified; replies are compressed if asked and then encrypted.
 */
#include "sandbox/core/envelope.h"

#include "platform/base/compression.h"
#include "platform/base/envelope.h"

namespace lumora::sandbox {

Envelope::Envelope(std::string_view sessionId, std::string iv)
    : m_signingKey(envelope::SigningKey(sessionId)),
      m_cipherKey(envelope::CipherKey(sessionId)),
      m_iv(std::move(iv)) {}

std::optional<std::string> Envelope::Open(std::string_view signedRequest) const {
  const auto plain = envelope::Decrypt(signedRequest, m_cipherKey, m_iv);
  return plain ? envelope::Verify(*plain, m_signingKey) : std::nullopt;
}

std::string Envelope::Seal(std::string_view payload, bool compressed) const {
  // Deflating has to come first, because encrypted bytes hardly shrink.
  const std::string plain = compressed ? Deflate(payload) : std::string(payload);
  return envelope::Encrypt(plain, m_cipherKey, m_iv);
}

}  // namespace lumora::sandbox
