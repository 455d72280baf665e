#pragma once

#include <array>
#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/reels/held_cells.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

// Nine Star Canyon: nine one-cell reels. Stars hold their cells while the others respin, and their
// number when the run ends decides the jackpot; free games begin with a star flown to every cell.
class Slot16 : public VeskSlotMachine {
 public:
  static constexpr int JACKPOT_SYMBOL_INDEX = 128;
  static constexpr int kCellCount = 9;
  // Four stars light their plate only; five to nine win that many stars' jackpot.
  static constexpr int kLeastLitStars = 4;
  static constexpr int kLeastJackpotStars = 5;

  // Where each cell's floating star lands, and where it starts.
  struct FloatingSymbol {
    Vec3 ReelPos{};
    Vec3 ReSpinPos{};  // The floating layer's origin.
    Vec3 FreePos{};
    Ref<Node> go;
  };

  void Bind(Binder& b) override;

  // Bound to the anticipation effect's `onStartReelAcc`.
  void OnStartReelAccHandler(int reelIndex);

  using SlotMachine::Spin;
  void Spin(SpinOptions options) override;

  Routine OpenFreeGamePopup() override;
  Routine OpenRespinPopup() override;
  // The award of `count` stars; a count outside 4 to 9, or no amount, shows nothing.
  Routine OpenBucksPopup(int count) override;

  // Stars in the model's result: on every cell, and on every cell but the last.
  int getJackSymCnt() const;
  int getIndexJackSymCnt() const;

 protected:
  void OnSlotMachineEnter() override;
  Routine ResultState() override;
  Routine RespinCoroutine(SpinResult spinData) override;
  void PlayWinAndStopSFXSequence() override;
  Routine ShowScatterSymbols() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void HandlingReentryFreespins() override;
  void HandlingReentryRespin() override;
  void RestoreSymbolsAfterFreeSpins() override;
  void PlaySpinSFX() override;

 private:
  void initFloatingJackpotSymbol();
  // 1 for each cell held so far in the run.
  void MarkHeldCells();
  // Marks the cells that the result holds, and gives what is new in it.
  HeldStep setReSpinSymbolAniIndex(const SpinResult& result);
  void StartJackpotOrBigWin(int stars, Coins win);
  void ShowJackpotEffect(int stars, bool shown);
  // Flies stars to the newly held cells, then marks every held cell. It outlasts the respin
  // popup, and so the result: it keeps its own copy of what it shows.
  Routine ReSpinFloatingSymbol(HeldStep step, Extras extras);
  Routine FreeFloatingSymol();
  Routine playSoundFreeFloatingOn(float delay);
  Routine ShowScatterSymbols1();
  void ShowHeldOverlays(const Extras& extras);
  Extras HeldExtras() const;
  void FollowOpenCells(const SpinResult& result);
  // The award: the run's total, or this spin's pays in free games or with the server's jackpot.
  Coins JackpotAmount() const;
  bool IsStarAt(const SpinResult& result, int reel) const;

  std::array<FloatingSymbol, kCellCount> FloatingSymbolArray{};
  int lastJackpotIndex = 8;
  int showJackpotAccelIndex = 7;
  std::vector<int> jackpotSymbolIndexArray = std::vector<int>(kCellCount, 0);
  std::vector<int> newjackpotSymbolIndex;
  bool isAceelSound = false;
  bool isFreePopupDone = false;
  HeldStep m_heldStep;  // Of the result that a respin follows.
  HeldCells m_held{{.cellCount = kCellCount,
                    .holds = [](int64_t entry) { return entry == JACKPOT_SYMBOL_INDEX; }}};

  Ref<Node> FloatingLayer;
  Ref<Node> FreeSpinBG;
  std::vector<Ref<Node>> jackpotEffect;  // By the count of stars less 4, as is the next.
  std::vector<Ref<Node>> m_Jackpot_text;
  std::vector<Ref<Node>> m_ReelAccel;     // By reel.
  std::vector<Ref<Node>> m_StickySymbol;  // By cell.
};

// The high-roller edition.
class Slot1016 final : public Slot16 {};

}  // namespace lumora
