#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot80/slot80.h"
#include "games/slot80/slot80_displays.h"
#include "games/slot80/slot80_popups.h"
#include "slot/kit/displays/jackpot_pay.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {

namespace {

constexpr float kMusicFade = 0.5f;
constexpr float kGamePopupDim = 0.5f;
constexpr float kJackpotCoinUpSeconds = 12;  // The jackpot's coins count up for a shorter while.

// The progressive that a pay's "jackpot" bit names: 1, 2, 4, 8 and 16 for the first five.
int ProgOfJackpotBit(int jackpot) {
  constexpr int kResettingProgs = 5;
  for (int i = 0; i < kResettingProgs; ++i) {
    if (jackpot == 1 << i) return i;
  }
  return -1;
}

}  // namespace

// Six bucks or more start the jackpot's sequence in the big win's place; the result waits for it
// once the win display is done.
Routine Slot80::BucksCoroutine(SpinResult spinData) {
  if (bucksType == ResultBucksType::NONE) co_return;
  if (bucksType == ResultBucksType::NO_RESPIN && model->isRespinTrigger()) co_return;
  int bucks = 0;
  for (const PaylineHitInfo& pay : spinData.paylineHitDataList) bucks = std::max(bucks, pay.bucks);
  if (bucks < minimumBucksCount) co_return;
  PlayBucksSFX();
  bigWinCoroutine = StartRoutine(OpenBucksPopup(bucks));
}

Routine Slot80::OpenBucksPopup(int bucks) {
  StartLoopHitSymbolsAndDrawPaylines();
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
  bucks = std::min(bucks, kMostJackpotBucks);
  if (_jackpotUI) _jackpotUI->PlayJackpot(bucks);
  UpdateJackpotProgressNumber();
  if (!model->spinResult) co_return;
  const SpinResult result = *model->spinResult;
  // The popups tell of the jackpot, the lanterns' pays; what else the spin won is on the win box,
  // which holds the run's total in free spins.
  const Coins jackpot = _bonusInfo.BucksPay;
  co_await Inline(OpenCoinUpPopup(jackpot, /*sound=*/true, {}, {}, kJackpotCoinUpSeconds));
  OnWinSpin(model->isFreeSpin.Get() ? model->totalFreespinWinCoin.Get()
                                    : JackpotSpinWinOf(result, _bonusInfo.BonusPay),
            0);
  co_await ShowNewPopupWith<Slot80_JackpotPopup>(
      *this, PopupEntry{.templateName = POPUP_JACKPOT, .dim = kGamePopupDim},
      [bucks, jackpot, bet = model->totalBet.Get()](Slot80_JackpotPopup& popup) {
        popup.Init(bucks, jackpot, bet, SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME, {}, false);
      });
  if (model->isFreeSpinStart.Get() && _jackpotUI) _jackpotUI->StopJackpot();
  UpdateJackpotProgress();
}

void Slot80::UpdateJackpotProgressNumber() {
  if (!model->spinResult) return;
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    if (pay.bucks < kLeastJackpotBucks) continue;
    const int index = ProgOfJackpotBit(pay.jackpot);
    model->progs.Set(WithJackpotAmount(model->progs.Get(), index, pay.prog));
    return;
  }
}

Routine Slot80::OpenFreeGamePopup() {
  co_await ShowNewPopupWith<Slot80_FreeStartPopup>(
      *this, PopupEntry{.templateName = POPUP_FREE_START, .dim = kGamePopupDim},
      [spins = model->freeSpins.Get()](Slot80_FreeStartPopup& popup) {
        popup.Init(spins, SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME);
      });
}

Routine Slot80::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
  const Coins bet = model->totalBet.Get();
  co_await ShowNewPopupWith<Slot80_FreeEndPopup>(
      *this, PopupEntry{.templateName = POPUP_FREE_END, .dim = kGamePopupDim},
      [winCoins, bet](Slot80_FreeEndPopup& popup) {
        popup.Init(winCoins, bet, SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME, {}, winCoins < bet);
      });
}

}  // namespace lumora
