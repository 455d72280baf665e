#pragma once

#include "slot/engine/reels/vertical_spin.h"

namespace lumora {

// A reel that a game can hold still for its next spin, or send past its stop in the spin under
// way, until only the top of its result is left in view; the game then rolls it back.
class HoldOrOverrunSpin : public VerticalSpin {
 public:
  void Init() override;
  void StartSpin() override;

  // The reel does not move in the next spin.
  void SetReelStickyOnce() { m_StickReel = true; }
  bool IsReelStickyOnce() const { return m_StickReel; }
  // The reel runs on until only the top of its result is left in view. Ignored while it is idle.
  void SetSpinOverOnce();
  bool IsOverSpinOnce() const { return m_OverSpin; }

 protected:
  Routine ReadyState() override;
  int TargetStripIndex() const override;
  // How far past its stop an overrun takes the reel: all its rows but the top one.
  int OverSpinRows() const;

  bool m_StickReel = false;
  bool m_OverSpin = false;
};

}  // namespace lumora
