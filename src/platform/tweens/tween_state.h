#pragma once

#include <cstdint>
#include <memory>

#include "platform/tweens/tween.h"

// What the sources of this folder share. Nothing else needs it.
namespace lumora::detail {

// What a tween changes. As it is, nothing.
class Motion {
 public:
  virtual ~Motion() = default;

  // Called once, before the first `Apply`, to read the starting value.
  virtual void Begin() {}
  // The progress is eased, and exactly 0 and 1 at the ends.
  virtual void Apply(float /*progress*/) {}
  virtual void Rewind() { Apply(0); }
  virtual void End() {}

  virtual void SwapEnds() {}
  virtual void MakeRelative() {}
};

// The clock of a tween: its delay, loops and easing.
struct TweenState {
  bool IsRunning() const { return !ended && !target.HasEnded(); }
  bool IsEndless() const { return loops < 0; }
  double TotalSeconds() const { return delay + double{duration} * loops; }

  void Begin();
  // Shows the tween as it is `seconds` after its making. A sequence also seeks backwards.
  void Seek(double seconds);
  void Rewind();
  void Complete();
  void End();

  Lifetime target;
  std::unique_ptr<Motion> motion;
  float duration = 0;
  float delay = 0;
  int loops = 1;
  LoopStyle loopStyle = LoopStyle::Restart;
  Curve curve = Ease::OutQuad;
  bool inRealTime = false;
  bool inSequence = false;
  Callback<> onStart;
  Callback<> onUpdate;
  Callback<> onComplete;

  double elapsed = 0;
  int64_t lap = 0;
  bool begun = false;
  bool started = false;
  bool atEnd = false;
  bool ended = false;

 private:
  float ProgressAt(int64_t inLap, float fraction) const;
};

// `target` may be null.
Tween StartTween(const Object* target, float seconds, std::unique_ptr<Motion> motion);

}  // namespace lumora::detail
