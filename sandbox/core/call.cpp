/*
 * Hands out a request's fields only after checking their kind; the read below each check relies on
 * `Refuse` not returning.
 */
#include "sandbox/core/call.h"

#include <fmt/format.h>

namespace lumora::sandbox {

int64_t Call::Number(std::string_view field) const {
  if (!body[field].IsInteger()) {
    Refuse(ErrorCode::InvalidRequest, fmt::format("\"{}\" must be an integer.", field));
  }
  return body[field].AsInt();
}

const std::string& Call::Text(std::string_view field) const {
  if (!body[field].IsString()) {
    Refuse(ErrorCode::InvalidRequest, fmt::format("\"{}\" must be a text.", field));
  }
  return body[field].AsString();
}

}  // namespace lumora::sandbox
