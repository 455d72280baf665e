/*
 * Shows the seven-day reward ladder, claims today's reward and counts down to the next one. Ready
 * queries the server and SetData spreads the answer over the tiles, the dial and either the
 * "Collect" label or the countdown. When the countdown ends, the same query runs again and
 * refreshes the open popup. Collecting takes two requests: the claim yields an inbox entry, which
 * is then collected. `claimable` decides whether the close button comes on after the opening
 * animation, while `_collectable` lets one claim through per query.
 */
#include "features/bonus/daily_bonus/daily_bonus_popup.h"

#include <fmt/format.h>

#include <algorithm>

#include "account/common/countdown_label.h"
#include "account/common/inbox_claim.h"
#include "app/core/constants.h"
#include "app/core/requests/lm_http.h"
#include "app/net/user/user.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "lobby/icons/icon_vip_card.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

using namespace JsonWrapper;

constexpr int kLastDay = static_cast<int>(DailyBonusItem::DayState::Day7);
constexpr float kDialYesterday = 0;
constexpr float kDialToday = 60;
constexpr float kDialDone = 120;
constexpr float kPastTheOpeningSeconds = 150;

}  // namespace

LUMORA_COMPONENT(DailyBonusPopup);

void DailyBonusPopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_remainTime", _remainTime);
  b.Field("_items", _items);
  b.Field("_vipMulti", _vipMulti);
  b.Field("_DayMov", _DayMov);
  b.Field("_DayImage", _DayImage);
  b.Field("_NowDayImage", _NowDayImage);
  b.Field("_NextDayImage", _NextDayImage);
  b.Field("_Light", _Light);
  b.Field("_iconVIP", _iconVIP);
  b.Handler("Collect", &DailyBonusPopup::Collect);
}

void DailyBonusPopup::OnCreate() {
  FeaturePopup::OnCreate();
  _closeButton->SetInteractable(false);
  _Light->SetActive(false);
  _animator = GetNode().Get<Animator>();
}

Routine DailyBonusPopup::Ready() {
  _closeButton->SetInteractable(false);
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_POPUP);
  const RequestPtr query = co_await LMHTTP::Instance().QueryDailyBonus();
  _collectable = true;
  if (!query->IsSuccess()) co_return;

  _mainContent->SetActive(true);  // The tiles start routines.
  SetData(query->Data);
  _isReady = true;
  SkipOpening();
  InitChangeAngle();
}

void DailyBonusPopup::OpenAction() { SendOpenEvent(Constants::HiEvents::DAILYBONUS_START); }

void DailyBonusPopup::OnOpenAnimCompleteListener() {
  FeaturePopup::OnOpenAnimCompleteListener();
  if (!claimable) _closeButton->SetInteractable(true);
}

void DailyBonusPopup::CloseAction() {
  _remainTime->Stop();
  for (const Ref<DailyBonusItem>& item : _items) item->Close();
}

void DailyBonusPopup::SetData(const Json& data) {
  claimable = GetBoolean(data, "claimable");
  // Clamped because the day indexes the tiles and pictures: 0 becomes 1 and 9 becomes 7.
  DayNow = DailyBonusItem::DayState{std::clamp(GetInt(data, "day"), 1, kLastDay)};
  _multiplier = GetDouble(data, "multiplier");
  _vipMulti->SetText(fmt::format("X{}", _multiplier));
  _iconVIP->UpdateIcon(User::Me().VIPInfo.Get().grade);
  ChangeImageSource(Day());
  reward = GetArray(data, "reward");

  if (claimable) {
    // Stopped first, so that no countdown is running on the node whose text now reads "Collect".
    _remainTime->Stop();
    _remainTime->GetNode().Get<Text>()->SetText("Collect");
    SetBonusItmes(Day(), BonusState::BeforCollect);
    // Day 1 has no day before it, so the dial starts at today.
    ChangeAngle(Day() == 1 ? kDialToday : kDialYesterday);
    _queryData = data;
  } else {
    SetDailyBonusRemainTime(GetInt(data, "remainSeconds"));
    SetBonusItmes(Day(), BonusState::Clear);
    ChangeAngle(kDialDone);
  }
}

void DailyBonusPopup::ChangeImageSource(int day) {
  // `n` counts from 1, and 0 would wrap around in `n - 1`. A day without a picture gets an empty
  // one.
  const auto pictureOf = [this](size_t n) {
    return n <= _DayImage.size() ? _DayImage[n - 1] : Picture();
  };
  if (day != 1) ChangeAngle(kDialYesterday);
  // Day 4 shows pictures 3 and 4; day 1 shows picture 1 in both places.
  _NowDayImage->SetPicture(pictureOf(std::max(day - 1, 1)));
  _NextDayImage->SetPicture(pictureOf(day));
}

void DailyBonusPopup::SetBonusItmes(int day, BonusState state) {
  for (size_t i = 0; i < _items.size(); ++i) {
    const Json& prize = reward[i];  // Null beyond the end.
    // setDayNow goes before setCoinGem, whose routine picks its delay by the DayNow stored here.
    _items[i]->setDayNow(day, state);
    _items[i]->setCoinGem(GetULong(prize, "originCoin"), GetInt(prize, "gem"), state, _multiplier);
    _items[i]->setDailyBonus(state);
  }
}

void DailyBonusPopup::InitChangeAngle() {
  // Only a waiting reward after day 1 moves the dial on from yesterday; in the other cases SetData
  // has already put it where it belongs.
  if (claimable && Day() != 1) {
    ChangeAngle(kDialToday);
  } else {
    SkipOpening();
  }
}

void DailyBonusPopup::ChangeAngle(float degrees) { _DayMov->SetLocalRotation({0, 0, degrees}); }

void DailyBonusPopup::SkipOpening() {
  _animator->PlayFromSeconds("ToOpen", kPastTheOpeningSeconds);
}

void DailyBonusPopup::SetDailyBonusRemainTime(int seconds) {
  // The popup may have closed during the requests in CollectCoroutine, and a closed one must not
  // start a countdown that queries again.
  if (!IsOpen()) return;
  _remainTime->Start(RemainTimeType::DailyBonus, seconds,
                     {this, [this] { StartRoutine(QueryDailyBonus()); }});
}

Routine DailyBonusPopup::QueryDailyBonus() {
  const RequestPtr query = co_await LMHTTP::Instance().QueryDailyBonus();
  _collectable = true;
  if (!query->IsSuccess() || !IsOpen()) co_return;
  SetData(query->Data);
  InitChangeAngle();
}

void DailyBonusPopup::Collect() {
  // A second tap finds the flag false and sends no second claim. It stays false until another
  // query has been answered.
  if (!std::exchange(_collectable, false)) return;
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_COLLECT);
  StartRoutine(CollectCoroutine());
}

Routine DailyBonusPopup::CollectCoroutine() {
  // The tiles change before the server answers. A failure does not turn them back; the popup
  // closes instead.
  SetBonusItmes(Day(), BonusState::AfterCollect);
  Spinner spinner;
  RequestPtr last = co_await LMHTTP::Instance().ClaimDailyBonus();
  if (last->IsSuccess()) {
    // Held separately because `last` is replaced by the inbox request below, while remainSeconds
    // is still to be read from this answer.
    const Json answer = last->Data;
    ChangeAngle(kDialDone);
    const int inboxID = GetInt(GetObject(answer, "inbox"), "inboxID");
    last = (co_await CollectInboxEntry(inboxID, _items.at(Day() - 1)->GetNode())).request;
    SetDailyBonusRemainTime(GetInt(answer, "remainSeconds"));
    _closeButton->SetInteractable(true);
    _Light->SetActive(false);
  }
  spinner.Close();

  // `last` is the claim if that failed, otherwise the inbox request, so this one check covers
  // both.
  if (last->IsSuccess()) co_return;
  co_await kWarningAlert.Open(last);
  Close();
}

}  // namespace lumora
