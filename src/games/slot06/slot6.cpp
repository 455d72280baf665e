/*
 * Takes a spin from the reels' start to the payment of its result. As each reel lands, its symbols
 * are counted, those that may still complete a feature are lit, and the stop sound follows from
 * what was lit. `jackpotCount` and `scatterPaylines` carry this from reel to reel and are reset at
 * reel 0, so the reels have to report from left to right. The result does not use that count: it
 * looks for a jackpot among the model's pays, and the amount found there picks the win display,
 * the popup and the way the state ends. The rest keeps the free-spin display in step with the mode
 * and the spins left.
 */
#include "games/slot06/slot6.h"

#include <algorithm>

#include "games/slot06/slot6_popups.h"
#include "games/slot06/slot6_vertical_spin.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr int kJackpotLine = -2;
constexpr int kLeastCountLeftLit = 3;  // Once the last reel has landed.
constexpr float kExtraPopupSeconds = 3.5f;

constexpr int kDragReel = 2;
constexpr int kShortDrag = 0;
constexpr int kLongDrag = 1;
constexpr int kLongDragsInTen = 6;
// The strip positions, from the current one, that a drag is about to bring into view.
constexpr int kFirstComingPosition = 2;
constexpr int kLastComingPosition = 6;

// The replay of a pay, reel by reel.
constexpr float kSweepSecondsPerReel = 0.14f;
constexpr float kSweepPauseSeconds = 0.28f;
constexpr float kSweepHitSeconds = 1.3f;

// 0 for any other symbol, so that the caller can add the worth of every visible symbol without a
// test.
int JackpotWorthOf(int symbolID) {
  switch (symbolID) {
    case Slot6::JACKPOT_1_SYMBOL_INDEX: return 1;
    case Slot6::JACKPOT_2_SYMBOL_INDEX: return 2;
    case Slot6::JACKPOT_3_SYMBOL_INDEX: return 3;
    default: return 0;
  }
}

// Both ends count: from strip position 10 it looks at 12 to 16.
bool IsComing(const ReelStrips& strip, const std::function<bool(int)>& symbol) {
  for (int ahead = kFirstComingPosition; ahead <= kLastComingPosition; ++ahead) {
    if (symbol(strip.GetInfo(strip.GetCurrentIndex() + ahead).id)) {
      return true;
    }
  }
  return false;
}

}  // namespace

LUMORA_COMPONENT(Slot6);
LUMORA_COMPONENT(Slot1006);
LUMORA_COMPONENT(Slot6_FreespinsPopup);
LUMORA_COMPONENT(Slot6_FreeSpinsResultPopup);
LUMORA_COMPONENT(Slot6_JackpotPopup);

void Slot6::Bind(Binder& b) {
  StepSkipSlotMachine::Bind(b);
  b.Field("NormalTitle", NormalTitle);
  b.Field("freeSpinInfo", freeSpinInfo);
  b.Field("freeSpinReel", freeSpinReel);
  b.Field("freeSpinCount", freeSpinCount);
  b.Handler("OnStartReelAccHandler", &Slot6::OnStartReelAccHandler);
}

void Slot6::OnSlotMachineEnter() {
  // Set before the base class enters, as calling an empty `std::function` throws.
  m_isScatter = OfRole(*this, SymbolRole::Scatter);
  m_isJackpot = OfRole(*this, SymbolRole::Jackpot);
  CachePopup(*this, {SLOT_JACKPOT_POPUP_ID, "Slot6_JackpotPopup"});
  StepSkipSlotMachine::OnSlotMachineEnter();
  SoundManager::Instance().AddCachedAudioClip(Sounds("StopSFXList"));
}

// ---- The spin

void Slot6::PlaySpinSFX() {
  StepSkipSlotMachine::PlaySpinSFX();
  PlaySFX(RandomSound(Sounds("ReelStartSFXList")));
}

void Slot6::OnStartReelAccHandler(int reelIndex) {
  if (reelIndex != kDragReel) return;
  const Reel& reel = m_ReelController->GetReel(reelIndex);
  // A scatter about to come into view makes the drag long for certain; the random draw is made
  // only when there is none.
  const bool isLong =
      IsComing(reel.GetReelStrips(), m_isScatter) || Random::Range(0, 10) < kLongDragsInTen;
  reel.spin().As<Slot6_VerticalSpin>()->SetDragSpin(isLong ? kLongDrag : kShortDrag);
}

void Slot6::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  if (reelIndex == 0) {
    jackpotCount = 0;
    scatterPaylines.Reset(model->paylines, model->board());
  }
  // The reel must be counted before the marking, which reads the totals with this reel in them,
  // and the sound depends on what the marking returns.
  CountLandedReel(reel);
  PlaySFX(LandingSound(reelIndex, MarkWaitingSymbols(reelIndex)));
}

void Slot6::CountLandedReel(const Reel& reel) {
  for (const auto& [cell, symbol] : VisibleSymbols(reel)) {
    // One symbol that is not a scatter is enough to close the lines through its cell, so a scatter
    // goes on waiting only while a line through it is still open.
    if (!m_isScatter(symbol->ID())) scatterPaylines.CloseThrough(cell);
    jackpotCount += JackpotWorthOf(symbol->ID());
  }
}

Slot6::Waiting Slot6::MarkWaitingSymbols(int reelIndex) {
  const bool isLastReel = reelIndex == model->reelColumn() - 1;
  // Until the last reel a single star is enough to keep the stars lit. On the last reel the bar
  // rises: with a total of 2, all of them go back to NORMAL.
  const bool jackpotWaits = jackpotCount >= (isLastReel ? kLeastCountLeftLit : 1);

  Waiting landed;
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController, {.fromTop = true})) {
    // The loop stops at the first reel still turning, which relies on the cells coming reel by
    // reel from the left. Landed reels are marked afresh each time, so a symbol lit earlier goes
    // dark once its chance is gone.
    if (cell.col > reelIndex) break;
    const bool isScatter = m_isScatter(symbol->ID());
    if (!isScatter && !m_isJackpot(symbol->ID())) continue;

    const bool waits = isScatter ? scatterPaylines.AnyThrough(cell) : jackpotWaits;
    symbol->SetState(waits ? SymbolState::ETC_1 : SymbolState::NORMAL);
    // Symbols of earlier reels get their state above, but only the reel that has just landed
    // decides the sound.
    if (!waits || cell.col != reelIndex) continue;
    if (isScatter) {
      landed.scatter = true;
    } else {
      // The IDs 256, 512 and 1024 rise with the worth, so the greatest ID is the most valuable
      // star. 0 stands for none.
      landed.highestJackpotID = std::max(landed.highestJackpotID, symbol->ID());
    }
  }
  return landed;
}

SFXAudioClipInfo Slot6::LandingSound(int reelIndex, Waiting waiting) const {
  const bool isPlain = !waiting.scatter && waiting.highestJackpotID == 0;
  // A forced stop gets the plain sound even if something waits. Otherwise a scatter goes before a
  // jackpot symbol.
  if (isPlain || m_ReelController->IsForceStop()) return RandomSound(Sounds("StopSFXList"));
  if (waiting.scatter) return SoundAt(Sounds("ScatterSFXList"), reelIndex);
  // Worths 1 to 3 become list positions 0 to 2, so ID 512 takes position 1. The lower bound keeps
  // a jackpot symbol of unknown worth from giving -1.
  return SoundAt(Sounds("JackpotSFXList"),
                 std::max(JackpotWorthOf(waiting.highestJackpotID) - 1, 0));
}

// ---- The result

Coins Slot6::GetJackpotCoin() const {
  if (!model->spinResult) return 0;
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    // The first pay that meets all three conditions decides. Callers take an amount of 0 as no
    // jackpot.
    if (pay.line == kJackpotLine && pay.bucks >= kLeastJackpotCount && pay.prog != 0) {
      return pay.pay;
    }
  }
  return 0;
}

// A jackpot's popup takes the place of the big win's, and both follow the win display.
Routine Slot6::ResultState() {
  const SpinResult result = TakeResult();
  ResetSymbolsForResult();
  const Coins jpCoin = GetJackpotCoin();
  co_await Slot6_HitSymbolsAndDrawPaylinesCoroutine(result, jpCoin);
  co_await MultiplySymbolsCoroutine(result);
  co_await BucksCoroutine(result);
  if (jpCoin != 0) {
    // The popup is given the whole win of the spin, not the jackpot's part alone.
    co_await OpenJackpotPopup(WinOf(result));
  } else {
    co_await Inline(CelebrateBigWin(result));
  }
  ClearPaylines();
  co_await Inline(PayResult(result));

  // After a jackpot `PopCoinCoroutine` has started the replay, so the usual finish is passed over
  // and the next mode and the end state are set here by hand. A jackpot that also triggers a
  // respin still takes the usual finish.
  if (jpCoin == 0 || model->isRespinTrigger()) {
    co_await Inline(FinishResult(result));
  } else {
    SetModeForNextSpin();  // The count-up has begun the replay already.
    m_State = SlotState::EndResultState;
  }
}

// An ordinary win has its lines drawn, and leaves its symbols to the replay.
Routine Slot6::Slot6_HitSymbolsAndDrawPaylinesCoroutine(SpinResult result, Coins jpCoin) {
  PrepareSkipHitAllSymbols();
  const bool awardsSpins = model->isFreeSpinStart.Get() || model->isExtraFreeSpinStart.Get();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  // A result that awards spins but pays nothing has no win to show.
  if (awardsSpins && result.totalOriWinCoin == 0) co_return;

  const RowsByReel hits = HitCellsOf(result);
  if (hits) DrawPaylinesAll();
  // These wins light their symbols at once and skip the ordinary count-up. A jackpot counts up in
  // `PopCoinCoroutine`; a big win is left to its celebration in `ResultState`.
  if (jpCoin != 0 || IsBigWin(WinOf(result))) {
    HitSymbols(hits);
    if (jpCoin != 0) co_await PopCoinCoroutine(WinAmountsOf(result).shown);
    co_return;
  }

  if (hits) PlayWinAndStopSFXSequence();
  CountUpWin(WinAmountsOf(result));
  if (hits) co_await Inline(HoldStep(winDurationTime + winDelayTime));
  DoSkipHitAllSymbols();
}

Routine Slot6::PopCoinCoroutine(Coins winCoins) {
  PlaySound("JackpotWinSFX", {.repeat = kEndlessRepeat});  // Until the jackpot's popup.
  PlaySound("JackpotCountSFX", {.repeat = kEndlessRepeat});
  // The count-up runs beside this routine, so that the replay can start while it is still
  // counting. It is awaited at the end, before its sound stops and the jackpot's popup may open.
  const RoutineHandle countUp = StartRoutine(OpenCoinUpPopup(winCoins, /*sound=*/false, {}, {}));
  co_await Seconds(winDurationTime + winDelayTime);
  ClearPaylines();
  StartLoopHitSymbolsAndDrawPaylines();
  co_await countUp;
  StopSound("JackpotCountSFX");
}

Routine Slot6::OpenJackpotPopup(Coins coins) {
  // Ends the endless sound that `PopCoinCoroutine` began, so this has to come after it.
  StopSound("JackpotWinSFX");
  PlaySound("JackpotPopupSFX");
  co_await ShowPopup<Slot6_JackpotPopup>(SLOT_JACKPOT_POPUP_ID, coins,
                                         SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME);
}

// No line is drawn: a light runs along the pay instead.
Routine Slot6::ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) {
  ResetSymbolsForReplay();
  if (loopHitSymbolsAndPaylines != ResultHitSymbolsLoopType::PAYLINES) {
    if (showHighlightPanel) ShowHighlightPanel();
    // Every reel takes its time, even one without a hit, so all sweeps last equally long: five
    // reels take 5 * 0.14 + 0.28 = 0.98 seconds.
    for (int reel = 0; reel < m_ReelController->GetCount(); ++reel) {
      m_ReelController->GetReel(reel).SetAllSymbolsState(pay.reelPositionList.Get(reel),
                                                         SymbolState::ETC_2);
      co_await Seconds(kSweepSecondsPerReel);
    }
    co_await Seconds(kSweepPauseSeconds);
    // After a sweep the caller's delay no longer counts; it holds only when the replay is of
    // paylines alone.
    delay = kSweepHitSeconds;
  }
  HitSymbols(pay.reelPositionList, showHighlightPanel);
  co_await Seconds(delay);
}

// ---- Free spins

void Slot6::OnChangeMode(const std::string& mode) {
  StepSkipSlotMachine::OnChangeMode(mode);
  // Any other mode leaves the title and the free-spin display as they are.
  if (mode != normalMode && mode != freespinMode) return;
  const bool isFree = mode != normalMode;
  ShowNodes({NormalTitle}, !isFree);
  ShowNodes({freeSpinInfo, freeSpinReel}, isFree);
  if (isFree) ShowSpinsLeft(model->remainFreeSpins());
}

void Slot6::SetFreespins(bool active, int cnt, int totalCnt) {
  // Without a value the text keeps its last number.
  if (const std::optional<int> left = Phase().FreeSpinsLeft(cnt, totalCnt)) ShowSpinsLeft(*left);
  StepSkipSlotMachine::SetFreespins(active, cnt, totalCnt);
}

void Slot6::ShowSpinsLeft(int spins) { freeSpinCount->SetText(std::to_string(spins)); }

RunPopups Slot6::GetRunPopups() const {
  return {.start = {.templateName = "Slot6_FreespinsPopup",
                    .id = "Slot6FreespinsPopup",
                    .keepsCount = true,
                    .sound = "FreespinPopupSFX",
                    .music = PopupMusic::Pause},
          .extra = {.templateName = "Slot6_FreespinsPopup",
                    .id = "Slot6FreespinsPopup",
                    .closeAfter = kExtraPopupSeconds,
                    .keepsCount = true,
                    .sound = "FreespinPopupSFX"},
          .result = {.templateName = "Slot6_FreespinsResultPopup",
                     .id = "Slot6FreespinsResultPopup",
                     .sound = "FreespinResultPopupSFX"}};
}

// The spins left are shown as soon as the popup sounds.
Routine Slot6::OpenExtraPopup() {
  // This is a plain function that returns the popup's routine, so the text changes at the call
  // itself.
  ShowSpinsLeft(model->remainFreeSpins());
  return ShowRunPopup(RunPopupKind::Extra);
}

void Slot6::OnRunPopupClosed(RunPopupKind kind) {
  // Closing the extra or the result popup leaves the scatter sound alone.
  if (kind == RunPopupKind::Start) StopScatterSFX();
}

void Slot6::LoadSymbols() {
  StepSkipSlotMachine::LoadSymbols();
  // The base class has to load the symbols first, as the lighting works on what is on the reels.
  if (HasSavedSymbols()) LightScatters(*m_ReelController);
}

}  // namespace lumora
