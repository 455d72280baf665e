#pragma once

#include "account/common/feature_popup.h"
#include "features/minigames/lucky_machine/lucky_machine_item.h"

namespace lumora {

class LuckyMachineMainView;
class NumberCount;
class SwipeDetector;

// Three ball machines in a carousel. A machine is readied for gems, or bought, and its lever draws
// the server's prize, which the result panel counts until Collect.
class LuckyMachinePopup final : public FeaturePopup {
 public:
  void Bind(Binder& b) override;

  Ref<Button> CloseButton() const { return _closeButton; }

  void SetData(const Json& answer);
  void UpdateGem(int gems);
  void OpenResult(const LuckyMachineItem::InboxInfo& info);
  void Collect();
  void CloseResult();
  void OnCompleteTweenCoin(NumberCount& counter);

 protected:
  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void CloseAction() override;

 private:
  Routine CollectCoroutine();

  Ref<LuckyMachineMainView> _mainView;
  Ref<SwipeDetector> _swipeDetector;
  Ref<Node> _result;
  Ref<Button> _collectButton;
  Ref<NumberCount> _gemText;
  Ref<NumberCount> _resultCoinText;
  LuckyMachineItem::InboxInfo _info;
};

}  // namespace lumora
