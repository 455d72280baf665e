/*
 * Starts the coin counter and the routine that shows and later hides the display side by side;
 * both showing and hiding dereference the counter, so it must be bound before either call.
 */
#include "app/framework/counters/instant_win_coin_hud_image.h"

#include "platform/templates/binder.h"
#include "platform/tweens/tween.h"

namespace lumora {

void InstantWinCoinHUDImage::ShowInstantWinCoins(Coins coins, float /*durationTime*/) {
  StartCounter(*m_InstantWinCoinsText, coins);
  StartRoutine(ShowAnimation());
}

void InstantWinCoinHUDImage::HideInstantWinCoinsText() { HideCounter(*m_InstantWinCoinsText); }

void InstantWinCoinHUDImage::OnDestroy() { KillTweens(GetNode()); }

void InstantWinCoinHUDImage::Bind(Binder& b) {
  InstantWinDisplay::Bind(b);
  b.Field("m_HideDelay", m_HideDelay);
  b.Field("m_InstantWinCoinsText", m_InstantWinCoinsText);
}
LUMORA_COMPONENT(InstantWinCoinHUDImage);

}  // namespace lumora
