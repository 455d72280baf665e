#include "account/friends/friends_view.h"

#include "account/common/spinner.h"
#include "account/friends/friends_popup.h"
#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/framework/lists/infinity_scroll_view.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr float kLeastSpinnerSeconds = 0.2f;
constexpr float kNoticeSeconds = 1.5f;

}  // namespace

void FriendsView::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_scrolView", _scrolView);
}

void FriendsView::Init(FriendsPopup& parent) {
  _parent = parent;
  SetNodeActive(false);
}

void FriendsView::Hide() {
  SetNodeActive(false);
  _scrolView->Clear();
}

Task<Json> FriendsView::QueryList(RequestPtr query) {
  Spinner spinner(LMPopupManager::kNoDim);
  float budget = kLeastSpinnerSeconds;
  while (!query->IsDone()) {
    budget -= Clock::SmoothDelta();
    co_await NextFrame();
  }
  if (query->IsSuccess() && budget > 0) co_await Seconds(budget);
  spinner.Close();

  if (query->IsError()) {
    Lumora::Instance().Popup->OpenSystemNoti(query->ErrorMessage(), kNoticeSeconds, "WARNING");
  }
  co_return query->Data;
}

void FriendsView::Reload() { _parent->Reload(*this); }

}  // namespace lumora
