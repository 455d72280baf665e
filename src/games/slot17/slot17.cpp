/*
 * Counts scatters and bucks as the reels stop and turns the counts into sounds, a title, and a
 * prize or big win. SpinState clears the counts, OnReelSlowdownEndHandler adds to them reel by
 * reel, and OnReelEndHandler starts the title after the last reel. ResultState and the win sound
 * then go by the same `nBucksCnt`, so it must keep its value from the reels' stop until the result
 * has been shown.
 */
#include "games/slot17/slot17.h"

#include <algorithm>

#include "games/slot17/slot17_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kPopupDim17 = 0.7f;
constexpr float kTitleDelay = 0.5f;
constexpr int kLeastTitleScatters = 3;

}  // namespace

LUMORA_COMPONENT(Slot17);
LUMORA_COMPONENT(Slot1017);

void Slot17::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("jackpot9", jackpot9);
  b.Field("jackpot8", jackpot8);
  b.Field("jackpot7", jackpot7);
  b.Field("jackpot6", jackpot6);
  b.Field("jackpot5", jackpot5);
  b.Field("jackpot9Base", jackpot9Base);
  b.Field("bgNormal", bgNormal);
  b.Field("bgFree", bgFree);
  b.Field("nAutoCloseTimeForPopup", nAutoCloseTimeForPopup);
}

// ---- Entering

void Slot17::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  CachePopup(*this, {.id = "JackpotPopup", .dim = kPopupDim17});
  // These tests of a symbol's id have to be made before the first reel stops, as
  // OnReelSlowdownEndHandler puts its visible symbols to them.
  m_isSunset = OfRole(*this, SymbolRole::Scatter);
  m_isBucks = OfRole(*this, SymbolRole::Jackpot);
}

void Slot17::PlayIntroSFX() {
  PlaySFX(introSFX);
  PlaySound("welcome");
}

void Slot17::OnChangeMode(const std::string& mode) {
  // A mode other than these two leaves the background and the music as they are.
  if (mode == normalMode) {
    ShowEither(false, bgFree, bgNormal);
    PlayNormalBGM();
  } else if (mode == freespinMode) {
    ShowEither(true, bgFree, bgNormal);
    PlayFreespinBGM();
  }
}

// ---- The spin

// The engine's spin state plays `spinSFX` as well, so the drawn sound is heard twice.
Routine Slot17::SpinState() {
  // Cleared before the engine's spin state runs, since the reels only add to them; a count left
  // over would bring a title or prize into the next spin.
  nScatterCnt = 0;
  nBucksCnt = 0;
  initJackpotAni();
  static constexpr const char* kSpinSounds[] = {"spinSFX_0", "spinSFX_1", "spinSFX_2"};
  spinSFX = Sound(kSpinSounds[Random::Range(0, static_cast<int>(std::size(kSpinSounds)))]);
  PlaySound("button");
  PlaySFX(spinSFX);
  co_await Inline(VeskSlotMachine::SpinState());
}

void Slot17::initJackpotAni() {
  for (const Ref<Skeleton>& title : {jackpot5, jackpot6, jackpot7, jackpot8, jackpot9}) {
    if (title) title->GetNode().SetActive(false);
  }
  // Brings back the base that the title of nine hides.
  ShowNodes({jackpot9Base});
}

// A reel that shows both plays only the scatter's sound.
void Slot17::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  bExsitsScatter = false;
  bExistsBucks = false;
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    const int id = reel.GetSymbol(row).ID();
    if (m_isSunset(id)) {
      bExsitsScatter = true;
      ++nScatterCnt;
    } else if (m_isBucks(id)) {
      bExistsBucks = true;
      ++nBucksCnt;
    }
  }
  if (bExsitsScatter) {
    PlaySound("scatterSymbol");
  } else if (bExistsBucks) {
    PlayBucksSFX();
  }
}

void Slot17::OnReelEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelEndHandler(reelIndex, reel);
  if (reelIndex != kLastReel) return;
  // Three scatters with fewer than five bucks also take this way, though showJackpotTitleAni then
  // ends without a title; what differs is that the symbols aren't set to NORMAL.
  if (nBucksCnt >= kLeastPrizeBucks || nScatterCnt >= kLeastTitleScatters) {
    StartRoutine(showJackpotTitleAni());
  } else {
    m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, /*ignoreStickySymbols=*/false);
  }
}

Routine Slot17::showJackpotTitleAni() {
  co_await Seconds(kTitleDelay);
  // The cap is written back to the member and keeps the index inside the list: eleven bucks become
  // 9, and 9 - 5 = 4 is `jackpot9`. Four bucks would give -1, hence the return before the lookup.
  nBucksCnt = std::min(nBucksCnt, kMostPrizeBucks);
  const Ref<Skeleton> titles[] = {jackpot5, jackpot6, jackpot7, jackpot8, jackpot9};
  if (nBucksCnt < kLeastPrizeBucks) co_return;
  const Ref<Skeleton>& title = titles[nBucksCnt - kLeastPrizeBucks];
  if (nBucksCnt == kMostPrizeBucks) HideNodes({jackpot9Base});
  if (!title) co_return;
  title->GetNode().SetActive(true);
  title->Loop("loop");
}

// ---- The result

// The bucks prize takes the place of the big-win popup; there is no bucks step of the engine's.
Routine Slot17::ResultState() {
  const SpinResult result = TakeResult();
  // Goes by the bucks counted on the reels, not by a field of the result.
  if (nBucksCnt >= kLeastPrizeBucks) {
    WeighWin(WinOf(result));
    StartBeside(OpenBucksPopup(nBucksCnt));
  } else {
    StartBigWin(result);
  }
  co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  co_await MultiplySymbolsCoroutine(result);
  co_await Inline(AwaitBigWin());
  co_await Inline(EndResult(result, result.totalWinCoin));
}

// Three or four bucks keep the win sound whatever the win; five or more silence it.
void Slot17::PlayWinAndStopSFXSequence() {
  const bool lineWin = model->spinResult && model->spinResult->totalWinCoinExceptNotExistLine != 0;
  const bool fewBucks = nBucksCnt == kLeastPrizeBucks - 2 || nBucksCnt == kLeastPrizeBucks - 1;
  // Two bucks with a line win sound unless the win is big, and two without one are silent; four
  // sound even with no win at all.
  if ((lineWin && nBucksCnt < kLeastPrizeBucks && !_isBigwin) || fewBucks) {
    StartRoutine(PlayWinSFXCoroutine());
  }
}

// The prize is the result's own progressive at 9 - n. A result whose list is too short shows no
// prize: its coins are credited with the spin's win all the same.
Routine Slot17::OpenBucksPopup(int /*bucks*/) {
  // The count comes from the member, not the argument, and the copy stays the same across the
  // waits below. Seven bucks take progressive 9 - 7 = 2, and nine take 0.
  const int bucks = nBucksCnt;
  const int index = kMostPrizeBucks - bucks;
  if (!m_CurrentSpinResult || bucks < kLeastPrizeBucks || bucks > kMostPrizeBucks ||
      !m_CurrentSpinResult->progs.Has(index)) {
    co_return;
  }
  const Coins prize = m_CurrentSpinResult->progs[index];
  co_await OpenCoinUpPopup(prize, /*sound=*/false, Sound("jackpotBGM").audioClip, winSFX.audioClip);
  co_await ShowPopup<Slot17_JackpotPopup>("JackpotPopup", bucks, prize, nAutoCloseTimeForPopup);
}

// ---- Free spins

RunPopups Slot17::GetRunPopups() const {
  // The closing time is a bound field, so one value from the template serves these three popups
  // and the jackpot's.
  return {.start = {.templateName = "FreespinsPopup",
                    .dim = kPopupDim17,
                    .closeAfter = nAutoCloseTimeForPopup},
          .extra = {.templateName = "RetriggerPopup",
                    .dim = kPopupDim17,
                    .closeAfter = nAutoCloseTimeForPopup},
          .result = {.templateName = "FreespinsResult",
                     .dim = kPopupDim17,
                     .closeAfter = nAutoCloseTimeForPopup}};
}

}  // namespace lumora
