// The machine: its set-up, the intro and the modes, the spin with its strip rewrites, the landing
// cues, the winning symbols and the order of a result.

#include "games/slot76/slot76.h"

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot76/slot76_displays.h"
#include "games/slot76/slot76_popups.h"
#include "platform/animation/animator.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/render/camera.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"
#include "slot/engine/machine/machine_popups.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr char kHighMode[] = "high";
constexpr int kStackedRows = 4;            // A column of high symbols, whole.
constexpr float kStackedChance = 0.2f;     // At or below it, the merged result shows.
constexpr int kHighSymbolsForTheWait = 5;  // More of them winning wait before a big win.
constexpr float kHighSymbolWait = 1.5f;
constexpr float kCameraRestZ = -100;
constexpr float kScatterBeforeItsSound = 0.5f;
constexpr float kBonusStep = 0.2f;
constexpr float kBeforeTheBoard = 1;
constexpr float kPopupSeconds = 30;
constexpr float kStickyReelStopDelay = 1.5f;
constexpr float kReelStopDelay = 0.5f;
constexpr float kFreeGameStartWait = 1;

// The game's popups that are not a run's own, cached while it is on show.
constexpr PopupEntry kPopups[] = {
    {Slot76::ID_POPUP_FREEGAME_COMPLETE, "FreeGame_Comp_Popup", 0.5f},
    {Slot76::ID_POPUP_JACKPOT, "Jackpot_Popup", 0.5f},
};

// Scatters are looked for on reels 0, 2 and 4, and bonus lanterns on reels 1 to 3, each reel once
// the answer holds enough of them on the earlier ones.
const std::vector<int> kScattersBefore = {0, kNever, 1, kNever, 2};
const std::vector<int> kBonusesBefore = {kNever, 0, 1, 2, kNever};

std::vector<int> VisibleIds(const Reel& reel) {
  std::vector<int> ids;
  for (int row = 0; row < reel.activeSymbolCount(); ++row) ids.push_back(reel.GetSymbol(row).ID());
  return ids;
}

}  // namespace

Ref<Skeleton> Slot76::WaitingSkeletonOf(const Symbol& symbol) {
  const Node& node = symbol.GetNode();
  return node.ChildCount() > 1 ? node.Child(1).Get<Skeleton>() : Ref<Skeleton>();
}

Ref<Text> Slot76::CountTextOf(const Ref<Node>& panel) {
  if (!panel) return nullptr;
  if (const Ref<Node> count = panel->Find("Count")) {
    if (const Ref<Text> text = count->Get<Text>()) return text;
  }
  return panel->GetInChildren<Text>();
}

LUMORA_COMPONENT(Slot76);

void Slot76::IntroAnimation::Bind(Binder& b) {
  b.Field("reelMoveDuration", reelMoveDuration);
  b.Field("reelMoveDelay", reelMoveDelay);
  b.Field("reelMoveCurve", reelMoveCurve);
  b.Field("slotIntroAnimation", slotIntroAnimation);
}

Slot76::Slot76()
    : m_lockedCoins({.cellCount = MAX_REEL_COUNT,
                     .holds = [](int64_t entry) { return entry == SYMBOL_INDEX_RESPIN_CON; }}) {}

void Slot76::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("mainCamera", mainCamera);
  b.Field("introAnimation", introAnimation);
  b.Field("normalReelController", normalReelController);
  b.Field("respinBonusReelController", respinBonusReelController);
  b.Field("reelNormalBG", reelNormalBG);
  b.Field("reelFreeBG", reelFreeBG);
  b.Field("slotTitle", slotTitle);
  b.Field("slotTitleAnimation", slotTitleAnimation);
  b.Field("freespinCount", freespinCount);
  b.Field("respinCount", respinCount);
  b.Field("respinBonusBoard", respinBonusBoard);
  b.Field("respinBonusIntro", respinBonusIntro);
  b.Field("respinBonusBG", respinBonusBG);
  b.Field("respinBonusReelBG", respinBonusReelBG);
  b.Field("multiply2", multiply2);
  b.Field("multiply3", multiply3);
  b.Field("multiply5", multiply5);
  b.Field("jackpotWheel", jackpotWheel);
  b.Field("jackpotCoinParticle", jackpotCoinParticle);
  b.Field("jackpotWinHUD", jackpotWinHUD);
  b.Field("instantWinCoinHUD", instantWinCoinHUD);
  b.Field("jackpotHUD", jackpotHUD);
  b.Field("blackHighlightPanel", blackHighlightPanel);
}

// ---- Set-up, entering and leaving

void Slot76::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  activeFreespinHudAfterPopup = true;
  isStickyWildIndex.fill(false);
  ShowOf(reelNormalBG, true);
  ShowOf(reelFreeBG, false);
  if (!normalReelController) normalReelController = m_ReelController;
  m_ReelController = normalReelController;
  normalReelController->GetNode().SetActive(true);
  if (jackpotWinHUD) jackpotWinHUD->SetEnabled(false);
  ShowOf(slotTitle, true);
  ShowOf(freespinCount, false);
  ShowOf(respinCount, false);
  if (blackHighlightPanel) blackHighlightPanel->Hide();
  if (!mainCamera) {
    if (const Ref<Camera> camera = Camera::Main()) mainCamera = &camera->GetNode();
  }
  AddPopups();
  // The board's reels are made while it shows, within the same frame.
  InitRespinBonusReel();
  ShowOf(respinBonusBoard, false);
}

void Slot76::AddPopups() { CachePopups(*this, kPopups); }

// A reel's cue goes by what the answer holds on the reels before it, never by its own symbols: a
// reel with two of them lights both or neither.
void Slot76::OnSlotMachineEnter() {
  const std::vector<Reach> earlierReels(kColumns, Reach::EarlierReels);
  m_scatterCue =
      LandingCue({.symbol = HasBit(SYMBOL_INDEX_SCATTER),
                  .lights = ReelMinimum(kScattersBefore, earlierReels,
                                        [this](int last) {
                                          return GetResultSymbolCount(last, SYMBOL_INDEX_SCATTER);
                                        }),
                  .countsUnlit = true,
                  .state = std::nullopt});
  m_bonusCue =
      LandingCue({.symbol = HasBit(SYMBOL_INDEX_BONUS),
                  .lights = ReelMinimum(
                      kBonusesBefore, earlierReels,
                      [this](int last) { return GetResultSymbolCount(last, SYMBOL_INDEX_BONUS); }),
                  .countsUnlit = true,
                  .state = std::nullopt});
  VeskSlotMachine::OnSlotMachineEnter();
  m_readyHandler.Cancel();
  m_readyHandler = normalReelController->onReady.Subscribe(
      this, [this](int reelIndex, Reel& reel) { OnReelReadyHandler(reelIndex, reel); });
}

void Slot76::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  RemoveRespinHandler();
  StopMuteLoop();
  m_readyHandler.Cancel();
  m_freeSpinsLeft.Cancel();
}

// ---- The intro, the modes and the music

void Slot76::OnChangeMode(const std::string& mode) {
  if (isSlotIntro) {
    isSlotIntro = false;
    StartRoutine(SlotIntroAnimation());
  }
  if (mode == normalMode) {
    StartRoutine(ChangeNormalModeAnimation());
  } else if (mode == freespinMode) {
    StartRoutine(ChangeFreeModeAnimation());
  }
}

// The title rides in, and the camera then settles on the reels; spins wait for both.
Routine Slot76::SlotIntroAnimation() {
  const Ref<Node>& intro = introAnimation.slotIntroAnimation;
  ShowOf(intro, true);
  const Ref<Skeleton> skeleton = intro ? intro->Get<Skeleton>() : Ref<Skeleton>();
  if (skeleton) {
    const float length = skeleton->Play("76_Intro_On")->Length();
    co_await Seconds(std::max(length - introAnimation.reelMoveDelay, 0.0f));
    if (mainCamera) {
      MoveYTo(mainCamera, 0, introAnimation.reelMoveDuration).Ease(introAnimation.reelMoveCurve);
    }
    co_await Seconds(introAnimation.reelMoveDuration);
  } else if (mainCamera) {
    mainCamera->SetLocalPosition({0, 0, kCameraRestZ});
  }
  ShowOf(intro, false);
  isIntroAnimationComplete = true;
  if (model->isFreeSpin.Get()) {
    PlayFreespinBGM();
  } else {
    PlayNormalBGM();
  }
}

Routine Slot76::ChangeNormalModeAnimation() {
  ShowOf(slotTitle, true);
  if (slotTitleAnimation) slotTitleAnimation->SetEnabled(true);
  ShowFreeSpinsLeft(false);
  if (isIntroAnimationComplete) PlayNormalBGM();
  co_await NextFrame();
}

Routine Slot76::ChangeFreeModeAnimation() {
  if (isIntroAnimationComplete) PlayFreespinBGM();
  if (slotTitleAnimation) slotTitleAnimation->SetEnabled(false);
  ShowOf(slotTitle, false);
  ShowFreeSpinsLeft(true);
  co_await NextFrame();
}

// The count of free games left follows the model while it is shown, through one binding: a run
// that starts binds it anew, and the one before is let go.
void Slot76::ShowFreeSpinsLeft(bool shown) {
  ShowOf(freespinCount, shown);
  m_freeSpinsLeft.Cancel();
  if (!shown || !freespinCount) return;
  const Ref<Text> text = CountTextOf(freespinCount);
  if (!text) return;
  // An answer that counts more played than awarded leaves none, not fewer than none.
  m_freeSpinsLeft = model->freeSpinCount.SubscribeDistinct(text.Get(), [this, text](int played) {
    text->SetText(std::to_string(std::max(model->freeSpins.Get() - played, 0)));
  });
}

void Slot76::StopBGM() { SoundManager::Instance().StopBGM(); }

void Slot76::PlayBonusBGM() { SoundManager::Instance().PlayBGM(Sound("bonusGameBGM").audioClip); }

void Slot76::PlayBonusJackpotBGM() {
  SoundManager::Instance().PlayBGM(Sound("bonusGameJackpotBGM").audioClip);
}

void Slot76::PlaySFX(std::string_view sound, float delay) { PlaySound(sound, {.delay = delay}); }

void Slot76::StopSFX(std::string_view sound) { StopSound(sound); }

void Slot76::ShowOpacityPanel() {
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int index = 0; index < reel->SymbolListCount(); ++index) {
      const Node& node = reel->GetSymbolIncludeExtraSymbols(index).GetNode();
      if (node.ChildCount() == 0) continue;
      if (const Ref<Skeleton> skeleton = node.Child(0).Get<Skeleton>()) {
        skeleton->SetAlpha(opacityValue);
      }
    }
  }
}

void Slot76::HideOpacityPanel() {
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int index = 0; index < reel->SymbolListCount(); ++index) {
      Symbol& symbol = reel->GetSymbolIncludeExtraSymbols(index);
      const Node& node = symbol.GetNode();
      if (node.ChildCount() > 0) {
        if (const Ref<Skeleton> skeleton = node.Child(0).Get<Skeleton>()) skeleton->SetAlpha(1);
      }
      symbol.SetState(SymbolState::NORMAL);
    }
  }
}

// ---- The spin

void Slot76::Spin() {
  if (!isIntroAnimationComplete) return;
  StopMuteLoop();
  VeskSlotMachine::Spin();
}

void Slot76::Spin(SpinOptions options) {
  if (!isIntroAnimationComplete) {
    if (options.onCompleteCallback) options.onCompleteCallback(false);
    return;
  }
  StopMuteLoop();
  if (GetMode() == freespinMode && !model->isFreeSpinStart.Get()) setStickySymbolLayer();
  // Cells that hold a coin stand still.
  if (model->isRespin() && model->isRespinTrigger() && !prevExtraData.empty()) {
    auto held = Extras::OfSize(MAX_REEL_COUNT);
    for (int cell = 0; cell < std::min<int>(MAX_REEL_COUNT, prevExtraData.size()); ++cell) {
      held[cell] = prevExtraData[cell];
    }
    options.reelIndexFlag = m_lockedCoins.SpinFlags(held);
  }
  m_scatterCue.Reset();
  m_bonusCue.Reset();
  VeskSlotMachine::Spin(std::move(options));
}

// Only a spin that the engine accepts starts the count of ready reels, which releases the hold on
// the stops: one refused while the reels still turn leaves the count of the spin under way. The
// wild and high symbols sound once in every spin, whichever button or routine started it.
void Slot76::OnReelsStarted(ReelFlags reelIndexFlag) {
  VeskSlotMachine::OnReelsStarted(reelIndexFlag);
  m_readyReels = 0;
  isWildWinSFXPlay = false;
  isHigh1WinSFXPlay = false;
}

// On the board each cell reel stops on its one symbol of the result; on the reels a column of four
// high symbols comes, four times in five, from the strips of stacked high symbols.
void Slot76::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  if (!model->ParseSpinData(jsonData) || !model->spinResult) {
    if (onCompleteCallback) onCompleteCallback(false);
    return;
  }
  CheckBoardSymbols();
  const SpinResult& result = *model->spinResult;
  if (isRespinReel) {
    RespinReelStripsInit();
    ReelStripsHelper strips(model->reelStripList(), model->mysterySymbolsList(), normalRespinMode);
    for (int column = 0; column < std::min(kColumns, result.symbols.size()); ++column) {
      const SharedList<int> ids = result.symbols[column];
      for (int row = 0; row < ids.size(); ++row) {
        const int cell = column + kColumns * row;
        Reel* reel = CellReel(cell);
        if (!reel) continue;
        ReelStrips strip =
            OnSpinHandler(cell, strips.CreateReelStrips(cell, SharedList<int>{ids[row]}));
        strip.Jump(0);
        reel->SetReelStrips(strip);
      }
    }
  } else {
    for (int reel = 0; reel < normalReelController->GetCount(); ++reel) {
      if (IsHighSymbolStacked(reel)) {
        ChangeHIGHSymbolReel(reel);
        continue;
      }
      const ReelStrips strip =
          OnSpinHandler(reel, m_ReelStripsHelper.CreateReelStrips(reel, result.symbols.Get(reel)));
      normalReelController->GetReel(reel).SetReelStrips(strip);
    }
  }
  if (onCompleteCallback) onCompleteCallback(true);
}

bool Slot76::IsHighSymbolStacked(int reel) const {
  if (!model->spinResult) return false;
  if (Random::Value() <= kStackedChance) return false;
  const SharedList<int> column = model->spinResult->symbols.Get(reel);
  const auto highs = std::ranges::count(column, SYMBOL_INDEX_HIGH);
  return column.size() == kStackedRows && highs == kStackedRows;
}

void Slot76::ChangeHIGHSymbolReel(int reel) {
  ReelStripsHelper strips(model->reelStripList(), model->mysterySymbolsList(), kHighMode);
  ReelStrips strip = strips.CreateReelStrips(reel);
  strip.Jump(0);
  normalReelController->GetReel(reel).SetReelStrips(strip);
}

Routine Slot76::EndSpinState() {
  saveSpinResult = model->spinResult;
  m_ReelController->SetReelStopDelay(0, IsSticky() ? kStickyReelStopDelay : kReelStopDelay);
  co_await Inline(VeskSlotMachine::EndSpinState());
}

// ---- The reels as they land

void Slot76::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  if (m_ReelController != normalReelController) return;
  CheckScatterWaitAnimation(reelIndex, reel);
  CheckBonusWaitAnimation(reelIndex, reel);
  CheckWildWaitAnimation(reelIndex, reel);
}

int Slot76::GetResultSymbolCount(int lastReel, int symbolId) const {
  if (!model->spinResult) return 0;
  const SharedList<SharedList<int>>& columns = model->spinResult->symbols;
  int count = 0;
  for (int reel = 0; reel <= lastReel && reel < columns.size(); ++reel) {
    count += static_cast<int>(
        std::ranges::count_if(columns[reel], [symbolId](int id) { return (id & symbolId) != 0; }));
  }
  return count;
}

void Slot76::CheckScatterWaitAnimation(int reelIndex, Reel& reel) {
  const std::vector<int> ids = VisibleIds(reel);
  const LandingCue::ReelLanding landing = m_scatterCue.Tally(reelIndex, ids);
  if (m_ReelController->IsForceStop()) return;
  for (int row = 0; row < std::ssize(ids); ++row) {
    Symbol& symbol = reel.GetSymbol(row);
    if (!landing.lit[row] || !symbol.scatter) continue;
    const Ref<Skeleton> skeleton = WaitingSkeletonOf(symbol);
    if (!skeleton) continue;
    skeleton->Reset();
    symbol.SetState(SymbolState::ETC_1);
    lumora::PlaySFX(SoundAt(Sounds("sfxScatterHit"), reelIndex / 2));
  }
}

void Slot76::CheckBonusWaitAnimation(int reelIndex, Reel& reel) {
  const std::vector<int> ids = VisibleIds(reel);
  const LandingCue::ReelLanding landing = m_bonusCue.Tally(reelIndex, ids);
  if (m_ReelController->IsForceStop()) return;
  for (int row = 0; row < std::ssize(ids); ++row) {
    Symbol& symbol = reel.GetSymbol(row);
    if (!landing.lit[row] || symbol.ID() != SYMBOL_INDEX_BONUS) continue;
    const Ref<Skeleton> skeleton = WaitingSkeletonOf(symbol);
    if (!skeleton) continue;
    skeleton->Reset();
    symbol.SetState(SymbolState::ETC_1);
    PlaySound("sfxBonusHit");
  }
}

// ---- Winning symbols

// The others rest as they are, rather than dim; a wild and a high symbol sound once a spin.
void Slot76::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                        int otherIndex, bool ignoreStickySymbols) {
  if (!hitIndexList || m_ReelController->IsSpin()) return;
  if (showHighlightSymbols) ShowHighlightPanel();
  m_ReelController->SetSymbolsStateOnAllReels(hitIndexList, SymbolState::HIT, SymbolState::NORMAL,
                                              ignoreStickySymbols, stateIndex, otherIndex);
  for (int reelIndex = 0; reelIndex < std::min(hitIndexList.size(), m_ReelController->GetCount());
       ++reelIndex) {
    const Reel& reel = m_ReelController->GetReel(reelIndex);
    for (const int row : hitIndexList[reelIndex]) {
      if (row < 0 || row >= reel.activeSymbolCount()) continue;
      const Symbol& symbol = reel.GetSymbol(row, /*includeSticky=*/true);
      if (symbol.wild && !isWildWinSFXPlay) {
        isWildWinSFXPlay = true;
        PlaySound("sfxWildWin");
      }
      if (symbol.ID() == SYMBOL_INDEX_HIGH && !isHigh1WinSFXPlay) {
        isHigh1WinSFXPlay = true;
        if (!m_IsResultSkip) PlaySound("sfxHighWin");
      }
    }
  }
}

void Slot76::ResetSymbols(bool hideHighlightSymbols) {
  if (isRespinReel) return;
  VeskSlotMachine::ResetSymbols(hideHighlightSymbols);
}

bool Slot76::IsHighSymbolBigWin(const SpinResult& result) {
  if (!IsBigWin(WinOf(result))) return false;
  const RowsByReel rows = HitCellsOf(result);
  int highs = 0;
  for (int reel = 0; reel < std::min(rows.size(), m_ReelController->GetCount()); ++reel) {
    const Reel& shown = m_ReelController->GetReel(reel);
    for (const int row : rows[reel]) {
      if (row >= 0 && row < shown.activeSymbolCount() &&
          shown.GetSymbol(row, true).ID() == SYMBOL_INDEX_HIGH) {
        ++highs;
      }
    }
  }
  return highs > kHighSymbolsForTheWait;
}

Routine Slot76::HitHighSymbolWaitAnimation(SpinResult result) {
  const RowsByReel rows = HitCellsOf(result);
  bool any = false;
  for (int reel = 0; reel < std::min(rows.size(), m_ReelController->GetCount()); ++reel) {
    const Reel& shown = m_ReelController->GetReel(reel);
    for (const int row : rows[reel]) {
      if (row < 0 || row >= shown.activeSymbolCount()) continue;
      Symbol& symbol = shown.GetSymbol(row, true);
      if (symbol.ID() != SYMBOL_INDEX_HIGH) continue;
      symbol.SetState(SymbolState::ETC_1);
      any = true;
    }
  }
  if (any) PlaySound("sfxHighWait");
  co_await Seconds(kHighSymbolWait);
}

// ---- The result

// The board's coins and awards come first; a big win opens beside the win display, but never on
// the board. Each answer is credited as it comes, the free games at their end. A respin run that
// starts on the reels shows its lanterns and moves to the board; the run's last answer leaves it.
Routine Slot76::ResultState() {
  bigWinCoroutine.reset();
  const SpinResult result = BeginResult();
  if (isRespinReel) co_await Inline(BonusReelDownEnd());
  if (!isRespinReel && IsHighSymbolBigWin(result)) {
    co_await Inline(HitHighSymbolWaitAnimation(result));
  }
  const Coins win = WinOf(result);
  WeighWin(win);
  if (_isBigwin && !isRespinReel) bigWinCoroutine = StartRoutine(OpenBigwinPopup(win));
  m_IsResultSkip = false;
  co_await Inline(ShowWins(result));
  co_await Inline(AwaitBigWin());
  EndWinDisplay();
  co_await Inline(PayResult(result, result.totalEarnCoin));
  if (!model->isRespinTrigger()) {
    SetModeForNextSpin();
    ReplayWinsIfAtRest();
  }
  if (!model->isRespinTrigger() || isRespinReel) {
    if (isRespinReel && model->isRespinEnd) co_await Inline(HideRespinBonus());
  } else {
    co_await Inline(ShowBonusSymbols());
    co_await Seconds(kBeforeTheBoard);
    co_await Inline(ShowRespinBonus());
  }
  m_State = SlotState::EndResultState;
}

Routine Slot76::EndResultState() {
  StopSound("sfxHighWin");
  co_await Inline(VeskSlotMachine::EndResultState());
}

// ---- Scatters, lanterns and the silent loop over them

RowsByReel Slot76::RowsOf(const std::function<bool(const Symbol&)>& matches) const {
  RowsByReel rows;
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    std::vector<int> found;
    for (int row = 0; row < reel->activeSymbolCount(); ++row) {
      if (matches(reel->GetSymbol(row, /*includeSticky=*/true))) found.push_back(row);
    }
    rows.push_back(found);
  }
  return rows;
}

void Slot76::LightRows(const RowsByReel& rows) {
  m_ReelController->SetSymbolsStateOnAllReels(rows, SymbolState::HIT, SymbolState::NORMAL,
                                              /*ignoreStickySymbols=*/true);
}

Routine Slot76::ShowScatterSymbols() {
  ResetSymbols(false);
  PlaySound("sfxScatterWin");
  const RowsByReel rows = RowsOf([](const Symbol& symbol) { return symbol.scatter; });
  ShowHighlightPanel();
  LightRows(rows);
  StopBGM();
  co_await Seconds(kScatterBeforeItsSound);
  PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime);
}

Routine Slot76::ShowScatterSymbolsMute() {
  const RowsByReel rows = RowsOf([](const Symbol& symbol) { return symbol.scatter; });
  ShowHighlightPanel();
  StartMuteLoop(rows);
  co_await NextFrame();
}

// Inside free games the bonus keeps its board beside theirs.
Routine Slot76::ShowBonusSymbols() {
  if (saveBeforeFreespinSymbols) SaveBonusBoard();
  ResetSymbols(false);
  const RowsByReel rows =
      RowsOf([](const Symbol& symbol) { return symbol.ID() == SYMBOL_INDEX_BONUS; });
  StopBGM();
  ShowHighlightPanel();
  LightRows(rows);
  co_await Seconds(kBonusStep);
  PlaySound("sfxBonusWin");
  co_await Seconds(kBonusStep);
  PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime);
}

Routine Slot76::ShowBonusSymbolsMute() {
  ResetSymbols(false);
  const RowsByReel rows =
      RowsOf([](const Symbol& symbol) { return symbol.ID() == SYMBOL_INDEX_BONUS; });
  ShowHighlightPanel();
  StartMuteLoop(rows);
  co_await Seconds(symbolAnimationTime);
}

// Until the next spin, those rows light again and again without a sound, the others at rest.
void Slot76::StartMuteLoop(RowsByReel rows) {
  loopHitSymbolCoroutine.Start(*this, std::move(rows));
}

void Slot76::StopMuteLoop() { loopHitSymbolCoroutine.Stop(); }

// ---- Free games

RunPopups Slot76::GetRunPopups() const {
  return {.start = {.templateName = "FreeGame_Start_Popup",
                    .id = ID_POPUP_FREEGAME_START,
                    .keepsCount = true,  // The moons' words alone; the counter tells the games.
                    .soundAhead = kFreeGameStartWait},
          .result = {.templateName = "FreeGame_Result_Popup", .id = ID_POPUP_FREEGAME_RESULT}};
}

// Free games that won something end on their result, and those that won nothing on the popup
// that says they are complete. A lantern bonus that ended them left its own sum in the win box,
// which shows the run's total again behind the result.
Routine Slot76::OpenFreespinsResultPopup() {
  ResetSymbols(true);
  StopBGM();
  OnWinSpin(model->totalFreespinWinCoin.Get(), 0);
  if (model->totalFreespinWinCoin.Get() != 0) {
    co_await ShowRunPopup(RunPopupKind::Result);
  } else {
    co_await ShowPopup<Slot76_FreeGameCompletePopup>(ID_POPUP_FREEGAME_COMPLETE, kPopupSeconds);
  }
}

}  // namespace lumora
