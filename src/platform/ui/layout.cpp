/*
 * Sizes and places the children of layout nodes. `Invalidate` marks a layout and queues it once;
 * the queue runs in the layout phase, or at once through `UpdateAll`. `Update` then asks the
 * subclass to `Measure` the children, fits the node if wanted, and has the subclass `Arrange` them
 * in an area of the measured size. `m_dirty` and `m_updating` keep a layout from being queued
 * twice or by its own work.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/runtime.h"
#include "platform/templates/binder.h"

namespace lumora {

// The layouts that have something to do.
class LayoutQueue : public Object {
 public:
  LayoutQueue() { OnPhase(Phase::Layout).Subscribe(this, &LayoutQueue::Run); }

  void Add(Layout& layout) { m_due.emplace_back(layout); }

  // One layout's result can make its parent's or its children's due. Those that never agree are
  // left to the next frame.
  void Run() {
    constexpr int kMostPasses = 16;
    for (int pass = 0; pass < kMostPasses && !m_due.empty(); ++pass) {
      // Taking the list out leaves `m_due` free for layouts that become due during this pass; they
      // wait for the next one.
      const std::vector<Ref<Layout>> due = std::exchange(m_due, {});
      // A tree is activated from the top down, and its sizes are known from the bottom up.
      for (auto layout = due.rbegin(); layout != due.rend(); ++layout) {
        // The layout may be gone since it was queued.
        if (*layout) (*layout)->Update();
      }
    }
  }

 private:
  std::vector<Ref<Layout>> m_due;
};

// One number for all sides, [left and right, top and bottom], or [left, right, top, bottom].
template <>
struct FieldType<Layout::Padding> {
  static void Read(Layout::Padding& field, const Json& value, const ReadContext& context) {
    if (value.IsArray() && value.Size() == 2) {
      Vec2 pair{};
      ReadField(pair, value, context);
      // [10, 20] gives 10 on the left and right, and 20 at the top and bottom.
      field = {pair.x, pair.x, pair.y, pair.y};
    } else {
      Vec4 sides{};
      ReadField(sides, value, context);
      field = {sides[0], sides[1], sides[2], sides[3]};
    }
  }
};

void Layout::Invalidate() {
  if (m_dirty || m_updating || !IsActiveAndEnabled()) return;
  m_dirty = true;
  Service<LayoutQueue>().Add(*this);
}

void Layout::UpdateAll() { Service<LayoutQueue>().Run(); }

void Layout::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("padding", padding);
  b.Field("alignment", alignment);
  b.Field("fitWidth", fitWidth);
  b.Field("fitHeight", fitHeight);
}

void Layout::Place(Node& child, Vec2 topLeft, Vec2 size) {
  if (child.Size() != size) child.SetSize(size);
  // Y points up, so the pivot is measured down from the top: at (0.5, 0.5) in a size of 100 by 40
  // it lies at (50, -20) from the corner.
  const Vec2 pivot = topLeft + (child.Pivot() - Vec2(0, 1)) * size;
  child.SetLocalPosition({pivot, child.LocalPosition().z});
}

void Layout::OnDeactivate() {
  // When the layout itself is disabled, due work is done now. When its node goes inactive the work
  // is dropped, as `OnActivate` asks for it again.
  if (!IsEnabled()) Update();
  m_dirty = false;
}

void Layout::Update() {
  if (!std::exchange(m_dirty, false)) return;
  Node& node = GetNode();
  std::vector<Node*> children;
  for (Node* child : node.Children()) {
    if (child->IsActiveSelf() && !child->Get<IgnoreLayout>()) children.push_back(child);
  }

  m_updating = true;
  const Vec2 margins(padding.left + padding.right, padding.top + padding.bottom);
  const Vec2 needed = Measure(children, node.Size() - margins);
  const Vec2 size(fitWidth ? needed.x + margins.x : node.Size().x,
                  fitHeight ? needed.y + margins.y : node.Size().y);
  if (size != node.Size()) node.SetSize(size);
  // Alignment shares out the spare room. With a width of 300, paddings of 10 and 100 needed, 180
  // are spare, and 0.5 puts the corner 100 from the left. The rectangle is read after the
  // resizing, which can move its corner.
  const Vec2 corner = node.LocalRect().min + Vec2(padding.left, padding.bottom) +
                      (size - margins - needed) * alignment;
  Arrange(children, {corner, corner + needed});
  m_updating = false;
}

void LineLayout::Bind(Binder& b) {
  Layout::Bind(b);
  b.Field("spacing", spacing);
  b.Field("stretch", stretch);
}

Vec2 LineLayout::Measure(const std::vector<Node*>& children, Vec2 room) const {
  const int across = 1 - m_axis;
  Vec2 needed{};
  for (const Node* child : children) {
    // Spacing goes between children, not before the first: three of 50 with a spacing of 10 need
    // 170.
    needed[m_axis] += child->Size()[m_axis] + (child == children.front() ? 0 : spacing);
    needed[across] = std::max(needed[across], child->Size()[across]);
  }
  if (stretch) needed[across] = room[across];
  return needed;
}

void LineLayout::Arrange(const std::vector<Node*>& children, Rect area) const {
  const int across = 1 - m_axis;
  float along = 0;
  for (Node* child : children) {
    Vec2 size = child->Size();
    if (stretch) size[across] = area.Size()[across];
    const Vec2 spare = area.Size() - size;
    // Alignment counts from the bottom but this offset from the top, hence 1 - y.
    Vec2 fromTopLeft(spare.x * alignment.x, spare.y * (1 - alignment.y));
    fromTopLeft[m_axis] = along;
    Place(*child, {area.min.x + fromTopLeft.x, area.max.y - fromTopLeft.y}, size);
    along += size[m_axis] + spacing;
  }
}

void GridLayout::Bind(Binder& b) {
  Layout::Bind(b);
  b.Field("cellSize", cellSize);
  b.Field("spacing", spacing);
  b.Field("columns", columns);
  b.Field("rows", rows);
}

int GridLayout::CellsInLine(float width) const {
  if (rows > 0) return rows;
  if (columns > 0) return columns;
  constexpr float kTolerance = 0.01f;
  const float pitch = std::max(cellSize.x + spacing.x, 1.0f);
  // A line has one gap fewer than cells, so one spacing is added to the width: 320 with cells of
  // 100 and gaps of 10 gives 330 / 110 = 3. The tolerance keeps rounding from losing the last cell
  // when `Arrange` passes the measured width back in.
  return std::max(1, static_cast<int>((width + spacing.x + kTolerance) / pitch));
}

Vec2 GridLayout::Measure(const std::vector<Node*>& children, Vec2 room) const {
  if (children.empty()) return {0, 0};
  const int count = static_cast<int>(children.size());
  const int inLine = std::min(CellsInLine(room.x), count);
  // Rounds up: 7 cells at 3 in a line take 3 lines.
  const int lines = (count + inLine - 1) / inLine;
  return (rows > 0 ? Vec2(lines, inLine) : Vec2(inLine, lines)) * (cellSize + spacing) - spacing;
}

void GridLayout::Arrange(const std::vector<Node*>& children, Rect area) const {
  const int inLine = CellsInLine(area.Width());
  for (int i = 0; i < static_cast<int>(children.size()); ++i) {
    // With `rows` = 2, child 3 goes to column 1, row 1.
    const Vec2 cell = rows > 0 ? Vec2(i / inLine, i % inLine) : Vec2(i % inLine, i / inLine);
    const Vec2 offset = cell * (cellSize + spacing);
    Place(*children[i], {area.min.x + offset.x, area.max.y - offset.y}, cellSize);
  }
}

LUMORA_COMPONENT(RowLayout);
LUMORA_COMPONENT(ColumnLayout);
LUMORA_COMPONENT(GridLayout);
LUMORA_COMPONENT(IgnoreLayout);

}  // namespace lumora
