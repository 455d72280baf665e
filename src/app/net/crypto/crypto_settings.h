#pragma once

#include <string>

#include "platform/scene/object.h"

namespace lumora {

class Binder;

// The fixed values of the ciphers, from the built-in resources.
class CryptoSettings final : public Object {
 public:
  static constexpr const char* NAME = "CryptoSettings";
  static constexpr const char* FULL_NAME = "CryptoSettings.json";

  // None when the file is missing.
  static Ref<CryptoSettings> Instance();

  void Bind(Binder& b);

  std::string iv;  // Hexadecimal.
  std::string hmacKey;
};

}  // namespace lumora
