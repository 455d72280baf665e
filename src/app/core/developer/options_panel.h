/*
 * Declares the window that lists option containers and can ask for a PIN. Callers reach it through
 * Instance, add their containers and call Show; the frame callback then rebuilds the rows whenever
 * the list is stale and the window is open.
 */
#pragma once

#include <string>
#include <vector>

#include "app/core/developer/option_container.h"
#include "platform/scene/node.h"

namespace lumora {

class Text;
class TextField;

// The developers' window, which lists the options of its containers.
class OptionsPanel final : public Component {
 public:
  // Made on first use, hidden.
  static OptionsPanel& Instance();

  void Bind(Binder& b) override;

  void AddOptionContainer(OptionContainer& container);
  void RemoveOptionContainer(OptionContainer& container);
  bool Contains(const OptionContainer& container) const;

  void SetScale(float scale) { m_window->SetLocalScale(scale); }
  void Show();
  void Hide() { m_window->SetActive(false); }
  // `onAnswer` hears whether `code` was entered.
  void ShowPinEntry(std::string code, std::string prompt, Callback<bool> onAnswer);

 private:
  void OnLateFrame() override;
  void Invalidate() { m_isStale = true; }
  void AddRow(OptionContainer& container, const DebugOption& option);
  void OnPinEntered();

  Ref<Node> m_window;
  Ref<Node> m_list;
  Ref<Text> m_heading;
  // A template like m_heading: copies of both are placed in m_list, and a rebuild destroys what
  // that list holds.
  Ref<Node> m_row;
  Ref<Node> m_pinEntry;
  Ref<Text> m_pinPrompt;
  Ref<TextField> m_pinField;

  // In display order. An entry can be empty once its container is gone, so test it before use.
  std::vector<Ref<OptionContainer>> m_containers;
  bool m_isStale = false;
  std::string m_pin;
  Callback<bool> m_onPinAnswer;
};

}  // namespace lumora
