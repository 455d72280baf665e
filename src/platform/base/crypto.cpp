/*
 * Wraps OpenSSL's digests, HMAC, AES, constant-time comparison and random generator in functions
 * that take and return raw bytes in strings. The digest functions share one helper, and both
 * directions of AES run through one routine that a flag steers. A library call that fails in setup
 * or hashing becomes an exception by way of `Require`, while a cipher text that cannot be read
 * comes back as none. The fetched algorithms are shared by all threads; the HMAC context belongs
 * to one thread.
 */
#include "platform/base/crypto.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace lumora::crypto {
namespace {

// OpenSSL takes a null pointer to mean "as before", so an empty view must point somewhere.
const unsigned char* In(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

// OpenSSL writes through this pointer and cannot grow the string, so `bytes` must have its full
// size beforehand.
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

// The int results passed here are 1 or 0. One that can be negative has to be compared with 1
// first, since -1 converts to true.
void Require(bool succeeded) {
  if (!succeeded) throw std::runtime_error("the cryptographic library failed");
}

// The algorithms are fetched from their provider once and kept: one that is named anew for each
// call is looked up again each time, which costs more than hashing or enciphering a short message.
// They are freed at exit before the library's own cleanup, which was registered before they were
// fetched.
struct Free {
  void operator()(EVP_MD* digest) const { EVP_MD_free(digest); }
  void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
  void operator()(EVP_MAC* mac) const { EVP_MAC_free(mac); }
  void operator()(EVP_MAC_CTX* context) const { EVP_MAC_CTX_free(context); }
};
template <class T>
using Owned = std::unique_ptr<T, Free>;

// Takes ownership of a freshly made object and throws on null, so a static set from it never holds
// null. When the initialiser throws, the static stays unset and the next call tries again.
template <class T>
Owned<T> Checked(T* made) {
  Require(made != nullptr);
  return Owned<T>(made);
}

std::string Digest(const EVP_MD* algorithm, std::string_view bytes) {
  std::string digest(EVP_MD_get_size(algorithm), '\0');
  Require(EVP_Digest(In(bytes), bytes.size(), Out(digest), nullptr, algorithm, nullptr));
  return digest;
}

const EVP_CIPHER* Aes256Cbc() {
  static const Owned<EVP_CIPHER> kCipher =
      Checked(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
  return kCipher.get();
}

// The values are those that EVP_CipherInit_ex expects for its last argument.
enum Direction { kDecrypt = 0, kEncrypt = 1 };

// Wrong sizes and a failed setup throw; a failure while the text is processed gives none.
std::optional<std::string> Aes(Direction direction, std::string_view input, std::string_view key,
                               std::string_view iv) {
  if (key.size() != kAesKeySize || iv.size() != kAesBlockSize)
    throw std::invalid_argument("AES-256 needs a key of 32 bytes and an IV of 16");
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
      EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  Require(context &&
          EVP_CipherInit_ex(context.get(), Aes256Cbc(), nullptr, In(key), In(iv), direction));

  // Padding adds 1 to 16 bytes, so one block more than the input is enough: 15 bytes become 16,
  // and 16 become 32.
  std::string output(input.size() + kAesBlockSize, '\0');
  int body = 0;
  int tail = 0;
  // Final writes behind the `body` bytes that the update wrote. When deciphering, it is also the
  // step that checks the padding, so output is complete only after it succeeds.
  if (!EVP_CipherUpdate(context.get(), Out(output), &body, In(input),
                        static_cast<int>(input.size())) ||
      !EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail))
    return std::nullopt;
  // Enciphering 20 bytes gives a body of 16 and a tail of 16, so the 36 bytes reserved shrink to
  // 32.
  output.resize(body + tail);
  return output;
}

}  // namespace

std::string Md5(std::string_view bytes) {
  static const Owned<EVP_MD> kMd5 = Checked(EVP_MD_fetch(nullptr, "MD5", nullptr));
  return Digest(kMd5.get(), bytes);
}

std::string Sha1(std::string_view bytes) {
  static const Owned<EVP_MD> kSha1 = Checked(EVP_MD_fetch(nullptr, "SHA1", nullptr));
  return Digest(kSha1.get(), bytes);
}

std::string Sha256(std::string_view bytes) {
  static const Owned<EVP_MD> kSha256 = Checked(EVP_MD_fetch(nullptr, "SHA256", nullptr));
  return Digest(kSha256.get(), bytes);
}

// Each thread keeps a context whose digest is set once, and keys it again for each message.
std::string HmacSha1(std::string_view key, std::string_view bytes) {
  static const Owned<EVP_MAC> kHmac = Checked(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
  thread_local const Owned<EVP_MAC_CTX> context = [] {
    Owned<EVP_MAC_CTX> made = Checked(EVP_MAC_CTX_new(kHmac.get()));
    // The parameter takes a pointer to non-const characters, hence an array of its own. The length
    // of 0 below makes OpenSSL measure the text.
    char digest[] = "SHA1";
    const OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end()};
    Require(EVP_MAC_CTX_set_params(made.get(), parameters));
    return made;
  }();
  std::string mac(EVP_MAX_MD_SIZE, '\0');
  size_t length = 0;
  // Init with a key starts the context afresh, so nothing of this thread's previous message enters
  // this one.
  Require(EVP_MAC_init(context.get(), In(key), key.size(), nullptr) &&
          EVP_MAC_update(context.get(), In(bytes), bytes.size()) &&
          EVP_MAC_final(context.get(), Out(mac), &length, mac.size()));
  // The buffer has room for the longest digest; SHA-1 fills 20 bytes of it.
  mac.resize(length);
  return mac;
}

std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  // Enciphering has no none to return: if it fails, `value` throws std::bad_optional_access.
  return Aes(kEncrypt, plain, key, iv).value();
}

std::optional<std::string> AesDecrypt(std::string_view cipher, std::string_view key,
                                      std::string_view iv) {
  return Aes(kDecrypt, cipher, key, iv);
}

bool SecretsEqual(std::string_view a, std::string_view b) {
  // The sizes must match before the bytes are compared, because CRYPTO_memcmp reads `a.size()`
  // bytes from both.
  return a.size() == b.size() && CRYPTO_memcmp(In(a), In(b), a.size()) == 0;
}

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  // RAND_bytes can return -1 as well as 0 on failure, so only 1 counts as success.
  Require(RAND_bytes(Out(bytes), static_cast<int>(count)) == 1);
  return bytes;
}

}  // namespace lumora::crypto
