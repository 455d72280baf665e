#pragma once

#include "platform/base/geometry.h"
#include "platform/scene/component.h"

namespace lumora {

class ReelController;

// Lays the reels of the controller on its node out on a centred grid, row by row from the top left.
// A layout of its own picks each reel's cell (`CellOf`) or places the reels itself
// (`UpdatePosition`).
class ReelLayout : public Component {
 public:
  void Bind(Binder& b) override;

  virtual void UpdatePosition();

  int column = 5;
  float reelWidth = 1.5f;
  float reelHeight = 1.5f;
  float spaceX = 0.1f;
  float spaceY = 0.1f;

 protected:
  void OnCreate() override;
  // The column and the row, from the top left, of reel `index` on a grid of `column` columns and
  // `rows` rows, which is centred whatever cells the reels take.
  virtual Vec2 CellOf(int index) const;

  Ref<ReelController> m_ReelController;
};

}  // namespace lumora
