#pragma once

#include <array>
#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/displays/free_spin_info.h"

namespace lumora {

class Skeleton;

// Emberwick Carnival: the server marks cells of a spin as wild, each at a level of 1, 2 or 3, and
// the wilds are written into the strips so that the reels land on them. Where two or more come, an
// opening plays while the reels still turn, and lanterns drop onto the board and hop to the wild
// cells; once the reels rest, the ×2 and ×3 wilds flash and are set anew. Three wheels from the
// second reel on start free spins.
class Slot62 : public VeskSlotMachine {
 public:
  static constexpr int WILD_SYMBOL_INDEX = 512;
  static constexpr int SCATTER_SYMBOL_INDEX = 1024;
  static constexpr int RANDOM_SYMBOL_INDEX_1 = 4096;  // Shown as 64 or 128.
  static constexpr int RANDOM_SYMBOL_INDEX_2 = 8192;  // Shown as 1, 2, 4 or 8.
  static constexpr int WILD_2X_SYMBOL_INDEX = 16384;
  static constexpr int WILD_3X_SYMBOL_INDEX = 32768;
  static constexpr float SLOT_EXTRA_POPUP_AUTOCLOSE_TIME = 3.0f;

  static constexpr int kReels = 5;
  static constexpr int kRows = 3;
  static constexpr int kCells = kReels * kRows;
  static constexpr int kMostLevel = 3;  // The ×3 wild.

  // The opening of the bonus intro.
  enum IntroType { kNoIntro = 0, kFirecracker = 1, kRainbow = 2, kFirework = 3 };

  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  using SlotMachine::StopSpin;
  // Held back while the bonus intro plays; the reels stop once it is over.
  void StopSpin(bool forceStop) override;

  // Merges both blocks of the current result's `extras` into `wildList`, and counts the wild cells.
  int CalculationWildCount();
  const std::array<int, kCells>& WildLevels() const { return wildList; }
  int IntroTypeShown() const { return introType; }
  bool IsPlayingBonus() const { return isPlayBonus; }

  // The reel-acceleration effect's start and end, bound on the template.
  void OnStartReelAcc();
  void OnEndReelAcc();

  // Where a cell stands in the bonus overlay.
  static Vec3 CellPosition(int cell);
  static float ReelX(int reel);

 protected:
  void OnSlotMachineEnter() override;
  void HandlingReentryFreespins() override;

  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  Routine SpinState() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  void PlayWinAndStopSFXSequence() override;
  Routine ShowScatterSymbols() override;
  void PlayIntroSFX() override;

  RunPopups GetRunPopups() const override;
  void OnRunPopupOpening(RunPopupKind kind) override;
  void OnRunPopupClosed(RunPopupKind kind) override;

  void SetFirstReelRandomSymbol();
  void AddCachedAllSound();

  // The level-2 and level-3 cells of the first block flash, and are set anew as ×2 and ×3 wilds.
  Routine ChangeWildMultiple();
  // The opening and the drop of lanterns, while the reels turn.
  Routine ShowBonusWild();
  Routine ShowIntro_1(int wildCnt);
  Routine ShowIntro_2();
  Routine ShowIntro_3();
  Routine IntroCoroutine();
  // The lanterns of the current drop hop onto the cells of drop `i`.
  void CoinMoveTargetPos(int i);

 private:
  // Some reel whose three rows are wild in the second block.
  bool HasFullWildColumn() const;
  // A cell's level in `extras`: every element but the last stands for a cell.
  static int64_t CellValue(const Extras& extras, int element);
  Node& CoinHolder() const;
  Skeleton& Coin(int index) const;
  // Shows lantern `index` at `position`, set back to its pose, playing `animation` once.
  Skeleton& ShowCoin(int index, Vec3 position, std::string_view animation);
  void DropCoin(int index, Vec3 from);
  void FlashLanding(float x);
  void PlayLandingSounds();
  void HideAllCoins();
  void ResetBonusState();
  Routine PlayNormalMusicLater();

  FreeSpinInfo m_info;              // freeSpinInfo, shown while free spins run.
  ReelStripsHelper m_normalStrips;  // Every spin's strips, whatever the mode.
  Ref<Node> BonusGameObj;           // 0 dim layer, 1 lanterns, 2 openings, 3 landing flash.

  bool isPlayBonus = false;
  bool m_bonusShown = false;  // In this spin.
  int introType = kNoIntro;
  std::array<int, kCells> wildList{};
  std::vector<std::vector<int>> changeWildList;
  std::vector<Ref<Skeleton>> dropCoinList;
  std::vector<std::vector<int>> appearWildList;

  // Lanterns light from the second reel on, in an unbroken run; the ×2 and ×3 wilds wherever.
  LandingCue m_scatters;
  LandingCue m_multipliedWilds;
};

// The high-roller edition: the scatters of spins added show without their pauses and sound, which
// plays instead 2 s before the popup of the spins added.
class Slot1062 final : public Slot62 {
 public:
  static constexpr float kExtraSoundAhead = 2;

 protected:
  Routine ShowScatterSymbols() override;
  RunPopups GetRunPopups() const override;
};

}  // namespace lumora
