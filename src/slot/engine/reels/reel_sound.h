#pragma once

#include <string>
#include <vector>

#include "framework/sound/sfx_player.h"

namespace lumora {

// The sound of the turning reels, from the first wind-up until the last reel is at rest. It sits on
// the reel controller's node.
class ReelSound : public Component, public ISFXPlayer {
 public:
  enum class SoundType { SFX, BGM };
  enum class PlayType { RANDOM, SEQUENCE };

  static constexpr char kDefaultId[] = "reel_spin_sound_id_by_auto_generate";

  void Bind(Binder& b) override;

  void SetID(std::string newId) override { m_ID = std::move(newId); }
  std::string GetID() const override { return m_ID.empty() ? kDefaultId : m_ID; }

  // Chooses the next clip, and plays it unless its channel is busy.
  void PlaySpin();
  void StopSpinSFX();

  SoundType soundType = SoundType::SFX;
  PlayType playType = PlayType::RANDOM;
  std::string id = kDefaultId;
  std::vector<SoundClip> audioClipList;

 protected:
  void OnCreate() override { m_ID = id; }

 private:
  void OnReady(int reelIndex);
  void OnEnd(int reelIndex);

  std::string m_ID;
  int m_currentPlayIndex = -1;
};

}  // namespace lumora
