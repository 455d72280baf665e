#pragma once

#include "slot/app/screen/slot_ui_module.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// How long the retrigger, result and jackpot popups take to rise into place. Each rises from where
// it stands: kept for the visit, it rises only at its first showing.
inline constexpr float kSlot12PopupRise = 0.5f;

// Space closes it once the first second is over.
class Slot12_FreespinsPopup final : public AnnouncementPopup {
 public:
  static constexpr float kSpaceAfter = 1;

  void Init(int freespinCnt, float autoCloseDelay, CloseCallback onCloseCallback = {});
  using AnnouncementPopup::Init;
  void OpenForRun(const RunPopupFacts& facts) override { Init(facts.spins, facts.closeAfter); }

 protected:
  Style GetStyle() const override { return {.intro = "", .loop = "", .spaceAfter = kSpaceAfter}; }
};

// Closes by itself after three seconds, long before its timer; Space never closes it.
class Slot12_FreespinsRetriggerPopup final : public AnnouncementPopup {
 public:
  static constexpr float kShownFor = 3;

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .onSpace = SpaceAction::None,
            .slideIn = kSlot12PopupRise,
            .slidesFromWhereItStands = true,
            .closesAfter = kShownFor};
  }
};

// The buttons of the popup type that the machine works out; after a second Space shares for type
// 1 and closes for the others. The amount reads "$ 1,234".
class Slot12_FreespinsResultPopup final : public ResultPopup {
 public:
  Routine JackpotShow();  // Takes a frame; nothing plays it.

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .spaceAfter = 1,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .slideIn = kSlot12PopupRise,
            .slidesFromWhereItStands = true,
            .buttons = ButtonRule::ByPopupType,
            .amountFormat = {.prefix = "$ "}};
  }
};

// Kept ready with the others, though a won jackpot shows the slot screen's own popup. The amount
// reads "$1,234".
class Slot12_JackpotPopup final : public JackpotWinPopup {
 public:
  // The count is not shown.
  void Init(int nBucksCnt, Coins BucksWonValue, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  using JackpotWinPopup::Init;
  Routine JackpotShow();  // Takes a frame; nothing plays it.

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .amount = Amount::Written,
            .onSpace = SpaceAction::None,
            .slideIn = kSlot12PopupRise,
            .slidesFromWhereItStands = true,
            .buttons = ButtonRule::ShareElseCollect,
            .amountFormat = {.prefix = "$"}};
  }
};

// The first progressive, on its one counter `m_Jackpot_9`.
class Slot12_JackpotHUD final : public JackpotHUD {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

 private:
  Ref<AnimatedNumberCount> m_Jackpot_9;
};

}  // namespace lumora
