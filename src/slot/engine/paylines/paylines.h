#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "framework/pools/object_pool.h"
#include "platform/render/line_renderer.h"
#include "slot/engine/paylines/paylines_interface.h"

namespace lumora {

// Draws lines, and boxes around cells, with pooled line renderers.
class Paylines : public Component, public IPaylines {
 public:
  enum class PaylinesType {
    Line,
    Dotline,
    Box,
    BoxOnlyHit,
    BoxAndCenterLine,
    BoxAndCenterLineOnlyHit,
    BoxAndEdgeLine,
    BoxAndEdgeLineOnlyHit,
    BoxAndHarmonyLine,
  };
  enum class LineType { CENTER, EDGE, HARMONY };

  void Bind(Binder& b) override;

  void Init(ReelController& reelController, const PaylineList& paylineList) override;
  void Draw(int lineIndex, int length, bool clear) override;
  void Clear() override;

  PaylinesType GetPaylinesType() const { return m_PaylinesType; }
  void SetPaylinesType(PaylinesType type) { m_PaylinesType = type; }
  // What is drawn for a line now.
  std::vector<Ref<LineRenderer>> GetPaylineRenderer(int lineIndex) const;

  Ref<LineRenderer> m_PaylineObject;
  int m_PreloadPaylineCount = 10;
  std::vector<Color> colors;  // By line; the lines beyond are white.
  bool m_IsLineTheme = false;

 protected:
  void OnDestroy() override;

  // Where a cell is in the world, and how large.
  virtual Vec3 CellCenter(SymbolCoord cell) const;
  virtual Vec2 CellSize(SymbolCoord cell) const;
  virtual std::vector<SymbolCoord> CellsOfLine(int lineIndex) const;
  virtual Color ColorOfLine(int lineIndex) const;

  // The parts that the styles are made of.
  virtual void DrawLine(int lineIndex, int firstCell = 0, std::optional<Vec3> start = {});
  virtual void DrawDotLine(int lineIndex);
  virtual void DrawBox(int lineIndex, int boxCount);
  virtual void DrawBoxAndLine(int lineIndex, int boxCount, LineType connector);
  // The two ends of the stroke that joins the boxes of neighbouring cells.
  virtual std::pair<Vec3, Vec3> Connector(int lineIndex, SymbolCoord from, SymbolCoord to,
                                          LineType connector) const;
  // A pooled renderer through the points, which belongs to the line until the next `Clear`.
  virtual LineRenderer& AddStroke(int lineIndex, std::vector<Vec3> points, bool loop = false);

  float StrokeWidth() const;
  // Boxes and connectors lie at the drawer's own depth, and each line a little behind the last.
  float DepthOfLine(int lineIndex) const;
  // Where the segments a1-a2 and b1-b2 cross, at the line's depth; the origin when they do not.
  Vec3 GetIntersectPoint(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2, int lineIndex) const;

  PaylinesType m_PaylinesType = PaylinesType::Line;
  Ref<Node> m_SlotTransform;
  Ref<ReelController> m_ReelController;
  PaylineList m_PaylineList;

 private:
  // The middle of a cell's left (-1) or right (+1) side.
  Vec2 SideOf(SymbolCoord cell, float side) const;

  std::optional<ObjectPool<LineRenderer>> m_ObjectPool;
  std::map<int, std::vector<Ref<LineRenderer>>> m_ActivatedPaylineDic;
  std::map<std::pair<int, int>, Ref<LineRenderer>> m_BoxPaylineDic;  // By reel and row.
};

}  // namespace lumora
