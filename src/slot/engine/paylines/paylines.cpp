/*
 * Draws hit lines as pooled strokes: a run through the symbols, dashes between them, or boxes with
 * or without connectors. Init stores the reels and lines and builds the pool once, so it must come
 * before Draw. Draw picks a shape by m_PaylinesType; the shape methods turn cells into world
 * points for AddStroke, which files each stroke under its line. Boxes are also indexed by cell, so
 * that lines through one cell share a box.
 */
#include "slot/engine/paylines/paylines.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/templates/binder.h"
#include "slot/engine/machine/base_slot_machine.h"
#include "slot/engine/reels/reel_controller.h"

namespace lumora {
namespace {

constexpr float kDepthPerLine = 0.01f;
constexpr float kHalfDash = 0.1f;
constexpr float kLeft = -1;
constexpr float kRight = 1;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// A diagonal leaves its box exactly through the corner, which rounding must not make it miss.
bool IsOnSegment(float t) {
  constexpr float kTolerance = 0.001f;
  return t >= -kTolerance && t <= 1 + kTolerance;
}

}  // namespace

LUMORA_COMPONENT(Paylines);

void Paylines::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_PaylineObject", m_PaylineObject);
  b.Field("m_PreloadPaylineCount", m_PreloadPaylineCount);
  b.Field("m_PaylinesType", m_PaylinesType);
  b.Field("colors", colors);
  b.Field("m_IsLineTheme", m_IsLineTheme);
}

void Paylines::Init(ReelController& reelController, const PaylineList& paylineList) {
  Clear();
  m_ReelController = reelController;
  m_PaylineList = paylineList;
  const Ref<BaseSlotMachine> machine = GetNode().GetInParents<BaseSlotMachine>();
  m_SlotTransform = machine ? machine->GetNode() : GetNode().Root();
  if (m_ObjectPool) return;

  const auto create = [this]() -> Ref<LineRenderer> {
    LineRenderer& stroke = Instantiate(*m_PaylineObject);
    stroke.useWorldSpace = true;
    return stroke;
  };
  m_ObjectPool.emplace(m_PreloadPaylineCount, create, Ref<Node>(GetNode()));
}

void Paylines::OnDestroy() {
  if (m_ObjectPool) m_ObjectPool->Release();
}

void Paylines::Draw(int lineIndex, int length, bool clear) {
  if (clear) Clear();
  if (m_PaylineList.Get(lineIndex).empty()) return;

  const int all = m_ReelController->GetCount();
  switch (m_PaylinesType) {
    using enum PaylinesType;
    case Line: return DrawLine(lineIndex);
    case Dotline: return DrawDotLine(lineIndex);
    case Box: return DrawBox(lineIndex, all);
    case BoxOnlyHit: return DrawBox(lineIndex, length);
    case BoxAndCenterLine: return DrawBoxAndLine(lineIndex, all, LineType::CENTER);
    case BoxAndCenterLineOnlyHit: return DrawBoxAndLine(lineIndex, length, LineType::CENTER);
    case BoxAndEdgeLine: return DrawBoxAndLine(lineIndex, all, LineType::EDGE);
    case BoxAndEdgeLineOnlyHit: return DrawBoxAndLine(lineIndex, length, LineType::EDGE);
    case BoxAndHarmonyLine: return DrawBoxAndLine(lineIndex, length, LineType::HARMONY);
  }
}

void Paylines::Clear() {
  for (const auto& [line, strokes] : std::exchange(m_ActivatedPaylineDic, {})) {
    for (const Ref<LineRenderer>& stroke : strokes) m_ObjectPool->Return(stroke);
  }
  // Without this, a later line would find and recolour a box already handed back to the pool.
  m_BoxPaylineDic.clear();
}

std::vector<Ref<LineRenderer>> Paylines::GetPaylineRenderer(int lineIndex) const {
  const auto drawn = m_ActivatedPaylineDic.find(lineIndex);
  return drawn == m_ActivatedPaylineDic.end() ? std::vector<Ref<LineRenderer>>() : drawn->second;
}

Vec3 Paylines::CellCenter(SymbolCoord cell) const {
  return m_ReelController->GetReel(cell.col).GetSymbol(cell.row).GetNode().WorldPosition();
}

// A board that is scaled within its machine has cells to match.
Vec2 Paylines::CellSize(SymbolCoord cell) const {
  const Reel& reel = m_ReelController->GetReel(cell.col);
  // Dividing by the machine's world scale and then applying its local scale drops the scaling of
  // the machine's parents. A reel at world scale 3 in a machine at world 6 and local 2 gives a
  // factor of 1.
  const Vec2 inMachine = Vec2(reel.GetNode().WorldScale()) / Vec2(m_SlotTransform->WorldScale());
  return reel.symbolSize() * inMachine * Vec2(m_SlotTransform->LocalScale());
}

std::vector<SymbolCoord> Paylines::CellsOfLine(int lineIndex) const {
  return CellsOfPayline(m_PaylineList, lineIndex, m_ReelController->GetCount());
}

Color Paylines::ColorOfLine(int lineIndex) const {
  return lineIndex >= 0 && lineIndex < std::ssize(colors) ? colors[lineIndex] : kWhite;
}

float Paylines::StrokeWidth() const {
  return m_PaylineObject->startWidth * m_SlotTransform->LocalScale().y;
}

float Paylines::DepthOfLine(int lineIndex) const {
  return GetNode().WorldPosition().z + kDepthPerLine * static_cast<float>(lineIndex);
}

Vec2 Paylines::SideOf(SymbolCoord cell, float side) const {
  return Vec2(CellCenter(cell)) + Vec2(side * CellSize(cell).x / 2, 0);
}

// Draws one stroke from firstCell to the right edge of the last cell. It begins at start, of which
// only x and y count, or else at the left edge of firstCell. A firstCell out of range draws
// nothing.
void Paylines::DrawLine(int lineIndex, int firstCell, std::optional<Vec3> start) {
  const std::vector<SymbolCoord> cells = CellsOfLine(lineIndex);
  if (firstCell < 0 || firstCell >= std::ssize(cells)) return;

  const float z = DepthOfLine(lineIndex);
  std::vector<Vec3> points{{start ? Vec2(*start) : SideOf(cells[firstCell], kLeft), z}};
  for (size_t i = firstCell; i < cells.size(); ++i) {
    points.emplace_back(Vec2(CellCenter(cells[i])), z);
  }
  points.emplace_back(SideOf(cells.back(), kRight), z);
  AddStroke(lineIndex, std::move(points));
}

void Paylines::DrawDotLine(int lineIndex) {
  const std::vector<SymbolCoord> cells = CellsOfLine(lineIndex);
  const float z = DepthOfLine(0);
  for (size_t i = 1; i < cells.size(); ++i) {
    const Vec2 from(CellCenter(cells[i - 1]));
    const Vec2 to(CellCenter(cells[i]));
    // Equal points have no direction to normalize. Otherwise the dash is centred between the
    // cells: from x 0 to x 2 it spans 0.9 to 1.1.
    if (from == to) continue;
    const Vec2 middle = (from + to) / 2.0f;
    const Vec2 half = glm::normalize(to - from) * kHalfDash;
    AddStroke(lineIndex, {{middle + half, z}, {middle - half, z}});
  }
}

void Paylines::DrawBox(int lineIndex, int boxCount) {
  const std::vector<SymbolCoord> cells = CellsOfLine(lineIndex);
  for (int i = 0; i < boxCount && i < std::ssize(cells); ++i) {
    Ref<LineRenderer>& box = m_BoxPaylineDic[{cells[i].col, cells[i].row}];
    if (box) {
      box->SetColor(ColorOfLine(lineIndex));
      m_ActivatedPaylineDic[lineIndex].push_back(box);
      continue;
    }
    const Vec2 center(CellCenter(cells[i]));
    // Pulls the outline in by half a stroke so that its outer edge meets the cell's: a cell 100
    // wide with a stroke of 4 gives a reach of 48.
    const Vec2 reach = (CellSize(cells[i]) - StrokeWidth()) / 2.0f;
    std::vector<Vec3> corners;
    for (const Vec2 corner : {Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1), Vec2(-1, -1)}) {
      corners.emplace_back(center + reach * corner, DepthOfLine(0));
    }
    box = AddStroke(lineIndex, std::move(corners), /*loop=*/true);
  }
}

// Boxes the first boxCount cells, joins them with short strokes, then draws the rest as one line.
// With 5 cells and a count of 3, i = 1 and 2 add connectors and i = 3 draws from cell 3 onwards. A
// count that covers all cells leaves no rest to draw.
void Paylines::DrawBoxAndLine(int lineIndex, int boxCount, LineType connector) {
  if (boxCount <= 0) return DrawLine(lineIndex);
  DrawBox(lineIndex, boxCount);

  const std::vector<SymbolCoord> cells = CellsOfLine(lineIndex);
  for (int i = 1; i < std::ssize(cells); ++i) {
    const auto [from, to] = Connector(lineIndex, cells[i - 1], cells[i], connector);
    if (i == boxCount) {
      const bool harmony = connector == LineType::HARMONY;
      return DrawLine(lineIndex, i, harmony ? from : Vec3(SideOf(cells[i - 1], kRight), 0));
    }
    AddStroke(lineIndex, {from, to});
  }
}

std::pair<Vec3, Vec3> Paylines::Connector(int lineIndex, SymbolCoord from, SymbolCoord to,
                                          LineType connector) const {
  const int climb = to.row - from.row;
  const auto up = static_cast<float>((climb > 0) - (climb < 0));
  if (connector != LineType::HARMONY) {
    // EDGE shifts by half a cell height to reach the corner; on a level step up is 0, so it joins
    // the middles of the sides as CENTER does.
    const float toCorner = connector == LineType::EDGE ? up / 2 : 0;
    return {{SideOf(from, kRight) + Vec2(0, CellSize(from).y * toCorner), DepthOfLine(0)},
            {SideOf(to, kLeft) - Vec2(0, CellSize(to).y * toCorner), DepthOfLine(0)}};
  }

  // A climb of at most one row is taken to leave through the right side, a steeper one through the
  // top or bottom.
  const Vec2 outward = std::abs(climb) <= 1 ? Vec2(1, 0) : Vec2(0, up);
  const auto crossing = [&](SymbolCoord cell, Vec2 side) {
    const Vec2 half = CellSize(cell) / 2.0f;
    const Vec2 middle = Vec2(CellCenter(cell)) + side * half;
    // Swapping x and y turns the outward direction into one along that side: (1, 0) becomes (0,
    // 1).
    const Vec2 along = Vec2(side.y, side.x) * half;
    return GetIntersectPoint(Vec2(CellCenter(from)), Vec2(CellCenter(to)), middle - along,
                             middle + along, lineIndex);
  };
  return {crossing(from, outward), crossing(to, -outward)};
}

// Finds where segment a1-a2 meets b1-b2, as a fraction along each. Parallel segments, a miss or a
// shared first point give the zero vector. For (0, 0)-(4, 0) and (2, -1)-(2, 1) the denominator is
// 8 and both fractions are 0.5, which gives (2, 0).
Vec3 Paylines::GetIntersectPoint(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2, int lineIndex) const {
  const float denominator = Cross(a2 - a1, b2 - b1);
  if (denominator == 0) return Vec3(0);
  const float alongA = Cross(b1 - a1, b2 - b1) / denominator;
  const float alongB = Cross(b1 - a1, a2 - a1) / denominator;
  if (!IsOnSegment(alongA) || !IsOnSegment(alongB) || (alongA == 0 && alongB == 0)) return Vec3(0);
  return {Lerp(a1, a2, alongA), DepthOfLine(lineIndex)};
}

LineRenderer& Paylines::AddStroke(int lineIndex, std::vector<Vec3> points, bool loop) {
  LineRenderer& stroke = *m_ObjectPool->Get();
  // A stroke from the pool may have been used before, so its points, loop flag, width and colour
  // are all set anew.
  stroke.points = std::move(points);
  stroke.loop = loop;
  stroke.SetWidth(StrokeWidth());
  stroke.SetColor(ColorOfLine(lineIndex));
  m_ActivatedPaylineDic[lineIndex].push_back(stroke);
  return stroke;
}

}  // namespace lumora
