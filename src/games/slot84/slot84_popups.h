#pragma once

#include <vector>

#include "games/slot84/slot84.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/displays/pulse_drop_instant_win_hud.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Animator;
class AnimatedNumberCount;

// The three popups open alike: their art plays in, shows fully after 0.1 s, and a second after
// the opening they may be closed, Space works and their buttons come alive.
inline constexpr float kSlot84PopupShowsAfter = 0.1f;
inline constexpr float kSlot84PopupLockedFor = 1;
inline constexpr float kSlot84AmountFadesInAfter = 0.5f;
inline constexpr float kSlot84AmountFadeIn = 0.5f;

// The won jackpot by its skin, with its amount; share for every player who is signed in.
class Slot84_JackpotPopup final : public JackpotWinPopup {
 public:
  using JackpotWinPopup::Init;
  // MINI and nothing.
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  void Init(Slot84::JACKPOT_TYPE type, Coins coins, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  // The skin of each type; none for one outside MINI to GRAND.
  static std::string_view SkinOf(Slot84::JACKPOT_TYPE type);

 protected:
  Style GetStyle() const override;
};

// The start of free spins; the count is the template's. Space starts them.
class Slot84_FreespinsPopup final : public AnnouncementPopup {
 public:
  using AnnouncementPopup::Init;
  void Init(int iCount, float autoCloseDelay, CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override;
};

// What free spins won: share from a win of the total bet for a player who is signed in, collect
// for any win and OK for none.
class Slot84_FreespinsResultPopup final : public ResultPopup {
 public:
  void EnableButton(bool bEnable);

 protected:
  Style GetStyle() const override;
};

// The win over the reels. It pops in, counts, rests 1.1 s and drops away; a doubled win pulses
// instead of popping in, and the double wild's first count stays until it is counted on.
class Slot84_InstantWinCoinHUD final : public PulseDropInstantWinHUD {
 public:
  static constexpr int kTripled = 3;
  static constexpr float kPulse = 1.25f;
  static constexpr float kTripledPulse = 1.35f;

  using PulseDropInstantWinHUD::ShowInstantMultiflyCoins;
  // Pops in and counts, and stays.
  void ShowInstantWinCoinsNoHide(Coins coins, float durationTime);
  void ShowInstantMultiflyCoins(Coins coins, int multi, float durationTime);

 protected:
  Style GetStyle() const override {
    return {.fall = {.to = -120, .seconds = 0.4f, .delay = 0.2f}, .hidesAfter = 1};
  }
  PulseStyle GetPulseStyle() const override {
    return {.restAfterCount = 1.1f, .scale = kPulse, .hidesAfter = 1.25f};
  }
  void OnDestroy() override;
};

// The top bar: the four jackpots, MINI to GRAND by their type, over `progs` that hold GRAND first;
// the first amounts at once and later ones counted. A won jackpot's plate lights, and during free
// spins the bar counts the run's win.
class Slot84_TopUI final : public JackpotHUD {
 public:
  static constexpr char kWinFlag[] = "Win_On";
  static constexpr char kRestState[] = "Idle";

  Slot84_TopUI() { readsFromEnd = true; }
  void Bind(Binder& b) override;
  void OnWinSpin(Coins value, float durationTime) override;

  // Of the jackpot's type; nothing for one without a plate.
  void PlayJackpotWinAni(int targetIdx);
  void StopJackpotWinAni();
  void ShowJackpotUI(bool bShow);

 private:
  std::vector<Ref<Animator>> m_JackpotAniArray;  // By jackpot type.
  Ref<AnimatedNumberCount> m_FreespinWinCount;
};

}  // namespace lumora
