/*
 * Runs a slot machine whose spins can end in a heart bonus, in or out of free games. SpinState
 * clears what the last spin left, and the reel handlers then count scatters and small hearts to
 * drive the waiting animations and hold back the last reel. ResultState shows the wins, plays
 * either the bonus or the usual win display, and pays after both. The bonus count keeps its
 * current heart in members, so that StopSpin can finish that heart at once. changeTitle records
 * the title in nCurrentState, from which the next spin knows that it must leave the bonus.
 */
#include "games/slot64/slot64.h"

#include <algorithm>

#include "app/net/user/user.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/render/world_text.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kTitleChange = 0.75f;  // W of a title's change.
constexpr float kScatterWait = 0.8f;
constexpr float kHeartTurn = 0.3f;
constexpr float kBeforeHeartPopup = 2;
constexpr float kBeforeFreeGamePopup = 2;
constexpr float kPopupDimOf64 = 0.7f;
constexpr float kExtraPopupSeconds = 4.5f;
constexpr float kMusicFadeOut = 0.3f;
constexpr float kShineLoop = 2;

// The scatters that wait on reels 1 to 3, and how many they make there.
bool ScatterWaits(int reel, int count) {
  // The count includes the scatter that has just landed. A second scatter on reel 2 waits, but a
  // first one there does not, and one on reel 3 needs two before it. Reel 0 has no wait.
  return reel == 1 || (reel == 2 && count >= 2) || (reel == 3 && count >= 3);
}

}  // namespace

LUMORA_COMPONENT(Slot64);
LUMORA_COMPONENT(Slot64_FreespinsPopup_new);
LUMORA_COMPONENT(Slot64_FreespinsRetriggerPopup);
LUMORA_COMPONENT(Slot64_HeartBonusPopup);
LUMORA_COMPONENT(Slot64_FreespinsResultPopup);

void Slot64::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("objFreeBG", objFreeBG);
  b.Field("objFreeReelBG", objFreeReelBG);
  b.Field("objACC_BONUS", objACC_BONUS);
  b.Field("imgNormalTitle", imgNormalTitle);
  b.Field("imgFreeSpinTitle", imgFreeSpinTitle);
  b.Field("imgHeartBonusTitle", imgHeartBonusTitle);
  b.Field("anmNormalTitle", anmNormalTitle);
  b.Field("anmFreeSpinTitle", anmFreeSpinTitle);
  b.Field("anmHeartBonusTitle", anmHeartBonusTitle);
  b.Field("txtCounting", txtCounting);
}

// ---- Plain rules

bool Slot64::isHeartBonus(const SpinResult& result) {
  // The heart bonus comes as a payline hit with a line number of its own, so no separate flag is
  // read.
  return std::ranges::any_of(result.paylineHitDataList,
                             [](const PaylineHitInfo& pay) { return pay.line == kHeartBonusLine; });
}

int64_t Slot64::PrizeOf(const Extras& extras, int reel, int i) {
  // Symbols and extras count rows from opposite ends: i = kRows - 1 reads the entry at index reel,
  // and i = 0 reads the one at reel + kReels * (kRows - 1). A missing entry is 0.
  const int rowFromTop = kRows - 1 - i;
  const int64_t prize = extras ? extras.Get(reel + kReels * rowFromTop, 0) : 0;
  return std::max<int64_t>(prize, 0);  // A negative prize is no prize.
}

std::string Slot64::PrizeText(int64_t prize) { return std::to_string(prize); }

int64_t Slot64::getExtraVal(int reel, int i) const {
  return m_CurrentSpinResult ? PrizeOf(m_CurrentSpinResult->extras, reel, i) : 0;
}

ResultButtons Slot64::GetBonusPopupType(Coins bonusWin) const {
  return ResultButtonsFor(bonusWin, model->totalBet.Get());
}

// With 10 free spins granted and a count of 3 this gives 7.
int Slot64::FreeSpinsLeft() const { return model->freeSpins.Get() - model->freeSpinCount.Get(); }

// ---- Entering, the title and the spin gate

void Slot64::OnSlotMachineEnter() {
  activeFreespinHudAfterPopup = true;
  // The heart bonus popup gets its dim here, because GetRunPopups describes just the three popups
  // of a free-game run.
  CachePopup(*this, {.id = sNameOfHeartBonusPopup, .dim = kPopupDimOf64});
  initTitle();
  VeskSlotMachine::OnSlotMachineEnter();
}

// Entering again replaces the popups, so nothing is left to remove.
void Slot64::OnSlotMachineExit() { VeskSlotMachine::OnSlotMachineExit(); }

RunPopups Slot64::GetRunPopups() const {
  // All three stop the music, so OnRunPopupClosed has to bring it back for each kind.
  return {.start = {.templateName = sNameOfFreeSpinPopup,
                    .dim = kPopupDimOf64,
                    .closeAfter = SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME,
                    .music = PopupMusic::Stop,
                    .soundAhead = kBeforeFreeGamePopup},
          .extra = {.templateName = sNameOfFreeSpinRetriggerPopup,
                    .dim = kPopupDimOf64,
                    .closeAfter = kExtraPopupSeconds,
                    .music = PopupMusic::Stop},
          .result = {.templateName = sNameOfFreeSpinResultPopup,
                     .dim = kPopupDimOf64,
                     .closeAfter = SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME,
                     .music = PopupMusic::Stop}};
}

void Slot64::OnRunPopupClosed(RunPopupKind kind) {
  switch (kind) {
    case RunPopupKind::Start:
      StartRoutine(changeTitle(Normal, FreeGames));
      SoundManager::Instance().ResumeBGM();
      break;
    case RunPopupKind::Extra:
      // One less than what is left, as in initTitle: 10 free spins with a count of 3 show 6.
      if (txtCounting) txtCounting->SetNumber(FreeSpinsLeft() - 1, false);
      SoundManager::Instance().PlayBGM(freespinBGM);
      break;
    case RunPopupKind::Result:
      StartRoutine(changeTitle(FreeGames, Normal));
      RemoveAllStickySymbols();
      SoundManager::Instance().ResumeBGM();
      break;
  }
}

void Slot64::HideTitles() {
  ShowOf(imgNormalTitle, false);
  ShowOf(imgFreeSpinTitle, false);
  ShowOf(imgHeartBonusTitle, false);
}

void Slot64::initTitle() {
  HideTitles();
  if (model->isFreeSpin.Get()) {
    ShowOf(txtCounting, true);
    if (txtCounting) txtCounting->SetNumber(FreeSpinsLeft() - 1, true);
    ShowOf(imgFreeSpinTitle, true);
    // Gives setFreeSpinsCount a total to count down from when the player comes back into a run,
    // before a ResultState has stored one.
    nPrevFreeSpin = model->freeSpins.Get();
  } else {
    ShowOf(imgNormalTitle, true);
  }
  StartRoutine(delayedForSpin());
}

Routine Slot64::delayedForSpin() {
  co_await Seconds(kSpinGateSeconds);
  m_delayedOK = true;
}

void Slot64::Spin() {
  // A spin asked for before delayedForSpin has run out is dropped, not kept for later.
  if (m_delayedOK) VeskSlotMachine::Spin();
}

Routine Slot64::changeTitle(int nFromState, int nToState) {
  // Set before the first wait, so whatever runs during the animation already sees the new state.
  nCurrentState = nToState;
  HideTitles();
  ShowOf(txtCounting, false);
  // A state outside the range leaves the titles hidden, and so does a pair without a branch below,
  // such as Normal to Normal.
  if (nFromState < Normal || nFromState > HeartBonus) co_return;
  ShowOf(anmNormalTitle, false);
  ShowOf(anmFreeSpinTitle, false);
  ShowOf(anmHeartBonusTitle, false);
  if (nFromState == HeartBonus) InitHeartText();

  const Ref<Skeleton> leaving = nFromState == Normal      ? anmNormalTitle
                                : nFromState == FreeGames ? anmFreeSpinTitle
                                                          : anmHeartBonusTitle;
  const auto play = [&leaving](std::string_view name) {
    if (!leaving) return;
    leaving->GetNode().SetActive(true);
    // Reset first, so that an animation played before starts again from its beginning.
    leaving->Reset();
    leaving->Play(name);
  };
  const float w = kTitleChange;
  if (nFromState == Normal && nToState == FreeGames) {
    play("namal_FG");
    // The counter comes in halfway, after 0.375 s, and the still title at the end of the change,
    // after 0.75 s.
    co_await Seconds(w / 2);
    ShowOf(txtCounting, true);
    co_await Seconds(w / 2);
    ShowOf(imgFreeSpinTitle, true);
  } else if (nFromState == Normal && nToState == HeartBonus) {
    play("nomal_HB");
    co_await Seconds(w);
    ShowOf(imgHeartBonusTitle, true);
  } else if (nFromState == FreeGames && nToState == Normal) {
    play("FG_SH");
    co_await Seconds(w);
    ShowOf(imgNormalTitle, true);
  } else if (nFromState == FreeGames && nToState == HeartBonus) {
    play("FG_HB");
    co_await Seconds(w);
    ShowOf(imgHeartBonusTitle, true);
  } else if (nFromState == HeartBonus && nToState == Normal) {
    play("HB_SH");
    co_await Seconds(w);
    ShowOf(imgNormalTitle, true);
  } else if (nFromState == HeartBonus && nToState == FreeGames) {
    play("HB_FG");
    ShowOf(txtCounting, true);
    co_await Seconds(w / 2);
    // Until now the counter still held the sum of the hearts. The number written here equals the
    // one of setFreeSpinsCount as long as nPrevFreeSpin matches the model's total, so the two
    // agree if both write during the same spin.
    if (txtCounting) {
      txtCounting->SetNumber(0, false);
      txtCounting->SetNumber(FreeSpinsLeft(), false);
    }
    co_await Seconds(w / 2);
    ShowOf(imgFreeSpinTitle, true);
    co_await Seconds(w / 2);
  }
}

void Slot64::setFreeBG(bool bFree) {
  ShowOf(objFreeBG, bFree);
  ShowOf(objFreeReelBG, bFree);
}

void Slot64::PlayNormalBGM() {
  VeskSlotMachine::PlayNormalBGM();
  // The backgrounds change with these two music calls. ResumeBGM and the direct PlayBGM in
  // OnRunPopupClosed leave them as they are.
  setFreeBG(false);
}

void Slot64::PlayFreespinBGM() {
  VeskSlotMachine::PlayFreespinBGM();
  setFreeBG(true);
}

void Slot64::PlayWinAndStopSFXSequence() {
  if (!_isBigwin) VeskSlotMachine::PlayWinAndStopSFXSequence();
}

// The scatters restored after free games are lit again.
void Slot64::LoadSymbols() {
  // The replay and the lines belong to the symbols on show, so both end before the base loads
  // others.
  StopLoopHitSymbolsAndDrawPaylines();
  ClearPaylines();
  VeskSlotMachine::LoadSymbols();
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int i = 0; i < reel->activeSymbolCount(); ++i) {
      Symbol& symbol = reel->GetSymbol(i, /*includeSticky=*/true);
      if (symbol.scatter) symbol.SetState(SymbolState::HIT);
    }
  }
}

// ---- The spin

Routine Slot64::SpinState() {
  // Takes back the delay that OnReelEndHandler may have set in the last spin; otherwise the last
  // reel would be held back again without enough small hearts.
  m_ReelController->SetReelStopDelay(kReels - 1, 0);
  nSmallBonusSymbolCnt = 0;
  waitCorourtine = {};
  nScatterCnt = 0;
  // During a run the win box keeps its total; it goes to 0 outside free games or once the run has
  // ended.
  if (!model->isFreeSpin.Get() || model->isFreeSpinEnd.Get()) OnWinSpin(0);
  if (nCurrentState == HeartBonus) {
    // Has to come before RemoveAllStickySymbols below, because HeartAt reaches the large hearts
    // only while they are held, and they should go back with their panels and text reset.
    InitHeartText();
    const bool inFreeGames = model->isFreeSpin.Get() || model->isFreeSpinEnd.Get();
    StartRoutine(changeTitle(HeartBonus, inFreeGames ? FreeGames : Normal));
  }
  RemoveAllStickySymbols();  // The large hearts of the last heart bonus.
  // The shine loop has no end of its own, so it is stopped here before the reels turn.
  heartBonusBackLoop.Stop();
  heartBonusBackLoop = {};
  co_await Inline(VeskSlotMachine::SpinState());
}

void Slot64::setFreeSpinsCount() {
  if (!model->isFreeSpin.Get() || model->isFreeSpinStart.Get()) return;
  // Counts from the total known before this result, so extra spins do not show ahead of their
  // popup: with 10 before, 15 now and a count of 4 the counter shows 6, not 11. A total that has
  // shrunk leaves the counter alone.
  if (nPrevFreeSpin > model->freeSpins.Get()) return;
  if (txtCounting) txtCounting->SetNumber(nPrevFreeSpin - model->freeSpinCount.Get(), false);
}

void Slot64::OnReelSpinHandler(int reelIndex, Reel& reel) {
  // Tied to the first reel, so the counter is written once for a spin and not once for each reel.
  if (reelIndex == 0) setFreeSpinsCount();
  VeskSlotMachine::OnReelSpinHandler(reelIndex, reel);
}

Routine Slot64::showWaitingLoop(Ref<Symbol> symbol) {
  co_await Seconds(kScatterWait);
  if (symbol) symbol->SetState(SymbolState::ETC_2);
}

void Slot64::stopWaitingAni() {
  // The pending wait is stopped first, or it would set ETC_2 on its scatter after the loop has put
  // it back to NORMAL.
  waitCorourtine.Stop();
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int i = 0; i < reel->activeSymbolCount(); ++i) {
      Symbol& symbol = reel->GetSymbol(i);
      if (symbol.scatter) symbol.SetState(SymbolState::NORMAL);
    }
  }
}

void Slot64::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  bool scatterWaits = false;
  bool smallHeart = false;
  bool heart = false;
  for (int i = 0; i < reel.activeSymbolCount(); ++i) {
    Symbol& symbol = reel.GetSymbol(i);
    const int id = symbol.ID();
    if (id == kScatter) {
      // Raised before the test, since ScatterWaits expects the count with this scatter in it.
      ++nScatterCnt;
      if (ScatterWaits(reelIndex, nScatterCnt)) {
        symbol.SetState(SymbolState::ETC_1);
        waitCorourtine = StartRoutine(showWaitingLoop(symbol));
        scatterWaits = true;
      }
    } else if (IsSmallHeart(id)) {
      smallHeart = true;
    } else if (id == kHeart) {
      heart = true;
    }
  }
  // Too few scatters for the wait to go on: fewer than two by reel 2, or fewer than three from
  // reel 3 on. These are the same limits as in ScatterWaits.
  if ((reelIndex == 2 && nScatterCnt < 2) || (reelIndex >= 3 && nScatterCnt <= 2)) {
    stopWaitingAni();
  }
  // One sound for a reel, even if it brings several kinds: a waiting scatter comes before a large
  // heart, and that before a small one.
  if (scatterWaits) {
    PlaySound("sfxScatter");
  } else if (heart) {
    PlaySound("sfxBonus");
  } else if (smallHeart) {
    PlaySound("sfxExpandBonus");
  }
  // The stop sound is the stop line's, below, and not the base's here.
}

void Slot64::OnReelEndHandler(int reelIndex, Reel& reel) {
  if (reelIndex == 0 && model->spinResult) {
    // The result is known when the first reel ends, so the small hearts of every reel are counted
    // from it now, in time to delay the last reel. Counting on the reels themselves would come too
    // late.
    const SpinResult& result = *model->spinResult;
    for (int r = 0; r < kReels; ++r) {
      for (int row = 0; row < kRows; ++row) {
        const int id = r < result.symbols.size() ? result.symbols[r].Get(row, 0) : 0;
        if (std::ranges::count(kCountedSmallHearts, id) > 0) ++nSmallBonusSymbolCnt;
      }
      if (nSmallBonusSymbolCnt >= kSmallHeartsForAnticipation) {
        m_ReelController->SetReelStopDelay(kReels - 1, kAnticipationDelay);
      }
    }
  } else if (reelIndex == 2 && nScatterCnt <= 1) {
    stopWaitingAni();
  } else if (reelIndex == 3) {
    if (nScatterCnt <= 2) stopWaitingAni();
    // The effect is up from the end of reel 3 until the last reel ends, the same stretch in which
    // the last reel is held back.
    if (nSmallBonusSymbolCnt >= kSmallHeartsForAnticipation) ShowOf(objACC_BONUS, true);
  } else if (reelIndex == kReels - 1) {
    if (nScatterCnt <= 2) stopWaitingAni();
    ShowOf(objACC_BONUS, false);
  }
  VeskSlotMachine::OnReelEndHandler(reelIndex, reel);
}

void Slot64::OnReelSlowdownReachedStopLine(Reel& reel) {
  VeskSlotMachine::OnReelSlowdownReachedStopLine(reel);
  // Once the last reel is at its stop line, the small hearts on all reels settle together.
  if (reel.index() == kReels - 1) {
    for (const Ref<Reel>& each : m_ReelController->Reels()) {
      for (int i = 0; i < each->activeSymbolCount(); ++i) {
        Symbol& symbol = each->GetSymbol(i);
        if (IsSmallHeart(symbol.ID())) symbol.SetState(SymbolState::NORMAL);
      }
    }
  }
  PlayStopSFX();
}

// ---- The result

// The heart bonus follows the win display, with the big-win popup beside it.
Routine Slot64::ResultState() {
  // Stored after the reels have stopped, so spins won by this result enter the counter from the
  // next spin.
  nPrevFreeSpin = model->freeSpins.Get();
  const SpinResult result = BeginResult();
  StartBigWin(result);
  co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  const bool heartBonus = isHeartBonus(result);
  if (heartBonus) {
    co_await ChangeToBigHearts();
    co_await OpenHeartBonusPopup();
    co_await CountingHeartBonus(result);
  } else {
    co_await MultiplySymbolsCoroutine(result);
    co_await BucksCoroutine(result);
    // The bonus branch leaves this out, since CountingHeartBonus judges and shows a big win of its
    // own.
    co_await Inline(AwaitBigWin());
    EndWinDisplay();
  }
  co_await Inline(PayResult(result));
  // After a bonus the wins are not replayed, because the hearts stay on the board with their
  // prizes until the next spin.
  co_await Inline(FinishResult(result, {.replaysWins = !heartBonus}));
}

Symbol& Slot64::HeartAt(int reel, int i) const {
  return m_ReelController->GetReel(reel).GetSymbol(i, /*includeSticky=*/true);
}

Ref<Node> Slot64::Overlay(Symbol& heart, std::string_view child) const {
  const Ref<Node> overlay = heart.GetNode().Find("HEARTBONUS");
  // An empty name gives the overlay itself, and a symbol without an overlay gives null.
  return overlay && !child.empty() ? overlay->Find(child) : overlay;
}

Routine Slot64::ChangeToBigHearts() {
  StopLoopHitSymbolsAndDrawPaylines();
  ClearPaylines();
  PlayScatterHitSFX();
  for (int r = 0; r < kReels; ++r) {
    Reel& reel = m_ReelController->GetReel(r);
    bool hasHeart = false;
    for (int i = 0; i < reel.activeSymbolCount(); ++i) {
      Symbol& symbol = reel.GetSymbol(i);
      if (!IsHeart(symbol.ID())) continue;
      hasHeart = true;
      Ref<Symbol> heart = symbol;
      if (IsSmallHeart(symbol.ID())) {
        // The large heart lies over the small one, which stays on the reel with its own id. The
        // later loops find hearts by that id and then draw on the held one through HeartAt.
        heart = reel.AddStickySymbol(i, kHeart, /*overwrite=*/true);
        symbol.SetState(SymbolState::ETC_4);
        symbol.AddOverwriteState(SymbolState::ETC_5, SymbolState::NORMAL, 0, 0, /*useOnce=*/true);
      }
      if (heart) heart->SetState(SymbolState::ETC_2);
    }
    if (hasHeart) PlaySound("sfxBonusSymbolChange");
    // Outside the test, so a reel without hearts takes its 0.3 s too and the rhythm across the
    // board stays even.
    co_await Seconds(kHeartTurn);
  }
  co_await NextFrame();
  for (int r = 0; r < kReels; ++r) {
    for (int i = 0; i < kRows; ++i) HeartAt(r, i).SetState(SymbolState::ETC_4);
  }
  // Not awaited: the 0.75 s change runs within the 2 s that OpenHeartBonusPopup waits before its
  // popup.
  StartRoutine(changeTitle(model->isFreeSpin.Get() ? FreeGames : Normal, HeartBonus));
}

Routine Slot64::OpenHeartBonusPopup() {
  SoundManager& music = SoundManager::Instance();
  music.StopBGM();
  music.PlayBGM(Sound("sfxBonusBGM").audioClip);
  co_await Seconds(kBeforeHeartPopup);
  co_await ShowPopup<Slot64_HeartBonusPopup>(sNameOfHeartBonusPopup, 0,
                                             SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME);
}

// Each heart shows its prize in turn, and the title counts their sum.
Routine Slot64::CountingHeartBonus(SpinResult result) {
  int64_t sum = 0;
  curNGetMul = 0;
  bDuringHeartBonus = true;
  ShowOf(txtCounting, true);
  if (txtCounting) txtCounting->SetNumber(0, false);
  for (int r = 0; r < kReels; ++r) {
    // From i = kRows - 1 down, reel by reel. Prizes of 5, 3 and 10 take the title to 5, 8 and 18.
    for (int i = kRows - 1; i >= 0; --i) {
      if (!IsHeart(m_ReelController->GetReel(r).GetSymbol(i).ID())) continue;
      // Cleared before the routine starts, or the wait below would see the last heart's true and
      // go straight on.
      bHeartAniEnd = false;
      const int64_t prize = getExtraVal(r, i);
      sum += prize;
      // The same four values that the routine gets, kept so that StopSpin can write this heart's
      // end state without it.
      curReel = r;
      curI = i;
      curMulVal = prize;
      curNGetMul = sum;
      HeartSymbolPrize = StartRoutine(ShowEachSymbolPrize(r, i, prize, sum), "ShowEachSymbolPrize");
      while (!bHeartAniEnd) co_await Seconds(0.1f);
    }
  }
  // From here on a stop does nothing more to the hearts than the base does.
  bDuringHeartBonus = false;
  co_await NextFrame();

  // In free games the win box shows the total of the run, not of this spin alone.
  const Coins shown =
      model->isFreeSpin.Get() ? model->totalFreespinWinCoin.Get() : result.totalWinCoin;
  PlayWinSFX();
  // Runs beside the count and ends the sound after 2 s, the same length as the count below; change
  // the two together.
  StartRoutine(StopWinSfxBonus());
  OnWinSpin(shown, 2);
  co_await Seconds(1);
  for (int r = 0; r < kReels; ++r) {
    for (int i = kRows - 1; i >= 0; --i) {
      if (!IsHeart(m_ReelController->GetReel(r).GetSymbol(i).ID())) continue;
      Symbol& heart = HeartAt(r, i);
      ShowOf(Overlay(heart, "COUNT"), false);
      ShowOf(Overlay(heart, "SHINY"), true);
      co_await Seconds(0.1f);
    }
  }
  co_await Seconds(1);

  // The bonus alone, without the line wins: 1200 in all with 200 on lines leaves 1000. Both popups
  // show this amount, and the big win is judged on it.
  const Coins bonusWin = CoinsLess(result.totalWinCoin, result.totalWinCoinExceptNotExistLine);
  _isBigwin = IsBigWin(bonusWin);
  co_await HeartBonusResultPopupCoroutine_Bonus(bonusWin);

  SoundManager& music = SoundManager::Instance();
  const bool hasBonusMusic = static_cast<bool>(Sound("sfxBonusBGM").audioClip);
  music.StopBGM(hasBonusMusic, kMusicFadeOut);
  if (!model->isFreeSpin.Get() || model->isFreeSpinEnd.Get()) {
    PlayNormalBGM();
  } else {
    PlayFreespinBGM();
  }
  if (_isBigwin) {
    co_await OpenBigwinPopup(bonusWin);
  }
  OnChangeMode(GetMode());
  // Goes on after this routine returns; SpinState stops it through the handle.
  heartBonusBackLoop = StartRoutine(showHeartBonusBackLoop());
}

Routine Slot64::ShowEachSymbolPrize(int reel, int i, int64_t mulVal, int64_t nGetMul) {
  // The waits add up to 2.4 s for a heart: the panel opens at 0.2 s, the prize is written at 0.9
  // s, the title counts from 1.7 s, and its sound ends at 2.1 s.
  bHeartAniEnd = false;
  Symbol& heart = HeartAt(reel, i);
  const Ref<Symbol> held = heart;
  heart.SetState(SymbolState::ETC_3);
  const Ref<Node> count = Overlay(heart, "COUNT");
  if (const Ref<Skeleton> skeleton = count ? count->Get<Skeleton>() : nullptr) skeleton->Reset();
  co_await Seconds(0.2f);
  if (!held) co_return;
  PlaySound("sfxBonusCounting");
  ShowOf(count, true);
  ShowOf(Overlay(*held, "FRONTPANNEL"), false);
  co_await Seconds(0.7f);
  const Ref<Node> text = Overlay(*held, "Text");
  ShowOf(text, true);
  if (const Ref<WorldText> written = text ? text->Get<WorldText>() : nullptr) {
    written->SetText(PrizeText(mulVal));
  }
  WonAni(text);
  co_await Seconds(0.8f);
  PlayWinSFX();
  if (txtCounting) txtCounting->SetNumber(nGetMul, true);
  co_await Seconds(0.4f);
  StopWinSFX();
  PlayWinStopSFX();
  co_await Seconds(0.3f);
  bHeartAniEnd = true;
}

void Slot64::ShowEachSymbolPrizeStop(int reel, int i, int64_t mulVal, int64_t nGetMul) {
  Symbol& heart = HeartAt(reel, i);
  ShowOf(Overlay(heart, "BACKPANNEL"), true);
  ShowOf(Overlay(heart, "COUNT"), false);
  const Ref<Node> text = Overlay(heart, "Text");
  ShowOf(text, true);
  if (const Ref<WorldText> written = text ? text->Get<WorldText>() : nullptr) {
    written->SetText(PrizeText(mulVal));
  }
  StopSound("sfxBonusCounting");
  if (txtCounting) txtCounting->SetNumber(nGetMul, false);
  // Lets CountingHeartBonus go on to the next heart, so a stop shortens one heart and not the
  // whole bonus.
  bHeartAniEnd = true;
}

void Slot64::StopSpin(bool forceStop) {
  VeskSlotMachine::StopSpin(forceStop);
  if (!bDuringHeartBonus) return;
  // Stopped before the end state is written, or the routine would go on changing the same heart
  // and counter.
  HeartSymbolPrize.Stop();
  StopRoutine("ShowEachSymbolPrize");
  ShowEachSymbolPrizeStop(curReel, curI, curMulVal, curNGetMul);
  bHeartAniEnd = true;
}

void Slot64::WonAni(const Ref<Node>& text) const {
  if (!text) return;
  // A pulse still running is dropped and the size put back to 1, so each one grows from 1 to 1.4
  // and returns in 0.4 s.
  KillTweens(text);
  text->SetLocalScale({1, 1, 1});
  Sequence(text).Append(ScaleTo(text, 1.4f, 0.3f)).Append(ScaleTo(text, 1, 0.1f));
}

Routine Slot64::showHeartBonusBackLoop() {
  while (true) {
    for (int r = 0; r < kReels; ++r) {
      for (int i = kRows - 1; i >= 0; --i) {
        if (!IsHeart(m_ReelController->GetReel(r).GetSymbol(i).ID())) continue;
        const Ref<Node> shine = Overlay(HeartAt(r, i), "SHINY_LOOP");
        // Switched off and on again so that the shine starts anew in each round of 2 s.
        ShowOf(shine, false);
        ShowOf(shine, true);
      }
    }
    co_await Seconds(kShineLoop);
  }
}

// Every heart as it was before a bonus. The front and back panels come back too, since the symbols
// return to the pool for later spins.
void Slot64::InitHeartText() {
  for (int r = 0; r < kReels; ++r) {
    for (int i = 0; i < kRows; ++i) {
      Symbol& heart = HeartAt(r, i);
      // Tested on the topmost symbol, so a held large heart is reset rather than the small one
      // beneath it.
      if (!IsHeart(heart.ID())) continue;
      const Ref<Node> count = Overlay(heart, "COUNT");
      if (const Ref<Skeleton> skeleton = count ? count->Get<Skeleton>() : nullptr) {
        skeleton->Reset();
      }
      // The count is shown again but the text stays hidden and empty, because ShowEachSymbolPrize
      // switches the text on when it writes a prize.
      ShowOf(count, true);
      ShowOf(Overlay(heart, "FRONTPANNEL"), true);
      ShowOf(Overlay(heart, "BACKPANNEL"), false);
      ShowOf(Overlay(heart, "SHINY"), false);
      ShowOf(Overlay(heart, "SHINY_LOOP"), false);
      const Ref<Node> text = Overlay(heart, "Text");
      if (const Ref<WorldText> written = text ? text->Get<WorldText>() : nullptr) {
        written->SetText("");
      }
      ShowOf(text, false);
    }
  }
}

Routine Slot64::StopWinSfxBonus() {
  co_await Seconds(2);
  StopWinSFX();
  PlayWinStopSFX();
}

Routine Slot64::HeartBonusResultPopupCoroutine_Bonus(Coins winCoins) {
  SoundManager::Instance().StopBGM();
  // The 1 fills a parameter that the popup ignores; the buttons follow from the size of the win
  // against the total bet.
  co_await ShowPopup<Slot64_FreespinsResultPopup>(sNameOfFreeSpinResultPopup, winCoins,
                                                  GetBonusPopupType(winCoins), 1,
                                                  SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME);
  SoundManager::Instance().ResumeBGM();
}

// ---- The popups

// Space closes it from the frame after it opened.
GamePopup::Style Slot64_FreespinsPopup_new::GetStyle() const {
  return {.intro = "", .loop = "", .spaceAfter = 0.001f, .onSpace = SpaceAction::Close};
}

void Slot64_FreespinsRetriggerPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Handler("ShowFreespin", &Slot64_FreespinsRetriggerPopup::ShowFreespin);
}

Routine Slot64_FreespinsRetriggerPopup::ShowFreespin() {
  // This close comes beside the kExtraPopupSeconds that GetRunPopups sets for the same popup.
  co_await Seconds(kShownSeconds);
  Close();
}

void Slot64_HeartBonusPopup::Init(int /*nFreespinsCnt*/, float autoCloseDelay,
                                  CloseCallback onCloseCallback) {
  // The count is dropped, which is why OpenHeartBonusPopup can pass 0.
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

GamePopup::Style Slot64_HeartBonusPopup::GetStyle() const {
  return {.intro = "", .loop = "", .spaceAfter = 0.001f, .onSpace = SpaceAction::Close};
}

void Slot64_FreespinsResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Handler("onCheck", &Slot64_FreespinsResultPopup::onCheck);
}

void Slot64_FreespinsResultPopup::Init(Coins FreespinWonCoins, ResultButtons nPopType,
                                       int /*PopupType*/, float autoCloseDelay,
                                       CloseCallback onCloseCallback) {
  ResultPopup::Init(FreespinWonCoins, nPopType, autoCloseDelay, std::move(onCloseCallback));
}

}  // namespace lumora
