#pragma once

#include <vector>

#include "platform/templates/bound_event.h"
#include "platform/ui/control.h"

namespace lumora {

class ToggleGroup;

class Toggle : public Control, public PointerClickHandler {
 public:
  bool IsOn() const { return m_isOn; }
  // Raises `onValueChanged` on a change. A group may refuse to let its last toggle go off.
  void SetOn(bool on) { Switch(on, true); }
  void SetOnQuietly(bool on) { Switch(on, false); }

  Ref<ToggleGroup> Group() const { return m_group; }
  void SetGroup(const Ref<ToggleGroup>& group);

  void OnPointerClick(const PointerEvent&) override;
  bool AcceptsClicks() const override { return IsUsable(); }
  void Bind(Binder& b) override;

  BoundEvent<bool> onValueChanged;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  void Switch(bool on, bool notify);
  void JoinGroup();
  void LeaveGroup();
  void SwitchOthersOff(bool notify);
  void Show();

  bool m_isOn = false;
  Ref<ToggleGroup> m_group;
  Ref<Node> m_whenOn;  // Active only while on.
  Ref<Node> m_whenOff;
};

// Keeps at most one of its active toggles on.
class ToggleGroup final : public Component {
 public:
  Ref<Toggle> Selected() const;

  void Bind(Binder& b) override;

  bool allowSwitchOff = false;

 private:
  friend class Toggle;
  std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace lumora
