/*
 * Shows the missions and the progress of the card pack, and sends the player on to a slot, a
 * social popup or the pack scene. `Ready` queries the server, then `OpenAction` draws the rows and
 * the progress from the model. Refresh, collect and the countdown's end each make a request and
 * then redraw through `UpdateAll`, so the model is the one source of what is shown. `CloseAction`
 * ends the countdown listener and a running reload.
 */
#include "features/events/challenge/challenge_popup.h"

#include <fmt/format.h>

#include "account/common/inbox_claim.h"
#include "app/core/constants.h"
#include "app/core/countdown/remain_time_checker.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/scenes/scene_loader.h"
#include "app/framework/scenes/vesk_scene.h"
#include "features/events/challenge/challenge_item.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/string_util.h"
#include "platform/animation/animator.h"
#include "platform/base/enum_names.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "slot/app/events/challenge_slider.h"
#include "slot/app/scene/slot_scene.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {
namespace {

constexpr float kProgressSeconds = 0.5f;
constexpr const char* kFullColor = "#00FF11";
constexpr const char* kFillingColor = "#FFFF00";

Lumora& Root() { return Lumora::Instance(); }
RemainTimeChecker& Countdowns() { return *Root().Model->TimeChecker; }

}  // namespace

LUMORA_COMPONENT(ChallengePopup);

void ChallengePopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_packType", _packType);
  b.Field("_top", _top);
  b.Field("_packSprites", _packSprites);
  b.Field("_packImages", _packImages);
  b.Field("_packPointSlider", _packPointSlider);
  b.Field("_txtProgress", _txtProgress);
  b.Field("_btnClaim", _btnClaim);
  b.Field("_itemTemplate", _itemTemplate);
  b.Field("_alertClear", _alertClear);
  b.Field("_alertClearMessage", _alertClearMessage);
  b.Field("_alertNewChallenge", _alertNewChallenge);
}

// ---- Opening and closing

void ChallengePopup::OnCreate() {
  FeaturePopup::OnCreate();
  // The template only serves for copying, so it stays hidden and `CreateItems` switches each copy
  // on.
  _itemTemplate->SetNodeActive(false);
  _btnClaim->onClick.Subscribe(this, &ChallengePopup::OnCollect);
}

void ChallengePopup::OnStart() { NoteSceneChange(); }

// The popup outlives scenes, so the way back from the card pack is noticed once in each scene.
void ChallengePopup::NoteSceneChange() {
  const Ref<VeskScene> scene = VeskScene::runningScene();
  // Within one scene the flag is set once. Without this return, opening the popup again would
  // raise it anew after `UpdateTop` has used it up.
  if (scene == m_sceneSeen) return;
  m_sceneSeen = scene;
  _backFromChallengeScene = SceneLoader::LastSceneName() == Constants::Scene::CHALLENGE;
}

Routine ChallengePopup::Ready() {
  // Noted again here, because the popup may open in a later scene than the one it started in.
  NoteSceneChange();
  co_await Query(LMHTTP::Instance().QueryChallenge());
}

void ChallengePopup::OpenAction() {
  FeaturePopup::OpenAction();
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_POPUP);
  // Has to be set before `UpdateAll`, whose parts all read the model through this pointer.
  _chModel = &Root().Model->Challenge;
  CreateItems();
  UpdateAll();
  CheckRemainTime();
  // Cleared only after the first drawing, so the progress bar takes its value at once on opening
  // and moves over `kProgressSeconds` on later updates.
  _isFirst = false;
}

void ChallengePopup::CloseAction() {
  FeaturePopup::CloseAction();
  _isFirst = true;
  // A reload left running could redraw the popup, or close it again, after it has been closed.
  m_reload.Stop();
  Countdowns().RemoveListener(RemainTimeType::Challenge, this);
}

void ChallengePopup::CreateItems() {
  // The rows are made once and reused at every later opening.
  if (!_items.empty()) return;
  const Ref<Node> parent = _itemTemplate->GetNode().Parent();
  for (int i = 0; i < kRowCount; ++i) {
    ChallengeItem& item = Instantiate(*_itemTemplate, parent);
    item.GetNode().SetName(fmt::format("Mission{}", i));
    item.SetNodeActive(true);
    _items.emplace_back(&item);
  }
}

// ---- What it shows

void ChallengePopup::UpdateAll() {
  // The top comes first because it sets `_packName`, which the alert in `UpdateChallenges` puts
  // into its message.
  UpdateTop();
  UpdateProgress();
  UpdateChallenges();
}

void ChallengePopup::UpdateTop() {
  const auto grade = static_cast<int>(_chModel->PackType);
  _packName = fmt::format("{} PACK", EnumName(_chModel->PackType));
  _packType->SetText(_packName);
  _top->SetBool("Max", _chModel->IsComplted());
  // The flag is read and cleared in one step, so only the first update after the return from the
  // pack scene sets this to true.
  _top->SetBool("UpgradeDefault", std::exchange(_backFromChallengeScene, false));
  // Grades count from 1: grade 2 takes `_packSprites[1]`. For grade 0, or one past the list, the
  // images keep the picture they have.
  if (grade < 1 || _packImages.empty() || grade > static_cast<int>(_packSprites.size())) return;
  for (const Ref<Image>& image : _packImages) image->SetPicture(_packSprites[grade - 1]);
}

void ChallengePopup::UpdateProgress() {
  const bool full = _chModel->IsComplted();
  _packPointSlider->UpdateSlider(_chModel->Current, _chModel->Max, _isFirst ? 0 : kProgressSeconds);
  _txtProgress->SetText(fmt::format("<color={}>{}</color> / {}", full ? kFullColor : kFillingColor,
                                    StringUtil::ToComma(_chModel->Current),
                                    StringUtil::ToComma(_chModel->Max)));
}

void ChallengePopup::UpdateChallenges() {
  for (int i = 0; i < static_cast<int>(_items.size()); ++i) {
    // The index is the mission's place in the model, and a place without a mission hides its row.
    _items[i]->UpdateItem(_chModel->GetChallenge(i));
  }
  const bool full = _chModel->IsComplted();
  // At most one alert is shown. A full pack with no missions announces new challenges; a full pack
  // with at least one collected mission asks the player to claim it; in other cases both are off.
  if (full && _chModel->ChallengeCount() == 0) {
    _alertClear->SetActive(false);
    _alertNewChallenge->SetActive(true);
  } else if (full && _chModel->CollectedCount > 0) {
    _alertNewChallenge->SetActive(false);
    _alertClear->SetActive(true);
    _alertClear->MoveToFront();
    _alertClearMessage->SetText(fmt::format(
        "You have reached the point to clear the <color=#FFF100><b>{0}</b></color>\nCollect the "
        "<color=#FFF100><b>{0}</color></b> for rewards",
        _packName));
  } else {
    _alertClear->SetActive(false);
    _alertNewChallenge->SetActive(false);
  }
}

// ---- The countdown to the next missions

void ChallengePopup::CheckRemainTime() {
  const auto countdown = Countdowns().Get(RemainTimeType::Challenge);
  // Without a countdown no listener is added, and the rows keep their time texts.
  if (!countdown) return;
  Countdowns().AddListener(RemainTimeType::Challenge, {this, &ChallengePopup::UpdateRemainTime});
  // Called once directly, so the rows show the time without waiting for the listener's first call.
  UpdateRemainTime(*countdown);
}

void ChallengePopup::UpdateRemainTime(const Remaintime& countdown) {
  const auto current = Countdowns().Get(RemainTimeType::Challenge);
  // The checker's present state is read besides the value passed in. If either is complete, or the
  // countdown is gone, the missions are due to be replaced.
  if (!current || current->IsComplete || countdown.IsComplete) {
    // The listener may be called again while the query is under way; the check keeps it to one
    // reload at a time.
    if (!m_reload.IsRunning()) m_reload = StartRoutine(Reload());
    return;
  }
  for (const Ref<ChallengeItem>& item : _items) item->UpdateRemainTime(current->Second);
}

Routine ChallengePopup::Reload() {
  Spinner spinner;
  const RequestPtr query = co_await LMHTTP::Instance().QueryChallenge();
  spinner.Close();
  // After a failed query the old missions have expired and there is nothing newer to show, so the
  // popup closes.
  if (!query->IsSuccess()) co_return Close();
  UpdateAll();
}

// ---- The rows

void ChallengePopup::ItemRefresh(ChallengeItem& item) { StartRoutine(ItemRefreshCoroutine(&item)); }

void ChallengePopup::ItemCollect(ChallengeItem& item) { StartRoutine(ItemCollectCoroutine(&item)); }

Routine ChallengePopup::ItemRefreshCoroutine(Ref<ChallengeItem> item) {
  // The row may have lost its mission between the question and the player's answer.
  if (!item->Challenge) co_return;
  Spinner spinner;
  const RequestPtr change = co_await LMHTTP::Instance().RefreshChallenge(item->Challenge->ID);
  spinner.Close();
  // A refused change leaves the model, and so the rows, as they were.
  UpdateAll();
}

// One spinner covers both claims, until a refusal's alert takes its place. A reward that the inbox
// does not give is not flown, and the rows are refreshed all the same.
Routine ChallengePopup::ItemCollectCoroutine(Ref<ChallengeItem> item) {
  if (!item->Challenge) co_return;
  Spinner spinner;
  const RequestPtr claim = co_await LMHTTP::Instance().CollectChallenge(item->Challenge->ID);
  if (!claim->IsSuccess()) {
    co_await kWarningAlert.Open(claim);
  } else if (const int inboxID = _chModel->GetChallengeInboxID(); inboxID > 0) {
    co_await CollectInboxEntry(inboxID, item->CollectButton()->GetNode());
  }
  spinner.Close();
  UpdateAll();
  // Writes the time into the changed rows right away instead of at the next call of the listener.
  CheckRemainTime();
}

// ---- Leaving

void ChallengePopup::OnCollect() {
  for (const Ref<ChallengeItem>& item : _items) {
    const auto& mission = item->Challenge;
    // One finished but uncollected mission is enough to hold the player back: the reminder opens,
    // and the popup stays so that the reward can be taken first.
    if (mission && mission->IsCompleted() && !mission->Collected) {
      Root().Popup->OpenSystemAlert(Constants::Popups::CHALLENGE_REMINDER);
      return;
    }
  }
  Root().LoadChallenge();
  Close();
}

void ChallengePopup::Gonow(ChallengeItem& item) {
  if (!item.Challenge) return;
  item.Challenge->IsSocial ? GonowSocial(item) : GonowSlot(item);
}

void ChallengePopup::GonowSocial(ChallengeItem& item) {
  const std::string& type = item.Challenge->Type;
  if (type == ChallengeModel::TYPE_SHOPBONUS) {
    Root().Popup->OpenShop();
  } else if (type == ChallengeModel::TYPE_MAKE_FRIENDS ||
             type == ChallengeModel::TYPE_REQUEST_FRIENDS) {
    // Outside the lobby a friends mission opens nothing; as with a type not listed here, the popup
    // just closes.
    if (SceneLoader::CurrentSceneName() == Constants::Scene::LOBBY) {
      Root().Popup->OpenFriends(FriendsTab::SuggestFriends);
    }
  }
  Close();
}

void ChallengePopup::GonowSlot(ChallengeItem& item) {
  // The popup closes whether or not a slot is loaded; when the player is already in the right
  // slot, closing it is all that is needed.
  if (CheckCondition(item)) Root().LoadSlot(item.Challenge->SlotID);
  Close();
}

bool ChallengePopup::CheckCondition(const ChallengeItem& item) const {
  if (!item.Challenge || item.Challenge->SlotID == 0) return false;
  // Outside a slot scene there is no current slot to compare with, so a mission with a slot ID can
  // be loaded. Inside one, a mission for slot 12 is refused while slot 12 is running and accepted
  // in another slot.
  if (!VeskScene::IsSlotScene()) return true;
  return VeskScene::CurrentSlotID() != item.Challenge->SlotID;
}

void ChallengePopup::GotoLobby() {
  // With a slot machine running, the way out goes through the machine itself; the lobby is loaded
  // directly only when there is none.
  if (const Ref<SlotMachine> machine = SlotScene::currentSlotMachine()) {
    machine->Exit(false);
  } else {
    Root().LoadLobby();
  }
}

}  // namespace lumora
