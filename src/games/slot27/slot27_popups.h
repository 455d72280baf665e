#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The start of free spins: after half a second the count is written and, at the popup's first
// showing in a visit, it and the start button fade in; then Space closes it.
class Slot27_FreespinsPopup final : public AnnouncementPopup {
 public:
  using AnnouncementPopup::Init;
  void Init(int freespinCnt, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override { Init(facts.spins, facts.closeAfter); }

  int m_freespinCnt = 0;

 protected:
  Style GetStyle() const override { return {.intro = "", .loop = ""}; }
  Routine Opening() override;

 private:
  bool m_hasShown = false;  // In this visit: the count's and the button's fades have been made.
};

// The spins just added, as "+5": it fades in and closes itself about 2.3 s later. Space does
// nothing; its button closes it at once.
class Slot27_RetriggerPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override;
};

// The run's win, with the buttons of the popup type that the machine works out: collect and share,
// collect alone, or OK. It rises into place, a little above the middle, from where it stands: kept
// for the visit, it rises only at its first showing.
class Slot27_FreespinResultPopup final : public ResultPopup {
 public:
  static constexpr float kRiseSeconds = 0.5f;
  static constexpr float kRestingHeight = 20;

  using ResultPopup::Init;
  void Init(Coins FreespinWonCoins, ResultButtons nPopupType, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override {
    Init(facts.coins, ResultButtonsFor(facts.coins, facts.totalBet), facts.closeAfter);
  }

  Coins _winCoins = 0;
  int m_nPopupType = -1;

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .spaceAfter = 0.5f,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .slideIn = kRiseSeconds,
            .slideTo = kRestingHeight,
            .slidesFromWhereItStands = true,
            .buttons = ButtonRule::ByPopupType,
            .amountFormat = {.prefix = "$"}};
  }
  // The collect-and-share panel stands for the first type; the lone collect button for the second.
  void OfferButtons(const OfferedButtons& buttons) override;
};

}  // namespace lumora
