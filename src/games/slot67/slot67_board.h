#pragma once

#include <string>
#include <vector>

#include "slot/app/screen/slot_ui_module.h"
#include "slot/engine/model/spin_result.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/engine/reels/reel_strips_helper.h"
#include "slot/kit/reels/linked_stop_reel_controller.h"

namespace lumora {

class Skeleton;
class Slot67;

// The super respin's board: a one-cell reel for each cell, stopped in the order of its table. A
// cell that stops also stops the next five of the order whose index is not lower than its own,
// and those are passed over when their turn comes.
class Slot67_IndvReelController final : public LinkedStopReelController {
 public:
  Slot67_IndvReelController() {
    linkedStops = 5;
    skipTakenAlong = true;
  }
};

// The super-respin board laid over the base-game reels: column 0 shows one merged high symbol over
// the whole column and never spins; the other cells spin until they land a high symbol or a
// mystery.
class Slot67_SuperRespin final : public SlotUIModule {
 public:
  static constexpr char kFirstMode[] = "super_respin";

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void OnExit() override;

  void InitReel();
  ReelStrips CreateReelStrips(int cell, const SharedList<int>& symbolIdList) const;
  // The base-game reels onto the board, and the board back onto them.
  void SetSymbolMatch(const ReelController& baseController);
  void SetSymbolMatch(const ReelController& baseController, const Extras& extras);
  void Show_Expand_1st_Reel(int expandReel, int highIndex);
  void Hide_Expand_1st_Reel();
  void PlayExpandHigh();
  void StopExpandHigh();
  void SetRespinCount(int count, int grade);
  void SetHighGrade(int grade);
  void ShowRespinUI(bool show);
  void SetRespinEnd();
  void ShowStickyBox(int cell);
  void DelayCall(float delay, Callback<> callback);

  const std::string& mode() const { return m_mode; }
  // The last animation that the counter was asked to play.
  const std::string& respinUiAnimation() const { return m_respinUiAnimation; }

  Ref<Slot67_IndvReelController> reelController;
  std::vector<Ref<Skeleton>> stickyBox;
  Ref<Node> MergedHigh;
  float Expand_High_PosBaseY = 1.31f;
  float Expand_High_PosStepY = -0.65f;
  float Expand_High_MoveFromY = -8.5f;
  Ref<Skeleton> RespinUI;
  std::string ExpandHighAnimationName = "merge";

 private:
  void OnReelSlowdownEndHandler(int cell, Reel& reel);
  void OnReelEndHandler(int cell, Reel& reel);
  void BlankExtraPositions();
  Routine CallAfter(float delay, Callback<> callback);
  Ref<Slot67> Machine() const;

  ReelStripsHelper m_ReelStripsHelper;
  std::string m_mode = kFirstMode;
  std::string m_respinUiAnimation;
  float tmLastPlayStopSFX = 0;
};

}  // namespace lumora
