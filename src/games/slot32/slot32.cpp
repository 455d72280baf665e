/*
 * Runs one game's spin from the strips to the free-spin popups on top of the shared slot machine.
 * SpinState clears the counts, OnSpinHandler replaces placeholders on each strip it is given, and
 * the slowdown handlers count the reels that land a scatter. ResultState then plays the top rows
 * and the wins, with a longer, two-stage telling when a line pay was multiplied. The scatter count
 * has to survive until OpenFreeGamePopup, which turns it into a number of spins.
 */
#include "games/slot32/slot32.h"

#include <algorithm>
#include <limits>

#include "framework/sound/sound_manager.h"
#include "games/slot32/slot32_popups.h"
#include "games/slot32/slot32_top_reel.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/board/line_pays.h"
#include "slot/kit/board/strip_rewrite.h"

namespace lumora {
namespace {

// What a mystery placeholder may become.
constexpr int kOrdinarySymbols[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512};

// The result's column stands first on the strip that the engine builds for a spin.
constexpr int kResultRows = Slot32::kRows;

constexpr char kStartPopup[] = "Slot32_FreespinsPopup";
constexpr char SLOT_FREESPINS_POPUP_ID[] = "Slot32FreespinsPopup";
constexpr char SLOT_FREESPINSRESULT_POPUP_ID[] = "Slot32FreespinsResultPopup";
constexpr float kExtraPopupSeconds = 3;

}  // namespace

LUMORA_COMPONENT(Slot32);

void Slot32::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("TopEffect", TopEffect);
  b.Field("TopReel_Dim", TopReel_Dim);
  b.Field("TopMoreEffect", TopMoreEffect);
  b.Field("TopUpBG", TopUpBG);
  b.Field("winCoinHUD", winCoinHUD);
  b.Field("TopReels", TopReels);
  b.Field("StopReelEff", StopReelEff);
  b.Field("ReelAccBgEff", ReelAccBgEff);
  b.Field("TopUpEffect", TopUpEffect);
  m_info.Bind(b);
}

void Slot32::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  SetFirstReelRandomSymbol();
  if (TopReels) TopReels->Init();
}

// A single set bit, so the id is a power of two like those in kOrdinarySymbols: a draw of 3 gives
// 8.
int Slot32::RandomSymbolId() { return 1 << Random::Range(0, 10); }

// Dresses the reels before any spin. Placeholders occur in two places, the symbols already on the
// reel and the strip behind them, and each has its own marker, so both are filled.
void Slot32::SetFirstReelRandomSymbol() {
  for (int reelIndex = 0; reelIndex < m_ReelController->GetCount(); ++reelIndex) {
    Reel& reel = m_ReelController->GetReel(reelIndex);
    FillPlaceholderSymbols(reel, QUILLANDER_MYS1, kOrdinarySymbols);
    // The strip is changed in a copy and handed back, so whoever shares the original does not see
    // the random symbols.
    ReelStrips strip = OwnCopy(reel.GetReelStrips());
    FillPlaceholders(strip, RANDOM_SYMBOL_INDEX, kOrdinarySymbols, 0);
    reel.SetReelStrips(strip);
  }
}

void Slot32::OnSlotMachineEnter() {
  // The scatter ids must be known before reels stop: with an empty list ColumnHasScatter answers
  // false for every column and no scatter is counted.
  m_scatters = SymbolIdsOf(SymbolRole::Scatter);
  VeskSlotMachine::OnSlotMachineEnter();
  AddCachedAllSound();
}

void Slot32::AddCachedAllSound() {
  SoundManager::Instance().AddCachedAudioClip(
      {Sound("ReelStopSFX"), Sound("SpinSymbolSFX"), Sound("ScatterSymbolSFX")});
}

void Slot32::HandlingReentryFreespins() {
  m_info.OnReentry(*this);
  VeskSlotMachine::HandlingReentryFreespins();
}

// ---- The spin

Routine Slot32::SpinState() {
  // Cleared here rather than at the end of a result, because the free-spin popup still reads the
  // counts after the reels have stopped.
  _scatterSymbolCount = 0;
  _freespinCount = 0;
  SetTopDim(Top_Dim_State::ALL);
  if (TopMoreEffect) {
    for (Node* child : TopMoreEffect->Children()) child->SetActive(false);
  }
  HideEffects(ReelAccBgEff);
  // Awaited, so the reels start only when the top reel's move is over.
  if (isMoreSpin) co_await Inline(DoDownReel());
  co_await Inline(VeskSlotMachine::SpinState());
}

ReelStrips Slot32::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  m_info.OnSpin(*this);
  reelStrips = OwnCopy(reelStrips);
  // The result's own column leads this strip, hence kResultRows; SetFirstReelRandomSymbol passes 0
  // because no result stands on its strips.
  FillPlaceholders(reelStrips, RANDOM_SYMBOL_INDEX, kOrdinarySymbols, kResultRows);
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

bool Slot32::ColumnHasScatter(int reelIndex) const {
  if (!model->spinResult || !model->spinResult->symbols.Has(reelIndex)) return false;
  const SharedList<int>& column = model->spinResult->symbols[reelIndex];
  return std::ranges::any_of(m_scatters, [&column](int id) { return column.Contains(id); });
}

void Slot32::OnReelSlowdownStartHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownStartHandler(reelIndex, reel);
  // With reels stopping from the left, the index less the count is the number of earlier reels
  // without a scatter. On five reels a third miss rules out the three scatters a run needs: reel 3
  // with one counted has 2 misses and lights up, with none it has 3 and stays dark.
  if (ColumnHasScatter(reelIndex) && reelIndex - _scatterSymbolCount < 3 &&
      reelIndex < std::ssize(ReelAccBgEff)) {
    PlayEffect(ReelAccBgEff[reelIndex], "win1", /*loop=*/true);
  }
}

void Slot32::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  if (reelIndex < std::ssize(ReelAccBgEff) && ReelAccBgEff[reelIndex]) {
    ReelAccBgEff[reelIndex]->Reset();
  }
  // The count does not include this reel yet, so this is the opposite of the test at the
  // slowdown's start: from three misses on, all the reel backgrounds go dark.
  if (reelIndex - _scatterSymbolCount > 2) HideEffects(ReelAccBgEff);
  if (reelIndex < std::ssize(StopReelEff)) PlayEffect(StopReelEff[reelIndex], "win", false);

  bool marked = false;
  if (model->spinResult && model->spinResult->symbols.Has(reelIndex)) {
    const SharedList<int>& column = model->spinResult->symbols[reelIndex];
    for (int i = 0; i < column.size() && i < kRows; ++i) {
      if (column[i] == QUILLANDER_DSK) PlaySound("SpinSymbolSFX");
      // Two scatters on one reel are both animated but set `marked` just once, so the count is of
      // reels, as FreeSpinsForScatterReels expects.
      if (std::ranges::count(m_scatters, column[i]) > 0 && CountsScatter(reelIndex)) {
        // The result lists rows in the reverse of the reel's order: entry 0 is symbol kRows - 1.
        // The loop's bound of kRows keeps this index from going below 0.
        reel.GetSymbol(kRows - 1 - i).SetState(SymbolState::ETC_1);
        marked = true;
      }
    }
  }
  if (marked) {
    ++_scatterSymbolCount;
    PlaySound("ScatterSymbolSFX");
  }
  PlaySound("ReelStopSFX");
}

void Slot32::StopSpin(bool forceStop) {
  m_IsStepSkip = forceStop;
  VeskSlotMachine::StopSpin(forceStop);
  // The skip flags are dropped after the base has handled the stop, so that a multiplied win is
  // still told in full.
  if (IsMultiple()) {
    m_IsStepSkip = false;
    m_IsResultSkip = false;
  }
}

bool Slot32::IsMultiple() const {
  return model->spinResult && AnyLinePayMultiplied(*model->spinResult);
}

Coins Slot32::GetOriWinPay() const {
  Coins sum = 0;
  if (!model->spinResult) return sum;
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    if (pay.line >= 0) sum += pay.oriPay;
  }
  return sum;
}

// ---- The result

// The top rows go first, so that the wilds they bring stand on the reels before the wins show. A
// multiplied win is told in full before its big-win popup opens, which any other win opens beside
// the display; either way the pays are replayed behind the popup. A spin credits all it won.
Routine Slot32::ResultState() {
  HideEffects(ReelAccBgEff);
  HideEffects(StopReelEff);
  if (model->spinResult && model->spinResult->extras) co_await Inline(StartSpinTopReel());
  const SpinResult result = BeginResult();
  if (IsMultiple()) {
    // StartBigWin comes after the display in this branch, so the win is weighed separately
    // beforehand.
    WeighWin(WinOf(result));
    co_await Inline(ShowWins(result));
    StartBigWin(result);
  } else {
    StartBigWin(result);
    co_await Inline(ShowWins(result));
  }
  co_await Inline(AwaitBigWin());
  if (model->isFreeSpinStart.Get()) PlaySound("FreegameStep1", {.endTime = kFreegameStep1Seconds});
  co_await Inline(EndResult(result, result.totalEarnCoin));
}

// Shows the hits and picks how the win is told, a multiplied win taking precedence over the usual
// count-up. The step is held only when there are hits; without them the routine goes straight on
// to the skip call that closes it.
Routine Slot32::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;

  const bool hasHits = ShowHits(spinData);
  const bool multiplied = IsMultiple();
  if (multiplied) {
    ShowMultipliedWin(spinData);
  } else if (WinDisplayFor(spinData) == WinDisplay::Full) {
    CountUpWin(WinAmountsOf(spinData));
  }
  if (hasHits) {
    co_await Inline(multiplied ? HoldStep(1 + winDurationTime + winDelayTime) : HoldStep());
  }
  DoSkipHitAllSymbols();
}

// Told also over a big win, whose popup follows the display. Outside a run the first stage is the
// win before its multipliers alone.
void Slot32::ShowMultipliedWin(const SpinResult& result) {
  ReportTwoStageWin(CalcTwoStageWin(
      result, {.winCoinsType = winCoinsType, .beforeMultipliers = true, .runTotal = RunTotal()}));
  if (winCoinHUD) {
    winCoinHUD->ShowMultipleInstantWinCoins(result.totalOriWinCoin, WinAmountsOf(result).instant);
  }
  PlaySound("CoinCountPoppingSFX", {.delay = kCoinCountDelay});
  // The sound repeats without end, so the second call is what stops it, kSecondStageCount after it
  // began, and plays the closing sound.
  DelayCall(kSecondStageDelay, {this, [this] { PlaySFX(winSFX, {.repeat = kEndlessRepeat}); }});
  DelayCall(kSecondStageDelay + kSecondStageCount, {this, [this] {
                                                      StopSFX(winSFX);
                                                      PlaySFX(winStopSFX);
                                                    }});
}

// No popup is opened here; the one-frame wait also makes the body a coroutine, which its Routine
// result needs.
Routine Slot32::OpenJackpotPopup(Coins /*winCoins*/) { co_await NextFrame(); }

// ---- Free spins

// Spins added during a run come from the top rows, not from here.
Routine Slot32::FreespinCoroutine(SpinResult /*spinData*/) {
  // A start wins if both flags are set; with neither, the routine ends without waiting.
  if (model->isFreeSpinStart.Get()) {
    co_await Inline(StartFreeSpins());
  } else if (model->isFreeSpinEnd.Get()) {
    co_await Inline(EndFreeSpins());
  }
}

int Slot32::FreeSpinsForScatterReels(int reels, int otherwise) {
  switch (reels) {
    case 3: return 8;
    case 4: return 15;
    case 5: return 25;
    default: return otherwise;
  }
}

// The music fades out under the start and the extra popups, and the free-spin music follows them.
RunPopups Slot32::GetRunPopups() const {
  // The start and the extra popup share a template and an id; the extra one differs in closing by
  // itself after 3 s and in having no sound of its own.
  return {.start = {.templateName = kStartPopup,
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .sound = "FreegameStep2",
                    .music = PopupMusic::FadeOut},
          .extra = {.templateName = kStartPopup,
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .closeAfter = kExtraPopupSeconds,
                    .music = PopupMusic::FadeOut},
          .result = {.templateName = "Slot32_FreespinsResultPopup",
                     .id = SLOT_FREESPINSRESULT_POPUP_ID,
                     .sound = "TotalPopupSFX"}};
}

void Slot32::OnRunPopupClosed(RunPopupKind kind) {
  if (kind == RunPopupKind::Result) {
    m_info.OnRunEnd(*this);
  } else {
    PlayFreespinBGM();
  }
}

Routine Slot32::OpenFreeGamePopup() {
  // Three, four or five scatter reels give 8, 15 or 25 spins; any other count keeps the value
  // _freespinCount already has.
  _freespinCount = FreeSpinsForScatterReels(_scatterSymbolCount, _freespinCount);
  RunPopupFacts facts = RunPopupFactsFor(RunPopupKind::Start);
  facts.spins = _freespinCount;
  return ShowRunPopup(facts);
}

Routine Slot32::OpenExtraPopup() {
  RunPopupFacts facts = RunPopupFactsFor(RunPopupKind::Extra);
  // Taken as it stands and not worked out from the scatters, since added spins come from the top
  // rows.
  facts.spins = _freespinCount;
  return ShowRunPopup(facts);
}

// ---- Effects

void Slot32::HideEffects(const std::vector<Ref<Skeleton>>& effects) {
  for (const Ref<Skeleton>& effect : effects) {
    if (effect) effect->SetNodeActive(false);
  }
}

void Slot32::PlayEffect(const Ref<Skeleton>& effect, const char* name, bool loop) {
  if (!effect) return;
  effect->Reset();
  effect->Play(name, loop);
  // Activated last, so the node appears with the new animation already set; this also brings back
  // an effect that HideEffects switched off.
  effect->SetNodeActive(true);
}

}  // namespace lumora
