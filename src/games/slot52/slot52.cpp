#include "games/slot52/slot52.h"

#include <memory>

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot52/slot52_bonus_game.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/jackpot_pay.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr int kWildEffects = Slot52::kReels * Slot52::kRows;
constexpr float kWildFlightDelay = 0.02f;
constexpr float kWildFlightSeconds = 0.8f;
constexpr float kWildEffectsShown = 1;  // From the start of the flights to the battery's update.
constexpr float kIntroSeconds = 0.5f;
constexpr float kBeforeBonusGame = 2;
constexpr float kAfterBonusGame = 0.3f;
constexpr float kAfterScatters = 2;
constexpr float kJackpotCountSeconds = 1;
constexpr float kExtraPopupSeconds = 5;
// The last reel on which a broken chain puts the earlier reels out again.
constexpr int kLastReelThatUndoes = 2;

}  // namespace

LUMORA_COMPONENT(Slot52);

void Slot52::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("m_BonusGame", m_BonusGame);
  b.Field("m_Bettery", m_Bettery);
  b.Field("moveEffLayer", moveEffLayer);
}

int Slot52::JackpotTypeOfBucks(int bucks) {
  const int type = Grand - bucks;
  return type >= Minor && type <= Grand ? type : Grand;
}

// ---- Entering and leaving

void Slot52::OnSlotMachineEnter() {
  isScatterAniIndex.fill(false);
  // Wilds and scatters light in an unbroken run from the first reel. A run that breaks on the
  // second or third reel puts the earlier ones out again.
  m_scatterChain = LandingCue({
      .symbol = HasBit(IS_SCATTER_SYMBOL),
      .lights = Chain(),
      .state = SymbolState::HIT,
      .sounds = Sounds("ScatterWaitSFX"),
      .soundPerSymbol = true,
      .quietOnForcedStop = false,
      .keepsLit = [](const LandingTally& t) { return t.reel > kLastReelThatUndoes || t.here > 0; },
  });
  m_battery = GaugeSteps(m_Bettery, "step", "");  // Before the enter state shows the gauge.
  VeskSlotMachine::OnSlotMachineEnter();
  CachePopup(*this, {.id = Slot52_BonusGame::kJackpotPopup});

  // One effect a cell, made from the bundle's "moveEffect".
  m_moveEffects.emplace(kWildEffects, [bundle = model->assetBundleName] {
    return AssetBundleManager::Instance().GetSceneObject(bundle, "moveEffect")->Get<Skeleton>();
  });
  m_wildFlights.emplace(
      *m_moveEffects, moveEffLayer ? moveEffLayer : Ref<Node>(&GetNode()),
      FlightPlan{.delay = kWildFlightDelay,
                 .seconds = kWildFlightSeconds,
                 .ease = Ease::InOutCubic,
                 .stayAfterLanding = kWildEffectsShown - kWildFlightDelay - kWildFlightSeconds});
}

void Slot52::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  m_wildFlights.reset();
  if (m_moveEffects) m_moveEffects->Release();
  m_moveEffects.reset();
}

// ---- The battery

void Slot52::BatteryAni(int64_t gauge) {
  if (gauge < 1) return;
  m_battery.StepTo(GetGuageStep(gauge));
}

void Slot52::ShowEmptyBattery() {
  m_battery.Reset();
  if (m_Bettery) m_Bettery->Play("step0");
}

// The battery stands at the step of the gauge the player entered with.
Routine Slot52::IntroAnimation() {
  const int step = GetGuageStep(model->gauge.Get());
  if (step == 0) {
    ShowEmptyBattery();
  } else {
    m_battery.Reset();
    m_battery.StepTo(step);
  }
  co_await Seconds(kIntroSeconds);
}

Routine Slot52::EnterState() {
  co_await IntroAnimation();
  co_await Inline(VeskSlotMachine::EnterState());
}

// ---- The spin

void Slot52::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  VeskSlotMachine::SpinHandler(jsonData, std::move(onCompleteCallback));
  isScatterAniIndex.fill(false);
  IsPossibleScatter = true;
  m_scatterChain.Reset();
}

// The free spins play no spin sound of their own.
void Slot52::PlaySpinSFX() {
  if (GetMode() == normalMode) VeskSlotMachine::PlaySpinSFX();
}

void Slot52::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  if (reelIndex != 0 && !IsPossibleScatter) return;
  IsPossibleScatter = m_scatterChain.Land(reel, m_ReelController->IsForceStop()) > 0;
  if (reelIndex < kReels) isScatterAniIndex[reelIndex] = IsPossibleScatter;
}

void Slot52::OnReelEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelEndHandler(reelIndex, reel);
  m_scatterChain.End(reelIndex, *m_ReelController);
}

// ---- The result

Coins Slot52::GetJackpotCoin() {
  if (!model->spinResult) return 0;
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    if (pay.line == JackpotPay::kJackpotLine) m_jackpotType = JackpotTypeOfBucks(pay.bucks);
  }
  return FindJackpotPay(model->progs.Get(), model->spinResult->paylineHitDataList).coins;
}

bool Slot52::IsMoveEffect() const {
  if (!model->spinResult) return false;
  for (const SharedList<int>& reel : model->spinResult->symbols) {
    for (const int id : reel) {
      if (id == WILD_SYMBOL_INDEX) return true;
    }
  }
  return false;
}

// A jackpot shows the line win first, the wilds' flight and then the pick board. Any other
// result shows its win beside the big-win popup, and the wilds fly after it.
Routine Slot52::ResultState() {
  const SpinResult result = BeginResult();
  if (const Coins jackpotCoin = GetJackpotCoin(); jackpotCoin != 0) {
    co_await Inline(ShowJackpotLineWin(result));
    co_await setMoveEffect();
    co_await BonusgameSequence(jackpotCoin);
    co_await MultiplySymbolsCoroutine(result);
    co_await BucksCoroutine(result);
    co_await Inline(AwaitBigWin());
  } else {
    StartBigWin(result);
    co_await HitSymbolsAndDrawPaylinesCoroutine(result);
    if (IsMoveEffect()) co_await setMoveEffect();
    co_await MultiplySymbolsCoroutine(result);
    co_await BucksCoroutine(result);
    co_await Inline(AwaitBigWin());
  }
  EndWinDisplay();
  if (model->isFreeSpinStart.Get() || model->isExtraFreeSpinStart.Get()) {
    PlaySound("FreegameAlarm");
  }
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

// The cells of the hit list light, also where the jackpot is the whole win, and the win box
// shows the win without the jackpot, which the board's popup shows. A big win shows in its popup,
// and a symbol animation later the pays replay behind it and go on after it.
Routine Slot52::ShowJackpotLineWin(SpinResult result) {
  WeighWin(0);
  if (!model->spinResult || !result.hitReelIndexList) co_return;
  HitSymbols(result.hitReelIndexList, /*showHighlightSymbols=*/true);
  const Coins line = result.totalWinCoinExceptNotExistLine;
  const Coins shown = ShownInBox(result, line);
  WeighWin(line);
  PrepareSkipHitAllSymbols();
  if (!_isBigwin) {
    m_SpinWinCoin = shown;
    OnWinSpin(shown, m_WinTiming.countUp);
    StartRoutine(PlayWinSFXCoroutine());
    // Its whole time, also after a stop press: the board follows it.
    co_await Seconds(symbolAnimationTime);
    DoSkipHitAllSymbols();
    co_return;
  }
  // The popup counts in the box too, which must not give the jackpot away yet.
  const Coins runTotal = model->totalFreespinWinCoin.Get();
  model->totalFreespinWinCoin.Set(shown);
  StartBigWin(line);
  co_await Seconds(symbolAnimationTime);
  co_await Inline(AwaitBigWin());
  model->totalFreespinWinCoin.Set(runTotal);
}

// The cells of the win are lit without lines, and the instant win stays out; a wild's flight
// follows at once.
Routine Slot52::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const RowsByReel hits = HitCellsOf(spinData);
  if (hits) {
    HitSymbols(hits);
    PlayWinAndStopSFXSequence();
  }
  if (!_isBigwin) CountUpWin(WinAmountsOf(spinData), WinShowing::BoxAlone);
  if (!hits) {
    DoSkipHitAllSymbols();
    co_return;
  }
  co_await Inline(HoldStep(IsMoveEffect() ? winDurationTime : winDurationTime + winDelayTime));
  DoSkipHitAllSymbols();
}

// Each wild's effect flies from its cell into the battery, which then shows the gauge; without a
// wild the battery shows it after the same second.
Routine Slot52::setMoveEffect() {
  PlaySound("WildEffectSFX");
  bool flies = false;
  if (m_wildFlights && m_Bettery) {
    for (const SymbolInCell& each : VisibleSymbols(*m_ReelController)) {
      if (each.symbol->ID() != WILD_SYMBOL_INDEX) continue;
      m_wildFlights->Add(each.symbol);
      flies = true;
    }
  }
  if (flies) {
    co_await m_wildFlights->FlyAll(m_ReelController, m_Bettery->GetNode().WorldPosition(), {});
  } else {
    co_await Seconds(kWildEffectsShown);
  }
  BatteryAni(model->gauge.Get());
}

// The battery discharges into the pick board, which the player plays to its jackpot popup.
Routine Slot52::BonusgameSequence(Coins jackpotCoin) {
  if (m_Bettery) m_Bettery->Play("bonusgame");
  if (!m_BonusGame) co_return;
  m_BonusGame->playBounsIntroSfx();
  co_await Seconds(kBeforeBonusGame);
  const auto complete = std::make_shared<bool>(false);
  m_BonusGame->Show(model->totalBet.Get());
  m_BonusGame->Play(
      m_jackpotType, jackpotCoin, [this] { jackpotWinCount(); },
      [this, complete] {
        *complete = true;
        OnBonusGameComplete();
      });
  co_await Until([complete] { return *complete; });
  co_await Seconds(kAfterBonusGame);
}

// The music of the mode comes back, the base game's too, and the battery is empty again.
void Slot52::OnBonusGameComplete() {
  ShowEmptyBattery();
  if (GetMode() == freespinMode) {
    SoundManager::Instance().PlayBGM(freespinBGM);
  } else {
    SoundManager::Instance().PlayBGM(normalBGM);
  }
}

// The spin's win, jackpot included; in a run the box holds the run's total, which it counts to
// instead of dropping to this spin's share.
void Slot52::jackpotWinCount() {
  if (!m_CurrentSpinResult) return;
  OnWinSpin(ShownInBox(*m_CurrentSpinResult, m_CurrentSpinResult->totalWinCoin),
            kJackpotCountSeconds);
}

// ---- Free spins

// The scatters and wilds of the chain light, and the popup follows 2 s later.
Routine Slot52::StartFreeSpins() {
  if (saveBeforeFreespinSymbols) SaveSymbols();
  co_await ShowScatterSymbols();
  co_await Seconds(kAfterScatters);
  co_await AnnounceFreeSpins();
  co_await Seconds(freeSpinStartDelay);
}

Routine Slot52::AddFreeSpins() {
  ResetSymbols(true);
  co_await ShowScatterSymbols();
  if (extraSymbolType == ResultExtraSymbolAnimationType::SCATTER) ShowFreeSpinCounts();
  co_await OpenExtraPopup();
}

void Slot52::RestoreSymbolsAfterFreeSpins() {
  LoadSymbols();
  HideHighlightPanel();
  StartRoutine(ShowScatterSymbols());
}

// The chain's scatters and wilds, on the reels that carried it.
Routine Slot52::ShowScatterSymbols() {
  StopLoopHitSymbolsAndDrawPaylines();
  ResetSymbols(false);
  auto cells = RowsByReel::OfSize(m_ReelController->GetCount());
  for (int i = 0; i < cells.size() && i < kReels; ++i) {
    if (!isScatterAniIndex[i]) continue;
    for (const SymbolInCell& each :
         VisibleSymbols(m_ReelController->GetReel(i), {.includeSticky = true})) {
      if (each.symbol->ID() & IS_SCATTER_SYMBOL) cells[i].push_back(each.cell.row);
    }
  }
  ShowHighlightPanel();
  m_ReelController->SetSymbolsStateOnAllReels(cells, SymbolState::HIT, SymbolState::NO_HIT,
                                              /*ignoreStickySymbols=*/true);
  PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime);
}

// Made from the bundle for each showing.
RunPopups Slot52::GetRunPopups() const {
  return {.start = {.templateName = "FreeSpinPopup",
                    .cached = false,
                    .closeAfter = SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME,
                    .keepsCount = true,
                    .sound = "FreeSpininit"},
          .extra = {.templateName = "ExtraPopup",
                    .cached = false,
                    .closeAfter = kExtraPopupSeconds,
                    .keepsCount = true},
          .result = {.templateName = "FreeSpinResult",
                     .cached = false,
                     .closeAfter = SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME}};
}

void Slot52::OnRunPopupOpening(RunPopupKind kind) {
  if (kind == RunPopupKind::Start) m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
}

}  // namespace lumora
