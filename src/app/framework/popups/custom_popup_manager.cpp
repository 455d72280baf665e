/*
 * Keeps the stack of open popups, a queue of requests for popups that are already showing, and one
 * dimming panel below the top popup. OpenPopup shows a request at once, skips it or queues it.
 * Show hands the request's data to the popup, opens it and adds it to the stack. The popup's
 * OnCloseStart takes it off the stack and adjusts the dimming, and its OnCloseComplete moves it to
 * the cached list, destroys it or brings on the next queued request. Stack and queue both hold
 * their requests in order, with the newest at the back.
 */
#include "app/framework/popups/custom_popup_manager.h"

#include <algorithm>

#include "app/framework/extensions/scene_object_extension.h"
#include "platform/scene/runtime.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace lumora {
namespace {

constexpr float kDimFadeSeconds = 0.3f;
constexpr const char* kCachedListName = "CachedList";

// Returns the first match. As requests are appended at the back, this is the oldest one waiting
// for that popup.
auto FindRequest(auto& requests, const CustomPopup& popup) {
  return std::ranges::find_if(requests, [&](const auto& each) { return each.popup == &popup; });
}

}  // namespace

LUMORA_COMPONENT(CustomPopupManager);

void CustomPopupManager::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_dimmedPannel", _dimmedPannel);
  b.Field("_container", _container);
}

void CustomPopupManager::OnCreate() {
  _canvas = GetNode().GetInChildren<Canvas>();
  if (!_container) _container = _canvas->GetNode();
  _cachedList = GetNode().Find(kCachedListName);
  if (!_cachedList) {
    _cachedList = SceneObjectExtension::CreateEmptyContainer(GetNode(), kCachedListName);
  }
  if (_dimmedPannel) {
    // Starts hidden at alpha 0, so that the first DimOn fades in from nothing.
    _dimmedPannel->SetNodeActive(false);
    _dimmedPannel->SetAlpha(0);
  }
}

Ref<CustomPopup> CustomPopupManager::Registered(int popupType) const {
  const auto found = _map.find(popupType);
  return found == _map.end() ? nullptr : found->second;
}

void CustomPopupManager::Register(int popupType, CustomPopup& popup, bool active) {
  popup.PopupType = popupType;
  popup.SetNodeActive(active);
  // The first instance of a type stays registered; an entry whose reference has become null is
  // replaced. A second instance still gets its type and active state.
  if (!Registered(popupType)) _map[popupType] = popup;
}

Ref<CustomPopup> CustomPopupManager::TopPopup() const {
  return _opendList.empty() ? nullptr : _opendList.back().popup;
}

bool CustomPopupManager::IsShowing(const CustomPopup& popup) const {
  // The two tests differ while a popup closes: IsOpen is already false when the close callback
  // runs, but the popup is still on the stack. A request for it from that callback is therefore
  // queued or skipped, not shown in the middle of the close.
  return popup.IsOpen() || FindRequest(_opendList, popup) != _opendList.end();
}

bool CustomPopupManager::HasWaitingRequest(const CustomPopup& popup) const {
  return FindRequest(m_waitingRequests, popup) != m_waitingRequests.end();
}

std::shared_ptr<WaitForPopup> CustomPopupManager::OpenPopup(const Ref<CustomPopup>& popup,
                                                            Callback<CustomPopup&> closeCallback,
                                                            float dimmedAlpha) {
  return OpenPopup(std::make_shared<WaitForPopup>(), popup, std::move(closeCallback), dimmedAlpha);
}

std::shared_ptr<WaitForPopup> CustomPopupManager::OpenPopup(std::shared_ptr<WaitForPopup> waitPopup,
                                                            const Ref<CustomPopup>& popup,
                                                            Callback<CustomPopup&> closeCallback,
                                                            float dimmedAlpha) {
  if (!popup) waitPopup->Fail("Popup is null");
  // Also returns for a handle that came in with an error, before the popup is dereferenced below.
  if (waitPopup->IsError()) return waitPopup;

  const Request request{waitPopup, popup, std::move(closeCallback), dimmedAlpha};
  // A popup that is closed but has requests waiting counts as busy too, so a new request cannot
  // overtake the older ones.
  if (!IsShowing(*popup) && !HasWaitingRequest(*popup)) {
    Show(request, CustomPopup::Transition::Animated);
  } else if (!popup->CanOverlap()) {
    waitPopup->Done();
  } else {
    m_waitingRequests.push_back(request);
    ReplaceIfItGivesWay(*popup);
    // The next request shows when this one closes, and nobody can close it under another popup.
    BringToFront(*popup);
    // Completed now, so that the spinner of a requester does not cover the popup that is open.
    if (!waitPopup->IsDone()) waitPopup->AwaitTurn(*popup);
  }
  return waitPopup;
}

void CustomPopupManager::Show(const Request& request, CustomPopup::Transition transition) {
  CustomPopup& popup = *request.popup;
  request.wait->SetPopup(popup);
  popup.Info = request.wait->PopupInfo;
  popup.CloseCallback = request.closeCallback;
  popup.DimmedInfo = {request.dimmedAlpha};
  popup.OnCloseStart.Subscribe(this, &CustomPopupManager::OnPopupCloseStart);
  // The manager still listens to a popup that is opened again during its close animation.
  popup.OnCloseComplete.Unsubscribe(this);
  popup.OnCloseComplete.Subscribe(this, &CustomPopupManager::OnPopupCloseComplete);

  popup.GetNode().SetParent(_container);
  popup.GetNode().MoveToFront();
  popup.Open(transition);
  // The popup may have closed itself while opening. It was not on the stack yet, so there is
  // nothing to take back and no event is sent.
  if (!popup.IsOpen()) return;

  _opendList.push_back(request);
  if (popup.DimmedInfo.IsDimmed()) DimOn(request.dimmedAlpha);
  // Listeners get AddedFirst before Added, and the count already includes this popup.
  if (Count() == 1) DispatchEvent(Event::AddedFirst, popup);
  DispatchEvent(Event::Added, popup);
}

void CustomPopupManager::ShowNextRequest(const CustomPopup& popup,
                                         CustomPopup::Transition transition) {
  const auto next = FindRequest(m_waitingRequests, popup);
  // Both ReplaceIfItGivesWay and the call posted by OnPopupCloseComplete can come here for the
  // same close. The later one finds the popup showing and leaves the queue alone.
  if (next == m_waitingRequests.end() || IsShowing(popup)) return;
  // Taken out before Show runs, because code called from there may add to the queue, which would
  // invalidate the iterator, and because this request must no longer count as waiting.
  const Request request = std::move(*next);
  m_waitingRequests.erase(next);
  Show(request, transition);
  // A notice may be one that never closes, with further requests waiting behind it.
  if (request.popup) ReplaceIfItGivesWay(*request.popup);
}

// Calls ShowNextRequest, which calls back here, until a popup stays. If two notices and a
// confirmation wait behind an alert, closing the alert shows the first notice, replaces it with
// the second and that with the confirmation, which does not give way.
void CustomPopupManager::ReplaceIfItGivesWay(CustomPopup& popup) {
  if (!popup.IsOpen() || !popup.IsReplaceable() || !HasWaitingRequest(popup)) return;
  // This overload does not ask CanClose, so the minimum open time does not hold up the
  // replacement.
  popup.Close(CustomPopup::Transition::Immediate);
  ShowNextRequest(popup, CustomPopup::Transition::Immediate);
}

// Listeners see it leave the stack and come back on top, so that a count of the open ones holds.
void CustomPopupManager::BringToFront(CustomPopup& popup) {
  const auto request = FindRequest(_opendList, popup);
  if (request == _opendList.end() || request == std::prev(_opendList.end())) return;
  // Moves the one request to the back and keeps the order of the rest: for A, B, C, bringing A
  // forward gives B, C, A.
  std::rotate(request, std::next(request), _opendList.end());
  popup.GetNode().MoveToFront();
  if (popup.DimmedInfo.IsDimmed()) DimOn(popup.DimmedInfo.alpha);
  DispatchEvent(Event::Remove, popup);
  DispatchEvent(Event::Added, popup);
}

void CustomPopupManager::CloseAll() {
  // The queue is emptied before anything closes, so that no close brings on a waiting request.
  for (const Request& request : std::exchange(m_waitingRequests, {})) request.wait->EndTurn();
  // Works on a copy, since each close erases from the stack, and goes from the top down.
  const std::vector<Request> open(_opendList.rbegin(), _opendList.rend());
  for (const Request& request : open) ClosePopup(request.popup);
}

void CustomPopupManager::ClosePopup(const Ref<CustomPopup>& popup) {
  if (popup) popup->Close();
}

void CustomPopupManager::OnPopupCloseStart(CustomPopup& popup) {
  popup.OnCloseStart.Unsubscribe(this);
  const auto request = FindRequest(_opendList, popup);
  if (request == _opendList.end()) return;
  request->wait->EndTurn();
  _opendList.erase(request);

  // The popup has left the stack by now, so a listener that reads Count or TopPopup sees the state
  // after the removal.
  DispatchEvent(Event::Remove, popup);
  if (!IsAnyOpened()) DispatchEvent(Event::RemoveAll, popup);

  const Ref<CustomPopup> top = TopPopup();
  // The dimming follows the new top alone: closing a popup with 0.8 above one with 0.5 fades to
  // 0.5, and above one with 0 it fades out.
  if (top && top->DimmedInfo.IsDimmed()) {
    DimOn(top->DimmedInfo.alpha);
  } else {
    DimOff();
  }
}

void CustomPopupManager::OnPopupCloseComplete(CustomPopup& popup) {
  popup.OnCloseComplete.Unsubscribe(this);
  if (HasWaitingRequest(popup)) {
    // Not now: the popup has yet to clear away the showing that has just ended.
    Post({this, [this, closed = Ref<CustomPopup>(popup)] {
            if (closed) ShowNextRequest(*closed, CustomPopup::Transition::Animated);
          }});
  } else if (popup.NoCaching()) {
    _map.erase(popup.PopupType);
    popup.GetNode().Destroy();
    return;
  }
  // A popup with a waiting request is parked here as well, even if it is not meant to be cached;
  // Show moves it back to the container.
  popup.GetNode().SetParent(_cachedList);
}

// The stack must not be empty, as the panel is placed by the top popup.
void CustomPopupManager::DimOn(float alpha) {
  if (!_dimmedPannel) return;
  // A fade-out may still be running, and its completion would hide the panel again.
  _dimmedTweener.Kill();

  Node& panel = _dimmedPannel->GetNode();
  panel.SetActive(true);
  if (!panel.Get<Button>()) {
    panel.Add<Button>().onClick.Subscribe(this, &CustomPopupManager::OnDimClicked);
  }
  // The top popup's place is asked for, not counted: closing popups are among the children too.
  panel.MoveToFront();
  panel.SetSiblingIndex(TopPopup()->GetNode().SiblingIndex());
  _dimmedTweener = FadeTo(_dimmedPannel, alpha, kDimFadeSeconds);
}

void CustomPopupManager::DimOff() {
  if (!_dimmedPannel) return;
  _dimmedTweener.Kill();
  _dimmedTweener =
      FadeTo(_dimmedPannel, 0, kDimFadeSeconds).OnComplete({this, [this] {
                                                              // Hidden only once the fade has ended, so that it
                                                              // stays visible on the way out.
                                                              _dimmedPannel->SetNodeActive(false);
                                                            }});
}

void CustomPopupManager::OnDimClicked() {
  const Ref<CustomPopup> top = TopPopup();
  if (top && CanCloseWhenDimmedClicked(top->PopupType)) top->Close();
}

}  // namespace lumora
