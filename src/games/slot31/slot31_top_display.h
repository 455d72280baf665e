#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/base/coins.h"
#include "platform/base/geometry.h"
#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class AnimatedNumberCount;
class Button;
class CanvasGroup;
class Image;
class Skeleton;

// Above the reels: the dice that the stickers fly into, the gauge they fill and the pot that the
// dice game plays for. It shows only what the server sent with the last flight, and nothing on
// entering the game.
class Slot31_TopDisplay final : public SlotUIModule {
 public:
  static constexpr float kFullGauge = 80;

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  // Shows `progress`, with the growth effect when asked and there is any. Tells whether the
  // effect runs: 1, or 0.
  float UpdateProgress(bool bAni);
  float PlayDiceUpEX();
  Vec2 GetDicePos() const;
  // A new gauge value and pot, from the server.
  float UpdateDiceEX(int64_t gauge, int64_t gaugetxt);
  // The gauge pays out. Tells its length in seconds.
  float PlayDiceWinEX();
  void OnDiceInfoButtonClick();

  float progress = 0;

 private:
  static float FillOf(float gauge);
  void HideWinFlash();

  Ref<Skeleton> m_Dice;
  Ref<CanvasGroup> m_CanvasGroup;
  Ref<Image> m_GaugeProgress;
  Ref<Skeleton> m_GaugeUpEX;
  Ref<Skeleton> m_GaugeWinEX;
  Ref<AnimatedNumberCount> m_AccumulatePotTxt;
  Ref<Button> m_DiceInfoButton;
  Ref<Node> m_DiceInfoButtonSub;
  SFXAudioClipInfo DiceWinSFX;
};

}  // namespace lumora
