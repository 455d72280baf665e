/*
 * Links a tile's button to its download element, whose state decides what a tap does. Show must
 * follow AttachTo, and Hide undoes Show. The button is off while a download runs, and the
 * element's OnComplete turns it on again.
 */
#include "lobby/tiles/slot_entrance.h"

#include <fmt/format.h>

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/slot_info.h"
#include "app/core/popups/lm_popup_manager.h"
#include "lobby/icons/icon_slot.h"
#include "lobby/tiles/slot_bundle_element.h"
#include "platform/ui/button.h"

namespace lumora {
namespace {

using enum DownloadElementState;

constexpr float kFailureNoticeSeconds = 1.5f;

}  // namespace

void SlotEntrance::AttachTo(const Node& tile) {
  _button = tile.Get<Button>();
  _downloadElement = tile.GetInChildren<SlotBundleElement>(Inactive::Include);
}

void SlotEntrance::Show(SlotInfo& slot) {
  m_slot = slot;
  // Subscribes before the check, since SetSlotInfo raises OnComplete at once for a bundle that is
  // already there.
  _downloadElement->OnComplete.Subscribe(this, &SlotEntrance::OnSlotBundleLoaded);
  CheckDownload();
}

void SlotEntrance::Hide() {
  _downloadElement->OnComplete.Unsubscribe(this);
  _downloadElement->SetSlotInfo(nullptr);
}

void SlotEntrance::Disable() {
  _downloadElement->SetState(NoneData);
  _downloadElement->SetNodeActive(false);
  _button->SetInteractable(false);
}

void SlotEntrance::CheckDownload() {
  _downloadElement->SetSlotInfo(m_slot);
  const DownloadElementState state = _downloadElement->State();
  // NeedToUpdate stays tappable because the tap opens the update popup. A download joined here
  // gives Progress, so the button waits for OnComplete.
  _button->SetInteractable(state != NoneData && state != Progress);
  if (state == NotLoaded && m_slot->IsPrefetch) DownloadSlotBundle();
}

void SlotEntrance::Tap(const Callback<>& enter) {
  switch (_downloadElement->State()) {
    case NotLoaded: return DownloadSlotBundle();
    case Downloaded: return enter();
    case NeedToUpdate: return OpenUpdatePopup();
    case NoneData:
    case Progress:
    case Fail: return;
  }
}

void SlotEntrance::DownloadSlotBundle() {
  // Must come before Download: a load that fails at once calls OnSlotBundleLoaded from inside it,
  // and the button would otherwise end up off.
  _button->SetInteractable(false);
  _downloadElement->Download();
}

void SlotEntrance::OnSlotBundleLoaded(bool success, const std::string& errorMessage) {
  // Also turned on after a failure, so that the next tap retries.
  _button->SetInteractable(true);
  if (success) return;
  Lumora::Instance().Popup->OpenSystemNoti(
      fmt::format("Fail Downlaod. ({})\nerror: {}", m_slot->BundleName(), errorMessage),
      kFailureNoticeSeconds, "WARNING");
}

void SlotEntrance::OpenUpdatePopup() {
  Lumora::Instance().Popup->OpenSystemConfirm(
      Constants::Popups::SLOT_UPDATE_AVAILABLE, [] { Lumora::GotoStore(); },
      LMPopupManager::kUsualDim, IconSlot::IconUrl(m_slot->ID, 'S'));
}

}  // namespace lumora
