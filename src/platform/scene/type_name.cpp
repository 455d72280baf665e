/*
 * Turns a type's mangled name into a short readable one, or starts from the mangled name when it
 * cannot be demangled.
 */
#include "platform/scene/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace lumora {

std::string TypeName(const std::type_info& type) {
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
  std::string name = readable ? readable : type.name();
  std::free(readable);
  // The order matters: "lumora::(anonymous namespace)::FrameCalls" loses both prefixes and becomes
  // "FrameCalls".
  for (const std::string_view prefix : {"lumora::", "(anonymous namespace)::"}) {
    if (name.starts_with(prefix)) name.erase(0, prefix.size());
  }
  return name;
}

}  // namespace lumora
