#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace lumora {

// Input that cannot be decoded, decrypted or inflated. A wrong key shows as one too.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a step of decoding gave; a `CryptoError` that says `problem` when that is nothing.
inline std::string Decoded(std::optional<std::string> result, const char* problem) {
  if (!result) throw CryptoError(problem);
  return std::move(*result);
}

}  // namespace lumora
