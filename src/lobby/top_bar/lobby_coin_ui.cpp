/*
 * Shows the user's coins and passes each change on to the popup manager, with a duration of 0 when
 * the number doesn't count.
 */
#include "lobby/top_bar/lobby_coin_ui.h"

#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/framework/counters/number_count.h"
#include "app/net/user/user.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(LobbyCoinUI);

void LobbyCoinUI::Bind(Binder& b) {
  LobbyUIModule::Bind(b);
  b.Field("_text", _text);
  b.Field("_popCoin", _popCoin);
}

void LobbyCoinUI::Init() {
  LobbyUIModule::Init();
  User::Me().Coin.Subscribe(this, &LobbyCoinUI::UpdateUserCoin);
}

void LobbyCoinUI::UpdateUserCoin(Coins coins) {
  // IsSyncing has to be read before SyncComplete is called.
  const bool counts = !std::exchange(_isFirst, false) && !User::Me().IsSyncing;
  User::Me().SyncComplete();
  // Compares with the old number, so it must precede SetNumber: 1000 to 1500 triggers, 1500 to 900
  // doesn't.
  if (counts && _text->GetNumber() < coins) _popCoin->SetTrigger("Collect");
  _text->SetNumber(coins, counts);
  Lumora::Instance().Popup->HighlightAndHideCoin(GetNode(), coins, counts ? _text->duration : 0);
}

}  // namespace lumora
