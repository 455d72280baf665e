#pragma once

#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/graded_result_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Skeleton;

// The start of a run, or spins added: its art plays "win", and after a second Space closes it and
// the start form shows its button.
class Slot18_FreespinsPopup final : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;

  using AnnouncementPopup::Init;
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override {
    Init(/*isExtra=*/false, autoCloseDelay, std::move(onCloseCallback));
  }
  void Init(bool isExtra, float autoCloseDelay, CloseCallback onCloseCallback = {});
  // The art tells no count.
  void OpenForRun(const RunPopupFacts& facts) override { Init(facts.IsExtra(), facts.closeAfter); }

 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .lockedFor = 1, .buttonsShownAfter = 1, .fadeOut = 0.2f};
  }
  void OnDeactivate() override;

 private:
  Ref<Skeleton> m_Skel_Free;
  Ref<Skeleton> m_Skel_FreeExtra;
};

// The run's win, with the buttons of its class; Space closes it once its second is over.
class Slot18_FreeSpinsResultPopup final : public GradedResultPopup {
 public:
  Slot18_FreeSpinsResultPopup() { showsAmountBeforeWriting = true; }

 protected:
  Style GetStyle() const override { return AtRest(GradedResultPopup::GetStyle()); }
};

// A jackpot of the vault: the tier's animation, the amount at once, and a share for a player who is
// not a guest, live after a second. Otherwise it closes by its timer; Space does nothing here.
class Slot18_JackpotPopup final : public JackpotWinPopup {
 public:
  using JackpotWinPopup::Init;
  void Init(Coins totalWinCoin, float autoCloseDelay, int type, CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override;
  void OnClosing() override;

 private:
  int m_Type = 0;
};

// The four jackpots, GRAND first. The tier won shows its highlight in place of its amount, and
// the others rest in their set-up pose. Its child number 2 is the game's title.
class Slot18_JackpotHUD final : public JackpotHUD {
 public:
  static constexpr int kTitleChild = 2;

  Slot18_JackpotHUD() {
    hidesWonAmount = true;
    hidesOtherHighlights = false;
  }
  void AppearJackpotSymbol(int targetIndex) { SetJackpotState(targetIndex); }
};

}  // namespace lumora
