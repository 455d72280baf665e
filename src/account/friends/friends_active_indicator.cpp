/*
 * Turns a player's online state and the seconds since their last login into a toggle and a short
 * text. Show hides the text for an active player; otherwise LastLogin words the time in the
 * largest unit that fits.
 */
#include "account/friends/friends_active_indicator.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace lumora {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;

std::string Ago(int count, std::string_view unit) {
  return fmt::format("{} {}{} ago", count, unit, count == 1 ? "" : "s");
}

// Division drops the remainder: 7199 seconds give "1 Hour ago" and 172800 give "2 Days ago". Under
// a minute the quotient is 0, which max raises to "1 Min ago".
std::string LastLogin(int seconds) {
  if (seconds >= kDay) return Ago(seconds / kDay, "Day");
  if (seconds >= kHour) return Ago(seconds / kHour, "Hour");
  return Ago(std::max(seconds / kMinute, 1), "Min");
}

}  // namespace

LUMORA_COMPONENT(FriendsActiveIndicator);

void FriendsActiveIndicator::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_toggle", _toggle);
  b.Field("_text", _text);
}

void FriendsActiveIndicator::Show(bool isActive, int loginSeconds) {
  _toggle->SetOn(isActive);
  _text->SetNodeActive(!isActive);
  if (isActive) return;
  _text->SetText(LastLogin(loginSeconds));
  _text->SetColor(loginSeconds >= kDay ? kGray : kWhite);
}

}  // namespace lumora
