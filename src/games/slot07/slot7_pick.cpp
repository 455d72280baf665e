// The pick. Whichever symbol is picked shows the first of `extras`; the others show the other two.

#include "framework/counting/animated_number_count.h"
#include "games/slot07/slot7.h"
#include "games/slot07/slot7_popups.h"
#include "platform/scene/random.h"
#include "platform/ui/button.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// The picked symbol goes from kWaitingForTap through kOpening to kShowingPrize, while those on the
// other two reels end in kPassedOver.
constexpr SymbolState kWaitingForTap = SymbolState::ETC_3;
constexpr SymbolState kPassedOver = SymbolState::ETC_4;
constexpr SymbolState kOpening = SymbolState::ETC_1;
constexpr SymbolState kShowingPrize = SymbolState::ETC_2;

// High enough to outlast the wait; onChooseBonus stops the sound.
constexpr int kWaitingSoundRepeats = 1000;
constexpr float kAlarmSeconds = 2.1f;
constexpr float kOpeningSeconds = 0.3f;
constexpr float kCountSoundDelay = 0.25f;
constexpr float kCountSoundSeconds = 1.5f;
constexpr float kPauseBeforeMissedPrizes = 0.1f;
constexpr float kAllPrizesShownSeconds = 2.5f;

}  // namespace

// Without a prize for each reel there is nothing to show. The result is paid all the same.
bool Slot7::IsPickWon() const {
  // Checks reels 0 to 2. The size test is what makes reading extras 0, 1 and 2 valid in
  // showBonusPrize and ShowMissedPrizes.
  return HasBonusSymbolsUpTo(kPickReelCount - 1) && ResultExtras().size() >= kPickReelCount;
}

Routine Slot7::ShowBonusSymbols() {
  StopLoopHitSymbolsAndDrawPaylines();
  ClearPaylines();
  ResetSymbols(false);
  m_ReelController->SetSymbolsStateOnAllReels(kBonusSymbol, SymbolState::HIT, SymbolState::NO_HIT);
  PlaySound("sfxBonusAlarm");
  co_await Seconds(kAlarmSeconds);
  co_await showBonusPickPopup();

  for (int reel = 0; reel < kPickReelCount; ++reel) changeBonusSymbolToTapWaiting(reel);
  PlaySound("sfxBonusPickWaiting", {.repeat = kWaitingSoundRepeats});
  // From here on StopSpin chooses a reel instead of stopping a spin, so the buttons are put in
  // place first.
  m_pick.Offer(kPickReelCount);
  // The flag is set at the end of ChooseAfterProc, not at the tap, so this also waits for the
  // prizes and the win count.
  co_await Until([this] { return isBonusTapDone; });
}

Routine Slot7::showBonusPickPopup() {
  return ShowPopup<Slot7_BonusPickPopup>(kPickPopup, nAutoCloseTimeForPopup);
}

void Slot7::changeBonusSymbolToTapWaiting(int nReelIdx) {
  Reel& reel = m_ReelController->GetReel(nReelIdx);
  reel.SetAllSymbolsState(kBonusSymbol, kWaitingForTap, kPassedOver);
  Button& button = *m_reelDisplays.at(nReelIdx).pickButton;
  for (const auto& [cell, symbol] : VisibleSymbols(reel)) {
    if (symbol->ID() != kBonusSymbol) continue;
    // The button is shared by the whole reel and moves onto the bonus symbol, wherever that has
    // landed.
    button.GetNode().SetWorldPosition(symbol->GetNode().WorldPosition());
    button.SetNodeActive(true);
    button.SetInteractable(true);
  }
}

void Slot7::StopSpin(bool forceStop) {
  if (m_pick.IsOffered()) {
    // The upper bound is excluded, giving reel 0, 1 or 2. The choice then takes the same path as a
    // tap.
    onChooseBonus(Random::Range(0, kPickReelCount));
  } else {
    VeskSlotMachine::StopSpin(forceStop);
  }
}

void Slot7::onChooseBonus(int nReelIdx) {
  // Lets a single choice through. A second tap, or a stop after a tap, ends here, so
  // ChooseAfterProc runs once for each offer.
  if (!m_pick.Take(nReelIdx)) return;
  StopSound("sfxBonusPickWaiting");
  PlaySound("sfxBonusPickTap");
  for (const ReelDisplays& reel : m_reelDisplays) reel.pickButton->SetInteractable(false);
  StartRoutine(ChooseAfterProc(nReelIdx));
}

Routine Slot7::ChooseAfterProc(int nSelectedReel) {
  for (int i = 0; i < kPickReelCount; ++i) {
    if (i != nSelectedReel)
      m_ReelController->GetReel(i).SetAllSymbolsState(kBonusSymbol, kPassedOver);
  }
  for (const auto& [cell, symbol] : VisibleSymbols(m_ReelController->GetReel(nSelectedReel))) {
    if (symbol->ID() != kBonusSymbol) continue;
    // Runs beside the sounds below: the symbol opens for 0.3 seconds and then counts, while this
    // routine waits 0.25 + 1.5 + 0.1 = 1.85 seconds before showing the missed prizes.
    StartRoutine(showBonusPrize(nSelectedReel, symbol));
    // One symbol is enough; opening a second would restart the same counter.
    break;
  }

  co_await Seconds(kCountSoundDelay);
  PlaySound("sfxNormalWinCount");
  co_await Seconds(kCountSoundSeconds);
  StopSound("sfxNormalWinCount");
  PlaySound("sfxNormalWinCountStop");
  co_await Seconds(kPauseBeforeMissedPrizes);

  m_ReelController->GetReel(nSelectedReel).SetAllSymbolsState(kBonusSymbol, kShowingPrize);
  ShowMissedPrizes();
  co_await Seconds(kAllPrizesShownSeconds);

  co_await Inline(ShowPickWin());
  // Must stay last, as it releases ShowBonusSymbols and with it the rest of ResultState.
  isBonusTapDone = true;
}

Routine Slot7::showBonusPrize(int nReel, Ref<Symbol> picked) {
  picked->SetState(kOpening);
  co_await Seconds(kOpeningSeconds);
  picked->SetState(kShowingPrize);
  AnimatedNumberCount& prize = *m_reelDisplays.at(nReel).wonPrize;
  prize.SetNodeActive(true);
  // Goes to zero without counting, so the count below starts there and not at the previous pick's
  // prize.
  prize.SetNumber(0, false);
  prize.SetNumber(ResultExtras()[0], true);
}

void Slot7::ShowMissedPrizes() {
  int nextPrize = 1;
  // Prizes are dealt in the order of PassedOver. If reel 1 is picked and the list is 0, 2, reel 0
  // shows extras[1] and reel 2 shows extras[2].
  for (const int i : m_pick.PassedOver()) {
    AnimatedNumberCount& prize = *m_reelDisplays[i].missedPrize;
    prize.SetNodeActive(true);
    prize.SetNumber(ResultExtras()[nextPrize++], false);
  }
}

Routine Slot7::ShowPickWin() {
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, /*ignoreStickySymbols=*/false);
  // Takes the pick's backgrounds, buttons and prizes away before the bonus symbols are lit for the
  // final count.
  turnOffBonusGameResources();
  const SpinResult result = model->spinResult.value();
  RoutineHandle bigWin;
  // The popup runs beside the win count, and the await at the end keeps the result from going on
  // while it is still open.
  if (IsBigWin(result.totalWinCoin)) bigWin = StartRoutine(OpenBigwinPopup(result.totalWinCoin));
  co_await HitSymbolsAndDrawPaylinesCoroutine(result, PayType::BonusSymbols,
                                              /*bShowInstant=*/false);
  co_await bigWin;
}

}  // namespace lumora
