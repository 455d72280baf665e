#pragma once

#include <string>
#include <vector>

#include "framework/sound/sfx_player.h"

namespace lumora {

// Plays a sound for a reel. Templates bind "Play" to an event of a `ReelAccSymbolTrigger`.
class ReelAccSFXPlayer : public Component {
 public:
  enum class Type {
    SINGLE,  // One sound for all reels.
    MULTI,   // Each reel's own.
  };

  using SingleItem = ClipPlay;
  struct Item : SingleItem {
    int reelIndex = 0;
    std::string id;

    void Bind(Binder& b);
  };

  void Bind(Binder& b) override;

  void Play(int targetReelIndex, int symbolID = 0);

  std::vector<Item> m_Items;
  SingleItem m_SingleItem;
  Type m_Type = Type::MULTI;

 protected:
  void OnCreate() override;

 private:
  void PlayForReel(int reelIndex) { Play(reelIndex); }
};

}  // namespace lumora
