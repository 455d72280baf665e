#pragma once

#include <string>
#include <vector>

#include "framework/counting/animated_number_count.h"
#include "framework/sound/sound_map.h"
#include "slot/app/screen/slot_ui_module.h"
#include "slot/kit/displays/dropping_instant_win_hud.h"
#include "slot/kit/displays/mode_backdrops.h"

namespace lumora {

class Skeleton;

// The multipliers of the run as up to three boxes over the reels. A pay's multiplier is found by
// a light that runs over the boxes and stops on it.
class Slot51_MultiplyBox final : public Component {
 public:
  // The box of one multiplier: shown while it is in play, and lit.
  struct MultiplyObject {
    std::string aniName;  // What the pick plays over it.
    Ref<Node> back;
    Ref<Node> front;
    void Bind(Binder& b);
  };

  // The seven multipliers that have a box, in the order of `_mulObjects`.
  static constexpr int kMultipliers[] = {2, 3, 5, 8, 10, 15, 40};

  void Bind(Binder& b) override;

  // The box of a multiplier; -1 for one that has none.
  static int GetIdx(int multiply);
  // The boxes of the non-zero multipliers that have one, in this order, laid out side by side.
  void SetMultiplys(int multiply1, int multiply2, int multiply3);
  // The light runs over the boxes in play and ends on box `index` of them. An index beyond them is
  // taken as the last; without boxes there is nothing to light.
  Routine PickMultiply(int index);
  // The pick ends, and its effect goes.
  void OnSpin();

  int SetSize() const { return static_cast<int>(_selectedMulObjects.size()); }

 protected:
  void OnDeactivate() override;

 private:
  static constexpr char kPickRoutine[] = "PickMultiply";

  Ref<Skeleton> _motion;
  std::vector<MultiplyObject> _mulObjects;
  SoundList _move;
  SFXAudioClipInfo _stop;
  std::vector<MultiplyObject> _selectedMulObjects;
};

// The counting text of the instant win.
class Slot51_AnimatedNumberCount final : public AnimatedNumberCount {};

// A counted win that pops in flattened, stays, and fades away.
class Slot51_InstantWinCoinHUD final : public DroppingInstantWinHUD {
 protected:
  Style GetStyle() const override;
};

// The backdrop of the normal game, or that of free spins.
class Slot51_SlotUIModule final : public ModeBackdrops {
 public:
  Slot51_SlotUIModule() : ModeBackdrops("_normalBG", "_freespinBG") {}
};

}  // namespace lumora
