#include "app/framework/awaitables/generic_yield_instruction.h"

#include <fmt/format.h>

namespace lumora {

std::string WithErrorCode(std::string_view message, int code) {
  return fmt::format("{}\n( ERROR CODE: {} )", message, code);
}

void AwaitableOperation::Done() {
  // A callback may drop the last other share of this operation.
  const auto keepAlive = weak_from_this().lock();
  m_isDone = true;
  CallCompletionCallbacks();
}

void AwaitableOperation::Fail(std::string_view message, int code) {
  m_errorMessage = code == kNoErrorCode ? std::string(message) : WithErrorCode(message, code);
  m_errorCode = code;
  m_hasFailed = true;
  Done();
}

}  // namespace lumora
