/*
 * Shows the prize of the current bingo stage and collects it from the inbox. A tap starts
 * InBoxCoroutine, which on success closes the popup, tells the board and calls OnCollected. There
 * the two popups differ: one goes on through OnButtonStage, the other closes bingo. On failure the
 * popup stays open and offers a way out.
 */
#include "features/events/bingo/bingo_game_pop_completed.h"

#include "account/common/inbox_claim.h"
#include "app/core/constants.h"
#include "app/core/model/bingo_model.h"
#include "features/events/bingo/bingo_game_view.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/string_util.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(BingoGamePopCompleted);
LUMORA_COMPONENT(BingoGamePopAllCompleted);

void BingoPrizeView::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_coin", _coin);
  b.Field("_collectButton", _collectButton);
  b.Field("_closeButton", _closeButton);
}

void BingoPrizeView::OnCreate() {
  _collectButton->onClick.Subscribe(this, &BingoPrizeView::OnCollect);
  _closeButton->onClick.Subscribe(this, &BingoPrizeView::OnLeave);
}

void BingoPrizeView::Open() {
  _coin->SetText(StringUtil::ToComma(Bingo().GetCurrentStagePrize()));
  // Hidden until a claim fails, so the usual way on is to collect.
  _closeButton->SetNodeActive(false);
  IBingoGamePopView::Open();
}

void BingoPrizeView::OnCollect() {
  // A second tap during a claim would ask for the same entry again.
  if (m_claim.IsRunning()) return;
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_COLLECT);
  m_claim = StartRoutine(InBoxCoroutine());
}

// The inbox keeps a prize that was not collected, and the board asks the server again next time.
void BingoPrizeView::OnLeave() {
  // Leaving now would close the popup under a claim that still uses it.
  if (m_claim.IsRunning()) return;
  Close();
  _parent->CloseBingo();
}

Routine BingoPrizeView::InBoxCoroutine() {
  const InboxClaim claim = co_await CollectInboxEntry(Bingo().inboxID, _collectButton->GetNode());
  if (claim.IsSuccess()) {
    Close();
    _parent->SetBingoAniCompleted();
    OnCollected();
    co_return;
  }
  // The routine ends after this, so OnCollect accepts another try.
  _closeButton->SetNodeActive(true);
  if (!claim.request->ErrorMessage().empty()) kWarningAlert.Open(claim.request);
}

void BingoGamePopCompleted::Bind(Binder& b) {
  BingoPrizeView::Bind(b);
  b.Field("_nextCoin", _nextCoin);
}

void BingoGamePopCompleted::Open() {
  _nextCoin->SetText(StringUtil::ToComma(Bingo().GetNextStagePrize()));
  BingoPrizeView::Open();
}

void BingoGamePopCompleted::OnCollected() { _parent->OnButtonStage(); }

void BingoGamePopAllCompleted::OnCollected() { _parent->CloseBingo(); }

}  // namespace lumora
