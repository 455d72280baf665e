#pragma once

#include <memory>

namespace lumora {

class Component;
class Rig;

// The part of a component that plays clips. It gets frames only while it is awake, so one that has
// nothing to do costs nothing.
class Animated {
 protected:
  explicit Animated(Component& self);
  ~Animated();

  // Has `Advance` called in each frame from this one on, until that returns false or the component
  // is no longer active and enabled.
  void Wake();
  Rig& GetRig();

 private:
  friend class AwakeList;

  virtual bool Advance(float gameSeconds) = 0;

  Component& m_self;
  std::unique_ptr<Rig> m_rig;
  bool m_awake = false;
  bool m_listed = false;
};

}  // namespace lumora
