#include "games/slot41/slot41.h"

#include <algorithm>

#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "games/slot41/slot41_bonus_reel.h"
#include "games/slot41/slot41_popups.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kPopupSeconds = 30;
constexpr float kBonusResultAfter = 2;
constexpr float kBonusResultHold = 1.3f;
constexpr float kAfterBonuspinPopup = 0.9f;
constexpr int kLeftReel = 0;
constexpr int kRightReel = 4;
constexpr int kRowWithoutWild = 1;

constexpr PopupEntry kPopups[] = {
    {Slot41::SLOT_BONUSPIN_POPUP_ID, "Slot41_BonuspinPopup"},
    {Slot41::SLOT_BONUSPINRESULT_POPUP_ID, "Slot41_BonuspinResultPopup"}};

}  // namespace

LUMORA_COMPONENT(Slot41);
LUMORA_COMPONENT(Slot41_AppearSymbolTrigger);
LUMORA_COMPONENT(Slot41_VerticalSpin);

void Slot41::Bind(Binder& b) {
  StepSkipSlotMachine::Bind(b);
  b.Field("BonusSpinReel", BonusSpinReel);
  b.Field("WildWaitBG", WildWaitBG);
}

void Slot41::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  // Its boards name the pieces of its mega symbols, which are no symbols of their own.
  slotModel.boardNamesSymbols = false;
  StepSkipSlotMachine::Init(slotModel, handler, uiHandler);
  ResetWildWaitBG();
}

void Slot41::OnSlotMachineEnter() {
  StepSkipSlotMachine::OnSlotMachineEnter();
  // The slot screen sets the bonus reels up before the game is entered; without a screen, here.
  if (BonusSpinReel) BonusSpinReel->SetUp(*this);
  CachePopups(*this, kPopups);
}

int Slot41::GetRandomSymbol() {
  return kRandomSymbols[Random::Range(0, static_cast<int>(kRandomSymbols.size()))];
}

// ---- The spin

// A bonus spin turns the bonus reels alone; the main reels stay, and the spin still waits for its
// answer in the spin state.
void Slot41::Spin(SpinOptions options) {
  if (BonusSpinReel) {
    if (model->isRespin() && model->isRespinTrigger()) {
      BonusSpinReel->Reset(GetWildSymbolPos(kLeftReel), GetWildSymbolPos(kRightReel),
                           model->spinResult);
      BonusSpinReel->StartSpin();
      options.reelIndexFlag = kNoReels;
    } else {
      BonusSpinReel->Hide();
    }
    BonusSpinReel->StopLoopHitSymbolsAndDrawPaylines();
  }
  StepSkipSlotMachine::Spin(std::move(options));
}

Vec2 Slot41::GetWildSymbolPos(int reelIndex) const {
  if (reelIndex >= m_ReelController->GetCount()) return {};
  const Reel& reel = m_ReelController->GetReel(reelIndex);
  int row = kRowWithoutWild;
  for (int r = 0; r < reel.activeSymbolCount(); ++r) {
    if (reel.GetSymbol(r, /*includeSticky=*/true).ID() == MORVANTH_WILD) {
      row = r;
      break;
    }
  }
  if (row >= reel.activeSymbolCount()) return {};
  const Vec3 at = reel.GetSymbol(row).GetNode().LocalPosition();
  return {at.x, at.y};
}

// "totwin" is the feature's total before this answer; a missing or unreadable one is 0.
void Slot41::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  Slot41_totwin = JsonWrapper::GetULong(jsonData, "totwin");
  StepSkipSlotMachine::SpinHandler(jsonData, onCompleteCallback);
}

// What a board's id shows: a placeholder one of the random symbols, a mega symbol's piece its
// symbol.
int Slot41::ShownSymbolOf(int id) {
  if (id == 0 || id == MORVANTH_QM2) return kRandomSymbols[0];
  return IsMegaPiece(id) ? id & MORVANTH_MEGABASE : id;
}

ReelStrips Slot41::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  // The bonus reels make their strips of the whole board, pieces included.
  if (reelIndex == 0) CheckBoardSymbols(&Slot41::ShownSymbolOf);
  // The bonus spin's answer; also one that wrongly asks for another respin, so that the bonus
  // reels, which wait for their strip, still stop.
  if (reelIndex == 0 && BonusSpinReel && model->spinResult &&
      ((model->isRespin() && model->isRespinEnd) || BonusSpinReel->IsSpin())) {
    BonusSpinReel->OnSpinHandler(*model->spinResult);
  }
  // Rows out of play stand below the result.
  const SharedList<SlotDataGeneralActiveRowInfo> activeRows = model->activeRows();
  if (activeRows.Has(reelIndex)) {
    reelStrips.stopSymbolIndex +=
        static_cast<int>(std::ranges::count(activeRows[reelIndex].list, false));
  }
  reelStrips = OwnCopy(reelStrips);
  for (int i = 0; i < reelStrips.length(); ++i) {
    ReelStripsSymbolInfo entry = reelStrips.GetInfo(i);
    if (entry.id == 0 || entry.id == MORVANTH_QM2) {
      entry.id = GetRandomSymbol();
    } else if (IsMegaPiece(entry.id)) {
      entry.id &= MORVANTH_MEGABASE;
    } else {
      continue;
    }
    reelStrips.SetInfo(i, entry);
  }
  // The game has no free spins.
  if (reelIndex == 0 && model->isFreeSpin.Get()) model->isFreeSpin.Set(false);
  return StepSkipSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

void Slot41_VerticalSpin::CreateDefaultSymbols() {
  ReelStrips strip = OwnCopy(m_Reel->GetReelStrips());
  for (int i = 0; i < strip.length(); ++i) {
    if (strip.GetInfo(i).id != Slot41::MORVANTH_QM2) continue;
    const int id = Slot41::GetRandomSymbol();
    strip.SetInfo(i, {.id = id, .originID = id, .value = 0});
  }
  m_Reel->SetReelStrips(strip);
  VerticalSpin::CreateDefaultSymbols();
}

// ---- Wilds landing

void Slot41_AppearSymbolTrigger::Send(Slot41& machine, Symbol& symbol, SymbolParam /*param*/) {
  machine.OnAppearSymbol(symbol);
}

// The waiting light of a reel comes on only while the first reel's is on; the sound plays for
// every wild that lands, unless the reels were stopped at once.
void Slot41::OnAppearSymbol(Symbol& symbol) {
  const int reel = symbol.reelIndex();
  if (reel < 0 || reel >= std::ssize(WildWaitBG)) return;
  if (reel == 0 || (WildWaitBG[0] && WildWaitBG[0]->IsActiveSelf())) {
    if (WildWaitBG[reel]) WildWaitBG[reel]->SetActive(true);
  }
  if (!m_ReelController->IsForceStop()) PlaySound("WildAppearSFX");
}

void Slot41::ResetWildWaitBG() {
  for (const Ref<Node>& light : WildWaitBG) {
    if (light) light->SetActive(false);
  }
}

// ---- The win display

// The main reels mark the cells of a spin; the bonus reels those of a bonus spin, row by row from
// the bottom, with the rows out of play of the main reels counted below the window.
void Slot41::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                        int otherIndex, bool ignoreStickySymbols) {
  if (m_bBonusSpin && BonusSpinReel) {
    BonusSpinReel->HitSymbols(hitIndexList, showHighlightSymbols, stateIndex, otherIndex,
                              ignoreStickySymbols);
    return;
  }
  if (!hitIndexList || m_ReelController->IsSpin()) return;
  const SharedList<SlotDataGeneralActiveRowInfo> activeRows = model->activeRows();
  for (int i = 0; i < m_ReelController->GetCount(); ++i) {
    const int outOfPlay =
        activeRows.Has(i) ? static_cast<int>(std::ranges::count(activeRows[i].list, false)) : 0;
    std::vector<int> rows;
    for (const int row : hitIndexList.Get(i)) rows.push_back(row - outOfPlay);
    m_ReelController->GetReel(i).SetAllSymbolsState(rows, SymbolState::HIT, SymbolState::NO_HIT,
                                                    ignoreStickySymbols, stateIndex, otherIndex);
  }
  if (showHighlightSymbols) ShowHighlightPanel();
}

// During the feature the win box shows the feature's total with this spin's win.
WinAmounts Slot41::WinAmountsOf(const SpinResult& result) const {
  if (multiplyType != ResultMultiplyAnimationType::NONE) {
    return StepSkipSlotMachine::WinAmountsOf(result);
  }
  const Coins win = WinOf(result);
  const bool keepsTotal = keepWinCoinWhileRespin && model->isRespin();
  return {.instant = win, .shown = keepsTotal ? win + Slot41_totwin : win};
}

void Slot41::OnChangeMode(const std::string& mode) {
  StepSkipSlotMachine::OnChangeMode(mode);
  if (mode == normalRespinMode && BonusSpinReel) BonusSpinReel->SetActiveBG(true);
}

// ---- The result

// The win display comes before the big-win popup. The trigger pays nothing; the bonus spin pays
// the feature's total with its own win, after the bonus reels have landed.
Routine Slot41::ResultState() {
  const SpinResult result = TakeResult();
  ResetSymbolsForResult();
  ResetWildWaitBG();
  const Coins win = WinOf(result);
  m_bBigWin = IsBigWin(win);
  _isBigwin = m_bBigWin;
  m_bBonusSpin = model->isRespin() && !model->isRespinTrigger();

  if (m_bBonusSpin && BonusSpinReel) {
    co_await Seconds(kBonusResultAfter);
    co_await While([this] { return BonusSpinReel->IsSpin(); });
    co_await Seconds(kBonusResultHold);
    co_await Inline(BonusSpinReel->HitMegaSymbol());
    co_await Inline(HitSymbolsAndDrawPaylinesCoroutine(result));
    BonusSpinReel->StartRoutine(BonusSpinReel->StartLoopHitSymbolsAndDrawPaylinesDelay(
        m_bBigWin ? symbolAnimationTime : 0));
  } else {
    co_await Inline(HitSymbolsAndDrawPaylinesCoroutine(result));
    co_await Inline(MultiplySymbolsCoroutine(result));
    co_await Inline(BucksCoroutine(result));
  }

  if (m_bBigWin) {
    if (!m_bBonusSpin) StartRoutine(StartLoopHitSymbolsAndDrawPaylinesDelay(symbolAnimationTime));
    co_await OpenBigwinPopup(win);
  }
  if (m_bBonusSpin) {
    OnWinSpin(Slot41_totwin + win);
    co_await OpenRespinResultPopup(Slot41_totwin + win);
  }
  if (model->isRespinTrigger()) {
    co_await ShowWildSymbols();
    co_await RespinCoroutine(result);
    m_State = SlotState::EndResultState;
    co_return;
  }

  EarnCoin(model->isRespin() ? Slot41_totwin + win : result.totalEarnCoin);
  SetModeForNextSpin();
  if (m_bBonusSpin && BonusSpinReel) {
    BonusSpinReel->StartLoopHitSymbolsAndDrawPaylines();
  } else {
    ReplayWinsIfAtRest();
  }
  m_State = SlotState::EndResultState;
}

Routine Slot41::StartLoopHitSymbolsAndDrawPaylinesDelay(float delay) {
  co_await Seconds(delay);
  StartLoopHitSymbolsAndDrawPaylines();
}

// The wilds that brought the bonus spin light up on every main reel.
Routine Slot41::ShowWildSymbols() {
  ResetSymbols(false);
  RowsByReel wilds;
  for (int i = 0; i < m_ReelController->GetCount(); ++i) {
    const Reel& reel = m_ReelController->GetReel(i);
    std::vector<int> rows;
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      if (reel.GetSymbol(row, /*includeSticky=*/true).ID() == MORVANTH_WILD) rows.push_back(row);
    }
    wilds.push_back(rows);
  }
  ShowHighlightPanel();
  m_ReelController->SetSymbolsStateOnAllReels(wilds, SymbolState::HIT, SymbolState::NO_HIT,
                                              /*ignoreStickySymbols=*/true);
  PlaySound("WildHitSFX");
  co_await Seconds(symbolAnimationTime);
}

// The symbols are not reset here: the wilds stay lit under the popup.
Routine Slot41::RespinCoroutine(SpinResult spinData) {
  SetRespinMode();
  PlayRespinSFX();
  co_await OpenRespinPopup();
  if (respinType == ResultRespinSymbolsType::STICKY_SYMBOLS) {
    StartRoutine(ShowStickySymbolsForRespin(spinData.extras, respinDataStartIndex, true));
  }
}

Routine Slot41::OpenRespinPopup() {
  StopSound("WildHitSFX");
  SoundManager::Instance().PauseBGM();
  const bool isSuper = Slot41_BonuspinReel::GetWildSymbol(m_CurrentSpinResult) >
                       Slot41_BonuspinReel::kLeastWildsOfSuper;
  PlaySound(isSuper ? "SuperBonuspinPopupSFX" : "BonuspinPopupSFX");
  co_await ShowPopup<Slot41_BonuspinPopup>(SLOT_BONUSPIN_POPUP_ID, isSuper, kPopupSeconds);
  co_await Seconds(kAfterBonuspinPopup);
  StopSound("SuperBonuspinPopupSFX");
  StopSound("BonuspinPopupSFX");
  SoundManager::Instance().ResumeBGM();
}

Routine Slot41::OpenRespinResultPopup(Coins winCoins) {
  SoundManager::Instance().PauseBGM();
  PlaySound("BonuspinResultPopupSFX");
  const bool isSuper = BonusSpinReel && BonusSpinReel->IsSuper();
  co_await ShowPopup<Slot41_BonuspinResultPopup>(SLOT_BONUSPINRESULT_POPUP_ID, winCoins,
                                                 model->totalBet.Get(), isSuper, kPopupSeconds);
  StopSound("BonuspinResultPopupSFX");
  SoundManager::Instance().ResumeBGM();
}

// Re-entered during the feature, the bonus spin that follows pays the total that the feature had.
// The respin mode comes back where the template asks for it.
void Slot41::HandlingReentryRespin() {
  StepSkipSlotMachine::HandlingReentryRespin();
  Slot41_totwin = model->totalFreespinWinCoin.Get();
  OnWinSpin(Slot41_totwin, 0);
}

}  // namespace lumora
