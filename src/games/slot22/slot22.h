#pragma once

#include <optional>
#include <string>

#include "framework/pools/object_pool.h"
#include "slot/app/machines/step_skip_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/symbol_relay.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Skeleton;
class Slot22_JackpotHUD;
class Slot22_JackpotPot;
class Slot22_JackpotMinigame;

// Copper Kettle Nights: every bonus symbol that lands sends a coin into the kettle, which fills as
// the server's gauge rises; a jackpot pay starts a match-three pick of four jackpots. Wilds and
// scatters ring as they land on consecutive reels from the first, and scatters win free spins.
class Slot22 : public StepSkipSlotMachine, public SymbolStateListener {
 public:
  // The index of a jackpot's amount in `progs`.
  enum class JACKPOT_TYPE : int32_t { NONE = -1, GRAND = 0, MEGA = 1, MAJOR = 2, MINOR = 3 };

  Slot22();
  void Bind(Binder& b) override;

  // The line -2 pay equal to a `progs` entry (the last such pay); only the four tiers count.
  static JACKPOT_TYPE GetJackpotType(const SpinResult& spinResult);
  static Coins GetJackpotCoin(const SpinResult& spinResult);

  Routine OpenFreeGamePopup() override { return OpenAfterClearingScatters(RunPopupKind::Start); }
  Routine OpenExtraPopup() override { return OpenAfterClearingScatters(RunPopupKind::Extra); }
  Routine OpenJackpotPopup(JACKPOT_TYPE jackpotType, Coins winCoins);
  using SlotMachine::OpenJackpotPopup;

  // A coin sets off from there to the kettle.
  void ShowCoinAnimation(Vec3 fromPos);

  bool isPossibleScatter() const { return IsPossibleScatter; }
  const SFXAudioClipInfo& spinSFX() const { return m_SpinSFX; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void LoadSymbols() override;

  Routine EnterState() override;
  Routine SpinState() override;
  Routine ResultState() override;

  void PlaySpinSFX() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;
  void OnSymbolState(Symbol& symbol, SymbolParam param) override;

  bool KeepsBigWinLoop() const override;
  bool PassesOverInReplay(const PaylineHitInfo& pay, bool ignoreNotExistLines) const override;
  void StartLoopHitSymbolsAndDrawPaylines() override;

  Routine MinigameSequence(JACKPOT_TYPE jackpotType);
  Routine PopCoinCoroutine(Coins winCoins, Coins oriWinCoins, SpinResult spinResult);
  Routine MoveCoin(Vec3 fromPos, Vec3 toPos);
  Routine IntroAnimation();

 private:
  Routine AutoSpinPacing();
  void ShrinkForMinigame();
  void RestoreAfterMinigame();
  void PlayMusicAfterJackpot();
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;
  Routine OpenAfterClearingScatters(RunPopupKind kind);

  Ref<Slot22_JackpotHUD> m_JackpotHUD;
  Ref<Slot22_JackpotPot> m_JackpotPot;
  Ref<Slot22_JackpotMinigame> m_Minigame;
  SFXAudioClipInfo m_SpinSFX;  // Of the spin under way; none in free spins.
  int m_iSpinSFXIndex = 0;
  // The chain of wilds and scatters from the first reel is unbroken so far.
  bool IsPossibleScatter = true;
  // Driven by hand: the chain and the scatters' state follow each reel's landing at once.
  LandingCue m_scatterChain;
  std::function<bool(int)> m_isScatter;

  std::optional<ObjectPool<Skeleton>> m_CoinObjectPool;
  Vec3 m_coinScale{1, 1, 1};  // As the coin's template has it.
  Vec3 orginHUDSz{1, 1, 1};
  Vec3 orginPotSz{1, 1, 1};
  Vec3 orginRCSz{1, 1, 1};
  double timeStamp = 0;  // When the spin under way started.
};

}  // namespace lumora
