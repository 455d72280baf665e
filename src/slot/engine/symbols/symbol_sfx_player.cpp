/*
 * Listens to the symbol on the same node, which must exist, and plays the clip each time the
 * target state is announced, repeats included.
 */
#include "slot/engine/symbols/symbol_sfx_player.h"

#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"
#include "slot/engine/symbols/symbol.h"

namespace lumora {

LUMORA_COMPONENT(SymbolSFXPlayer);

void SymbolSFXPlayer::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("targetState", targetState);
  ClipPlay::Bind(b);
  b.Field("stopAndPlay", stopAndPlay);
}

void SymbolSFXPlayer::OnCreate() {
  // The instance id gives each node a name of its own. This overwrites an id set earlier, so
  // `SetID` only lasts when called after creation.
  m_FxName = "Sfx" + std::to_string(GetNode().InstanceId());
  GetNode().Get<Symbol>()->OnChageState.Subscribe(this, &SymbolSFXPlayer::OnChangeState);
}

void SymbolSFXPlayer::OnChangeState(SymbolParam param) {
  if (param.state != targetState) return;
  // A symbol is also reset while the application shuts down.
  const Ref<SoundManager> sound = SoundManager::TryInstance();
  if (!sound) return;
  if (stopAndPlay) sound->StopFX(m_FxName);
  sound->PlayFX(m_FxName, audioClip, Options());
}

}  // namespace lumora
