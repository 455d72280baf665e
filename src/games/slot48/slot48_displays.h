#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/base/geometry.h"
#include "platform/events/callback.h"
#include "platform/tweens/ease.h"
#include "slot/app/controls/slot_win_ui.h"
#include "slot/kit/displays/dropping_instant_win_hud.h"
#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

class Image;
class Skeleton;
class Sprite;
class Text;

// The coins of a spin near the reels. A plain win shows at once and floats away; a multiplied one
// is told in two stages: the amount before the multiplier, the rate on a badge, and then the
// multiplied amount under a burst of coins while the display swells and settles.
class Slot48_InstantWinCoinHUD final : public DroppingInstantWinHUD {
 public:
  // Reports an amount to the win box over that many seconds.
  using WinReport = Callback<Coins, float>;

  void Bind(Binder& b) override;

  void ShowInstantWinCoins(Coins coins, float durationTime) override;
  void HideInstantWinCoinsText() override;
  // `coins` before the multiplier and `mulCoins` after it. With the rate the win box is told those
  // two; without it (a free spin of a run) `coins2` and then `mulCoins2`.
  void ShowMultipleInstantWinCoins(int mul, Coins coins, Coins mulCoins, bool withMulRate,
                                   WinReport onWinSpin, Callback<> scatterAni, Coins coins2,
                                   Coins mulCoins2);

  Callback<> ScatterAni;  // Runs a second into a multiplied presentation.

  float bigSize = 1.2f;
  float smallSize = 0.5f;
  float duration_0 = 1;
  float duration_1 = 0.16f;
  float duration_2 = 0.5f;
  float duration_3 = 0.16f;
  Ease ease_0 = Ease::OutBack;
  Ease ease_1 = Ease::OutBack;
  float normal_dur_0 = 1;
  float normal_dur_1 = 2;
  float normal_dur_2 = 0.5f;
  float normal_dur_3 = 1;
  float up_pos = 10;
  float down_pos = -10;
  float up_delay = 0;
  float down_delay = 0.2f;
  Ease upEase = Ease::InSine;
  Ease downEase = Ease::OutSine;
  Ease fadeEase = Ease::Linear;
  Ease smallEase = Ease::Linear;
  float mulRateFirstWatingDur = 0.05f;
  float mulRateScaleUpDuration = 0.16f;
  float mulRateFadeInDuration = 0.16f;
  float mulRateWaitingDuration = 1;
  float mulRateFadeOutDuration = 0.16f;
  float mulRateAfterDur = 0.5f;
  Ease mulRateScaleUpEase = Ease::Linear;
  Ease mulRateFadeInEase = Ease::Linear;
  Ease mulRateFadeOutEase = Ease::Linear;

 protected:
  Style GetStyle() const override;
  // Unlike other instant wins it does not hide itself: its template leaves the number blank.
  void OnCreate() override { TakeRest(); }

 private:
  static constexpr float kHiddenAfterFloat = 10;

  // Stops what runs and puts the display back as it rests, its number shown.
  void ResetToRest();
  Routine ShowMultipleAnimation(Coins mulCoins, bool withMulRate, WinReport onWinSpin,
                                Coins mulCoins2);

  Ref<Text> _txtMulRate;
  Ref<Image> _imgMulRateRoot;
  Ref<Skeleton> _spnCoinEffect;
  SFXAudioClipInfo _sndSacttermulSFX;
  SFXAudioClipInfo _sndWinmulSFX;
};

// The first progressive, written at once and then counted to each new amount.
class Slot48_JackpotHUD final : public JackpotHUD {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

 private:
  Ref<AnimatedNumberCount> m_Jackpot;
};

// The game's win counter; it counts as the slot screen's does.
class Slot48_WinUI final : public SlotWinUI {};

// A look of a symbol that brightens over two seconds each time it comes up.
class Slot48_SymbolEtc1 final : public Component {
 public:
  static constexpr float kFadeSeconds = 2;

  void Bind(Binder& b) override;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  Ref<Sprite> _spriteRenderer;
};

}  // namespace lumora
