#pragma once

#include <string>
#include <vector>

#include "framework/popups/popup.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/graded_result_popup.h"
#include "slot/kit/popups/paged_paytable_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The start of free spins, which waits for its button, and the spins added, which closes by
// itself. Both are locked for their first second and fade away.
class Slot15_FreespinsPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = m_IsExtra ? "" : "pop_freegame",
            .loop = "",
            .lockedFor = 1,
            .buttonsShownAfter = 1,
            .fadeOut = 0.2f};
  }
};

// A good win, a small one or none, each with its own view and buttons. A share holds the popup
// until it answers.
class Slot15_FreeSpinsResultPopup final : public GradedResultPopup {
 public:
  using GradedResultPopup::Init;
  void Init(Coins coins, Coins totalBet, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override {
    Init(facts.coins, facts.totalBet, facts.closeAfter);
  }

 private:
  // Its views are still.
  Style GetStyle() const override { return AtRest(GradedResultPopup::GetStyle()); }
};

// The jackpot, with the animation of its count of gems. Space does nothing here, and a share holds
// the popup until it answers. The share shows from the opening and only ignores a tap for the first
// second.
class Slot15_JackpotPopup final : public JackpotWinPopup {
 public:
  using JackpotWinPopup::Init;
  void Init(Coins coins, float autoCloseDelay, CloseCallback onCloseCallback = {});

  int JACKPOT_COUNT = 0;  // Set before `Init`.

 protected:
  Style GetStyle() const override {
    return {.intro = m_animation,
            .loop = "",
            .lockedFor = 1,
            .greysButtonsWhileLocked = false,
            .onSpace = SpaceAction::None,
            .holdsWhileSharing = true,
            .buttons = ButtonRule::ShareOnly};
  }
  void OnClosing() override;

 private:
  std::string m_animation;
};

// Pages of the paytable, paged round in both directions.
class Slot15_PaytablePopup final : public PagedPaytablePopup {};

}  // namespace lumora
