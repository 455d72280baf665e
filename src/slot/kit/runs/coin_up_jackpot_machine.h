#pragma once

#include <string_view>

#include "slot/app/machines/step_skip_slot_machine.h"

namespace lumora {

// A machine whose jackpot is told twice: during the win display the common coin-up counts the
// spin's win over the reels, and once the display is done the game's own jackpot popup shows it
// again. A result is a jackpot where the answer's `jackpot` is 1 or more.
//
//   JackpotStyle GetJackpotStyle() const override {
//     return {.countSound = "JackpotCountSFX", .pausesMusic = true, .coinUpSound = false,
//             .popupId = "Slot42JackpotPopup", .popupSound = "JackpotPopupSFX"};
//   }
//   // In the result, after `ShowWins`:
//   if (IsJackpot(result)) co_await ShowJackpotPopup(WinOf(result));
class CoinUpJackpotMachine : public StepSkipSlotMachine {
 public:
  // Sounds are names in the machine's `sounds`.
  struct JackpotStyle {
    // The win display. Without `marksHits` the cells are left to the replay of the pays.
    bool marksHits = false;
    // A big win or a jackpot starts the replay behind its popup from the win display, and the
    // jackpot's popup stops it as it closes.
    bool replaysBehindPopup = false;

    // The count. `countSound` plays over and over from its start, until the count ends or, with
    // `countSoundOutlastsCount`, until the jackpot's popup has closed.
    std::string_view countSound;
    bool countSoundOutlastsCount = false;
    bool withWinSound = false;  // The engine's win sound plays over the count.
    bool pausesMusic = false;   // Over the count.
    bool coinUpSound = true;    // The coin-up's own.
    // Once the display's hold is over the lines clear and the pays replay, the count going on.
    bool replaysDuringCount = false;

    // The game's popup, an `JackpotWinPopup` cached under `popupId`, and its sound.
    std::string_view popupId;
    std::string_view popupSound;
    bool stopsPopupSound = false;  // As the popup closes.
  };

  static bool IsJackpot(const SpinResult& result) { return result.jackpot >= 1; }

 protected:
  using StepSkipSlotMachine::StepSkipSlotMachine;

  virtual JackpotStyle GetJackpotStyle() const = 0;

  // Draws the lines and counts the win up, held for no less than the least time. A big win shows
  // no amounts, which its popup shows; a jackpot counts its amounts up in the coin-up and waits.
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  // Counts `coins` up in the common coin-up, as the style says; ends when it has closed.
  Routine CountJackpotUp(Coins coins);
  // Opens the game's popup with `coins` and waits for it.
  Routine ShowJackpotPopup(Coins coins);
};

}  // namespace lumora
