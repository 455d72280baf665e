#include "app/net/crypto/aes256.h"

#include "app/net/crypto/crypto_error.h"
#include "platform/base/crypto.h"
#include "platform/base/envelope.h"

namespace lumora::AES256 {
namespace {

constexpr const char* kProblem = "The data is damaged, or was encrypted with another key.";

}  // namespace

std::string AES_encrypt(std::string_view text, std::string_view key, std::string_view iv) {
  return envelope::Encrypt(text, key, iv);
}

std::string AES_decrypt(std::string_view base64, std::string_view key, std::string_view iv) {
  return Decoded(envelope::Decrypt(base64, key, iv), kProblem);
}

std::string AES_decryptBytes(std::string_view bytes, std::string_view key, std::string_view iv) {
  return Decoded(crypto::AesDecrypt(bytes, key, iv), kProblem);
}

}  // namespace lumora::AES256
