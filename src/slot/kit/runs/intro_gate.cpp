/*
 * Keeps one flag closed while an intro routine runs; `Hold` is `HoldWhile` with a plain pause as
 * the intro.
 */
#include "slot/kit/runs/intro_gate.h"

#include <utility>

namespace lumora {
namespace {

Routine OpenAfter(Routine intro, bool* open) {
  co_await std::move(intro);
  *open = true;
}

Routine Pause(float seconds) { co_await Seconds(seconds); }

}  // namespace

void IntroGate::Hold(Object& owner, float seconds) { HoldWhile(owner, Pause(seconds)); }

void IntroGate::HoldWhile(Object& owner, Routine intro) {
  // The earlier timer must stop first: left running, it would open the gate at its own end, in the
  // middle of the new intro.
  m_timer.Stop();
  m_open = false;
  m_timer = StartRoutine(owner, OpenAfter(std::move(intro), &m_open));
}

void IntroGate::Open() {
  m_timer.Stop();
  m_open = true;
}

bool IntroGate::Holds(const SpinOptions& options) const {
  return !m_open && holding == Holding::SpinsWithoutAnswer && options.jsonData.IsNull();
}

Routine IntroGate::UntilOpen() const {
  co_await Until([this] { return m_open; });
}

}  // namespace lumora
