/*
 * Plays a spin's win display and a jackpot's popup, steered throughout by the style from
 * `GetJackpotStyle`. The display ends in one of three ways: at once when there is nothing to hit,
 * without the plain count for a big win or jackpot, or with the win counted up and held. A replay
 * or an outlasting count sound started for a jackpot is stopped in `ShowJackpotPopup`, so such a
 * style needs that call after the display.
 */
#include "slot/kit/runs/coin_up_jackpot_machine.h"

#include "framework/sound/sound_manager.h"
#include "slot/kit/popups/result_popup.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {

Routine CoinUpJackpotMachine::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const JackpotStyle style = GetJackpotStyle();
  const bool isJackpot = IsJackpot(spinData);
  const bool isBig = IsBigWin(WinOf(spinData));
  const RowsByReel hits = HitCellsOf(spinData);
  if (hits) {
    if (style.marksHits) HitSymbols(hits);
    DrawPaylinesAll();
    if (!isJackpot && !isBig) PlayWinAndStopSFXSequence();
  }
  const WinAmounts amounts = WinAmountsOf(spinData);
  if (isBig || isJackpot) {
    if (style.replaysBehindPopup) StartBigWinLoop();
    if (isJackpot) co_await Inline(CountJackpotUp(amounts.shown));
    co_return;
  }
  CountUpWin(amounts);
  if (hits) co_await Inline(HoldStep());
  DoSkipHitAllSymbols();
}

Routine CoinUpJackpotMachine::CountJackpotUp(Coins coins) {
  const JackpotStyle style = GetJackpotStyle();
  SoundManager& music = SoundManager::Instance();
  if (style.pausesMusic) music.PauseBGM();
  if (!style.countSound.empty()) PlaySound(style.countSound, {.repeat = kEndlessRepeat});
  if (style.withWinSound) PlayWinSFX();
  // Started, not awaited, so that the lines can clear and the pays replay while the coins still
  // count; `co_await count` joins it further down.
  const RoutineHandle count = StartRoutine(OpenCoinUpPopup(coins, style.coinUpSound, {}, {}));
  if (style.replaysDuringCount) {
    // This wait is not cut short by a coin-up that closes sooner, so the sounds and the music are
    // not put back before it is over.
    co_await Seconds(winDurationTime + winDelayTime);
    ClearPaylines();
    StartLoopHitSymbolsAndDrawPaylines();
  }
  co_await count;
  if (style.withWinSound) StopWinSFX();
  if (!style.countSound.empty() && !style.countSoundOutlastsCount) StopSound(style.countSound);
  if (style.pausesMusic) music.ResumeBGM();
}

Routine CoinUpJackpotMachine::ShowJackpotPopup(Coins coins) {
  const JackpotStyle style = GetJackpotStyle();
  if (!style.popupSound.empty()) PlaySound(style.popupSound);
  co_await ShowPopup<JackpotWinPopup>(std::string(style.popupId), coins,
                                      SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME);
  if (style.stopsPopupSound) StopSound(style.popupSound);
  if (style.countSoundOutlastsCount && !style.countSound.empty()) StopSound(style.countSound);
  if (style.replaysBehindPopup) StopBigwinLoopHitSymbolsAndDrawPaylines();
}

}  // namespace lumora
