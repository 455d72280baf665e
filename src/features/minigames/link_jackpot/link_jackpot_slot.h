#pragma once

#include <string>

#include "features/common/small_slot.h"

namespace lumora {

class Animator;
class Button;
class CustomPopup;
class HorizontalSpin;
class LinkJackpotGame;
class PointEventTrigger;
struct PointerEvent;

using LinkJackpotSlotState = SmallSlotState;

// The link jackpot's small slot: a coin wheel and, when that lands on a jackpot entry, a wheel of
// the four tiers. Each wheel only stages the stop that the server has sent; the prize is collected
// from the inbox. Its `SmallSlot` on the same node runs the states, with symbols of its own, so the
// slot below keeps its own.
class LinkJackpotSlot final : public Component, private SmallSlotGame {
 public:
  void Bind(Binder& b) override;

  void Init(LinkJackpotGame& parent);
  // Ends when the prize has been collected.
  Routine OnGameStatus();
  void Close();

  void OnSpinButton();
  void Spin(bool force);
  bool IsSpin() const;
  void ClosePopup(const Ref<CustomPopup>& popup);

 private:
  void InitReels();
  void IdleState() override {}
  void PlayState() override;
  Routine ResultState() override;

  void SetSpinEffect(bool active, bool clear);
  Routine OnSpinRequestHandler();
  Routine JackpotCourotine();
  Routine CloseCoroutine();

  void OnPointerClick(const PointerEvent&) {}
  void OnPointerEnter(const PointerEvent&) {}
  void OnPointerExit(const PointerEvent&) {}

  Ref<Node> _gameNormal;
  Ref<Node> _gameJakcpot;
  Ref<Node> _coinPos;
  Ref<Button> _spinButton;
  float _resultInterval = 0.5f;
  Ref<Animator> _anim;
  Ref<ReelController> _reelController;
  Ref<ReelController> _reelNormal;
  Ref<ReelController> _reelJackpot;
  Ref<HorizontalSpin> _horizontalSpin;
  Ref<Node> _wheelNormal;
  Ref<Node> _wheelJackpot;
  Ref<Node> _winNormal;
  Ref<Node> _winJackpot;
  bool _isIngameStauts = false;
  std::string _mode = "normal";
  Ref<LinkJackpotGame> _linkGame;
  Ref<PointEventTrigger> _eventTrigger;

  Ref<SmallSlot> m_slot;
  bool m_collecting = false;  // Each prize popup calls back once, and only one is opened.
};

}  // namespace lumora
