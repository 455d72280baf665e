#pragma once

namespace lumora {

// The numbers are saved, and sent to the server.
enum class SNSType {
  Google = 1,
  None = 10,
  AppleGameCenter = 11,
  GooglePlayGame = 12,
  Amazon = 13,
  Facebook = 14,
};

}  // namespace lumora
