#pragma once

#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/displays/free_spin_info.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class AnimatedNumberCount;
class Skeleton;
class Slot38_VerticalSpin;
class Text;

// Comet Vault: comets on the reels from the left turn as many reels into bonus reels, which stop on
// multipliers, the jackpot or a respin that plays them all again; each bonus reel's total then
// stands over its comet. Planets on reels 1, 3 and 5 start free spins.
class Slot38 final : public VeskSlotMachine {
 public:
  static constexpr int SCATTER_SYMBOL_INDEX = 512;
  static constexpr int BONUS_SYMBOL_INDEX = 1024;
  // The bonus reels' symbols are 2048 plus the multiplier.
  static constexpr int SYMBOL_10x = 2058, SYMBOL_20x = 2068, SYMBOL_30x = 2078, SYMBOL_40x = 2088,
                       SYMBOL_50x = 2098, SYMBOL_60x = 2108, SYMBOL_70x = 2118;
  static constexpr int SYMBOL_100x = 2148, SYMBOL_200x = 2248, SYMBOL_300x = 2348,
                       SYMBOL_400x = 2448, SYMBOL_500x = 2548, SYMBOL_1000x = 3048,
                       SYMBOL_2000x = 4048;
  // Values of `extras` other than multipliers.
  static constexpr int SYMBOL_JACKPOT = -1;
  static constexpr int SYMBOL_RESPIN = -2;
  static constexpr float SLOT_EXTRA_POPUP_AUTOCLOSE_TIME = 3;
  static constexpr char SLOT_FREESPINS_POPUP_ID[] = "Slot38FreespinsPopup";
  static constexpr char SLOT_FREESPINSRESULT_POPUP_ID[] = "Slot38FreespinsResultPopup";
  static constexpr int kReels = 5;

  void Bind(Binder& b) override;

  // Bound to the start of a reel's anticipation.
  void OnStartReelAccHandler();

  Routine OpenJackpotPopup(SpinResult result);
  using SlotMachine::OpenJackpotPopup;
  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;

  // The bonus reel game and its parts.
  Routine DoBonusGame();
  void SetupBonusGame();
  Routine RewindReel(bool isBonus);
  Routine SpinBonusReel();
  void ShowSymbolMultiple();

  int respinCount = 0;             // The respins in `extras`.
  int activeReelCount = 0;         // The bonus reels, from the left.
  std::vector<int64_t> scoreList;  // The total of each reel's bonus stops.

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void HandlingReentryFreespins() override;

  Routine SpinState() override;
  Routine EndSpinState() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  void PlayWinAndStopSFXSequence() override;
  RunPopups GetRunPopups() const override;
  // Once the result has closed, the reels' totals go and the normal sign is back.
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  void AddCachedAllSound();
  void StopSpinSounds();
  // Sets back to `NORMAL` the symbols of the cue's kind on the reels before `reelIndex`.
  void PutOut(const std::function<bool(int)>& isOfKind, int reelIndex);

  Ref<Node> BonusGameIntro;
  Ref<Node> BonusGameHUD;
  Ref<AnimatedNumberCount> m_BonusTotal;  // Of the bonus game's stops.
  Ref<Text> m_RespinCountText;
  Ref<Skeleton> m_RespinFX;
  Ref<Node> SymbolMultiple;
  std::vector<Ref<Text>> m_SymbolMultipleTexts;  // By reel.
  Ref<Node> freeSpinPanel;  // The part of the free-spin panel that the bonus game takes over.
  std::vector<Ref<Slot38_VerticalSpin>> m_VerticalSpins;
  FreeSpinInfo m_info;

  // Comets light from the first reel on, in an unbroken run; planets on reels 1, 3 and 5 in turn.
  LandingCue m_bonusSymbols;
  LandingCue m_scatters;
  std::function<bool(int)> m_isBonus;
  std::function<bool(int)> m_isScatter;

  std::vector<int64_t> _extras;
};

}  // namespace lumora
