/*
 * Shows a picture notice and carries out what its OK button promises. Ready parses Info into
 * ActionInfo before opening, OpenAction loads the picture from it, and OnClickOKButton acts on it.
 * The sign of slotID carries the decision made while parsing: positive enters the game, negative
 * goes to the store, and zero leaves it to the action text.
 */
#include "lobby/popups/notice_popup.h"

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/model/slot_info.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/framework/images/web_image.h"
#include "app/framework/settings/project_info.h"
#include "framework/json/json_wrapper.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace lumora {
namespace {

constexpr float kFadeInSeconds = 0.3f;

bool CanPlay(int slotID) {
  const Ref<SlotInfo> slot = SlotInfo::GetSlotInfo(slotID);
  if (!slot) return false;
  Lumora::ValidateSlot(*slot);
  return slot->CanUse;
}

void ResumeQueue() { Lumora::Instance().Popup->StartQueue(Lumora::Instance().Model->PopupList); }

}  // namespace

LUMORA_COMPONENT(NoticePopup);

NoticePopup::NoticeInfo::NoticeInfo(const std::optional<PopupInfo>& entry) {
  // Without an entry the texts stay empty and slotID stays 0, so OK just closes the popup.
  if (!entry) return;
  popupType = entry->popupType;
  action = JsonWrapper::GetString(entry->data, "action");
  if (action == "slot") slotID = JsonWrapper::GetInt(entry->data, "slotID");
  // Has to precede the choice of picture. A game 1200 that cannot be played becomes -1200, and the
  // notice then takes "url2" instead of "url".
  if (slotID > 0 && !CanPlay(slotID)) slotID = -slotID;
  url = JsonWrapper::GetString(entry->data, slotID < 0 ? "url2" : "url");
}

void NoticePopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_okButton", _okButton);
  b.Field("_webBG", _webBG);
  b.Handler("OnClickCloseButton", &NoticePopup::OnClickCloseButton);
}

void NoticePopup::OnCreate() {
  CustomPopup::OnCreate();
  if (_okButton) _okButton->onClick.Subscribe(this, &NoticePopup::OnClickOKButton);
}

Routine NoticePopup::Ready() {
  ActionInfo = NoticeInfo(Info);
  co_await CustomPopup::Ready();
}

void NoticePopup::OpenAction() {
  CustomPopup::OpenAction();
  LoadBG();
}

void NoticePopup::LoadBG() {
  _webBG->SetNodeActive(true);
  // Clears the former picture, which would otherwise stay visible until the new one arrives.
  _webBG->SetSprite({});
  const auto fadeIn = [this](const Picture& picture) {
    if (!picture) return;
    _webBG->Image()->SetAlpha(0);
    FadeTo(_webBG->Image(), 1, kFadeInSeconds);
  };
  _webBG->Load(ProjectInfo::Instance()->cdnPath + ActionInfo.url, {this, fadeIn});
}

void NoticePopup::OnClickOKButton() {
  // A copy, so that the steps after Close do not depend on the popup's own state.
  const NoticeInfo notice = ActionInfo;
  Close();
  if (notice.slotID == 0 && notice.action != "coinshop") return;

  Lumora& root = Lumora::Instance();
  // Holds back the next popup while the player is led elsewhere. Of the three ways below, the shop
  // is the one that is given ResumeQueue to start the queue again.
  root.Popup->StopQueue();
  if (notice.slotID > 0) {
    root.LoadSlot(notice.slotID);
  } else if (notice.slotID < 0) {
    Lumora::GotoStore();
  } else {
    root.Popup->OpenShop([] { ResumeQueue(); });
  }
}

}  // namespace lumora
