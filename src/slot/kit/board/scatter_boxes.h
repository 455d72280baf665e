#pragma once

#include <optional>
#include <vector>

#include "framework/pools/object_pool.h"
#include "platform/base/color.h"
#include "slot/engine/reels/reel_controller.h"

namespace lumora {

class LineRenderer;

// Rectangles drawn around symbols on the board, such as the scatters that started free spins,
// until they are hidden. Each is a pooled copy of one line, drawn in world space.
//
//   m_boxes.emplace(m_LineObject, GetNode(), m_BoxColor);        // on entering
//   m_boxes->Draw(*m_ReelController, ScatterCells());            // as free spins start
//   m_boxes->DrawAndLight(*m_ReelController, ScatterCells());    // after `LoadSymbols`
//   m_boxes->Hide();                                             // as the next spin starts
class ScatterBoxes {
 public:
  static constexpr int kPooledBoxes = 9;

  // The boxes are copies of `line` in `color`, placed under `parent`, just in front of it.
  ScatterBoxes(const Ref<LineRenderer>& line, Ref<Node> parent, Color color);
  // Hides the boxes and destroys the idle lines.
  ~ScatterBoxes();
  ScatterBoxes(const ScatterBoxes&) = delete;
  ScatterBoxes& operator=(const ScatterBoxes&) = delete;

  // A box around the symbol of each cell (rows from the bottom; a sticky symbol stands for its
  // reel's own), one symbol's size across.
  void Draw(const ReelController& reels, const RowsByReel& cells);
  // One box around `symbol`, `symbolSize` across in the units of the reels.
  void Draw(const ReelController& reels, const Symbol& symbol, Vec2 symbolSize);
  // Boxes the cells and marks their symbols `HIT`: how the symbols that started a run are shown
  // again once the run has restored them.
  void DrawAndLight(ReelController& reels, const RowsByReel& cells);
  void Hide();

  int Count() const { return static_cast<int>(m_shown.size()); }

 private:
  ObjectPool<LineRenderer> m_pool;
  Ref<Node> m_parent;
  Color m_color;
  std::vector<Ref<LineRenderer>> m_shown;
};

}  // namespace lumora
