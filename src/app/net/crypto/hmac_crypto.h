#pragma once

#include <optional>
#include <string>
#include <string_view>

// Digests as lower-case hexadecimal text, and Base64. Texts are taken as ASCII, with "?" for every
// other character; only `HashSha1` takes them as UTF-8. Without a key, `KEY` serves.
namespace lumora::HMacCrypto {

using Key = std::optional<std::string_view>;

std::string KEY();

std::string HashSha1(std::string_view text);
// None for an empty text.
std::optional<std::string> ComputeHmac(std::string_view text, Key key = {});
// Empty for no bytes. A `length` of 0 is the length of `bytes`; a range beyond them throws.
std::string ComputeHmac(std::string_view bytes, size_t offset, size_t length, Key key = {});
std::string Base64Encode(std::string_view text);
// Throws a `CryptoError` for anything but Base64.
std::string Base64Decode(std::string_view text);
std::string Md5Sum(std::string_view text);

}  // namespace lumora::HMacCrypto
