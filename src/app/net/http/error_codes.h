#pragma once

// The codes that a failed operation carries. They are plain numbers because the server may send
// any.
namespace lumora {

namespace ClientError {
enum Code : int {
  UNKNOWN_SLOT = 10001,
  INVALID_ENTERDATA = 10002,
  INVALID_BETDATA = 10003,
  SLOTMACHINE_NULL = 10004,
  ICON = 10005,
  ICON_VIP = 10006,
  INVALID_BALANCE = 10007,
  INVALID_JSON = 10008,
  STRING_NULL = 10009,
  REFERENCE_NULL = 10010,
  INVALID_PROTO = 10011,
  DECRYPT_FAIL = 10012,
  DECRYPTED_DATA_NULL = 10013,
  FAIL_LOAD_SLOT = 10101,
  FB_INIT = 11000,
  FB_LOGIN = 11001,
  FB_PERMISSION = 11002,
  FB_PROFILE = 11003,
  WWW_NETWORK = 12000,
  WWW_HTTP = 12001,
  HTTP_NOT_FINISHED = 12010,  // Every fault of transport; the only code that is retried.
  HTTP_INVALID_STATUS = 13000,
};
}  // namespace ClientError

namespace ServerError {
enum Code : int {
  ERROR_INVALID_PROTOCOL = 10,
  ERROR_INVALID_ID = 11,
  ERROR_ALREADY_CLAIMED = 12,
  ERROR_INVALID_NAME = 13,
  ERROR_WAIT_SPIN_PROSESSING = 28,
  NO_RESPONSE_FROM_GAME_SERVER = 401,
  REQ_EXCEEDED = 1000,
  REQ_MAX_YOUR_FRIENDS = 1001,
  REQ_FULL_OF_FRIENDS = 1002,
};
}  // namespace ServerError

}  // namespace lumora
