#pragma once

#include <optional>
#include <vector>

#include "app/framework/images/picture_atlas.h"
#include "app/framework/popups/popup_info.h"
#include "platform/events/event.h"
#include "platform/scene/component.h"

namespace lumora {

class Button;
class CanvasGroup;
class PopupAnimator;

// How dark the screen is behind a popup while that is on top.
struct DimmedInfo {
  bool IsDimmed() const { return alpha > 0; }

  float alpha = 0;
};

// The base of every application popup; its template extends "kit/app/popup".
//
// Opening:  `Ready` (content hidden), `OpenAction`, `PlayOpenAnim`, `OnOpenAnimCompleteListener`.
// Closing:  `CloseAction`, `InvokeCloseCallback`, `OnCloseStart`, the animation,
//           `OnCloseAnimCompleteListener`, `OnCloseComplete`, `Clear`.
class CustomPopup : public Component {
 public:
  void Bind(Binder& b) override;

  // Ignored while open. `CustomPopupManager::OpenPopup` calls it.
  void Open();
  // Ignored unless `CanClose`.
  void Close();

  bool IsOpen() const { return m_isOpen; }
  virtual bool CanClose() const;
  // Whether it may be requested while it is open. Such a request is shown after the present one.
  virtual bool CanOverlap() const { return false; }
  // Whether what it shows now gives way to such a request at once instead.
  virtual bool IsReplaceable() const { return false; }
  bool NoCaching() const { return _noCaching; }
  // Game seconds since the content was last shown.
  float ElapsedTime() const;

  virtual void OnButtonClose() { Close(); }
  virtual void SpaceProcess() { Close(); }

  void StartAutoClose();
  void StopAutoClose() { _autoCloseRoutine.Stop(); }
  void StopOpenCoroutine() { _openCoroutine.Stop(); }

  void RequestAtlas(const std::string& tag, const PictureAtlas::Receiver& callback);

  std::optional<PopupInfo> Info;
  int PopupType = 0;
  lumora::DimmedInfo DimmedInfo;
  // The callback and the listeners last for one showing.
  Callback<CustomPopup&> CloseCallback;
  Event<CustomPopup&> OnCloseStart;
  Event<CustomPopup&> OnCloseComplete;

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

  // Loads what the popup needs. One that leaves `_isReady` false is closed instead of shown.
  virtual Routine Ready();
  virtual void OpenAction();
  virtual void PlayOpenAnim();
  virtual void OnOpenAnimCompleteListener() { StartAutoClose(); }
  virtual void AutoClose() { Close(); }

  virtual void CloseAction() {}
  virtual void InvokeCloseCallback() { CloseCallback.CallOnce(*this); }
  virtual void OnCloseAnimCompleteListener();
  virtual void Clear();

  void SetIsOpen(bool open) { m_isOpen = open; }

  bool _noCaching = false;        // Destroyed after closing instead of kept for the next request.
  float _thresholdCloseTime = 0;  // Seconds for which the content stays at the least.
  float _autoCloseTime = 0;       // Seconds after the open animation; 0 for never.
  Ref<Button> _closeButton;
  Ref<Node> _mainContent;
  std::vector<PictureAtlas> _atlasArr;

  Ref<PopupAnimator> _anim;
  Ref<CanvasGroup> _group;
  bool _isReady = false;

 private:
  friend class CustomPopupManager;

  enum class Transition { Animated, Immediate };

  void Open(Transition transition);
  void Close(Transition transition);
  Routine OpenRoutine(Transition transition);
  Routine AutoCloseRoutine();

  RoutineHandle _openCoroutine;
  RoutineHandle _autoCloseRoutine;
  double _opendStartTime = 0;
  bool m_isOpen = false;
};

}  // namespace lumora
