#pragma once

#include <string>
#include <string_view>

#include "app/net/crypto/crypto_error.h"

namespace lumora {

// The cipher of the envelope. Bytes are held in strings, and texts are their UTF-8 bytes.
class ICrypto {
 public:
  virtual ~ICrypto() = default;

  virtual const std::string& SessionID() const = 0;  // Empty until `CreateSessionID`.
  virtual void UpdateAESKey(std::string key) = 0;
  virtual void UpdateIV(std::string iv) = 0;
  // Derives the keys from the id, and returns it.
  virtual const std::string& CreateSessionID(std::string sessionId) = 0;

  // The "signed_request" of a body.
  virtual std::string Encrypt(std::string_view json) const = 0;
  virtual std::string Decrypt(std::string_view base64) const = 0;
  virtual std::string DecryptByte(std::string_view bytes) const = 0;
  // Raw DEFLATE: to Base64, but from bytes.
  virtual std::string GZipCompress(std::string_view text) const = 0;
  virtual std::string GZipDecompress(std::string_view bytes) const = 0;
};

}  // namespace lumora
