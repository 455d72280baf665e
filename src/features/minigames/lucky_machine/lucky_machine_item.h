#pragma once

#include <vector>

#include "app/net/http/wait_for_http_req.h"
#include "app/net/store/product_info.h"
#include "platform/base/coins.h"
#include "platform/base/geometry.h"
#include "platform/scene/component.h"

namespace lumora {

class BallDrum;
class CanvasGroup;
class LuckyMachineBall;
class LuckyMachineMainView;
class LuckyMachineStepButton;
struct StorePurchase;

// One ball machine of the carousel: it places and turns itself, and runs the player's ready, buy
// and lever sequences. The server draws the prize; the balls only mix and drop.
class LuckyMachineItem final : public Component {
 public:
  enum class MachinePosState { LeftSide = 0, Center = 1, RightSide = 2 };
  static constexpr int NumPosState = 3;

  struct MachineItemInfo {
    int matchedIndex = 0;  // In the query's "info", and the claim's "spinType".
    ProductInfo productInfo;
  };

  struct InboxInfo {
    int inboxID = 0;
    Coins coins = 0;
  };

  void Bind(Binder& b) override;

  void Init(LuckyMachineMainView& carousel);
  void SetData(MachineItemInfo info);
  bool HasData() const { return _hasData; }
  void UpdateButtonTexts();

  void SetPosition(Vec2 position, int index);
  void ToLeft();
  void ToRight();
  void Move(float x, float y, bool isToLeft);
  static MachinePosState GetNextState(MachinePosState state, bool isToLeft);

  void OnClickReady();
  void OnClickSpinToReady();
  void OnClickBuy();

  void OpenGlass();
  void CloseGlass();
  void OpenDropBall();
  void CloseDropBall();
  void SetIdle();

  void ResetBalls();
  void AllowCollision();
  void IgnoreCollision();
  void AdjustBallsGravity();

  MachinePosState CurrentState() const { return _currentState; }
  bool IsMoving = false;

 protected:
  void OnCreate() override;

 private:
  void Turn(bool isToLeft);
  void PlayBallAction();
  void StopBallAction();
  void SetControls(bool on);
  void OnArrivedAtSide();

  Routine SpinToReady();
  // False, and reported, when there is no prize to show.
  Task<bool> ClaimPrize();
  Routine BuyProduct(ProductInfo product);
  void PaymentComplete(const StorePurchase& purchase);
  void PaymentFailure();
  Routine Cancel();

  Ref<CanvasGroup> _blurCanvasGroup;
  std::vector<Ref<LuckyMachineBall>> _ballsList;
  Ref<BallDrum> _drum;
  Ref<Node> _boarder;
  Ref<Node> _glassDefault;
  Ref<Node> _glassReady;
  Ref<LuckyMachineBall> _dropBall;
  Ref<LuckyMachineStepButton> _stepButton;

  Ref<LuckyMachineMainView> _parent;
  Ref<Node> _rectTransform;

  MachinePosState _currentState = MachinePosState::Center;
  MachinePosState _prevState = MachinePosState::Center;
  MachineItemInfo _info;
  bool _hasData = false;
  InboxInfo _inboxInfo;
};

}  // namespace lumora
