/*
 * Plays a sound when asked for a reel: one shared clip, or every item whose index matches that
 * reel. Creation must come first, as it turns zero settings into usable ones and gives each item
 * the id under which its sound is played and stopped.
 */
#include "slot/engine/reels/reel_acc_sfx_player.h"

#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

// Zero counts as not set, so an item cannot be muted with a volume of 0: it becomes 1.
void MakeAudible(ReelAccSFXPlayer::SingleItem& item) {
  if (item.repeat == 0) item.repeat = 1;
  if (item.volume == 0) item.volume = 1;
}

void PlayItem(const std::string& id, const ReelAccSFXPlayer::SingleItem& item) {
  SoundManager::Instance().PlayFX(id, item.audioClip, item.Options());
}

}  // namespace

LUMORA_COMPONENT(ReelAccSFXPlayer);

void ReelAccSFXPlayer::Item::Bind(Binder& b) {
  ClipPlay::Bind(b);
  b.Field("reelIndex", reelIndex);
}

void ReelAccSFXPlayer::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_Items", m_Items);
  b.Field("m_SingleItem", m_SingleItem);
  b.Field("m_Type", m_Type);
  b.Handler("Play", &ReelAccSFXPlayer::PlayForReel);
}

void ReelAccSFXPlayer::OnCreate() {
  MakeAudible(m_SingleItem);
  for (Item& item : m_Items) {
    item.id = "ReelAccSFXPlayerItem_" + std::to_string(item.reelIndex);
    MakeAudible(item);
  }
}

void ReelAccSFXPlayer::Play(int targetReelIndex, int /*symbolID*/) {
  if (m_Type == Type::SINGLE) return PlayItem("", m_SingleItem);
  for (const Item& item : m_Items) {
    if (item.reelIndex != targetReelIndex) continue;
    // A negative repeat is stopped under its id before it is played again.
    if (item.repeat < 0) SoundManager::Instance().StopFX(item.id);
    PlayItem(item.id, item);
  }
}

}  // namespace lumora
