#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/base/json.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/reels/stop_gate.h"
#include "slot/kit/runs/choice.h"

namespace lumora {

class ParticleEmitter;
class Skeleton;

// Moonlit Lotus Court: five wilds count as one family, and a reel of three wilds stands as one
// stacked wild. While the reels spin a teaser may hold them: a chance at free spins, a stacked wild
// that turns whole reels to wilds, or a high lotus that covers the board before a big win. Free
// spins come with a choice of 15, 8 or 5 spins, each played on strips of its own.
class Slot101 final : public OffersPendingChoice<VeskSlotMachine> {
 public:
  static constexpr int H1_SYMBOL_INDEX = 512;
  static constexpr int WILD_SYMBOL_INDEX = 1024;
  static constexpr int WILD2_SYMBOL_INDEX = 2048;
  static constexpr int WILD3_SYMBOL_INDEX = 4096;
  static constexpr int WILD4_SYMBOL_INDEX = 8192;
  static constexpr int WILD5_SYMBOL_INDEX = 16384;
  static constexpr int WILD_ALLSYMBOL_INDEX = WILD_SYMBOL_INDEX + WILD2_SYMBOL_INDEX +
                                              WILD3_SYMBOL_INDEX + WILD4_SYMBOL_INDEX +
                                              WILD5_SYMBOL_INDEX;
  static constexpr int STACK_CAP_SYMBOL_INDEX = 65536;  // Above and below a stacked wild.
  static constexpr int kReelCount = 5;
  // The choice's and the result's, in seconds.
  static constexpr float SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME = 5;

  void Bind(Binder& b) override;

  // For the tests.
  int freespinTypeForTest() const { return freespinType; }
  int preFreeSpinCountForTest() const { return preFreeSpinCount; }
  const std::array<bool, kReelCount>& stackedWildReels() const { return isStackedWildReel; }
  bool IsPlayingEvent() const { return m_stopGate.IsHeld(); }

  // Nothing of the game plays it yet.
  void PlayReelAccelSFX();

  using VeskSlotMachine::StopSpin;
  void StopSpin(bool forceStop) override;
  void StopSpin(ReelStop stop) override;

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void HandlingReentryFreespins() override;

  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;
  void OnReelSlowdownReachedStopLine(Reel& reel) override;

  Routine ResultState() override;
  void PlayWinAndStopSFXSequence() override;
  Routine ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) override;

  Routine StartFreeSpins() override;
  Routine AddFreeSpins() override;
  void RestoreSymbolsAfterFreeSpins() override;
  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;
  using VeskSlotMachine::FreeSpinsResultPopupCoroutine;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;
  void LoadSymbols() override;

  void PlaySpinSFX() override;
  void PlayScatterHitSFX() override;

 private:
  // ---- Teasers
  bool IsStackedWild();
  bool IsH1SymbolBigWin();
  void ChangeAniSkin(const std::string& skinName);
  void alphaDelayForSkeletonAni(const Ref<Skeleton>& sa, std::string_view sAniName);
  Routine TeaserStart(std::string skin);
  void HideTeaser();
  void ReleaseStop();
  Routine CheckAnimation();
  Routine WildAnimation();
  Routine H1Animation();
  Routine changeReelStripToWild(int reelIndex);
  static ReelStrips ChangeWildSymbolReel(ReelStrips strips);
  static ReelStrips ChangeHIGHSymbolReel(ReelStrips strips);
  Routine changeWildForStack(SpinResult spinData);
  Routine keepWinAni(Ref<Symbol> sym, int id);

  // ---- The choice
  struct FreeGameChoice;
  Routine SendFreeGameChoice(int choice, std::shared_ptr<FreeGameChoice> state);

  std::string ModeOfStripSet(int index) const;
  // The length of a run, read from its strip set's name: 15 of "freespin15".
  int SpinsOfStripSet(int index) const;

  // Set on the template.
  Ref<Node> ChangeSymbol;
  Ref<Skeleton> ChangeSymbolAni;
  Ref<ParticleEmitter> ChangeSymbolParticle;
  Ref<Skeleton> ChangeReelLeft;
  Ref<Skeleton> ChangeReelCenter;
  Ref<Skeleton> ChangeReelRight;

  StopGate m_stopGate;  // Held while a teaser plays.
  std::array<bool, kReelCount> isStackedWildReel{};
  int freespinType = 0;  // The strip set: 0, or the choice 1 to 3 during its run.
  int preFreeSpinCount = 0;
  int m_nFreeSpinCntGetFromChoice = 0;
  int m_nFreeSpinIndexGetFromChoice = 0;
  bool bGotFirstRetrigger = false;
};

}  // namespace lumora
