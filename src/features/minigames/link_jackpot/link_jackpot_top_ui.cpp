/*
 * Shows the progressive amounts of the current link group and works out which tiers the bet leaves
 * locked. `OnInitSlotUI` picks the display whose group matches the model and subscribes to the
 * amounts, and `_current` points to that display from then on. A bet change writes the lock grade
 * to the shared model, where the jackpot wheel's marks can use it, and then sets the locks on the
 * display. The arrows slide the group between its shown and tucked places.
 */
#include "features/minigames/link_jackpot/link_jackpot_top_ui.h"

#include <algorithm>

#include "app/core/lumora.h"
#include "app/core/model/element_at.h"
#include "app/core/model/lm_model.h"
#include "features/minigames/link_jackpot/link_jackpot_amount.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {
namespace {

constexpr int kUp = -1;
constexpr int kDown = 1;
constexpr float kShownY = -80;
constexpr float kTuckedY = 0;
constexpr float kSlideSeconds = 1;
constexpr int kAllLocked = 4;
constexpr size_t kBetsPerTier = 2;  // Every two places of the bet list open one tier more.

LinkJackpotModel& Model() { return Lumora::Instance().Model->LinkJackpot; }

}  // namespace

LUMORA_COMPONENT(LinkJackpotTopUI);

void LinkJackpotTopUI::JackpotDisplay::Bind(Binder& b) {
  b.Field("_groupID", _groupID);
  b.Field("_group", _group);
  b.Field("_arrowUp", _arrowUp);
  b.Field("_arrowDown", _arrowDown);
  b.Field("_miniCoin", _miniCoin);
  b.Field("_miniLock", _miniLock);
  b.Field("_minorCoin", _minorCoin);
  b.Field("_minorLock", _minorLock);
  b.Field("_majorCoin", _majorCoin);
  b.Field("_majorLock", _majorLock);
  b.Field("_grandCoin", _grandCoin);
  b.Field("_grandLock", _grandLock);
}

void LinkJackpotTopUI::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_jackpotDisplay", _jackpotDisplay);
}

// Counts down from four by one tier for every two places: places 0 and 1 give 4, 2 and 3 give 3,
// and from place 8 on the result stays 0. The `min` keeps it from going negative.
int LinkJackpotTopUI::LockGrade(std::optional<size_t> betIndex) {
  if (!betIndex) return kAllLocked;
  return kAllLocked - static_cast<int>(std::min<size_t>(*betIndex / kBetsPerTier, kAllLocked));
}

void LinkJackpotTopUI::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  const int groupID = Model().groupID;
  for (JackpotDisplay& display : _jackpotDisplay) {
    if (display._groupID != groupID) {
      display._group->SetActive(false);
      continue;
    }
    // Points into `_jackpotDisplay`, so that vector must not grow or shrink afterwards.
    _current = &display;
    display._group->SetActive(true);
    display._arrowUp->onClick.Subscribe(this, [this] { OnClickButton(kUp); });
    display._arrowDown->onClick.Subscribe(this, [this] { OnClickButton(kDown); });
    display._arrowUp->SetNodeActive(true);
    display._arrowDown->SetNodeActive(false);
  }
  // `ShowAmounts` uses `_current` without a test, so it is subscribed only when a group matched.
  if (_current) Model().progs.Subscribe(this, &LinkJackpotTopUI::ShowAmounts);
}

// A list that is short of a tier leaves that tier's text empty.
void LinkJackpotTopUI::ShowAmounts(const std::vector<Coins>& progs) {
  // Grand first, in the order of the server's list; `OnBetChange` keeps the same order for its
  // locks.
  const Ref<Text> texts[] = {_current->_grandCoin, _current->_majorCoin, _current->_minorCoin,
                             _current->_miniCoin};
  for (size_t i = 0; i < std::size(texts); ++i) {
    texts[i]->SetText(LinkJackpotAmountText(ElementAt(progs, static_cast<int>(i)).value_or(0)));
  }
}

void LinkJackpotTopUI::OnBetChange(Coins /*totalBet*/) {
  // A payline count of zero would divide by zero below.
  if (!slot || !slot->model || slot->model->paylineCount <= 0) return;
  const BaseSlotModel& game = *slot->model;
  const Coins lineBet = game.totalBet.Get() / static_cast<Coins>(game.paylineCount);
  // Takes the first bet that is not below the line bet, which relies on a list in rising order.
  // With bets 10, 20, 50 and 100, a line bet of 30 or 50 lands on place 2 and gives grade 3:
  // grand, major and minor are locked and mini is open.
  const auto found =
      std::ranges::find_if(game.betList, [lineBet](Coins bet) { return bet >= lineBet; });
  const std::optional<size_t> index =
      found == game.betList.end()
          ? std::nullopt
          : std::optional(static_cast<size_t>(found - game.betList.begin()));
  // The grade is the model's also without a panel to show it, so that the wheel marks the tiers.
  const int grade = LockGrade(index);
  Model().JackpotLockGrade = grade;
  if (!_current) return;
  const Ref<Node> locks[] = {_current->_grandLock, _current->_majorLock, _current->_minorLock,
                             _current->_miniLock};
  for (int tier = 0; tier < static_cast<int>(std::size(locks)); ++tier) {
    locks[tier]->SetActive(tier < grade);
  }
}

// The caller has to make sure that `_current` is set.
void LinkJackpotTopUI::SetArrowsEnabled(bool enabled) {
  _current->_arrowUp->SetEnabled(enabled);
  _current->_arrowDown->SetEnabled(enabled);
}

void LinkJackpotTopUI::OnClickButton(int dir) {
  if (!_current || (dir != kUp && dir != kDown)) return;
  // Off until the slide ends, so that a second press can't start another slide against the first.
  SetArrowsEnabled(false);
  SlideYTo(_current->_group, dir == kUp ? kTuckedY : kShownY, kSlideSeconds)
      .Ease(Ease::InOutQuad)
      .OnComplete({this, [this, dir] {
                     // The arrow that was pressed gives way to the opposite one: after a slide up,
                     // only the down arrow is left.
                     _current->_arrowUp->SetNodeActive(dir == kDown);
                     _current->_arrowDown->SetNodeActive(dir == kUp);
                     SetArrowsEnabled(true);
                   }});
}

}  // namespace lumora
