/*
 * Draws the listed option containers as rows of buttons, fields and values. Adding or removing a
 * container, a change event, a button press or Show marks the panel stale, and OnLateFrame then
 * builds the rows anew, so several marks in one frame cost one rebuild. The PIN entry uses the
 * same window: ShowPinEntry stores the code and the callback, and OnPinEntered compares and
 * answers.
 */
#include "app/core/developer/options_panel.h"

#include "app/core/lumora.h"
#include "app/framework/extensions/collection_extension.h"
#include "framework/singletons/instance_slot.h"
#include "platform/scene/type_name.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace lumora {

LUMORA_COMPONENT(OptionsPanel);

OptionsPanel& OptionsPanel::Instance() {
  Ref<OptionsPanel>& panel = InstanceSlot<OptionsPanel>();
  // Also loads a new panel when the one held before is gone.
  if (!panel) panel = Lumora::Instance().LoadSceneObject<OptionsPanel>("Prefabs/OptionsPanel");
  return *panel;
}

void OptionsPanel::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_window", m_window);
  b.Field("m_list", m_list);
  b.Field("m_heading", m_heading);
  b.Field("m_row", m_row);
  b.Field("m_pinEntry", m_pinEntry);
  b.Field("m_pinPrompt", m_pinPrompt);
  b.Field("m_pinField", m_pinField);
  b.Handler("Hide", &OptionsPanel::Hide);
  b.Handler("OnPinEntered", &OptionsPanel::OnPinEntered);
}

void OptionsPanel::AddOptionContainer(OptionContainer& container) {
  // A second entry would show the page twice and subscribe to its event again.
  if (Contains(container)) return;
  m_containers.emplace_back(container);
  container.OnPropertyChanged.Subscribe(this, &OptionsPanel::Invalidate);
  Invalidate();
}

void OptionsPanel::RemoveOptionContainer(OptionContainer& container) {
  std::erase(m_containers, &container);
  container.OnPropertyChanged.Unsubscribe(this);
  Invalidate();
}

bool OptionsPanel::Contains(const OptionContainer& container) const {
  return CollectionExtension::Contains(m_containers, &container);
}

void OptionsPanel::Show() {
  m_window->SetActive(true);
  Invalidate();
}

void OptionsPanel::OnLateFrame() {
  // The window is tested first, so a hidden panel keeps its stale mark and is rebuilt once it is
  // shown.
  if (!m_window->IsActiveSelf() || !std::exchange(m_isStale, false)) return;
  // Loops over a copy, so that destroying rows cannot disturb the iteration.
  for (Node* row : std::vector(m_list->Children())) {
    row->SetActive(false);
    row->Destroy();
  }
  for (const Ref<OptionContainer>& listed : m_containers) {
    // A container may have gone without being removed from the list.
    if (!listed) continue;
    OptionContainer& container = *listed;
    Instantiate(*m_heading, m_list).SetText(TypeName(typeid(container)));
    for (const DebugOption& option : container.Options()) AddRow(container, option);
  }
}

void OptionsPanel::AddRow(OptionContainer& container, const DebugOption& option) {
  Node& row = Instantiate(*m_row, m_list);
  row.SetName(option.name);
  row.Find("Name")->Get<Text>()->SetText(option.name);
  // An option without a reader, such as SetTargetFrame30, shows RUN on its button.
  const std::string value = option.read ? option.read() : "RUN";

  const char* shown = option.press ? "Button" : option.write ? "Field" : "Value";
  for (const char* part : {"Button", "Field", "Value"})
    row.Find(part)->SetActive(std::string_view(part) == shown);
  Node& control = *row.Find(shown);
  if (option.write) {
    // The text is set before subscribing, so filling the field is not taken for an edit. Edits do
    // not mark the panel stale, as a rebuild would replace the field while someone types in it.
    control.Get<TextField>()->SetText(value);
    control.Get<TextField>()->onValueChanged.Subscribe(&container, option.write);
    return;
  }
  control.GetInChildren<Text>()->SetText(value);
  if (option.press) {
    control.Get<Button>()->onClick.Subscribe(&container, option.press);
    // This only sets the mark: the rows, with this button among them, are replaced later in
    // OnLateFrame and not during the click.
    control.Get<Button>()->onClick.Subscribe(this, &OptionsPanel::Invalidate);
  }
}

void OptionsPanel::ShowPinEntry(std::string code, std::string prompt, Callback<bool> onAnswer) {
  m_pin = std::move(code);
  m_onPinAnswer = std::move(onAnswer);
  m_pinPrompt->SetText(std::move(prompt));
  m_pinField->SetText("");
  m_pinEntry->SetActive(true);
  Show();
}

void OptionsPanel::OnPinEntered() {
  // Hidden before the answer is given, so that a callback which asks for another PIN finds the new
  // entry still open.
  m_pinEntry->SetActive(false);
  m_onPinAnswer.CallOnce(m_pinField->GetText() == m_pin);
}

}  // namespace lumora
