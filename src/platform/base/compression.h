#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Raw DEFLATE (RFC 1951): no zlib or gzip header.
namespace lumora {

constexpr size_t kMaxInflatedSize = size_t{64} << 20;

// At the fastest level.
std::string Deflate(std::string_view bytes);
// None for a stream that is malformed, cut short or inflates to more than `maxSize`.
std::optional<std::string> Inflate(std::string_view stream, size_t maxSize = kMaxInflatedSize);

}  // namespace lumora
