/*
 * Keeps the options and the chosen index, and builds the visible list only while it is open.
 * `Open` makes two temporary nodes, a huge blocker that catches clicks elsewhere and a copy of the
 * list template. Picking an item or clicking the blocker leads to `Close`, which discards both.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace lumora {
namespace {

// The list sorts at 30000 and the blocker at 29999, so the list lies over the blocker.
constexpr int kListOrder = 30000;
constexpr Vec2 kBlockerSize{100000, 100000};

void LiftOver(Node& node, const Canvas& canvas, int order) {
  Canvas& own = node.GetOrAdd<Canvas>();
  own.ownSorting = true;
  own.masked = false;
  own.sortingLayer = canvas.SortingCanvas().sortingLayer;
  own.sortingOrder = order;
}

void Discard(Ref<Node>& node) {
  if (!node) return;
  node->SetActive(false);
  // The reference is emptied before the node is destroyed, so closing again finds nothing to do.
  std::exchange(node, nullptr)->Destroy();
}

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
  Close();
  m_options = std::move(options);
  // A shorter list may move the choice, from 5 to 2 with three options, without raising
  // `onValueChanged`.
  m_value = Clamped(m_value);
  ShowCaption();
}

void Dropdown::SetValue(int index) {
  if (Clamped(index) == m_value) return;
  m_value = Clamped(index);
  ShowCaption();
  onValueChanged.Raise(m_value);
}

void Dropdown::Open() {
  if (IsOpen() || !IsUsable()) return;
  const Ref<Canvas> canvas = GetNode().GetInParents<Canvas>();
  // Checked before anything is created, so a fault leaves no blocker behind.
  if (!canvas || !m_listTemplate || !m_listTemplate->GetInChildren<Toggle>(Inactive::Include)) {
    throw Fault(GetNode().Path() +
                ": a drop-down needs a canvas and a list template with a toggle");
  }
  AddBlocker();
  LiftOver(*m_blocker, *canvas, kListOrder - 1);

  m_list = Instantiate(*m_listTemplate, m_listTemplate->Parent());
  FillList();
  LiftOver(*m_list, *canvas, kListOrder);
  m_list->SetActive(true);
  m_list->SetName("Dropdown List");
}

void Dropdown::Close() {
  Discard(m_list);
  Discard(m_blocker);
}

void Dropdown::OnPointerClick(const PointerEvent&) { Open(); }

void Dropdown::Modify(CanvasState& state) const {
  // The list lies below this node, and its items have looks of their own.
  if (!IsOpen()) Control::Modify(state);
}

void Dropdown::Bind(Binder& b) {
  Control::Bind(b);
  b.Field("options", m_options);
  b.Field("value", m_value);
  b.Field("caption", m_caption);
  b.Field("listTemplate", m_listTemplate);
  b.Field("onValueChanged", onValueChanged);
}
LUMORA_COMPONENT(Dropdown);

void Dropdown::OnDeactivate() {
  Control::OnDeactivate();
  Close();
}

int Dropdown::Clamped(int index) const {
  // With no options the upper bound is -1, and the outer `max` still gives 0.
  return std::max(0, std::min(index, static_cast<int>(m_options.size()) - 1));
}

void Dropdown::ShowCaption() {
  if (m_caption) m_caption->SetText(m_options.empty() ? "" : m_options[Clamped(m_value)]);
}

void Dropdown::FillList() {
  Toggle& pattern = *m_list->GetInChildren<Toggle>(Inactive::Include);
  for (int i = 0; i < static_cast<int>(m_options.size()); ++i) {
    Toggle& item = Instantiate(pattern, pattern.GetNode().Parent());
    item.GetNode().SetName("Item " + std::to_string(i));
    item.GetNode().GetInChildren<Text>(Inactive::Include)->SetText(m_options[i]);
    // The current item is marked before the handler is attached, so filling the list can't close
    // it.
    item.SetOnQuietly(i == m_value);
    item.onValueChanged.Subscribe(this, [this, i] {
      // Closing comes first, so listeners to the new value run with the list already gone. Picking
      // the current option again only closes the list, as `SetValue` ignores an unchanged index.
      Close();
      SetValue(i);
    });
  }
  pattern.SetNodeActive(false);
}

void Dropdown::AddBlocker() {
  m_blocker = Node::Create("Blocker", GetNode());
  m_blocker->SetLayer(GetNode().GetLayer());
  m_blocker->SetSize(kBlockerSize);
  m_blocker->Add<GraphicCast>();
  m_blocker->Add<Button>().onClick.Subscribe(this, &Dropdown::Close);
}

}  // namespace lumora
