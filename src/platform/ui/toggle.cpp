/*
 * Switches a control on and off and keeps a group to one choice. `SetOn`, clicks and the group
 * itself all change the state through `Switch`, and the group's list holds only toggles that are
 * active.
 */
#include "platform/ui/toggle.h"

#include "platform/templates/binder.h"

namespace lumora {

void Toggle::SetGroup(const Ref<ToggleGroup>& group) {
  // Must come before the assignment, as it takes the toggle off the old group's list.
  LeaveGroup();
  m_group = group;
  if (IsActiveAndEnabled()) JoinGroup();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsUsable()) SetOn(!m_isOn);
}

void Toggle::Bind(Binder& b) {
  Control::Bind(b);
  b.Field("isOn", m_isOn);
  b.Field("group", m_group);
  b.Field("whenOn", m_whenOn);
  b.Field("whenOff", m_whenOff);
  b.Field("onValueChanged", onValueChanged);
  b.Handler("SetOn", &Toggle::SetOn);
}
LUMORA_COMPONENT(Toggle);

void Toggle::OnActivate() {
  Show();
  JoinGroup();
}

void Toggle::OnDeactivate() {
  Control::OnDeactivate();
  LeaveGroup();
}

void Toggle::Switch(bool on, bool notify) {
  if (on == m_isOn) return;
  // Set before the group is asked, since `Selected` reads it. Going on, this toggle counts as the
  // selected one, so the others may go off. Going off, if no other is on, the change is undone
  // without an event.
  m_isOn = on;
  if (m_group && IsActiveAndEnabled()) {
    if (on) {
      SwitchOthersOff(notify);
    } else if (!m_group->allowSwitchOff && !m_group->Selected()) {
      m_isOn = true;
      return;
    }
  }
  Show();
  if (notify) onValueChanged.Raise(m_isOn);
}

void Toggle::JoinGroup() {
  if (!m_group) return;
  m_group->m_toggles.emplace_back(this);
  // A toggle that is already on when it joins wins over the one that was on before.
  if (m_isOn) SwitchOthersOff(true);
}

void Toggle::LeaveGroup() {
  if (m_group) std::erase(m_group->m_toggles, this);
}

void Toggle::SwitchOthersOff(bool notify) {
  // Walks a copy, because listeners may make toggles join or leave on the way.
  for (const Ref<Toggle>& other : std::vector(m_group->m_toggles)) {
    if (other && other != this) other->Switch(false, notify);
  }
}

void Toggle::Show() {
  if (m_whenOn) m_whenOn->SetActive(m_isOn);
  if (m_whenOff) m_whenOff->SetActive(!m_isOn);
}

Ref<Toggle> ToggleGroup::Selected() const {
  for (const Ref<Toggle>& toggle : m_toggles) {
    if (toggle->IsOn()) return toggle;
  }
  return nullptr;
}

void ToggleGroup::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("allowSwitchOff", allowSwitchOff);
}
LUMORA_COMPONENT(ToggleGroup);

}  // namespace lumora
