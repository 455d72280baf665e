/*
 * Shows the user's level and animates the bar towards the progress within it. Init and later level
 * updates both go through UpdateLevelInfo, which places, advances or wraps the bar, while MoveBar
 * runs each tween. The panel with the figures is separate and is filled in on a tap.
 */
#include "lobby/top_bar/lobby_level_ui.h"

#include <fmt/format.h>

#include "app/net/user/user.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/string_util.h"
#include "platform/animation/particle_emitter.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kMoveSeconds = 0.4f;
constexpr float kNewLevelSeconds = 0.3f;

}  // namespace

LUMORA_COMPONENT(LobbyLevelUI);

void LobbyLevelUI::Bind(Binder& b) {
  LobbyUIModule::Bind(b);
  b.Field("_txtLevel", _txtLevel);
  b.Field("_slider", _slider);
  b.Field("_particleSlider", _particleSlider);
  b.Field("_button", _button);
  b.Field("_levelObject", _levelObject);
  b.Field("_txtNextLevel", _txtNextLevel);
  b.Field("_sfxLevelBarClick", _sfxLevelBarClick);
}

void LobbyLevelUI::OnCreate() {
  _button->onClick.Subscribe(this, &LobbyLevelUI::OnClick);
  ShowDetails(false);
}

void LobbyLevelUI::Init() {
  LobbyUIModule::Init();
  // This first call uses up _isFirst, so the bar starts in place and later updates animate.
  UpdateLevelInfo(User::Me().LevelInfo);
  User::Me().OnUpdateLevel.Subscribe(this, &LobbyLevelUI::UpdateLevelInfo);
}

void LobbyLevelUI::UpdateLevelInfo(const LevelInfo& info) {
  _txtLevel->SetText(fmt::format("Lv. {}", info.Level));
  // Per is a percentage and the slider takes a fraction: 37.5 becomes 0.375.
  const float progress = info.Per / 100;
  if (std::exchange(_isFirst, false)) {
    _prevLevel = info.Level;
    _slider->SetValue(progress);
  } else if (info.Level > _prevLevel) {
    _prevLevel = info.Level;
    // A new level takes two legs. From 80% to 20% of the next level, the bar fills from 0.8 to 1
    // in 0.4 s, drops to 0, then rises to 0.2 in 0.3 s.
    MoveBar(1, kMoveSeconds).OnComplete({this, [this, progress] {
                                           _slider->SetValue(0);
                                           Advance(progress, kNewLevelSeconds);
                                         }});
  } else {
    Advance(progress, kMoveSeconds);
  }
}

void LobbyLevelUI::Advance(float progress, float seconds) {
  if (_particleSlider) _particleSlider->Play();
  MoveBar(progress, seconds);
}

Tween LobbyLevelUI::MoveBar(float progress, float seconds) {
  Slider& bar = *_slider;
  // Two tweens on one slider would overwrite each other's value. The new one starts from wherever
  // the bar stands.
  KillTweens(bar);
  return TweenBetween<float>(bar, bar.Value(), progress, seconds,
                             [&bar](float value) { bar.SetValue(value); })
      .Ease(Ease::InOutCirc);
}

void LobbyLevelUI::OnClick() {
  SoundManager::Instance().PlayFX(_sfxLevelBarClick);
  ShowDetails(!_isOpen);
  // The figures are read afresh at each tap, whether it opens or closes the panel.
  const LevelInfo& info = User::Me().LevelInfo;
  _txtNextLevel->SetText(fmt::format("{} / {} ({:.1f}%)", StringUtil::ToComma(info.XP),
                                     StringUtil::ToComma(info.NextXP), info.Per));
}

void LobbyLevelUI::ShowDetails(bool shown) {
  _isOpen = shown;
  _levelObject->SetActive(shown);
}

}  // namespace lumora
