#include "games/slot30/slot30.h"

#include <algorithm>
#include <string>

#include "framework/text/string_util.h"
#include "games/slot30/slot30_popups.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

constexpr float kPopupDimness = 0.7f;
constexpr Coins kBetMultiplierUnit = 100;
// The retrigger counts a scatter in these positions of a reel, whatever its visible rows.
constexpr int kRetriggerPositions = 4;
constexpr int kLastReel = 4;

}  // namespace

LUMORA_COMPONENT(Slot30);

void Slot30::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("symsPayInfo", symsPayInfo);
  b.Field("txtStatus", txtStatus);
  b.Field("txtPayInfo1", txtPayInfo1);
  b.Field("txtPayInfo2", txtPayInfo2);
  b.Field("txtPayInfo3", txtPayInfo3);
}

void Slot30::OnSlotMachineEnter() {
  m_scatter = IdOfRole(*this, SymbolRole::Scatter);
  m_scatters = LandingCue({
      .symbol = IsId(m_scatter),
      .lights =
          [this](const LandingTally& t) {
            static const LandingTest inBaseGame = CountBefore({0, 0, 0, 1, 2});
            static const LandingTest inRun = CountBefore({0, 0, 0, 0, 1});
            return IsRunSpin() ? inRun(t) : inBaseGame(t);
          },
      .countsUnlit = true,
      .sounds = {Sound("sfxScatter")},
      .quietOnForcedStop = false,
  });
  // The start popup opens before the run's display and mode are switched on.
  activeFreespinHudAfterPopup = true;
  VeskSlotMachine::OnSlotMachineEnter();
}

// ---- The panel

void Slot30::showMiniSymbol(int SymID) {
  if (!symsPayInfo) return;
  const std::string name = std::to_string(SymID);
  for (Node* child : symsPayInfo->Children()) child->SetActive(child->Name() == name);
}

void Slot30::showPayInfo(bool show) {
  for (const Ref<Text>& text : {txtPayInfo1, txtPayInfo2, txtPayInfo3}) {
    if (text) text->GetNode().SetActive(show);
  }
}

std::string Slot30::PayInfoText(Coins pay, Coins oriPay) {
  std::string text = StringUtil::ToComma(oriPay);
  if (pay != oriPay) text += " (x" + std::to_string(oriPay == 0 ? 0 : pay / oriPay) + ")";
  return text;
}

bool Slot30::isExistsNormalPayline(const SpinResult& result) {
  return std::ranges::any_of(result.paylineHitDataList,
                             [](const PaylineHitInfo& pay) { return pay.line >= 0; });
}

// ---- The spin

// The greeting and the bet multiplier take turns, the greeting first.
Routine Slot30::SpinState() {
  nScatterCnt = 0;
  nExtraFreespinsCnt = 0;
  m_scatters.Reset();
  showMiniSymbol(0);
  showPayInfo(false);
  if (txtStatus) {
    txtStatus->SetText(bMsgTurn ? "BET MULTIPLIER " + StringUtil::ToComma(model->totalBet.Get() /
                                                                          kBetMultiplierUnit)
                                : "GOOD LUCK!");
  }
  bMsgTurn = !bMsgTurn;
  co_await VeskSlotMachine::SpinState();
}

// The reels' sounds are left out in a run, but for its last spin; the two spin loops take turns.
void Slot30::PlaySpinSFX() {
  PlaySound("sfxButton");
  if (model->isFreeSpin.Get() && !model->isFreeSpinEnd.Get()) return;
  // One of the four at random.
  PlaySFX(RandomSound({Sound("sfxReelStart1"), Sound("sfxReelStart2"), Sound("sfxReelStart3"),
                       Sound("sfxReelStart4")}));
  spinSFX = Sound(bSpinOn ? "sfxReelSpinOn2" : "sfxReelSpinOn1");
  bSpinOn = !bSpinOn;
  VeskSlotMachine::PlaySpinSFX();
}

void Slot30::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  m_scatters.Land(reel, m_ReelController->IsForceStop());
  nScatterCnt = m_scatters.tally().symbols;
}

void Slot30::OnReelEndHandler(int reelIndex, Reel& reel) {
  if (reelIndex == kLastReel && !model->isFreeSpin.Get() && txtStatus) {
    txtStatus->SetText("PRESS SPIN TO PLAY");
  }
  for (int position = 0; position < kRetriggerPositions; ++position) {
    const Ref<Symbol> symbol = reel.FindSymbol(position);
    if (symbol && symbol->scatter) {
      ++nExtraFreespinsCnt;
      break;
    }
  }
  VeskSlotMachine::OnReelEndHandler(reelIndex, reel);
}

// ---- The result

// The multipliers come first and the big win's popup after them, beside the win display; there
// is no bucks step.
Routine Slot30::ResultState() {
  const SpinResult result = TakeResult();
  if (model->isFreeSpin.Get() && result.hitReelIndexList) co_await Inline(PlayOutWilds(result));

  const Coins win = WinOf(result);
  _isBigwin = false;
  co_await MultiplySymbolsCoroutine(result);
  StartBigWin(win);

  const bool scattersAlone = !isExistsNormalPayline(result) && nScatterCnt >= 3;
  if (scattersAlone) {
    co_await Inline(ShowScatterWin(result));
    if (bigWinCoroutine) co_await *bigWinCoroutine;
  } else {
    co_await HitSymbolsAndDrawPaylinesCoroutine(result);
    co_await Inline(AwaitBigWin());
  }
  ClearPaylines();

  if (model->isFreeSpin.Get()) {
    StopLoopHitSymbolsAndDrawPaylines();
    if (model->isFreeSpinStart.Get()) {
      showMiniSymbol(m_scatter);
      showPayInfo(true);
      if (txtPayInfo1) txtPayInfo1->SetText(std::to_string(nScatterCnt));
      if (txtPayInfo3) txtPayInfo3->SetText(StringUtil::ToComma(win));
    }
  }
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

Routine Slot30::PlayOutWilds(SpinResult result) {
  for (int reel = 0; reel < std::min(m_ReelController->GetCount(), kLastReel + 1); ++reel) {
    for (const int row : result.hitReelIndexList.Get(reel)) {
      const Ref<Symbol> symbol = m_ReelController->FindSymbol({reel, row});
      if (!symbol || symbol->ID() < FIRST_WILD_SYMBOL_INDEX) continue;
      symbol->SetState(SymbolState::WILD);
      PlaySound("sfxPaylineWild");
      co_await Seconds(kWildPlayOutSeconds);
    }
  }
}

Routine Slot30::ShowScatterWin(SpinResult result) {
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    if (cell.col <= kLastReel && symbol && symbol->scatter) {
      symbol->SetState(SymbolState::HIT);
    }
  }
  // The raw win, and the box's amount from it.
  const WinAmounts amounts = CalcWinAmounts(
      result, {.winCoinsType = winCoinsType, .beforeMultipliers = true, .runTotal = RunTotal()});
  PlayWinAndStopSFXSequence();
  if (amounts.shown != 0 && (amounts.instant != 0 || !model->isFreeSpin.Get())) {
    OnWinSpin(amounts.shown);
  }
  co_await Seconds(winDurationTime);
}

// The win sound plays for every win display here.
void Slot30::PlayWinAndStopSFXSequence() { StartRoutine(PlayWinSFXCoroutine()); }

// Every pay's turn starts from plain symbols, also that of one which the replay passes over.
void Slot30::OnReplayTurn(const PaylineHitInfo& /*pay*/, bool /*isFirstRound*/) {
  ResetSymbolsForReplay();
}

// The panel shows the pay's symbol, its reels and its amount before multipliers.
void Slot30::OnReplayPayHit(const PaylineHitInfo& pay) {
  int reels = 0;
  for (const std::vector<int>& rows : pay.reelPositionList) reels += rows.empty() ? 0 : 1;
  for (const SymbolCoord cell : CellsOf(pay.reelPositionList)) {
    const Ref<Symbol> symbol = m_ReelController->FindSymbol(cell);
    if (!symbol) continue;
    if (!symbol->wild) showMiniSymbol(symbol->ID());
  }
  showPayInfo(true);
  if (txtPayInfo1) txtPayInfo1->SetText(std::to_string(reels));
  if (txtPayInfo3) txtPayInfo3->SetText(PayInfoText(pay.pay, pay.oriPay));
}

// Spins added in a run light their scatters silently.
void Slot30::PlayScatterHitSFX() {
  if (!model->isExtraFreeSpinStart.Get()) VeskSlotMachine::PlayScatterHitSFX();
}

void Slot30::LoadSymbols() {
  VeskSlotMachine::LoadSymbols();
  LightScatters(*m_ReelController);
}

// ---- Free spins

// The result shows the run's total, whatever it is handed.
RunPopups Slot30::GetRunPopups() const {
  return {.start = {.templateName = "FreespinsPopup", .dim = kPopupDimness},
          .extra = {.templateName = "FreespinsRetriggerPopup", .dim = kPopupDimness},
          .result = {.templateName = "FreespinsResultPopup",
                     .dim = kPopupDimness,
                     .music = PopupMusic::Pause}};
}

// The music pauses before the pause that leads to the popup.
Routine Slot30::OpenFreeGamePopup() {
  SoundManager::Instance().PauseBGM();
  co_await Seconds(kPopupStartPause);
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, /*ignoreStickySymbols=*/false);
  co_await Seconds(kPopupStartSettle);
  co_await ShowRunPopup(RunPopupKind::Start);
  SoundManager::Instance().ResumeBGM();
}

int Slot30::ExtraSpinsAward(int reelsWithScatter) {
  switch (reelsWithScatter) {
    case 2: return 5;
    case 3: return 8;
    case 4: return 15;
    case 5: return 20;
    default: return reelsWithScatter;
  }
}

// The award is the game's own count, whatever the answer added.
Routine Slot30::OpenExtraPopup() {
  nExtraFreespinsCnt = ExtraSpinsAward(nExtraFreespinsCnt);
  RunPopupFacts facts = RunPopupFactsFor(RunPopupKind::Extra);
  facts.spins = nExtraFreespinsCnt;
  co_await ShowRunPopup(facts);
}

}  // namespace lumora
