/*
 * Fills and animates the pieces of a draw's result: the date, the winning numbers, the player's
 * ticket rows, the total and the winners. Filling comes first: the UpdateData methods write the
 * draw into a fixed set of bound widgets, so longer lists are cut and shorter ones leave blank or
 * hidden places. During the replay the ticket tab passes drawn numbers on to its rows, and its
 * EndGame lights the matches of the winning rows and counts up their prizes. The total is animated
 * last, towards the amount kept when it was filled.
 */
#include "features/minigames/lucky_ball/lucky_ball_result_parts.h"

#include <algorithm>

#include "app/framework/counters/number_count.h"
#include "framework/text/string_util.h"
#include "lobby/icons/icon_avatar.h"
#include "platform/templates/binder.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace lumora {
LUMORA_COMPONENT(LuckyBallPrizeResultLoading);

void LuckyBallPrizeResultLoading::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_dateText", _dateText);
}

void LuckyBallPrizeResultLoading::UpdateData() {
  // Without a draw the text keeps what it had before.
  if (const auto* draw = Draw()) _dateText->SetText(draw->Day + ", " + draw->Year);
}

LUMORA_COMPONENT(LuckyBallPrizeResultWinNumbers);

void LuckyBallPrizeResultWinNumbers::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_winNumberTextArr", _winNumberTextArr);
}

void LuckyBallPrizeResultWinNumbers::UpdateData() {
  const auto* draw = Draw();
  for (size_t i = 0; i < _winNumberTextArr.size(); ++i) {
    // Slots beyond the list are blanked, as are all slots when there is no draw: with 6 slots and
    // 5 numbers, the slot at index 5 gets an empty text.
    const bool known = draw && i < draw->WinNumbers.size();
    _winNumberTextArr[i]->SetText(known ? std::to_string(draw->WinNumbers[i]) : "");
  }
}

LUMORA_COMPONENT(LuckyBallPrizeResultTotal);

void LuckyBallPrizeResultTotal::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_winText", _winText);
  b.Field("_winPopup", _winPopup);
  b.Field("_losePopup", _losePopup);
}

void LuckyBallPrizeResultTotal::UpdateData(Coins reward) {
  _targetPrize = reward;
  // For a reward of 0 or more exactly one popup is on: 500 turns on the win popup, 0 the lose
  // popup.
  _winPopup->SetActive(_targetPrize > 0);
  _losePopup->SetActive(_targetPrize == 0);
}

// The total is still hidden here: its 0 is written at once, so that each showing counts from it.
void LuckyBallPrizeResultTotal::ShowCoinAnimation() {
  _winText->CurrentNum = 0;
  _winText->WriteNumber(0);
  _winText->SetNumber(_targetPrize, /*animate=*/true);
}

// ---- The player's tickets

LUMORA_COMPONENT(LuckyBallPrizeResultTicketItem);

void LuckyBallPrizeResultTicketItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_prizeText", _prizeText);
  b.Field("_numberTextArr", _numberTextArr);
  b.Field("_effObjArr", _effObjArr);
  b.Field("_entryObj", _entryObj);
  b.Field("_noEntryObj", _noEntryObj);
}

void LuckyBallPrizeResultTicketItem::UpdateData(const LuckyBallModel::MyTicketInfo* ticket) {
  _isEntry = ticket != nullptr;
  // The ticket of an earlier draw is dropped first, so a row without a ticket has nothing that
  // MatchMyNumber could light.
  _ticket.reset();
  if (ticket) _ticket = *ticket;
  _entryObj->SetActive(_isEntry);
  _noEntryObj->SetActive(!_isEntry);
  for (size_t i = 0; i < _numberTextArr.size(); ++i) {
    const bool shown = _isEntry && i < ticket->EntryBallNumbers.size();
    _numberTextArr[i]->SetText(shown ? std::to_string(ticket->EntryBallNumbers[i]) : "");
    _numberTextArr[i]->SetNodeActive(_isEntry);
  }
  // The prize is not given away before the replay has run: it stays at zero until EndGame.
  _prizeText->SetZero();
  OffEffectAll();
}

void LuckyBallPrizeResultTicketItem::MatchMyNumber(int number) {
  if (!_ticket) return;
  const std::vector<int>& numbers = _ticket->EntryBallNumbers;
  // The place of a number on the ticket is also the index of its effect: on a ticket with 4, 11
  // and 23, the number 11 is found at place 1 and lights effect 1. A number that the ticket lacks
  // lights nothing.
  if (const auto place = std::ranges::find(numbers, number); place != numbers.end()) {
    OnEffect(static_cast<int>(place - numbers.begin()));
  }
}

void LuckyBallPrizeResultTicketItem::OnAllEffectWithCoin(const std::vector<int>& numbers) {
  // A ticket that won nothing keeps just the effects lit so far. For a winning one all matches are
  // lit, which catches up on numbers that a skipped replay did not reach; lighting one twice
  // changes nothing.
  if (!_ticket || _ticket->Coins == 0) return;
  for (const int number : numbers) MatchMyNumber(number);
}

void LuckyBallPrizeResultTicketItem::EndGame() {
  if (_isEntry && _ticket->Coins > 0) _prizeText->SetNumber(_ticket->Coins, true);
}

void LuckyBallPrizeResultTicketItem::OnEffect(int index) {
  // Numbers at places that have no effect node are passed over.
  if (index < std::ssize(_effObjArr)) _effObjArr[index]->SetActive(true);
}

void LuckyBallPrizeResultTicketItem::OffEffectAll() {
  for (const Ref<Node>& effect : _effObjArr) effect->SetActive(false);
}

LUMORA_COMPONENT(LuckyBallPrizeResultMyResultTab);

void LuckyBallPrizeResultMyResultTab::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_itemArr", _itemArr);
}

void LuckyBallPrizeResultMyResultTab::UpdateData() {
  const auto* draw = Draw();
  // The copy keeps the row pointers below valid for the call. Tickets beyond the last row are not
  // shown.
  _ticketList = draw ? draw->PrevMyTicketList : std::vector<LuckyBallModel::MyTicketInfo>{};
  for (size_t row = 0; row < _itemArr.size(); ++row) {
    _itemArr[row]->UpdateData(row < _ticketList.size() ? &_ticketList[row] : nullptr);
  }
}

void LuckyBallPrizeResultMyResultTab::MatchMyNumber(int, int number) {
  for (const Ref<LuckyBallPrizeResultTicketItem>& item : _itemArr) {
    if (item->IsEntry()) item->MatchMyNumber(number);
  }
}

void LuckyBallPrizeResultMyResultTab::EndGame() {
  const auto* draw = Draw();
  for (const Ref<LuckyBallPrizeResultTicketItem>& item : _itemArr) {
    if (!item->IsEntry()) continue;
    // The matches are lit before the prize starts to count. If the draw is gone, the prize still
    // counts from the row's own ticket.
    if (draw) item->OnAllEffectWithCoin(draw->WinNumbers);
    item->EndGame();
  }
}

// ---- The winners

LUMORA_COMPONENT(LuckyBallPrizeResultWinnerItem);

void LuckyBallPrizeResultWinnerItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_avatar", _avatar);
  b.Field("_gold", _gold);
  b.Field("_silver", _silver);
  b.Field("_bronze", _bronze);
  b.Field("_prizeText", _prizeText);
  b.Field("_nameText", _nameText);
  b.Field("_rankText", _rankText);
}

void LuckyBallPrizeResultWinnerItem::UpdateData(int rank,
                                                const LuckyBallModel::UserWinInfo& winner) {
  // Rows are reused, so the old rank is cleared first: ranks 1 to 3 show a medal and no text,
  // while rank 4 shows "4" and no medal.
  _rankText->SetText("");
  _gold->SetActive(rank == 1);
  _silver->SetActive(rank == 2);
  _bronze->SetActive(rank == 3);
  if (rank > 3) _rankText->SetText(std::to_string(rank));
  _nameText->SetText(winner.Name);
  _prizeText->SetText(StringUtil::ToComma(winner.WinCoins));
  _avatarID = StringUtil::ParseInt(winner.AvatarID);
  _picture = winner.Picture;
  _avatar->UpdateIcon(_avatarID, _picture);
}

void LuckyBallPrizeResultWinnerItem::OnActivate() {
  if (_avatar) _avatar->UpdateIcon();
}

LUMORA_COMPONENT(LuckyBallPrizeResultWinnerTab);

void LuckyBallPrizeResultWinnerTab::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_itemArr", _itemArr);
  b.Field("_scrollRect", _scrollRect);
  b.Field("_scrollbar", _scrollbar);
}

void LuckyBallPrizeResultWinnerTab::UpdateData() {
  const auto* draw = Draw();
  // Both the draw and its list of winners are optional; without either one, every row is hidden.
  const auto* winners = draw && draw->WinUserOrderList ? &*draw->WinUserOrderList : nullptr;
  for (size_t row = 0; row < _itemArr.size(); ++row) {
    const bool shown = winners && row < winners->size();
    _itemArr[row]->SetNodeActive(shown);
    // The list is taken to be in winning order, so row 0 gets rank 1.
    if (shown) _itemArr[row]->UpdateData(static_cast<int>(row) + 1, (*winners)[row]);
  }
}

void LuckyBallPrizeResultWinnerTab::OnActivate() {
  // Each activation puts the list back to position 1, so an earlier scroll position does not stay.
  if (_scrollRect) _scrollRect->SetVerticalPosition(1);
}

}  // namespace lumora
