#pragma once

#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"
#include "slot/kit/popups/result_rules.h"

namespace lumora {

// The retrigger, progressive and result popups rise into place at their first showing of a visit;
// kept for the visit, they stay where it left them.
inline constexpr float kSlot17PopupSlideSeconds = 0.5f;

// The start of free spins. Its own backdrop fades away over 2 s; Space and the button come alive
// after half a second.
class Slot17_FreespinsPopup final : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;
  using AnnouncementPopup::Init;
  void Init(int spins, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override { Init(facts.spins, facts.closeAfter); }
  // The button closes a tenth of a second after it is pressed.
  void OnPressedButton();
  void Close() override;

 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .buttonsUsableAfter = 0.5f, .spaceAfter = 0.5f};
  }

 private:
  Routine CloseShortly();
};

// Spins added to the run, as "1,234": it slides into place and closes itself after 3 s. Space does
// nothing.
class Slot17_RetriggerPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .onSpace = SpaceAction::None,
            .slideIn = kSlot17PopupSlideSeconds,
            .slidesFromWhereItStands = true,
            .closesAfter = 3,
            .countFormat = {.digits = AmountFormat::Digits::Grouped}};
  }
};

// The progressive of five to nine bucks, with the art of the count and of its tier.
class Slot17_JackpotPopup final : public JackpotWinPopup {
 public:
  void Bind(Binder& b) override;
  using JackpotWinPopup::Init;
  void Init(int bucks, Coins prize, float autoCloseDelay, CloseCallback onCloseCallback = {});

  int m_bucksCnt = 0;

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .spaceAfter = 0.5f,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .slideIn = kSlot17PopupSlideSeconds,
            .slidesFromWhereItStands = true,
            .buttons = ButtonRule::ShareElseCollect,
            .amountFormat = {.prefix = "$"}};
  }
  void OnClosing() override;

 private:
  Ref<Node> buck5;
  Ref<Node> buck6;
  Ref<Node> buck7;
  Ref<Node> buck8;
  Ref<Node> buck9;
  Ref<Node> grand;     // The tier of nine.
  Ref<Node> corventa;  // Of five to eight.
};

// The run's win, with the buttons of the popup type that the machine works out.
class Slot17_FreespinResultPopup final : public ResultPopup {
 public:
  using ResultPopup::Init;
  void Init(Coins coins, ResultButtons popupType, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override {
    Init(facts.coins, GetResultPopupType(facts.coins, facts.totalBet), facts.closeAfter);
  }

  int m_nPopupType = -1;

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .spaceAfter = 0.5f,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .slideIn = kSlot17PopupSlideSeconds,
            .slidesFromWhereItStands = true,
            .buttons = ButtonRule::ByPopupType,
            .amountFormat = {.prefix = "$"}};
  }
};

// The five progressives, nine bucks first.
class Slot17_JackpotHUD final : public JackpotHUD {};

}  // namespace lumora
