#pragma once

#include <vector>

#include "platform/events/observable.h"
#include "slot/engine/reels/vertical_spin.h"

namespace lumora {

class Skeleton;

// One way of dragging a reel, stroke by stroke.
struct Slot6_DragSpin {
  float Duration = 1;      // Of one stroke.
  float RelativePosY = 0;  // How far a stroke goes; negative is down.
  Curve SpinCurve;
  Curve EndCurve;  // The approach to the stop.

  void Bind(Binder& b);
};

// A reel that can change from its steady spin to slow strokes.
class Slot6_VerticalSpin final : public VerticalSpin {
 public:
  void Bind(Binder& b) override;
  void Init() override;

  // For the rest of this spin. An index beyond `DragSpins` stands for the first.
  void SetDragSpin(int index);
  bool IsDragSpin() const { return isDragSpin; }

 private:
  std::optional<Routine> NextStroke() override;
  Routine EndState() override;
  void BeginSlowdown() override;
  int Scroll(float speed, int subIndex) override;
  Routine Land(Landing landing) override;
  void MoveSymbols(float step) override;

  Routine Slot6_MoveSymbolsDragRelativeCoroutine(float dist, float duration, Curve curve);
  void MatchEffectToSpeed(float step);

  std::vector<Slot6_DragSpin> DragSpins;
  Ref<Skeleton> m_ReelSpinEffect;  // Optional; it runs as fast as the reel.

  bool isDragSpin = false;
  Slot6_DragSpin curDragSpin;
  float lastDragSpinSpeed = 0;  // These two are distances of one frame.
  Observable<float> m_ReelSpinSpeed{0};
  int m_dragCount = 0;  // Symbols that a forced stop lets pass before it looks for its target.
};

}  // namespace lumora
