/*
 * Shows the popups that the server lists, one after the other, and maps each entry's type string
 * to an opener. `StartQueue` keeps a pointer to the caller's list, which must therefore outlive
 * the queue, and `RunQueue` takes entries off its front until it is empty.
 */
#include <algorithm>

#include "app/core/popups/lm_popup_manager.h"
#include "app/framework/scenes/scene_loader.h"
#include "framework/text/string_util.h"

namespace lumora {
namespace {

constexpr float kSecondsBetweenPopups = 0.2f;

}  // namespace

void LMPopupManager::StartQueue(std::vector<PopupInfo>& list, Callback<> callback) {
  if (IsQueueRunning) return;
  _popupList = &list;
  _queueCoroutine = StartRoutine(RunQueue(std::move(callback)));
}

Routine LMPopupManager::RunQueue(Callback<> callback) {
  IsQueueRunning = true;
  while (_popupList && !_popupList->empty()) {
    // Taken off the list before opening, so `RemovePopupInQueue` or a stop during the popup no
    // longer affects this entry.
    const PopupInfo entry = std::move(_popupList->front());
    _popupList->erase(_popupList->begin());
    // An entry for another scene is dropped for good, without a pause.
    if (!CheckPopupInfoScene(entry)) continue;

    if (const Opening opening = OpenPopupFromServer(entry)) {
      co_await opening;
    } else {
      // An unknown type opens nothing; it costs one frame and the pause of 0.2 seconds.
      co_await NextFrame();
    }
    co_await Seconds(kSecondsBetweenPopups);
  }
  // `IsQueueRunning` is still true during the callback, so a `StartQueue` from inside it returns
  // at once.
  ContainFaults(callback);
  ClearQueue();
}

void LMPopupManager::StopQueue() {
  std::exchange(_queueCoroutine, {}).Stop();
  ClearQueue();
}

void LMPopupManager::ClearQueue() {
  // After a stop with entries left, the pointer stays, and `RemovePopupInQueue` can still reach
  // them.
  if (_popupList && _popupList->empty()) _popupList = nullptr;
  IsQueueRunning = false;
}

void LMPopupManager::RemovePopupInQueue(std::string_view type) {
  if (!_popupList) return;
  // Removes the first match only; later entries of the same type remain.
  const auto found = std::ranges::find(*_popupList, type, &PopupInfo::popupType);
  if (found != _popupList->end()) _popupList->erase(found);
}

bool LMPopupManager::CheckPopupInfoScene(const Entry& info) {
  if (!info || info->scene.empty()) return true;
  // Case does not matter here: "Lobby" matches "lobby". The type strings below are compared
  // exactly.
  return StringUtil::ToLower(info->scene) == StringUtil::ToLower(SceneLoader::CurrentSceneName());
}

LMPopupManager::Opening LMPopupManager::OpenPopupFromServer(const PopupInfo& info) {
  const std::string& type = info.popupType;
  if (type == "welcomeback") return OpenWelcomeBackBonus(info);
  if (type == "editprofile") return OpenProfileModify();
  if (type == "dailybonus") return OpenDailyBonus();
  if (type == "dailyspin") return OpenDailySpin();
  if (type == "welcomegift") return OpenWelcomeGift(info);
  if (type == "bingoremind") return OpenBingo(BingoViewType::DrawsPop);
  if (type == "puzzleremind") return OpenPuzzleRemind();
  if (type == "coinshop") return OpenShop();
  if (type == "first") return OpenFirstPurchase();
  if (type == "inbox") return OpenInbox();
  if (type == "connectfb") return OpenFBConnect();
  if (type == "notice") return OpenNotice(info);
  if (type == "freegift") return OpenFreeGift(info);
  if (type == "alert") return OpenSystemAlert(info);
  if (type == "luckyyou") return OpenLuckyYou(info);
  if (type == "freegame") return OpenSlotFreeGiftPopup(info);
  if (type == "freegameresult") return OpenSlotFreeResultPopup(info);
  if (type == "rateus") return OpenRateUs();
  return nullptr;
}

}  // namespace lumora
