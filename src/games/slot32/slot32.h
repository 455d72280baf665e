#pragma once

#include <array>
#include <optional>
#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/displays/free_spin_info.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Skeleton;
class Slot32_HorizontalSpin;
class Slot32_InstantWinCoinHUD;

// Inkwell Skies: a row of lanterns slides above the reels after each spin that brings one. A
// lantern wild turns the column below it wild; a disc raises a second row, whose wilds and free
// spins act on the disc's columns. A multiplied win is told before and after its multipliers.
class Slot32 : public VeskSlotMachine {
 public:
  static constexpr int QUILLANDER_DSK = 65536;
  static constexpr int QUILLANDER_MYS1 = 4194304;
  static constexpr int QUILLANDER_TOP_WILD1 = 2048;
  static constexpr int QUILLANDER_TOP_WILD2 = 4096;
  static constexpr int QUILLANDER_TOP_WILD3 = 8192;
  static constexpr int QUILLANDER_TOP_WILD5 = 16384;
  static constexpr int QUILLANDER_TOP_DSK = 65536;
  static constexpr int QUILLANDER_TOP_FS3 = 131072;
  static constexpr int QUILLANDER_TOP_FS5 = 262144;
  static constexpr int QUILLANDER_TOP_BLK = 1048576;
  static constexpr int QUILLANDER_TOP_NON = 0;
  static constexpr int TOP_SPIN_REEL = 0;
  static constexpr int TOP_MORE_REEL = 1;
  static constexpr int RANDOM_SYMBOL_INDEX = QUILLANDER_MYS1;

  static constexpr int kColumns = 5;
  static constexpr int kRows = 3;
  // Where the second row's stops begin in `extras`.
  static constexpr int kMoreStopsAt = 20;

  enum class Top_Dim_State { ALL = 0, TOP = 1, BOTTOM = 2 };

  void Bind(Binder& b) override;
  // Also gives the placeholders on the reels their pictures, and builds the top rows.
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  // One of 1, 2, 4, ..., 512, for a mystery placeholder.
  static int RandomSymbolId();
  // The stops of a top row, for columns 0 to 4, from `first` in `extras`: symbols of the top rows,
  // or `QUILLANDER_TOP_NON` for an empty cell. None where a value is missing or is another id.
  static std::optional<std::array<int, kColumns>> TopStopsOf(const Extras& extras, int first);
  // One of the symbols of the top rows: not `QUILLANDER_TOP_NON`, nor any other id.
  static bool IsTopSymbol(int64_t id);
  // The client's count of a free-spin award by the reels that showed a scatter; `otherwise` for
  // other counts.
  static int FreeSpinsForScatterReels(int reels, int otherwise);
  // The extra spins of the second row: 3 and 5 for its free-spin lanterns above disc columns.
  static int ExtraSpinsOf(const std::array<int, kColumns>& moreStops,
                          const std::array<int, kColumns>& checkReelSymbols);
  static bool IsTopWild(int id) { return id >= QUILLANDER_TOP_WILD1 && id <= QUILLANDER_TOP_WILD5; }

  using SlotMachine::StopSpin;
  // A multiplied result is always shown in full.
  void StopSpin(bool forceStop) override;

  bool IsMultiple() const;
  Coins GetOriWinPay() const;
  void SetFirstReelRandomSymbol();
  void SetTopDim(Top_Dim_State state);
  void AddCachedAllSound();

  // The start shows the spins counted by the scatter reels, and the extra those of the top row.
  Routine OpenExtraPopup() override;
  Routine OpenFreeGamePopup() override;
  using SlotMachine::OpenJackpotPopup;
  Routine OpenJackpotPopup(Coins winCoins) override;

  // The top rows, in slot32_top_reel.cpp.
  Routine StartSpinTopReel();
  Routine DoChangeWild(int selectReelIndex);
  Routine DoMoreFreespin();
  Routine DoDownReel();

  bool isExtra = false;
  bool isMoreSpin = false;
  std::array<int, kColumns> StopReelSymbols{};
  std::array<int, kColumns> CheckReelSymbols{};

 protected:
  void OnSlotMachineEnter() override;
  void HandlingReentryFreespins() override;

  Routine SpinState() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownStartHandler(int reelIndex, Reel& reel) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine FreespinCoroutine(SpinResult spinData) override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  static constexpr float kFreegameStep1Seconds = 2;
  static constexpr float kCoinCountDelay = 1.65f;

  // The scatter of the reel's result column, counted while a trigger can still come of it.
  bool CountsScatter(int reelIndex) const { return reelIndex - _scatterSymbolCount <= 2; }
  bool ColumnHasScatter(int reelIndex) const;
  void ShowMultipliedWin(const SpinResult& result);
  void HideEffects(const std::vector<Ref<Skeleton>>& effects);
  void PlayEffect(const Ref<Skeleton>& effect, const char* name, bool loop);
  Routine ChangeColumnsToWild(std::array<bool, kColumns> changes, std::array<int, kColumns> ids);

  int _scatterSymbolCount = 0;
  int _freespinCount = 0;

  Ref<Skeleton> TopEffect;
  Ref<Node> TopReel_Dim;
  Ref<Node> TopMoreEffect;
  Ref<Node> TopUpBG;
  Ref<Slot32_InstantWinCoinHUD> winCoinHUD;
  Ref<Slot32_HorizontalSpin> TopReels;
  std::vector<Ref<Skeleton>> StopReelEff;
  std::vector<Ref<Skeleton>> ReelAccBgEff;
  std::vector<Ref<Skeleton>> TopUpEffect;
  FreeSpinInfo m_info;
  std::vector<int> m_scatters;  // By the data file.
};

}  // namespace lumora
