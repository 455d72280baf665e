/*
 * Registers the game's popups and displays as components, and shows an instant win as a counter on
 * a node that is scaled. The line win and the multiplied win have a routine each but share that
 * text and node, and isMul, set by Slot39 beforehand, decides how the first hands over to the
 * second.
 */
#include "games/slot39/slot39_popups.h"

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

constexpr Vec3 kPopFrom{0.3f, 0.3f, 1};
constexpr Vec3 kSwell{1.4f, 1.4f, 1};
constexpr float kSwellSeconds = 0.5f;

}  // namespace

LUMORA_COMPONENT(Slot39_FreeSpinPopup);
LUMORA_COMPONENT(Slot39_FreeSpinResultPopup);
LUMORA_COMPONENT(Slot39_JackpotPopup);
LUMORA_COMPONENT(Slot39_PaytablePopup);
LUMORA_COMPONENT(Slot39_InstantWinCoinHUD);
LUMORA_COMPONENT(Slot39_JackpotHud);

void Slot39_InstantWinCoinHUD::Bind(Binder& b) {
  InstantWinCoinHUD::Bind(b);
  b.Field("isMul", isMul);
}

void Slot39_InstantWinCoinHUD::ShowInstantWinCoins(Coins coins, float durationTime) {
  m_InstantWinCoinsText->duration = durationTime;
  StartCounter(*m_InstantWinCoinsText, coins);
  StartRoutine(ShowAnimation(durationTime));
}

void Slot39_InstantWinCoinHUD::ShowInstantMulWinCoins(Coins coins, float durationTime) {
  m_InstantWinCoinsText->duration = durationTime;
  StartCounter(*m_InstantWinCoinsText, coins);
  StartRoutine(ShowMulAnimation(durationTime));
}

Routine Slot39_InstantWinCoinHUD::ShowAnimation(float durationTime) {
  CompleteTweens(GetNode());
  GetNode().SetLocalScale({1, 1, 1});
  if (!isMul) PopIn(kPopFrom, {1, 1, 1});
  co_await Seconds(durationTime + delayTime);
  // Read again after the wait. While it is set, the line win stays up, and ShowMulAnimation reuses
  // the text and hides it.
  if (!isMul) HideInstantWinCoinsText();
}

Routine Slot39_InstantWinCoinHUD::ShowMulAnimation(float durationTime) {
  CompleteTweens(GetNode());
  GetNode().SetLocalScale({1, 1, 1});
  ScaleTo(GetNode(), kSwell, kSwellSeconds).Ease(Ease::Linear);
  co_await Seconds(durationTime + delayTime);
  HideInstantWinCoinsText();
}

}  // namespace lumora
