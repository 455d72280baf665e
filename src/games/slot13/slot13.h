#pragma once

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/displays/free_spin_info.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Slot13_InstantWinCoinHUD;

// Cinderhammer Forge: hammers on the middle reel multiply their line by 2, 3, 4 or 10, and medals
// bring free spins. A multiplied win is told twice, before and after its multipliers, and cannot
// be skipped; the lines it paid on are drawn red, and a box lights over every cell of a pay.
class Slot13 : public VeskSlotMachine {
 public:
  enum class PAYLINE_COLOR { WHITE = 0, RED = 1 };

  void Bind(Binder& b) override;

  using SlotMachine::StopSpin;
  // A multiplied result is always shown in full.
  void StopSpin(bool forceStop) override;

  using SlotMachine::OpenJackpotPopup;
  Routine OpenJackpotPopup(SpinResult result);

  // A pay on a line has been multiplied. False without a result.
  bool IsMultiple() const;
  // The multiplier of the last pay on a line that has one of 2, 3, 4 and 10; else 1.
  Coins GetMultiple() const;

  // Lights the boxes of those cells alone; nothing on a spin that awards free spins.
  void ShowHitBox(const RowsByReel& rows);
  void HideHitbox();
  // White for every line, or red for the lines whose pay a multiplier has changed.
  void SetMultiplePaylineColor(PAYLINE_COLOR color);

  // Bound to the anticipation's start.
  void OnStartReelAccHandler(int reelIndex);
  void AddCachedAllSound();

 protected:
  void OnSlotMachineEnter() override;
  void HandlingReentryFreespins() override;

  Routine SpinState() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;

  // The win presentation, in slot13_wins.cpp.
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Extras MultiplierGridOf(const SpinResult& result) const override {
    return MultiplierGridOfSymbols(result);
  }
  void ShowMultiplier(const MultiplyData& data, WinAmounts& amounts) override;
  Routine MultiplyStep(std::vector<MultiplyData> lit,
                       std::optional<MultiplyGroups> groups) override;
  Routine ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) override;

 private:
  static constexpr float kFreegameStep1Seconds = 2;
  static constexpr float kWildSoundDelay = 1.65f;

  // Before the multipliers at once, after them 2 s later, with the multiplier's sound.
  void ShowMultipliedWin(const SpinResult& result);
  SFXAudioClipInfo MultiplierSound(Coins multiple) const;

  Ref<Slot13_InstantWinCoinHUD> instantWinCoinHUD;
  FreeSpinInfo m_info;
  Ref<Node> HitBoxs;  // A child for each reel, and in it one for each row from the bottom.

  // Medals light as they land while at most one earlier reel went without one.
  LandingCue m_scatters;
};

// The high-roller edition, which plays as the game does.
class Slot1013 final : public Slot13 {};

}  // namespace lumora
