/*
 * Draws slot lines through the centres of reel cells, taking the line renderers and end markers
 * from two pools. Init comes first: it stores the reels and the line list, and opens an empty
 * entry for each line index. Draw finds the entry and hands its cells to DrawLine, which dresses
 * one pooled line and two markers and lays them out as a column or from left to right. Clear gives
 * the drawn objects back for later draws, using the same entries.
 */
#include "games/slot80/slot80_payline.h"

#include <algorithm>

#include "platform/templates/binder.h"
#include "slot/engine/machine/base_slot_machine.h"
#include "slot/engine/reels/reel_controller.h"

namespace lumora {

LUMORA_COMPONENT(Slot80_Payline);

namespace {

// Where the end markers sit beyond the ends of a line, as the marker art asks.
constexpr float kTopMarkerRise = 0.047f;
constexpr float kBottomMarkerDrop = 0.033f;
// The insets pull a side marker back towards the line after half its width has pushed it out.
constexpr float kLeftMarkerInset = 0.113f;
constexpr float kRightMarkerInset = 0.107f;
// Each line a little behind the one before, and its markers in front of it.
constexpr float kDepthPerLine = 0.01f;
constexpr float kMarkerDepth = 0.01f;
constexpr float kLineLocalDepth = -10;

}  // namespace

const std::vector<std::vector<int>>& Slot80_Payline::ExceptionLines() {
  static const std::vector<std::vector<int>> kColumns{{0, 3, 6},   {1, 4, 7},    {2, 5, 8},
                                                      {9, 12, 15}, {10, 13, 16}, {11, 14, 17}};
  return kColumns;
}

// The whole list must match, order included: {0, 3, 6} is a column, while {6, 3, 0} or {0, 3} is
// laid out from left to right.
bool Slot80_Payline::IsInclusion(const std::vector<int>& cells) {
  return std::ranges::find(ExceptionLines(), cells) != ExceptionLines().end();
}

void Slot80_Payline::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_PaylineObject", m_PaylineObject);
  b.Field("_edgeIconPrefab", _edgeIconPrefab);
  b.Field("colors", colors);
  b.Field("m_PreloadPaylineCount", m_PreloadPaylineCount);
  b.Field("_sortOrder", _sortOrder);
}

void Slot80_Payline::Init(ReelController& reelController, const PaylineList& paylineList) {
  // Must run before the entries are reset below, since they hold the references needed to return
  // drawn objects to the pools.
  Clear();
  m_ReelController = reelController;
  m_PaylineList = paylineList;
  m_ActivatedPaylineDic.clear();
  for (int i = 0; i < paylineList.size(); ++i) m_ActivatedPaylineDic[i] = {};
  const Ref<BaseSlotMachine> machine = GetNode().GetInParents<BaseSlotMachine>();
  m_SlotTransform = machine ? machine->GetNode() : GetNode().Root();
  // The pools outlive a second Init, so a later change of m_PreloadPaylineCount has no effect on
  // them.
  if (m_ObjectPool) return;
  m_ObjectPool.emplace(
      m_PreloadPaylineCount,
      [this]() -> Ref<LineRenderer> {
        LineRenderer& line = Instantiate(*m_PaylineObject);
        // The points are computed from world positions of the symbols, so the line must not apply
        // its own node's transform to them.
        line.useWorldSpace = true;
        return line;
      },
      Ref<Node>(GetNode()));
  _edgePool.emplace(
      m_PreloadPaylineCount * 2, [this]() -> Ref<Sprite> { return Instantiate(*_edgeIconPrefab); },
      Ref<Node>(GetNode()));
}

void Slot80_Payline::OnDestroy() {
  if (m_ObjectPool) m_ObjectPool->Release();
  if (_edgePool) _edgePool->Release();
}

// Without `clear` the line joins those already drawn. An unknown index, a call before Init or a
// line without cells draws nothing, though `clear` has then already taken effect.
void Slot80_Payline::Draw(int lineIndex, int /*length*/, bool clear) {
  if (clear) Clear();
  const auto item = m_ActivatedPaylineDic.find(lineIndex);
  if (item == m_ActivatedPaylineDic.end() || !m_ObjectPool) return;
  const SharedList<int> line = m_PaylineList.Get(lineIndex);
  const std::vector<int> cells(line.begin(), line.end());
  if (cells.empty()) return;
  const Color color = lineIndex < std::ssize(colors) ? colors[lineIndex] : Color{1, 1, 1, 1};
  DrawLine(lineIndex, item->second, cells, color);
}

void Slot80_Payline::Clear() {
  for (auto& [index, item] : m_ActivatedPaylineDic) {
    for (size_t i = 0; i < item.lines.size(); ++i) {
      const Ref<LineRenderer>& line = item.lines[i];
      if (!line || !line->GetNode().IsActiveInScene()) continue;
      m_ObjectPool->Return(line);
      for (size_t edge = 2 * i; edge < std::min(2 * i + 2, item.edges.size()); ++edge) {
        _edgePool->Return(item.edges[edge]);
      }
    }
    item.lines.clear();
    item.edges.clear();
  }
}

std::vector<Ref<LineRenderer>> Slot80_Payline::GetPaylineRenderer(int lineIndex) const {
  const auto item = m_ActivatedPaylineDic.find(lineIndex);
  return item == m_ActivatedPaylineDic.end() ? std::vector<Ref<LineRenderer>>{}
                                             : item->second.lines;
}

void Slot80_Payline::DrawLine(int lineIndex, PaylineItem& item, const std::vector<int>& cells,
                              Color color) {
  const Vec3 scale = GetNode().WorldScale();
  const Ref<LineRenderer> line = m_ObjectPool->Get();
  line->GetNode().SetParent(GetNode());
  line->GetNode().SetLocalPosition({0, 0, kLineLocalDepth});
  line->SetWidth(m_PaylineObject->startWidth * scale.y);
  line->SetColor(color);
  line->loop = false;
  // Two points more than cells, for the outer edges: three cells give five points.
  line->points.assign(cells.size() + 2, Vec3{});

  const Ref<Sprite> first = _edgePool->Get();
  const Ref<Sprite> last = _edgePool->Get();
  for (const Ref<Sprite>& edge : {first, last}) {
    edge->GetNode().SetParent(GetNode());
    edge->sortingOrder = _sortOrder;
    // Pushed first, then last, with one line pushed below, which keeps the pairing that Clear
    // counts on.
    item.edges.push_back(edge);
  }
  line->sortingOrder = _sortOrder;
  if (IsInclusion(cells)) {
    DrawLineVertical(lineIndex, *line, cells, *first, *last, Vec2(scale));
  } else {
    DrawLineHorizonal(lineIndex, *line, cells, *first, *last, Vec2(scale));
  }
  item.lines.push_back(line);
}

Vec3 Slot80_Payline::CellPosition(int cell) const {
  // Each reel has one cell, so the cell number is the reel number and its symbol is number 0. A
  // number outside the reels gives the zero vector.
  if (cell < 0 || cell >= m_ReelController->m_ReelInfoArray.size()) return {};
  return m_ReelController->GetReel(cell).GetSymbol(0).GetNode().WorldPosition();
}

void Slot80_Payline::DrawLineVertical(int lineIndex, LineRenderer& line,
                                      const std::vector<int>& cells, Sprite& first, Sprite& last,
                                      Vec2 scale) {
  const float z = GetNode().WorldPosition().z + kDepthPerLine * lineIndex;
  for (size_t i = 0; i < cells.size(); ++i) {
    const Vec3 p = CellPosition(cells[i]);
    const float h = m_ReelController->GetReel(cells[i]).symbolSize().y * scale.y;
    // With a top cell centred at y 2 and 1 high, the line starts at 2.5 and the marker sits at
    // 2.547. A line of one cell takes both this branch and the last one.
    if (i == 0) {
      line.points[0] = {p.x, p.y + h / 2, z};
      first.GetNode().SetWorldPosition({p.x, p.y + h / 2 + kTopMarkerRise, z - kMarkerDepth});
    }
    line.points[i + 1] = {p.x, p.y, z};
    if (i + 1 == cells.size()) {
      line.points[i + 2] = {p.x, p.y - h / 2, z};
      last.GetNode().SetWorldPosition({p.x, p.y - h / 2 - kBottomMarkerDrop, z - kMarkerDepth});
    }
  }
}

void Slot80_Payline::DrawLineHorizonal(int lineIndex, LineRenderer& line,
                                       const std::vector<int>& cells, Sprite& first, Sprite& last,
                                       Vec2 scale) {
  const float z = GetNode().WorldPosition().z + kDepthPerLine * lineIndex;
  // The marker's width in world units, read after DrawLine has parented it. The last marker's
  // width serves both ends, as both come from one prefab.
  const float m = last.Size().x * last.GetNode().WorldScale().x;
  for (size_t i = 0; i < cells.size(); ++i) {
    const Vec3 p = CellPosition(cells[i]);
    const float w = m_ReelController->GetReel(cells[i]).symbolSize().x * scale.x;
    if (i == 0) {
      line.points[0] = {p.x - w / 2, p.y, z};
      // For a left edge at x 0 and a marker 0.4 wide, the marker's centre is 0 - 0.2 + 0.113 =
      // -0.087.
      first.GetNode().SetWorldPosition(
          {p.x - w / 2 - m / 2 + kLeftMarkerInset, p.y, z - kMarkerDepth});
    }
    line.points[i + 1] = {p.x, p.y, z};
    if (i + 1 == cells.size()) {
      line.points[i + 2] = {p.x + w / 2, p.y, z};
      last.GetNode().SetWorldPosition(
          {p.x + w / 2 + m / 2 - kRightMarkerInset, p.y, z - kMarkerDepth});
    }
  }
}

}  // namespace lumora
