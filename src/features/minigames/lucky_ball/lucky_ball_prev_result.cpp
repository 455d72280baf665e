/*
 * Fills the tab of past draws from the model's PrevRoundInfoList. LuckyBallPrevResult owns no
 * data: UpdateDisplay hands each draw to the row at the same position, and the row shows either
 * the winner or the carry-over. Init has to come before UpdateDisplay and before a click on the
 * close button, since both use the pointers that it stores.
 */
#include "features/minigames/lucky_ball/lucky_ball_prev_result.h"

#include "features/minigames/lucky_ball/lucky_ball_entry_view.h"
#include "framework/text/string_util.h"
#include "lobby/icons/icon_avatar.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(LuckyBallResultItem);

void LuckyBallResultItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_daysText", _daysText);
  b.Field("_yearText", _yearText);
  b.Field("_numbers", _numbers);
  b.Field("_nameText", _nameText);
  b.Field("_prizeText", _prizeText);
  b.Field("_avatar", _avatar);
  b.Field("_carryoverObj", _carryoverObj);
  b.Field("_userInfoObj", _userInfoObj);
}

void LuckyBallResultItem::Init(const LuckyBallModel::PrevRoundsInfo& draw) {
  UpdateUserDispay(draw);
}

void LuckyBallResultItem::UpdateUserDispay(const LuckyBallModel::PrevRoundsInfo& draw) {
  _daysText->SetText(draw.Day);
  _yearText->SetText(draw.Year);
  if (draw.Numbers) {
    for (size_t i = 0; i < _numbers.size(); ++i) {
      // A label beyond the end of the list gets 0 and is left blank: with six labels and four
      // numbers, the last two are empty.
      const int number = i < draw.Numbers->size() ? (*draw.Numbers)[i] : 0;
      _numbers[i]->SetText(number == 0 ? "" : std::to_string(number));
    }
  }
  _userInfoObj->SetActive(!draw.IsCarryOver());
  _carryoverObj->SetActive(draw.IsCarryOver());
  // UserInfo is empty for a carry-over, so the lines below may read it only after this return.
  if (draw.IsCarryOver()) return;
  _nameText->SetText(draw.UserInfo->Name);
  _prizeText->SetText(StringUtil::ToComma(draw.UserInfo->WinCoins));
  _avatarID = StringUtil::ParseInt(draw.UserInfo->AvatarID);
  _picture = draw.UserInfo->Picture;
  _avatar->UpdateIcon(_avatarID, _picture);
}

void LuckyBallResultItem::OnActivate() {
  if (_avatar) _avatar->UpdateIcon();
}

LUMORA_COMPONENT(LuckyBallPrevResult);

void LuckyBallPrevResult::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_itemList", _itemList);
  b.Field("_closeButton", _closeButton);
  b.Field("_scrollRect", _scrollRect);
}

// Call this once: each call subscribes to the button. The tab does not hide itself but asks the
// entry view to go back to Main.
void LuckyBallPrevResult::Init(LuckyBallEntryView& parent, LuckyBallModel& model) {
  _parent = &parent;
  _model = &model;
  _closeButton->onClick.Subscribe(this, [this] {
    _parent->OnClickTabButton(static_cast<int>(LuckyBallEntryView::TabType::Main));
  });
}

void LuckyBallPrevResult::UpdateDisplay() {
  // The number of rows is fixed by the binding. With ten rows and three draws, rows 0 to 2 are
  // filled and the rest hidden; draws beyond the last row are not shown. Row 0 is the latest draw.
  for (size_t row = 0; row < _itemList.size(); ++row) {
    const bool shown = row < _model->PrevRoundInfoList.size();
    _itemList[row]->SetNodeActive(shown);
    if (shown) _itemList[row]->Init(_model->PrevRoundInfoList[row]);
  }
}

void LuckyBallPrevResult::OnActivate() {
  // Each activation starts from the same scroll position, wherever the list was left.
  if (_scrollRect) _scrollRect->SetVerticalPosition(1);
}

}  // namespace lumora
