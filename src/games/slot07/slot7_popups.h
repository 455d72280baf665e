#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

// The game's popups stand still: none plays an animation of its own.
class Slot7_FreespinsPopup final : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;

 private:
  Style GetStyle() const override { return {.intro = "", .loop = "", .spaceAfter = 1.0f}; }
  void OnClosing() override { PlaySFX(sfxStart); }

  SFXAudioClipInfo sfxStart;
};

// An announcement that only its own, shorter, time closes.
class Slot7_BriefPopup : public GamePopup {
 public:
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;

 protected:
  explicit Slot7_BriefPopup(float seconds) : m_seconds(seconds) {}

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }

  float m_seconds;
};

class Slot7_FreespinsRetriggerPopup final : public Slot7_BriefPopup {
 public:
  Slot7_FreespinsRetriggerPopup() : Slot7_BriefPopup(/*seconds=*/3.1f) {}
};

class Slot7_BonusPickPopup final : public Slot7_BriefPopup {
 public:
  Slot7_BonusPickPopup() : Slot7_BriefPopup(/*seconds=*/1.1f) {}
};

class Slot7_FreespinsResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;
  void onSpaceInput() override;

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .spaceAfter = 1.0f, .amount = Amount::Written};
  }

  bool bBiggerThanTotalBet = false;  // Space shares, whatever the win.
};

class Slot7_JackpotPopup final : public JackpotWinPopup {
 public:
  using JackpotWinPopup::Init;
  void Init(Coins nJackpotWon, int nJackpotType, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

 private:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .spaceAfter = 0.5f,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share};
  }
};

// The prize wheel as a popup. No step of the game opens it: the machine has a wheel of its own.
class Slot7_WheelBonusPopup final : public GamePopup {
 public:
  void Bind(Binder& b) override;
  using GamePopup::Init;
  void Init(int WheelValue, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void onSpaceInput() override { onWheelStart(); }
  void onWheelStart();

 private:
  Routine Opening() override;
  Routine SpinWheel();

  Ref<Node> Wheel;
  Ref<Node> WheelIntro;
  Ref<Node> WheelPannel;
  Ref<Skeleton> anmWheel;
  int m_wheelValue = 0;
};

}  // namespace lumora
