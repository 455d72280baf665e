#pragma once

#include <string>

#include "platform/input/input.h"
#include "platform/templates/bound_event.h"
#include "platform/ui/control.h"

namespace lumora {

class Text;

// Text that the player types. A click starts the editing; Enter (in a single line), the back key
// or a press elsewhere ends it. What is typed is shown as it is, never as markup.
class TextField : public Control, public PointerClickHandler {
 public:
  const std::string& GetText() const { return m_text; }
  // Cuts the text to the limit, and raises `onValueChanged` on a change.
  void SetText(std::string text);

  Ref<Text> Label() const { return m_label; }
  Ref<Text> Placeholder() const { return m_placeholder; }

  bool IsEditing() const { return m_editing; }
  void BeginEditing();
  void EndEditing();

  void OnPointerClick(const PointerEvent&) override;
  bool AcceptsClicks() const override { return IsUsable(); }
  void Bind(Binder& b) override;

  int characterLimit = 0;  // 0 for none.
  bool multiline = false;
  BoundEvent<> onSelect;
  BoundEvent<const std::string&> onValueChanged;
  BoundEvent<const std::string&> onEndEdit;

 protected:
  void OnActivate() override { Show(); }
  void OnDeactivate() override;

 private:
  void OnKey(Key key);
  void Insert(const std::string& typed);
  void Replace(size_t from, size_t to, const std::string& text);
  void Show();

  std::string m_text;
  size_t m_caret = 0;  // A byte offset.
  bool m_editing = false;
  Ref<Text> m_label;
  Ref<Text> m_placeholder;  // Shown while there is no text.
};

}  // namespace lumora
