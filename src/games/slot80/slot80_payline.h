#pragma once

#include <map>
#include <optional>
#include <vector>

#include "framework/pools/object_pool.h"
#include "platform/base/color.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite.h"
#include "slot/engine/paylines/paylines_interface.h"

namespace lumora {

// The paylines of the board of one-cell reels: a line through the centres of its cells that runs
// on to the outer edges of its first and last cell, with a marker at each end. A column runs from
// the top edge down; every other line from the left edge to the right one.
class Slot80_Payline final : public Component, public IPaylines {
 public:
  struct PaylineItem {
    std::vector<Ref<LineRenderer>> lines;
    std::vector<Ref<Sprite>> edges;  // Two for each line, in drawing order.
  };

  // The columns of both boards.
  static const std::vector<std::vector<int>>& ExceptionLines();
  static bool IsInclusion(const std::vector<int>& cells);

  void Bind(Binder& b) override;

  void Init(ReelController& reelController, const PaylineList& paylineList) override;
  // `length` is not used: the whole line is drawn.
  void Draw(int lineIndex, int length, bool clear) override;
  void Clear() override;

  std::vector<Ref<LineRenderer>> GetPaylineRenderer(int lineIndex) const;
  int LinePoolSize() const { return m_ObjectPool ? m_ObjectPool->Size() : 0; }

  Ref<LineRenderer> m_PaylineObject;
  Ref<Sprite> _edgeIconPrefab;
  std::vector<Color> colors;  // By line; white beyond.
  int m_PreloadPaylineCount = 10;
  int _sortOrder = 54;

 protected:
  void OnDestroy() override;

 private:
  void DrawLine(int lineIndex, PaylineItem& item, const std::vector<int>& cells, Color color);
  void DrawLineVertical(int lineIndex, LineRenderer& line, const std::vector<int>& cells,
                        Sprite& first, Sprite& last, Vec2 scale);
  void DrawLineHorizonal(int lineIndex, LineRenderer& line, const std::vector<int>& cells,
                         Sprite& first, Sprite& last, Vec2 scale);
  Vec3 CellPosition(int cell) const;

  Ref<Node> m_SlotTransform;
  Ref<ReelController> m_ReelController;
  PaylineList m_PaylineList;
  std::map<int, PaylineItem> m_ActivatedPaylineDic;
  std::optional<ObjectPool<LineRenderer>> m_ObjectPool;
  std::optional<ObjectPool<Sprite>> _edgePool;
};

}  // namespace lumora
