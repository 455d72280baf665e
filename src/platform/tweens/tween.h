#pragma once

#include <memory>

#include "platform/events/callback.h"
#include "platform/tweens/curve.h"

namespace lumora {

namespace detail {
struct TweenState;
}

enum class LoopStyle { Restart, Yoyo };
inline constexpr int kForever = -1;

// A handle to a change over time; tweens.h has the functions that start one.
//
//   FadeTo(image, 1, 0.5f).Delay(0.5f).Ease(Ease::OutCubic).OnComplete({this, &Popup::Unlock});
//   co_await ScaleTo(node, 1.2f, 0.3f);
//
// A tween runs whether or not its handle is kept, also while its target is inactive, and ends with
// that target. It reads its starting value when its delay is over. Everything may be called on an
// empty handle, or on one whose tween has ended, and then does nothing.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<detail::TweenState> state) : m_state(std::move(state)) {}

  // Settings, to be made in the frame that starts the tween.
  Tween Delay(float seconds) const;
  Tween Ease(Curve curve) const;  // `Ease::OutQuad` unless set.
  // How often it plays in all, or `kForever`. With `Yoyo` every second play runs backwards.
  Tween Loops(int count, LoopStyle style = LoopStyle::Restart) const;
  // Jumps to the given value at once, and goes from there to the present one.
  Tween From() const;
  // Takes the given value as an amount to add. It goes before `From`.
  Tween Relative() const;
  Tween InRealTime() const;
  Tween InGameTime() const;

  Tween OnStart(Callback<> callback) const;   // When the delay is over.
  Tween OnUpdate(Callback<> callback) const;  // After each change, the last included.
  Tween OnComplete(Callback<> callback) const;

  bool IsRunning() const;  // Also during the delay.
  bool keepWaiting() const { return IsRunning(); }

  // Ends it where it is, without its completion.
  void Kill() const;
  // Ends it on its end value, with its completion. An endless tween is just killed.
  void Complete() const;

 protected:
  friend class Sequence;
  std::weak_ptr<detail::TweenState> m_state;
};

// Tweens that play as one. It is linear unless given an easing. Keep it as a `Tween`.
//
//   m_intro = Sequence(this)
//                 .Append(FadeTo(group, 1, 0.3f))
//                 .Join(ScaleTo(panel, 1, 0.5f))
//                 .AppendWait(1)
//                 .OnComplete({this, &Popup::Close});
class Sequence : public Tween {
 public:
  explicit Sequence(const Ref<Object>& target);

  // These take over a tween that was just started and has all its settings. An endless one plays
  // once.
  Sequence Append(const Tween& tween) const;  // After everything so far.
  Sequence Join(const Tween& tween) const;    // Together with the last one appended.
  Sequence Insert(float atSeconds, const Tween& tween) const;
  Sequence AppendWait(float seconds) const;
  Sequence AppendCall(Callback<> callback) const;
  Sequence InsertCall(float atSeconds, Callback<> callback) const;
};

// Calls `callback` once, after real seconds unless `InGameTime` is set. Its target is the
// callback's owner.
Tween CallAfter(float seconds, Callback<> callback);

// These act on the tweens of exactly that target, and give their number. A move, scale or turn
// belongs to the node; a fade or a change of colour to the component.
int KillTweens(const Ref<Object>& target);
int CompleteTweens(const Ref<Object>& target);
bool IsTweening(const Ref<Object>& target);

}  // namespace lumora
