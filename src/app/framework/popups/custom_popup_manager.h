#pragma once

#include <map>
#include <memory>
#include <vector>

#include "app/framework/popups/custom_popup.h"
#include "app/framework/popups/wait_for_popup.h"
#include "platform/scene/node.h"
#include "platform/tweens/tween.h"

namespace lumora {

class Canvas;
class Image;

// The stack of application popups: keeps them in opening order, dims what lies below the top one,
// and keeps one instance of each popup type for reuse. Its template extends "kit/app/popup_stack".
class CustomPopupManager : public Component {
 public:
  enum class Event { Added, AddedFirst, Remove, RemoveAll };
  using PopupEvent = Callback<Event, CustomPopup&>;

  void Bind(Binder& b) override;

  // Shows the popup and returns `waitPopup`. With a `dimmedAlpha` of 0 the dimming stays as it is.
  // A popup that is already open is skipped, unless it `CanOverlap`.
  std::shared_ptr<WaitForPopup> OpenPopup(std::shared_ptr<WaitForPopup> waitPopup,
                                          const Ref<CustomPopup>& popup,
                                          Callback<CustomPopup&> closeCallback, float dimmedAlpha);
  std::shared_ptr<WaitForPopup> OpenPopup(const Ref<CustomPopup>& popup,
                                          Callback<CustomPopup&> closeCallback, float dimmedAlpha);

  // These ask; a popup that cannot close yet stays. `CloseAll` also drops the requests that wait
  // for their turn.
  void CloseAll();
  void ClosePopup(const Ref<CustomPopup>& popup);
  void ClosePopup() { ClosePopup(TopPopup()); }

  Ref<CustomPopup> TopPopup() const;
  int Count() const { return static_cast<int>(_opendList.size()); }
  bool IsAnyOpened() const { return Count() > 0; }

  // The T of the instance that is registered for the type, if any.
  template <class T = CustomPopup>
  Ref<T> GetPopup(int popupType) const {
    const Ref<CustomPopup> popup = Registered(popupType);
    return popup ? popup->GetNode().Get<T>() : nullptr;
  }
  // Registers the popup, unless the type has an instance already.
  template <std::derived_from<CustomPopup> T>
  T& SetPopup(int popupType, T& popup, bool active) {
    Register(popupType, popup, active);
    return popup;
  }
  template <std::derived_from<CustomPopup> T>
  T& SetPopupFromTemplate(int popupType, const T& popupTemplate, bool active) {
    return SetPopup(popupType, Instantiate(popupTemplate), active);
  }

  void DispatchEvent(Event event, CustomPopup& popup) { OnPopupEvent.Raise(event, popup); }

  lumora::Event<Event, CustomPopup&> OnPopupEvent;

 protected:
  void OnCreate() override;
  virtual bool CanCloseWhenDimmedClicked(int /*popupType*/) const { return true; }

  Ref<Image> _dimmedPannel;  // A child of the container.
  Ref<Node> _container;
  Ref<Node> _cachedList;
  Ref<Canvas> _canvas;

 private:
  struct Request {
    std::shared_ptr<WaitForPopup> wait;
    Ref<CustomPopup> popup;
    Callback<CustomPopup&> closeCallback;
    float dimmedAlpha = 0;
  };

  Ref<CustomPopup> Registered(int popupType) const;
  void Register(int popupType, CustomPopup& popup, bool active);

  bool IsShowing(const CustomPopup& popup) const;
  bool HasWaitingRequest(const CustomPopup& popup) const;
  void Show(const Request& request, CustomPopup::Transition transition);
  void ShowNextRequest(const CustomPopup& popup, CustomPopup::Transition transition);
  void ReplaceIfItGivesWay(CustomPopup& popup);
  void BringToFront(CustomPopup& popup);
  void OnPopupCloseStart(CustomPopup& popup);
  void OnPopupCloseComplete(CustomPopup& popup);

  void DimOn(float alpha);
  void DimOff();
  void OnDimClicked();

  std::vector<Request> _opendList;
  std::vector<Request> m_waitingRequests;
  std::map<int, Ref<CustomPopup>> _map;
  Tween _dimmedTweener;
};

}  // namespace lumora
