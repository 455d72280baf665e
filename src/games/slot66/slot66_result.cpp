// The result of a spin: its wins, the big win after them, the wheel, and the features that the
// answer starts; the jackpot's show and the game's popups.
#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot66/slot66.h"
#include "games/slot66/slot66_displays.h"
#include "games/slot66/slot66_popups.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/runs/jackpot_celebration.h"

namespace lumora {
namespace {

// Takes a finished spin through its result: wins, big win, wheel, then the coin respin or the
// ordinary payment. The coin respin and the wheel call back into this code for the jackpot show,
// the popups and the feature introductions, and await them, so the steps follow one another. The
// expanded-wild overlays are shared state: a respin places them, lighting symbols and adding free
// spins check whether they cover the board, and they go once no further respin is triggered.
constexpr float kPopupSeconds = 30;
constexpr float kSkeletonFadeIn = 0.3f;
constexpr float kSkeletonFadeDelay = 0.1f;
constexpr float kIntroFadeOut = 0.3f;
constexpr float kOverlayFadeOut = 0.3f;
// Keeps a press meant for the step before from ending the jackpot's count as it begins.
constexpr float kJackpotSkipIgnored = 1;
constexpr float kLeastSkipWait = 0.33f;

}  // namespace

// The big-win popup comes after the multiplied and bucks steps; a coin respin shows no wins of
// its own, and goes straight to its feature. Sticky symbols stay through the last spin of a respin
// too, and a skipped result runs no skip of its own.
Routine Slot66::ResultState() {
  const SpinResult spinData = MakeResultCurrent();
  if (removeAllStickySymbolsNoRespin && ContainsStickySymbols() && !model->isRespin()) {
    RemoveAllStickySymbols();
  }
  ResetSymbolsForResult();
  // Set again only by the coin respin step below, so the flag speaks for this result alone.
  retriggerCoinRespin_ = false;
  const Coins win = WinOf(spinData);
  WeighWin(win);

  if (IsCoinRespin()) {
    ClearPaylines();
  } else {
    co_await Inline(ShowWins(spinData));
    co_await Inline(CelebrateBigWinOverReplay(win));
    ClearPaylines();
    // The wheel has to come before the features: its last landing may lead into one, and the coin
    // respin checks the wheel's landings to choose its start.
    co_await Inline(StartMinigame(spinData));
  }

  // A run is the free spins' or the coin respin's, by its kind.
  const bool coinRun = model->isFreeSpin.Get() && model->freekind.Get() == 2;
  // A coin respin is not paid spin by spin; its closing step credits the whole total at once.
  if (coinRun) {
    co_await Inline(CoinRespinCoroutine(spinData));
  } else if (!model->isFreeSpin.Get() || model->freekind.Get() == 1) {
    co_await Inline(PayResult(spinData, spinData.totalEarnCoin));
  }
  if (!model->isRespinTrigger()) HideExpandWild();
  co_await Inline(FinishResult(spinData));
}

// The engine's display, but a big win only lights its symbols and lines: its popup follows.
Routine Slot66::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const bool lines = hitSymbolsAllType == ResultHitSymbolsAllType::PAYLINES;
  // For the paylines type only the hits on lines light up; the other types use the full hit list.
  const RowsByReel hits =
      lines ? spinData.hitReelIndexListExceptNotExistLine : spinData.hitReelIndexList;
  if (hits) {
    HitSymbols(hits, true, 0, 0, false);
    DrawPaylinesAll();
    if (!_isBigwin) PlayWinAndStopSFXSequence();
  }
  // In a run the box shows the run's total less this result's share of it, plus what it shows.
  const WinAmounts amounts = WinAmountsOf(spinData);
  const Coins coins = amounts.instant;
  const Coins meter = amounts.shown;
  if (_isBigwin) co_return;
  // During free spins a spin without a win leaves the meter alone; in the base game a nonzero
  // amount is written in any case.
  if (meter != 0 && (coins != 0 || !model->isFreeSpin.Get())) {
    m_SpinWinCoin = meter;
    OnWinSpin(meter);
  }
  if (coins != 0) {
    m_EarnCoin = coins;
    ShowInstantWinCoins(coins);
  }
  // With nothing lit there is nothing to hold on screen, so the display ends at once.
  if (!hits) {
    DoSkipHitAllSymbols();
    co_return;
  }
  co_await Inline(HoldWinDisplay(winDurationTime + winDelayTime));
  DoSkipHitAllSymbols();
}

bool Slot66::IsBoardCovered() const {
  // True only if the answer has at least one extra for each cell, which lets callers read the
  // extras by row and reel. The overlay's active flag counts, so the board is still covered while
  // the overlay fades out.
  return model->isRespin() && ExpandWild_1 && ExpandWild_1->GetNode().IsActiveSelf() &&
         m_CurrentSpinResult &&
         m_CurrentSpinResult->extras.size() >= model->reelRow() * model->reelColumn();
}

// Under an expanded wild nothing lights; the overlay plays its win instead.
void Slot66::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                        int otherIndex, bool ignoreStickySymbols) {
  if (!hitIndexList || m_ReelController->IsSpin()) return;
  const bool covered = IsBoardCovered();
  const int reels = m_ReelController->GetCount();
  for (int r = 0; r < reels; ++r) {
    Reel& reel = m_ReelController->GetReel(r);
    // A reel beyond the end of the list has no rows, and below that means all its symbols light,
    // not none.
    const std::vector<int>* rows = r < hitIndexList.size() ? &hitIndexList[r] : nullptr;
    bool unlit = false;
    for (int position = 0; position < reel.SymbolListCount(); ++position) {
      // The positions include the extra symbols outside the view: with one extra, position 0 is
      // row -1 and position 1 is row 0.
      const int row = position - reel.extraSymbolCount();
      Symbol& symbol = reel.GetSymbolIncludeExtraSymbols(position, !ignoreStickySymbols);
      if (covered && row >= 0 && row < reel.activeSymbolCount()) {
        // The answer numbers its rows the other way round. With three rows and five reels, row 0
        // of reel 1 is server row 2, at index 2 * 5 + 1 = 11.
        const int serverRow = reel.activeSymbolCount() - 1 - row;
        if (HasBit(m_CurrentSpinResult->extras.Get(serverRow * reels + r, 0), SYMBOL_INDEX_WILD)) {
          // Stays set until the next reel, so the rest of this reel's symbols go unlit as well.
          unlit = true;
        }
      }
      const bool hit = !unlit && (!rows || std::ranges::find(*rows, row) != rows->end());
      symbol.SetState(hit ? SymbolState::HIT : SymbolState::NO_HIT, hit ? stateIndex : otherIndex);
    }
  }
  if (covered) {
    for (const Ref<Skeleton>& overlay : {ExpandWild_1, ExpandWild_2}) {
      if (overlay && overlay->GetNode().IsActiveSelf()) overlay->Play("win");
    }
  }
  if (showHighlightSymbols) ShowHighlightPanel();
}

// The lines stay where no replay ran behind a big win.
void Slot66::StopBigwinLoopHitSymbolsAndDrawPaylines() {
  if (m_BigwinHitSymbolsAndDrawPaylinesCoroutine.IsRunning()) {
    VeskSlotMachine::StopBigwinLoopHitSymbolsAndDrawPaylines();
  }
}

// The wheel starts this without waiting, so the sound runs beside its own hold on the landing.
Routine Slot66::PlayWinSFXCoroutineNS() {
  PlayWinSFX();
  co_await Seconds(winDurationTime);
  StopWinSFX();
  PlayWinStopSFX();
}

// At least 0.33 s, and then until `targetT` or a stop.
Routine Slot66::WaitUntilSkip(float targetT) {
  for (float waited = 0;; waited += Clock::Delta()) {
    // With a target of 2 s, a stop at 0.1 s ends the wait at 0.33 s and a stop at 1 s ends it
    // there. The flags are only read, so a caller that wants one stop per step must clear
    // m_IsStepSkip itself.
    if (waited >= kLeastSkipWait && (waited >= targetT || m_IsResultSkip || m_IsStepSkip)) {
      co_return;
    }
    co_await NextFrame();
  }
}

// The coins burst and the fanfare plays while the amounts count; a stop after its first second
// ends the count, and then the jackpot's popup opens.
Routine Slot66::JackpotCoroutine(int jackpotIndex, Coins jackpotCoin, Coins winCoins,
                                 Coins respinWinCoins) {
  // A stop left over from the previous step would otherwise carry into this show.
  m_IsStepSkip = false;
  JackpotCelebration show({.coinBurst = PopCoinPS,
                           .fanfare = Sound("JackpotBGM"),
                           .pausesMusic = true,
                           .skipIgnoredFor = kJackpotSkipIgnored},
                          m_IsStepSkip);
  co_await show.Celebrate(
      {.onStart =
           [this, jackpotIndex] {
             if (JackpotHUD) JackpotHUD->PlayWinAin(jackpotIndex);
           },
       .count =
           [this, jackpotCoin, winCoins, respinWinCoins](float seconds) {
             // Only a coin respin has its own counter to move. The wheel comes here outside one
             // and passes 0 for it.
             if (IsCoinRespin() && ClockHUD) {
               ClockHUD->SetCoinRespinWinCount(respinWinCoins, seconds, false);
             }
             ShowInstantWinCoins(jackpotCoin, seconds);
             OnWinSpin(winCoins, seconds);
           },
       .popup = [this, jackpotIndex,
                 jackpotCoin] { return OpenJackpotPopup(jackpotIndex, jackpotCoin); },
       .afterPopup =
           [this, jackpotIndex] {
             // The win state lasts until the popup is closed, so the display still marks the tier
             // while the popup is open.
             if (JackpotHUD) JackpotHUD->PlayStopAni(jackpotIndex);
           }});
}

// ---- Popups

Routine Slot66::OpenBonusPopup(FEATURE_TYPE type) {
  co_await ShowPopup<Slot66_BonuspinPopup>(SLOT_BONUSPIN_POPUP_ID, type, kPopupSeconds);
}

Routine Slot66::OpenFreeGamePopup() {
  PlaySound("FreeSpinPopupSFX");
  co_await Inline(OpenBonusPopup(FEATURE_TYPE::FREE_SPIN));
}

Routine Slot66::OpenCoinRespinPopup() {
  PlaySound("CoinRespinPopupSFX");
  co_await Inline(OpenBonusPopup(FEATURE_TYPE::COIN_RESPIN));
}

Routine Slot66::OpenRespinPopup() {
  // One popup serves both banners: true shows the one for respins that start, false the one for
  // respins won again.
  co_await ShowPopup<Slot66_RespinPopup>(SLOT_RESPIN_POPUP_ID, true, kPopupSeconds);
}

Routine Slot66::OpenRetriggerPopup() {
  co_await ShowPopup<Slot66_RespinPopup>(SLOT_RESPIN_POPUP_ID, false, kPopupSeconds);
}

Routine Slot66::OpenBonuspinsResultPopup(Coins earn, FEATURE_TYPE type) {
  // The music stays paused through the popup and the closing animation after it, and resumes only
  // when the animation's delay is over.
  SoundManager::Instance().PauseBGM();
  PlaySound("ResultPopupSFX");
  co_await ShowPopup<Slot66_BonuspinResultPopup>(SLOT_BONUSPINRESULT_POPUP_ID, earn,
                                                 model->totalBet.Get(), type, kPopupSeconds);
  Restart(BonusEnding, "intro3");
  PlaySound("EndingSFX");
  co_await Seconds(EndingDelay);
  SoundManager::Instance().ResumeBGM();
}

Routine Slot66::OpenFreespinsResultPopup() {
  co_await Inline(
      OpenBonuspinsResultPopup(model->totalFreespinWinCoin.Get(), FEATURE_TYPE::FREE_SPIN));
}

Routine Slot66::OpenCoinRespinResultPopup(Coins winCoin) {
  co_await Inline(OpenBonuspinsResultPopup(winCoin, FEATURE_TYPE::COIN_RESPIN));
}

Routine Slot66::OpenJackpotPopup(int jackpotIndex, Coins jackpot) {
  PlaySound("JackpotPopupSFX");
  co_await ShowPopup<Slot66_JackpotPopup>(
      SLOT_JACKPOT_POPUP_ID, static_cast<JACKPOT_TYPE>(jackpotIndex), jackpot, kPopupSeconds);
}

Routine Slot66::PlaySkeleton(Ref<Skeleton> skeleton, std::string aniName) {
  if (!skeleton) co_return;
  skeleton->GetNode().SetActive(true);
  skeleton->Reset();
  // Made invisible before the animation starts, so its first frames do not flash. The fade begins
  // after 0.1 s and is complete at 0.4 s.
  skeleton->SetAlpha(0);
  skeleton->Play(aniName);
  FadeTo(skeleton, 1, kSkeletonFadeIn).Delay(kSkeletonFadeDelay);
  // Returns when the animation has run once and leaves the skeleton visible; hiding or looping it
  // is up to the caller.
  co_await Seconds(skeleton->LengthOf(aniName));
}

void Slot66::Restart(const Ref<Animator>& animator, std::string_view state) {
  if (!animator) return;
  // Switching the node off and on makes the state begin anew, even if it was the one last played.
  animator->GetNode().SetActive(false);
  animator->GetNode().SetActive(true);
  animator->Play(state);
}

void Slot66::FadeOutAndHide(const Ref<Skeleton>& skeleton) {
  if (!skeleton) return;
  // Does not wait for the fade, so the next step overlaps it; the skeleton is checked again when
  // the fade ends.
  FadeTo(skeleton, 0, kIntroFadeOut).OnComplete({skeleton.Get(), [skeleton] {
                                                   if (skeleton)
                                                     skeleton->GetNode().SetActive(false);
                                                 }});
}

// The feature's banner plays out with the music paused, then its start popup opens, with the
// counters shown before or after it.
Routine Slot66::IntroduceFeature(FEATURE_TYPE type) {
  // Any type other than the free spins is introduced as a coin respin.
  const bool free = type == FEATURE_TYPE::FREE_SPIN;
  const Ref<Skeleton> intro = free ? FreeSpinIntro : CoinRespinIntro;
  SoundManager::Instance().PauseBGM();
  PlaySound(free ? "FreeSpinIntroSFX" : "CoinRespinIntroSFX");
  co_await Inline(PlaySkeleton(intro, "win"));
  FadeOutAndHide(intro);
  // In the first order the old mode and counters stay behind the popup and change when it closes.
  // In the second the feature's mode and counters are already in place behind it, and the music
  // waits until it closes.
  if (activeFreespinHudAfterPopup) {
    co_await Inline(free ? OpenFreeGamePopup() : OpenCoinRespinPopup());
    ShowFreeSpinCounts();
    SetMode(freespinMode);
    SoundManager::Instance().PauseBGM();
    SoundManager::Instance().ResumeBGM();
  } else {
    SetMode(freespinMode);
    SoundManager::Instance().PauseBGM();
    ShowFreeSpinCounts();
    co_await Inline(free ? OpenFreeGamePopup() : OpenCoinRespinPopup());
    SoundManager::Instance().ResumeBGM();
  }
  co_await Seconds(freeSpinStartDelay);
}

// ---- Free spins

Routine Slot66::FreespinCoroutine(SpinResult /*spinData*/) {
  if (model->isFreeSpinStart.Get()) {
    // Saved before the reset below, so the end of the run can bring back the board that won it.
    if (saveBeforeFreespinSymbols) SaveSymbols();
    // Fewer than three scatters means that something else, such as the wheel, started the run, and
    // there are none to show.
    if (GetScatterCount() >= 3) co_await Inline(ShowScatterSymbols());
    ResetSymbols(true);
    co_await Inline(IntroduceFeature(FEATURE_TYPE::FREE_SPIN));
  } else if (model->isFreeSpinEnd.Get()) {
    co_await Inline(OpenFreespinsResultPopup());
    HideExpandWild();
    CloseFreeSpinRun();
    if (saveBeforeFreespinSymbols) {
      // Asked before loading, so the answer does not depend on what loading does to the saved
      // board. The scatters are lit again only on a board that was really restored.
      const bool saved = HasSavedSymbols();
      LoadSymbols();
      if (saved && GetScatterCount() > 2) StartRoutine(ShowScatterSymbolsMute());
      HideHighlightPanel();
    }
    co_await Seconds(freeSpinEndDelay);
  } else if (model->isExtraFreeSpinStart.Get()) {
    co_await Inline(AddFreeSpins());
  }
}

// Each key that adds spins lights in turn, and the counters grow by its share.
Routine Slot66::ShowExtraSymbols() {
  if (extraSymbolType == ResultExtraSymbolAnimationType::NONE) co_return;
  ShowHighlightPanel();
  // The keys are counted first, because each one's share must be known before the first lights up.
  int extras = 0;
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int row = 0; row < reel->activeSymbolCount(); ++row) {
      if (reel->GetSymbol(row).extra) ++extras;
    }
  }
  const int added = model->extraFreeSpins.Get();
  const int perSymbol = extras == 0 ? added : added / extras;
  // Starts from the total before the addition. If 10 spins bring it to 20 and two keys lie on the
  // reels, the counter goes from 10 to 15 to 20.
  int shown = model->freeSpins.Get() - added;
  const bool covered = IsBoardCovered();
  bool any = false;
  for (int r = 0; r < m_ReelController->GetCount(); ++r) {
    // Under an overlay the keys of this reel are hidden, so they are neither lit nor waited for.
    if (covered && HasBit(m_CurrentSpinResult->extras.Get(r, 0), SYMBOL_INDEX_WILD)) continue;
    Reel& reel = m_ReelController->GetReel(r);
    bool onReel = false;
    for (int row = reel.activeSymbolCount() - 1; row >= 0; --row) {
      Symbol& symbol = reel.GetSymbol(row);
      if (!symbol.extra) continue;
      symbol.SetState(SymbolState::EXTRA);
      shown += perSymbol;
      OnFreespinProgress(model->freeSpinCount.Get(), shown);
      if (ClockHUD) {
        ClockHUD->SetFreespinCount(model->freeSpinCount.Get(), shown);
        ClockHUD->FreespinCountAni();
      }
      onReel = any = true;
      // The type sets the pace: a sound and a wait for each key, one for each reel that has a key,
      // or a single one after all keys are lit.
      if (extraSymbolType == ResultExtraSymbolAnimationType::SYMBOL) {
        PlayExtraSFX();
        co_await Seconds(extraSymbolAnimationTime);
      }
    }
    if (onReel && extraSymbolType == ResultExtraSymbolAnimationType::REEL) {
      PlayExtraSFX();
      co_await Seconds(extraSymbolAnimationTime);
    }
  }
  if (any && extraSymbolType == ResultExtraSymbolAnimationType::ALL) {
    PlayExtraSFX();
    co_await Seconds(extraSymbolAnimationTime);
  }
}

// ---- Expanding-wild respins

Routine Slot66::RespinCoroutine(SpinResult spinData) {
  SetMode(model->isFreeSpin.Get() ? freespinRespinMode : normalRespinMode);
  ResetSymbols(true);
  PlayRespinSFX();
  if (respinType == ResultRespinSymbolsType::STICKY_SYMBOLS) {
    // Awaited, so the overlays have had symbolAnimationTime to appear before the banner opens over
    // them.
    co_await Inline(ShowStickySymbolsForRespin(spinData.extras, respinDataStartIndex, true));
  }
  co_await Inline(OpenRespinPopup());
  // The overlays played their entrance once; from here they loop until a win or their removal.
  for (const Ref<Skeleton>& overlay : {ExpandWild_1, ExpandWild_2}) {
    if (overlay && overlay->GetNode().IsActiveSelf()) overlay->Loop("loop");
  }
}

std::pair<int, int> Slot66::OverlayReels(const Extras& extras) {
  // Looks at the first four extras, one for each reel. Wilds on 0 and 2 give {0, 2}, on 1 and 3
  // give {1, 3}, and on 0 and 1 give {0, -1}, as a neighbour gets no second overlay. Reel 3 is the
  // answer when none of the first three is wild.
  const auto w = [&extras](int r) { return extras.Get(r, 0) == SYMBOL_INDEX_WILD; };
  if (w(0)) return {0, w(2) ? 2 : (w(3) ? 3 : -1)};
  if (w(1)) return {1, w(3) ? 3 : -1};
  return {w(2) ? 2 : 3, -1};
}

// Two overlays at most: the first over the first wild reel, the second over a later one.
Routine Slot66::ShowStickySymbolsForRespin(Extras extras, int /*startIndex*/,
                                           bool showHighlightPanel) {
  if (extras.size() > 14) {
    const auto [first, second] = OverlayReels(extras);
    PlaceExpandWild(ExpandWild_1, first);
    // -1 means no second overlay. PlaceExpandWild checks only the upper bound, so it must not
    // receive it.
    if (second >= 0) PlaceExpandWild(ExpandWild_2, second);
  }
  if (showHighlightPanel) ShowHighlightPanel();
  PlayStickySFX();
  co_await Seconds(symbolAnimationTime);
  HideHighlightPanel();
}

void Slot66::PlaceExpandWild(const Ref<Skeleton>& overlay, int reel) {
  if (!overlay || reel >= m_ReelController->GetCount()) return;
  const float x = m_ReelController->GetReel(reel).GetNode().LocalPosition().x;
  // The column comes from the reel and the height from expandWildPos alone, so the overlay spans
  // its reel at one fixed height.
  overlay->GetNode().SetLocalPosition({expandWildPos.x + x, expandWildPos.y, 0});
  // Not awaited, so two overlays make their entrance together.
  StartRoutine(PlaySkeleton(overlay, "expended"));
}

void Slot66::HideExpandWild() {
  for (const Ref<Skeleton>& overlay : {ExpandWild_1, ExpandWild_2}) {
    if (!overlay || !overlay->GetNode().IsActiveSelf()) continue;
    // A fade-in that is still running or delayed would work against the fade-out, so it is stopped
    // first.
    KillTweens(overlay);
    FadeTo(overlay, 0, kOverlayFadeOut).OnComplete({overlay.Get(), [overlay] {
                                                      if (!overlay) return;
                                                      // Cleared only when the fade is over, so the next
                                                      // use starts from a reset and invisible overlay.
                                                      overlay->Reset();
                                                      overlay->SetAlpha(0);
                                                      overlay->GetNode().SetActive(false);
                                                    }});
  }
}

}  // namespace lumora
