/*
 * Gives SlotCelebrationPopup the animation, sounds and times of a jackpot, and decides when it may
 * be closed. SetArguments stores the win and prepares the controls, ChooseShow describes the show,
 * and CheckAutoCloseCoroutine runs the end of it.
 */
#include "account/slot_popups/slot_jackpot_default_popup.h"

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/net/user/user.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr float kPauseBeforeUnlock = 3;

}  // namespace

LUMORA_COMPONENT(SlotJackpotDefaultPopup);

void SlotJackpotDefaultPopup::Bind(Binder& b) {
  SlotCelebrationPopup::Bind(b);
  b.Field("_sfxJackpot", _sfxJackpot);
  b.Field("_sfxJackpotEnd", _sfxJackpotEnd);
  b.Field("_skipFixedTime", _skipFixedTime);
  b.Field("_coinsTextDuration", _coinsTextDuration);
}

void SlotJackpotDefaultPopup::SetArguments(const SlotJackpotArguments& arguments) {
  SetWin(arguments.winCoin, arguments.durationTime);
  // A guest gets false here, whatever the model holds for jackpots.
  PrepareControls(!User::Me().IsGuest() && Lumora::Instance().Model->ShareChecked.Jackpot);
}

SlotCelebrationPopup::Show SlotJackpotDefaultPopup::ChooseShow() const {
  return {.parameter = "isJackpot",
          .state = "jackpot",
          .countTime = _coinsTextDuration,
          .skipTime = _skipFixedTime,
          .sound = _sfxJackpot,
          .endSound = _sfxJackpotEnd,
          .feed = ShareFeed::FeedType::SlotJackpot};
}

// The close button stays locked until 3 seconds after the count has ended. The auto-close starts
// in the same step as the unlock, with no further pause.
Routine SlotJackpotDefaultPopup::CheckAutoCloseCoroutine() {
  co_await UntilCounted();
  co_await Seconds(kPauseBeforeUnlock);
  UnlockCloseButton();
  StartAutoClose();
}

}  // namespace lumora
