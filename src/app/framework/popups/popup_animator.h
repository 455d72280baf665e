#pragma once

#include "app/framework/animation/state_animator.h"
#include "platform/events/event.h"
#include "platform/tweens/tween.h"

namespace lumora {

class CanvasGroup;

// Also the names of the animation states.
enum class PopupState { Close, ToOpen, Open, ToClose };

// Opens and closes a popup or a panel: with the states "ToOpen" and "ToClose" where `anims` lists
// them, and otherwise with a fade. Its `CanvasGroup` takes input only while it is fully open.
class PopupAnimator : public StateAnimator {
 public:
  static constexpr const char* BOOL_PARAMETER = "isOpen";

  void Bind(Binder& b) override;
  std::vector<std::string> StateList() const override;

  void PlayOpen();
  void PlayClose();
  // Shows the end of the opening, and completes it.
  void OpenAtOnce();
  // Stops the running fade or delay without completing it.
  void ClearAnim();
  virtual void OpenComplete();
  void CloseComplete();
  // Calls `action` after that much game time, unless `ClearAnim` comes first.
  void DelayCall(float duration, Callback<> action);

  Event<> OnOpenStart;
  Event<> OnOpenComplete;
  Event<> OnCloseStart;
  Event<> OnCloseComplete;
  bool AutoDeactiveWhenClosed = false;

 protected:
  void OnCreate() override;

  bool _isOpenning = false;
  bool _isClosing = false;
  Ref<CanvasGroup> _group;

 private:
  void BeginOpening();
  Routine DelayRoutine(float duration, Callback<> action);

  Tween _groupTweenr;
  RoutineHandle _delayCoroutine;
};

}  // namespace lumora
