/*
 * Opens a window and runs the frame loop until the runtime is asked to quit. Each turn handles the
 * waiting events, brings `Screen` up to date, steps the runtime and sleeps until the next frame is
 * due. Input goes to the `InputFeed`, while focus, pause and quit go to the runtime. Drawing is
 * not called by the loop but subscribed to `Phase::Draw`.
 */
#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/input/input.h"
#include "platform/render/display.h"
#include "platform/scene/clock.h"
#include "platform/scene/runtime.h"
#include "platform/scene/screen.h"

namespace lumora {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Duration = std::chrono::duration<double>;

constexpr glm::ivec2 kSmallestWindow(320, 180);
constexpr float kLeastDpi = 50;
constexpr float kMostDpi = 600;

// Both Enter keys count as one. A key without an entry gives none, and `Handle` then ignores it.
std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_f: return Key::F;
    default: return std::nullopt;
  }
}

class Window : public Object {
 public:
  // The window opens at the size that `Screen` holds at this moment.
  Window(Runtime& runtime, const std::string& title)
      : m_runtime(runtime),
        m_display(GlDevice::OpenWindow(title, {Screen::Width(), Screen::Height()})) {
    SDL_Window* window = m_display.Device().GetWindow();
    SDL_SetWindowMinimumSize(window, kSmallestWindow.x, kSmallestWindow.y);
    // Displays that report no physical size, or a wrong one, give densities that no screen has.
    if (float dpi = 0;
        SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0 &&
        dpi >= kLeastDpi && dpi <= kMostDpi)
      Screen::SetDpi(dpi);
    OnPhase(Phase::Draw).Subscribe(this, [this] { Draw(); });
  }

  void Run() {
    SteadyClock::time_point last = SteadyClock::now(), due = last;
    while (!m_runtime.IsQuitRequested()) {
      // The whole queue is emptied first, so the step works with all input that has arrived.
      for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
      FollowSize();
      FollowSleepTimeout();
      const SteadyClock::time_point now = SteadyClock::now();
      // The time since the last step, waiting included; the first step gets almost none.
      m_runtime.Step(Duration(now - last).count());
      last = now;

      // Counting from when the frame was due keeps the rate exact; a late frame is not made up for.
      const Duration period(1.0 / std::max(Clock::TargetFrameRate(), 1));
      // At 50 frames a second, a frame due at 100 ms is followed by one at 120. If the work lasts
      // until 110, the loop sleeps for 10 ms; if it lasts until 130, the next frame starts at once
      // and the count goes on from 130. A target below 1 counts as 1.
      due = std::max(due + std::chrono::round<SteadyClock::duration>(period), SteadyClock::now());
      std::this_thread::sleep_until(due);
    }
  }

 private:
  void Draw() {
    // The loop goes on stepping the runtime while minimized; only the drawing stops.
    if (m_minimized) return;
    m_display.DrawScene();
    m_display.Device().Present();
  }

  void FollowSize() {
    const glm::ivec2 size = m_display.Device().Size();
    // Compared in each frame, so no resize event is needed. An empty size is ignored and `Screen`
    // keeps its last one.
    if (size.x > 0 && size.y > 0 && Vec2(size) != Screen::Size()) Screen::Resize(size.x, size.y);
  }

  // SDL keeps the display awake from the start; until told otherwise the system decides.
  void FollowSleepTimeout() {
    const bool keepAwake = Screen::SleepTimeout() == Screen::kNeverSleep;
    // Already as wanted: awake with the screen saver disabled, or the reverse. SDL is called only
    // on a change.
    if (keepAwake == !SDL_IsScreenSaverEnabled()) return;
    keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  }

  // SDL counts from the top left, and on a dense display in units larger than a pixel.
  void MovePointer(int x, int y) {
    glm::ivec2 size(1);
    SDL_GetWindowSize(m_display.Device().GetWindow(), &size.x, &size.y);
    // Takes the middle of the unit, flips the y axis and scales to the screen. In a window of 400
    // by 300 units on a screen of 800 by 600 pixels, the top left unit (0, 0) becomes (1, 599).
    m_input.MovePointer(Vec2(x + 0.5f, size.y - y - 0.5f) / Vec2(size) * Screen::Size());
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: return m_runtime.RequestQuit();
      case SDL_WINDOWEVENT: return Handle(event.window);
      case SDL_MOUSEMOTION: return MovePointer(event.motion.x, event.motion.y);
      case SDL_MOUSEWHEEL: return m_input.TurnWheel({event.wheel.preciseX, event.wheel.preciseY});
      // Typed text comes apart from the key events, since the keyboard layout and input methods
      // decide what a key writes.
      case SDL_TEXTINPUT: return m_input.TypeText(event.text.text);
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return;
        // Moves first, so that the press or release counts where the button changed and not at the
        // last known position.
        MovePointer(event.button.x, event.button.y);
        return event.button.state == SDL_PRESSED ? m_input.PressPointer()
                                                 : m_input.ReleasePointer();
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (const std::optional<Key> key = KeyOf(event.key.keysym.sym)) {
          // The repeats that SDL sends while a key is held are passed on as further presses.
          event.key.state == SDL_PRESSED ? m_input.PressKey(*key) : m_input.ReleaseKey(*key);
        }
        return;
    }
  }

  void Handle(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_LEAVE: return m_input.LosePointer();
      case SDL_WINDOWEVENT_FOCUS_GAINED: return m_runtime.SetFocused(true);
      case SDL_WINDOWEVENT_FOCUS_LOST: return m_runtime.SetFocused(false);
      case SDL_WINDOWEVENT_MINIMIZED: return SetMinimized(true);
      // A minimized window can come back maximized, so this ends the pause as well.
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_RESTORED: return SetMinimized(false);
    }
  }

  void SetMinimized(bool minimized) {
    // Maximizing or restoring a window that was not minimized changes nothing, and the runtime is
    // not told.
    if (minimized != m_minimized) m_runtime.SetPaused(m_minimized = minimized);
  }

  Runtime& m_runtime;
  InputFeed& m_input = Service<InputFeed>();
  Display m_display;
  bool m_minimized = false;
};

}  // namespace

// Blocks until the runtime is asked to quit. The window is a temporary and is gone when this
// returns, whereas `runtime` is only borrowed and must outlive the call.
void RunInWindow(Runtime& runtime, const std::string& title) {
  // The click that brings the window to the front also counts as a tap.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  Window(runtime, title).Run();
}

}  // namespace lumora
