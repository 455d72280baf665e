#pragma once

#include "slot/engine/reels/vertical_spin.h"

namespace lumora {

// Bends the reel onto a drum whose front touches the reel's plane. Past a quarter turn, symbols
// leave the drum straight backward.
class VerticalSpin3D : public VerticalSpin {
 public:
  // Which end of the reel is drawn in front.
  enum class SortingOrderType { NONE, UP, DOWN };

  static constexpr int DEFAULT_SORTING_ORDER = -10;

  void Bind(Binder& b) override;
  void Init() override;

  float radius = 5;
  SortingOrderType orderType = SortingOrderType::NONE;

 protected:
  Routine IdleState() override;
  float CalcDist(Vec3 pos) const override;
  void SetPos(Symbol& symbol, float dist) override;

 private:
  void MeasureDrum();

  float m_CircleLenghtQuater = 0;
};

}  // namespace lumora
