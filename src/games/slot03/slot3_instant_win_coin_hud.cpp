/*
 * Shows instant wins in two ways: in the normal game the amount is shown and then dropped, while
 * for a multiplier it counts up as the display swells, rises and settles back.
 */
#include "games/slot03/slot3_instant_win_coin_hud.h"

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

constexpr float kRestBeforeDrop = 0.5f;
constexpr float kPause = 0.1f;
constexpr float kRisePixels = 50;
constexpr Vec3 kSwollenScale{1.6f, 1.6f, 1};
constexpr float kReturnSeconds = 0.2f;

}  // namespace

LUMORA_COMPONENT(Slot3_InstantWinCoinHUD);

void Slot3_InstantWinCoinHUD::ShowInstantWinCoins(Coins coins, float durationTime) {
  InstantWinCoinHUD::ShowInstantWinCoins(coins, durationTime);
}

void Slot3_InstantWinCoinHUD::ShowInstantWinCoinsInNormalGame(Coins coins, float durationTime) {
  ShowAndDrop(coins, durationTime, durationTime + kRestBeforeDrop);
  // With no time to count, the amount pops in instead.
  if (durationTime <= 0) PopIn();
}

void Slot3_InstantWinCoinHUD::ShowInstantWinCoinsForMultiplier(Coins coins, float durationTime) {
  m_InstantWinCoinsText->duration = durationTime;
  StartCounter(*m_InstantWinCoinsText, coins);
  StartRoutine(ShowAnim(durationTime));
}

void Slot3_InstantWinCoinHUD::HideInstantWinCoinsText() {
  DroppingInstantWinHUD::HideInstantWinCoinsText();
  ResetTextTransform();
}

// Half the duration goes to the rise, and the return runs within the wait that follows. For a
// duration of 1 it pauses 0.1, rises for 0.5, returns in 0.2, and hides the text 0.6 plus
// `delayTime` after the rise.
Routine Slot3_InstantWinCoinHUD::ShowAnim(float durationTime) {
  ResetTextTransform();
  Node& node = GetNode();
  const float restY = node.LocalPosition().y;
  const float half = durationTime / 2;
  co_await Seconds(kPause);
  MoveYTo(node, restY + kRisePixels, half).Ease(Ease::OutBack);
  ScaleTo(node, kSwollenScale, half).Ease(Ease::OutBack);
  co_await Seconds(half);
  MoveYTo(node, restY, kReturnSeconds).Ease(Ease::InBack);
  ScaleTo(node, 1, kReturnSeconds).Ease(Ease::InBack);
  co_await Seconds(half + delayTime + kPause);
  HideInstantWinCoinsText();
}

}  // namespace lumora
