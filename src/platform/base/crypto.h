#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Digests and ciphers. Arguments and results are raw bytes held in strings; encoding.h turns them
// into text.
namespace lumora::crypto {

constexpr size_t kAesKeySize = 32;
constexpr size_t kAesBlockSize = 16;

std::string Md5(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string HmacSha1(std::string_view key, std::string_view bytes);

// AES-256-CBC with PKCS#7 padding. A key or IV of the wrong size throws std::invalid_argument.
std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
// None for an empty text, a partial block or bad padding (which is how a wrong key shows).
std::optional<std::string> AesDecrypt(std::string_view cipher, std::string_view key,
                                      std::string_view iv);

// Takes the same time wherever the two differ; for comparing signatures.
bool SecretsEqual(std::string_view a, std::string_view b);

// From the system's entropy, for identifiers. Game code draws from the seeded generator instead.
std::string RandomBytes(size_t count);

}  // namespace lumora::crypto
