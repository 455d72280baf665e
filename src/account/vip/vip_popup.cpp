/*
 * Loads the points that each grade needs, shows the player's grade and the distance to the next,
 * and switches between the grade, FAQ and benefits pages. OpenAction relies on Ready having filled
 * _minPointArr, from which the missing points are worked out. The grades and that figure are
 * stored at opening and not refreshed while the popup is up. Each page method turns the other two
 * pages off, so one page shows at a time.
 */
#include "account/vip/vip_popup.h"

#include <fmt/format.h>

#include <algorithm>

#include "account/vip/vip_popup_benefit.h"
#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/json_lists.h"
#include "app/core/requests/lm_http.h"
#include "app/net/user/user.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/string_util.h"
#include "lobby/icons/icon_vip_card.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(VIPPopup);

void VIPPopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_btnFAQ", _btnFAQ);
  b.Field("_btnBenefits", _btnBenefits);
  b.Field("_btnMoreVip", _btnMoreVip);
  b.Field("_gradeInfo", _gradeInfo);
  b.Field("_current", _current);
  b.Field("_curentCard", _curentCard);
  b.Field("_vipPoint", _vipPoint);
  b.Field("_next", _next);
  b.Field("_nextCard", _nextCard);
  b.Field("_nextText", _nextText);
  b.Field("_vvip", _vvip);
  b.Field("_vvipCard", _vvipCard);
  b.Field("_vvipText", _vvipText);
  b.Field("_faq", _faq);
  b.Field("_faqClose", _faqClose);
  b.Field("_benefits", _benefits);
  b.Field("_benefitsClose", _benefitsClose);
}

void VIPPopup::OnCreate() {
  FeaturePopup::OnCreate();
  _btnFAQ->onClick.Subscribe(this, &VIPPopup::ShowFAQ);
  _btnBenefits->onClick.Subscribe(this, &VIPPopup::ShowBenefits);
  _btnMoreVip->onClick.Subscribe(this, &VIPPopup::MoreVIpPoint);
  _benefitsClose->onClick.Subscribe(this, &VIPPopup::ShowNormal);
  _faqClose->onClick.Subscribe(this, &VIPPopup::ShowNormal);
  _benefits->Parent = this;
}

Routine VIPPopup::Ready() {
  // A failed query leaves the list as it was, which is empty if none has succeeded yet.
  if (!co_await Query(LMHTTP::Instance().QueryVIP())) co_return;
  // Without this a second showing would append to the old list, and the index in GetNeedPoint
  // would still find the old entries.
  _minPointArr.clear();
  for (const std::string& points : ReadTexts(_queryData["minVIPPoints"])) {
    _minPointArr.push_back(StringUtil::ParseInt(points));
  }
}

void VIPPopup::OpenAction() {
  FeaturePopup::OpenAction();
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_POPUP);
  const VIPInfo vip = User::Me().VIPInfo.Get();
  _currentGrade = vip.grade;
  _nextGrade = vip.NextGrade();
  // Has to precede UpdateStatus, which prints _needPoint and picks its layout by _currentGrade.
  _needPoint = GetNeedPoint(_nextGrade);
  _vipPoint->SetText(StringUtil::ToComma(vip.point));
  UpdateStatus();
  ShowNormal();
}

void VIPPopup::CloseAction() {
  FeaturePopup::CloseAction();
  _faq->SetActive(false);
  // Hide also resets IsShow. If it stayed true, ShowBenefits would return early at the next
  // showing.
  _benefits->Hide();
}

int VIPPopup::GetNeedPoint(VIPGrade grade) const {
  if (_minPointArr.empty()) return 0;
  // Grade n reads entry n - 1, and a grade outside the list is pulled to its nearer end. With five
  // entries, grades 0 and 1 both read index 0, and grade 7 reads index 4.
  const int index =
      std::clamp(static_cast<int>(grade), 1, static_cast<int>(_minPointArr.size())) - 1;
  const int points = std::max(User::Me().VIPInfo.Get().point, 0);
  // Taking the larger value before subtracting keeps the result from falling below 0. For a grade
  // at 1000 points, a player with 300 lacks 700, and one with 1200 gets 1200 - 1200 = 0.
  return std::max(_minPointArr[index], points) - points;
}

void VIPPopup::UpdateStatus() {
  // The top grade has no next one to show, so the _vvip node takes the place of the current and
  // next nodes.
  const bool isTopGrade = _currentGrade == VIPGrade::VVIP;
  _curentCard->UpdateIcon(_currentGrade);
  _current->SetActive(!isTopGrade);
  _next->SetActive(!isTopGrade);
  _vvip->SetActive(isTopGrade);
  if (isTopGrade) {
    _vvipCard->UpdateIcon(_currentGrade);
    _vvipText->SetText(fmt::format("<color=#FFE9C4>Dear.</color><color=#E96CFF> {}.</color>",
                                   User::Me().UserName));
  } else {
    _nextCard->UpdateIcon(_nextGrade);
    _nextText->SetText(fmt::format(
        "NEED <color=#E96CFF>{} pts.</color>\n<color=#FFCC60>MORE TO BE</color>", _needPoint));
  }
}

// The start page of each opening, and the way back from both other pages.
void VIPPopup::ShowNormal() {
  _benefits->Hide();
  _faq->SetActive(false);
  _gradeInfo->SetActive(true);
}

void VIPPopup::ShowFAQ() {
  _faq->SetActive(true);
  _gradeInfo->SetActive(false);
  _benefits->Hide();
}

void VIPPopup::ShowBenefits() {
  // A second press would otherwise run Show again and throw the table back to the player's grade.
  if (_benefits->IsShow) return;
  _faq->SetActive(false);
  _gradeInfo->SetActive(false);
  _benefits->Show();
}

void VIPPopup::MoreVIpPoint() {
  Close();
  Lumora::Instance().Popup->OpenShop();
}

}  // namespace lumora
