#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumora::sandbox {

// The server's side of the cipher that wraps one session's requests and replies
// (docs/protocol.md, "The envelope").
class Envelope {
 public:
  Envelope(std::string_view sessionId, std::string iv);

  // The body of a "signed_request"; none when it does not decrypt or its signature is wrong.
  std::optional<std::string> Open(std::string_view signedRequest) const;
  // The "data" of a reply.
  std::string Seal(std::string_view payload, bool compressed) const;

 private:
  std::string m_signingKey;
  std::string m_cipherKey;
  std::string m_iv;
};

}  // namespace lumora::sandbox
