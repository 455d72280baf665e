/*
 * Runs the popup's tabs and makes sure that one view at a time is being shown. A toggle that goes
 * on calls UpdateView, which hides the old view, remembers the new one and starts its Show routine
 * through StartView. Ready first fetches the gift and request counts, then picks the default tab
 * and starts its view itself. Closing stops the routine and switches every tab off.
 */
#include "account/friends/friends_popup.h"

#include "account/common/spinner.h"
#include "app/core/constants.h"
#include "app/core/requests/lm_http.h"
#include "app/net/user/user.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "lobby/widgets/count_indicator.h"
#include "platform/templates/binder.h"
#include "platform/ui/toggle.h"

namespace lumora {

LUMORA_COMPONENT(FriendsPopup);

void FriendsPopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_toggleGroup", _toggleGroup);
  b.Field("_toggleMy", _toggleMy);
  b.Field("_toggleSuggest", _toggleSuggest);
  b.Field("_toggleReq", _toggleReq);
  b.Field("_toggleGift", _toggleGift);
  b.Field("_viewMy", _viewMy);
  b.Field("_viewSuggest", _viewSuggest);
  b.Field("_viewReq", _viewReq);
  b.Field("_viewGift", _viewGift);
  b.Field("_reqCountIndicator", _reqCountIndicator);
  b.Field("_giftCountIndicator", _giftCountIndicator);
}

// Pairs each tab with its toggle and view. The array is built from the bound fields at each call,
// so Bind must have run before.
std::array<FriendsPopup::Page, 4> FriendsPopup::Pages() const {
  return {{{Tabs::Myfriends, _toggleMy, _viewMy},
           {Tabs::SuggestFriends, _toggleSuggest, _viewSuggest},
           {Tabs::Request, _toggleReq, _viewReq},
           {Tabs::Gift, _toggleGift, _viewGift}}};
}

void FriendsPopup::OnCreate() {
  CustomPopup::OnCreate();
  ResetTabs();
  for (const Page& page : Pages()) {
    // The page is captured by value because the array from Pages() is gone after the loop. The
    // handler ignores a toggle going off, as its partner going on does the work.
    page.toggle->onValueChanged.Subscribe(this, [this, page](bool isOn) {
      if (!isOn) return;
      page.toggle->GetNode().MoveToFront();
      UpdateView(page.view);
    });
    page.view->Init(*this);
  }
}

Routine FriendsPopup::Ready() {
  Spinner spinner;
  const RequestPtr gifts = co_await LMHTTP::Instance().CountGift();
  User::Me().Friends.GiftCount.Set(JsonWrapper::GetInt(gifts->Data, "count"));
  const RequestPtr requests = co_await LMHTTP::Instance().CountRequest();
  User::Me().Friends.RequestCount = JsonWrapper::GetInt(requests->Data, "count");
  spinner.Close();

  _mainContent->SetActive(true);
  // While _isReady is false, selecting the tab only records the view, without sound or start.
  // StartView below then starts it, so the first view is not started twice.
  MoveTab(defaultTab);
  StartView();
  co_await NextFrame();
  _isReady = true;
}

void FriendsPopup::OpenAction() {
  CustomPopup::OpenAction();
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_POPUP);
  _giftCountIndicator->Show(User::Me().Friends.GiftCount.Get());
  _reqCountIndicator->Show(User::Me().Friends.RequestCount);
  _toggleGroup->allowSwitchOff = false;
}

void FriendsPopup::CloseAction() {
  _viewCoroutine.Stop();
  // Forgetting the view matters for the next opening: UpdateView ignores a view that is already
  // current, so the same tab would otherwise not be taken up again.
  _currentView = nullptr;
  ResetTabs();
}

void FriendsPopup::ResetTabs() {
  // The group must allow all toggles to be off before the loop can switch off the last one.
  // OpenAction forbids it again.
  _toggleGroup->allowSwitchOff = true;
  for (const Page& page : Pages()) page.toggle->SetOn(false);
}

void FriendsPopup::MoveTab(Tabs tab) {
  for (const Page& page : Pages()) {
    if (page.tab == tab) page.toggle->SetOn(true);
  }
}

void FriendsPopup::UpdateView(const Ref<IFriendsView>& newView) {
  if (!newView || newView == _currentView) return;
  if (_currentView) _currentView->Hide();
  _currentView = newView;
  if (!_isReady) return;
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_TAB);
  StartView();
}

void FriendsPopup::Reload(const IFriendsView& view) {
  // A request may be answered after the player has changed tabs, and a view that is no longer
  // current must not be started.
  if (_currentView.Get() == &view) StartView();
}

void FriendsPopup::StartView() {
  // Stopping first keeps an earlier Show, perhaps still waiting for its answer, from going on
  // beside the new one.
  _viewCoroutine.Stop();
  if (_currentView) _viewCoroutine = StartRoutine(_currentView->Show());
}

}  // namespace lumora
