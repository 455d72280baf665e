#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class Skeleton;

// The three volcanoes above the reels. Their level, 0 to 5, follows the bet: by its range until
// they have first risen, and from then on in steps as the player passes certain bets.
class Slot2_VolcanoHUD final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void OnBetChange(Coins value) override;

  int GetVolcanoState() const { return _betIndexEnd; }
  // Ends after the first step of the rise; the others follow by themselves.
  Routine VolcanoUpStart();
  // Lets each volcano idle at its height for the level.
  void VolcanoState();

  // The rumble before the wilds.
  Routine VolcanoFire();
  // Throws up a wild for each of these reels.
  Routine VolcanoExplosionWild(std::vector<int> target);
  // The eruption before a multiplier.
  Routine VolcanoExplosion();

 private:
  enum Side { kLeft, kCenter, kRight };
  // An animation for each side; empty for none.
  using Animations = std::array<std::string_view, 3>;

  struct Volcano {
    Ref<Skeleton> cone;
    Ref<Skeleton> fire;
    Ref<Skeleton> wild;
  };

  // The total bet at a place in the list; none beyond its end.
  std::optional<Coins> BetAt(int index) const;
  std::optional<int> LevelByRange() const;
  std::optional<int> LevelByStep(int direction) const;

  void VolcanoUpDownAni();
  void VolcanoUp();
  void VolcanoDown();
  Routine SettleAfterStep();
  void Play(const Animations& animations);
  void ThrowWild(Side side);

  std::array<Volcano, 3> m_volcanoes;
  SFXAudioClipInfo _betChange;

  int _betIndexEnd = 0;   // The level to reach.
  int _betIndexCur = 0;   // The step that the rise or fall has come to.
  int _betIndexLast = 0;  // The level before the last change of the bet.
  int _betChanDir = 0;
  int _volcanoState = 0;  // The level that is shown, 0 to 4.
  bool _enterSlot = true;
};

}  // namespace lumora
