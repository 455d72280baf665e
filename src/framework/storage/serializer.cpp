/*
 * Carries Json values to CBOR bytes or Base64 text and back, as the untyped half of the header's
 * templates. Both ways of reading end in Decode, so malformed CBOR throws the same error from
 * either.
 */
#include "framework/storage/serializer.h"

#include <stdexcept>

#include "platform/base/encoding.h"

namespace lumora::Serializer::detail {
namespace {

Json Decode(std::string_view cbor) {
  std::optional<Json> value = Json::FromCbor(cbor);
  if (!value) throw std::runtime_error("The serialised object is malformed");
  return *std::move(value);
}

}  // namespace

std::string ToText(const Json& value) { return ToBase64(value.ToCbor()); }

Bytes ToBytes(const Json& value) {
  // Json gives CBOR as a string, so the bytes are copied into the vector, and FromBytes copies
  // them back.
  const std::string cbor = value.ToCbor();
  return {cbor.begin(), cbor.end()};
}

Json FromText(std::string_view text) {
  const std::optional<std::string> cbor = FromBase64(text);
  // Bad Base64 is told apart from bad CBOR by its own message.
  if (!cbor) throw std::runtime_error("The serialised text is not Base64");
  return Decode(*cbor);
}

Json FromBytes(const Bytes& bytes) { return Decode(std::string(bytes.begin(), bytes.end())); }

}  // namespace lumora::Serializer::detail
