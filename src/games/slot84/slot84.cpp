/*
 * Takes a spin of the machine from its start to its settled result. SpinHandler picks the special
 * pays out of the answer and keeps them in members, and ResultState later plays them in a fixed
 * order: chest pick, jackpot, win display, doubling, big win, settlement. Those members hold until
 * the next answer with a result is read, so the result steps must run between two answers. The
 * teaser works across spins as well: it raises the first reel's stop delay, and the next Spin puts
 * back the value that Init saved. The rest dresses the scene for the mode, normal or free, and
 * describes the free-spin popups.
 */
#include "games/slot84/slot84.h"

#include "framework/sound/sound_manager.h"
#include "games/slot84/slot84_bonus_game.h"
#include "games/slot84/slot84_popups.h"
#include "games/slot84/slot84_rules.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/engine/paylines/object_paylines.h"
#include "slot/engine/paylines/paylines.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kEntrySettles = 0.3f;
// Flag of freespinDoubleWildReelFX, raised by Spin for the first second of a free spin.
constexpr char kWildChance[] = "Wild_Chance_On";
// Flag of transitionFX, raised by Tease; isTeasing reads it back, so it is also the record that a
// teaser is playing.
constexpr char kChance[] = "Chance_On";

// Scatters that the reels before a reel must show for its own to be anticipated; the reels after
// the fifth never are.
constexpr int kScattersNeeded[] = {0, 0, 1, 1, 2};

// The popups that ResultState's steps open by id; OnSlotMachineEnter caches them ahead of time.
// The free-spin popups are named in GetRunPopups instead.
constexpr PopupEntry kPopups[] = {
    {Slot84::SLOT_BONUSGAME_POPUP_ID, "Slot84_Bonusgame", kPopupDim},
    {Slot84::SLOT_JACKPOT_POPUP_ID, "Slot84_JackpotPopup", kPopupDim}};

}  // namespace

LUMORA_COMPONENT(Slot84);

void Slot84::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("TopUI", TopUI);
  b.Field("InstantWinCoinHUD", InstantWinCoinHUD);
  // The markers on the winning cells go beside the lines that the standard drawer draws.
  b.Field("paylinesWinBox", paylines_all);
  b.Field("paylinesMultiply", paylinesMultiply);
  b.Field("normalBG", normalBG);
  b.Field("freespinBG", freespinBG);
  b.Field("normalTitle", normalTitle);
  b.Field("freespinTile", freespinTile);
  b.Field("doubleUpPopup", doubleUpPopup);
  b.Field("doubleUpFX", doubleUpFX);
  b.Field("preMultiplyAnimationTime", preMultiplyAnimationTime);
  b.Field("freespinDoubleWildReelFX", freespinDoubleWildReelFX);
  b.Field("transitionFX", transitionFX);
}

void Slot84::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  if (freespinTile) {
    if (const Ref<Node> board = freespinTile->Find("Backboard")) {
      m_FreespinWinCoinBoard = board->Get<Skeleton>();
    }
    // The text's resting height is noted along with it, before anything has moved it.
    if (const Ref<Node> coins = freespinTile->Find("WinCoin")) {
      m_FreespinWinCoin = coins->Get<Text>();
      m_FWCPosY = coins->LocalPosition().y;
    }
  }
  // Read here, before a teaser can raise it, so that Spin can restore the reel's own delay. With
  // no reels the header's default of 0.3 s stays.
  if (m_ReelController->GetCount() > 0)
    m_firstReelStopDelay = m_ReelController->GetReelStopDelay(0);
}

// ---- Entering and leaving

void Slot84::OnSlotMachineEnter() {
  m_scatters = LandingCue({
      .symbol = OfRole(*this, SymbolRole::Scatter),
      .lights =
          [this](const LandingTally& t) {
            // `symbols` less `here` leaves the scatters of the reels before this one. On reel
            // index 4, with two seen so far of which one is on that reel, 2 - 1 = 1 falls short of
            // the 2 needed, and the reel does not light. Indices 0 and 1 need none, and an index
            // of 5 or more fails the size test before the table is read.
            return !m_ReelController->IsForceStop() && t.reel >= 0 &&
                   t.reel < std::ssize(kScattersNeeded) &&
                   t.symbols - t.here >= kScattersNeeded[t.reel];
          },
      .countsUnlit = true,
      .sounds = Sounds("ScatterWaitSFX"),
  });
  m_bonusSymbols = LandingCue({.symbol = HasBit(SYMBOL_ID_BONUS),
                               .state = std::nullopt,
                               .sounds = Sounds("BonusPickWaitSFX")});
  m_doubleWilds = LandingCue({.symbol = HasBit(SYMBOL_ID_WILD2),
                              .state = std::nullopt,
                              .sounds = Sounds("DoubleWildWaitSFX")});
  Watch(m_scatters);  // All three are silent on a forced stop.
  Watch(m_bonusSymbols);
  Watch(m_doubleWilds);

  VeskSlotMachine::OnSlotMachineEnter();
  if (paylinesMultiply) paylinesMultiply->Init(*m_ReelController, model->paylines);
  CachePopups(*this, kPopups);
  // Set last, since it releases EnterState, which must not go on before the cues, the lines and
  // the popups are ready.
  m_bCompleteEntry = true;
}

// Waits for the later of two things, the 0.3 s and the end of OnSlotMachineEnter, before the
// base's entry runs.
Routine Slot84::EnterState() {
  co_await Seconds(kEntrySettles);
  co_await Until([this] { return m_bCompleteEntry; });
  co_await Inline(VeskSlotMachine::EnterState());
}

void Slot84::OnChangeMode(const std::string& mode) {
  const bool isFree = mode == freespinMode;
  // A mode that is neither normal nor free changes nothing: music and scenery stay as they are.
  if (mode != normalMode && !isFree) return;
  if (isFree) {
    PlayFreespinBGM();
  } else {
    PlayNormalBGM();
  }
  // The two sets are switched in opposite directions, so one of them shows at a time. A node that
  // the template does not supply is passed over.
  for (const Ref<Node>& normal : {normalBG, normalTitle}) {
    if (normal) normal->SetActive(!isFree);
  }
  for (const Ref<Node>& free : {freespinBG, freespinTile}) {
    if (free) free->SetActive(isFree);
  }
  if (isFree && m_FreespinWinCoinBoard) m_FreespinWinCoinBoard->Play("Spin_Idle");
}

void Slot84::PlaySpinSFX() {
  // Free spins and auto spins start without the base's spin sound.
  if (GetMode() == normalMode && !model->activateAutoSpin.Get()) VeskSlotMachine::PlaySpinSFX();
}

// ---- Spinning

void Slot84::SetFirstReelStopDelay(float delay) {
  if (m_ReelController->GetCount() > 0) m_ReelController->SetReelStopDelay(0, delay);
}

// Without transitionFX there is no flag to read, so the machine never counts as teasing and
// StopSpin refuses nothing.
bool Slot84::isTeasing() const { return transitionFX && transitionFX->GetBool(kChance); }

void Slot84::Spin(SpinOptions options) {
  // A spin asked for during the entry is dropped, not queued.
  if (m_State == SlotState::EnterState) return;
  // Undoes the 1.5 s that a teaser of the previous spin may have left on the first reel. It has to
  // come before the base starts the reels.
  SetFirstReelStopDelay(m_firstReelStopDelay);
  if (GetMode() == freespinMode) {
    if (freespinDoubleWildReelFX) {
      freespinDoubleWildReelFX->SetBool(kWildChance, true);
      // The reference is tested again inside the call, which runs a second later, when the effect
      // may be gone.
      DelayCall(kFreeSpinReelCueSeconds, {this, [this] {
                                            if (freespinDoubleWildReelFX) {
                                              freespinDoubleWildReelFX->SetBool(kWildChance, false);
                                            }
                                          }});
    }
    PlaySound("FreespinDoubleWildReelSFX");
  }
  VeskSlotMachine::Spin(std::move(options));
}

// The first reel holds back while the teaser plays: a stop cannot cut it short.
void Slot84::StopSpin(bool forceStop) {
  // Only the forced stop is refused; one that is not forced still reaches the base.
  if (forceStop && isTeasing()) return;
  VeskSlotMachine::StopSpin(forceStop);
}

void Slot84::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  // The base goes first, because everything below reads model->spinResult as it stands afterwards.
  // Without a result the members keep what the last answer gave them.
  VeskSlotMachine::SpinHandler(jsonData, std::move(onCompleteCallback));
  if (!model->spinResult) return;
  const SpinResult& result = *model->spinResult;
  Slot84_HitSymbolsList = Slot84_getHitReelIndexList(result);
  Slot84_bonusPayLine = GetPayline(result, kBonusTriggerLine);
  Slot84_bonusWinPayLine = GetPayline(result, kBonusWinLine);
  Slot84_freespinDoubleWildPayLine = GetPayline(result, kDoubleWildLine);
  // A pick needs both its trigger and its outcome, the same pair that ResultState tests before it
  // opens the popup. The draw is made only when a pick or a free-spin start is there to announce.
  const bool picks = Slot84_bonusPayLine && Slot84_bonusWinPayLine;
  if ((picks || model->isFreeSpinStart.Get()) && Random::Range(0, 2) == 0) Tease();
}

// One spin in two of those that bring a feature.
void Slot84::Tease() {
  // The delay and the flag share one length, 1.5 s. The flag drops by itself, while the delay
  // stays on the reel until the next Spin resets it.
  SetFirstReelStopDelay(kTeaserStopDelay);
  if (transitionFX) {
    transitionFX->SetBool(kChance, true);
    DelayCall(kTeaserStopDelay, {this, [this] {
                                   if (transitionFX) transitionFX->SetBool(kChance, false);
                                 }});
  }
  PlaySound("TransitionSFX");
}

// Gives back a copy, so the pays kept by SpinHandler do not depend on the list they came from.
std::optional<PaylineHitInfo> Slot84::GetPayline(const SpinResult& spinResult, int lineIdx) {
  for (const PaylineHitInfo& pay : spinResult.paylineHitDataList) {
    if (pay.line == lineIdx) return pay;
  }
  return std::nullopt;
}

int Slot84::GetResultSymbolCount(int reelIndex, int symbolID) const {
  return CountInResult(model->spinResult, *m_ReelController, reelIndex, symbolID);
}

RowsByReel Slot84::Slot84_getHitReelIndexList(const SpinResult& spinData) const {
  return Slot84HitList(spinData, m_ReelController->GetCount(), SYMBOL_ID_WILD2);
}

Slot84::JACKPOT_TYPE Slot84::JackpotTypeOf(const std::optional<PaylineHitInfo>& bonusWinPayLine) {
  // The range is tested before the cast, so that no value without a name becomes a type. Bucks of
  // 6 give 0, MINI; 8 give 2, MAJOR; 5 and 10 give NONE.
  if (!bonusWinPayLine || bonusWinPayLine->bucks < kFirstJackpotBucks ||
      bonusWinPayLine->bucks > kLastJackpotBucks) {
    return JACKPOT_TYPE::NONE;
  }
  return static_cast<JACKPOT_TYPE>(bonusWinPayLine->bucks - kFirstJackpotBucks);
}

// ---- The result

// The pick and the jackpot come before the win display; the big-win popup follows the doubled
// win, and a jackpot opens none unless the double wild doubled the spin.
Routine Slot84::ResultState() {
  const SpinResult result = BeginResult();
  _drawMultiplyPayline = false;
  const bool isJackpotWin = JackpotTypeOf(Slot84_bonusWinPayLine) != JACKPOT_TYPE::NONE;
  const Coins win = WinOf(result);
  WeighWin(win);
  // A jackpot counts as a big win whatever its coins weigh.
  _isBigwin = _isBigwin || isJackpotWin;
  // Either sign is enough: a total that differs from the original one, or a pay on the double
  // wild's own line.
  _isMultiplyWild =
      result.totalWinCoin != result.totalOriWinCoin || Slot84_freespinDoubleWildPayLine.has_value();
  m_IsResultSkip = false;

  if (Slot84_bonusPayLine && Slot84_bonusWinPayLine) {
    // The music repeats endlessly, so it has to be stopped by hand once the pick is over.
    PlaySound("BonusPickBGM", {.repeat = kEndlessRepeat});
    co_await BonusGameCoroutine(*Slot84_bonusPayLine, *Slot84_bonusWinPayLine);
    StopSound("BonusPickBGM");
  }
  // A jackpot type other than NONE implies that the outcome pay exists, so it can be dereferenced
  // without another test.
  if (isJackpotWin) co_await PresentJackpot(result, *Slot84_bonusWinPayLine);

  co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  co_await MultiplySymbolsCoroutine(result);
  if (_isBigwin && (!isJackpotWin || _isMultiplyWild)) {
    co_await Inline(ReplayBehindBigWinPopup(win));
  }
  EndWinDisplay();
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

// The chests that started the pick light, the jackpot board makes way for the pick, and they win
// once it has closed.
Routine Slot84::BonusGameCoroutine(PaylineHitInfo bonusPayLine, PaylineHitInfo bonusWinPayLine) {
  ResetSymbols(true);
  ShowHighlightPanel();
  const auto cells = RowsByReel::OfSize(m_ReelController->GetCount());
  const RowsByReel& listed = bonusPayLine.reelPositionList;
  // Reels that the board does not have and rows beyond a reel's active symbols are left out: with
  // three active symbols, row 3 is dropped.
  for (int reel = 0; reel < listed.size() && reel < cells.size(); ++reel) {
    const int rows = m_ReelController->GetReel(reel).activeSymbolCount();
    for (const int row : listed[reel]) {
      if (row < rows) cells[reel].push_back(row);
    }
  }
  const auto setCells = [this, cells](SymbolState state) {
    for (const SymbolCoord cell : CellsOf(cells)) {
      if (const Ref<Symbol> symbol = m_ReelController->FindSymbol(cell)) symbol->SetState(state);
    }
  };
  setCells(SymbolState::ETC_1);
  if (const Ref<ObjectPaylines> box = WinBox()) box->Draw(cells, /*clear=*/true);
  co_await Seconds(symbolAnimationTime);

  if (TopUI) TopUI->ShowJackpotUI(false);
  // Resumes when the popup closes. That comes at once if the progressives are missing or the line
  // bet is 0, as the popup's Init then closes itself.
  co_await ShowPopupWith<Slot84_Bonusgame>(
      std::string(SLOT_BONUSGAME_POPUP_ID),
      [pay = bonusWinPayLine, progs = model->progs.Get(), lineBet = model->lineBet.Get()](
          Slot84_Bonusgame& popup) { popup.Init(pay, progs, lineBet, kBonusGameSeconds); });
  if (TopUI) TopUI->ShowJackpotUI(true);
  setCells(SymbolState::HIT);
}

// The won jackpot's plate lights; the coin-up counts the jackpot with the spin's line win, and
// the jackpot's popup follows. In a run the box shows the jackpot on what the run had won before,
// and then the run's total.
Routine Slot84::PresentJackpot(SpinResult result, PaylineHitInfo bonusWinPayLine) {
  const bool inRun = model->isFreeSpin.Get();
  // Kept aside because the shown total is overwritten below and must be put back after the popups.
  const Coins runTotal = model->totalFreespinWinCoin.Get();
  if (inRun) {
    // With a run total of 1000 that already holds this spin's 300, and a jackpot of 200, the box
    // shows 1000 - 300 + 200 = 900, and 1000 again at the end.
    model->totalFreespinWinCoin.Set(
        CoinsLessPlus(runTotal, result.totalEarnCoin, bonusWinPayLine.pay));
  }
  const int type = bonusWinPayLine.bucks - kFirstJackpotBucks;
  // The plate stays lit through both popups, until StopJackpotWinAni.
  if (TopUI) TopUI->PlayJackpotWinAni(type);
  co_await OpenCoinUpPopup(bonusWinPayLine.pay + result.totalWinCoinExceptNotExistLine,
                           /*sound=*/false, Sound("JackpotSFX").audioClip, {});
  co_await OpenJackpotPopup(type, bonusWinPayLine.pay);
  if (TopUI) TopUI->StopJackpotWinAni();
  if (!inRun) co_return;
  model->totalFreespinWinCoin.Set(runTotal);
  // The box had counted the jackpot on what the run had won before; a jackpot alone shows no win
  // display after it, so it takes the run's total here.
  OnWinSpin(runTotal);
}

Routine Slot84::OpenJackpotPopup(int jackpotIndex, Coins jackpot) {
  const auto type = static_cast<JACKPOT_TYPE>(jackpotIndex);
  PlaySound("JackpotPopupSFX");
  co_await ShowPopupWith<Slot84_JackpotPopup>(
      std::string(SLOT_JACKPOT_POPUP_ID),
      [type, jackpot](Slot84_JackpotPopup& popup) { popup.Init(type, jackpot, kPopupSeconds); });
}

// ---- Free spins

RunPopups Slot84::GetRunPopups() const {
  // The start popup only pauses the music, while the result popup fades it out, since OnChangeMode
  // starts the music of the mode that comes next.
  return {.start = {.templateName = "Slot84_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .closeAfter = kPopupSeconds,
                    .keepsCount = true,
                    .sound = "FreespinPopupSFX",
                    .music = PopupMusic::Pause},
          .result = {.templateName = "Slot84_FreespinsResultPopup",
                     .id = SLOT_RESULT_POPUP_ID,
                     .closeAfter = kPopupSeconds,
                     .sound = "FreespinResultPopupSFX",
                     .music = PopupMusic::FadeOut}};
}

// The music comes back with the mode that follows.
Routine Slot84::OpenFreespinsResultPopup() {
  ResetSymbols(true);
  co_await Inline(VeskSlotMachine::OpenFreespinsResultPopup());
}

// Null when the drawer is missing or of another kind, so callers test it before drawing.
Ref<ObjectPaylines> Slot84::WinBox() const { return paylines_all.As<ObjectPaylines>(); }

// Shared by the two routines below, which differ only in the sound. Drawing with `clear` replaces
// the boxes that were there.
void Slot84::ShowScatterWins() {
  MarkScatterSymbols();
  if (const Ref<ObjectPaylines> box = WinBox()) box->Draw(ScatterCells(), /*clear=*/true);
}

Routine Slot84::ShowScatterSymbols() {
  ShowScatterWins();
  PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime);
}

// Lasts as long as the version with sound, so the steps after it keep their timing.
Routine Slot84::ShowScatterSymbolsMute() {
  ShowScatterWins();
  co_await Seconds(symbolAnimationTime);
}

}  // namespace lumora
