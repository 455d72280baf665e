#pragma once

#include <vector>

#include "slot/app/screen/slot_ui_module.h"
#include "slot/engine/model/spin_result.h"

namespace lumora {

class AnimatedNumberCount;
class Skeleton;

// Shows a game's four progressive jackpots, two at a time, and stays on one that was won until the
// next spin that is no respin.
class JackpotRollingHUD : public SlotUIModule {
 public:
  static constexpr int kNoJackpot = -1;

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  // Marks a jackpot as won, or none.
  void SetJackpotState(int targetIndex);
  // The pair that holds this jackpot.
  void ShowJackpotHUD(int index);
  void ShowJackpotHUD(int startIndex, int endIndex);

  // One entry for each jackpot, in the order of the model's `progs`.
  std::vector<Ref<Skeleton>> JackpotSkelArray;
  std::vector<Ref<AnimatedNumberCount>> JackpotAncArray;
  std::vector<Ref<Node>> JackpotImgArray;
  float Rolling_Delay = 3;
  float Fade_Time = 0.3f;
  bool isFade = true;

  bool isJackpot = false;
  bool isRolling = false;

 protected:
  void OnDeactivate() override { isRolling = false; }

 private:
  void ShowAmounts(const Progs& progs);
  void OnReelsSpinning(bool spinning);
  Routine Roll();
  void ShowPart(Node& part, bool shown) const;

  bool m_IsFirst = true;
};

}  // namespace lumora
