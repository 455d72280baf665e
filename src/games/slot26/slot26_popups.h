#pragma once

#include <vector>

#include "framework/popups/popup.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/paged_paytable_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class AnimatedNumberCount;
class CanvasGroup;

// The start of free spins: the start motion plays, then the count and the start button show. The
// dragon flies off as it closes. A close is refused from one closing to the end of the next
// opening's motion; in the first opening after the popup is made it is taken at any time.
class Slot26_FreeSpinPopup final : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;
  using AnnouncementPopup::Init;
  void Init(int freeSpinCount, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override { Init(facts.spins, facts.closeAfter); }

 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
  Routine Opening() override;
  void OnClosing() override { m_hasClosed = true; }
  Routine Outro() override;
  void OnDeactivate() override;

 private:
  Ref<Node> _content;
  Ref<CanvasGroup> _contentGroup;
  Ref<Skeleton> _motionDragon;
  Ref<Skeleton> _motionStart;
  Ref<AnimatedNumberCount> _freeSpinCountText;
  int _freeSpinCount = 0;
  bool m_hasClosed = false;
};

// The run's total: the dragon and the total's motion bring in the amount and its button. A run
// that won nothing shows only the motion of the next round and an OK button.
class Slot26_FreeSpinResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;
  using ResultPopup::Init;
  void Init(Coins winCoin, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override { Init(facts.coins, facts.closeAfter); }

 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .amount = Amount::Written, .onSpace = SpaceAction::None};
  }
  Routine Opening() override;
  void OnClosing() override;
  void OnDeactivate() override;

 private:
  Ref<Node> _content;
  Ref<CanvasGroup> _contentGroup;
  Ref<Skeleton> _motionDragon;
  Ref<Skeleton> _motionTotal;
  Ref<Skeleton> _motionNext;
  Coins _winCoin = 0;
  bool _isComplete = false;  // The run won nothing.
  bool m_hasClosed = false;
};

class Slot26_PaytablePopup final : public PagedPaytablePopup {};

}  // namespace lumora
