/*
 * Sets how the machine's popups open, time out and respond to the space key. Most adjust one step
 * of a base popup and leave the rest to it. The wheel popup has a sequence of its own: it slides
 * in, unlocks, waits for a start, turns to the value given to Init and closes itself.
 */
#include "games/slot07/slot7_popups.h"

#include "app/net/user/user.h"
#include "games/slot07/wheel_table.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

constexpr float kWheelArriveSeconds = 0.5f;
constexpr float kWheelPrizeShownSeconds = 2.7f;

}  // namespace

LUMORA_COMPONENT(Slot7_FreespinsPopup);
LUMORA_COMPONENT(Slot7_FreespinsRetriggerPopup);
LUMORA_COMPONENT(Slot7_BonusPickPopup);
LUMORA_COMPONENT(Slot7_FreespinsResultPopup);
LUMORA_COMPONENT(Slot7_JackpotPopup);
LUMORA_COMPONENT(Slot7_WheelBonusPopup);

void Slot7_FreespinsPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("sfxStart", sfxStart);
}

void Slot7_BriefPopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  // The shorter time counts: 30 seconds asked of a popup with 1.1 gives 1.1, and 0.5 stays 0.5.
  GamePopup::Init(std::min(autoCloseDelay, m_seconds), std::move(onCloseCallback));
}

void Slot7_FreespinsResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("bBiggerThanTotalBet", bBiggerThanTotalBet);
}

void Slot7_FreespinsResultPopup::onSpaceInput() {
  // Guests get a plain close, even with the flag set.
  if (bBiggerThanTotalBet && !User::Me().IsGuest()) {
    ShareWin();
  } else {
    Close();
  }
}

void Slot7_JackpotPopup::Init(Coins nJackpotWon, int nJackpotType, float autoCloseDelay,
                              CloseCallback onCloseCallback) {
  ShowTier(nJackpotType);
  JackpotWinPopup::Init(nJackpotWon, autoCloseDelay, std::move(onCloseCallback));
}

void Slot7_WheelBonusPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("Wheel", Wheel);
  b.Field("WheelIntro", WheelIntro);
  b.Field("WheelPannel", WheelPannel);
  b.Field("anmWheel", anmWheel);
  b.Handler("onWheelStart", &Slot7_WheelBonusPopup::onWheelStart);
}

void Slot7_WheelBonusPopup::Init(int WheelValue, float autoCloseDelay,
                                 CloseCallback onCloseCallback) {
  m_wheelValue = WheelValue;
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

Routine Slot7_WheelBonusPopup::Opening() {
  HideNodes({WheelIntro, anmWheel->GetNode()});
  co_await MoveYTo(Wheel, 0, kWheelArriveSeconds);
  ShowNodes({WheelIntro});
  // Input opens only after the wheel has arrived, so it cannot be started while still sliding in.
  EnableSpace();
  Unlock();
}

void Slot7_WheelBonusPopup::onWheelStart() {
  // The lock taken below lasts for the whole turn, so a second click or space press does not start
  // another SpinWheel.
  if (IsLocked()) return;
  Lock();
  HideNodes({WheelIntro});
  ShowNodes({anmWheel->GetNode()});
  anmWheel->Loop("loop");
  StartRoutine(SpinWheel());
}

Routine Slot7_WheelBonusPopup::SpinWheel() {
  slot7_wheel::TurnTo(*WheelPannel, m_wheelValue);
  // TurnTo is not awaited, so this wait must match the length of the turn before "select" marks
  // the prize.
  co_await Seconds(slot7_wheel::kTurnSeconds);
  anmWheel->Loop("select");
  co_await Seconds(kWheelPrizeShownSeconds);
  Unlock();
  Close();
}

}  // namespace lumora
