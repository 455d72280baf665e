#pragma once

#include <optional>
#include <string_view>

#include "platform/base/coins.h"

// The popups that start a run of free spins, add spins to it and end it, as values:
//
//   RunPopups GetRunPopups() const override {
//     return {.start = {.templateName = "Slot13_FreespinsPopup", .sound = "FreegameStep2",
//                       .music = PopupMusic::StopThenFreeSpinMusic},
//             .extra = {.templateName = "Slot13_FreespinsPopup", .closeAfter = 3},
//             .result = {.templateName = "Slot13_FreespinsResultPopup", .sound = "TotalPopupSFX",
//                        .music = PopupMusic::Stop}};
//   }
//
// The machine keeps them ready while the game is on show and opens them in this order: the sound
// that `stopsSound` names ends (and the scatter sound, under `stopsScatterSound`), the music does
// as `music` says, `sound` starts (or, under `soundAsItShows`, waits for the popup to show), and
// `soundAhead` seconds later `OnRunPopupOpening` runs and the popup opens. Once it has closed the
// music comes back where `music` says so, and `OnRunPopupClosed` runs.
namespace lumora {

enum class RunPopupKind { Start, Extra, Result };

// What becomes of the music while a run's popup is up.
enum class PopupMusic {
  Keep,
  Pause,                  // Paused as it opens, and resumed as it closes.
  Stop,                   // Stopped as it opens.
  FadeOut,                // Faded out as it opens.
  StopThenFreeSpinMusic,  // Stopped as it opens; the free-spin music starts as it closes.
};

struct RunPopup {
  std::string_view templateName;  // In the game's bundle. None: the popup is the machine's default.
  std::string_view id;            // Its cache id; the template's name where empty.
  bool cached = true;             // Otherwise made from the bundle for each showing.
  float dim = 0.5f;               // How far the screen darkens behind it.
  float closeAfter = 30;          // Seconds before it closes by itself.
  bool keepsCount = false;        // An announcement shows its template's count, not the spins.

  // Names in the machine's `sounds`.
  std::string_view sound;
  // Played instead of `sound` by a result whose run won nothing; an empty name is silence.
  std::optional<std::string_view> noWinSound;
  std::string_view stopsSound;
  bool stopsScatterSound = false;  // The engine's scatter sound ends with `stopsSound`.
  PopupMusic music = PopupMusic::Keep;

  float soundAhead = 0;          // From the sound to the popup.
  bool soundAsItShows = false;   // `sound` starts as the popup shows, not as it is asked for.
  bool frameAfterClose = false;  // The routine ends a frame after the popup has closed.
};

struct RunPopups {
  RunPopup start;
  RunPopup extra;
  RunPopup result;
};

// What a run's popup is opened with.
struct RunPopupFacts {
  RunPopupKind kind = RunPopupKind::Start;
  int spins = 0;    // The run's, or those added.
  Coins coins = 0;  // The run's win, for its result.
  Coins totalBet = 0;
  float closeAfter = 30;  // Seconds.
  bool writesCount = true;

  bool IsExtra() const { return kind == RunPopupKind::Extra; }
};

// A popup that a run's popup entry may name. The kit's popup roles take the facts into their
// `Init`; a game's popup whose `Init` differs overrides it.
class RunPopupReceiver {
 public:
  virtual void OpenForRun(const RunPopupFacts& facts) = 0;

 protected:
  ~RunPopupReceiver() = default;
};

}  // namespace lumora
