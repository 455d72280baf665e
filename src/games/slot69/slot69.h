#pragma once

#include <array>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"
#include "slot/kit/sound/sound_while_shown.h"

namespace lumora {

class Skeleton;
class Slot69_ReelBg;

// Comet Crown: four wilds that multiply a line (x2, x3, x5 and x10) and a plain one; three comets
// on the middle reels start free spins. A line that builds from a high symbol or wild on the first
// two reels towards the x10 wild on the third holds the last reels back, each under a glow.
class Slot69 final : public VeskSlotMachine {
 public:
  // Ids are single bits; a mask groups them.
  static constexpr int SCATTER_SYMBOL_ID = 0x8000;
  static constexpr int ALL_MULTIWILD_SYMBOL_ID = 0x7800;
  static constexpr int ALL_WILD_SYMBOL_ID = 0x7c00;
  static constexpr int ALL_HIGH_SYMBOL_ID = 0x180;
  static constexpr int TEN_MULTIWILD_SYMBOL_ID = 0x4000;
  static constexpr int FIVE_MULTIWILD_SYMBOL_ID = 0x2000;

  static constexpr char SLOT_FREESPIN_POPUP_ID[] = "Slot69FreespinPopup";
  static constexpr char SLOT_EXTRA_POPUP_ID[] = "Slot69ExtraPopup";
  static constexpr char SLOT_TOTAL_POPUP_ID[] = "Slot69TotalPopup";

  static constexpr int kReels = 5;
  static constexpr float kTeaseSeconds = 2;  // Added to the stop of a reel that is held back.

  // An id lies within a mask when it has no bit outside it; 0 lies within every mask.
  static bool IsWithin(int id, int mask) { return (id & ~mask) == 0; }
  static bool IsHighOrWild(int id) {
    return IsWithin(id, ALL_WILD_SYMBOL_ID) || IsWithin(id, ALL_HIGH_SYMBOL_ID);
  }

  void Bind(Binder& b) override;

  // The reel teaser. The template calls it as each reel lands, while that reel still turns.
  void CheckTriggerSymbols();
  void PlayWildSound(int symbolId);
  void RollbackScatter(Ref<Symbol> symbol);
  // Puts the amount that the first pay of jackpot 1 brings into the first of `progs`.
  void ResetJackpotBoard();
  // Hides the highlight panel after a moment. Nothing in the game starts it.
  Routine TurnOffHighlightPanel();

  const std::array<bool, kReels>& scatterChain() const { return scatterAppearArr; }
  bool isIntroPending() const { return slotIntro; }

 protected:
  void OnCreate() override;
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;

  Routine EndSpinState() override;
  Routine ResultState() override;
  // The replay behind a big win ends with its popup, also on a spin that starts or ends the run.
  bool KeepsBigWinLoop() const override { return false; }
  // The extra symbols light as the engine lights them, without counting spins up on the way.
  bool ReportsExtraSymbolProgress() const override { return false; }
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;

  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;
  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;
  using VeskSlotMachine::OpenFreespinsResultPopup;
  Routine OpenFreespinsResultPopup() override;
  using VeskSlotMachine::FreeSpinsResultPopupCoroutine;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;

  void PlayIntroSFX() override;
  void PlaySpinSFX() override;
  void PlayScatterHitSFX() override;
  void PlayExtraSFX() override;

 private:
  // Takes back the scatters of reels `k` - 1 down to 1 when the chain broke on reel `k`.
  void RollbackBrokenChain(int k);
  void LightMultiplierWilds(int k, const SpinResult& result);
  void TeaseBigLine(const SpinResult& result);
  Routine RollbackScatterCoroutine(Ref<Symbol> symbol);
  Routine DelayedPlayNormalBGM();
  Routine PlayIntro();
  Routine ActiveArrow();
  Routine FlowEdge();

  std::array<bool, kReels> scatterAppearArr{};
  bool slotIntro = true;
  bool bGoodSignTrigger = false;
  bool bAmazingWinTrigger = false;
  bool bAmazingWinOverTrigger = false;
  bool bAmazingWinOverAndOverTrigger = false;

  Ref<Skeleton> m_MainBg;
  Ref<Slot69_ReelBg> m_ReelBg;
  Ref<Node> m_MultiFlare;
  Ref<Node> m_AmazingWinReel3Accel;
  Ref<Node> m_AmazingWinReel4Accel;
  Ref<Node> m_GoodSign;
  Ref<Node> m_GoodSignFrame;
  Ref<Skeleton> m_EdgeLight;
  float m_FlowEdgeDelay = 5;
  Ref<Skeleton> m_JackpotArrowSkel;
  Ref<Node> m_JackpotArrowImage;  // With a canvas group.
  float m_ActiveArrowDelay = 5;
};

// Cross-fades the reels' background between the normal and the free-spin look.
class Slot69_ReelBg final : public Component {
 public:
  void Bind(Binder& b) override;

  void Init();
  void SetReelBg(const std::string& mode);
  Routine FadeAction(std::string mode);

 private:
  Ref<Slot69> m_SlotMachine;
  Ref<Node> m_NormalBg;
  Ref<Node> m_FreeBg;
  float m_FadeDelay = 1;
};

// Sounds while a reel's acceleration glow is shown.
class Slot69_ReelAccel final : public SoundWhileShown {
 public:
  void Bind(Binder& b) override;
};

// A scatter that waits turns from its first teaser look into its loop, unless it is taken back
// before.
class Slot69_ScatterSymbolTrigger final : public Component {
 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnChangeSymbolState(SymbolParam param);
  Routine PlayStopLoop();

  Ref<Slot69> m_SlotMachine;
  Ref<Symbol> m_Symbol;
};

// The free spins start: a start button pops in once the title has appeared.
class Slot69_FreespinsPopup final : public ButtonsAfterTitlePopup {};

// Free spins are added; it closes by itself.
class Slot69_ExtraPopup final : public AnnouncementPopup {
  Style GetStyle() const override;
};

// The run's total counts up and fades in; the close button pops in after, and it fades out over a
// second before it reports its close.
class Slot69_TotalPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;

 private:
  Style GetStyle() const override;

  float m_TimeForAppear = 1.5f;
};

}  // namespace lumora
