/*
 * Decides what a result popup shows for a win: the buttons it offers, how the amount is written,
 * its font size and its art. The functions keep no state, and only the `ResultButtonsFor` without
 * `isGuest` asks for the current user. `ButtonsFor` builds on both gradings of a win against its
 * bet, `ResultButtonsFor` and `WinClassFor`.
 */
#include "slot/kit/popups/result_rules.h"

#include <array>
#include <limits>

#include "app/net/user/user.h"
#include "framework/text/string_util.h"

namespace lumora {

ResultButtons ResultButtonsFor(Coins win, Coins totalBet, bool isGuest) {
  // At a bet of 100, a win of 0 gives OK, 40 gives Collect, and 100 goes on to the line below. At
  // a bet of 0, a win of 0 goes on as well.
  if (win < totalBet) return win == 0 ? ResultButtons::OK : ResultButtons::Collect;
  return isGuest ? ResultButtons::Collect : ResultButtons::ShareAndCollect;
}

ResultButtons ResultButtonsFor(Coins win, Coins totalBet) {
  return ResultButtonsFor(win, totalBet, User::Me().IsGuest());
}

WinClass WinClassFor(Coins win, Coins totalBet) {
  // Tested before the win is compared with 0, so nothing won against no bet is GOOD, not BAD.
  if (win >= totalBet) return WinClass::GOOD;
  return win > 0 ? WinClass::NORMAL : WinClass::BAD;
}

OfferedButtons ButtonsFor(ButtonRule rule, const WinShown& shown) {
  const bool isWin = shown.win != 0;
  const bool mayShare =
      ResultButtonsFor(shown.win, shown.totalBet, shown.isGuest) == ResultButtons::ShareAndCollect;
  switch (rule) {
    case ButtonRule::ByWin: return {.share = mayShare, .collect = isWin, .ok = !isWin};
    case ButtonRule::ByWinClass: {
      const WinClass winClass = WinClassFor(shown.win, shown.totalBet);
      return {.share = winClass == WinClass::GOOD && !shown.isGuest,
              .collect = winClass != WinClass::BAD,
              .ok = winClass == WinClass::BAD};
    }
    case ButtonRule::ByPopupType: {
      const auto type = static_cast<ResultButtons>(shown.popupType);
      return {.share = type == ResultButtons::ShareAndCollect,
              .collect = type == ResultButtons::ShareAndCollect || type == ResultButtons::Collect,
              .ok = type == ResultButtons::OK};
    }
    case ButtonRule::ShareElseCollect: return {.share = mayShare, .collect = !mayShare};
    case ButtonRule::ShareElseOK: return {.share = mayShare, .ok = !mayShare};
    case ButtonRule::ShareAndCollectElseOK:
      return {.share = mayShare, .collect = mayShare, .ok = !mayShare};
    case ButtonRule::ShareAndCollectForAWinElseOK: {
      // `mayShare` alone would let through a win of 0 against no bet; here that offers OK.
      const bool offers = isWin && mayShare;
      return {.share = offers, .collect = offers, .ok = !offers};
    }
    case ButtonRule::ShareAnyWin:
      return {.share = isWin && !shown.isGuest, .collect = isWin, .ok = !isWin};
    case ButtonRule::ShareAndCollect: return {.share = !shown.isGuest, .collect = true};
    case ButtonRule::ShareAndCollectWithOKForNone:
      return {.share = !shown.isGuest, .collect = true, .ok = !isWin};
    case ButtonRule::ShareOnly: return {.share = !shown.isGuest};
    case ButtonRule::CollectOnly: return {.collect = true};
    case ButtonRule::CollectAndShareAnyWin:
      return {.share = isWin && !shown.isGuest, .collect = true};
    case ButtonRule::CollectAndShareByBet: return {.share = mayShare, .collect = true};
    case ButtonRule::CollectAndShareForEveryone: return {.share = true, .collect = true};
  }
  // Reached only by a value that has no case, since each case returns.
  return {};
}

std::string FormatAmount(Coins amount, AmountFormat format) {
  std::string digits;
  switch (format.digits) {
    case AmountFormat::Digits::Grouped: digits = StringUtil::ToComma(amount); break;
    case AmountFormat::Digits::GroupedOrBlank:
      // For 0 the digits stay empty, but the prefix is still written.
      if (amount != 0) digits = StringUtil::ToComma(amount);
      break;
    case AmountFormat::Digits::Plain: digits = std::to_string(amount); break;
  }
  return std::string(format.prefix) + digits;
}

std::string WholeUnitText(Coins amount, Coins least, UnitBound bound) {
  struct Unit {
    Coins divisor;
    const char* suffix;
  };
  static constexpr std::array<Unit, 4> kUnits{
      {{1'000'000'000'000, "T"}, {1'000'000'000, "B"}, {1'000'000, "M"}, {1'000, "K"}}};
  for (const Unit& unit : kUnits) {
    // No amount could go past a bound that `Coins` cannot hold, so the unit is passed over before
    // the multiplication overflows.
    if (least > std::numeric_limits<Coins>::max() / unit.divisor) continue;
    const Coins from = least * unit.divisor;
    if (bound == UnitBound::Above ? amount > from : amount >= from) {
      // Rounds half up within the unit already chosen: with `least` at 1, 1,499 gives "1K", 1,500
      // gives "2K", and 999,999 gives "1,000K" rather than "1M".
      const Coins rounded =
          amount / unit.divisor + (amount % unit.divisor >= unit.divisor / 2 ? 1 : 0);
      return FormatAmount(rounded) + unit.suffix;
    }
  }
  return FormatAmount(amount);
}

float FontSizeFor(Coins amount, float baseSize, std::span<const FontStep> steps) {
  float size = baseSize;
  for (const FontStep& step : steps) {
    // The last step passed wins, so steps have to go up by `above`. An amount equal to `above`
    // does not pass it.
    if (amount > step.above) size = step.size;
  }
  return size;
}

int ArtIndexFor(int count, std::span<const int> artCounts) {
  if (artCounts.empty()) return -1;
  // Starts at the first art, which therefore also serves counts below its own: with 5, 10 and 15,
  // a count of 3 gives 0 and 12 gives 1.
  int index = 0;
  for (int i = 0; i < static_cast<int>(artCounts.size()); ++i) {
    if (artCounts[i] <= count) index = i;
  }
  return index;
}

}  // namespace lumora
