/*
 * Lets the player edit one ticket row and shows the prize table, both as tabs of the entry view.
 * `SetData` takes a working copy and a backup of the row's numbers; toggles, clear and random pick
 * change the copy, and Done hands it back through `UpdateEntryNumbers`. The texts, the toggles and
 * the Done or Cancel image are redrawn from `_numbers` after each change. Both tabs need their
 * two-argument `Init` first, since it sets the parent that their buttons call.
 */
#include "features/minigames/lucky_ball/lucky_ball_custom_pick.h"

#include <algorithm>

#include "app/framework/counters/number_count.h"
#include "features/minigames/lucky_ball/lucky_ball_entry_view.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace lumora {

LUMORA_COMPONENT(LuckyBallCustomPick);

void LuckyBallCustomPick::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_clearButton", _clearButton);
  b.Field("_instaPickButton", _instaPickButton);
  b.Field("_doneButton", _doneButton);
  b.Field("_doneImg", _doneImg);
  b.Field("_cancelImg", _cancelImg);
  b.Field("_numberTextArr", _numberTextArr);
  b.Field("_toggleNumberArr", _toggleNumberArr);
  b.Field("_toggleOnObjArr", _toggleOnObjArr);
  b.Handler("onChangedValue", &LuckyBallCustomPick::onChangedValue);
}

void LuckyBallCustomPick::OnCreate() {
  _clearButton->onClick.Subscribe(this, &LuckyBallCustomPick::ClearNumbers);
  _instaPickButton->onClick.Subscribe(this, [this] {
    GenerateRandomNumbers();
    ShowNumbers();
    SetToggles();
  });
  _doneButton->onClick.Subscribe(this, [this] {
    // Has to run before the hand-over, because it swaps an incomplete choice for the backup.
    CheckNumbers();
    _parent->UpdateEntryNumbers(_index, _numbers);
    _parent->CloseAllTabs();
    _parent->Show();
  });
}

void LuckyBallCustomPick::Init(LuckyBallEntryView& parent, LuckyBallModel& model) {
  _parent = &parent;
  _model = &model;
}

void LuckyBallCustomPick::SetData(int index, const std::vector<int>& numbers) {
  _index = index;
  _numbers = numbers;
  _backupNumbers = numbers;
  ShowNumbers();
  SetToggles();
}

// `index` counts from 0 and the numbers from 1, so toggle 4 stands for number 5. An index outside
// the toggles throws at `at`.
void LuckyBallCustomPick::onChangedValue(int index) {
  // `SetToggles` holds this flag down while it redraws, so its own changes are not taken for the
  // player's.
  if (!_isAllowToggleNumbers) return;
  const int number = index + 1;
  const bool on = _toggleNumberArr.at(index)->IsOn();
  const bool chosen = std::ranges::find(_numbers, number) != _numbers.end();
  if (on) {
    // With six numbers chosen, a seventh toggle is switched back off and `_numbers` stays as it
    // is.
    if (std::ssize(_numbers) >= MAX_NUMBERS || chosen) {
      _toggleNumberArr[index]->SetOn(false);
      return;
    }
    _numbers.push_back(number);
  } else if (chosen) {
    std::erase(_numbers, number);
  } else {
    // The toggle is off and its number was not chosen, as after a refused seventh number: only the
    // display has to follow.
    UpdateToggleObject(index);
    UpdateButtonDisplay();
    return;
  }
  std::ranges::sort(_numbers);
  ShowNumbers();
  UpdateToggleObject(index);
  UpdateButtonDisplay();
}

void LuckyBallCustomPick::ClearNumbers() {
  _numbers.clear();
  ShowNumbers();
  SetToggles();
}

void LuckyBallCustomPick::GenerateRandomNumbers() { _numbers = GenerateLuckyBallNumbers(); }

void LuckyBallCustomPick::CheckNumbers() {
  // With four numbers picked, Done returns the six that the row had, so the button then works as a
  // cancel.
  if (std::ssize(_numbers) < MAX_NUMBERS) _numbers = _backupNumbers;
}

void LuckyBallCustomPick::ShowNumbers() {
  for (size_t i = 0; i < _numberTextArr.size(); ++i) {
    _numberTextArr[i]->SetText(i < _numbers.size() ? std::to_string(_numbers[i]) : "");
  }
}

void LuckyBallCustomPick::SetToggles() {
  _isAllowToggleNumbers = false;
  // Clears every toggle before setting the chosen ones, so none stays on from the row edited
  // before.
  for (const Ref<Toggle>& toggle : _toggleNumberArr) toggle->SetOnQuietly(false);
  for (const int number : _numbers) {
    // A number without a toggle is skipped here, though `ShowNumbers` still writes it.
    if (number >= 1 && number <= std::ssize(_toggleNumberArr)) {
      _toggleNumberArr[number - 1]->SetOnQuietly(true);
    }
  }
  for (int index = 0; index < std::ssize(_toggleNumberArr); ++index) UpdateToggleObject(index);
  _isAllowToggleNumbers = true;
  UpdateButtonDisplay();
}

void LuckyBallCustomPick::UpdateToggleObject(int index) {
  if (index < std::ssize(_toggleOnObjArr)) {
    _toggleOnObjArr[index]->SetActive(_toggleNumberArr.at(index)->IsOn());
  }
}

void LuckyBallCustomPick::UpdateButtonDisplay() {
  const bool complete = std::ssize(_numbers) == MAX_NUMBERS;
  _doneImg->SetActive(complete);
  _cancelImg->SetActive(!complete);
}

// ---- The prize table

LUMORA_COMPONENT(LuckyBallPaytable);

void LuckyBallPaytable::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_closeButton", _closeButton);
  b.Field("_progressiveTexts", _progressiveTexts);
}

void LuckyBallPaytable::Init(LuckyBallEntryView& parent, LuckyBallModel& model) {
  _parent = &parent;
  _model = &model;
  _closeButton->onClick.Subscribe(this, [this] {
    _parent->CloseAllTabs();
    _parent->Show();
  });
}

void LuckyBallPaytable::UpdatePaytables() {
  // Runs on each activation, which may come before `Init` has set the model.
  if (!_model || !GetNode().IsActiveInScene()) return;
  for (size_t row = 0; row < _progressiveTexts.size(); ++row) {
    // Null when the model holds no table; the rows below the jackpot then show a dash.
    const std::vector<int>* prizes = _model->Paytables ? &*_model->Paytables : nullptr;
    if (row == 0) {
      _progressiveTexts[row]->SetNumber(_model->ProgressivePrize, 0);
    } else if (prizes && row < prizes->size()) {
      // A negative prize would turn into a huge number in the unsigned cast, so it counts as 0.
      _progressiveTexts[row]->SetNumber(static_cast<uint64_t>(std::max((*prizes)[row], 0)), 0);
    } else {
      _progressiveTexts[row]->SetText("-");  // The server named no prize for it.
    }
  }
}

void LuckyBallPaytable::UpdateProgressive(Coins prize, float duration) {
  _progressiveTexts.at(0)->duration = duration;
  _progressiveTexts[0]->SetNumber(prize, duration);
}

}  // namespace lumora
