/*
 * Combines a module that follows the user's level with a top bar panel that opens on a tap.
 * Leaving the idle spin state closes the details but doesn't stop the bar.
 */
#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/tweens/tween.h"
#include "slot/app/controls/slot_top_ui.h"
#include "slot/app/screen/lobby_ui_module.h"

namespace lumora {

class ParticleEmitter;
class Slider;
class Text;
struct LevelInfo;

// The level bar. A tap shows the experience in figures.
class LobbyLevelUI final : public LobbyUIModule, public ITopBarPanel {
 public:
  void Bind(Binder& b) override;
  void Init() override;
  void SpinStateFromIdle() override { ShowDetails(false); }

 private:
  void OnCreate() override;
  void OnClick();
  void ShowDetails(bool shown);
  void UpdateLevelInfo(const LevelInfo& info);
  void Advance(float progress, float seconds);
  Tween MoveBar(float progress, float seconds);

  Ref<Text> _txtLevel;
  Ref<Slider> _slider;
  Ref<ParticleEmitter> _particleSlider;  // Optional.
  Ref<Button> _button;
  Ref<Node> _levelObject;
  Ref<Text> _txtNextLevel;
  SFXAudioClipInfo _sfxLevelBarClick;
  bool _isOpen = false;
  // Makes the first update set the bar without a tween.
  bool _isFirst = true;
  // The level last shown as reached; a higher one makes the bar fill up and start over.
  int _prevLevel = 0;
};

}  // namespace lumora
