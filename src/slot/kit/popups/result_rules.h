#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/coins.h"

// The rules by which the games' popups present a win: which buttons, how the amount is written and
// at what size. They hold no state, so a popup's `Style` names them as values.
namespace lumora {

// The free-spin result "popup type" that a game works out and hands to its popup.
enum class ResultButtons { ShareAndCollect = 1, Collect = 2, OK = 3 };

// 1 for a win of the total bet or more by a player who is not a guest, 2 for another win of the
// total bet or more or for a smaller win, 3 for none.
ResultButtons ResultButtonsFor(Coins win, Coins totalBet, bool isGuest);
// For the player who is playing.
ResultButtons ResultButtonsFor(Coins win, Coins totalBet);
inline ResultButtons GetResultPopupType(Coins win, Coins totalBet) {
  return ResultButtonsFor(win, totalBet);
}

// The class of a run's win. A game's popup may name it as its own `WinType`.
enum class WinClass { GOOD = 0, NORMAL = 1, BAD = 2 };

// GOOD for the total bet or more (so also for nothing against a bet of 0), NORMAL for a smaller
// win, BAD for none.
WinClass WinClassFor(Coins win, Coins totalBet);

// Which of the share, collect and OK buttons a showing offers.
struct OfferedButtons {
  bool share = false;
  bool collect = false;
  bool ok = false;
  friend bool operator==(const OfferedButtons&, const OfferedButtons&) = default;
};

enum class ButtonRule {
  // Share as popup type 1; collect for any win, OK for none.
  ByWin,
  // GOOD: share unless a guest, and collect; NORMAL: collect; BAD: OK.
  ByWinClass,
  // The popup type that the game passes: 1 share and collect, 2 collect, 3 OK, another none.
  ByPopupType,
  // Share as popup type 1, and otherwise collect, or otherwise OK. A jackpot's popup, which
  // passes no bet, thus shares unless the player is a guest.
  ShareElseCollect,
  ShareElseOK,
  // Share and collect as popup type 1, and otherwise OK.
  ShareAndCollectElseOK,
  // The same, but nothing won has OK alone whatever the bet.
  ShareAndCollectForAWinElseOK,
  // Share unless a guest, and collect, for any win; OK for none.
  ShareAnyWin,
  // Share unless a guest, and collect, whatever the win.
  ShareAndCollect,
  // Share unless a guest, and collect, whatever the win; OK beside them for none.
  ShareAndCollectWithOKForNone,
  // Share unless a guest, and nothing else: the popup closes by its timer or by sharing.
  ShareOnly,
  // Collect whatever the win, and nothing else.
  CollectOnly,
  // Collect whatever the win, and share unless a guest for any win.
  CollectAndShareAnyWin,
  // Collect whatever the win, and share as popup type 1.
  CollectAndShareByBet,
  // Collect and share, whatever the win, to every player: a guest's share only closes.
  CollectAndShareForEveryone,
};

struct WinShown {
  Coins win = 0;
  Coins totalBet = 0;
  bool isGuest = true;
  int popupType = 0;  // For `ByPopupType`.
};

OfferedButtons ButtonsFor(ButtonRule rule, const WinShown& shown);

// How an amount is written: a prefix ("", "$", "$ ") and its digits.
struct AmountFormat {
  enum class Digits {
    Grouped,         // "{0:#,##0}": "1,234", and "0".
    GroupedOrBlank,  // "##,###": "1,234", and nothing at all for 0.
    Plain,           // "1234".
  };
  std::string_view prefix;
  Digits digits = Digits::Grouped;
};

std::string FormatAmount(Coins amount, AmountFormat format = {});

// Whether an amount takes a unit once it reaches its bound, or only once it passes it.
enum class UnitBound { Above, Reached };
// `amount` in whole units: in the first of T, B, M and K of which it passes (or reaches) `least`,
// rounded half away from zero, with thousands separators ("1,235K"); below that the amount itself
// ("99,999").
std::string WholeUnitText(Coins amount, Coins least, UnitBound bound);

// From `above` (exclusive) on, an amount is written at `size`.
struct FontStep {
  Coins above = 0;
  float size = 0;
};
// The size of the last step whose bound the amount passes, and otherwise `baseSize`. The steps go
// up by their bounds.
float FontSizeFor(Coins amount, float baseSize, std::span<const FontStep> steps);

// The art that shows a count, of arts for counts going up: the one of the greatest count not above
// it, and the first for less. -1 for no arts.
int ArtIndexFor(int count, std::span<const int> artCounts);
inline int ArtIndexFor(int count, std::initializer_list<int> artCounts) {
  return ArtIndexFor(count, std::span(artCounts.begin(), artCounts.size()));
}

}  // namespace lumora
