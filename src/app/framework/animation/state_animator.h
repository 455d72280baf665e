#pragma once

#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/scene/component.h"

namespace lumora {

class Animator;

// Drives the `Animator` of its node, if there is one, and knows how long its states take.
class StateAnimator : public Component {
 public:
  struct Anim {
    void Bind(Binder& b);

    std::string stateName;
    AnimationClip clip;  // Only its length is used.
  };

  void Bind(Binder& b) override;

  virtual std::vector<std::string> StateList() const = 0;
  Ref<Animator> Animaator() const { return _anim; }
  // The animator, if it has states to control.
  Ref<Animator> Controller() const;

  void SetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);

  bool HasAnimation(std::string_view stateName) const;
  const Anim* FindStateMotion(std::string_view stateName) const;

  std::vector<Anim> anims;

 protected:
  void OnCreate() override;

  Ref<Animator> _anim;
};

}  // namespace lumora
