/*
 * Runs the ticket entry screen: rows of six numbers, the tabs over them and the button that enters
 * the checked rows. `Init` has to come before `Open`, since it hands the parent and the model to
 * the view and its tabs. `UpdateEnteredTickets` sets the state of each row from the tickets
 * already entered and the gems at hand. A changed check box goes through the row's callback to the
 * view, which updates the price; the enter button then collects the checked rows and sends them
 * through the popup. `_currentTab` and `_currentTabType` record what is open.
 */
#include "features/minigames/lucky_ball/lucky_ball_entry_view.h"

#include <algorithm>
#include <numeric>

#include "app/framework/counters/number_count.h"
#include "app/net/user/user.h"
#include "features/minigames/lucky_ball/lucky_ball_custom_pick.h"
#include "features/minigames/lucky_ball/lucky_ball_prev_result.h"
#include "platform/animation/animator.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace lumora {
namespace {

constexpr int kHighestNumber = 40;
constexpr int kTicketNumbers = 6;
constexpr float kJackpotCountSeconds = 2;

std::string Join(const std::vector<int>& numbers) {
  std::string text;
  for (const int number : numbers) {
    if (!text.empty()) text += ',';
    text += std::to_string(number);
  }
  return text;
}

// Sorts a copy, so the row keeps its order, and so that the ends give the range and equal
// neighbours give the duplicates. The size is tested first because `front` and `back` need a
// vector that isn't empty.
bool IsWholeTicket(const std::vector<int>& numbers) {
  std::vector<int> sorted = numbers;
  std::ranges::sort(sorted);
  return std::ssize(sorted) == kTicketNumbers && sorted.front() >= 1 &&
         sorted.back() <= kHighestNumber && std::ranges::adjacent_find(sorted) == sorted.end();
}

}  // namespace

// Draws without repeats by giving each number from 1 to 40 a random key, sorting by key and
// keeping the first six. As each number is in the list once, none can come up twice. The last sort
// puts the ticket in rising order for display.
std::vector<int> GenerateLuckyBallNumbers() {
  RandomGenerator chance(std::hash<std::string>{}(Random::Guid()));
  std::vector<std::pair<uint64_t, int>> keyed;
  for (int number = 1; number <= kHighestNumber; ++number)
    keyed.emplace_back(chance.Next(), number);
  std::ranges::sort(keyed);
  std::vector<int> numbers;
  for (int i = 0; i < kTicketNumbers; ++i) numbers.push_back(keyed[i].second);
  std::ranges::sort(numbers);
  return numbers;
}

// ---- A ticket row

LUMORA_COMPONENT(LuckyBallEntryItem);

void LuckyBallEntryItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_canvasGroup", _canvasGroup);
  b.Field("_checkBoxButton", _checkBoxButton);
  b.Field("_instaPickButton", _instaPickButton);
  b.Field("_customPickButton", _customPickButton);
  b.Field("_numberTextArr", _numberTextArr);
  b.Field("_completeAnim", _completeAnim);
}

void LuckyBallEntryItem::OnCreate() {
  _instaPickButton->onClick.Subscribe(this, &LuckyBallEntryItem::OnClickInstaPick);
  _checkBoxButton->onValueChanged.Subscribe(this, [this](bool) {
    // Tells the view that the count of checked rows has changed; until the view has set a
    // callback, nothing is called.
    if (_onToggle) _onToggle(_index);
  });
  // Gives the row a full ticket from the start, so it can be entered without picking numbers
  // first.
  OnClickInstaPick();
}

// Applies the last state again whenever the node becomes active, so that the animator and the
// check box match `_currentState`.
void LuckyBallEntryItem::OnActivate() { SetState(_currentState); }

bool LuckyBallEntryItem::isOn() const { return _checkBoxButton->IsOn(); }

void LuckyBallEntryItem::SetData(std::vector<int> numbers, EntryItemState state) {
  _numbers = std::move(numbers);
  SetState(state);
  UpdateNumbers();
}

void LuckyBallEntryItem::SetState(EntryItemState state) {
  switch (state) {
    case EntryItemState::Complete:
      _completeAnim->SetBool("isComplete", true);
      // An entered ticket must not stay checked: `GetToggleOnCount` would add it to the price and
      // `GetCheckedTicketList` would send it again.
      _checkBoxButton->SetOn(false);
      _checkBoxButton->SetNodeActive(false);
      _canvasGroup->interactable = false;
      break;
    case EntryItemState::Inactivate:
      _completeAnim->SetBool("isComplete", false);
      _checkBoxButton->SetNodeActive(true);
      _checkBoxButton->SetOn(false);
      _canvasGroup->interactable = false;
      break;
    // Leaves the check mark as it is; `UpdateEnteredTickets` calls `ToggleOn` after this to check
    // the row.
    case EntryItemState::Activate:
      _canvasGroup->interactable = true;
      _checkBoxButton->SetInteractable(true);
      _checkBoxButton->SetNodeActive(true);
      _completeAnim->SetBool("isComplete", false);
      break;
  }
  _currentState = state;
}

void LuckyBallEntryItem::UpdateTicketNumbers(std::vector<int> numbers) {
  _numbers = std::move(numbers);
  UpdateNumbers();
}

void LuckyBallEntryItem::ToggleOn() { _checkBoxButton->SetOn(true); }

void LuckyBallEntryItem::OnClickInstaPick() {
  _numbers = GenerateLuckyBallNumbers();
  UpdateNumbers();
}

void LuckyBallEntryItem::UpdateNumbers() {
  // Texts beyond the end of the ticket are emptied, so a shorter ticket leaves no old figures
  // behind.
  for (size_t i = 0; i < _numberTextArr.size(); ++i) {
    _numberTextArr[i]->SetText(i < _numbers.size() ? std::to_string(_numbers[i]) : "");
  }
}

// ---- The view

LUMORA_COMPONENT(LuckyBallEntryView);

void LuckyBallEntryView::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_itemList", _itemList);
  b.Field("_paytable", _paytable);
  b.Field("_prevResult", _prevResult);
  b.Field("_customPick", _customPick);
  b.Field("_mainTab", _mainTab);
  b.Field("_paytableButton", _paytableButton);
  b.Field("_prevResultButton", _prevResultButton);
  b.Field("_enterButton", _enterButton);
  b.Field("_helpToggleButton", _helpToggleButton);
  b.Field("_enterEnable", _enterEnable);
  b.Field("_enterExceed", _enterExceed);
  b.Field("_gemText", _gemText);
  b.Field("_enterButtonText", _enterButtonText);
  b.Field("_dimmed", _dimmed);
  b.Handler("OnClickInstaPick", &LuckyBallEntryView::OnClickInstaPick);
  b.Handler("OnClickTabButton", &LuckyBallEntryView::OnClickTabButton);
}

void LuckyBallEntryView::OnCreate() {
  _paytableButton->onClick.Subscribe(this, [this] {
    CloseAllTabs();
    OepnPaytable();
  });
  _prevResultButton->onClick.Subscribe(this, [this] {
    CloseAllTabs();
    OpenPrevResultTab();
  });
  _enterButton->onClick.Subscribe(this, [this] { StartRoutine(EnterTickets()); });
  // Rows get indexes from 0, while the model and the ticket map number their slots from 1.
  for (int index = 0; const Ref<LuckyBallEntryItem>& item : _itemList) {
    item->Init(index++);
    item->SetToggleCallback([this](int row) { OnChangedToggleValue(row); });
  }
}

void LuckyBallEntryView::Init(LuckyBallPopup& parent) {
  _parent = &parent;
  _model = &parent.model();
  _paytable->Init(*this, *_model);
  _prevResult->Init(*this, *_model);
  _customPick->Init(*this, *_model);
}

void LuckyBallEntryView::Open() {
  // Dropped first, so that opening the view again does not leave it subscribed twice.
  User::Me().Gem.Unsubscribe(this);
  User::Me().Gem.Subscribe(this, &LuckyBallEntryView::UpdateGem);
  LuckyBallJackpotUI& jackpot = _parent->JackpotUI();
  jackpot.ToLeft(false);
  jackpot.Show();
  // Set to zero so that the amount counts up to the current prize.
  jackpot.SetTextZero();
  jackpot.SetText(_model->ProgressivePrize, kJackpotCountSeconds);
  CloseAllTabs();
  Show();
}

void LuckyBallEntryView::Close() {
  // This also ends an `EnterTickets` that is still waiting. Its last lines then don't run, so the
  // flag is reset here; otherwise the enter button would stay off the next time.
  StopAllRoutines();
  _isEntering = false;
}

void LuckyBallEntryView::Show() {
  _mainTab->SetActive(true);
  _currentTab = this;
  _currentTabType = TabType::Main;
}

void LuckyBallEntryView::Hide() {
  _helpToggleButton->SetOn(false);
  _mainTab->SetActive(false);
}

bool LuckyBallEntryView::IsOpenedPaytable() const { return _paytable->GetNode().IsActiveInScene(); }

// Hides the tabs but leaves `_currentTabType` alone; `OpenTab` relies on this to notice a second
// press on the same tab.
void LuckyBallEntryView::CloseAllTabs() {
  Hide();
  _customPick->Hide();
  _paytable->Hide();
  _prevResult->Hide();
  SetDimmed(false);
}

void LuckyBallEntryView::OpenTab(TabType type, ITabView& tab) {
  // The tab's button also closes it. The first press on the paytable opens it and records the
  // type; the second finds the same type, hides the tab and lets `Show` set the type back to
  // `Main`, so a third press opens it again.
  if (_currentTabType == type) {
    tab.Hide();
    SetDimmed(false);
    Show();
    return;
  }
  _currentTab = &tab;
  _currentTabType = type;
  SetDimmed(true);
  tab.Show();
}

void LuckyBallEntryView::OpenPrevResultTab() { OpenTab(TabType::PrevResult, *_prevResult); }

void LuckyBallEntryView::OepnPaytable() { OpenTab(TabType::Paytable, *_paytable); }

// Opens the custom pick tab for the row at `index`, counted from 0. The random pick of a row is
// the row's own `OnClickInstaPick`.
void LuckyBallEntryView::OnClickInstaPick(int index) {
  CloseAllTabs();
  OpenInstaPickTab(index);
}

void LuckyBallEntryView::OpenInstaPickTab(int index) {
  HideCurrentTab();
  _currentTab = _customPick.Get();
  _currentTabType = TabType::InstaPick;
  // Loaded before the tab is shown, so the numbers of the row edited before don't appear.
  _customPick->SetData(index, _itemList.at(index)->GetBallsInfo());
  _customPick->Show();
}

void LuckyBallEntryView::OnClickTabButton(int type) {
  switch (static_cast<TabType>(type)) {
    case TabType::Main:
      CloseAllTabs();
      Show();
      break;
    case TabType::PrevResult:
      CloseAllTabs();
      OpenPrevResultTab();
      break;
    case TabType::Paytable:
      CloseAllTabs();
      OepnPaytable();
      break;
    default: break;
  }
}

// Called by the custom pick tab on Done, with the index that it was given in `SetData`.
void LuckyBallEntryView::UpdateEntryNumbers(int index, std::vector<int> numbers) {
  _itemList.at(index)->UpdateTicketNumbers(std::move(numbers));
}

void LuckyBallEntryView::UpdateEntryDisplay() {
  UpdateEnteredTickets();
  UpdatePrevResult();
}

void LuckyBallEntryView::UpdatePrevResult() { _prevResult->UpdateDisplay(); }

void LuckyBallEntryView::UpdatePaytable(Coins prize, float duration) {
  _paytable->UpdateProgressive(prize, duration);
}

void LuckyBallEntryView::SetDimmed(bool on) { _dimmed->SetActive(on); }

void LuckyBallEntryView::HideCurrentTab() {
  if (_currentTab) _currentTab->Hide();
}

void LuckyBallEntryView::UpdateGem(int gems) {
  if (_gemText) _gemText->SetNumber(static_cast<uint64_t>(std::max(gems, 0)), true);
}

int LuckyBallEntryView::GetToggleOnCount() const {
  return static_cast<int>(
      std::ranges::count_if(_itemList, [](const auto& item) { return item->isOn(); }));
}

void LuckyBallEntryView::OnChangedToggleValue(int) { UpdateEnterButtonText(GetToggleOnCount()); }

// Maps slot numbers to joined tickets: a checked second row with 3, 9, 14, 22, 31 and 40 becomes
// "2" and "3,9,14,22,31,40". A checked row without a whole ticket is left out. No ticket at all
// gives none, so `EnterTickets` sends nothing.
std::optional<LuckyBallEntryView::TicketMap> LuckyBallEntryView::GetCheckedTicketList() const {
  TicketMap tickets;
  for (int slot = 1; const Ref<LuckyBallEntryItem>& item : _itemList) {
    if (item->isOn() && IsWholeTicket(item->GetBallsInfo())) {
      tickets[std::to_string(slot)] = Join(item->GetBallsInfo());
    }
    // Counts the rows that are passed over too, so that a ticket keeps the number of its own row.
    ++slot;
  }
  if (tickets.empty()) return std::nullopt;
  return tickets;
}

void LuckyBallEntryView::UpdateEnteredTickets() {
  // Whole tickets that the gems can pay for.
  const int affordable = std::max(User::Me().Gem.Get(), 0) / LuckyBallPopup::CONSUME_GEM;
  // `checked` counts the rows ticked so far. If the gems pay for two tickets and slot 1 is already
  // entered, slots 2 and 3 are opened and checked and the later ones are inactive. The list needs
  // a row for each of the `MAX_NUM_ENTRIES` slots, or `at` throws.
  for (int slot = 1, checked = 0; slot <= LuckyBallPopup::MAX_NUM_ENTRIES; ++slot) {
    LuckyBallEntryItem& item = *_itemList.at(slot - 1);
    if (const auto ticket = _model->CurrentMyTicketDic.find(slot);
        ticket != _model->CurrentMyTicketDic.end()) {
      item.SetData(ticket->second, LuckyBallEntryItem::EntryItemState::Complete);
    } else if (checked < affordable) {
      item.SetState(LuckyBallEntryItem::EntryItemState::Activate);
      item.ToggleOn();
      ++checked;
    } else {
      item.SetState(LuckyBallEntryItem::EntryItemState::Inactivate);
    }
  }
  // With all slots entered there is nothing left to buy, so the price is not updated.
  if (std::ssize(_model->CurrentMyTicketDic) >= LuckyBallPopup::MAX_NUM_ENTRIES) {
    _enterEnable->SetActive(false);
    _enterExceed->SetActive(true);
    _enterButton->SetInteractable(false);
    return;
  }
  _enterEnable->SetActive(true);
  _enterExceed->SetActive(false);
  _enterButton->SetInteractable(affordable > 0);
  // Comes last because it decides whether the button can be pressed, from the rows just checked.
  UpdateEnterButtonText(GetToggleOnCount());
}

void LuckyBallEntryView::UpdateEnterButtonText(int count) {
  // With no row checked it shows the price of one ticket instead of 0, while the button is off.
  const uint64_t price = static_cast<uint64_t>(std::max(count, 1)) * LuckyBallPopup::CONSUME_GEM;
  if (_enterButtonText->GetNode().IsActiveInScene()) {
    _enterButtonText->SetNumber(price, 0);
  } else {
    _enterButtonText->SetText(StringUtil::ToComma(price));
  }
  const bool full = std::ssize(_model->CurrentMyTicketDic) >= LuckyBallPopup::MAX_NUM_ENTRIES;
  // Checks `_isEntering` too, so that ticking a row during a request does not switch the button on
  // again.
  _enterButton->SetInteractable(count != 0 && !full && !_isEntering);
}

Routine LuckyBallEntryView::EnterTickets() {
  // Set until the popup has answered, so a second press can't send the same tickets twice.
  if (_isEntering) co_return;
  const std::optional<TicketMap> tickets = GetCheckedTicketList();
  if (!tickets) co_return;
  _isEntering = true;
  _enterButton->SetInteractable(false);
  co_await _parent->EnterTickets(*tickets);
  _isEntering = false;
  // Run after the flag is cleared, since it would otherwise keep the button off.
  UpdateEnterButtonText(GetToggleOnCount());
}

}  // namespace lumora
