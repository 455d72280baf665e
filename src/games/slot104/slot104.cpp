// The machine: entering and the bet, the spin and its strips, the order of a result and the start
// of free spins.

#include "games/slot104/slot104.h"

#include <string>

#include "games/slot104/slot104_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kIntroStill = 1;
constexpr float kIntroPlays = 2;
constexpr float kIntroSpeed = 0.8f;
constexpr float kPopupSeconds = 30;
constexpr float kExtraPopupSeconds = 3;
constexpr char kRespinModePrefix[] = "respin";

}  // namespace

LUMORA_COMPONENT(Slot104);

void Slot104::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_reelControllerNormal", _reelControllerNormal);
  b.Field("_reelControllerRespin", _reelControllerRespin);
  b.Field("CoinMoveLayer", CoinMoveLayer);
  b.Field("TopIcon", TopIcon);
  b.Field("TopCoin", TopCoin);
  b.Field("topGauge", topGauge);
  b.Field("TopGaugeButton", TopGaugeButton);
  b.Field("reSpinCountObject", reSpinCountObject);
  b.Field("WinBoxLayer", WinBoxLayer);
  b.Field("normalBG", normalBG);
  b.Field("freeBG", freeBG);
  b.Field("m_Intro", m_Intro);
  b.Field("winBox", m_WinBoxTemplate);
  b.Field("reelEff", m_ReelEffTemplate);
  b.Field("winEff", m_WinEffTemplate);
  b.Field("Coin", m_CoinTemplate);
  b.Handler("showMapPopup", &Slot104::showMapPopup);
  b.Handler("OnStartReelAccHandler", &Slot104::OnStartReelAccHandler);
}

// ---- Entering and the bet

void Slot104::OnSlotMachineEnter() {
  InitRespinReel();
  CoinMoveObject.clear();
  isBigSymbol.fill(false);
  initWinbox();
  setTopGauge(model->betExtras.Get(1), StationIconOf(model->betExtras.Get(0)));
  m_betProgressIsNewer = true;
  isReSpin = false;
  VeskSlotMachine::OnSlotMachineEnter();
  isPlayStopSFX.fill(false);
  isPlayHighSFX.fill(false);
  // The free-spin background comes with the free games popup: a run that goes on when the player
  // comes back keeps the normal one.
  setBG(true);
  _isSlotIntro.HoldWhile(*this, introAni());
}

// Once it has played, the gate opens and the coin turns.
Routine Slot104::introAni() {
  co_await Seconds(kIntroStill);
  if (m_Intro) {
    m_Intro->timeScale = kIntroSpeed;
    m_Intro->Play("intro");
  }
  co_await Seconds(kIntroPlays);
  if (TopCoin) TopCoin->Play("loop", /*loop=*/true);
}

void Slot104::OnBetChange(Coins value) {
  setTopGauge(model->betExtras.Get(1), StationIconOf(model->betExtras.Get(0)));
  m_betProgressIsNewer = true;
  VeskSlotMachine::OnBetChange(value);
}

std::pair<int, int> Slot104::MapProgress() const {
  if (model->spinResult && !m_betProgressIsNewer) {
    return {static_cast<int>(model->spinResult->extras.Get(0)),
            static_cast<int>(model->spinResult->extras.Get(1))};
  }
  return {static_cast<int>(model->betExtras.Get(0)), static_cast<int>(model->betExtras.Get(1))};
}

void Slot104::setBG(bool isNormal) {
  if (normalBG) normalBG->SetActive(isNormal);
  if (freeBG) freeBG->SetActive(!isNormal);
}

void Slot104::OnStartReelAccHandler() {
  StopSound("ReelAcc");
  PlaySound("ReelAcc");
}

// ---- The spin

// The space key and the machine's own spins wait for the intro; the spin button does not.
void Slot104::Spin() {
  if (!_isSlotIntro.HoldsPlainSpin()) VeskSlotMachine::Spin();
}

bool Slot104::IsRespinBoardShown() const {
  return _reelControllerRespin && m_ReelController == _reelControllerRespin;
}

void Slot104::Spin(SpinOptions options) {
  if (_isSlotIntro.Holds(options)) return;
  if (_reelControllerRespin && _reelControllerRespin->IsSpin()) return;
  showReelStopEffect(-1);
  if (m_ReelController->IsSpin()) {
    options.onCompleteCallback(false);
    return;
  }
  showRespinReelStopSymbolEffect(-1, nullptr);
  reSetWinbox();
  if (IsRespinBoardShown()) {
    if (model->spinResult) StartRoutine(delayRespinCount());
    isPlayStopSFX.fill(false);
    isPlayHighSFX.fill(false);
    // A cell that shows the collected symbol is held.
    ReelFlags flags = kNoReels;
    for (int i = 0; i < m_ReelController->GetCount(); ++i) {
      if (m_ReelController->GetReel(i).GetSymbol(0).ID() != reSpinSymbolID) {
        flags |= FlagOfReel(i);
      }
    }
    options.reelIndexFlag = flags;
  }
  VeskSlotMachine::Spin(std::move(options));
}

// Both boards take their strips from the mode "normal" (the respin board from its collected
// kind's), also in free spins, without mystery substitutes.
void Slot104::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  if (!model->ParseSpinData(jsonData)) {
    onCompleteCallback(false);
    return;
  }
  CheckBoardSymbols();
  m_betProgressIsNewer = false;
  const SpinResult& result = *model->spinResult;
  if (IsRespinBoardShown()) {
    reSpinSymbolID = static_cast<int>(result.extras.Get(2));
    std::string mode = kRespinModePrefix + std::to_string(reSpinSymbolID);
    ReelStripsHelper strips = m_ReelStripsHelper.Fresh(mode);
    if (!strips.GetReelStripIdListWithMode(mode)) strips = m_ReelStripsHelper.Fresh("respin64");
    model->mode.Set(mode);
    for (int column = 0; column < kReels; ++column) {
      const SharedList<int> ids = result.symbols.Get(column);
      for (int row = 0; row < kRows; ++row) {
        const int reel = column * kRows + row;
        if (reel >= _reelControllerRespin->GetCount()) continue;
        ReelStrips strip = OnSpinHandler(
            reel, strips.CreateReelStrips(reel, SharedList<int>{ids.Get(row, EMPTY_SYMBOL_ID)}));
        strip.Jump(Random::Range(0, strip.length()));
        _reelControllerRespin->GetReel(reel).SetReelStrips(strip);
      }
    }
  } else {
    SetResultStrips(m_ReelStripsHelper.Fresh(ReelStripsHelper::kDefaultMode));
  }
  onCompleteCallback(true);
}

// ---- The result

// What the win box counts to for this spin, and what the start of a respin run keeps.

Coins Slot104::WinAmountOf(const SpinResult& result) const {
  const bool lines = winCoinsType != ResultWincoinsType::ALL;
  const Coins w = lines ? result.totalWinCoinExceptNotExistLine : result.totalWinCoin;
  const bool keepsRespinWin = keepWinCoinWhileRespin && model->isRespin();
  // The run's win so far. A start that also wins free spins leaves it to those in the model's
  // totals: then it is this result's own.
  const Coins respinSoFar = model->isRespinStart && model->isFreeSpinStart.Get()
                                ? result.totalWinCoin + result.totalJackpotCoin
                                : model->totalRespinWinCoin.Get();
  if (multiplyType != ResultMultiplyAnimationType::NONE) {
    const Coins b = lines ? result.totalOriWinCoinExceptNotExistLine : result.totalOriWinCoin;
    if (model->isFreeSpin.Get()) return CoinsLessPlus(b, w, model->totalFreespinWinCoin.Get());
    if (keepsRespinWin) return CoinsLessPlus(b, w, respinSoFar);
    return b;
  }
  const Coins b = lines ? result.totalWinCoinExceptNotExistLine : result.totalEarnCoin;
  if (model->isFreeSpin.Get()) {
    return CoinsLessPlus(b, result.totalEarnCoin, model->totalFreespinWinCoin.Get());
  }
  if (keepsRespinWin) return CoinsLessPlus(b, result.totalEarnCoin, respinSoFar);
  return b;
}

Routine Slot104::ResultState() {
  bigWinCoroutine.reset();
  const SpinResult result = MakeResultCurrent();
  setBigSymbolReel();
  if (IsRespinBoardShown()) setRespinCnt(result.respin);
  if (isMoveCoin()) co_await moveCoin();
  if (model->isRespinEnd) {
    changeNormalReel();
    co_await extendSymbolAni();
    if (reSpinCountObject) reSpinCountObject->SetActive(false);
    playReSpinEndSymbolSFX();
  }
  RemoveSpentStickySymbols();
  ResetSymbolsForResult();
  // The run's start keeps its win for the run's end, whether or not a win display counts it.
  if (model->isRespinStart) {
    _respinWinCoin = WinAmountOf(result);
    m_respinPaysItsStart = IsBaseGameRespin();
  }

  Coins win = WinOf(result);
  WeighWin(win);
  if (_isBigwin) {
    if (model->isRespinEnd && !model->isFreeSpin.Get()) win += _respinWinCoin;
    StartBeside(OpenBigwinPopup(win));
  }
  m_IsResultSkip = false;
  co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  co_await MultiplySymbolsCoroutine(result);
  co_await BucksCoroutine(result);
  co_await AwaitBigWin();
  EndWinDisplay();

  const bool freeSpinStep = (model->isFreeSpinStart.Get() && !isReSpin) ||
                            model->isFreeSpinEnd.Get() || model->isExtraFreeSpinStart.Get();
  if (freeSpinStep) {
    co_await FreespinCoroutine(result);
  } else if (!model->isFreeSpin.Get()) {
    if (!model->isRespin()) {
      EarnCoin(result.totalEarnCoin);
    } else if (model->isRespinEnd) {
      EarnCoin(result.totalEarnCoin + _respinWinCoin);
    }
  } else if (model->isRespinEnd && m_respinPaysItsStart) {
    // Free spins won with the run's start begin with its end, whose own win is theirs: the run,
    // played in the base game, still pays its start's.
    EarnCoin(_respinWinCoin);
  }

  if (model->isRespinStart) {
    isReSpin = true;
    co_await RespinCoroutine(result);
  } else if (!model->isRespinTrigger()) {
    SetModeForNextSpin();
    ReplayWinsIfAtRest();
  }

  if (model->isRespinEnd) {
    isReSpin = false;
    _respinWinCoin = 0;
    m_respinPaysItsStart = false;
    // A run that started on the last free spin ends them too: back to the base game's.
    const bool inFreeSpins = model->FreeSpinsContinue();
    if (inFreeSpins) {
      PlayFreespinBGM();
    } else {
      PlayNormalBGM();
    }
    setBG(!inFreeSpins);
    PlayTopIcon(StationIconOf(result.extras.Get(0)), "_stop");
    co_await reSetTopGauge();
  }
  m_State = SlotState::EndResultState;
}

// ---- Free spins

Routine Slot104::StartFreeSpins() {
  if (saveBeforeFreespinSymbols && !IsRespinBoardShown()) SaveSymbols();
  co_await ShowScatterSymbols();
  const bool respinStarts = model->isRespinStart;
  if (activeFreespinHudAfterPopup) {
    co_await OpenFreeGamePopup();
    ShowFreeSpinCounts();
    if (!respinStarts) SetMode(freespinMode);
  } else {
    if (!respinStarts) SetMode(freespinMode);
    ShowFreeSpinCounts();
    co_await OpenFreeGamePopup();
  }
  co_await Seconds(freeSpinStartDelay);
}

void Slot104::CloseFreeSpinRun() {
  VeskSlotMachine::CloseFreeSpinRun();
  StopLoopHitSymbolsAndDrawPaylines();
}

Routine Slot104::OpenFreeGamePopup() {
  StopSound("FreeSpinAram");
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, true, 0);
  co_await ShowNewPopup<Slot104_FreeSpinPopup>(*this, "FreeGames", model->freeSpins.Get(),
                                               kPopupSeconds, AutoClosePopup::CloseCallback{});
  if (!model->isRespinStart) setBG(false);
  co_await NextFrame();
}

Routine Slot104::OpenExtraPopup() {
  co_await ShowNewPopup<Slot104_MorePopup>(*this, "ExtraFreeSpins", kExtraPopupSeconds,
                                           AutoClosePopup::CloseCallback{});
  co_await NextFrame();
}

Routine Slot104::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  co_await ShowNewPopup<Slot104_TotalWinPopup>(*this, "congratulations", winCoins,
                                               model->totalBet.Get(), kPopupSeconds,
                                               AutoClosePopup::CloseCallback{}, false);
  setBG(true);
}

}  // namespace lumora
