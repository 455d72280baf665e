#pragma once

#include <array>
#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Image;
class Skeleton;
class Slot18_JackpotHUD;

// Deepvein Diggers: strips loaded afresh on every spin, a diamond counter that lights up as the
// reels stop, free spins, and a gold vault that the lanterns open on a spin with `extras`: one
// pair (prize type, coins) for each bar the player picks.
class Slot18 : public VeskSlotMachine {
 public:
  // The window before the first spin: all of them one symbol, drawn once per visit.
  static constexpr int RANDOM_SYMBOL_INDEX_1 = 8192;
  // The strips: each its own ordinary symbol, drawn anew.
  static constexpr int RANDOM_SYMBOL_INDEX_2 = 16384;

  enum JACKPOT_TYPE { GRAND = 0, MAJOR = 1, MINOR = 2, MINI = 3 };

  static constexpr int kBars = 6;
  static constexpr int kMostPicks = 3;

  void Bind(Binder& b) override;

  using SlotMachine::Init;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  Routine OpenJackpotPopup(Coins winCoins) override;
  // The free-spin display comes up as the start popup opens.
  Routine OpenFreeGamePopup() override;

  // The bars of the vault, by index 0 to 5.
  void OnSelectGold(int index);
  void OnHoverGold(int index);
  void OnHoverOutGold(int index);

  // The number of picks that a payload holds: a pair each, and no more than the vault has doors.
  static int PicksIn(const Extras& extras);

 protected:
  void OnSlotMachineEnter() override;
  void HandlingReentryFreespins() override;

  Routine SpinState() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  Routine ResultState() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  void SetFirstReelRandomSymbol();
  void SetScatterState();
  void AddCachedAllSound();
  void SetTrevalinTitle(bool isIn);

  // The vault, in slot18_pick.cpp.
  Routine DoJakcpotMinigame();
  void JackpotMinigameStartSetup();
  Routine PresentPick(int picks, Coins runningTotal);
  Routine RevealDecoys(int picks);
  void ShowFreeSpinInfoChildren(bool shown);
  Node& Door(int index) const;
  Node& BarArea() const;
  Node& Bar(int index) const;
  Skeleton& BarGraphic(int index) const;
  Skeleton& Prompt() const;
  bool IsPicked(int index) const;

  Ref<Slot18_JackpotHUD> jackpotHUD;
  Ref<Node> freeSpinInfo;
  Ref<Node> jackpotMinigame;
  Ref<Image> whiteFlash;
  Ref<Skeleton> DiamondMultiple;
  int _scatterSymbolCount = 0;
  LandingCue m_wilds;
  // Driven here rather than watched: the counter reads the tally of each reel as it lands.
  LandingCue m_scatters;

  // The vault.
  bool isMinigame = false;
  std::vector<Ref<Symbol>> symbolList;  // The wilds that opened it.
  std::array<int, kMostPicks> selectGold{-1, -1, -1};
  std::array<int, kBars> rejectRandomPick{-1, -1, -1, -1, -1, -1};
  static constexpr std::array<int, 16> rejectArray{200, 200, 300, 300, 300, 300, 500, 500,
                                                   500, 500, 800, 800, 0,   1,   2,   3};
  int m_MinigameCount = 0;
  bool m_IsClick = false;
  bool m_isPickOpen = false;  // The routine waits for the current pick.
  int jackpotType = 0;
  Coins jackpotCoin = 0;
};

}  // namespace lumora
