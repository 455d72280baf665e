#pragma once

#include <type_traits>

namespace lumora {

class ISingleton {
 public:
  // Forgets the instance; the next `Instance()` makes a new one.
  virtual void Release() = 0;

 protected:
  ~ISingleton() = default;

  template <class T>
  static constexpr void RefusePublicConstructor() {
    static_assert(!std::is_default_constructible_v<T>,
                  "T has at least one accesible ctor making it impossible to enforce singleton "
                  "behaviour");
  }
};

}  // namespace lumora
