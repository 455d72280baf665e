#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/json.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/engine/model/board.h"
#include "slot/engine/reels/base_reel_spin.h"

namespace lumora {

class Skeleton;

// Nickel Diner Sevens: a classic of three reels, blanks between the symbols. The board it opens
// on is always the same, and the machine's intro plays through before the first spin. When the
// first reels line up a win on a line, the later reels stop later, glowing and humming; the
// replay of the pays begins with the one that paid most before wilds.
class Slot86 final : public VeskSlotMachine {
 public:
  static constexpr int SYMBOL_ID_MID3 = 8;
  static constexpr int SYMBOL_ID_HIGH = 16;
  static constexpr int SYMBOL_ID_WILD = 32;
  static constexpr int kReels = 3;
  static constexpr int kWholeReel = 7;  // Visible rows and the hidden ones on both sides.
  // Each reel's whole list from the top down, before the first spin.
  static constexpr std::array<std::array<int, kWholeReel>, kReels> StartSymbol{{
      {64, 4, 64, 1, 64, 8, 64},
      {64, 8, 64, 16, 64, 64, 64},
      {64, 16, 64, 8, 64, 64, 64},
  }};
  // What a wild on the first reel adds to the second's stop, and a line-up of two to the third's.
  static constexpr float kWildReelDelay = 1.6f;
  static constexpr float kLineUpDelay = 1.8f;

  // Wild, high and mid, in this order: `GetLineSymbolCount` counts them so.
  static constexpr std::array<int, 3> _symIds{SYMBOL_ID_WILD, SYMBOL_ID_HIGH, SYMBOL_ID_MID3};

  // The counts of `symbolIDs` over the cells of `line` on reels 0 to `reelIndex`, each cell read
  // from `syms` (the server's board, rows from the top). A cell beyond `syms` counts for nothing.
  static std::vector<int> GetLineSymbolCount(int reelIndex, std::span<const int> symbolIDs,
                                             const std::vector<int>& line, const Json& syms,
                                             const Board& board);
  static int GetLineSymbolCount(int reelIndex, int symbolID, const std::vector<int>& line,
                                const Json& syms, const Board& board);
  // The playback speed of a reel's glow in each of its spin states.
  static float EffectSpeedOf(lumora::SpinState state);

  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  using VeskSlotMachine::Spin;
  void Spin(SpinOptions options) override;

  // For the tests.
  bool appearWildReel0() const { return AppearWildReel0; }
  const std::array<bool, kReels>& possiblityWin() const { return PossiblityWin; }

 protected:
  void OnSlotMachineEnter() override;
  void OnFrame() override;
  Routine EnterState() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;

 private:
  void ShowReelEffect(bool bShow);
  void SetPossiblityWin(int reelIdx, const std::vector<int>& line, const Json& syms);
  void Anticipate(const Json& syms);
  Routine PlayIntro();

  // Set in the template.
  std::vector<Ref<Skeleton>> ReelEffect;
  std::vector<Ref<Skeleton>> ReelShadow;
  Ref<Node> ReelAccel;

  std::array<float, kReels> ReelStopDelay{};
  std::array<bool, kReels> PossiblityWin{};
  bool AppearWildReel0 = false;
  bool m_bCompleteEntry = false;
  std::vector<std::optional<lumora::SpinState>> m_seenStates;  // By reel, for the glows' speed.
};

}  // namespace lumora
