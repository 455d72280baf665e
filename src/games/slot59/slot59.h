#pragma once

#include <array>
#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/engine/reels/reel_acc_effect.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Skeleton;
class Text;

// Frostfall Summit: in free games every scatter that the server counts lights one light of the
// meter over the reels, four to a group, and each full group freezes the next reel from the right
// into a wild reel that stands still for the rest of the run. In the base game the lights behind
// the reels follow the scatters while three are still possible.
class Slot59 : public VeskSlotMachine {
 public:
  static constexpr int kMysteryId = 65536;
  static constexpr std::array<int, 8> kMysteryDraws{2, 4, 8, 16, 32, 64, 128, 256};
  static constexpr int kReels = 5;
  static constexpr int kLightsPerGroup = 4;
  static constexpr int kMostGroups = kReels;  // Group k stands over reel 4 - k.

  void Bind(Binder& b) override;

  // The reels that are not wild are the only ones to spin.
  using VeskSlotMachine::Spin;
  void Spin(SpinOptions options) override;

  // Bound on the template to the reel-acceleration effect's start.
  void OnStartReelAccHandler(int reelIndex);

  void SetEnterReelRandomSymbol();
  // The visible scatters on all reels.
  int getScatterCnt() const;
  bool isScatterCheck(const Reel& reel) const;
  void setChangeBG(bool isNormal);

  int scatterCount() const { return ScatterCnt; }
  int verticalWildCount() const { return VerticalWildCnt; }
  bool IsVerticalWild(int reel) const;
  // The reels that the next spin turns, as flags.
  ReelFlags SpinningReels() const;
  // How many scatters the meter can hold: four for each group on the template.
  int MeterCapacity() const;

 protected:
  void OnSlotMachineEnter() override;
  void HandlingReentryFreespins() override;

  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownStartHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                  int stateIndex = 0, int otherIndex = 0,
                  bool ignoreStickySymbols = false) override;

  Routine FreespinCoroutine(SpinResult spinData) override;
  Routine OpenFreeGamePopup() override;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;
  using VeskSlotMachine::FreeSpinsResultPopupCoroutine;
  void SetFreespins(bool active, int cnt, int totalCnt) override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  // The parts of a meter group, found by name on the template.
  struct MeterGroup {
    Ref<Node> topSmall;
    std::array<Ref<Skeleton>, kLightsPerGroup> lights;
    Ref<Skeleton> topBig;
    Ref<Skeleton> bigWild;
  };

  Routine introAniStart();
  Routine showAddScatterAni();
  // Marks the reel wild and hides its symbols; its group shows the big wild.
  void FreezeReel(int group);
  void LightMeter(int scatter);
  void ClearVerticalWilds();
  // The state at the close of the result popup: every symbol shown, the meter dark and empty.
  void ResetMeter();
  void HideReelLights();
  void ShowReelLight(int reel);
  void SetAnticipation(ReelAccEffect::ReelAccType type);
  int CountOnMeter(const Extras& extras) const;
  int Groups() const { return static_cast<int>(m_groups.size()); }

  Ref<Node> normalBG;
  Ref<Node> normalTitle;
  Ref<Node> freeSpinBG;
  Ref<Node> freeSpinTitle;
  std::vector<Ref<Node>> freeSpinTitleAni;
  std::vector<Ref<Node>> reelAceelBG;
  Ref<ReelAccEffect> reelAccEffct;
  Ref<Skeleton> bigWinIntor;

  std::vector<MeterGroup> m_groups;
  int ScatterCnt = 0;
  int VerticalWildCnt = 0;
  int CurrentVerticalWildCnt = 0;
  std::array<bool, kReels> isVerticalWild{};
  int scatterCnt = 0;  // Reels with a scatter so far in this spin, for the lights.
};

// The start of the free games; the count is passed but not shown. Its "win" plays once, and Space
// closes it from 1 s on.
class Slot59_FreeSpinPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override;
};

// The run's win as "$" and "##,###", after a "win" that plays once: share for a win of the total
// bet by a player who is not a guest, collect for any win, OK for none. Space shares from 1 s on,
// and closes where sharing is not offered.
class Slot59_FreeSpinResult final : public ResultPopup {
 protected:
  Style GetStyle() const override;
};

}  // namespace lumora
