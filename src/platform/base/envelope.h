#pragma once

#include <optional>
#include <string>
#include <string_view>

// The steps of the envelope (docs/protocol.md) that the client and the sandbox have in common.
namespace lumora::envelope {

// Both keys are hexadecimal text, and are used as that text's bytes.
std::string SigningKey(std::string_view sessionId);
std::string CipherKey(std::string_view sessionId);

std::string Signature(std::string_view body, std::string_view signingKey);
// The body, a bar and the signature.
std::string Sign(std::string_view body, std::string_view signingKey);
// The body of such a text; none when its signature is wrong.
std::optional<std::string> Verify(std::string_view signedText, std::string_view signingKey);

// To and from Base64 text.
std::string Encrypt(std::string_view plain, std::string_view cipherKey, std::string_view iv);
std::optional<std::string> Decrypt(std::string_view text, std::string_view cipherKey,
                                   std::string_view iv);

}  // namespace lumora::envelope
