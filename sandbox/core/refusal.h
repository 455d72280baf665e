#pragma once

#include <stdexcept>
#include <string>

namespace lumora::sandbox {

// What a reply carries as "errorCode".
enum class ErrorCode {
  InvalidRequest = 10,
  InvalidId = 11,
  AlreadyClaimed = 12,
  InvalidName = 13,
  UnknownAccount = 16,  // At login only: the client forgets its saved ids.
  GameServerFailure = 401,
  RequestsExceeded = 1000,
  OwnFriendsFull = 1001,
  OthersFriendsFull = 1002,
};

struct Refusal : std::runtime_error {
  Refusal(ErrorCode code, const std::string& message) : std::runtime_error(message), code(code) {}
  ErrorCode code;
};

// Ends the request with an error that the player may get to read. Nothing it changed is kept.
[[noreturn]] inline void Refuse(ErrorCode code, const std::string& message) {
  throw Refusal(code, message);
}

}  // namespace lumora::sandbox
