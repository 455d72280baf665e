#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json.h"

// Objects as CBOR bytes, or as the Base64 text of those. Reading throws for malformed input.
namespace lumora::Serializer {

// `FromJson` throws for a value that is not a T.
template <class T>
concept Serializable = requires(const T& object, const Json& json) {
  { object.ToJson() } -> std::same_as<Json>;
  { T::FromJson(json) } -> std::same_as<T>;
};

using Bytes = std::vector<uint8_t>;

namespace detail {
std::string ToText(const Json& value);
Bytes ToBytes(const Json& value);
Json FromText(std::string_view text);
Json FromBytes(const Bytes& bytes);
}  // namespace detail

std::string ObjectToStringSerialize(const Serializable auto& object) {
  return detail::ToText(object.ToJson());
}

Bytes ObjectToByteArraySerialize(const Serializable auto& object) {
  return detail::ToBytes(object.ToJson());
}

// None for empty text.
template <Serializable T>
std::optional<T> Deserialize(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return T::FromJson(detail::FromText(text));
}

template <Serializable T>
T Deserialize(const Bytes& byteData) {
  return T::FromJson(detail::FromBytes(byteData));
}

}  // namespace lumora::Serializer
