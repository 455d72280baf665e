#include "app/framework/popups/popup_message.h"

#include "app/framework/awaitables/generic_yield_instruction.h"

namespace lumora {

PopupMessage PopupMessage::New(PopupMessage source, int errorCode) {
  if (errorCode > 0) source.message = WithErrorCode(source.message, errorCode);
  return source;
}

}  // namespace lumora
