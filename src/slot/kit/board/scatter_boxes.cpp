/*
 * Draws rectangles around the board's cells with lines borrowed from a pool. The overload for
 * cells finds each symbol and hands it to the one for a single symbol, which shapes a line and
 * adds it to `m_shown`. Boxes add up over several calls until `Hide` gives them all back.
 */
#include "slot/kit/board/scatter_boxes.h"

#include "platform/render/line_renderer.h"

namespace lumora {

ScatterBoxes::ScatterBoxes(const Ref<LineRenderer>& line, Ref<Node> parent, Color color)
    : m_pool(kPooledBoxes,
             [original = line] {
               const Ref<LineRenderer> box = Instantiate(*original);
               // The points are world positions, which the parent's own position and scale must
               // not shift again.
               box->useWorldSpace = true;
               return box;
             }),
      m_parent(std::move(parent)),
      m_color(color) {}

ScatterBoxes::~ScatterBoxes() {
  // Lines on show go back first, so that they are idle when the pool is released.
  Hide();
  m_pool.Release();
}

void ScatterBoxes::Draw(const ReelController& reels, const RowsByReel& cells) {
  for (const SymbolCoord cell : CellsOf(cells)) {
    const Reel& reel = reels.GetReel(cell.col);
    Draw(reels, reel.GetSymbol(cell.row, /*includeSticky=*/true), reel.symbolSize());
  }
}

void ScatterBoxes::Draw(const ReelController& reels, const Symbol& symbol, Vec2 symbolSize) {
  const Vec2 half = symbolSize * Vec2(reels.GetNode().WorldScale()) / 2.0f;
  const Vec2 centre(symbol.GetNode().WorldPosition());
  const float z = m_parent->WorldPosition().z - 1;
  const Ref<LineRenderer> box = m_pool.Get();
  box->GetNode().SetParent(m_parent);
  // A reused line still holds the corners of its last box.
  box->points.clear();
  // It runs on past the first corner, so that all four are joined alike.
  for (const Vec2 corner : {Vec2(-1, 1), {1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {0, 1}}) {
    // With centre (3, 2) and half (0.5, 0.25), corner (-1, 1) lands at (2.5, 2.25).
    box->points.emplace_back(centre + corner * half, z);
  }
  box->SetColor(m_color);
  m_shown.push_back(box);
}

void ScatterBoxes::DrawAndLight(ReelController& reels, const RowsByReel& cells) {
  Draw(reels, cells);
  reels.SetSymbolsStateOnAllReels(cells, SymbolState::HIT, /*ignoreStickySymbols=*/false);
}

// `m_shown` is emptied before the lines go back, so a second call returns none twice.
void ScatterBoxes::Hide() {
  // A box that has gone with its parent is passed over.
  for (const Ref<LineRenderer>& box : std::exchange(m_shown, {})) m_pool.Return(box);
}

}  // namespace lumora
