/*
 * Queues what happens to the keys and the pointer as closures and replays them in order when the
 * Input phase begins. BeginFrame first clears the edges of the last frame; the closures then
 * change the shared state and pass what the pointer did on to the PointerRouter. Keys and pointer
 * share one set of bits, in which the pointer has the bit after the last key.
 */
#include "platform/input/input.h"

#include "platform/input/pointer_router.h"
#include "platform/scene/runtime.h"

namespace lumora {
namespace {

constexpr size_t Bit(Key key) { return static_cast<size_t>(key); }
constexpr size_t kPointerBit = Bit(Key::Count);

const InputFeed::State& Now() { return Service<InputFeed>().Current(); }
// A press and release replayed in one frame leave `held` false but `wentDown` true, so a quick tap
// still counts.
bool Held(size_t bit) { return Now().held[bit] || Now().wentDown[bit]; }
PointerRouter& Router() { return Service<PointerRouter>(); }

}  // namespace

namespace Input {

bool KeyWentDown(Key key) { return Now().wentDown[Bit(key)]; }
bool KeyWentUp(Key key) { return Now().wentUp[Bit(key)]; }
bool KeyHeld(Key key) { return Held(Bit(key)); }

Vec2 PointerPosition() { return Now().pointer; }
bool PointerWentDown() { return Now().wentDown[kPointerBit]; }
bool PointerWentUp() { return Now().wentUp[kPointerBit]; }
bool PointerHeld() { return Held(kPointerBit); }

int DragThreshold() { return Router().dragThreshold; }
void SetDragThreshold(int pixels) { Router().dragThreshold = pixels; }

}  // namespace Input

InputFeed::InputFeed() { OnPhase(Phase::Input).Subscribe(this, &InputFeed::BeginFrame); }

void InputFeed::MovePointer(Vec2 screenPoint) {
  m_pending.emplace_back([this, screenPoint] {
    m_state.pointer = screenPoint;
    Router().Move(screenPoint);
  });
}

void InputFeed::PressPointer() {
  m_pending.emplace_back([this] {
    if (Switch(kPointerBit, true)) Router().Press();
  });
}

void InputFeed::ReleasePointer() {
  m_pending.emplace_back([this] {
    if (Switch(kPointerBit, false)) Router().Release();
  });
}

void InputFeed::LosePointer() {
  m_pending.emplace_back([] { Router().Leave(); });
}

void InputFeed::TurnWheel(Vec2 notches) {
  m_pending.emplace_back([notches] { Router().TurnWheel(notches); });
}

void InputFeed::PressKey(Key key) {
  m_pending.emplace_back([this, key] {
    // The result is ignored, since a repeat changes no bit but must still reach onKey.
    Switch(Bit(key), true);
    onKey.Raise(key);
  });
}

void InputFeed::ReleaseKey(Key key) {
  m_pending.emplace_back([this, key] { Switch(Bit(key), false); });
}

void InputFeed::TypeText(std::string utf8) {
  m_pending.emplace_back([this, text = std::move(utf8)] { onText.Raise(text); });
}

void InputFeed::BeginFrame() {
  // Cleared even when nothing is pending, or an edge would outlast its frame.
  m_state.wentDown.reset();
  m_state.wentUp.reset();
  if (m_pending.empty()) return;
  // The queue is emptied before the replay, so input that a handler queues waits for the next
  // frame and cannot upset this loop.
  for (const auto& happening : std::exchange(m_pending, {})) ContainFaults(happening);
}

bool InputFeed::Switch(size_t bit, bool down) {
  // Without a change there is no edge, and the router hears no second Press or Release.
  if (m_state.held[bit] == down) return false;
  m_state.held[bit] = down;
  (down ? m_state.wentDown : m_state.wentUp)[bit] = true;
  return true;
}

}  // namespace lumora
