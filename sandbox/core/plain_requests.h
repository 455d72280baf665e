#pragma once

#include <string_view>

#include "sandbox/sandbox.h"

// What is served outside the envelope.
namespace lumora::sandbox {

inline constexpr std::string_view kVersionPath = "login/version.php";
inline constexpr std::string_view kContentPath = "content/";

Response VersionCheck(const Settings& settings);
// A file of the packed content tree; `path` is relative to it and comes from outside.
Response ContentFile(const Settings& settings, std::string_view path);
Response NotFound();

}  // namespace lumora::sandbox
