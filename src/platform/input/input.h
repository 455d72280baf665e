#pragma once

#include <bitset>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/events/event.h"

namespace lumora {

// `Escape` is the back key.
enum class Key {
  Space,
  Escape,
  Enter,
  Backspace,
  Delete,
  Left,
  Right,
  Home,
  End,
  LeftShift,
  A,
  S,
  D,
  F,
  Count
};

// The state of the keys and of the one pointer, which stays the same throughout a frame.
namespace Input {

bool KeyWentDown(Key key);
bool KeyWentUp(Key key);
// Also true in the frame of a press that was over before the frame began.
bool KeyHeld(Key key);

Vec2 PointerPosition();  // A screen point.
bool PointerWentDown();
bool PointerWentUp();
bool PointerHeld();

// How many screen pixels a held pointer must move before that counts as a drag.
int DragThreshold();
void SetDragThreshold(int pixels);

}  // namespace Input

// The service into which the window, or whatever stands in for a player, puts what happens. It
// takes effect, in order, at the start of the next frame.
class InputFeed : public Object {
 public:
  InputFeed();

  void MovePointer(Vec2 screenPoint);
  void PressPointer();
  void ReleasePointer();
  void LosePointer();  // It left the window. A press or drag goes on until its release.
  void TurnWheel(Vec2 notches);
  void PressKey(Key key);  // Also for the repeats of a held key.
  void ReleaseKey(Key key);
  void TypeText(std::string utf8);

  // For whatever is being typed into.
  Event<Key> onKey;
  Event<const std::string&> onText;

  // One bit for each key, and one more for the pointer.
  using Switches = std::bitset<static_cast<size_t>(Key::Count) + 1>;
  struct State {
    Switches held;
    Switches wentDown;
    Switches wentUp;
    Vec2 pointer{0, 0};
  };
  const State& Current() const { return m_state; }

 private:
  void BeginFrame();
  bool Switch(size_t bit, bool down);  // False when it already was so.

  std::vector<std::function<void()>> m_pending;
  State m_state;
};

}  // namespace lumora
