#pragma once

#include "app/net/crypto/crypto_interface.h"

namespace lumora {

// The envelope's cipher (docs/protocol.md, "The envelope"), which also guards the saved ids.
class LMCrypto final : public ICrypto {
 public:
  // The 16 bytes shared with the server: those of `--iv`, or else the setting's.
  static std::string DEFAULT_IV();

  const std::string& SessionID() const override { return m_sessionId; }
  void UpdateAESKey(std::string key) override { AESKey = std::move(key); }
  void UpdateIV(std::string iv) override { IV = std::move(iv); }
  void UpdateHMACKey(std::string key) { HMACKey = std::move(key); }
  const std::string& CreateSessionID(std::string sessionId) override;

  std::string Encrypt(std::string_view json) const override;
  std::string Decrypt(std::string_view base64) const override;
  std::string DecryptByte(std::string_view bytes) const override;
  std::string GZipCompress(std::string_view text) const override;
  std::string GZipDecompress(std::string_view bytes) const override;

  // These four give lower-case hexadecimal text.
  static std::string MD5(std::string_view text);
  static std::string CreateHMACKey(std::string_view text);
  static std::string CreateAESKey(std::string_view text);
  static std::string ComputeHMAC(std::string_view json, std::string_view key);

  // To and from Base64 of Base64 of the cipher bytes.
  static void PrefsEncrypt(std::string& value, std::string_view keyText);
  static void PrefsDecrypt(std::string& value, std::string_view keyText);

  std::string HMACKey;
  std::string AESKey;
  std::string IV;

 private:
  std::string m_sessionId;
  // The keys that follow from an id, which every reply names again.
  std::string m_keysOf;
  std::string m_hmacKeyOfId;
  std::string m_aesKeyOfId;
};

}  // namespace lumora
