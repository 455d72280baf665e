#pragma once

#include <cstdint>

#include "platform/scene/node.h"

namespace lumora {

class Animator;
class CanvasGroup;
class NumberCount;

// A copy of one of the top bar's counters that is raised above the popups, so that the player sees
// a reward arrive. While raised it follows the counter it copies, its origin.
class HighlightCountUI final : public Component {
 public:
  void Bind(Binder& b) override;

  bool IsOn() const { return _isOn; }

  // Keeps a lowered counter up to date.
  void Record(const Ref<Node>& origin, uint64_t value);
  // Does nothing while raised.
  void Highlight(float alpha);
  void Hide();
  // Fades in, counts to `value`, and fades out again.
  void HighlightAndHide(const Ref<Node>& origin, uint64_t value, float animDuration);

 private:
  void OnCreate() override;
  void OnStart() override;

  Routine FollowOrigin();
  Routine CountAndHide(uint64_t value, float animDuration);

  Ref<NumberCount> _text;
  Ref<Animator> _collectAnimator;
  bool _isOn = false;

  Ref<CanvasGroup> _group;
  Ref<Node> _origin;
  RoutineHandle _syncCoroutine;
};

}  // namespace lumora
