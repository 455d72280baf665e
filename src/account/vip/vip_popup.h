#pragma once

#include <vector>

#include "account/common/feature_popup.h"
#include "app/net/user/vip_info.h"

namespace lumora {

class IconVIPCard;
class Text;
class VIPPopupBenefit;

// The player's VIP grade and the way to the next, with pages for the benefits and the questions.
class VIPPopup final : public FeaturePopup {
 public:
  void Bind(Binder& b) override;

  // The points that the player lacks for a grade; 0 when the server has listed none.
  int GetNeedPoint(VIPGrade grade) const;

 private:
  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void CloseAction() override;

  void UpdateStatus();
  void ShowNormal();
  void ShowFAQ();
  void ShowBenefits();
  void MoreVIpPoint();

  Ref<Button> _btnFAQ;
  Ref<Button> _btnBenefits;
  Ref<Button> _btnMoreVip;
  Ref<Node> _gradeInfo;
  Ref<Node> _current;
  Ref<IconVIPCard> _curentCard;
  Ref<Text> _vipPoint;
  Ref<Node> _next;
  Ref<IconVIPCard> _nextCard;
  Ref<Text> _nextText;
  Ref<Node> _vvip;
  Ref<IconVIPCard> _vvipCard;
  Ref<Text> _vvipText;
  Ref<Node> _faq;
  Ref<Button> _faqClose;
  Ref<VIPPopupBenefit> _benefits;
  Ref<Button> _benefitsClose;

  std::vector<int> _minPointArr;  // From the lowest grade up.
  VIPGrade _currentGrade = VIPGrade::None;
  VIPGrade _nextGrade = VIPGrade::None;
  int _needPoint = 0;
};

}  // namespace lumora
