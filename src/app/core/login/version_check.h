#pragma once

#include <string>

#include "platform/base/json.h"
#include "platform/routines/routine.h"

// The first thing asked of the server, outside the envelope: how this client is to run.
namespace lumora::VersionCheck {

struct Answer {
  Json json;  // An object, or null when every attempt has failed.
  std::string error;
};

struct AppVersionData {
  std::string ToString() const;

  std::string appVersion;
  std::string bundleVersion;
};

Task<Answer> Request();
// Picks the version of the bundles. False when the answer has no list of versions.
bool ApplyVersionList(const Json& answer);
void ApplyClientSettings(const Json& answer);

}  // namespace lumora::VersionCheck
