/*
 * Drives a five-column slot machine with free spins, wild respins and a coin respin that is played
 * on a second board with one reel per cell. The model's mode and free-spin kind choose which board
 * `m_ReelController` points at, and the spin, the delays and the reel effects go through that
 * pointer. `Spin` works out which reels are held and their stop delays, `SpinHandler` checks and
 * parses the answer and puts the result strips on the board that spun, and the slowdown events
 * then play the sounds and the anticipation. `Init` and `OnSlotMachineEnter` must come first,
 * since they record the normal controller and the stop delays that later spins write back.
 */
#include "games/slot66/slot66.h"

#include <algorithm>
#include <utility>

#include "app/core/requests/request_kinds.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot66/slot66_board.h"
#include "games/slot66/slot66_displays.h"
#include "games/slot66/slot66_popups.h"
#include "games/slot66/slot66_wheel.h"
#include "platform/animation/animator.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kFlyerPoolSize = 16;
constexpr float kBetguideSeconds = 30;
constexpr float kBetguideDelay = 0.5f;
constexpr float kBackgroundFade = 0.75f;
constexpr int kFreeSpinAnticipationReel = 3;
// Compared with the scatters counted up to and including the reel that has just slowed down, not
// with those on one reel.
constexpr int kLeastScattersToAnticipate = 2;
constexpr int kLeastCoinsToAnticipate = 5;
// A landed scatter stops teasing once this many more reels rest than scatters show: three reels at
// rest with one scatter give 2.
constexpr int kLeastStoppedReelsOverScatters = 2;
constexpr float kLoopAfterWin = 0.8f;

}  // namespace

LUMORA_COMPONENT(Slot66);

// Landings count segments from 1, so number 1 reads entry 0 of the list. A number outside the list
// gives 0, which `PlanWheel` takes as no landing.
int Slot66::SegmentValue(int number) {
  return number >= 1 && number <= std::ssize(WheelSegList) ? WheelSegList[number - 1] : 0;
}

// Splits the wheel landings into ordinary ones and one to be played last, which is the last
// landing on a negative segment. An earlier negative one moves to the ordinary list when another
// turns up: values 5, -1, 3, -2 leave 5, 3, -1 as ordinary and -2 as final. With no negative value
// `final` stays empty.
Slot66::WheelPlan Slot66::PlanWheel(const std::vector<Slot66_WheelHitInfo>& landings) {
  WheelPlan plan;
  for (const Slot66_WheelHitInfo& landing : landings) {
    if (landing.wheelHitInfo.line != -4) continue;
    const int value = SegmentValue(landing.number);
    if (value == 0) continue;
    if (value < 0) {
      if (plan.final) plan.ordinary.push_back(*plan.final);
      plan.final = landing;
    } else {
      plan.ordinary.push_back(landing);
    }
  }
  return plan;
}

// What a multiplier adds to the win. If the board's amount still equals the base, the base is
// already counted once, so 100 at times 3 adds 200; if the two differ, the full 300 is added. A
// `k` of zero or less adds nothing on either path.
Coins Slot66::MultiplierGain(Coins base, Coins board, int64_t k) {
  const Coins times = static_cast<Coins>(std::max<int64_t>(k, 0));
  return board == base ? base * (times == 0 ? 0 : times - 1) : base * times;
}

void Slot66::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("JackpotHUD", JackpotHUD);
  b.Field("ClockHUD", ClockHUD);
  b.Field("FloatingFXRoot", FloatingFXRoot);
  b.Field("FreeSpinIntro", FreeSpinIntro);
  b.Field("CoinRespinIntro", CoinRespinIntro);
  b.Field("ExpandWild_1", ExpandWild_1);
  b.Field("ExpandWild_2", ExpandWild_2);
  b.Field("FreespinBG", FreespinBG);
  b.Field("ReelAccEffectFreeSpin", ReelAccEffectFreeSpin);
  b.Field("ReelAccFreeSpinSkel", ReelAccFreeSpinSkel);
  b.Field("ReelAccEffectCoinRespin", ReelAccEffectCoinRespin);
  b.Field("ReelAccCoinRespinSkel", ReelAccCoinRespinSkel);
  b.Field("reelAccDelayTimeFreeSpin", reelAccDelayTimeFreeSpin);
  b.Field("reelAccDelayTimeCoinRespin", reelAccDelayTimeCoinRespin);
  b.Field("CoinRespinReel", CoinRespinReel);
  b.Field("PickRoot", PickRoot);
  b.Field("PickButtons", PickButtons);
  b.Field("ClockSpinIntro", ClockSpinIntro);
  b.Field("WheelMinigame", WheelMinigame);
  b.Field("BonusEnding", BonusEnding);
  b.Field("EndingDelay", EndingDelay);
  b.Field("PopCoinPS", PopCoinPS);
  b.Handler("OnPickButtonClick", &Slot66::OnPickButtonClick);
}

// ---- Set-up, entering and leaving

void Slot66::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  // `ChangeReel` overwrites `m_ReelController`, so the machine's own reels are kept here to be
  // found again after a coin respin.
  m_NormalReelController = m_ReelController;
  PickOnData.assign(kCells, false);
  if (ExpandWild_1) {
    // The overlay's place is noted before anything in play can move it.
    const Vec3 at = ExpandWild_1->GetNode().LocalPosition();
    expandWildPos = {at.x, at.y};
  }
}

void Slot66::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  // Silent until `EnterState` has seen the entry animation through and resumes the music.
  SoundManager::Instance().PauseBGM();
  // The lambda holds its own copy of the bundle name, so building a flyer later does not go
  // through the model.
  m_FloatingObjectPool.emplace(kFlyerPoolSize, [bundle = model->assetBundleName] {
    return AssetBundleManager::Instance().GetSceneObject(bundle, "Gage_Particle")->Get<Skeleton>();
  });
  // Taken before the first spin, because `Spin` and `SetStopDelays` overwrite the controllers'
  // delays and need these values to restore them.
  firstReelStopDelayMain = m_NormalReelController->GetReelStopDelay(0);
  nextReelStopDelayMain = m_NormalReelController->GetReelStopDelay(1);
  if (CoinRespinReel && CoinRespinReel->reels()) {
    Slot66_IndvReelController& cells = *CoinRespinReel->reels();
    // The cells stop in an order of their own, so the first and next delays are read through the
    // stop sequence and not from cells 0 and 1.
    firstReelStopDelayCoinRespin = cells.GetReelStopDelay(cells.GetReelStopSeq(0));
    nextReelStopDelayCoinRespin = cells.GetReelStopDelay(cells.GetReelStopSeq(1));
    // The base class is not relied on for the second board's events; the matching unsubscribe is
    // in `OnSlotMachineExit`.
    cells.onSlowdownEnd.Subscribe(this, &Slot66::OnReelSlowdownEndHandler);
  }
  static constexpr PopupEntry kPopups[] = {
      {.id = SLOT_BETGUIDE_POPUP_ID, .templateName = "Slot66_BetguidePopup"},
      {.id = SLOT_BONUSPIN_POPUP_ID, .templateName = "Slot66_BonuspinPopup"},
      {.id = SLOT_BONUSPINRESULT_POPUP_ID, .templateName = "Slot66_BonuspinResultPopup"},
      {.id = SLOT_JACKPOT_POPUP_ID, .templateName = "Slot66_JackpotPopup"},
      {.id = SLOT_RESPIN_POPUP_ID, .templateName = "Slot66_RespinPopup"}};
  CachePopups(*this, kPopups);
  // `EnterState` waits for this, so it is set after the popups are cached and the guide popup can
  // be opened from them.
  m_bCompleteEntry = true;
}

void Slot66::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  if (m_FloatingObjectPool) m_FloatingObjectPool->Release();
  StopBigwinLoopHitSymbolsAndDrawPaylines();
  if (CoinRespinReel && CoinRespinReel->reels())
    CoinRespinReel->reels()->onSlowdownEnd.Unsubscribe(this);
}

Routine Slot66::EnterState() {
  co_await Until([this] { return m_bCompleteEntry; });
  if (const Ref<Animator> intro = GetNode().Get<Animator>()) {
    // The wait also ends if the animator reference becomes empty, so that an intro that goes away
    // does not hold up the entry.
    co_await Until([intro] { return !intro || intro->CurrentState().name == "main_loop"; });
  }
  SoundManager::Instance().ResumeBGM();
  co_await Inline(OpenBetguidePopup());
  // `Spin` turns every request down until this is set. It comes before the base state so that a
  // spin started from there is accepted.
  m_bCompleteIntro = true;
  co_await Inline(VeskSlotMachine::EnterState());
}

// On every entry, also into a run that goes on.
Routine Slot66::OpenBetguidePopup() {
  co_await Seconds(kBetguideDelay);
  co_await ShowPopup<Slot66_BetguidePopup>(SLOT_BETGUIDE_POPUP_ID, kBetguideSeconds);
}

// A run whose kind or counters the enter answer lost cannot be played on; the first spin
// then leaves the game, to come back into the run later.
void Slot66::HandlingReentryFreespins() {
  if (model->isFreeSpin.Get()) {
    const int kind = model->freekind.Get();
    // The counter must lie between 0 and a total of at least 1: 8 of 10 passes, while 11 of 10 or
    // 0 of 0 does not. A coin respin needs a readable board as well.
    const bool counted = model->freeSpins.Get() >= 1 && model->freeSpinCount.Get() >= 0 &&
                         model->freeSpinCount.Get() <= model->freeSpins.Get();
    m_unreadableRun =
        (kind != 1 && kind != 2) || !counted || (kind == 2 && !IsCoinBoard(model->enterExtras));
    if (m_unreadableRun) return;
  }
  if (prevFreespinsHandleType == ReentryFreespinsType::CONTINUE) {
    // Forced, so that the mode change takes effect even if the machine already holds this mode.
    SetMode(freespinMode, /*force=*/true);
    if (model->isFreeSpin.Get() && model->freekind.Get() == 1) {
      OnFreespinDisplayActive(true);
      OnFreespinProgress(model->freeSpinCount.Get(), model->freeSpins.Get());
    }
    OnWinSpin(model->totalFreespinWinCoin.Get());
  }
  if (!model->isFreeSpin.Get()) return;
  if (model->freekind.Get() == 1 && ClockHUD) {
    ClockHUD->SetFreespinCount(model->freeSpinCount.Get(), model->freeSpins.Get());
  }
  if (model->freekind.Get() == 2 && model->enterExtras) {
    if (ClockHUD) ClockHUD->SetBonusSpinCount(model->freeSpinCount.Get(), model->freeSpins.Get());
    // Writes to the board `m_ReelController` points at, so the mode has to be set before this
    // step.
    RestoreCoinBoard(model->enterExtras);
    // `HeldSource` looks here first, so the first spin after re-entry holds these coins although
    // there is no spin result yet. `Spin` empties it once the mask is built.
    enterExtras = model->enterExtras.Clone();
    Slot66_spinProto = RequestKinds::NEXT.Proto;
    bool retrigger = false;
    for (int c = 0; c < kCells; ++c) {
      if (enterExtras.Get(c, 0) == SYMBOL_INDEX_MYSTERY_RETRIGGER) retrigger = true;
    }
    // With a retrigger on the board at the start of a run, the next spin skips `HeldCoinMask` and
    // uses the reel flags it was given, so no coin is pinned.
    if (retrigger && model->isFreeSpinStart.Get()) retriggerCoinRespin_ = true;
    // The win box is set from this when the next coin spin begins, and no answer has filled it
    // yet.
    Slot66_totalWinCoinExceptNotExistLine = model->totalFreespinWinCoin.Get();
  }
  // `SpinHandler` passes this on as the amount carried into the check of the next answer.
  if (model->freekind.Get() == 2) m_coinRunWon = model->totalFreespinWinCoin.Get();
}

// The board as the run left it: each cell's row from its entry, blanks around it.
void Slot66::RestoreCoinBoard(const Extras& extras) {
  const int cells = std::min<int>(extras.size(), m_ReelController->GetCount());
  for (int c = 0; c < cells; ++c) {
    Reel& reel = m_ReelController->GetReel(c);
    // The three rows are the blank above, the cell itself at index 1 and the blank below; a reel
    // with fewer symbols is left as it is.
    if (reel.symbolCount() < 3) continue;
    reel.SetSymbolIncludeExtraSymbols(0, SYMBOL_INDEX_BLANK);
    reel.SetSymbolIncludeExtraSymbols(2, SYMBOL_INDEX_BLANK);
    const int64_t entry = extras[c];
    int id = SYMBOL_INDEX_BLANK;
    if (entry != 0) {
      // The mystery mask has one bit per cell, so cell 4 is tested with 16. It goes before the
      // entry, so a covered cell shows the mystery coin and not what lies under it.
      if (HasBit(extras.Get(kMysteryMask, 0), 1 << c)) {
        id = SYMBOL_INDEX_MYSTERY;
      } else if (HasBit(entry, SYMBOL_INDEX_BUCKS)) {
        id = static_cast<int>(entry);
      }
    }
    Symbol& shown = reel.SetSymbolIncludeExtraSymbols(1, id);
    if (id == SYMBOL_INDEX_BUCKS_PRICE) {
      SetSymbolBet(&shown, PrizeOf(extras.Get(kValuesStart + c, 0)), false);
    }
  }
}

void Slot66::HandlingReentryRespin() {
  VeskSlotMachine::HandlingReentryRespin();
  // Gives `HeldWildReels` the wild reels to hold on the first respin after re-entry. Without
  // extras from the model it is emptied, so nothing is left from an earlier entry.
  enterExtras = model->enterExtras ? model->enterExtras.Clone() : Extras();
}

// ---- Coin prizes

void Slot66::SetSymbolBet(Symbol* symbol, Prize prize, bool bPlayTrans) {
  // A missing symbol, or one without a coin component, is passed over, so callers need not check
  // what kind of symbol they hold.
  if (!symbol) return;
  const Ref<Slot66_BuckSymbol> buck = symbol->GetNode().Get<Slot66_BuckSymbol>();
  if (!buck) return;
  buck->SetSymbolPrize(prize, model->lineBet.Get());
  if (bPlayTrans) buck->PlayTransAni();
}

void Slot66::UpdateSymbolBet(Symbol* symbol, bool bRefresh) {
  if (!symbol || bRefresh) return;
  if (const Ref<Slot66_BuckSymbol> buck = symbol->GetNode().Get<Slot66_BuckSymbol>()) {
    buck->SetTotalBet(model->lineBet.Get());
  }
}

// The decoys are stored in halves to keep the table in whole numbers: an entry of 5 gives 2.5.
float Slot66::GetRandomBetMultiply() {
  return static_cast<float>(
             kDecoyHalves[Random::Range(0, static_cast<int>(std::size(kDecoyHalves)))]) /
         2;
}

// Coins that pass by show decoys; one that comes to rest on a cell shows the server's prize.
void Slot66::OnChangeSymbolReel(Symbol& symbol, int reelIndex) {
  if (symbol.ID() != SYMBOL_INDEX_BUCKS_PRICE) return;
  const int decoy = kDecoyHalves[Random::Range(0, static_cast<int>(std::size(kDecoyHalves)))];
  // A prize is a ratio to the line bet. A decoy of 5 with 20 paylines is 100 over 2, or 50 line
  // bets, which is 2.5 times a bet on all 20 lines.
  Prize prize{.times = decoy * static_cast<int64_t>(model->paylineCount), .per = 2};
  const Ref<ReelController>& reels = m_ReelController;
  if (reels && reelIndex >= 0 && reelIndex < reels->GetCount() && model->spinResult &&
      model->spinResult->extras.size() > kMysteryMask) {
    // The cell number depends on the board's width: the normal reels have one column each, while
    // on the coin board each reel is a cell of its own.
    const int columns = reels == m_NormalReelController ? kColumns : kCells;
    // No cell comes back for a symbol outside the stop window, and the decoy then stands.
    if (const std::optional<int> cell =
            StopWindowCell(reels->GetReel(reelIndex), symbol, columns)) {
      prize = PrizeOf(model->spinResult->extras.Get(kValuesStart + *cell, 0));
    }
  }
  SetSymbolBet(&symbol, prize, false);
}

void Slot66::OnPrizeSymbolPlaced(PrizeSymbol& /*prize*/, Symbol& symbol, int reelIndex) {
  OnChangeSymbolReel(symbol, reelIndex);
}

// Keeps coins as a fraction of the current line bet, so nothing is rounded: 500 coins at line bet
// 20 become 500 over 20, or 25 line bets. Negative coins count as 0, and the divisor is at least
// 1.
Prize Slot66::PrizeOf(int64_t coins) const {
  return {.times = std::max<int64_t>(coins, 0),
          .per = static_cast<int64_t>(std::max<Coins>(model->lineBet.Get(), 1))};
}

// Searches the board in play alone, so a symbol on the other board gives null.
Ref<Reel> Slot66::FindReelOf(const Symbol& symbol) const {
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    if (reel->GetSymbolIndex(symbol) >= 0) return reel;
  }
  return nullptr;
}

// The coins shown, back to rest, each with its prize at the new line bet.
void Slot66::OnBetChange(Coins value) {
  ShowPrizesAtBet(*m_ReelController, model->lineBet.Get());
  if (ClockHUD) ClockHUD->SetGauge(model->gauge.Get(), false);
  VeskSlotMachine::OnBetChange(value);
}

// ---- Modes and counters

void Slot66::OnChangeMode(const std::string& mode) {
  const bool free = mode == freespinMode;
  if (mode == normalMode) {
    PlayNormalBGM();
  } else if (free) {
    PlayFreespinBGM();
  }
  const int kind = model->freekind.Get();
  // The kind is tested together with the mode, so a kind of 2 outside free spins still brings the
  // normal reels back.
  ChangeReel(free && kind == 2);
  ChangeBG(free && kind == 1, free && model->isRespin());
  if (ClockHUD) ClockHUD->SetUI(free, kind == 2);
}

// Any other kind leaves the music that is playing untouched.
void Slot66::PlayFreespinBGM() {
  if (model->freekind.Get() == 2) {
    SoundManager::Instance().PlayBGM(Sound("CoinRespinBGM").audioClip);
  } else if (model->freekind.Get() == 1) {
    VeskSlotMachine::PlayFreespinBGM();
  }
}

// Swaps the board in play by moving `m_ReelController` and showing one controller's node while
// hiding the other's. Without a coin board nothing changes and the normal reels stay in use.
void Slot66::ChangeReel(bool coinRespin) {
  if (!CoinRespinReel || !CoinRespinReel->reels()) return;
  const Ref<ReelController> cells = CoinRespinReel->reels();
  if (coinRespin) {
    m_ReelController = cells;
    m_NormalReelController->GetNode().SetActive(false);
    CoinRespinReel->SetSymbolMatch(*m_NormalReelController);
  } else {
    m_ReelController = m_NormalReelController;
    cells->GetNode().SetActive(false);
  }
  m_ReelController->GetNode().SetActive(true);
}

void Slot66::ChangeBG(bool freespin, bool free_respin) {
  if (!FreespinBG) return;
  // A fade-out still running would switch the node off when it completes, even after a new call
  // has asked for the background.
  KillTweens(FreespinBG);
  Node& node = FreespinBG->GetNode();
  if (freespin || free_respin) {
    if (!node.IsActiveSelf()) {
      node.SetActive(true);
      FreespinBG->color.a = 0;
      FadeTo(FreespinBG, 1, kBackgroundFade);
    } else {
      // Already showing, perhaps halfway through the fade just stopped, so it goes straight to
      // full strength.
      FreespinBG->color.a = 1;
    }
  } else if (node.IsActiveSelf()) {
    FreespinBG->color.a = 1;
    FadeTo(FreespinBG, 0, kBackgroundFade).OnComplete({this, [this] {
                                                         if (FreespinBG)
                                                           FreespinBG->GetNode().SetActive(false);
                                                       }});
  } else {
    FreespinBG->color.a = 0;
  }
}

// The coin board's counter stands in for the slot screen's during the coin respin. In free
// spins the spins that a result adds show only once its extra keys are shown.
void Slot66::SetFreespins(bool active, int cnt, int totalCnt) {
  if (IsCoinRespin()) {
    if (ClockHUD) ClockHUD->SetBonusSpinCount(cnt, totalCnt);
    // While active, the slot screen's own counter is left alone. The closing call goes on to the
    // base class so that this counter is closed too.
    if (active) return;
  } else if (ClockHUD) {
    // Equal pointers mean that the latest result has become the current one, and the full total
    // may be shown.
    if (!model->spinResult || m_CurrentSpinResult == model->spinResult) {
      if (model->isFreeSpin.Get() != model->isFreeSpinEnd.Get()) {
        ClockHUD->SetFreespinCount(cnt, totalCnt);
      }
    } else if (model->isFreeSpin.Get() != model->isFreeSpinStart.Get()) {
      // The result is in but not yet current, so its added spins are taken off: a total of 15 with
      // 5 extra shows as 10.
      ClockHUD->SetFreespinCount(cnt, totalCnt - model->extraFreeSpins.Get());
    }
  }
  VeskSlotMachine::SetFreespins(active, cnt, totalCnt);
}

void Slot66::ResetSymbols(bool hideHighlightSymbols) {
  if (model->isRespin()) {
    for (const Ref<Skeleton>& overlay : {ExpandWild_1, ExpandWild_2}) {
      if (!overlay || !overlay->GetNode().IsActiveSelf()) continue;
      // Clearing the loop flag lets the wild's animation run to its end instead of being cut off
      // in the middle.
      if (const auto playing = overlay->Current()) playing->loop = false;
    }
  }
  VeskSlotMachine::ResetSymbols(hideHighlightSymbols);
}

// Goes by the mode and not by the model's running flag, so it holds until the mode itself is
// changed.
bool Slot66::IsCoinRespin() const {
  return model->mode.Get() == freespinMode && model->freekind.Get() == 2;
}

// Tells whether free spins are on as the player sees them. While a result is not yet current, the
// start flag is compared, so the spin that wins the run does not count as part of it; afterwards
// the end flag is compared, so a finished run no longer counts.
bool Slot66::IsFreeSpin() const {
  if (model->freekind.Get() != 1) return false;
  const bool presented = !model->spinResult || m_CurrentSpinResult == model->spinResult;
  return model->isFreeSpin.Get() !=
         (presented ? model->isFreeSpinEnd.Get() : model->isFreeSpinStart.Get());
}

bool Slot66::IsProtoNext() const { return Slot66_spinProto != RequestKinds::SPIN.Proto; }

// A running total over columns 0 to `reelIndex`, read from the result and not from the reels. The
// id is matched by its bits, so one call can count a whole family of symbols. Without a result it
// is 0.
int Slot66::GetSymbolCount(int reelIndex, int symbolID) const {
  if (!model->spinResult) return 0;
  int count = 0;
  const auto& columns = model->spinResult->symbols;
  for (int r = 0; r <= reelIndex && r < columns.size(); ++r) {
    for (const int id : columns[r]) {
      if (HasBit(id, symbolID)) ++count;
    }
  }
  return count;
}

// Counts what the visible rows show at this moment, whereas `GetSymbolCount` reads the result.
int Slot66::GetScatterCount() const {
  int count = 0;
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int row = 0; row < reel->activeSymbolCount(); ++row) {
      if (reel->GetSymbol(row).scatter) ++count;
    }
  }
  return count;
}

// ---- The spin

void Slot66::Spin(SpinOptions options) {
  if (!m_bCompleteIntro) {
    // Refused as a spin while the reels turn is, so that whoever asked goes on.
    if (options.onCompleteCallback) options.onCompleteCallback(false);
    return;
  }
  if (m_ReelController->IsSpin()) {
    VeskSlotMachine::Spin(std::move(options));  // Refused.
    return;
  }
  if (m_unreadableRun) {
    if (options.onCompleteCallback) options.onCompleteCallback(false);
    // The failure is reported once; later attempts are still refused through their callback.
    if (!std::exchange(m_unreadableRunReported, true)) {
      slotHandler->OnSlotFailure("The running feature could not be read.");
    }
    return;
  }
  // Must come before the masks, since `HeldCoinMask` puts new sticky coins on the board that this
  // call would otherwise remove.
  RemoveAllStickySymbols();
  if (IsCoinRespin()) {
    if (!retriggerCoinRespin_) options.reelIndexFlag = HeldCoinMask(options.reelIndexFlag);
    // The delays follow the mask, because the longer wait belongs to the first reel that really
    // spins.
    SetStopDelays(*m_ReelController, options.reelIndexFlag, firstReelStopDelayCoinRespin,
                  nextReelStopDelayCoinRespin);
    if (!model->isFreeSpinStart.Get()) OnWinSpin(Slot66_totalWinCoinExceptNotExistLine, 0);
  } else if (model->isRespinTrigger()) {
    options.reelIndexFlag = HeldWildReels(options.reelIndexFlag);
    SetStopDelays(*m_ReelController, options.reelIndexFlag, firstReelStopDelayMain,
                  nextReelStopDelayMain);
  } else {
    // All reels get their delay again, which undoes what an earlier respin with held reels has
    // set.
    for (int r = 0; r < m_ReelController->GetCount(); ++r) {
      m_ReelController->SetReelStopDelay(r,
                                         r == 0 ? firstReelStopDelayMain : nextReelStopDelayMain);
    }
  }
  // Emptied after the masks have read it. From here on `HeldSource` falls back to the spin
  // results, so a re-entry's board serves one spin.
  enterExtras = Extras();
  retriggerCoinRespin_ = false;
  // Outside a running feature the win box starts from zero, except in a respin that is set to keep
  // its win.
  if (model->isFreeSpin.Get() == model->isFreeSpinEnd.Get() &&
      !(keepWinCoinWhileRespin && model->isRespin())) {
    OnWinSpin(0, 0);
  }
  VeskSlotMachine::Spin(std::move(options));
}

// The held board of a run: the entries of a re-entry, else those of the last result.
const Extras* Slot66::HeldSource(int entry) const {
  // Each source is taken only if it reaches past `entry`, so the caller may index it without a
  // further check. The pointer leads into the machine's own state and must not be kept beyond the
  // building of the mask.
  if (enterExtras.size() > entry) return &enterExtras;
  if (model->spinResult && model->spinResult->extras.size() > entry) {
    return &model->spinResult->extras;
  }
  if (m_CurrentSpinResult && m_CurrentSpinResult->extras.size() > entry) {
    return &m_CurrentSpinResult->extras;
  }
  return nullptr;
}

// Coins stay on their cells, with their prizes, while the open cells spin.
ReelFlags Slot66::HeldCoinMask(ReelFlags /*given*/) {
  // A set bit means that the cell spins. With coins on cells 0 and 3, bits 0 and 3 stay clear and
  // the other bits are set.
  ReelFlags mask = kNoReels;
  for (int c = std::min(kCells, m_ReelController->GetCount()) - 1; c >= 0; --c) {
    const Extras* source = HeldSource(c);
    if (!source) {
      mask |= ReelFlags{1} << c;
      continue;
    }
    const int64_t entry = (*source)[c];
    // A cell whose value key is missing spins like an empty one, since its prize could not be
    // shown.
    const bool hasValue = source->size() > kValuesStart + c;
    if (entry == 0 || !hasValue) {
      mask |= ReelFlags{1} << c;
      continue;
    }
    Reel& reel = m_ReelController->GetReel(c);
    const Coins prize = entry == SYMBOL_INDEX_BUCKS_PRICE
                            ? static_cast<Coins>(std::max<int64_t>((*source)[kValuesStart + c], 0))
                            : 0;
    Symbol& shown = reel.GetSymbol(0);
    // The coin is doubled by a sticky copy, and both get the prize below so that they show the
    // same amount.
    const Ref<Symbol> held = reel.AddStickySymbol(0);
    if (prize > 0) {
      SetSymbolBet(&shown, PrizeOf(static_cast<int64_t>(prize)), false);
      SetSymbolBet(held.Get(), PrizeOf(static_cast<int64_t>(prize)), false);
    }
    if (reel.symbolCount() >= 3) {
      // Blanks above and below keep neighbouring symbols from showing beside the held coin.
      reel.SetSymbolIncludeExtraSymbols(0, SYMBOL_INDEX_BLANK);
      reel.SetSymbolIncludeExtraSymbols(2, SYMBOL_INDEX_BLANK);
    }
  }
  return mask;
}

// A reel under an expanded wild stays; the others spin again.
ReelFlags Slot66::HeldWildReels(ReelFlags /*given*/) const {
  ReelFlags mask = kNoReels;
  for (int r = 0; r < m_ReelController->GetCount(); ++r) {
    const Extras* source = HeldSource(r);
    // An entry of 0, or none at all, lets the reel spin. Entries 0, 0, 1, 0, 0 hold reel 2 and
    // give the mask 27.
    if (!source || (*source)[r] == 0) mask |= ReelFlags{1} << r;
  }
  return mask;
}

// The first reel to spin, in the controller's stop order, waits longer than the others.
void Slot66::SetStopDelays(ReelController& reels, ReelFlags spinning, float first,
                           float next) const {
  // The coin board brings its own stop order; on any other controller the cast gives null and the
  // reels are taken from left to right.
  const auto* ordered = dynamic_cast<Slot66_IndvReelController*>(&reels);
  bool isFirst = true;
  for (int s = 0; s < reels.GetCount(); ++s) {
    const int reel = ordered ? ordered->GetReelStopSeq(s) : s;
    // Held reels are skipped without using up the first delay: with reel 0 held, reel 1 gets it.
    if (!HasReel(spinning, reel)) continue;
    reels.SetReelStopDelay(reel, isFirst ? first : next);
    isFirst = false;
  }
}

// The board that spun takes the result, whatever the answer says; an answer that does not fit
// it is not read at all.
void Slot66::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  // Which board spun and whether a run goes on are both read before the parse, which can change
  // the model's kind and counters.
  const bool coinBoard = CoinRespinReel && m_ReelController == CoinRespinReel->reels();
  const bool runGoesOn = model->FreeSpinsContinue();
  const AnswerContext context{.coinBoard = coinBoard,
                              .runGoesOn = runGoesOn,
                              .carried = coinBoard || !runGoesOn
                                             ? m_coinRunWon
                                             : std::optional(model->totalFreespinWinCoin.Get())};
  // Leaving here keeps the last answer's wheel hits, proto and total as they were.
  if (!AnswerFits(jsonData, context)) {
    if (onCompleteCallback) onCompleteCallback(false);
    return;
  }
  // Comes before the model's parse, and the total it reads is needed for the coin run's sum below.
  ReadAnswerKeys(jsonData);
  const bool parsed = model->ParseSpinData(jsonData);
  if (parsed) {
    const bool coinAnswer = model->isFreeSpin.Get() && model->freekind.Get() == 2;
    m_coinRunWon.reset();
    if (coinAnswer) {
      // The total read from the answer plus this spin's win: 300 and 50 carry 350 into the next
      // check. After any other parsed answer the amount stays empty.
      m_coinRunWon = Slot66_totalWinCoinExceptNotExistLine + model->spinResult->totalEarnCoin;
    }
    // Goes by the board that spun and not by the new kind, so the answer that wins a coin respin
    // still lands on the normal reels.
    if (coinBoard) {
      SetCoinBoardStrips();
    } else {
      SetResultStrips();
      NoteLastWild();
    }
  }
  // Called last, so the strips are in place when the caller goes on.
  if (onCompleteCallback) onCompleteCallback(parsed);
}

// The raw keys of the answer; a malformed one leaves what was read before it.
void Slot66::ReadAnswerKeys(const Json& jsonData) {
  // Cleared first, so an answer that breaks off early does not leave the previous spin's wheel
  // hits behind.
  Slot66_wheelHitDataList.clear();
  try {
    Slot66_spinProto = jsonData["proto"].AsString();
    const Json& totwin = jsonData["totwin"];
    // A total that is not a number, or is negative, counts as 0.
    Slot66_totalWinCoinExceptNotExistLine =
        totwin.IsNumber() ? static_cast<Coins>(std::max<int64_t>(totwin.AsInt(), 0)) : 0;
    for (const Json& pay : jsonData["pays"].Items()) {
      const PaylineHitInfo info = PaylineHitInfo::Parse(pay, model->board());
      if (info.line == -4) {
        const int64_t pos = pay["pos"].AsInt(0);
        // A position too large for an int becomes 0, which `SegmentValue` maps to 0 and
        // `PlanWheel` then skips.
        Slot66_wheelHitDataList.push_back(
            {.number = std::in_range<int>(pos) ? static_cast<int>(pos) : 0, .wheelHitInfo = info});
      }
    }
  } catch (const std::exception&) {  // The model's parse decides whether the spin goes on.
  }
}

// A multiplier or retrigger reaches the board only from under a mystery coin.
void Slot66::SetCoinBoardStrips() {
  // Needs a parsed result and the coin board as the current controller. Each cell's strip is made
  // from a single symbol id.
  const Extras& extras = model->spinResult->extras;
  ReelController& cells = *m_ReelController;
  for (int c = 0; c < cells.GetCount(); ++c) {
    int id = SYMBOL_INDEX_BLANK;
    const int64_t entry = extras.Get(c, 0);
    if (entry != 0) {
      if (extras.size() > kMysteryMask && HasBit(extras[kMysteryMask], 1 << c)) {
        id = SYMBOL_INDEX_MYSTERY;
      } else if (HasBit(entry, SYMBOL_INDEX_BUCKS)) {
        id = static_cast<int>(entry);
      }
    }
    ReelStrips strip = OnSpinHandler(c, CoinRespinReel->CreateReelStrips(c, SharedList<int>{id}));
    // A random offset keeps the cells from turning in step. The lower limit of 1 gives the random
    // call a usable range even for an empty strip.
    strip.Jump(Random::Range(0, std::max(strip.length(), 1)));
    cells.GetReel(c).SetReelStrips(strip);
  }
}

// The last wild of the result, by column and then by row, is the one whose flight winds the
// clock.
void Slot66::NoteLastWild() {
  // Later finds overwrite earlier ones: wilds at column 1 row 2 and column 3 row 0 leave column 3
  // row 0. With no wild, the old position and the completion flag stay as they were.
  if (!model->spinResult) return;
  bool anyWild = false;
  const auto& columns = model->spinResult->symbols;
  for (int col = 0; col < columns.size(); ++col) {
    for (int row = 0; row < columns[col].size(); ++row) {
      if (!HasBit(columns[col][row], SYMBOL_INDEX_WILD)) continue;
      lastWildReel = col;
      lastWildIndex = row;
      anyWild = true;
    }
  }
  if (anyWild) bAllWildEXComplete = false;
}

// The engine's spin state, which leaves the win box to `Spin`.
Routine Slot66::SpinState() {
  PlaySpinSFX();
  ClearWinDisplay();
  // Highlighted symbols stay if anything sticky is on the board, so held coins are not hidden with
  // them.
  ResetSymbols(/*hideHighlightSymbols=*/!ContainsStickySymbols());
  co_await StopReelsOnResult();
}

// ---- Reel events

void Slot66::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  // A forced stop brings the reels down together, and their landing sounds are left out.
  if (!m_ReelController->IsForceStop()) PlayLandingSounds(reel);
  Anticipate(reelIndex);
  LightLandedScatters(reel);
}

void Slot66::PlayLandingSounds(const Reel& reel) {
  // The kinds are collected first, so two coins of one kind on a reel give one sound.
  bool wild = false, prize = false, jackpot = false, mystery = false, extra = false;
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    const int id = reel.GetSymbol(row).ID();
    wild |= id == SYMBOL_INDEX_WILD;
    prize |= id == SYMBOL_INDEX_BUCKS_PRICE;
    // Matched by its bits, since several ids share the jackpot bit; the other kinds are compared
    // exactly.
    jackpot |= HasBit(id, SYMBOL_INDEX_BUCKS_JACKPOT);
    mystery |= id == SYMBOL_INDEX_MYSTERY;
    extra |= id == SYMBOL_INDEX_EXTRA_MORE1;
  }
  if (wild) PlaySound("WildWaitSFX");
  if (prize) PlaySound("BuckPrizeSFX");
  if (jackpot) PlaySound("BuckJackpotSFX");
  if (mystery) PlaySound("BuckMysterySFX");
  if (extra) PlaySound("ExtraMore1SFX");
}

// Two bells by the third reel slow the fourth; five coins by a middle reel slow the next, on the
// coin board too, whose cells 1 to 3 are the top row's middle.
void Slot66::Anticipate(int reelIndex) {
  // The first and last reels, a forced stop and running free spins clear any effect still showing
  // and start no new one.
  if (reelIndex < 1 || reelIndex > 3 || m_ReelController->IsForceStop() || IsFreeSpin()) {
    HideReelAccEffect();
    return;
  }
  const int scatters = GetSymbolCount(reelIndex, SYMBOL_INDEX_SCATTER);
  const int coins = GetSymbolCount(reelIndex, SYMBOL_INDEX_COINRESPIN_BUCKS);
  // Scatters go before coins: with 2 scatters and 6 coins by reel 2, the free-spin effect is shown
  // on reel 3.
  if (reelIndex == 2 && scatters >= kLeastScattersToAnticipate) {
    ShowReelAccEffectFreeSpin(kFreeSpinAnticipationReel);
  } else if (coins < kLeastCoinsToAnticipate) {
    HideReelAccEffect();
  } else {
    ShowReelAccEffectCoinRespin(reelIndex + 1);
  }
}

// A bell teases as it lands while free spins are still within reach, and sounds by its count.
void Slot66::LightLandedScatters(Reel& reel) {
  int stopped = 0;
  int scatters = 0;
  for (const Ref<Reel>& each : m_ReelController->Reels()) {
    // A reel in its end phase counts as resting, so the one that has just slowed down is included.
    const bool rests =
        !each->isSpin() || (each->spin() && each->spin()->currentState() >= SpinState::EndState);
    if (!rests) continue;
    ++stopped;
    for (int row = 0; row < each->activeSymbolCount(); ++row) {
      if (each->GetSymbol(row).scatter) ++scatters;
    }
  }
  const bool forced = m_ReelController->IsForceStop();
  // With 3 reels at rest, 2 scatters leave a gap of 1 and still tease, while 1 scatter leaves 2
  // and does not. A result that starts free spins passes whatever the gap.
  if ((stopped - scatters >= kLeastStoppedReelsOverScatters && !model->isFreeSpinStart.Get()) ||
      forced || reel.activeSymbolCount() == 0) {
    return;
  }
  bool lit = false;
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    Symbol& symbol = reel.GetSymbol(row);
    if (!symbol.scatter) continue;
    symbol.SetState(SymbolState::ETC_1);
    lit = true;
  }
  const SoundList& sounds = Sounds("ScatterWaitSFXList");
  // One scatter picks the first sound, and three or more pick the third. The range check below
  // covers a shorter list and a count of zero.
  const int index = std::min(scatters, 3) - 1;
  if (lit && index >= 0 && index < std::ssize(sounds)) PlaySFX(SoundAt(sounds, index));
}

void Slot66::ShowReelAccEffectFreeSpin(int reelIndex) {
  ShowReelAccEffect(ReelAccEffectFreeSpin, ReelAccFreeSpinSkel, reelAccDelayTimeFreeSpin,
                    reelIndex);
}

void Slot66::ShowReelAccEffectCoinRespin(int reelIndex) {
  ShowReelAccEffect(ReelAccEffectCoinRespin, ReelAccCoinRespinSkel, reelAccDelayTimeCoinRespin,
                    reelIndex);
}

void Slot66::ShowReelAccEffect(const Ref<Node>& effect, const Ref<Skeleton>& skeleton, float delay,
                               int reelIndex) {
  // The caller passes the reel after the one that slowed down, which may lie past the end of the
  // board.
  if (reelIndex >= m_ReelController->GetCount()) return;
  // The longer spin is set before the effect is checked, so the reel slows down even without an
  // effect node. It holds for one spin.
  m_ReelController->SetAdditionalDurationTimeOnce(reelIndex, delay);
  if (!effect) return;
  const Vec3 reel = m_ReelController->GetReel(reelIndex).GetNode().WorldPosition();
  // Moves the effect over the reel but keeps its own depth, so that its drawing order is
  // unchanged.
  effect->SetWorldPosition({reel.x, reel.y, effect->WorldPosition().z});
  // Switching it off, resetting the skeleton and switching it on again starts the effect afresh
  // even if it already shows on another reel.
  effect->SetActive(false);
  if (skeleton) skeleton->Reset();
  effect->SetActive(true);
  if (skeleton) {
    skeleton->Play("win");
    skeleton->QueueLoop("loop", kLoopAfterWin);
  }
}

void Slot66::HideReelAccEffect() {
  for (const auto& [effect, skeleton] :
       {std::pair{ReelAccEffectFreeSpin, ReelAccFreeSpinSkel},
        std::pair{ReelAccEffectCoinRespin, ReelAccCoinRespinSkel}}) {
    // Effects that are hidden already are skipped, so this can be called for every reel that
    // lands.
    if (!effect || !effect->IsActiveSelf()) continue;
    if (skeleton) skeleton->Reset();
    effect->SetActive(false);
  }
}

// ---- The pick buttons

void Slot66::OnPickButtonClick(int cell) {
  // A click sets its cell's flag and does not take it back. A cell number outside the list, which
  // `Init` sizes, is ignored.
  if (cell >= 0 && cell < std::ssize(PickOnData)) PickOnData[cell] = true;
}

}  // namespace lumora
