#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The names of an `enum class`, taken from the compiler so that no table repeats them. Enumerators
// from -1 to 126 are seen.
namespace lumora {
namespace detail {

struct Enumerator {
  int value;
  std::string_view name;
};

inline constexpr int kFirstEnumerator = -1;
inline constexpr int kEnumeratorCount = 128;

std::vector<Enumerator> ParseEnumerators(std::string_view signature);

template <auto... Values>
constexpr const char* Signature() {
  return __PRETTY_FUNCTION__;
}

template <class E, int... I>
constexpr const char* SignatureOf(std::integer_sequence<int, I...>) {
  return Signature<static_cast<E>(I + kFirstEnumerator)...>();
}

template <class E>
const std::vector<Enumerator>& Enumerators() {
  static const auto all =
      ParseEnumerators(SignatureOf<E>(std::make_integer_sequence<int, kEnumeratorCount>()));
  return all;
}

std::string_view NameOf(const std::vector<Enumerator>& all, int value);
std::optional<int> ValueOf(const std::vector<Enumerator>& all, std::string_view name);

}  // namespace detail

// Empty for a value that has no name.
template <class E>
std::string_view EnumName(E value) {
  return detail::NameOf(detail::Enumerators<E>(), static_cast<int>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
  const std::optional<int> value = detail::ValueOf(detail::Enumerators<E>(), name);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// In ascending order.
template <class E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const auto& each : detail::Enumerators<E>()) values.push_back(static_cast<E>(each.value));
  return values;
}

}  // namespace lumora
