/*
 * Shows the progressive's amounts, the free spin counter and the skeleton animation that goes with
 * them. Amounts come in two ways: from the model through a subscription made when the UI is set
 * up, and from the machine as its flying coins land. Both turn to UpdateAnimation when there is
 * nothing to show, and that method can replace the first amount with words.
 */
#include "games/slot85/slot85_displays.h"

#include "app/framework/counters/number_count.h"
#include "games/slot85/slot85.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"

namespace lumora {
namespace {

// Indexed by the integer value of SkelType, so the order here must follow the enum's.
constexpr const char* kSkelNames[] = {"Default", "Collect", "PickStart", "pickResult", "GoodLuck"};

}  // namespace

LUMORA_COMPONENT(Slot85_SpriteNumberCount);
LUMORA_COMPONENT(Slot85_ProgressiveHUD);

void Slot85_ProgressiveHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_skelArr", _skelArr);
  b.Field("_jackpotCoinTextList", _jackpotCoinTextList);
  b.Field("_freeObj", _freeObj);
  b.Field("_freeCountText", _freeCountText);
  b.Field("_textWinAnimator", _textWinAnimator);
}

void Slot85_ProgressiveHUD::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  _slot74 = slot ? slot.As<Slot85>() : nullptr;
  // Set before subscribing, so that the first notice is treated as the first. Cancelling drops the
  // subscription of an earlier setup.
  _isFirst = true;
  m_progs.Cancel();
  if (slot) m_progs = slot->model->progs.SubscribeToChanges(this, &Slot85_ProgressiveHUD::OnProgs);
}

// A progressive of 0 wishes luck in place of the amounts.
void Slot85_ProgressiveHUD::OnProgs(const Progs& progs) {
  // Stops at the first 0: for 500, 0, 300 the first text gets 500 and is then overwritten by the
  // luck text, and the third is not touched.
  for (int i = 0; i < std::ssize(_jackpotCoinTextList) && i < progs.size(); ++i) {
    if (progs[i] == 0) {
      UpdateAnimation(SkelType::GoodLuck);
      _isFirst = false;
      return;
    }
    if (_jackpotCoinTextList[i]) _jackpotCoinTextList[i]->SetNumber(progs[i], !_isFirst);
  }
  _isFirst = false;
}

void Slot85_ProgressiveHUD::OnFreespinActive(bool value) {
  if (_freeCountText) _freeCountText->SetText("");
  if (_freeObj) _freeObj->SetActive(value);
  SlotUIModule::OnFreespinActive(value);
}

void Slot85_ProgressiveHUD::OnFreespinProgress(int current, int total) {
  // Spins left: 3 of 10 shows 7, and a current beyond the total shows 0.
  if (_freeCountText) _freeCountText->SetText(std::to_string(std::max(total - current, 0)));
  SlotUIModule::OnFreespinProgress(current, total);
}

void Slot85_ProgressiveHUD::ShowFreespinBoard() {
  if (_freeObj) _freeObj->SetActive(true);
}

void Slot85_ProgressiveHUD::HideFreespinBoard() {
  if (_freeObj) _freeObj->SetActive(false);
}

// Without a progressive in the model the coins alone are shown.
void Slot85_ProgressiveHUD::UpdateProgressive(Coins coin) {
  const Coins progressive = slot ? slot->model->progs.Get().Get(0, 0) : 0;
  const Coins value = coin + progressive;
  if (value == 0) {
    UpdateAnimation(SkelType::GoodLuck);
  } else if (!_jackpotCoinTextList.empty() && _jackpotCoinTextList[0]) {
    _jackpotCoinTextList[0]->SetNumber(value, true);
  }
}

// `winCoin` matters only for pickResult, where 0 stands for a win of free games. The animator's
// flag set there holds until Default clears it.
void Slot85_ProgressiveHUD::UpdateAnimation(SkelType type, Coins winCoin, bool loop) {
  const Ref<NumberCount> first = _jackpotCoinTextList.empty() ? nullptr : _jackpotCoinTextList[0];
  switch (type) {
    case SkelType::GoodLuck:
      if (first) first->SetText(kGoodLuck);
      break;
    case SkelType::pickResult:
      if (first) {
        if (winCoin != 0) {
          first->SetNumber(winCoin, 0);
        } else {
          first->SetText(kFreeGames);
        }
      }
      if (_textWinAnimator) _textWinAnimator->SetBool(ANIM_BOOL, true);
      break;
    case SkelType::Default:
      if (_textWinAnimator) _textWinAnimator->SetBool(ANIM_BOOL, false);
      break;
    default: break;
  }
  if (!_skelArr.empty() && _skelArr[0]) _skelArr[0]->Play(kSkelNames[static_cast<int>(type)], loop);
}

}  // namespace lumora
