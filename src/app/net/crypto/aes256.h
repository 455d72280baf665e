#pragma once

#include <string>
#include <string_view>

// AES-256-CBC with PKCS#7 padding. What cannot be decrypted throws a `CryptoError`.
namespace lumora::AES256 {

// To and from Base64 text.
std::string AES_encrypt(std::string_view text, std::string_view key, std::string_view iv);
std::string AES_decrypt(std::string_view base64, std::string_view key, std::string_view iv);
std::string AES_decryptBytes(std::string_view bytes, std::string_view key, std::string_view iv);

}  // namespace lumora::AES256
