/*
 * Plays one clip through `SoundManager` under an id made from the node's, which lets a component
 * stop its own effects without touching others. A second component can replace that id with a
 * fixed one at each activation.
 */
#include "framework/sound/sfx_player.h"

#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"

namespace lumora {

void ClipPlay::Bind(Binder& b) {
  b.Field("audioClip", audioClip);
  b.Field("repeat", repeat);
  b.Field("volume", volume);
  b.Field("delay", delay);
  b.Field("startTime", startTime);
  b.Field("endTime", endTime);
}

void SFXPlayer::Play() { SoundManager::Instance().PlayFX(m_FxName, audioClip, Options()); }

void SFXPlayer::OnCreate() { m_FxName = "Sfx" + std::to_string(GetNode().InstanceId()); }

void SFXPlayer::OnActivate() {
  if (playOnStart) Play();
}

void SFXPlayer::OnDeactivate() {
  if (!stopOnDisable) return;
  // Deactivation may come during shutdown, when the manager can be gone, so none is accepted here.
  if (const Ref<SoundManager> sound = SoundManager::TryInstance()) sound->StopFX(m_FxName);
}

void SFXPlayer::Bind(Binder& b) {
  Component::Bind(b);
  ClipPlay::Bind(b);
  b.Field("playOnStart", playOnStart);
  b.Field("stopOnDisable", stopOnDisable);
  b.Handler("Play", &SFXPlayer::Play);
}
LUMORA_COMPONENT(SFXPlayer);

void SfxIdRegenerator::OnCreate() { m_SFXPlayer = GetNode().Get<ISFXPlayer>(); }

void SfxIdRegenerator::OnActivate() {
  // Plays already running keep the id they began with.
  if (m_SFXPlayer) m_SFXPlayer->SetID(id);
}

void SfxIdRegenerator::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("id", id);
}
LUMORA_COMPONENT(SfxIdRegenerator);

}  // namespace lumora
