#pragma once

#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "sandbox/core/chance.h"
#include "sandbox/core/players.h"
#include "sandbox/core/refusal.h"
#include "sandbox/settings.h"

namespace lumora::sandbox {

class Catalogue;
class Features;

// One request while it is being answered. What it changes is kept only if it is not refused.
class Call {
 public:
  const std::string proto;
  const Json body;
  const std::string device;
  const int64_t nowMs;
  Player& player;
  // Becomes the reply's "data". The action, the balance and the popups are added for you.
  Json answer = JsonObject{};

  Players& players;
  Catalogue& games;
  Chance& chance;
  const Features& features;
  const Settings& settings;

  int64_t Now() const { return nowMs / 1000; }  // Unix seconds.
  const std::string& Action() const { return body["action"].AsString(); }

  // Fields that the request must have; it is refused when one is missing or of another kind.
  int64_t Number(std::string_view field) const;
  const std::string& Text(std::string_view field) const;
};

}  // namespace lumora::sandbox
