/*
 * Builds rich text from a sprite tag, a space and a text or amount. Each function only picks its
 * icon, and the two forms of `WithIcon` do the rest.
 */
#include "app/core/text/emoji_font_util.h"

#include <fmt/format.h>

#include "app/framework/counters/number_count.h"

namespace lumora::EmojiFontUtil {
namespace {

// Places in "kit/text_icons".
enum class Icon {
  // These numbers are written into the tag as they stand, so each must match the place of its
  // sprite.
  Coin = 0,
  Gem = 1,
  Vip = 2,
  Separator = 3,
  ChallengePoint = 4,
  DailySpin = 7,
  Bingo = 8,
  ExtraBonus = 9,
};

// `GetBingo("x")` gives `<sprite=8> x`.
std::string WithIcon(Icon icon, std::string_view text) {
  return fmt::format("<sprite={}> {}", static_cast<int>(icon), text);
}

std::string WithIcon(Icon icon, std::integral auto amount) {
  return WithIcon(icon, NumberCount::ToComma(amount));
}

}  // namespace

std::string GetCoins(Coins coins) { return WithIcon(Icon::Coin, coins); }
std::string GetGem(int gems) { return WithIcon(Icon::Gem, gems); }
std::string GetVIP(int points) { return WithIcon(Icon::Vip, points); }
std::string GetExtraBonus(Coins coins) { return WithIcon(Icon::ExtraBonus, coins); }
std::string GetChallengePoint(int points) { return WithIcon(Icon::ChallengePoint, points); }
std::string GetDailySpin(std::string_view text) { return WithIcon(Icon::DailySpin, text); }
std::string GetBingo(std::string_view text) { return WithIcon(Icon::Bingo, text); }
// The empty text leaves the space after the tag, so the icon has a space on both sides.
std::string GetSeparater() { return " " + WithIcon(Icon::Separator, ""); }

}  // namespace lumora::EmojiFontUtil
