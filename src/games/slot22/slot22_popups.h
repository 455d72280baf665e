#pragma once

#include <string_view>

#include "games/slot22/slot22.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The shown view alone fades in after 0.3 s, over a second; until then nothing closes it. The start
// view then waits for its button or Space, the extra one for its timer.
class Slot22_FreespinsPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override;
  Routine Opening() override;
};

// Share for a run that won the total bet (not for guests), collect for any win, OK for none. Only
// the content fades in; the frame stays at rest.
class Slot22_FreespinsResultPopup final : public ResultPopup {
 protected:
  Style GetStyle() const override;
};

// The won tier's background, which plays its animation once ("grand", "mega", "major" or "minor"),
// and the amount counting up as it drops in from three times its size. Share for a signed-in
// player, collect for a guest.
class Slot22_JackpotPopup final : public JackpotWinPopup {
 public:
  using JackpotWinPopup::Init;
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  void Init(Slot22::JACKPOT_TYPE type, Coins coins, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override;
  void OnClosing() override;

 private:
  std::string_view m_bgName = "minor";
};

}  // namespace lumora
