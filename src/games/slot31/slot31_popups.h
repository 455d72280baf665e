#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Text;

// The start of a run waits for its button or Space once its opening is over; extra spins show
// no button and close by themselves. Its "pop_start" plays once and holds.
class Slot31_FreespinsPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override;
  Routine Opening() override;
};

// The win of a free-spin run or of the dice game, in coins and in line bets, after a "pop_start"
// that plays once and holds. Only a run's win of the total bet or more may be shared.
class Slot31_FreespinsResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;

  using ResultPopup::Init;
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  void Init(Coins coins, Coins linebet, Coins totalBet, bool IsMinigame, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override;
  Routine Opening() override;
  void OfferButtons(const OfferedButtons& buttons) override;
  void OnClosing() override;

 private:
  Ref<Text> m_TextLineBet;
  bool m_IsMinigame = false;
};

}  // namespace lumora
