#pragma once

#include <utility>

#include "games/slot66/slot66.h"
#include "slot/kit/popups/game_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Text;

// The game's popups open over a short fade that locks them, and close over a fade of their own,
// except when their timer closes them, which it does at once.
template <class Role>
class Slot66_Popup : public Role {
 public:
  static constexpr float kFade = 0.3f;

 protected:
  using Style = typename Role::Style;
  static Style Fading(Style style) {
    style.fadeIn = kFade;
    style.lockedFor = kFade;
    style.fadeOut = kFade;
    return style;
  }
  // Closes at once, without the closing fade.
  void CloseAtOnce() {
    m_atOnce = true;
    this->Close();
  }
  Routine Outro() override {
    const bool atOnce =
        std::exchange(m_atOnce, false) || this->m_CloseType == AutoClosePopup::CloseType::AUTO;
    if (!atOnce) co_await Role::Outro();
  }

 private:
  bool m_atOnce = false;
};

// What the game is about and how to bet, on every entry.
class Slot66_BetguidePopup final : public Slot66_Popup<GamePopup> {
  Style GetStyle() const override { return Fading({}); }
};

// The start of a feature, in the feature's skin. The start button plays the closing fade; Space
// closes at once.
class Slot66_BonuspinPopup final : public Slot66_Popup<GamePopup> {
 public:
  void Bind(Binder& b) override;
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override {
    Init(Slot66::FEATURE_TYPE::FREE_SPIN, autoCloseDelay, std::move(onCloseCallback));
  }
  void Init(Slot66::FEATURE_TYPE type, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void onSpaceInput() override { CloseAtOnce(); }
  Slot66::FEATURE_TYPE type() const { return m_Type; }

 private:
  Style GetStyle() const override { return Fading({}); }

  Ref<Node> m_FreeSpinBG;
  Ref<Node> m_CoinRespinBG;
  Ref<Node> m_ClockSpinBG;
  Ref<Node> m_StartButton;
  Slot66::FEATURE_TYPE m_Type = Slot66::FEATURE_TYPE::FREE_SPIN;
};

// What a feature won, in the feature's skin: share from a win of the total bet (not for a guest),
// collect for any win, OK for none.
class Slot66_BonuspinResultPopup final : public Slot66_Popup<ResultPopup> {
 public:
  static constexpr FontStep kFontSteps[] = {{.above = 9'999'999, .size = 30},
                                            {.above = 99'999'999, .size = 28},
                                            {.above = 9'999'999'999, .size = 26}};

  void Bind(Binder& b) override;
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override {
    Init(0, 0, Slot66::FEATURE_TYPE::FREE_SPIN, autoCloseDelay, std::move(onCloseCallback));
  }
  void Init(Coins coins, Coins totalBet, Slot66::FEATURE_TYPE type, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

 private:
  Style GetStyle() const override {
    return Fading({.amount = Amount::Written,
                   .onSpace = SpaceAction::Share,
                   .buttons = ButtonRule::ByWin,
                   .fontSteps = kFontSteps});
  }

  Ref<Text> m_Coins_FreeSpin;
  Ref<Node> m_BG_FreeSpin_01;
  Ref<Node> m_BG_FreeSpin_02;
  Ref<Text> m_Coins_CoinRespin;
  Ref<Node> m_BG_CoinRespin_01;
  Ref<Node> m_BG_CoinRespin_02;
};

// A jackpot won, in its tier's skin: share unless a guest, and collect.
class Slot66_JackpotPopup final : public Slot66_Popup<JackpotWinPopup> {
 public:
  using JackpotWinPopup::Init;
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override {
    Init(Slot66::JACKPOT_TYPE::MINI, 0, autoCloseDelay, std::move(onCloseCallback));
  }
  void Init(Slot66::JACKPOT_TYPE type, Coins coins, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

 private:
  Style GetStyle() const override {
    return Fading({.amount = Amount::Written,
                   .onSpace = SpaceAction::Share,
                   .buttons = ButtonRule::ShareAndCollect});
  }
};

// A banner for respins that start or are won again; it closes itself once it has opened. Its
// opening holds it a moment after the fade, long enough to be read.
class Slot66_RespinPopup final : public Slot66_Popup<GamePopup> {
 public:
  static constexpr float kOpening = 1.2f;

  void Bind(Binder& b) override;
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override {
    Init(true, autoCloseDelay, std::move(onCloseCallback));
  }
  void Init(bool isRespin, float autoCloseDelay, CloseCallback onCloseCallback = {});

 private:
  Style GetStyle() const override {
    Style style = Fading({.onSpace = SpaceAction::None});
    style.closesAfter = kOpening;
    return style;
  }

  Ref<Node> m_Respin;
  Ref<Node> m_Retrigger;
};

}  // namespace lumora
