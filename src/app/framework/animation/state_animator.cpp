/*
 * Passes parameters on to the animator found on the same node at creation, and looks up per-state
 * entries by name. With no animator the setters do nothing and HasAnimation is false.
 */
#include "app/framework/animation/state_animator.h"

#include "platform/animation/animator.h"
#include "platform/templates/binder.h"

namespace lumora {

void StateAnimator::Anim::Bind(Binder& b) {
  b.Field("stateName", stateName);
  b.Field("clip", clip);
}

void StateAnimator::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("anims", anims);
}

void StateAnimator::OnCreate() { _anim = GetNode().Get<Animator>(); }

Ref<Animator> StateAnimator::Controller() const {
  return _anim && _anim->HasStates() ? _anim : nullptr;
}

void StateAnimator::SetTrigger(const std::string& name) {
  if (Controller()) _anim->SetTrigger(name);
}

void StateAnimator::SetBool(const std::string& name, bool value) {
  if (Controller()) _anim->SetBool(name, value);
}

void StateAnimator::SetInteger(const std::string& name, int value) {
  if (_anim) _anim->SetInteger(name, value);
}

bool StateAnimator::HasAnimation(std::string_view stateName) const {
  const Anim* anim = FindStateMotion(stateName);
  return _anim && anim && anim->clip;
}

// With duplicate names the first entry wins. The pointer refers into `anims`, so it must not be
// kept across a change that moves that vector's elements.
const StateAnimator::Anim* StateAnimator::FindStateMotion(std::string_view stateName) const {
  for (const Anim& anim : anims) {
    if (anim.stateName == stateName) return &anim;
  }
  return nullptr;
}

}  // namespace lumora
