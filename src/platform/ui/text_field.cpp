/*
 * Edits a string at a caret and mirrors it in a label. `BeginEditing` subscribes to keys, typed
 * text and presses, and `EndEditing` undoes that. Typing, deleting and `SetText` all go through
 * `Replace`, which moves the caret, updates the label and raises the change. The caret must stay
 * on the first byte of a UTF-8 character or at the end of the text.
 */
#include "platform/ui/text_field.h"

#include <algorithm>

#include "platform/input/pointer_router.h"
#include "platform/scene/service.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr char kCaret = '|';

// In UTF-8 the second and later bytes of a character have 10 as their top bits. An é is C3 A9, and
// only A9 passes this test.
bool ContinuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

size_t NextCharacter(const std::string& text, size_t at) {
  if (at < text.size()) ++at;
  while (at < text.size() && ContinuesCharacter(text[at])) ++at;
  return at;
}

size_t PreviousCharacter(const std::string& text, size_t at) {
  if (at > 0) --at;
  while (at > 0 && ContinuesCharacter(text[at])) --at;
  return at;
}

int CountCharacters(const std::string& text) {
  // Each character has one byte that does not continue another: é1 has three bytes, one of them
  // continuing, and counts as 2.
  return static_cast<int>(text.size() -
                          std::count_if(text.begin(), text.end(), ContinuesCharacter));
}

std::string FirstCharacters(const std::string& text, int count) {
  size_t end = 0;
  // A count of zero or less gives an empty string.
  for (int i = 0; i < count && end < text.size(); ++i) end = NextCharacter(text, end);
  return text.substr(0, end);
}

}  // namespace

void TextField::SetText(std::string text) {
  Replace(0, m_text.size(), characterLimit > 0 ? FirstCharacters(text, characterLimit) : text);
}

void TextField::BeginEditing() {
  if (m_editing || !IsUsable()) return;
  m_editing = true;
  m_caret = m_text.size();
  Service<InputFeed>().onKey.Subscribe(this, &TextField::OnKey);
  Service<InputFeed>().onText.Subscribe(this, &TextField::Insert);
  Service<PointerRouter>().onPress.Subscribe(this, [this](const PointerEvent& event) {
    // A press on the field or on a node inside it keeps the editing going.
    if (!event.over || !event.over->IsWithin(GetNode())) EndEditing();
  });
  Show();
  onSelect.Raise();
}

void TextField::EndEditing() {
  // The flag is cleared first, so a second call does nothing, even one from a listener of
  // `onEndEdit`.
  if (!std::exchange(m_editing, false)) return;
  Service<InputFeed>().onKey.Unsubscribe(this);
  Service<InputFeed>().onText.Unsubscribe(this);
  Service<PointerRouter>().onPress.Unsubscribe(this);
  Show();
  // A copy, so that a listener that sets the text does not change the string it was handed.
  onEndEdit.Raise(std::string(m_text));
}

void TextField::OnPointerClick(const PointerEvent&) { BeginEditing(); }

void TextField::Bind(Binder& b) {
  Control::Bind(b);
  b.Field("text", m_text);
  b.Field("label", m_label);
  b.Field("placeholder", m_placeholder);
  b.Field("characterLimit", characterLimit);
  b.Field("multiline", multiline);
  b.Field("onSelect", onSelect);
  b.Field("onValueChanged", onValueChanged);
  b.Field("onEndEdit", onEndEdit);
}
LUMORA_COMPONENT(TextField);

void TextField::OnDeactivate() {
  Control::OnDeactivate();
  EndEditing();
}

void TextField::OnKey(Key key) {
  // The field may have become unusable since the editing began.
  if (!IsUsable()) return EndEditing();
  switch (key) {
    case Key::Escape: return EndEditing();
    case Key::Enter: return multiline ? Insert("\n") : EndEditing();
    // At the start of the text the range is empty, so nothing changes and no event is raised.
    case Key::Backspace: return Replace(PreviousCharacter(m_text, m_caret), m_caret, "");
    case Key::Delete: return Replace(m_caret, NextCharacter(m_text, m_caret), "");
    case Key::Left: m_caret = PreviousCharacter(m_text, m_caret); break;
    case Key::Right: m_caret = NextCharacter(m_text, m_caret); break;
    case Key::Home: m_caret = 0; break;
    case Key::End: m_caret = m_text.size(); break;
    default: return;
  }
  // Only the keys that move the caret get here; the others return through calls that show the text
  // themselves.
  Show();
}

void TextField::Insert(const std::string& typed) {
  if (!IsUsable()) return EndEditing();
  std::string text = typed;
  // Drops control characters. As `unsigned char`, the bytes of characters beyond ASCII are above
  // the space and stay.
  std::erase_if(text, [this](unsigned char c) { return c < ' ' && !(multiline && c == '\n'); });
  // With a limit of 10 and 8 characters present, the first 2 typed ones go in. A text already over
  // the limit takes none.
  if (characterLimit > 0) text = FirstCharacters(text, characterLimit - CountCharacters(m_text));
  Replace(m_caret, m_caret, text);
}

void TextField::Replace(size_t from, size_t to, const std::string& text) {
  // Must be compared before the text is replaced.
  const bool changes = m_text.compare(from, to - from, text) != 0;
  m_text.replace(from, to - from, text);
  m_caret = from + text.size();
  Show();
  if (changes) onValueChanged.Raise(std::string(m_text));
}

void TextField::Show() {
  if (m_placeholder) m_placeholder->SetEnabled(m_text.empty() && !m_editing);
  if (!m_label) return;
  if (m_label->Style().richText) {
    TextStyle plain = m_label->Style();
    plain.richText = false;
    m_label->SetStyle(std::move(plain));
  }
  // The caret goes into a copy and never into `m_text`.
  m_label->SetText(m_editing ? std::string(m_text).insert(m_caret, 1, kCaret) : m_text);
}

}  // namespace lumora
