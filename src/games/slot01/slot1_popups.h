#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The counts stay as the template has them. Each opening plays once and then holds its last pose.
class Slot1_FreespinsPopup final : public AnnouncementPopup {
 public:
 private:
  Style GetStyle() const override {
    return {.intro = m_IsExtra ? "Extra" : "Start",
            .loop = "",
            .lockedFor = 1.0f,
            .buttonsShownAfter = 1.0f,
            .fadeOut = 0.2f};
  }
};

// The popup stays, whatever else is pressed, until a share reports back.
class Slot1_FreeSpinsResultPopup final : public ResultPopup {
  Style GetStyle() const override {
    return {.intro = "Result",
            .loop = "",
            .lockedFor = 1.0f,
            .buttonsShownAfter = 1.0f,
            .fadeOut = 0.2f,
            .holdsWhileSharing = true,
            .buttons = ButtonRule::ByWinClass};
  }
  void OnClosing() override { HideButtons(); }
};

// Shows a win, also in line bets, or a jackpot. No step of the game opens it.
class Slot1_SlotWinPopup final : public GamePopup {
 public:
  // When the loop takes over, and the popup may be closed.
  static constexpr float kWinLoopAfter = 3.333f;
  static constexpr float kJackpotLoopAfter = 0.333f;

  void Bind(Binder& b) override;

  using GamePopup::Init;
  void Init(bool isJackpot, Coins totalWinCoin, Coins currnetLineBet, int lines,
            float autoCloseDelay, CloseCallback onCloseCallback = {});

 private:
  Style GetStyle() const override {
    if (m_IsJackpot) {
      return {.loopAfter = kJackpotLoopAfter,
              .lockedFor = kJackpotLoopAfter,
              .onSpace = SpaceAction::None};
    }
    return {.intro = "start",
            .loopAfter = kWinLoopAfter,
            .lockedFor = kWinLoopAfter,
            .onSpace = SpaceAction::None};
  }

  Ref<Skeleton> m_WinSkel;
  Ref<Node> m_WinBox;
  Ref<AnimatedNumberCount> m_WinCoinsText;
  Ref<Text> m_LineBetText;
  Ref<Skeleton> m_JackpotSkel;
  Ref<AnimatedNumberCount> m_JackpotCoinsText;
  bool m_IsJackpot = false;
};

}  // namespace lumora
