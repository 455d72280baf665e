#include "account/inbox/inbox_popup.h"

#include "account/common/inbox_claim.h"
#include "account/inbox/inbox_item.h"
#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/lists/infinity_scroll_view.h"
#include "app/framework/widgets/async_button.h"
#include "framework/sound/sound_manager.h"
#include "lobby/widgets/count_indicator.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"

namespace lumora {
namespace {

constexpr int kRowsInView = 6;
constexpr FailureAlert kInboxAlert{"ok", "WARNING"};

InboxModel& Inbox() { return Lumora::Instance().Model->Inbox; }
LMPopupManager& Popups() { return *Lumora::Instance().Popup; }

}  // namespace

LUMORA_COMPONENT(InboxPopup);

void InboxPopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_itemDefault", _itemDefault);
  b.Field("_scrolView", _scrolView);
  b.Field("_allCollectButton", _allCollectButton);
  b.Field("_countIndicator", _countIndicator);
  b.Field("_emptyObject", _emptyObject);
  b.Field("_btnFriends", _btnFriends);
  b.Field("_btnBonus", _btnBonus);
}

void InboxPopup::OnCreate() {
  FeaturePopup::OnCreate();
  _scrolView->itemTemplate = _itemDefault;
  _scrolView->itemCountInView = kRowsInView;
  _scrolView->OnSelectItem.Subscribe(this, &InboxPopup::OnSelectItem);
  _allCollectButton->AsyncJob = [this] { return AllCollectCoroutine(); };
  _btnFriends->onClick.Subscribe(this, [this] {
    Close();
    Popups().OpenFriends(FriendsTab::Myfriends);
  });
  _btnBonus->onClick.Subscribe(this, [this] {
    Close();
    Popups().OpenBonus();
  });
}

Routine InboxPopup::Ready() {
  co_await Query(LMHTTP::Instance().QueryInbox(), {.spinner = kNoSpinner});
}

void InboxPopup::OpenAction() {
  FeaturePopup::OpenAction();
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_POPUP);
  if (!CheckEmpty()) SetUPView();
}

void InboxPopup::Clear() {
  FeaturePopup::Clear();
  _scrolView->Clear();
}

bool InboxPopup::CheckEmpty() {
  const bool isEmpty = Inbox().ItemCount < 1;
  _emptyObject->SetActive(isEmpty);
  _scrolView->SetNodeActive(!isEmpty);
  _allCollectButton->SetNodeActive(!isEmpty);
  return isEmpty;
}

void InboxPopup::SetUPView() {
  _scrolView->Clear();
  ShowCount();
  _scrolView->scrollRect->SetEnabled(true);
  _scrolView->Setup(Inbox().ItemCount);
}

void InboxPopup::ShowCount() {
  if (_countIndicator) _countIndicator->Show(Inbox().IndicateCount.Get());
}

void InboxPopup::OnSelectItem(InfinityBaseItem& row) {
  if (const auto item = row.GetNode().Get<InboxItem>()) StartRoutine(ClaimCoroutine(item));
}

Routine InboxPopup::ClaimCoroutine(Ref<InboxItem> row) {
  const int inboxID = row->Info.value().InboxID;
  SetInteractable(false);
  const InboxClaim claim = co_await CollectInboxEntry(inboxID, row->RewardStart());
  row->ClaimComplete();
  if (!claim.IsSuccess()) co_await kInboxAlert.Open(claim.request);
  if (IsPopupReward(claim.reward, inboxID)) co_return Close();

  // An entry whose claim failed leaves too, until the next query.
  Inbox().Remove(inboxID);
  if (row->Info && row->Info->InboxID == inboxID && row->Index() != InboxItem::kUnplaced) {
    _scrolView->RemoveItem(*row);
    ShowCount();
  } else {
    SetUPView();  // The list was scrolled meanwhile, and the row shows another entry.
  }
  SetInteractable(true);
  CheckEmpty();
}

bool InboxPopup::IsPopupReward(const InboxReward& reward, int inboxID) {
  if (reward.SubCategory == InboxModel::SCAT_CLAIM) return false;
  if (reward.Category == InboxModel::CAT_BINGO) {
    Popups().OpenBingo(BingoViewType::Stage);
  } else if (reward.Category == InboxModel::CAT_DAILYSPIN) {
    Popups().OpenDailySpin(reward);
  } else if (reward.Category == InboxModel::CAT_FREEGAME) {
    Popups().OpenSlotFreeGiftPopup(inboxID, reward);
  } else {
    return false;
  }
  return true;
}

Routine InboxPopup::AllCollectCoroutine() {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_COLLECT);
  SetInteractable(false);
  const InboxClaim claim = co_await CollectClaim(
      LMHTTP::Instance().ClaimAllInbox(), _allCollectButton->GetNode(), {.alert = kInboxAlert});
  if (claim.IsSuccess()) {
    Spinner spinner;
    const RequestPtr query = co_await LMHTTP::Instance().QueryInbox();
    spinner.Close();
    if (query->IsError()) {
      co_await kInboxAlert.Open(query);
    } else if (!CheckEmpty()) {
      SetUPView();
    }
  }
  SetInteractable(true);
}

void InboxPopup::AddTextInboxItems() {
  constexpr int kSampleID = 10000;
  constexpr int kTwoWeeks = 14 * 24 * 60 * 60;
  Inbox().UnshiftItemInfo({.InboxID = kSampleID,
                           .Category = InboxModel::CAT_TTL,
                           .Content = "-- This is 'ttl' Test Item.",
                           .RemainSeconds = Random::Range(10, kTwoWeeks),
                           .Reward = {.coins = static_cast<Coins>(Random::Range(10, 3000))}});
}

}  // namespace lumora
