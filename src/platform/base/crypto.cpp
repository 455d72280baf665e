#include "platform/base/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace lumora::crypto {
namespace {

// OpenSSL takes a null pointer to mean "as before", so an empty view must point somewhere.
const unsigned char* In(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

void Require(bool succeeded) {
  if (!succeeded) throw std::runtime_error("the cryptographic library failed");
}

std::string Digest(const EVP_MD* algorithm, std::string_view bytes) {
  std::string digest(EVP_MD_get_size(algorithm), '\0');
  Require(EVP_Digest(In(bytes), bytes.size(), Out(digest), nullptr, algorithm, nullptr));
  return digest;
}

enum Direction { kDecrypt = 0, kEncrypt = 1 };

std::optional<std::string> Aes(Direction direction, std::string_view input, std::string_view key,
                               std::string_view iv) {
  if (key.size() != kAesKeySize || iv.size() != kAesBlockSize)
    throw std::invalid_argument("AES-256 needs a key of 32 bytes and an IV of 16");
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
      EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  Require(context &&
          EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, In(key), In(iv), direction));

  std::string output(input.size() + kAesBlockSize, '\0');
  int body = 0;
  int tail = 0;
  if (!EVP_CipherUpdate(context.get(), Out(output), &body, In(input),
                        static_cast<int>(input.size())) ||
      !EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail))
    return std::nullopt;
  output.resize(body + tail);
  return output;
}

}  // namespace

std::string Md5(std::string_view bytes) { return Digest(EVP_md5(), bytes); }
std::string Sha1(std::string_view bytes) { return Digest(EVP_sha1(), bytes); }
std::string Sha256(std::string_view bytes) { return Digest(EVP_sha256(), bytes); }

std::string HmacSha1(std::string_view key, std::string_view bytes) {
  std::string mac(EVP_MD_get_size(EVP_sha1()), '\0');
  Require(HMAC(EVP_sha1(), In(key), static_cast<int>(key.size()), In(bytes), bytes.size(), Out(mac),
               nullptr));
  return mac;
}

std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  return Aes(kEncrypt, plain, key, iv).value();
}

std::optional<std::string> AesDecrypt(std::string_view cipher, std::string_view key,
                                      std::string_view iv) {
  return Aes(kDecrypt, cipher, key, iv);
}

bool SecretsEqual(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(In(a), In(b), a.size()) == 0;
}

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  Require(RAND_bytes(Out(bytes), static_cast<int>(count)) == 1);
  return bytes;
}

}  // namespace lumora::crypto
