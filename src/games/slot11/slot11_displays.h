#pragma once

#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/picks/jackpot_pick_board.h"

namespace lumora {

// The jackpots in two groups that take turns: GRAND and MEGA, then MAJOR and MINOR.
class Slot11_JackpotHUD final : public JackpotHUD {};

// The moon board: its intro sounds 0.8 s in with the music, and at the end the won moons play
// their pick again while the others fade.
class Slot11_Minigame final : public JackpotPickBoard {
 public:
  Slot11_Minigame() {
    introName = "Jackpot_Intro";
    introSoundAt = 0.8f;
    musicWithIntro = true;
    wonName = pickName;
    otherName = "nopick";
  }
};

}  // namespace lumora
