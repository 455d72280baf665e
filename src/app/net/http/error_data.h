#pragma once

#include <string>

namespace lumora {

// What went wrong with a reply, handed from one step of reading it to the next.
struct ErrorData {
  std::string errorMessage;
  int errorCode = 0;

  bool HasError() const { return errorCode > 0 || !errorMessage.empty(); }
  void SetError(std::string message, int code) { *this = {std::move(message), code}; }
  void Reset() { *this = {}; }
};

}  // namespace lumora
