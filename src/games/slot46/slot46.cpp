#include "games/slot46/slot46.h"

#include "framework/counting/animated_number_count.h"
#include "framework/sound/sound_manager.h"
#include "games/slot46/slot46_displays.h"
#include "games/slot46/slot46_popups.h"
#include "games/slot46/slot46_vertical_spin.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// The two lines of the features cross in the middle cell: suns on 0-4-8 start free spins, nests
// on 2-4-6 the egg bonus.
constexpr int kFreeSpinLine[] = {0, 4, 8};
constexpr int kBonusLine[] = {2, 4, 6};
constexpr int kMiddleReel = 4;
constexpr int kLastReel = 8;
constexpr int kDecoFreeSpinLine = 0;
constexpr int kDecoBonusLine = 1;
constexpr int kDecoTwoOfALine = 2;
constexpr int kButtonSoundCount = 2;

constexpr float kGoUpEggDelay = 0.2f;
constexpr float kPopupSeconds = 30;
constexpr float kStartPopupDim = 0.5f;
constexpr float kNoDim = 0;

}  // namespace

LUMORA_COMPONENT(Slot46);

void Slot46::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_respinAnim", _respinAnim);
  b.Field("_bonusAnim", _bonusAnim);
  b.Field("_extraAnim", _extraAnim);
  b.Field("_jackpotDisplayArr", _jackpotDisplayArr);
  b.Field("_bonusReelBGArr", _bonusReelBGArr);
  b.Field("_bonusTextArr", _bonusTextArr);
  b.Field("_freeSpinCountText", _freeSpinCountText);
  b.Field("_freeWord", _freeWord);
  b.Field("_normalWord", _normalWord);
  b.Field("_bonusWord", _bonusWord);
  b.Field("_bonusTotalText", _bonusTotalText);
  b.Field("_jackpotTextArr", _jackpotTextArr);
  b.Field("_reelAccDecoSet", _reelAccDecoSet);
  b.Field("_bgmEgg", _bgmEgg);
  b.Field("_bgmRespin", _bgmRespin);
  b.Field("_bgmJackpot", _bgmJackpot);
  b.Handler("OnEndReelAccDeco", &Slot46::OnEndReelAccDeco);
}

// ---- Set-up and life cycle

void Slot46::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  InitAnim();
  InitBucksInfo();
  SetBonusInActive();
  InitBonusReelStripHeler();
  ResetReelAccDecoSet();
}

void Slot46::InitAnim() {
  StopRespinAnim();
  StopBonusAnim();
  StopExtraAnim();
  ResetJackpotDisplay();
  ResetBonusReelBG();
}

void Slot46::InitBucksInfo() { _bucksIdxArr.fill(0); }

// Display 5 has no text of its own: it is only ever hidden.
void Slot46::ResetJackpotDisplay() {
  for (int i = 0; i < std::ssize(_jackpotDisplayArr); ++i) {
    const Ref<Node>& display = _jackpotDisplayArr[i];
    if (!display || !display->IsActiveSelf()) continue;
    display->SetActive(false);
    if (i < MAXIMUM_BUCKS_COUNT - MINIMUM_BUCKS_COUNT + 1 && i < std::ssize(_jackpotTextArr) &&
        _jackpotTextArr[i]) {
      _jackpotTextArr[i]->GetNode().SetActive(true);
    }
  }
}

void Slot46::StopRespinAnim() {
  if (_respinAnim) HideNodes({Ref<Node>(_respinAnim->GetNode())});
}
void Slot46::StopBonusAnim() {
  if (_bonusAnim) HideNodes({Ref<Node>(_bonusAnim->GetNode())});
}
void Slot46::StopExtraAnim() {
  if (_extraAnim) HideNodes({Ref<Node>(_extraAnim->GetNode())});
}

void Slot46::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  AddPopups();
}

// The start popup is opened over a dim; the other two bring their own. The cache is the game's,
// and is dropped again as the game is left.
void Slot46::AddPopups() {
  static constexpr PopupEntry kPopups[] = {
      {.id = POPUP_JACKPOT_ID, .templateName = POPUP_JACKPOT_ID, .dim = kNoDim},
      {.id = POPUP_FREESPIN_START_ID,
       .templateName = POPUP_FREESPIN_START_ID,
       .dim = kStartPopupDim},
      {.id = POPUP_FREESPIN_RESULT_ID, .templateName = POPUP_FREESPIN_RESULT_ID, .dim = kNoDim}};
  CachePopups(*this, kPopups);
}

// ---- The spin

// The first free spin lifts an egg off every reel.
void Slot46::Spin() {
  if (model->isFreeSpinStart.Get())
    DelayCall(kGoUpEggDelay, {this, [this] { PlaySound("sfxGoUpEgg"); }});
  VeskSlotMachine::Spin();
}

// A respin leaves the cells of the jackpot symbols still.
void Slot46::Spin(SpinOptions options) {
  if (m_ReelController->IsSpin()) {
    VeskSlotMachine::Spin(std::move(options));  // Refused.
    return;
  }
  ResetJackpotDisplay();
  SetBonusInActive();
  if (model->isRespinTrigger() && model->spinResult) {
    options.reelIndexFlag = m_held.SpinFlags(JackpotMarksOf(*model->spinResult));
  }
  VeskSlotMachine::Spin(std::move(options));
}

void Slot46::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  VeskSlotMachine::SpinHandler(jsonData, std::move(onCompleteCallback));
  if (model->spinResult) PlayBGM();
}

ReelStrips Slot46::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  if (reelIndex == 0) {
    UpdateBucksCount();
    UpdateBucksInfo();
    UpdateBonusInfo();
  }
  return reelStrips;
}

// The egg spin keeps the win of the result that started it on show.
Routine Slot46::SpinState() {
  winSFX = Sound(model->isFreeSpin.Get() ? "sfxWinCountFree" : "sfxWinCountNormal");
  PlaySpinSFX();
  if (!(HasFreshResult() && _isBonusEnd)) {
    ClearWinDisplay();
    ResetShownWin();
  }
  ResetSymbols(/*hideHighlightSymbols=*/!ContainsStickySymbols());
  co_await StopReelsOnResult();
}

// ---- The result

// The big win, where there is one, is celebrated before the win display; a jackpot takes its
// place. The result that starts the egg bonus hands over to the egg spin, whose reveal is a
// second pass over the same result, with its coins and its runs.
Routine Slot46::ResultState() {
  ResetReelAccDecoSet();
  const SpinResult result = MakeResultCurrent();  // Also forgets a skip of the last result.

  // A run of respins has ended.
  if (ContainsStickySymbols() && !model->isRespinTrigger()) {
    RemoveAllStickySymbols();
    ResetBucksInfo();
    if (_bucksCount > MINIMUM_BUCKS_COUNT - 1) SetHitBucks();
    if (model->isRespinEnd) StopMusic();
  }

  if (_isBonusEnd) {
    StopSound("sfxSpinEgg");
    co_await BonusSpinEndCoroutine();
    _isBigwin = result.totalEarnCoin != 0 && IsBigWin(result.totalEarnCoin);
    if (_isBigwin) co_await OpenBigwinPopup(result.totalEarnCoin);
    co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  } else {
    const Coins win = _isBonusStart ? result.totalOriWinCoinExceptNotExistLine : WinOf(result);
    WeighWin(win);
    if (win != 0 && _isBigwin && !IsJackpot()) co_await OpenBigwinPopup(win);
    co_await HitSymbolsAndDrawPaylinesCoroutine(result);
    co_await MultiplySymbolsCoroutine(result);
    co_await BucksCoroutine(result);
  }

  if (_isBonusStart) {
    co_await BonusSpinStartCoroutine();
    m_State = SlotState::EndResultState;
    co_return;
  }

  WeighWin(WinOf(result));
  ClearPaylines();
  if (!model->isFreeSpin.Get()) {
    if (!model->isRespinTrigger()) {
      EarnCoin(model->isRespinEnd ? model->totalRespinWinCoin.Get() : result.totalEarnCoin);
    }
  } else {
    if (model->isFreeSpinStart.Get()) SetFreeSpinStartReels();
    co_await FreespinCoroutine(result);
  }

  if (model->isRespinTrigger() && !model->isRespinEnd) {
    co_await RespinCoroutine(result);
    _isBonusEnd = false;
    m_State = SlotState::EndResultState;
    co_return;
  }

  SetModeForNextSpin();
  if (!_isBonusEnd) ReplayWinsIfAtRest();
  _isBonusEnd = false;
  m_State = SlotState::EndResultState;
}

// Between the answer that starts the egg bonus and its reveal the machine is not at rest: the
// egg spin goes straight on, and what follows an answer (its rewards, the server's popups) waits
// for the reveal, so that it comes once.
Routine Slot46::EndResultState() {
  if (_isBonusEnd && m_ReelController->IsSpin()) {
    co_await NextFrame();
    m_State = SlotState::SpinState;
    co_return;
  }
  co_await VeskSlotMachine::EndResultState();
}

Routine Slot46::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (_isBonusStart) {
    co_await HitSymbolsAndDrawPaylinesCoroutineInCaseBonusStart(spinData);
  } else if (_isBonusEnd) {
    co_await HitSymbolsAndDrawPaylinesCoroutineInCaseBonusEnd(spinData);
  } else {
    co_await HitSymbolsAndDrawPaylinesCoroutineInNormal(spinData);
  }
  DoSkipHitAllSymbols();
}

// The machine's win display, but the stuck jackpot symbols keep their looks, a big win (whose
// popup has been) shows nothing, and a spin that won nothing of its own does not wait.
Routine Slot46::HitSymbolsAndDrawPaylinesCoroutineInNormal(SpinResult spinData) {
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE || _isBigwin) co_return;
  const WinAmounts amounts = WinAmountsOf(spinData);
  const bool inFreeSpins = model->isFreeSpin.Get();
  if (amounts.shown != 0 && amounts.instant == 0 && inFreeSpins) co_return;

  const RowsByReel hits = HitCellsOf(spinData);
  if (hits) {
    HitSymbols(hits, /*showHighlightSymbols=*/true, 0, 0, /*ignoreStickySymbols=*/true);
    DrawPaylinesAll();
    PlayWinAndStopSFXSequence();
  }
  if (amounts.instant == 0) {
    if (amounts.shown != 0) {
      m_SpinWinCoin = amounts.shown;
      OnWinSpin(amounts.shown, m_WinTiming.countUp);
    }
    co_return;
  }
  CountUpWin(amounts);
  if (hits) co_await Inline(HoldStep());
}

// The egg passes: the win display shows the spin's share of the run (or the spin's own win
// outside runs), and the instant win the spin's own.
// `share` is the part of the spin's coins that the run's total holds in place of `own`.
WinAmounts Slot46::BonusWinAmounts(const SpinResult& spinData, Coins own, Coins share) const {
  Coins shown = own;
  if (model->isFreeSpin.Get()) {
    shown = CoinsLessPlus(model->totalFreespinWinCoin.Get(), share, own);
  } else if (keepWinCoinWhileRespin && model->isRespin()) {
    shown = CoinsLessPlus(model->totalRespinWinCoin.Get(), share, own);
  }
  return {.instant = own + spinData.totalJackpotCoin, .shown = shown + spinData.totalJackpotCoin};
}

Routine Slot46::ShowBonusWinAmounts(SpinResult spinData, WinAmounts amounts, bool drawsHits) {
  const RowsByReel hits = spinData.hitReelIndexListExceptNotExistLine;
  if (hits) {
    if (drawsHits) {
      HitSymbols(hits, /*showHighlightSymbols=*/true);
      DrawPaylinesAll();
    }
    PlayWinAndStopSFXSequence();
  }
  if (amounts.shown != 0 && (amounts.instant != 0 || !model->isFreeSpin.Get())) {
    m_SpinWinCoin = amounts.shown;
    OnWinSpin(amounts.shown, m_WinTiming.countUp);
  }
  if (amounts.instant != 0) {
    m_EarnCoin = amounts.instant;
    ShowInstantWinCoins(amounts.instant, m_WinTiming.countUp);
  }
  if (!hits) {
    co_await NextFrame();
  } else {
    co_await Inline(HoldStep());
  }
}

// ---- Reel-stop cues

void Slot46::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  checkWaitingSymbolSound(reelIndex, reel);
  Symbol& symbol = reel.GetSymbol(0);
  const int id = symbol.ID();
  if (model->isRespinStart) {
    if (id == JACKPOT_RESPIN_SYMBOL_INDEX) symbol.SetState(SymbolState::ETC_1);
  } else if (model->isRespin()) {
    if (reelIndex < NUM_COLUMNS && _bucksIdxArr[reelIndex] == 1)
      symbol.SetState(SymbolState::ETC_1);
  } else if (reelIndex == kMiddleReel && !symbol.scatter) {
    StopReelAccDeco(kDecoFreeSpinLine);
    StopReelAccDeco(kDecoBonusLine);
  } else if (symbol.scatter) {
    const auto shows = [&](int reel) { return ResultIdAt(reel) == id; };
    switch (reelIndex) {
      case 0:
        symbol.SetState(SymbolState::ETC_1);
        PlayReelAccDeco(kDecoFreeSpinLine);
        break;
      case 2:
        symbol.SetState(SymbolState::ETC_1);
        PlayReelAccDeco(kDecoBonusLine);
        break;
      case kMiddleReel:
        if (shows(0)) {
          symbol.SetState(SymbolState::ETC_1);
          PlayReelAccDeco(kDecoTwoOfALine);
          StopReelAccDeco(kDecoBonusLine);
        } else if (shows(2)) {
          symbol.SetState(SymbolState::ETC_1);
          PlayReelAccDeco(kDecoTwoOfALine);
          StopReelAccDeco(kDecoFreeSpinLine);
        }
        break;
      case 6:
        if (shows(2) && shows(kMiddleReel)) symbol.SetState(SymbolState::ETC_1);
        break;
      case kLastReel:
        if (shows(0) && shows(kMiddleReel)) symbol.SetState(SymbolState::ETC_1);
        break;
      default: break;
    }
  }
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
}

int Slot46::ResultIdAt(int reel) const {
  if (!model->spinResult || reel >= model->spinResult->symbols.size()) return 0;
  return model->spinResult->symbols[reel].Get(0);
}

void Slot46::checkWaitingSymbolSound(int reelIndex, Reel& reel) {
  const int id = reel.GetSymbol(0).ID();
  const auto holds = [this](std::span<const int> reels, int wanted) {
    return std::ranges::all_of(reels, [&](int r) { return ResultIdAt(r) == wanted; });
  };
  if (id == JACKPOT_RESPIN_SYMBOL_INDEX) {
    PlaySound("sfxWaitingRespinSymbol");
  } else {
    const std::span<const int> freeLine(kFreeSpinLine);
    const std::span<const int> bonusLine(kBonusLine);
    switch (reelIndex) {
      case 0:
        if (holds(freeLine.first(1), FS_SYMBOL_INDEX))
          PlaySFX(SoundAt(Sounds("sfxWaitingFSSymbolArr"), 0));
        break;
      case 2:
        if (holds(bonusLine.first(1), BONUS_SYMBOL_INDEX)) PlaySound("sfxWaitingBonusSymbol");
        break;
      case kMiddleReel:
        if (holds(freeLine.first(2), FS_SYMBOL_INDEX)) {
          PlaySFX(SoundAt(Sounds("sfxWaitingFSSymbolArr"), 0));
        } else if (holds(bonusLine.first(2), BONUS_SYMBOL_INDEX)) {
          PlaySound("sfxWaitingBonusSymbol");
        }
        break;
      case 6:
        if (holds(bonusLine, BONUS_SYMBOL_INDEX)) PlaySound("sfxWaitingBonusSymbol");
        break;
      case kLastReel:
        if (holds(freeLine, FS_SYMBOL_INDEX)) PlaySFX(SoundAt(Sounds("sfxWaitingFSSymbolArr"), 1));
        break;
      default: break;
    }
  }
  if (IsEgg(id)) PlaySound("sfxBounceEgg");
}

void Slot46::PlayReelAccDeco(int decoIndex) {
  if (decoIndex < std::ssize(_reelAccDecoSet)) ShowNodes({_reelAccDecoSet[decoIndex]});
}

void Slot46::StopReelAccDeco(int decoIndex) {
  if (decoIndex < std::ssize(_reelAccDecoSet)) HideNodes({_reelAccDecoSet[decoIndex]});
}

void Slot46::ResetReelAccDecoSet() {
  for (const Ref<Node>& deco : _reelAccDecoSet) HideNodes({deco});
}

void Slot46::OnEndReelAccDeco(int reelIndex) {
  if (reelIndex == kLastReel) ResetReelAccDecoSet();
}

// ---- Spin sounds and music

// Paid spins take the spin loops in turn, with one of the two button sounds.
void Slot46::PlaySpinSFX() {
  VeskSlotMachine::PlaySpinSFX();
  if (model->isFreeSpin.Get() || _isBonusEnd || model->isRespinTrigger()) return;
  const SoundList& loops = Sounds("sfxReelSpinArr");
  if (loops.empty()) return;
  _sfxSpinIdx = (_sfxSpinIdx + 1) % static_cast<int>(loops.size());
  PlaySFX(SoundAt(loops, _sfxSpinIdx), {.repeat = kEndlessRepeat});
  PlaySFX(SoundAt(Sounds("sfxReelSpinButtonArr"), Random::Range(0, kButtonSoundCount)));
}

void Slot46::StopSpinSFX() {
  VeskSlotMachine::StopSpinSFX();
  StopSFX(SoundAt(Sounds("sfxReelSpinArr"), _sfxSpinIdx));
}

void Slot46::PlayAlarm() { PlaySound("sfxAlarm"); }

// After every answer: the respin music once a run is under way, the egg music during the egg
// bonus, and otherwise the music of the mode.
void Slot46::PlayBGM() {
  if ((model->isRespinTrigger() && !model->isRespinStart) || model->isRespinEnd) {
    PlayRespinBGM();
  } else if (_isBonusEnd) {
    PlayBonusBGM();
  } else if (model->isFreeSpin.Get() && !model->isFreeSpinStart.Get()) {
    PlayFreespinBGM();
  } else {
    PlayNormalBGM();
  }
}

void Slot46::PlayNormalBGM() {
  VeskSlotMachine::PlayNormalBGM();
  _currentBGM = normalBGM;
}

void Slot46::PlayFreespinBGM() {
  if (_currentBGM && _currentBGM == freespinBGM) return;
  VeskSlotMachine::PlayFreespinBGM();
  _currentBGM = freespinBGM;
}

void Slot46::PlayRespinBGM() {
  if (_currentBGM && _currentBGM == _bgmRespin) return;
  SoundManager::Instance().PlayBGM(_bgmRespin);
  _currentBGM = _bgmRespin;
}

void Slot46::PlayBonusBGM() {
  SoundManager::Instance().PlayBGM(_bgmEgg);
  _currentBGM = _bgmEgg;
}

// So that the next free-spin or respin music starts its clip again.
void Slot46::StopMusic() {
  SoundManager::Instance().StopBGM();
  _currentBGM = {};
}

// ---- Free spins

Routine Slot46::FreespinCoroutine(SpinResult spinData) {
  if (model->isFreeSpinStart.Get()) PlayAlarm();
  co_await Inline(VeskSlotMachine::FreespinCoroutine(std::move(spinData)));
}

// Only the suns light; the nests stay as they are.
Routine Slot46::ShowScatterSymbols() {
  PlayScatterHitSFX();
  co_await LightScatterCells(FS_SYMBOL_INDEX, SymbolState::NORMAL, symbolAnimationTime);
}

Routine Slot46::LightScatterCells(int id, SymbolState others, float seconds) {
  ResetSymbols(false);
  ShowHighlightPanel();
  m_ReelController->SetSymbolsStateOnAllReels(ScatterCellsOf(id), SymbolState::HIT, others,
                                              /*ignoreStickySymbols=*/true);
  co_await Seconds(seconds);
}

RowsByReel Slot46::ScatterCellsOf(int id) const {
  const auto cells = RowsByReel::OfSize(m_ReelController->GetCount());
  for (int i = 0; i < cells.size(); ++i) {
    const Reel& reel = m_ReelController->GetReel(i);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      const Symbol& symbol = reel.GetSymbol(row, /*includeSticky=*/true);
      if (symbol.scatter && symbol.ID() == id) cells[i].push_back(row);
    }
  }
  return cells;
}

void Slot46::SetFreeSpinStartReels() {
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    reel->SetSymbolIncludeExtraSymbols(0, JACKPOT_RESPIN_SYMBOL_INDEX);
    if (const auto spin = reel->spin().As<Slot46_VerticalSpin>()) spin->freeSpinStart(true);
  }
}

void Slot46::LoadSymbols() {
  VeskSlotMachine::LoadSymbols();
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    reel->SetAllSymbolsState(FS_SYMBOL_INDEX, SymbolState::HIT);
  }
}

// Spins added during a run are told by a banner.
Routine Slot46::OpenExtraPopup() {
  PlayExtraAnim();
  PlaySound("sfxPopupMoreGame");
  co_await Seconds(2);
  StopExtraAnim();
}

void Slot46::PlayExtraAnim() { PlayBanner(_extraAnim); }

// A banner plays from its start each time it is shown.
void Slot46::PlayBanner(const Ref<Skeleton>& banner) {
  if (!banner) return;
  banner->GetNode().SetActive(true);
  banner->Reset();
  banner->Play("win");
}

// The free-spin music starts once the popup has closed, with the mode.
Routine Slot46::OpenFreeGamePopup() {
  StopMusic();
  PlaySound("sfxPopupFreeGame");
  co_await ShowPopup<Slot46_FreeSpinStartPopup>(POPUP_FREESPIN_START_ID, kPopupSeconds);
}

// The popup shows the run's total; its sound goes by the amount handed in.
Routine Slot46::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  StopMusic();
  if (winCoins != 0) PlaySound("sfxPopupTotalWin");
  co_await ShowPopup<Slot46_FreeSpinResultPopup>(POPUP_FREESPIN_RESULT_ID,
                                                 model->totalFreespinWinCoin.Get(),
                                                 model->totalBet.Get(), kPopupSeconds);
  SoundManager::Instance().ResumeBGM();
  OnFreespinDisplayActive(false);
}

}  // namespace lumora
