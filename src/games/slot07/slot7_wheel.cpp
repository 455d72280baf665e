// The wheel. It comes in over the reels, waits to be started, and stops on the first of `extras`.

#include "games/slot07/slot7.h"
#include "games/slot07/slot7_popups.h"
#include "games/slot07/wheel_table.h"
#include "platform/animation/skeleton.h"
#include "platform/input/input.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// The waits in the routines below run beside tweens that nobody awaits, so a move or fade and the
// wait after it share one constant. Change the two together.
constexpr float kArriveSeconds = 0.5f;
constexpr float kIntroFadeSeconds = 0.7f;
constexpr float kPauseBeforeTurn = 0.5f;
constexpr float kPauseAfterTurn = 0.1f;
constexpr float kWinEchoDelays[] = {0.9f, 1.8f};
constexpr float kPrizeShownSeconds = 2.7f;
constexpr float kLeaveSeconds = 1;
constexpr float kPauseAfterLeaving = 0.2f;

}  // namespace

// The first of `extras` is a prize, of the wheel or of the pick.
bool Slot7::checkJackpot() const {
  const int64_t value = ResultExtras().Get(0);
  // JackpotTypeOf turns -9, -8 and -7 into 0, 1 and 2, and an index of 0 still counts because the
  // optional is tested, not its number. Free spins (-1) and 0 are no prize.
  return value > 0 || slot7_wheel::JackpotTypeOf(value);
}

bool Slot7::IsWheelPrizeWon() const {
  // A pick whose prizes were cut short must not pass for a wheel.
  const bool isPickAlone =
      HasBonusSymbolsUpTo(kPickReelCount - 1) && !checkSymbolInReel(kWheelReel, kWheelSymbol);
  return ResultExtras().size() == 1 && checkJackpot() && !isPickAlone;
}

Routine Slot7::JackpotPopupCoroutine() {
  co_await ShowScatterSymbols();
  // Returns only when the wheel has left the screen, so the prize is shown and paid after the
  // turn.
  co_await WheelBonusCoroutine();
  if (const std::optional<int> type = slot7_wheel::JackpotTypeOf(ResultExtras()[0])) {
    co_await Inline(ShowWheelJackpot(*type));
  } else {
    co_await Inline(ShowWheelCoins());
  }
}

Routine Slot7::ShowWheelJackpot(int type) {
  const Coins amount = model->spinResult.value().progs.Get(type, getJackpotPrize());
  m_jackpotMarks.at(type)->SetNodeActive(true);
  co_await OpenCoinUpPopup(amount, /*sound=*/true, {}, {});
  co_await ShowPopup<Slot7_JackpotPopup>(kJackpotPopup, amount, type, nAutoCloseTimeForPopup);
}

Routine Slot7::ShowWheelCoins() {
  const Coins prize = getJackpotPrize();
  if (IsBigWin(prize)) {
    co_await OpenBigwinPopup(prize);
  } else {
    PlayWinSFX();
    OnWinSpin(prize);
    co_await Seconds(winDurationTime);
    StopWinSFX();
    PlayWinStopSFX();
  }
  bEarned = true;
  // Outside free spins this pays the whole earning of the result, not just the wheel's prize.
  if (!model->isFreeSpin.Get()) EarnCoin(model->spinResult.value().totalEarnCoin);
}

Routine Slot7::WheelBonusCoroutine() {
  StopLoopHitSymbolsAndDrawPaylines();
  ClearPaylines();
  SoundManager::Instance().StopBGM();
  // Still true from an earlier wheel, it would let the wait at the end pass at once.
  isWheelTapDone = false;

  ShowNodes({WheelDarkBG, Wheel});
  // Taken before the move, since SpinWheel sends the wheel back to this position.
  xPosWheel = Wheel->LocalPosition();
  PlaySound("sfxWheelIntro");
  MoveYTo(Wheel, 0, kArriveSeconds);
  co_await Seconds(kArriveSeconds);

  m_ReelController->SetSymbolsStateOnAllReels(kWheelSymbol, SymbolState::NORMAL);
  ShowNodes({WheelIntro});
  CanvasGroup& intro = WheelIntro->GetOrAdd<CanvasGroup>();
  intro.SetAlpha(0);
  FadeTo(intro, 1, kIntroFadeSeconds);
  co_await Seconds(kIntroFadeSeconds);

  // Set only after the intro has faded in, so an earlier press of Space does nothing.
  m_isWheelBonus = true;
  co_await Until([this] { return isWheelTapDone; });
}

void Slot7::OnFrame() {
  if (m_isWheelBonus && Input::KeyWentDown(Key::Space) && ResultExtras().size() == 1) {
    onWheelStart();
  }
}

void Slot7::onWheelStart() {
  // Clears the flag as it tests it, so a second press can't start a second SpinWheel.
  if (!std::exchange(m_isWheelBonus, false)) return;
  HideNodes({WheelIntro, WheelDarkBG});
  ShowNodes({WheelDarkBGAfterStart, anmWheel->GetNode()});
  PlaySound("sfxWheelBGM");
  anmWheel->Loop("loop");
  StartRoutine(SpinWheel());
}

Routine Slot7::SpinWheel() {
  ShowNodes({NeedleWheel});
  co_await Seconds(kPauseBeforeTurn);

  // For a value of 1300, segment 2 of 20, the panel turns 2 * 18 + 720 - 1 = 755 degrees.
  slot7_wheel::TurnTo(*WheelPannel, ResultExtras()[0]);
  PlaySound("sfxWheelSpin");
  co_await Seconds(slot7_wheel::kTurnSeconds + kPauseAfterTurn);

  StopSound("sfxWheelSpin");
  StopSound("sfxWheelBGM");
  PlaySound("sfxWheelWin1");
  // The echoes come 0.9 and 1.8 seconds in, before the stop at 2.7.
  for (const float delay : kWinEchoDelays) PlaySound("sfxWheelWin2", {.delay = delay});
  anmWheel->Loop("select");
  co_await Seconds(kPrizeShownSeconds);

  StopSound("sfxWheelWin2");
  HideNodes({NeedleWheel, anmWheel->GetNode()});
  PlaySound("sfxWheelOutro");
  MoveTo(Wheel, xPosWheel, kLeaveSeconds);
  co_await Seconds(kLeaveSeconds + kPauseAfterLeaving);

  // Releases WheelBonusCoroutine. Nothing after this line suspends, so the panel is back at rest
  // for the next TurnTo.
  isWheelTapDone = true;
  WheelPannel->SetLocalRotation({});
  HideNodes({WheelDarkBGAfterStart, Wheel});
  if (IsDoubledSpin()) PlayFreespinBGM();
}

}  // namespace lumora
