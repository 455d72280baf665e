#pragma once

#include "slot/kit/popups/result_popup.h"

namespace lumora {

// A run's win, graded by its class (`WinClassFor`): GOOD offers collect and, to a player who is not
// a guest, share; NORMAL collect; BAD only OK, with the view of no win (`m_Comp`) in place of the
// win's (`m_Cong`) and, unless `hidesAmountWithoutWin` is off, no amount. It is locked for its
// first second, when its buttons come, fades out over 0.2 s, hiding its buttons at once, and a
// share holds it until the share answers.
class GradedResultPopup : public ResultPopup {
 public:
  using WinType = WinClass;

  using ResultPopup::Init;
  // Nothing won against no bet, which is a GOOD run.
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override {
    Init(0, 0, autoCloseDelay, std::move(onCloseCallback));
  }
  void Init(Coins coins, Coins totalBet, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override {
    Init(facts.coins, facts.totalBet, facts.closeAfter);
  }

  WinType winType = WinType::BAD;
  bool isComp = false;  // The view of no win is shown.

 protected:
  Style GetStyle() const override {
    return {.lockedFor = 1,
            .buttonsShownAfter = 1,
            .fadeOut = 0.2f,
            .holdsWhileSharing = true,
            .buttons = ButtonRule::ByWinClass};
  }
  void OnClosing() override { HideButtons(); }

  // Where not, a BAD run counts its amount to 0 like any other.
  bool hidesAmountWithoutWin = true;
  // The amount is shown, or hidden for a BAD run, before it is written, so that it counts also
  // after a showing without a win; otherwise after, when it then shows at once.
  bool showsAmountBeforeWriting = false;
};

}  // namespace lumora
