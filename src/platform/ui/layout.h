#pragma once

#include <vector>

#include "platform/scene/node.h"

namespace lumora {

// Places the active children of its node, in the layout phase of a frame in which they or the node
// changed. Disabling it leaves them where they would be at that moment.
class Layout : public Component {
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  // Call this after a change to the public fields.
  void Invalidate();
  // Does now what is due for all layouts, for code that needs the sizes at once.
  static void UpdateAll();

  void Bind(Binder& b) override;

  Padding padding;
  // Where the children go in room that they do not fill, in fractions from the bottom left.
  Vec2 alignment{0.5f, 0.5f};
  bool fitWidth = false;  // The node takes the size of its content.
  bool fitHeight = false;

 protected:
  // The room that the children need, and their placing in `area`, which has exactly that size.
  virtual Vec2 Measure(const std::vector<Node*>& children, Vec2 room) const = 0;
  virtual void Arrange(const std::vector<Node*>& children, Rect area) const = 0;
  static void Place(Node& child, Vec2 topLeft, Vec2 size);

  void OnActivate() override { Invalidate(); }
  void OnDeactivate() override;
  void OnResized() override { Invalidate(); }
  void OnChildrenChanged() override { Invalidate(); }

 private:
  friend class LayoutQueue;
  void Update();

  bool m_dirty = false;
  bool m_updating = false;
};

// Children one after another, each keeping its size.
class LineLayout : public Layout {
 public:
  void Bind(Binder& b) override;

  float spacing = 0;
  bool stretch = false;  // Gives the children all the room across the line.

 protected:
  explicit LineLayout(int axis) : m_axis(axis) {}
  Vec2 Measure(const std::vector<Node*>& children, Vec2 room) const override;
  void Arrange(const std::vector<Node*>& children, Rect area) const override;

 private:
  int m_axis;
};

// From left to right.
class RowLayout final : public LineLayout {
 public:
  RowLayout() : LineLayout(0) {}
};

// From top to bottom.
class ColumnLayout final : public LineLayout {
 public:
  ColumnLayout() : LineLayout(1) {}
};

// Cells of one size from the top left: row by row, or column by column when `rows` is given.
class GridLayout final : public Layout {
 public:
  void Bind(Binder& b) override;

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int columns = 0;  // 0 for as many as fit.
  int rows = 0;

 private:
  int CellsInLine(float width) const;
  Vec2 Measure(const std::vector<Node*>& children, Vec2 room) const override;
  void Arrange(const std::vector<Node*>& children, Rect area) const override;
};

// Marks a child that its parent's layout leaves alone.
class IgnoreLayout final : public Component {};

}  // namespace lumora
