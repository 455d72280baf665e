#pragma once

#include <optional>

#include "framework/popups/popup.h"
#include "platform/events/callback.h"

namespace lumora {

// A popup that closes itself after a delay, and turns the Space key into a skip step and a press of
// its main button.
class AutoClosePopup : public Popup {
 public:
  enum class CloseType { AUTO, MANUAL };  // By the timer, or before it ran out.
  using CloseCallback = Callback<CloseType>;

  // The name of the timer's routine.
  static constexpr char kAutoCloseRoutine[] = "AutoCloseCoroutine";

  using Popup::Init;
  // Called for each showing. It restarts the timer and switches the Space action off.
  virtual void Init(float autoCloseDelay, CloseCallback onCloseCallback = {});
  // Runs the close callback once for each showing, however often it is called.
  void Close() override;
  virtual void onSpaceInput() {}

 protected:
  // Cuts counts and opening animations short. It runs at most once in a popup's life.
  virtual Routine OnSkipCloseCoroutine();
  void OnFrame() override;

  CloseCallback m_OnCloseCallback;
  CloseType m_CloseType = CloseType::AUTO;
  float m_AutoCloseDelay = 0;
  bool m_EnableSpaceKey = false;
  std::optional<RoutineHandle> m_SkipCloseCoroutine;  // Set once the skip step has started.

 private:
  Routine AutoCloseCoroutine();
};

// Marks a popup as one that shows a jackpot, whatever else it derives from.
class IJackpotPopup {
 public:
  virtual ~IJackpotPopup() = default;
};

class JackpotPopup : public AutoClosePopup, public IJackpotPopup {};

}  // namespace lumora
