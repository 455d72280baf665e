#pragma once

#include <string>
#include <string_view>

namespace lumora {

// The answer to a web payment.
struct FBPayResponse {
  static constexpr int kCancelled = -200;

  struct Response {
    int error_code = 0;
    std::string error_message;
    std::string payment_id;
    std::string amount;
    std::string currency;
    std::string quantity;
    std::string request_id;
    std::string status;
    std::string signed_request;
  };

  // What the text lacks stays empty.
  static FBPayResponse Parse(std::string_view rawJson);
  std::string ToString() const;

  std::string callback_id;
  Response response;
};

}  // namespace lumora
