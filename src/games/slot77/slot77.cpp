#include "games/slot77/slot77.h"

#include <algorithm>

#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "games/slot77/slot77_popups.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/board/cell_table.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/effects/skeleton_plays.h"

namespace lumora {
namespace {

constexpr float kRunPopupDim = 0.5f;
constexpr float kStartPopupSeconds = 30;
constexpr float kExtraPopupSeconds = 3;
constexpr float kResultPopupSeconds = 4;
constexpr int kExtraSpinsShown = 5;  // Added to a respin's spins on the counter.

constexpr int kFirstSeedReel = 1;  // Each has a note of its own for a seed that waits.
constexpr int kLastSeedReel = 3;
constexpr float kLastReelWildDelay = 1;
constexpr int kLastReel = 4;
constexpr int kHeldRows = 3;
constexpr float kIntroScale = 0.5f;
constexpr float kIntroGrow = 0.2f;
constexpr float kAfterIntro = 1;
constexpr float kHeldFade = 0.3f;
constexpr float kBeforeStartPopup = 1.5f;
constexpr float kBeforeExtraPopup = 3;
constexpr float kAfterMultipliedWin = 0.3f;

template <class T>
const Ref<T>* At(const std::vector<Ref<T>>& list, int index) {
  if (index < 0 || index >= std::ssize(list) || !list[index]) return nullptr;
  return &list[index];
}

void RemoveRules(Reel& reel) {
  for (int i = 0; i < reel.SymbolListCount(); ++i) {
    reel.GetSymbolIncludeExtraSymbols(i).RemoveAllOverwriteState();
  }
}

}  // namespace

LUMORA_COMPONENT(Slot77);

bool Slot77::IsHeldSymbol(int id) { return id == kPlainBlossom || IsMultiplierSymbol(id); }

bool Slot77::IsMultiplierSymbol(int id) {
  return std::ranges::find(kMultiplierBlossoms, id) != std::end(kMultiplierBlossoms);
}

void Slot77::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("normalReelBG", normalReelBG);
  b.Field("bonusReelBG", bonusReelBG);
  b.Field("bgAnimation", bgAnimation);
  b.Field("transitionAnimation", transitionAnimation);
  b.Field("leftFlowerAnimation", leftFlowerAnimation);
  b.Field("rightFlowerAnimation", rightFlowerAnimation);
  b.Field("stickyAnimationList", stickyAnimationList);
  b.Field("stickyBGNormal", stickyBGNormal);
  b.Field("stickyBGBonus", stickyBGBonus);
  b.Field("seedEffectLeft", seedEffectLeft);
  b.Field("seedEffectRight", seedEffectRight);
  b.Field("introDelayTime", introDelayTime);
  b.Field("bonusGameIntroDelayTime", bonusGameIntroDelayTime);
  b.Field("bonusGameOutroDelayTime", bonusGameOutroDelayTime);
  b.Field("freespinResultIntroDelayTime", freespinResultIntroDelayTime);
  b.Field("freespinResultOutroDelayTime", freespinResultOutroDelayTime);
  b.Field("stickyAnimationTime", stickyAnimationTime);
  b.Field("stickyBeforeDelay", stickyBeforeDelay);
}

// ---- Entering, the intro and the modes

void Slot77::OnSlotMachineEnter() {
  // What an interrupted respin has won ("totwin" of the enter answer), which the model took for
  // free spins', is the respin's so far: its big win at the end shows all of it.
  if (model->isRespinTrigger() && !model->isFreeSpin.Get()) {
    model->totalRespinWinCoin.Set(model->totalFreespinWinCoin.Get());
  }
  // The first seed counts on reel 1, the second on reel 2, the third on reel 3.
  m_seeds = LandingCue({.symbol = OfRole(*this, SymbolRole::Scatter),
                        .lights = [](const LandingTally& t) { return t.symbols + 1 == t.reel; },
                        .countsUnlit = true,
                        .sounds = Sounds("scatterWaitSFX"),
                        .soundIndex =
                            [](const LandingTally& t) {
                              return t.reel >= kFirstSeedReel && t.reel <= kLastSeedReel
                                         ? t.reel - kFirstSeedReel
                                         : -1;
                            },
                        .quietOnForcedStop = false});
  VeskSlotMachine::OnSlotMachineEnter();  // Keeps the run's popups until the player leaves.
}

void Slot77::OnSlotMachineExit() { VeskSlotMachine::OnSlotMachineExit(); }

RunPopups Slot77::GetRunPopups() const {
  // The start and the spins added show their animations alone: the counter tells the spins.
  return {.start = {.templateName = "FreespinsPopup",
                    .dim = kRunPopupDim,
                    .closeAfter = kStartPopupSeconds,
                    .keepsCount = true,
                    .sound = "freegameStart",
                    .music = PopupMusic::StopThenFreeSpinMusic},
          .extra = {.templateName = "ExtraPopup",
                    .dim = kRunPopupDim,
                    .closeAfter = kExtraPopupSeconds,
                    .keepsCount = true,
                    .sound = "freegameStart"},
          .result = {.templateName = "FreespinsResultPopup",
                     .dim = kRunPopupDim,
                     .closeAfter = kResultPopupSeconds,
                     .sound = "freegameStart"}};
}

Routine Slot77::EnterState() {
  co_await ShowIntro();
  if (model->isFreeSpin.Get()) {
    PlayFreespinBGM();
  } else {
    PlayNormalBGM();
  }
  m_State = SlotState::IdleState;
}

// Entering during free spins shows the bloom from the start.
Routine Slot77::ShowIntro() {
  m_isOnIntro = true;
  Node& reels = m_ReelController->GetNode();
  reels.SetActive(false);
  const bool inRun = model->isFreeSpin.Get();
  if (bgAnimation) {
    ShowOf(bgAnimation, true);
    PlayThenLoop(bgAnimation, "intro", inRun ? "B_idle" : "N_idle");
  }
  if (inRun) ShowBonusLook(true);
  co_await Seconds(introDelayTime);
  const Vec3 full = reels.LocalScale();
  reels.SetLocalScale(full * kIntroScale);
  reels.SetActive(true);
  ScaleTo(reels, full, kIntroGrow);
  co_await Seconds(kAfterIntro);
}

void Slot77::SetFlowerSkins(std::string_view skin) {
  for (const Ref<Skeleton>* flower : {&leftFlowerAnimation, &rightFlowerAnimation}) {
    if (!*flower) continue;
    (*flower)->SetSkin(skin);
    (*flower)->SetToSetupPose();
  }
}

void Slot77::ShowBonusLook(bool bonus) {
  SetFlowerSkins(bonus ? "Bonus" : "Normal");
  ShowOf(normalReelBG, !bonus);
  ShowOf(bonusReelBG, bonus);
}

// The music is the sequences' own. After the intro the normal mode leaves the flowers as they are.
void Slot77::OnChangeMode(const std::string& mode) {
  if (mode == freespinMode) {
    SetFlowerSkins("Bonus");
  } else if (mode == normalMode && !m_isOnIntro) {
    SetFlowerSkins("Normal");
  }
  for (const Ref<Skeleton>* flower : {&leftFlowerAnimation, &rightFlowerAnimation}) {
    if (*flower) (*flower)->SetToSetupPose();
  }
}

// ---- Spinning

// The refusal is told, so that whoever asked does not wait for an answer that never comes.
void Slot77::Spin(SpinOptions options) {
  if (model->isRespinTrigger() && options.reelIndexFlag == kAllReels) {
    options.onCompleteCallback(false);
    return;
  }
  VeskSlotMachine::Spin(std::move(options));
}

void Slot77::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  VeskSlotMachine::SpinHandler(jsonData, std::move(onCompleteCallback));
  _totWin = JsonWrapper::GetULong(jsonData, "totwin");
}

// Every reel of the spin, the first included, shows the bud as the answer's symbol.
ReelStrips Slot77::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  static constexpr int kMysteries[] = {mysterySymbolID};
  reelStrips = ShowMysteriesOfAnswer(*model, m_ReelStripsHelper, kMysteries, model->mysterySymbols,
                                     std::move(reelStrips));
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

// A seed that keeps the chain of the middle reels waits with its reel's note, in place of the stop
// sound, whether the reels stopped by themselves or were stopped; a blossom on the last reel
// holds the result back a second.
void Slot77::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  if (reelIndex == 0) m_seeds.Reset();
  resultDelay = 0;
  const int waiting = m_seeds.Land(reel, m_ReelController->IsForceStop());
  if (reelIndex == kLastReel) {
    for (const SymbolInCell& shown : VisibleSymbols(reel)) {
      if (shown.symbol->wild) resultDelay = kLastReelWildDelay;
    }
  }
  if (waiting == 0) PlayStopSFX();
}

void Slot77::PlayScatterHitSFX() {
  if (model->isExtraFreeSpinStart.Get()) {
    PlayExtraSFX();
  } else {
    VeskSlotMachine::PlayScatterHitSFX();
  }
}

// ---- Idle: respins, free spins and auto spins

Routine Slot77::IdleState() {
  hideStickyRowAnimation();
  while (m_State == SlotState::IdleState) {
    if (model->isRespinTrigger()) {
      if (!m_ReelController->IsSpin()) co_await SpinOpenReels();
    } else if (model->FreeSpinsContinue()) {
      SpinNextFreeSpin();
    } else if (model->activateAutoSpin.Get() && !SpinNextAutoSpin()) {
      co_return;
    }
    if (m_ReelController->IsSpin()) {
      m_State = SlotState::SpinState;
      for (const Ref<Reel>& reel : m_ReelController->Reels()) RemoveRules(*reel);
      break;
    }
    co_await NextFrame();
  }
  _isMultiSym = false;
}

Routine Slot77::SpinOpenReels() {
  std::vector<int> open;
  std::vector<int> held;
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    bool holds = false;
    for (int row = 0; row < std::min(kHeldRows, reel->activeSymbolCount()); ++row) {
      Symbol& symbol = reel->GetSymbol(row);
      if (!IsHeldSymbol(symbol.ID())) continue;
      symbol.SetState(SymbolState::NORMAL);
      Symbol& shown = reel->GetSymbol(row, /*includeSticky=*/true);
      shown.RemoveAllOverwriteState();
      shown.SetState(SymbolState::NORMAL);
      holds = true;
    }
    (holds ? held : open).push_back(reel->index());
  }
  ResetSymbols(false);
  HideHighlightPanel();
  co_await Seconds(stickyBeforeDelay);
  for (const int reel : held) showStickyRowAnimation(reel);
  co_await Seconds(stickyAnimationTime);
  Spin({.reelIndexFlag = ReelController::ConvertIndexFlag(open)});
}

void Slot77::showStickyRowAnimation(int reel) {
  const bool inRun = model->isFreeSpin.Get();
  if (const Ref<Skeleton>* held = At(stickyAnimationList, reel)) {
    ShowOf(*held, true);
    (*held)->SetSkin(inRun ? "B_sticky" : "N_sticky");
    (*held)->SetToSetupPose();
    (*held)->Loop("play");
    (*held)->AdvanceBy(0);
  }
  if (const Ref<Sprite>* back = At(inRun ? stickyBGBonus : stickyBGNormal, reel)) {
    FadeTo(*back, 1, kHeldFade);
  }
}

void Slot77::hideStickyRowAnimation() {
  for (const Ref<Skeleton>& held : stickyAnimationList) ShowOf(held, false);
  for (int i = 0; i < std::ssize(stickyBGNormal); ++i) {
    if (stickyBGNormal[i]) FadeTo(stickyBGNormal[i], 0, kHeldFade);
    if (const Ref<Sprite>* bonus = At(stickyBGBonus, i)) FadeTo(*bonus, 0, kHeldFade);
  }
}

// ---- Symbol looks

void Slot77::symbolChangeState(bool placed) {
  for (const SymbolInCell& shown : VisibleSymbols(*m_ReelController)) {
    if (!placed) {
      shown.symbol->RemoveAllOverwriteState();
    } else if (shown.symbol->wild) {
      shown.symbol->AddOverwriteState(SymbolState::ETC_1, SymbolState::HIT);
    }
  }
}

void Slot77::symbolChangeNormalState() {
  if (!m_CurrentSpinResult) return;
  const RowsByReel& hits = m_CurrentSpinResult->hitReelIndexListExceptNotExistLine;
  if (hits.empty()) return;
  for (const SymbolInCell& shown : VisibleSymbols(*m_ReelController)) {
    const std::vector<int> rows = hits.Get(shown.cell.col);
    if (shown.symbol->wild && std::ranges::find(rows, shown.cell.row) != rows.end()) {
      shown.symbol->AddOverwriteState(SymbolState::ETC_2, SymbolState::NORMAL);
    }
  }
}

bool Slot77::PlaceMultiplierSymbols(const SpinResult& result) {
  bool placed = false;
  for (const TableCell& each : CellsOfTable(result.extras, model->board(), [](int64_t value) {
         return IsMultiplierSymbol(static_cast<int>(value));
       })) {
    m_ReelController->GetReel(each.cell.col).SetSymbol(each.cell.row, static_cast<int>(each.value));
    placed = true;
  }
  return placed;
}

// ---- The win display

// The instant win is the spin's before its blossoms; the box adds the run's total so far.
WinAmounts Slot77::WinAmountsOf(const SpinResult& result) const {
  const bool linesOnly = winCoinsType == ResultWincoinsType::PAYLINES;
  const Coins instant =
      linesOnly ? result.totalOriWinCoinExceptNotExistLine : result.totalOriWinCoin;
  const Coins win = WinOf(result);
  if (model->isRespinEnd && model->isFreeSpinStart.Get()) {
    return {instant,
            CoinsLessPlus(_totWin + result.totalWinCoin, result.totalWinCoinExceptNotExistLine,
                          result.totalOriWinCoinExceptNotExistLine)};
  }
  const auto withTotal = [&](Coins total) {
    return total == 0 ? result.totalOriWinCoin : CoinsLessPlus(total, win, instant);
  };
  if (model->isFreeSpin.Get()) return {instant, withTotal(model->totalFreespinWinCoin.Get())};
  if (keepWinCoinWhileRespin && model->isRespin()) {
    return {instant, withTotal(model->totalRespinWinCoin.Get())};
  }
  return {instant, instant};
}

// The count of the blossoms at the end of a respin starts from the free spins' total so far.
WinAmounts Slot77::AmountsBeforeMultipliers(const SpinResult& result) const {
  const Coins freeSpinTotal = model->totalFreespinWinCoin.Get();
  if (freeSpinTotal == 0 || !model->isRespinEnd) {
    return VeskSlotMachine::AmountsBeforeMultipliers(result);
  }
  const WinAmounts engine = VeskSlotMachine::AmountsBeforeMultipliers(result);
  return {engine.instant, CoinsLessPlus(freeSpinTotal, WinOf(result), result.totalOriWinCoin)};
}

// ---- The result

// The big win comes before the win display, or where blossoms were planted, after their count.
Routine Slot77::ResultState() {
  co_await Seconds(resultDelay);
  const SpinResult result = BeginResult();
  _isMultiSym = PlaceMultiplierSymbols(result);
  if (_isMultiSym) symbolChangeState(true);

  const Coins win = WinOf(result);
  WeighWin(win);
  if (_isBigwin && !_isMultiSym) {
    // The pays loop from here on, behind the popup and at rest after it, until the next spin.
    StartLoopHitSymbolsAndDrawPaylines();
    co_await OpenBigwinPopup(win);
  }
  m_IsResultSkip = false;  // A stop during the popup is not meant for the display.
  co_await Inline(ShowWins(result));
  ClearPaylines();
  if (_isMultiSym) symbolChangeState(false);
  if (_isBigwin && _isMultiSym) co_await CelebrateMultipliedBigWin(result, win);
  EndWinDisplay();

  if (model->isFreeSpin.Get()) {
    if (model->isFreeSpinStart.Get()) {
      if (saveBeforeFreespinSymbols) SaveSymbols();
      SoundManager::Instance().StopBGM();
      co_await ShowScatterSymbols();
      co_await Seconds(kBeforeStartPopup);
      co_await OpenFreeGamePopup();
      ShowFreeSpinCounts();
      SetMode(freespinMode);
      co_await Seconds(freeSpinStartDelay);
    } else if (model->isFreeSpinEnd.Get()) {
      co_await OpenFreespinsResultPopup();
      co_await Seconds(freeSpinEndDelay);
    } else if (model->isExtraFreeSpinStart.Get()) {
      SoundManager::Instance().PauseBGM();
      co_await ShowScatterSymbols();
      co_await Seconds(kBeforeExtraPopup);
      co_await OpenExtraPopup();
    }
  } else {
    EarnCoin(result.totalEarnCoin);
  }

  const bool atRest = !model->isFreeSpin.Get() || model->isFreeSpinEnd.Get();
  SetMode(atRest ? normalMode : freespinMode);
  const bool runOver = model->isFreeSpinEnd.Get() && !saveBeforeFreespinSymbols;
  if (!model->activateAutoSpin.Get() && (!model->isFreeSpin.Get() || runOver)) {
    if (_isMultiSym) symbolChangeNormalState();
    if (!_isBigwin) StartLoopHitSymbolsAndDrawPaylines();
  }
  hideStickyRowAnimation();
  if (_isMultiSym && result.totalWinCoin > 0) co_await Seconds(kAfterMultipliedWin);
  m_State = SlotState::EndResultState;
}

// The popup shows the spin's win, or outside free spins at the end of a respin the respin's total.
// What the respin had won before this answer ("totwin") was paid answer by answer, so it never
// joins the free spins' total, which is paid at their end.
Routine Slot77::CelebrateMultipliedBigWin(SpinResult result, Coins win) {
  if (!model->isRespinTrigger()) {
    hideStickyRowAnimation();
    StartLoopHitSymbolsAndDrawPaylines();
  }
  const bool respinEnds = model->isRespinEnd;
  const bool respinTotal = respinEnds && !model->isFreeSpin.Get();
  co_await OpenBigwinPopup(respinTotal ? model->totalRespinWinCoin.Get() : win);
  if (result.hitReelIndexList) {
    DispatchOnProcessStartMultiplyEffect();
    DrawPaylinesAll();
    co_await WaitUnlessSkipped(winDurationTime + winDelayTime);
    if (model->isFreeSpinStart.Get() || model->isExtraFreeSpinStart.Get()) {
      StopLoopHitSymbolsAndDrawPaylines();
    }
  }
}

// ---- Free spins

// The tree sweeps over the board, which blooms behind it, while the popup is up.
Routine Slot77::OpenFreeGamePopup() {
  if (transitionAnimation) {
    transitionAnimation->Reset();
    transitionAnimation->SetSkin("normal");
    transitionAnimation->SetToSetupPose();
    ShowOf(transitionAnimation, true);
    PlayThenLoop(transitionAnimation, "M_pop_in", "M_pop_loop");
  }
  PlaySound("treeSFX");
  co_await Seconds(bonusGameIntroDelayTime);

  PlayThenLoop(bgAnimation, "B_in", "B_idle");
  ShowBonusLook(true);
  for (const Ref<ParticleEmitter>* seeds : {&seedEffectLeft, &seedEffectRight}) {
    if (*seeds) (*seeds)->Play();
  }

  co_await ShowRunPopup(RunPopupKind::Start);
  if (transitionAnimation) transitionAnimation->Play("M_pop_out");
  PlaySound("treeSFX");
  co_await Seconds(bonusGameOutroDelayTime);
  ShowOf(transitionAnimation, false);
}

// The counter of a respin that adds spins shows five more than the answer's.
Routine Slot77::OpenExtraPopup() {
  co_await ShowRunPopup(RunPopupKind::Extra);
  if (model->isRespinStart && model->isExtraFreeSpinStart.Get() && model->spinResult) {
    OnFreespinProgress(model->spinResult->freeIndex,
                       model->spinResult->freeSpin + kExtraSpinsShown);
  }
  SoundManager::Instance().ResumeBGM();
}

Routine Slot77::OpenFreespinsResultPopup() {
  co_await FreeSpinsResultPopupCoroutine(model->totalFreespinWinCoin.Get());
}

// The tree sweeps back, the grove returns to its normal look, and the run is paid.
Routine Slot77::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  SoundManager::Instance().StopBGM();
  if (transitionAnimation) {
    transitionAnimation->Reset();
    transitionAnimation->SetSkin("freespin");
    transitionAnimation->SetToSetupPose();
    ShowOf(transitionAnimation, true);
    PlayThenLoop(transitionAnimation, "M_pop_in", "M_pop_loop");
  }
  PlaySound("treeSFX");
  co_await Seconds(freespinResultIntroDelayTime);

  if (bgAnimation) bgAnimation->Loop("N_idle");
  ShowBonusLook(false);
  for (const Ref<ParticleEmitter>* seeds : {&seedEffectLeft, &seedEffectRight}) {
    if (*seeds) (*seeds)->Stop();
  }
  if (saveBeforeFreespinSymbols) RestoreSymbolsAfterFreeSpins();
  SetMode(normalMode);
  hideStickyRowAnimation();

  co_await OpenFreespinResultPopup(winCoins);
  if (transitionAnimation) transitionAnimation->Play("M_pop_out");
  PlaySound("treeSFX");
  co_await Seconds(freespinResultOutroDelayTime);

  SetFreespins(false, 0, 0);
  EarnCoin(model->totalFreespinWinCoin.Get());
  ShowOf(transitionAnimation, false);
}

Routine Slot77::OpenFreespinResultPopup(Coins coins) {
  RunPopupFacts facts = RunPopupFactsFor(RunPopupKind::Result);
  facts.coins = coins;
  co_await ShowRunPopup(facts);
  PlayNormalBGM();
}

// ---- The end-frame component

LUMORA_COMPONENT(Slot77_SkeletonEndFrameStop);
LUMORA_COMPONENT(Slot77_FreespinsPopup);
LUMORA_COMPONENT(Slot77_FreespinsResultPopup);
LUMORA_COMPONENT(Slot77_ExtraPopup);

// The buttons go by the win and the player alone, so no bet is needed.
void Slot77_FreespinsResultPopup::Reset(Coins coins, float autoCloseDelay,
                                        CloseCallback onCloseCallback) {
  Init(coins, 0, autoCloseDelay, std::move(onCloseCallback));
}

void Slot77_SkeletonEndFrameStop::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("animationName", animationName);
  b.Field("loop", loop);
  b.Field("trackIndex", trackIndex);
}

void Slot77_SkeletonEndFrameStop::OnCreate() { _skel = GetNode().Get<Skeleton>(); }

void Slot77_SkeletonEndFrameStop::OnActivate() {
  if (_skel) {
    Play();
  } else {
    StartRoutine(PlayOnceReady());
  }
}

Routine Slot77_SkeletonEndFrameStop::PlayOnceReady() {
  while (!(_skel = GetNode().Get<Skeleton>())) co_await NextFrame();
  Play();
}

void Slot77_SkeletonEndFrameStop::Play() {
  if (!_skel) return;
  _skel->Play(animationName, loop, trackIndex);
  _skel->AdvanceBy(kShownAt);
}

}  // namespace lumora
