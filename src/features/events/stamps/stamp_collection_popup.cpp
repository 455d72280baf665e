/*
 * Runs the stamp album popup from loading to paying out rewards. `Ready` waits for the background
 * and loads the album; `OpenAction` then picks the page list or one stage. Opening a panel
 * triggers the handlers set in `OnCreate`, which draw it from the album and the current selection,
 * so the selection has to be set before `PlayOpen`. A completion panel's close button starts
 * `ClaimCoroutine`, which claims, collects, marks the album and may reload it. Album and selection
 * are shared by these steps and emptied by `DataClear` once the popup has closed.
 */
#include "features/events/stamps/stamp_collection_popup.h"

#include "account/common/inbox_claim.h"
#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "app/core/sharing/share_feed.h"
#include "app/framework/popups/popup_animator.h"
#include "app/net/user/user.h"
#include "features/events/stamps/delayed_spinner.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/routines/signal.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace lumora {
namespace {

using namespace Constants::Sound;

constexpr int kStageClaim = 0;
constexpr int kSetClaim = 1;
constexpr float kCompletedMarkDelay = 0.666f;

StampCollectionModel& Model() { return Lumora::Instance().Model->StampCollection; }

bool IsShown(const Component& part) { return part.GetNode().IsActiveSelf(); }

}  // namespace

LUMORA_COMPONENT(StampCollectionPopup);

void StampCollectionPopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_selectStages", _selectStages);
  b.Field("_items", _items);
  b.Field("_contentLayoutGroup", _contentLayoutGroup);
  b.Field("_prevButton", _prevButton);
  b.Field("_nextButton", _nextButton);
  b.Field("_inStage", _inStage);
  b.Field("_backButton", _backButton);
  b.Field("_inStageSetList", _inStageSetList);
  b.Field("_inStageStampList", _inStageStampList);
  b.Field("_setCompleteRewardAnim", _setCompleteRewardAnim);
  b.Field("_stageComplete", m_stageComplete.panel);
  b.Field("_stageCompleteDecoList", _stageCompleteDecoList);
  b.Field("_stageCompleteCloseButton", m_stageComplete.closeButton);
  b.Field("_stageCompleteShareToggle", m_stageComplete.shareToggle);
  b.Field("_setComplete", m_setComplete.panel);
  b.Field("_setCompleteCloseButton", m_setComplete.closeButton);
  b.Field("_setCompleteShareToggle", m_setComplete.shareToggle);
  b.Field("_stampInfo", _stampInfo);
  b.Field("_stampInfoCloseButton", _stampInfoCloseButton);
  b.Field("_stampRarity", _stampRarity);
  b.Field("_info", _info);
  b.Field("_infoOpenButton", _infoOpenButton);
  b.Field("_infoCloseButton", _infoCloseButton);
  b.Handler("OnStageListScroll", &StampCollectionPopup::OnStageListScroll);
  b.Handler("StartDrag", &StampCollectionPopup::StartDrag);
  b.Handler("EndDrag", &StampCollectionPopup::EndDrag);
}

void StampCollectionPopup::Play(const SoundStruct& sound) {
  SoundManager::Instance().PlayFX(sound);
}

void StampCollectionPopup::OnCreate() {
  CustomPopup::OnCreate();
  // The album is emptied after the closing animation, not at its start, so the panels keep their
  // data while they are still visible.
  _anim->OnCloseComplete.Subscribe(this, &StampCollectionPopup::DataClear);
  _inStage->OnOpenStart.Subscribe(this, [this] {
    ShowSetList(true);
    UpdateSetList(true);
  });
  _selectStages->OnOpenStart.Subscribe(this, [this] {
    _inStageSetList->SetNodeActive(false);
    _inStageStampList->SetNodeActive(false);
    UpdateStageList();
  });
  _stampInfo->OnOpenStart.Subscribe(this, &StampCollectionPopup::UpdateItemInfo);
  WireButtons();
  // The template's own text has to be read here, before `UpdateItemInfo` first writes over it.
  _keepSpiningMessage = _stampInfo->GetNode().Find("Content/txt_body")->Get<Text>()->GetText();
}

void StampCollectionPopup::WireButtons() {
  _prevButton->onClick.Subscribe(this, [this] { MoveStage(false); });
  _nextButton->onClick.Subscribe(this, [this] { MoveStage(true); });
  _backButton->onClick.Subscribe(this, &StampCollectionPopup::GoBack);
  for (int i = 0; i < PageCount(); ++i) {
    // Pages count from 0 and stages from 1, so the first page selects stage 1.
    _items[i]->GetNode().Get<Button>()->onClick.Subscribe(this, [this, i] { SelectStage(i + 1); });
  }
  // The place among the buttons is the set's index in the album. Inactive ones are included so
  // that a hidden button does not shift the others.
  _setButtons = _inStageSetList->GetNode().GetAllInChildren<Button>(Inactive::Include);
  for (int i = 0; i < std::ssize(_setButtons); ++i) {
    _setButtons[i]->onClick.Subscribe(this, [this, i] { SelectSet(i); });
  }
  _stampButtons = _inStageStampList->GetNode().GetAllInChildren<Button>(Inactive::Include);
  for (int i = 0; i < std::ssize(_stampButtons); ++i) {
    _stampButtons[i]->onClick.Subscribe(this, [this, i] { SelectItem(i); });
  }

  // Closing a completion panel is also what claims its reward; the panel plays its close animation
  // when the claim has ended.
  m_stageComplete.closeButton->onClick.Subscribe(
      this, [this] { StartRoutine(ClaimCoroutine(m_SelectedStage, kNone)); });
  m_setComplete.closeButton->onClick.Subscribe(
      this, [this] { StartRoutine(ClaimCoroutine(m_SelectedStage, m_SelectedSet)); });

  for (const Ref<Button>& button : {_stampInfoCloseButton, _infoOpenButton, _infoCloseButton}) {
    button->onClick.Subscribe(this, [] { Play(COMMON_CLOSE); });
  }
  _stampInfoCloseButton->onClick.Subscribe(&*_stampInfo, &PopupAnimator::PlayClose);
  _infoOpenButton->onClick.Subscribe(&*_info, &PopupAnimator::PlayOpen);
  _infoCloseButton->onClick.Subscribe(&*_info, &PopupAnimator::PlayClose);
}

Routine StampCollectionPopup::Ready() {
  InitPopup();
  const Ref<Node> background = GetNode().Find("bg");
  co_await Until([background] { return background->IsActiveInScene(); });
  _isReady = co_await LoadAlbum();
}

void StampCollectionPopup::InitPopup() {
  CentrePages();
  for (const Ref<PopupAnimator>& panel :
       {_selectStages, _inStage, _stampInfo, m_stageComplete.panel, m_setComplete.panel, _info}) {
    // A closed panel turns its node off, which is what lets `IsShown` tell `GoBack` and
    // `ReloadPopup` which panels are open.
    panel->AutoDeactiveWhenClosed = true;
    panel->SetNodeActive(false);
  }
  for (const Ref<Animator>& part : {_inStageSetList, _inStageStampList, _setCompleteRewardAnim}) {
    part->SetNodeActive(false);
  }
}

Task<bool> StampCollectionPopup::LoadAlbum() {
  const Spinner spinner;
  const RequestPtr query = co_await LMHTTP::Instance().QueryStampCollection();
  const RequestPtr info = co_await LMHTTP::Instance().InfoStampCollection();
  if (!query->IsSuccess() || !info->IsSuccess()) {
    kWarningAlert.Open(query->IsSuccess() ? info : query);
    co_return false;
  }

  // Cleared after both answers have succeeded, so a failed reload leaves the old album in place.
  DataClear();
  m_album.MakeCollectionData(query->Data);
  m_album.SetItemDescription(info->Data);
  const bool canShare = !User::Me().IsGuest();
  for (const Ref<Toggle>& toggle : {m_stageComplete.shareToggle, m_setComplete.shareToggle}) {
    toggle->SetNodeActive(canShare);
    toggle->SetInteractable(canShare);
    toggle->SetOn(canShare);
  }
  co_return true;
}

void StampCollectionPopup::OpenAction() {
  CustomPopup::OpenAction();
  const SCStage* const received = m_album.Stage(Model().m_stage);
  // The exchange comes first in the condition, so `checkNow` is used up even when the stage is
  // unknown or not open and the page list is shown instead.
  const bool showsReceived =
      std::exchange(Model().checkNow, false) && received && received->status == StageStatus::On;
  if (showsReceived) m_SelectedStage = received->number;
  FocusOpenStage();
  Play(COMMON_POPUP);
  (showsReceived ? _inStage : _selectStages)->PlayOpen();
}

void StampCollectionPopup::CloseAction() {
  CustomPopup::CloseAction();
  Model().HasNew.Set(0);
}

void StampCollectionPopup::DataClear() {
  m_album = {};
  m_SelectedStage = m_SelectedSet = m_SelectedItem = kNone;
}

Routine StampCollectionPopup::ReloadPopup() {
  if (!co_await LoadAlbum()) co_return Close();
  for (const Ref<PopupAnimator>& panel : {_inStage, _stampInfo, _info}) {
    if (IsShown(*panel)) panel->PlayClose();
  }
  Play(COMMON_POPUP);
  FocusOpenStage();
  _selectStages->PlayOpen();
}

void StampCollectionPopup::GoBack() {
  if (!IsShown(*_inStage)) return;
  if (IsShown(*_inStageStampList)) {
    Play(COMMON_CLOSE);
    ShowSetList(true);
  } else if (IsShown(*_inStageSetList)) {
    Play(COMMON_POPUP);
    _inStage->PlayClose();
    _selectStages->PlayOpen();
  }
}

// ---- Rewards

void StampCollectionPopup::CompletionPanel::SetInteractable(bool interactable) const {
  closeButton->SetInteractable(interactable);
  shareToggle->SetInteractable(interactable);
}

void StampCollectionPopup::CompletionPanel::Open() const {
  SetInteractable(true);
  // This switches sharing on for guests too, whose toggle is hidden, so `ClaimReward` has to ask
  // about guests itself.
  shareToggle->SetOn(true);
  panel->PlayOpen();
}

Routine StampCollectionPopup::ClaimCoroutine(int stage, int set) {
  const CompletionPanel completion = set == kNone ? m_stageComplete : m_setComplete;
  if (!m_album.Stage(stage)) co_return completion.panel->PlayClose();

  const bool isPaid = co_await ClaimReward(stage, set, completion);
  completion.panel->PlayClose();
  // Looked up again, because closing the popup during the wait empties the album and would leave
  // an earlier pointer dangling.
  SCStage* const claimedStage = m_album.Stage(stage);
  if (!isPaid || !claimedStage) co_return;

  if (set == kNone) claimedStage->claimedReward = true;
  // For a stage claim the index is -1, so `Set` returns null and no set is marked.
  if (SCSet* const claimedSet = m_album.Set(stage, set)) claimedSet->claimedReward = true;
  // Claiming the last unclaimed set brings a reload and returns to the pages; so does a stage
  // claim when its sets are all claimed.
  if (claimedStage->IsClaimedAllSet()) co_return co_await ReloadPopup();

  if (set != kNone) {
    co_await Seconds(kCompletedMarkDelay);
    // The player may have gone to another set during the delay, and the mark belongs to this one.
    if (m_SelectedSet == set) _setCompleteRewardAnim->SetNodeActive(true);
  }
  // Redraws the badges without the icons and counts, and offers the stage's reward if that is due.
  UpdateSetList(false);
}

// The panel is taken by value so that the coroutine keeps its own references across the waits.
Task<bool> StampCollectionPopup::ClaimReward(int stage, int set, CompletionPanel completion) {
  // Stops a second press from starting another claim; `Open` makes the controls usable again.
  completion.SetInteractable(false);
  DelayedSpinner spinner(*this, DelayedSpinner::Time::Real);
  const RequestPtr request = co_await LMHTTP::Instance().ClaimStampCollection(
      set == kNone ? kStageClaim : kSetClaim, stage, set);
  // The answer is here: a spinner already up stays through the collection, one still pending no
  // longer appears.
  spinner.StopWaiting();

  constexpr int kNoEntry = StampCollectionModel::kNoInboxID;
  const int inboxID = JsonWrapper::GetInt(request->Data["inbox"], "inboxID", kNoEntry);
  // No inbox entry is treated as a failed claim, whatever the request's own status.
  if (inboxID == kNoEntry) {
    spinner.Close();
    co_await kWarningAlert.Open(request);
    co_return false;
  }

  const InboxClaim claim =
      co_await CollectInboxEntry(inboxID, completion.closeButton->GetNode(), {.playsSound = true});
  spinner.Close();
  if (!claim.IsSuccess()) co_return false;

  if (User::Me().IsGuest() || !completion.shareToggle->IsOn()) {
    co_await claim.flight;
  } else {
    using enum ShareFeed::FeedType;
    const Signal shared;
    // Sharing starts before the flight is awaited, so both run side by side and the claim ends
    // when the later one is done.
    ShareFeed::Share(set == kNone ? StampStage : StampSet, stage, set, shared);
    co_await claim.flight;
    co_await shared;
  }
  co_return true;
}

}  // namespace lumora
