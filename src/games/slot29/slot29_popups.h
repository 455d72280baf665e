#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/paged_paytable_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The start of free spins, and the spins added, which has no button and closes only by its timer.
// Its animation plays once at half speed and then loops; it fades away as it closes.
class Slot29_FreeSpinsPopup final : public AnnouncementPopup {
 public:
  static constexpr float kIntroTimeScale = 0.5f;
  static constexpr float kReadyAfterIntro = 0.333f;

 protected:
  Style GetStyle() const override {
    return {.loop = "", .onSpace = CloseUnlessExtra(), .fadeOut = 0.2f};
  }
  Routine Opening() override;
  // The start button goes as the popup fades.
  void OnClosing() override { HideButtons(); }
  void OnDeactivate() override;
};

// The run's win counting up under a congratulation, or the run's end for no win. Locked until
// its animation has played and the front has faded in; Space shares where sharing is offered.
class Slot29_FreeSpinsResultPopup final : public ResultPopup {
 public:
  static constexpr float kFrontFadeIn = 0.5f;

  void Bind(Binder& b) override;
  using ResultPopup::Init;
  void Init(Coins coins, Coins totalBet, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override {
    Init(facts.coins, facts.totalBet, facts.closeAfter);
  }

 protected:
  Style GetStyle() const override;
  void OnDeactivate() override;

 private:
  Ref<Node> m_Front;
  bool m_isComplete = false;  // Nothing was won.
};

// The paytable's pages, paged round. Nothing in the game opens it.
class Slot29_PaytablePopup final : public PagedPaytablePopup {};

}  // namespace lumora
