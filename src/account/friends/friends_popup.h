/*
 * Declares the popup that owns the choice of tab and the routine of the view on display. The views
 * get a reference to it in Init and can use MoveTab to change tabs or Reload to be shown again.
 */
#pragma once

#include <array>

#include "account/friends/friends_view.h"
#include "app/core/popups/popup_arguments.h"
#include "app/framework/popups/custom_popup.h"

namespace lumora {

class CountIndicator;
class Toggle;
class ToggleGroup;

// The frame around the four tabs: friends, suggestions, requests and gifts.
class FriendsPopup final : public CustomPopup, public TakesArguments<FriendsArguments> {
 public:
  using Tabs = FriendsTab;
  using IFriendsView = FriendsView;

  void Bind(Binder& b) override;
  // Ready reads defaultTab when it selects the first tab, so arguments have an effect on that
  // choice only if they arrive earlier.
  void SetArguments(const FriendsArguments& arguments) override {
    defaultTab = arguments.defaultTab;
  }

  void MoveTab(Tabs tab);
  void UpdateView(const Ref<IFriendsView>& newView);
  // Shows `view` anew, if it is the current one.
  void Reload(const IFriendsView& view);

  Tabs defaultTab = Tabs::Myfriends;

 private:
  struct Page {
    Tabs tab;
    Ref<Toggle> toggle;
    Ref<IFriendsView> view;
  };

  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void CloseAction() override;

  std::array<Page, 4> Pages() const;
  void ResetTabs();
  void StartView();

  Ref<ToggleGroup> _toggleGroup;
  Ref<Toggle> _toggleMy;
  Ref<Toggle> _toggleSuggest;
  Ref<Toggle> _toggleReq;
  Ref<Toggle> _toggleGift;
  Ref<IFriendsView> _viewMy;
  Ref<IFriendsView> _viewSuggest;
  Ref<IFriendsView> _viewReq;
  Ref<IFriendsView> _viewGift;
  Ref<CountIndicator> _reqCountIndicator;
  Ref<CountIndicator> _giftCountIndicator;

  // Null until a tab is chosen, and again after closing.
  Ref<IFriendsView> _currentView;
  // The running Show of _currentView, kept so that it can be stopped.
  RoutineHandle _viewCoroutine;
};

}  // namespace lumora
