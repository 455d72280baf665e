#include "framework/sound/sound_manager.h"
#include "games/slot74/slot74.h"
#include "games/slot74/slot74_displays.h"
#include "games/slot74/slot74_mini_game.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kJackpotWithoutHits = 0.5f;
constexpr float kBeforeMinigame = 0.3f;
constexpr float kBarsSeconds = 0.5f;
constexpr float kBeforeTopOpens = 0.3f;
constexpr float kTopOpening = 0.6f;
constexpr float kAfterIntroSound = 0.2f;
// The depth of a winning H1 by its row, nearer for higher rows.
constexpr float kH1Depths[] = {-0.1f, -0.2f, -0.3f};

// Holds a flag up for as long as it lives, also when the routine that holds it is stopped.
class RaisedWhileAlive {
 public:
  explicit RaisedWhileAlive(bool& flag) : m_flag(flag) { m_flag = true; }
  RaisedWhileAlive(const RaisedWhileAlive&) = delete;
  RaisedWhileAlive& operator=(const RaisedWhileAlive&) = delete;
  ~RaisedWhileAlive() { m_flag = false; }

 private:
  bool& m_flag;
};

}  // namespace

// ---- The jackpot

const PaylineHitInfo* Slot74::FirstJackpotPay() const {
  return model->spinResult ? FirstJackpotLinePay(*model->spinResult) : nullptr;
}

Slot74::JackpotType Slot74::GetJackpotType() const {
  if (!model->spinResult) return JackpotType::NONE;
  const JackpotPay won = FindJackpotPay(model->progs.Get(), model->spinResult->paylineHitDataList);
  return won.IsWon() ? static_cast<JackpotType>(won.tier) : JackpotType::NONE;
}

Coins Slot74::GetJackpotCoin() const {
  const PaylineHitInfo* pay = FirstJackpotPay();
  return pay ? pay->pay : 0;
}

void Slot74::UpdateJackpotProgressNumber() {
  const PaylineHitInfo* pay = FirstJackpotPay();
  const JackpotType type = GetJackpotType();
  if (!pay || type == JackpotType::NONE) return;
  model->progs.Set(WithJackpotAmount(model->progs.Get(), static_cast<int>(type), pay->prog));
}

void Slot74::StartJackpotBoard() {
  if (_jackpotUI) _jackpotUI->StartJackpotAnimation(static_cast<int>(GetJackpotType()));
}

void Slot74::StopJackpotBoard() {
  if (_jackpotUI) _jackpotUI->StopJackpotAnimation();
}

// ---- Win steps

int Slot74::Slot74WinStep() const {
  if (!m_CurrentSpinResult) return 0;
  // Weighed on the lines alone: a scatter's pay adds neither length nor a bigger sound.
  return lumora::Slot74WinStep(m_CurrentSpinResult->totalWinCoinExceptNotExistLine,
                               model->totalBet.Get(), model->lineBet.Get());
}

void Slot74::SetWinDuration() { Slot74_WinDurationTime = Slot74WinDuration(Slot74WinStep()); }

// The amounts count for the step's time less the pause after them; the display and its sound
// last the step's whole time.
WinTiming Slot74::WinTimingFor() const {
  const float duration = Slot74WinDuration(Slot74WinStep());
  return {.countUp = std::max(duration - winDelayTime, 0.0f), .hold = duration, .sound = duration};
}

// A big win lights its cells and draws its lines, silently; its popup shows the amount.
WinDisplay Slot74::WinDisplayFor(const SpinResult& result) {
  SetWinDuration();
  _isBigwin = IsBigWin(WinOf(result));
  return _isBigwin ? WinDisplay::HitsOnly : WinDisplay::Full;
}

void Slot74::PlayWinSFX() {
  const SFXAudioClipInfo sound = SoundAt(Sounds("WinPopupSFX"), Slot74WinStep());
  m_PlaySound = sound.id;
  PlaySFX(sound);
}

void Slot74::StopWinSFX() {
  if (!m_PlaySound.empty()) SoundManager::Instance().StopFX(m_PlaySound);
}

// A winning H1 stands out of the reel by its row.
void Slot74::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                        int otherIndex, bool ignoreStickySymbols) {
  if (!hitIndexList || m_ReelController->IsSpin()) return;
  for (int r = 0; r < hitIndexList.size() && r < m_ReelController->GetCount(); ++r) {
    const Reel& reel = m_ReelController->GetReel(r);
    for (const int row : hitIndexList[r]) {
      const Ref<Symbol> symbol = reel.FindSymbol(row);
      if (!symbol || symbol->ID() != SYMBOL_H1) continue;
      Node& node = symbol->GetNode();
      Vec3 at = node.LocalPosition();
      at.z = row < std::ssize(kH1Depths) ? kH1Depths[row] : 0;
      node.SetLocalPosition(at);
    }
  }
  VeskSlotMachine::HitSymbols(hitIndexList, showHighlightSymbols, stateIndex, otherIndex,
                              ignoreStickySymbols);
}

bool Slot74::LoopsDuringWinDisplay() const {
  return !_isBigwin && winDurationTime < Slot74_WinDurationTime - winDelayTime;
}

// A spin's own win starts the pay loop while the display still counts it.
void Slot74::OnWinCounting(const WinAmounts& counting) {
  if (counting.instant != 0 && LoopsDuringWinDisplay()) StartLoopHitSymbolsAndDrawPaylines();
}

// ---- The result

// A wild's spark on the last reels is waited for; the line win shows beside the big-win popup,
// except that a jackpot spin shows it first and then the pick board. The pays of a spin that paid
// a jackpot are not replayed once it has been settled.
Routine Slot74::ResultState() {
  if (_hasWild) co_await Seconds(_delayWildWin);
  SettleFirstPickRetrigger();
  bigWinCoroutine.reset();
  const SpinResult result = BeginResult();
  const JackpotType jackpotType = GetJackpotType();
  const Coins jackpotCoin = GetJackpotCoin();
  // Taken before the popup below, which lends the run's total to the box while it counts.
  const Coins runLessJackpot = CoinsLess(model->totalFreespinWinCoin.Get(), jackpotCoin);

  const Coins win = result.totalWinCoinExceptNotExistLine;
  WeighWin(win);
  if (_isBigwin) {
    if (result.jackpot > 0 && model->isFreeSpin.Get()) {
      StartBeside(InstanceWinPopupCoroutine(win, runLessJackpot));
    } else {
      StartBigWin(win);
    }
  }
  m_IsResultSkip = false;
  if (jackpotType == JackpotType::NONE) {
    co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  } else {
    co_await Inline(ShowJackpotLineWin(result, runLessJackpot));
  }
  co_await MultiplySymbolsCoroutine(result);
  co_await Inline(AwaitBigWin());
  EndWinDisplay();

  if (jackpotType != JackpotType::NONE) {
    SoundManager::Instance().StopBGM();
    co_await Seconds(kBeforeMinigame);
    co_await MinigameCoroutine(jackpotType);
    UpdateJackpotProgressNumber();
    co_await Inline(ShowWinAfterMinigame(result, jackpotCoin));
  }
  if (model->isFreeSpin.Get() &&
      (model->isFreeSpinStart.Get() || model->isExtraFreeSpinStart.Get())) {
    PlaySound("AlarmSFX");
  }
  co_await Inline(PayResult(result, result.totalEarnCoin));
  co_await Inline(FinishResult(result, {.replaysWins = jackpotCoin == 0}));
}

// The first answer of a pick that awards more spins than the pick showed adds the rest now, as
// spins won again.
void Slot74::SettleFirstPickRetrigger() {
  if (_isFSFirstIndexRetrigger) {
    model->freeSpins.Set(_choiceCount);
    _isFSFirstIndexRetrigger = false;
    if (_preFreeSpinCount < model->freeSpins.Get()) model->isExtraFreeSpinStart.Set(true);
  }
  _preFreeSpinCount = model->freeSpins.Get();
}

// The line win of a jackpot spin, without the jackpot: in a run, the run's total less the jackpot.
// Its wait ends early on a stop press, made during it or as the reels stopped, and the amounts go
// on counting; only a skip of the result shows the box's amount at once.
Routine Slot74::ShowJackpotLineWin(SpinResult result, Coins runLessJackpot) {
  const bool stopPressed = m_IsStepSkip;
  PrepareSkipHitAllSymbols();
  m_IsStepSkip = stopPressed;
  if (!result.hitReelIndexList) {
    co_await Seconds(kJackpotWithoutHits);
    co_return;
  }
  HitSymbols(result.hitReelIndexList);
  DrawPaylinesAll();
  PlayWinAndStopSFXSequence();
  SetWinDuration();
  WinAmounts amounts{.instant = 0, .shown = result.totalWinCoin};
  if (model->isFreeSpin.Get()) {
    amounts.shown = runLessJackpot;
    if (!model->isFreeSpinStart.Get()) amounts.instant = result.totalWinCoin;
  }
  // The box counts also at a run's start, where the spin has no amount over the reels.
  CountUpWin(amounts, WinShowing::AsGiven);
  if (LoopsDuringWinDisplay()) StartLoopHitSymbolsAndDrawPaylines();
  co_await Inline(HoldStep(Slot74_WinDurationTime));
  if (m_IsResultSkip) {
    StopWinSFX();
    if (m_SpinWinCoin != 0) OnWinSpin(m_SpinWinCoin, 0);
  }
}

// After the pick board: the spin's win in the box and the jackpot over the reels, and the music of
// the mode again.
Routine Slot74::ShowWinAfterMinigame(SpinResult result, Coins jackpotCoin) {
  const Coins own = EarnedWin(result, winCoinsType);
  const Coins shown = ShownInBox(result, own);
  if (own != 0 && shown != 0) OnWinSpin(shown);
  if (jackpotCoin != 0) ShowInstantWinCoins(jackpotCoin);
  SoundManager::Instance().StopBGM();
  if (model->isFreeSpin.Get()) {
    PlayFreespinBGM();
  } else {
    PlayNormalBGM();
  }
  co_await Seconds(winDurationTime + winDelayTime);
}

// The application's win popup over a jackpot spin of a run. It counts the box to the run's total,
// which holds the jackpot that the pick board is still to reveal: the box is lent the total less
// the jackpot while the popup shows, and counts it in the usual time, whatever the popup's own.
Routine Slot74::InstanceWinPopupCoroutine(Coins winCoins, Coins runLessJackpot) {
  const Coins runTotal = model->totalFreespinWinCoin.Get();
  model->totalFreespinWinCoin.Set(runLessJackpot);
  const RaisedWhileAlive shows(m_instantWinPopupShows);
  co_await WinPopupCoroutine(winCoins);
  if (model->totalFreespinWinCoin.Get() == runLessJackpot) {
    model->totalFreespinWinCoin.Set(runTotal);
  }
}

float Slot74::RunTotalCountTime(float popupCountTime) const {
  return m_instantWinPopupShows ? winDurationTime : popupCountTime;
}

// The guardian opens, and the board is played until three of the jackpot stand.
Routine Slot74::MinigameCoroutine(JackpotType jackpotType) {
  if (_isHide) {
    OnBottomUiActive(false, kBarsSeconds);
    OnTopUiActive(false, kBarsSeconds);
  }
  co_await Seconds(kBeforeTopOpens);
  if (_top) _top->UpdateState(Slot74_Top::SkelState::Open);
  co_await Seconds(kTopOpening);
  PlaySound("JackpotChoiceIntroSFX");
  co_await Seconds(kAfterIntroSound);
  StopLoopHitSymbolsAndDrawPaylines();
  HideHighlightPanel();
  const SpinResult& result = *m_CurrentSpinResult;
  const Coins keepCoin = ShownInBox(result, EarnedWin(result, winCoinsType));
  m_IsStepSkip = false;
  if (_miniGame) {
    co_await _miniGame->Run(Ref<Slot74>(this), static_cast<int>(jackpotType), GetJackpotCoin(),
                            keepCoin, [this] { return std::exchange(m_IsStepSkip, false); });
  }
  if (_isHide) {
    OnBottomUiActive(true, kBarsSeconds);
    OnTopUiActive(true, kBarsSeconds);
  }
}

// ---- Scatters

Routine Slot74::ShowScatterSymbols() {
  PlaySound("ScatterHitSFX");
  co_await Inline(VeskSlotMachine::ShowScatterSymbols());
}

// The scatters light once more, without a sound; the next spin stops them.
Routine Slot74::ShowScatterSymbolsMute() {
  ResetSymbols(false);
  ShowHighlightPanel();
  _loopScatterCoroutine.Stop();
  _loopScatterCoroutine = StartRoutine(ShowScatterSymbolsMuteLoopCoroutine(ScatterCells()));
  co_await NextFrame();
}

Routine Slot74::ShowScatterSymbolsMuteLoopCoroutine(RowsByReel cells) {
  m_ReelController->SetSymbolsStateOnAllReels(cells, SymbolState::HIT, SymbolState::NO_HIT,
                                              /*ignoreStickySymbols=*/false);
  co_await Seconds(symbolAnimationTime);
}

}  // namespace lumora
