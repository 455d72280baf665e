#include "games/slot75/slot75.h"

#include <algorithm>
#include <utility>

#include "framework/sound/sound_manager.h"
#include "games/slot75/slot75_displays.h"
#include "games/slot75/slot75_popups.h"
#include "platform/render/sprite.h"
#include "platform/routines/signal.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/runs/choice.h"

namespace lumora {
namespace {

constexpr float kIntroWait = 1.5f;
constexpr float kPopupSeconds = 30;
constexpr float kRespinPopupSeconds = 3;
constexpr float kBarsSeconds = 0.5f;
constexpr float kMusicFadeOut = 0.3f;
constexpr float kNormalMusicDelay = 2.5f;
constexpr float kFreeMusicDelay = 1;
constexpr float kSelectMusicDelay = 3;
constexpr float kSelectMusicFadeIn = 0.3f;
constexpr float kExtraBadgeWait = 3;
constexpr float kStickyWait = 2;
constexpr float kResultDelayWithPays = 0.1f;
constexpr float kResultDelayWithoutPays = 0.3f;
constexpr float kTotalPopupWait = 1;
constexpr float kIntroMainBg = 0.5f;
constexpr float kIntroReelBg = 1;
constexpr float kIntroHide = 0.01f;
constexpr float kIntroShow = 1;
constexpr int kTenTimes = 10;

bool HasScatterPay(const SpinResult& result) {
  return std::ranges::any_of(result.paylineHitDataList,
                             [](const PaylineHitInfo& pay) { return pay.line == -1; });
}

void StopMusic() { SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFadeOut); }

// The spins added so far, from entry 1 of a payload: below 1 is none, and so is a count that no
// run can hold.
int ExtraSpinsOf(const Extras& extras) {
  const int64_t count = extras.Get(1);
  return count >= 1 && std::in_range<int>(count) ? static_cast<int>(count) : 0;
}

}  // namespace

LUMORA_COMPONENT(Slot75);

void Slot75::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("m_MainBg", m_MainBg);
  b.Field("m_ReelBg", m_ReelBg);
  b.Field("m_MultiplyBadge", m_MultiplyBadge);
  b.Field("m_ExtraBadge", m_ExtraBadge);
  b.Field("freeSelectBGM", freeSelectBGM);
  b.Field("defaultSelect", defaultSelect);
}

// ---- Entering, the modes and the intro

void Slot75::OnSlotMachineEnter() {
  if (model->isFreeSpin.Get() || IsChoicePending(*this)) slotIntro = false;
  m_MainBg->Init();
  m_ReelBg->Init();
  m_MultiplyBadge->Init();
  m_ExtraBadge->Init();
  static constexpr PopupEntry kPopups[] = {{SLOT_SELECT_POPUP_ID, "Slot75_SelectPopup"},
                                           {SLOT_FREESPINS_POPUP_ID, "Slot75_FreespinsPopup"},
                                           {SLOT_TOTAL_POPUP_ID, "Slot75_TotalPopup"},
                                           {SLOT_RANDOM_POPUP_ID, "Slot75_RandomPopup"},
                                           {SLOT_RESPIN_POPUP_ID, "Slot75_RespinPopup", 0}};
  CachePopups(*this, kPopups);
  VeskSlotMachine::OnSlotMachineEnter();
}

// A choice left open when the player went is made at once, with the run's win so far.
Routine Slot75::EnterState() {
  if (slotIntro) co_await Seconds(kIntroWait);
  if (IsChoicePending(*this)) {
    m_State = SlotState::IdleState;  // So that the answer can be spun.
    m_bEnterySlot = true;
    PlayScatterHitSFX();
    co_await OpenFreeGamePopup();
    m_bEnterySlot = false;
    co_return;
  }
  if (const int extra = ExtraSpinsOf(model->enterExtras); extra > 0) {
    m_ExtraBadge->SetExtraFreeCount(extra);
    m_ExtraBadge->StartRoutine(m_ExtraBadge->PlayExtraBadge());
  }
  co_await Inline(VeskSlotMachine::EnterState());
}

void Slot75::HandlingReentryFreespins() {
  if (prevFreespinsHandleType != ReentryFreespinsType::CONTINUE) return;
  ReentrySetMode(model->freeSpins.Get());
  OnFreespinDisplayActive(true);
  OnFreespinProgress(model->freeSpinCount.Get(), model->freeSpins.Get());
  m_FreespinTotalCoin = model->totalFreespinWinCoin.Get();
  OnWinSpin(m_FreespinTotalCoin);
}

void Slot75::ReentrySetMode(int spinCount) {
  switch (spinCount) {
    case 15: SetReelMode(1); break;
    case 10: SetReelMode(3); break;
    case 5: SetReelMode(5); break;
    default: break;  // Spins were added: no lion can be told.
  }
}

void Slot75::SetReelMode(int select) {
  m_Select = select;
  switch (select) {
    case 1: SetMode(freegameMode_15); break;
    case 3: SetMode(freegameMode_10); break;
    case 5: SetMode(freegameMode_05); break;
    default: break;
  }
}

// The first mode plays the intro; every later one changes the backgrounds, and the badge of the
// multipliers shows in the lions' modes.
void Slot75::OnChangeMode(const std::string& mode) {
  HideHighlightPanel();
  if (std::exchange(slotIntro, false)) {
    if (mode == normalMode) StartRoutine(PlayIntro());
    return;
  }
  StartRoutine(PlayTrans(mode));
  const bool entering = m_State == SlotState::EnterState;
  if (mode == normalMode) {
    if (!model->isFreeSpinStart.Get() && !entering && !IsChoicePending(*this)) PlayNormalBGM();
    m_MultiplyBadge->SetDisplayBadge(false);
  } else {
    if (entering && !IsChoicePending(*this)) PlayFreespinBGM();
    m_MultiplyBadge->SetDisplayBadge(true);
  }
}

Routine Slot75::PlayIntro() {
  Node& reels = m_ReelController->GetNode();
  reels.SetActive(false);
  m_MainBg->StartRoutine(m_MainBg->IntroAnimation(kIntroMainBg));
  co_await ShowReelController(false, kIntroHide);
  reels.SetActive(true);
  m_ReelBg->StartRoutine(m_ReelBg->IntroAnimation(kIntroReelBg));
  co_await Seconds(kIntroMainBg);
  co_await ShowReelController(true, kIntroShow);
  co_await NextFrame();
}

Routine Slot75::PlayTrans(std::string mode) {
  m_MainBg->SetMainBg(mode, false);
  m_ReelBg->SetReelBg(mode, false);
  co_await NextFrame();
}

// Every symbol of the reels, a row beyond each end included.
Routine Slot75::ShowReelController(bool bShow, float duration) {
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int row = -1; row <= reel->activeSymbolCount(); ++row) {
      const int position = reel->extraSymbolCount() + row;
      if (position < 0 || position >= reel->SymbolListCount()) continue;
      Symbol& symbol = reel->GetSymbolIncludeExtraSymbols(position);
      symbol.SetState(SymbolState::NORMAL);
      for (const Ref<Sprite>& sprite :
           symbol.GetNode().GetAllInChildren<Sprite>(Inactive::Include)) {
        FadeTo(sprite, bShow ? 1.0f : 0.0f, duration);
      }
    }
  }
  co_await Seconds(duration);
  co_await NextFrame();
}

// ---- Sound and music

void Slot75::PlayIntroSFX() {
  if (model->isRespinTrigger() || model->isFreeSpin.Get() || IsChoicePending(*this)) return;
  VeskSlotMachine::PlayIntroSFX();
  StartRoutine(DelayedPlayNormalBGM(kNormalMusicDelay));
}

void Slot75::PlaySpinSFX() {
  const bool quiet = model->activateAutoSpin.Get() || model->isFreeSpin.Get();
  if (!quiet || model->isFreeSpinEnd.Get()) VeskSlotMachine::PlaySpinSFX();
}

void Slot75::PlayScatterHitSFX() {
  StopMusic();
  VeskSlotMachine::PlayScatterHitSFX();
}

Routine Slot75::DelayedPlayNormalBGM(float delay) {
  if (model->isFreeSpin.Get()) co_return;
  co_await Seconds(delay);
  PlayNormalBGM();
}

Routine Slot75::DelayedPlayFreeBGM() {
  co_await Seconds(kFreeMusicDelay);
  PlayFreespinBGM();
  m_bOpenSelectPopup = false;
}

Routine Slot75::DelayedPlaySelectBGM() {
  co_await Seconds(kSelectMusicDelay);
  SoundManager::Instance().PlayBGM(freeSelectBGM,
                                   {.fadeIn = true, .fadeInTime = kSelectMusicFadeIn});
}

// ---- Spinning

void Slot75::Spin(SpinOptions options) {
  if (options.jsonData.IsNull() && m_bOpenSelectPopup) {
    options.onCompleteCallback(false);
    return;
  }
  if (model->isRespinTrigger()) options.reelIndexFlag = ReelsWithoutStickyWild();
  VeskSlotMachine::Spin(std::move(options));
}

ReelFlags Slot75::ReelsWithoutStickyWild() const {
  ReelFlags flags = 0;
  for (int i = 0; i < m_ReelController->GetCount(); ++i) {
    const Reel& reel = m_ReelController->GetReel(i);
    bool holdsWild = false;
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      holdsWild = holdsWild || (reel.IsStickySymbol(row) &&
                                IsWild(reel.GetSymbol(row, /*includeSticky=*/true).ID()));
    }
    if (!holdsWild) flags |= ReelFlags{1} << i;
  }
  return flags;
}

void Slot75::StopSpin(bool forceStop) {
  m_IsStepSkip = forceStop;
  if (forceStop && m_bOpenSelectPopup) return;
  VeskSlotMachine::StopSpin(forceStop);
}

// In a lion's run every wild takes the lion's colour, but on the spin that ends a respin; the
// spin that starts the run has no lion yet. The first reel sends the multiplier back to idle.
ReelStrips Slot75::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  const bool pastStart = !model->isFreeSpinStart.Get() || model->freeSpinCount.Get() > 0;
  if (model->isFreeSpin.Get() && pastStart && m_Select > 0) {
    if (reelIndex == 0 && m_MultiplyBadge->IsPlayingMultiply()) {
      m_MultiplyBadge->StartRoutine(m_MultiplyBadge->IdleMultiplyBadge());
    }
    if (!model->isRespinEnd) {
      reelStrips = OwnCopy(reelStrips);
      Substitute(reelStrips, {{WILD_SYMBOL_ID, WILD_SYMBOL_ID + m_Select}}, 0);
    }
  } else if (reelIndex == 0 && m_MultiplyBadge->IsPlayingMultiply()) {
    m_MultiplyBadge->Init();
  }
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

// A spin that brings one more spin added, or pays scatters, counts on the badge of added spins.
Routine Slot75::EndSpinState() {
  StopSpinSFX();
  const SpinResult result = model->spinResult.value_or(SpinResult{});
  const int64_t extra = result.extras.Get(1);
  if (result.extras && extra >= 1 &&
      (extra - m_ExtraBadge->ExtraFreeCount() == 1 || HasScatterPay(result))) {
    co_await ShowExtraSymbols();
    m_ExtraBadge->SetExtraFreeCount(m_ExtraBadge->ExtraFreeCount() + 1);
    m_ExtraBadge->StartRoutine(m_ExtraBadge->PlayExtraBadge());
    co_await Seconds(kExtraBadgeWait);
  }
  resultDelayTime =
      result.paylineHitDataList.empty() ? kResultDelayWithoutPays : kResultDelayWithPays;
  co_await Seconds(resultDelayTime);
  m_State = SlotState::ResultState;
}

// ---- The result

// The game keeps the total of a lion's run itself, from the spin that won it on. The big-win
// popup comes before the win display; the answer to a lion's pick is spun inside this routine and
// goes straight on to its spin. A win is either credited at once or kept for the run's end: lions
// that come with a respin leave the model out of free spins until it is over, and the wins up to
// then are credited as they come, so they stay out of the total.
Routine Slot75::ResultState() {
  const SpinResult result = MakeResultCurrent();
  const bool choosing = IsChoicePending(*this);
  if (model->isFreeSpin.Get()) {
    m_FreespinTotalCoin += result.totalEarnCoin;
    model->totalFreespinWinCoin.Set(m_FreespinTotalCoin);
  } else if (choosing && model->isRespin()) {
    // The model takes lions that wait behind a respin for the start of their run, and so keeps no
    // total of the respin: the box counts the respin's wins as in any other respin.
    const Coins before = model->isRespinStart ? 0 : model->totalRespinWinCoin.Get();
    model->totalRespinWinCoin.Set(before + result.totalEarnCoin);
  }
  co_await MultiplyBadgeCoroutine(result);
  RemoveSpentStickySymbols();
  ResetSymbolsForResult();

  const Coins win = WinOf(result);
  WeighWin(win);
  if (_isBigwin) co_await Inline(ReplayBehindBigWinPopup(win));
  m_IsResultSkip = false;  // A stop during the popup is not meant for the display.
  co_await Inline(ShowWins(result));
  EndWinDisplay();

  if (model->isFreeSpin.Get()) {
    if (!choosing) {
      co_await FreespinCoroutine(result);
    } else if (!model->isRespinTrigger()) {
      co_await FreespinCoroutine(result);
      SetMode(freespinMode);
      m_State = SlotState::SpinState;  // The lion's first spin is already turning.
      co_return;
    }
  } else {
    EarnCoin(result.totalEarnCoin);
  }
  co_await Inline(FinishResult(result));
}

Routine Slot75::MultiplyBadgeCoroutine(SpinResult spinData) {
  if (spinData.extras && spinData.extras.Get(0) > 1) {
    const auto multiply = static_cast<int>(spinData.extras.Get(0));
    if (multiply > 0) {
      PlaySound(multiply >= kTenTimes ? "Above10MultiplySFX" : "Under10MultiplySFX");
      co_await m_MultiplyBadge->PlayMultiplyBadge(multiply);
      co_return;
    }
  }
  co_await NextFrame();
}

// Unlike the engine's: the symbols are reset before the hits, the win sounds only for a win, and
// a run's total is the game's own.
Routine Slot75::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  if (const RowsByReel hits = HitCellsOf(spinData)) {
    ResetSymbols(true);
    HitSymbols(hits);
    DrawPaylinesAll();
  }
  // The model's run total is the game's, this spin included.
  const WinAmounts amounts = WinAmountsOf(spinData);
  if (amounts.shown != 0 && (amounts.instant != 0 || !model->isFreeSpin.Get())) {
    m_SpinWinCoin = amounts.shown;
    OnWinSpin(amounts.shown);
  }
  if (amounts.instant == 0) {
    DoSkipHitAllSymbols();
    co_return;
  }
  m_EarnCoin = amounts.instant;
  ShowInstantWinCoins(amounts.instant);
  PlayWinAndStopSFXSequence();
  co_await Inline(HoldStep(winDurationTime + winDelayTime));
  DoSkipHitAllSymbols();
}

// ---- Free games

Routine Slot75::FreespinCoroutine(SpinResult /*spinData*/) {
  if (model->isFreeSpinStart.Get()) {
    StopMusic();
    if (model->freeSpinCount.Get() == 0) {
      if (saveBeforeFreespinSymbols) SaveSymbols();
      co_await ShowScatterSymbols();
    }
    co_await OpenFreeGamePopup();
  } else if (model->isFreeSpinEnd.Get()) {
    // A run that won nothing opens no popup, and ends its lion all the same.
    if (m_FreespinTotalCoin != 0) {
      co_await OpenFreespinsResultPopup();
    } else {
      ClearLion();
    }
    SetFreespins(false, 0, 0);
    EarnCoin(m_FreespinTotalCoin);
    SetMode(normalMode);
    m_FreespinTotalCoin = 0;
    if (saveBeforeFreespinSymbols) {
      LoadSymbols();
      if (HasSavedSymbols()) StartRoutine(ShowScatterSymbolsMute());
      HideHighlightPanel();
    }
    co_await Seconds(freeSpinEndDelay);
  } else if (model->isExtraFreeSpinStart.Get()) {
    co_await AddFreeSpins();
  }
}

// Without a choice, the start popup. With one, the lions: the server's answer to the pick is the
// run's first spin, spun as soon as it comes; the bars stay hidden meanwhile.
Routine Slot75::OpenFreeGamePopup() {
  if (!IsChoicePending(*this)) {
    ResetSymbols(false);
    PlaySound("FreegamePopupSFX");
    co_await ShowPopup<Slot75_FreespinsPopup>(SLOT_FREESPINS_POPUP_ID, kPopupSeconds);
    co_return;
  }

  m_bOpenSelectPopup = true;
  m_choiceReply = Json();
  m_choiceSent = false;
  OnBottomUiActive(false, kBarsSeconds);
  OnTopUiActive(false, kBarsSeconds);
  const Extras extras = model->spinResult ? model->spinResult->extras : model->enterExtras;
  m_ExtraBadge->SetExtraFreeCount(ExtraSpinsOf(extras));
  if (m_bEnterySlot) {
    m_FreespinTotalCoin = model->totalFreespinWinCoin.Get();
    OnWinSpin(m_FreespinTotalCoin);
  }
  m_ExtraBadge->StartRoutine(m_ExtraBadge->PlayExtraBadge());
  m_MultiplyBadge->StartRoutine(m_MultiplyBadge->IdleMultiplyBadge());
  m_ExtraBadge->SetDisplayBadge(false);
  StartRoutine(DelayedPlaySelectBGM());

  const Signal closed;
  const RoutineHandle popup = StartRoutine(ShowPopupWith<Slot75_SelectPopup>(
      SLOT_SELECT_POPUP_ID, [this, closed](Slot75_SelectPopup& lions) {
        lions.Init(defaultSelect, kPopupSeconds,
                   {this, [this](int select) { StartRoutine(AnswerChoice(select)); }}, closed,
                   m_ReelController);
      }));
  // A pick outlasts its popup until the server has answered it.
  co_await While(
      [this, popup] { return m_choiceReply.IsNull() && (popup.IsRunning() || m_choiceSent); });
  if (m_choiceReply.IsNull()) {
    // Without the lions the run cannot be chosen; it waits for the next visit.
    slotHandler->OnSlotFailure("The lions could not be shown.");
    co_await Reply<Json>{};
  }

  m_ExtraBadge->SetDisplayBadge(true);
  SpinAnswer(*this, m_choiceReply);
  if (model->isRespinTrigger()) {
    model->isFreeSpin.Set(true);
    model->totalFreespinWinCoin.Set(m_FreespinTotalCoin);
    OnWinSpin(m_FreespinTotalCoin, 0);
  }
  ShowFreeSpinCounts();
  StartRoutine(DelayedPlayFreeBGM());
  OnBottomUiActive(true, kBarsSeconds);
  OnTopUiActive(true, kBarsSeconds);
  co_await While([closed, popup] { return !closed.IsSet() && popup.IsRunning(); });
}

// A failed answer, or one without a spin, takes the slot scene's error path, which leaves the
// game; the lions are offered again at the next visit.
Routine Slot75::AnswerChoice(int select) {
  m_choiceSent = true;
  const Json answer = co_await SendChoice(this, select);
  m_choiceReply = answer;
  SetReelMode(select);
}

// The popup shows the game's own total; once it has gone, so has the lion.
Routine Slot75::FreeSpinsResultPopupCoroutine(Coins /*winCoins*/) {
  co_await Seconds(kTotalPopupWait);
  StopLoopHitSymbolsAndDrawPaylines();
  ResetSymbols(false);
  StopMusic();
  PlaySound("TotalPopupSFX");
  // The popup reports its close before it has gone.
  const Signal closed;
  const RoutineHandle popup = StartRoutine(ShowPopupWith<Slot75_TotalPopup>(
      SLOT_TOTAL_POPUP_ID, [this, closed](Slot75_TotalPopup& total) {
        total.Init(m_FreespinTotalCoin, model->lineBet.Get(), kPopupSeconds, closed);
      }));
  co_await While([closed, popup] { return !closed.IsSet() && popup.IsRunning(); });
  ClearLion();
}

void Slot75::ClearLion() {
  m_Select = 0;
  m_MultiplyBadge->Init();
  m_ExtraBadge->Init();
}

Routine Slot75::ShowScatterSymbols() {
  PlayScatterHitSFX();
  co_await ShowScatterSymbolsMute();
}

// Scatters count on an unbroken run of reels from the first.
Routine Slot75::ShowScatterSymbolsMute() {
  ResetSymbols(false);
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    bool found = false;
    for (int row = 0; row < reel->activeSymbolCount(); ++row) {
      Symbol& symbol = reel->GetSymbol(row, /*includeSticky=*/true);
      if (!symbol.scatter) continue;
      symbol.SetState(SymbolState::HIT);
      found = true;
    }
    if (!found) break;
  }
  ShowHighlightPanel();
  co_await Seconds(symbolAnimationTime);
}

// The cells of the scatter pay.
Routine Slot75::ShowExtraSymbols() {
  if (extraSymbolType == ResultExtraSymbolAnimationType::NONE) co_return;
  ResetSymbols(false);
  const SpinResult result = model->spinResult.value_or(SpinResult{});
  const auto pay = std::ranges::find_if(result.paylineHitDataList,
                                        [](const PaylineHitInfo& each) { return each.line == -1; });
  if (pay != result.paylineHitDataList.end()) {
    m_ReelController->SetSymbolsStateOnAllReels(pay->reelPositionList, SymbolState::HIT,
                                                SymbolState::NORMAL);
  }
  PlayExtraSFX();
  co_await Seconds(extraSymbolAnimationTime);
}

// ---- Respins

Routine Slot75::RespinCoroutine(SpinResult spinData) {
  SetRespinMode();
  ResetSymbols(true);
  PlayRespinSFX();
  co_await OpenRespinPopup();
  if (respinType == ResultRespinSymbolsType::STICKY_SYMBOLS) {
    co_await ShowStickySymbolsForRespin(spinData.extras, respinDataStartIndex, true);
  }
}

Routine Slot75::OpenRespinPopup() {
  ShowHighlightPanel();
  PlaySound("RespinPopupSFX");
  co_await ShowPopup<Slot75_RespinPopup>(SLOT_RESPIN_POPUP_ID, kRespinPopupSeconds);
}

// A wild of the block is held in the lion's colour over a gold one; the wilds just beyond the
// board turn gold too, so that no coloured wild lands beside the held ones.
Routine Slot75::ShowStickySymbolsForRespin(Extras extras, int startIndex, bool showHighlightPanel) {
  if (showHighlightPanel) ShowHighlightPanel();
  const Board board = model->board();
  bool held = false;
  for (int index = 0; index < board.CellCount(); ++index) {
    const SymbolCoord cell = board.FromClientIndex(index);
    if (extras.Get(startIndex + board.ServerIndex(cell)) != WILD_SYMBOL_ID) continue;
    Reel& reel = m_ReelController->GetReel(cell.col);
    // Held, it wears the look of a held symbol.
    if (const Ref<Symbol> sticky =
            reel.AddStickySymbol(cell.row, WILD_SYMBOL_ID + m_Select, /*overwrite=*/true)) {
      sticky->SetState(SymbolState::STICKY);
    }
    reel.SetSymbol(cell.row, WILD_SYMBOL_ID);
    held = true;
  }
  if (held) {
    for (const Ref<Reel>& reel : m_ReelController->Reels()) {
      const int first = reel->extraSymbolCount();
      const int last = first + reel->activeSymbolCount();
      for (int i = 0; i < reel->SymbolListCount(); ++i) {
        if (i >= first && i < last) continue;
        if (IsWild(reel->GetSymbolIncludeExtraSymbols(i).ID())) {
          reel->SetSymbolIncludeExtraSymbols(i, WILD_SYMBOL_ID);
        }
      }
    }
  }
  PlayStickySFX();
  co_await Seconds(kStickyWait);
  HideHighlightPanel();
}

// The block from index 2 of `enterExtras` gives each cell's symbol: 0 is no wild, a wild is the
// lion's.
void Slot75::HandlingReentryRespin() {
  const Board board = model->board();
  const Extras& extras = model->enterExtras;
  if (model->isRespinTrigger() && extras.size() > board.CellCount() + 1) {
    for (int col = 0; col < board.columns; ++col) {
      Reel& reel = m_ReelController->GetReel(col);
      for (int row = 0; row < reel.activeSymbolCount(); ++row) {
        const auto id =
            static_cast<int>(extras.Get(kEnterCellsStart + board.ServerIndex({col, row})));
        if (id == 0) {
          if (IsWild(reel.GetSymbol(row).ID())) reel.SetSymbol(row, kPlainSymbolId);
        } else if (id == WILD_SYMBOL_ID) {
          reel.SetSymbol(row, WILD_SYMBOL_ID + m_Select);
        } else if (model->DefinesSymbol(id)) {
          reel.SetSymbol(row, id);
        }
      }
    }
  }
  if (prevRespinHandleType != ReentryRespinType::STICKY_SYMBOLS) return;
  SetRespinMode(/*force=*/true);
  StartRoutine(ShowStickySymbolsForRespin(model->enterExtras, respinDataStartIndex, false));
}

}  // namespace lumora
