#pragma once

#include "slot/app/screen/slot_ui_module.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/paged_paytable_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Text;

// The run's spins and its start button; Space starts at once. The popups of the game play
// nothing on their frames.
class Slot37_freeSpinStartPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::Close};
  }
  void OnDeactivate() override;
};

// The spins added, which close by themselves after a second.
class Slot37_FreeExtraSpinPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
  void OnDeactivate() override;
};

// A win of the total bet or more is congratulated, with "$ " and its digits, and shared unless the
// player is a guest (who gets OK); anything less shows the completed panel with OK alone. Space
// closes at once.
class Slot37_FreeSpinResultPopup final : public ResultPopup {
 public:
  void OpenForRun(const RunPopupFacts& facts) override;

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .amount = Amount::Written,
            .onSpace = SpaceAction::Close,
            .buttons = ButtonRule::ShareElseOK,
            .amountFormat = {.prefix = "$ "}};
  }
  void OnDeactivate() override;
};

// Kept ready by the game, which opens the framework's jackpot popup instead. Its share button
// closes it and shares nothing; Space does nothing.
class Slot37_JackpotPopup final : public GamePopup {
 public:
  void Bind(Binder& b) override;
  using GamePopup::Init;
  // The win with "$ " and thousands separators, and how many line bets it is.
  void Init(Coins winCoins, Coins lineBet, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }

 private:
  Ref<Text> _txtFreespinWonCoins;
  Ref<Text> _txtLineBet;
  Ref<Node> _btnShare;
  Ref<Node> _btnClose;
};

// Pages that nothing of the game opens.
class Slot37_PaytablePopup final : public PagedPaytablePopup {};

// The normal panel, or during a run the free one with the spins left.
class Slot37_FreeSpinCountSlotModule final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;

  void ShowFreespinCount(bool isFreeSpin);
  void OnFreespinProgress(int current, int total) override;

 private:
  Ref<Node> _bgNormal;
  Ref<Text> _freeSpinCountText;
  Ref<Node> _bgFree;
};

// The first of `progs`, counted to each time, in smaller type from a trillion up.
class Slot37_JackpotCountSlotModule final : public JackpotHUD {
 public:
  static constexpr Coins kLongAmount = 900'000'000'000;  // Above it, 28 points instead of 30.

  Slot37_JackpotCountSlotModule();
};

}  // namespace lumora
