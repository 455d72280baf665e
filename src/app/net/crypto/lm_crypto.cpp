#include "app/net/crypto/lm_crypto.h"

#include "app/net/crypto/aes256.h"
#include "app/net/crypto/crypto_settings.h"
#include "platform/base/compression.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/envelope.h"
#include "platform/device/launch_options.h"
#include "platform/scene/fault.h"
#include "platform/scene/service.h"

namespace lumora {

std::string LMCrypto::DEFAULT_IV() {
  if (const auto& given = Service<LaunchOptions>().iv) return *given;
  std::string iv = FromHex(CryptoSettings::Instance()->iv).value_or("");
  if (iv.size() != crypto::kAesBlockSize) {
    throw Fault("CryptoSettings.json: iv must be 32 hexadecimal digits");
  }
  return iv;
}

const std::string& LMCrypto::CreateSessionID(std::string sessionId) {
  if (m_hmacKeyOfId.empty() || sessionId != m_keysOf) {
    m_hmacKeyOfId = CreateHMACKey(sessionId);
    m_aesKeyOfId = CreateAESKey(sessionId);
    m_keysOf = sessionId;
  }
  HMACKey = m_hmacKeyOfId;
  AESKey = m_aesKeyOfId;
  IV = DEFAULT_IV();
  return m_sessionId = std::move(sessionId);
}

std::string LMCrypto::Encrypt(std::string_view json) const {
  return AES256::AES_encrypt(envelope::Sign(json, HMACKey), AESKey, IV);
}

std::string LMCrypto::Decrypt(std::string_view base64) const {
  return AES256::AES_decrypt(base64, AESKey, IV);
}

std::string LMCrypto::DecryptByte(std::string_view bytes) const {
  return AES256::AES_decryptBytes(bytes, AESKey, IV);
}

std::string LMCrypto::GZipCompress(std::string_view text) const { return ToBase64(Deflate(text)); }

std::string LMCrypto::GZipDecompress(std::string_view bytes) const {
  return Decoded(Inflate(bytes), "The data is not a DEFLATE stream.");
}

std::string LMCrypto::MD5(std::string_view text) { return ToHex(crypto::Md5(text)); }

std::string LMCrypto::CreateHMACKey(std::string_view text) { return envelope::SigningKey(text); }

std::string LMCrypto::CreateAESKey(std::string_view text) { return envelope::CipherKey(text); }

std::string LMCrypto::ComputeHMAC(std::string_view json, std::string_view key) {
  return envelope::Signature(json, key);
}

void LMCrypto::PrefsEncrypt(std::string& value, std::string_view keyText) {
  value = ToBase64(AES256::AES_encrypt(value, CreateAESKey(keyText), DEFAULT_IV()));
}

void LMCrypto::PrefsDecrypt(std::string& value, std::string_view keyText) {
  const std::string inner = Decoded(FromBase64(value), "The value is not Base64.");
  value = AES256::AES_decrypt(inner, CreateAESKey(keyText), DEFAULT_IV());
}

}  // namespace lumora
