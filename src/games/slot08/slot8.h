/*
 * Declares the machine whose overrides hook the wild stack, the scatters and the free spin choice
 * into the base class's states. Each override adds its part around the base behaviour, and the
 * private routines are the steps it awaits. The fields carry what must outlast one step: the
 * choice, the saved pays and the sounds in play.
 */
#pragma once

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Skeleton;

// Jingle Stacks: a stack of wilds that takes over the middle reel, and a choice between more free
// spins and better wilds. `extras` are the free spins that were won, and the stack's wild.
class Slot8 : public VeskSlotMachine {
 public:
  // The wilds' IDs rise with their multiplier, so a plain comparison tells which steps a result
  // reaches.
  static constexpr int _1X_WILD_SYMBOL_INDEX = 2048;
  static constexpr int _2X_WILD_SYMBOL_INDEX = 4096;
  static constexpr int _3X_WILD_SYMBOL_INDEX = 8192;
  static constexpr int _5X_WILD_SYMBOL_INDEX = 16384;
  static constexpr int SYMBOL_DEER = 64;
  static constexpr int SYMBOL_BELL = 256;
  static constexpr int SYMBOL_TREE = 512;
  static constexpr int SYMBOL_SANTA = 1024;
  static constexpr char POPUP_FREESPIN[] = "slot8_FreeSpinPopup";

  void Bind(Binder& b) override;

  // The base class's way into the choice; ResultState opens the same popup itself when a choice is
  // still pending.
  Routine OpenFreeGamePopup() override { return OpenFreeSpinPopup(/*reentry=*/false); }

  void ShowIntro() { SetMode(normalMode); }
  static bool GetChance(int percent);

 protected:
  void OnCreate() override;
  void OnSlotMachineEnter() override;
  Routine EnterState() override;
  void HandlingReentryFreespins() override;
  void PlaySpinSFX() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  Routine ResultState() override;
  void DrawPaylinesAll() override;
  Routine ShowScatterSymbols() override;
  void SaveSymbols() override;
  void LoadSymbols() override;
  void SetFreespins(bool active, int cnt, int totalCnt) override;
  RunPopups GetRunPopups() const override;

 private:
  // Both stay -1 until the popup has reported a pick.
  struct Choice {
    int kind = -1;
    int spins = -1;
  };

  void PlaySymbolWinSfxForPaylineAll();
  void PlayPaylineWinSfx(const RowsByReel& hitIndexList);

  Routine ShowRandomWildAnimation(int64_t randomWild);
  Routine ChangeWildSymbols(int step);

  Routine ShowSlot8ScatterSymbols(bool playSFX);
  void MarkScatterPay(const SharedList<PaylineHitInfo>& pays);

  Routine OpenFreeSpinPopup(bool reentry);
  Routine AskForKind(int spinsWon);
  void UseModeOfKind(int kind);
  void ShowProgress(int current);
  Routine OpenExtraFSPopup();

  std::string freespinMode_1x = "freespin_1x";
  std::string freespinMode_2x = "freespin_2x";
  std::string freespinMode_3x = "freespin_3x";
  bool useCommonFreespinResultPopup = false;
  Ref<Skeleton> wildCommon;
  Ref<Skeleton> wildChange;

  // Set on entering the machine, and needed before the first wild stack.
  Ref<Reel> m_WildStackReel;
  SharedList<PaylineHitInfo> _savedHitList;  // The pays of the board that was saved.
  // Empty when no win sound is left for the next spin to stop.
  std::optional<SFXAudioClipInfo> m_PaylineWinSFX;
  // Points into the sound lists and owns nothing; null until the first reel stop.
  const SoundList* m_CurrentReelStopList = nullptr;
  bool m_bCompleteEntry = false;
  Choice m_chosen;
};

}  // namespace lumora
