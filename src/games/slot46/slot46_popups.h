#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Image;

// A popup whose share button is a tick box: closing shares the win where the box is offered and
// ticked, and the popup closes when the share reports back, whatever its outcome.
template <class Base>
class Slot46_ShareOnClose : public Base {
 public:
  void Close() override;

 protected:
  void OnShowing() { m_isSharing = false; }

 private:
  bool m_isSharing = false;
};

// The start of free spins: its button pops in after a second, and then Space starts them too.
class Slot46_FreeSpinStartPopup final : public AnnouncementPopup {
  Style GetStyle() const override {
    return {.intro = "win",
            .loop = "",
            .lockedFor = 1,
            .buttonsShownAfter = 1,
            .buttonEntrance = Entrance::PopIn,
            .spaceAfter = 1};
  }
};

// The run's total, "$" and thousands separators, over a dim that darkens as it opens: collect (and
// the share box where the run won the total bet or more) for a win, OK for none.
class Slot46_FreeSpinResultPopup final : public Slot46_ShareOnClose<ResultPopup> {
 public:
  void Bind(Binder& b) override;
  using ResultPopup::Init;
  void Init(Coins coins, Coins totalBet, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenDimmed(float alpha);
  void CloseDimmed();

 private:
  Style GetStyle() const override {
    return {.intro = "win",
            .loop = "",
            .lockedFor = 1,
            .buttonsShownAfter = 1,
            .buttonEntrance = Entrance::PopIn,
            .spaceAfter = 1,
            .amount = Amount::Written,
            .amountFormat = {.prefix = "$"}};
  }
  void OnClosing() override { CloseDimmed(); }

  Ref<Image> _dimmed;
};

// A jackpot of five to nine eggs. Its animation goes by the count; the prize, then the share box
// (not for a guest) and the close button follow it in. It stays until it is closed.
class Slot46_JackpotPopup final : public Slot46_ShareOnClose<JackpotWinPopup> {
 public:
  static constexpr float kNeverCloses = 1000000;

  void Bind(Binder& b) override;
  using JackpotWinPopup::Init;
  // The delay handed in is not used.
  void Init(Coins winCoin, int bucksCount, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void OpenDimmed(float alpha);
  void CloseDimmed();
  int bucksCount() const { return _bucksCount; }

 private:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .amount = Amount::Written,
            .buttons = ButtonRule::ShareAnyWin,
            .amountFormat = {.prefix = "$"}};
  }
  Routine Opening() override;
  void OnClosing() override { CloseDimmed(); }

  Ref<Node> _shareImage;
  Ref<Image> _dimmed;
  int _bucksCount = 0;
};

}  // namespace lumora
