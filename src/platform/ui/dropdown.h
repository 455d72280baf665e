#pragma once

#include <string>
#include <vector>

#include "platform/templates/bound_event.h"
#include "platform/ui/control.h"

namespace lumora {

class Text;

// A choice among texts. A click shows a copy of the inactive list template over everything else;
// the copy is activated under the template's name and then named "Dropdown List". The template's
// one toggle, with a text below it, is repeated for each option.
class Dropdown : public Control, public PointerClickHandler {
 public:
  const std::vector<std::string>& Options() const { return m_options; }
  void SetOptions(std::vector<std::string> options);

  int Value() const { return m_value; }
  // Clamps the index, and raises `onValueChanged` on a change.
  void SetValue(int index);

  bool IsOpen() const { return static_cast<bool>(m_list); }
  void Open();
  void Close();

  void OnPointerClick(const PointerEvent&) override;
  bool AcceptsClicks() const override { return IsUsable(); }
  void Modify(CanvasState& state) const override;
  void Bind(Binder& b) override;

  BoundEvent<int> onValueChanged;

 protected:
  void OnActivate() override { ShowCaption(); }
  void OnDeactivate() override;

 private:
  int Clamped(int index) const;
  void ShowCaption();
  void FillList();
  void AddBlocker();

  std::vector<std::string> m_options;
  int m_value = 0;
  Ref<Text> m_caption;
  Ref<Node> m_listTemplate;
  Ref<Node> m_list;
  Ref<Node> m_blocker;
};

}  // namespace lumora
