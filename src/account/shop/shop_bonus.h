#pragma once

#include "app/net/http/wait_for_http_req.h"
#include "platform/scene/component.h"

namespace lumora {

class Animator;
class Button;
class CountdownLabel;
class NumberCount;
class Text;

// The tile at the top of the shop that hands out free coins at intervals.
class ShopBonus final : public Component {
 public:
  void Bind(Binder& b) override;

  void Open();
  void Close();

  // Flies the claimed coins to the counter. The animation that follows "Claimed" must call it.
  void ThrowCoin();

 private:
  void OnCreate() override;

  void UpdateDisplay();
  void Collectable();
  void UnCollectable();
  void OnCountdownEnd();
  Routine ReqeustShopBonus();

  void OnCollectButton();
  Routine CollectShopBonus();
  Routine ReportAndCloseShop(RequestPtr failed);

  void OnQuestionButton();
  void OpenInfo();
  void CloseInfo();

  Ref<Node> _collectable;
  Ref<Button> _collectButton;
  Ref<NumberCount> _shopBonus;
  Ref<Node> _ubCollectable;
  Ref<Button> _questionButton;
  Ref<CountdownLabel> _remainTime;
  Ref<Node> _infoBox;
  Ref<Text> _infoText;
  Ref<NumberCount> _infoVip;

  Ref<Animator> _anim;
  bool _isInfoOpen = false;
  RequestPtr _claimReq;  // The inbox claim whose coins have yet to fly.
  RoutineHandle m_refreshing;
};

}  // namespace lumora
