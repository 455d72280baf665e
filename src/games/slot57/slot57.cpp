/*
 * Runs a reel machine whose multiplier wilds raise a win step by step, together with its text
 * board, its reel area with a normal and a free-game look, and its popups. Idle, spin and result
 * states each write their own texts to the board. The win display finds the pay before the
 * multipliers, lights the hits, and then adds one step per wild. Three flags tie the states
 * together: `_isStartFreespin` carries the closing of the start popup over to the next spin's
 * intro, `_isWinState` holds back the idle prompts after a win, and `_forceStop` keeps reel sounds
 * from starting.
 */
#include "games/slot57/slot57.h"

#include <algorithm>

#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "slot/engine/paylines/paylines_interface.h"
#include "slot/engine/reels/reel_acc_symbol_trigger.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

constexpr float kIdleMessageSeconds = 5;
constexpr float kBigHighSymbolSeconds = 2.2f;
constexpr Vec3 kBigHighSymbolAt{0, -0.7f, -10};
constexpr Vec3 kBigHighSymbolInRunAt{0, 0, -10};

// The free-game intro.
constexpr float kBeforeExpand = 2;
constexpr float kExpandSeconds = 0.9f;
// Counted from the start of the expansion, so the masks change 0.1 s before the expansion
// animation is hidden.
constexpr float kMaskAfter = 0.8f;
constexpr float kWildIntroSeconds = 4;

// The pulse of the instant win at each multiplier.
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.5f;

constexpr std::string_view kReelAccStop = "_reelAccStopSFX";

void PlayOnce(const Ref<Skeleton>& skeleton) {
  if (!skeleton) return;
  skeleton->GetNode().SetActive(true);
  skeleton->Play("win");
}

// The tracks are cleared before the node is hidden, so the old animation is not still set when the
// node is next shown.
void ClearAndHide(const Ref<Skeleton>& skeleton) {
  if (!skeleton) return;
  skeleton->ClearTracks();
  skeleton->GetNode().SetActive(false);
}

std::string GroupedOrBlank(Coins amount) {
  return FormatAmount(amount, {.digits = AmountFormat::Digits::GroupedOrBlank});
}

}  // namespace

LUMORA_COMPONENT(Slot57);
LUMORA_COMPONENT(Slot57_GameBoardHUD);
LUMORA_COMPONENT(Slot57_ReelHUD);
LUMORA_COMPONENT(Slot57_FreespinPopup);
LUMORA_COMPONENT(Slot57_FreespinResultPopup);
LUMORA_COMPONENT(Slot57_PaytablePopup);

// The strings are the names by which a template refers to these members and handlers, so a name
// changed here has to change in the template too.
void Slot57::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_ReelHUD", _ReelHUD);
  b.Field("_GameBoardHUD", _GameBoardHUD);
  b.Field("_instantWinCoins", _instantWinCoins);
  b.Field("_particleWinCoins", _particleWinCoins);
  b.Field("_freegameReelExpandAni", _freegameReelExpandAni);
  b.Field("_freegameWildIntroAni", _freegameWildIntroAni);
  b.Field("_bigHighSymbol", _bigHighSymbol);
  b.Handler("OnStartReelAcc", &Slot57::OnStartReelAcc);
  b.Handler("OnEndReelAcc", &Slot57::OnEndReelAcc);
}

// ---- Multipliers

int Slot57::MultiplierOf(int id) {
  // The ID alone decides the factor. The 0 for other symbols adds nothing to the sum in
  // `GetMultiplyTotalPay`, and the win display reads it as "no step for this symbol".
  switch (id) {
    case 4096: return 2;
    case 8192: return 3;
    case 16384: return 5;
    default: return 0;
  }
}

// One x5 over a base of 200 is a single step of 800. Where several multipliers add up, each
// brings the amount to the base times the sum of those counted so far, and the last one to the
// win itself, so that a remainder of the division is not lost either.
std::vector<Coins> Slot57::MultiplierSteps(const std::vector<int>& multipliers, Coins base,
                                           Coins win) {
  std::vector<Coins> steps;
  Coins shown = base;
  Coins sum = 0;
  for (size_t i = 0; i < multipliers.size(); ++i) {
    sum += static_cast<Coins>(multipliers[i]);
    // With multipliers 2 and 3, a base of 200 and a win of 1,003, the targets are 400 and 1,003,
    // so the steps are 200 and 603. The last target is the win because 200 * 5 would stop at
    // 1,000.
    const Coins target = i + 1 == multipliers.size() ? win : base * sum;
    steps.push_back(CoinsLess(target, shown));
    shown += steps.back();
  }
  return steps;
}

// Adds up the factors of the visible multiplier symbols and divides the total win by the sum: a 2
// and a 3 over a win of 1,000 give 200. It also leaves the sum in `_multiply`, which `HitSymbols`
// uses later, so it has to run once for a result before the pays are presented.
Coins Slot57::GetMultiplyTotalPay(const SpinResult& result) {
  _multiplierCount = 0;
  _multiply = 0;
  Coins sum = 0;
  for (const SymbolInCell& each : VisibleSymbols(*m_ReelController)) {
    if (!each.symbol->multiply) continue;
    ++_multiplierCount;
    sum += static_cast<Coins>(MultiplierOf(each.symbol->ID()));
  }
  // No multiplier in view: this avoids a division by zero, and the 0 tells the win display to
  // leave out the steps. `_multiply` stays 0, so pays are then shown undivided.
  if (sum == 0) return 0;
  _multiply = sum;
  return result.totalWinCoin / sum;
}

void Slot57::StopNoMultiplyWildSymbol() {
  if (m_CurrentSpinResult) {
    // A cell that belongs to several pays is simply set to the same state again. The pays come
    // from the current result only; without one, just the replay is stopped.
    for (const PaylineHitInfo& pay : m_CurrentSpinResult->paylineHitDataList) {
      for (const SymbolCoord cell : CellsOf(pay.reelPositionList)) {
        if (const Ref<Symbol> symbol = m_ReelController->FindSymbol(cell))
          symbol->SetState(SymbolState::ETC_1);
      }
    }
  }
  StopLoopHitSymbolsAndDrawPaylines();
}

// ---- Entering

void Slot57::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  // The scatter trigger's landing events take two arguments, more than a template can bind.
  for (const Ref<ReelAccSymbolTrigger>& trigger :
       m_ReelController->GetNode().GetAll<ReelAccSymbolTrigger>()) {
    // This machine's earlier subscription goes first, so that entering again does not play the
    // scatter sound twice for one landing.
    trigger->onSlowdownEnd.Unsubscribe(this);
    trigger->onSlowdownEnd.Subscribe(
        this, [this](int reelIndex, int symbolId) { OnSlowDownEnd(reelIndex, symbolId); });
  }
  _GameBoardHUD->ShowPayLinesStatus(false);
  _GameBoardHUD->ShowPayOutStatus(false);
  HideNodes({_particleWinCoins});
  // A machine entered in the middle of a run takes on the whole free-game look here, since the
  // intro that normally brings it plays only after a start popup was closed.
  if (model->isFreeSpin.Get()) {
    _ReelHUD->ActiveFreegameBG(true);
    _ReelHUD->ActiveFreegameWaysBG(true);
    _ReelHUD->ActiveNormalWaysBG(false);
    _ReelHUD->ActiveMaskNormal(false);
    _ReelHUD->ActiveMaskFreegame(true);
    _ReelHUD->SetActive(true);
  } else {
    _ReelHUD->SetActive(false);
    _ReelHUD->ActiveMaskNormal(true);
    _ReelHUD->ActiveMaskFreegame(false);
  }
}

// ---- Idle: the board's prompts take turns while no win is shown

Routine Slot57::IdleState() {
  StartIdleCycle();
  co_await Inline(VeskSlotMachine::IdleState());
}

void Slot57::StartIdleCycle() {
  // Both the idle state and the win display call this; the check keeps a second cycle from writing
  // over the first one's prompts.
  if (!m_idleCycle.IsRunning()) m_idleCycle = StartRoutine(GameNoWinState());
}

// `_isWinState` is not cleared when a spin starts. It keeps its value until a win display sets it
// again, so after a winning spin the board keeps its win texts while the machine idles.
bool Slot57::IdlesWithoutWin() const { return m_State == SlotState::IdleState && !_isWinState; }

// The cycle looks at the machine every frame, so that a spin's own texts are never written over.
Routine Slot57::GameNoWinState() {
  while (IdlesWithoutWin()) {
    _GameBoardHUD->GameStatus("PRESS SPIN BUTTON TO PLAY");
    co_await IdleFor(kIdleMessageSeconds);
    // `IdleFor` also returns early when the machine leaves the idle state, so the condition is
    // tested again before the second prompt is written.
    if (!IdlesWithoutWin()) break;
    _GameBoardHUD->GameStatus("BET MULTIPLIER " + GroupedOrBlank(model->lineBet.Get()));
    co_await IdleFor(kIdleMessageSeconds);
  }
  co_await NextFrame();
}

Routine Slot57::IdleFor(float seconds) {
  // Counts game time frame by frame instead of waiting in one piece, so a spin or a win ends the
  // wait within a frame.
  for (float elapsed = 0; elapsed < seconds && IdlesWithoutWin(); elapsed += Clock::Delta()) {
    co_await NextFrame();
  }
}

// ---- The spin

Routine Slot57::SpinState() {
  _GameBoardHUD->ShowPayLinesStatus(false);
  _GameBoardHUD->ShowPayOutStatus(false);
  _GameBoardHUD->GameStatus("GOOD LUCK !");
  // The flag of the last spin is cleared before the intro, so that a stop asked for during the
  // last spin does not silence this one.
  _forceStop = false;
  if (_isStartFreespin) co_await ShowFreespinIntro();
  co_await Inline(VeskSlotMachine::SpinState());
}

// The first free spin turns while the reels widen into their free-game look and the wilds are
// introduced; nothing stops it meanwhile.
Routine Slot57::ShowFreespinIntro() {
  HideNodes({NodeOf(_freegameWildIntroAni), NodeOf(_freegameReelExpandAni)});
  _ReelHUD->ActiveHighlightPanelFreegame(false);
  _ReelHUD->ActiveHighlightPanelNormal(false);
  // The steps add up to 2 + 0.9 + 4 = 6.9 s, and the spin state waits for all of them before it
  // goes on to the base state.
  co_await Seconds(kBeforeExpand);

  _ReelHUD->ActiveNormalWaysBG(false);
  PlaySound("_freegameExpandReelSFX");
  PlayOnce(_freegameReelExpandAni);
  // Runs beside the expansion and is not awaited; waiting for it here would push back the end of
  // the expansion by 0.8 s.
  StartRoutine(ShowFreegameMask());
  co_await Seconds(kExpandSeconds);

  ClearAndHide(_freegameReelExpandAni);
  _ReelHUD->ActiveFreegameWaysBG(true);
  _ReelHUD->SetActive(true);
  PlaySound("_freegameIntroSFX");
  PlayOnce(_freegameWildIntroAni);
  co_await Seconds(kWildIntroSeconds);

  ClearAndHide(_freegameWildIntroAni);
  // Cleared last, because `StopSpin` passes no stop on to the base machine while it is set. It
  // also keeps the intro from playing on the run's later spins.
  _isStartFreespin = false;
}

Routine Slot57::ShowFreegameMask() {
  co_await Seconds(kMaskAfter);
  _ReelHUD->ActiveBanner(false);
  _ReelHUD->ActiveMaskNormal(false);
  _ReelHUD->ActiveMaskFreegame(true);
}

void Slot57::StopSpin(bool forceStop) {
  // The flag is kept even when the intro holds the stop back, so the reel sounds that check it
  // stay off for the rest of the spin.
  _forceStop = forceStop;
  if (!_isStartFreespin) VeskSlotMachine::StopSpin(forceStop);
  if (_forceStop) StopSound(kReelAccStop);
}

void Slot57::OnStartReelAcc(int /*reelIndex*/) {
  if (!_forceStop) PlaySound("_reelAccSFX");
}

void Slot57::OnEndReelAcc(int /*reelIndex*/) { StopSound(kReelAccStop); }

void Slot57::OnSlowDownEnd(int /*reelIndex*/, int symbolID) {
  if (symbolID == kScatter && !_forceStop) PlaySound("_scatterSFX");
}

void Slot57::OnReelEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelEndHandler(reelIndex, reel);
  for (const SymbolInCell& each : VisibleSymbols(reel)) {
    Node& node = each.symbol->GetNode();
    // Only the depth is put back to 0; x and y stay where the reel left them.
    Vec3 at = node.LocalPosition();
    at.z = 0;
    node.SetLocalPosition(at);
  }
}

// ---- The result

// A big win that includes the high symbol shows the symbol big first; the big-win popup follows
// the win display and the multiplier steps.
Routine Slot57::ResultState() {
  const SpinResult result = MakeResultCurrent();
  if (_forceStop) StopSound(kReelAccStop);
  RemoveSpentStickySymbols();
  ResetSymbolsForResult();
  const Coins win = WinOf(result);
  // The win is weighed before `_isBigwin` is read, both here and in the win display below.
  WeighWin(win);

  if (_isBigwin && ShowsHighSymbol(result)) {
    PlaySound("_bigHighSymbolSFX");
    if (_bigHighSymbol) {
      // The symbol stands at a different height in a run than in normal play, so the place is
      // chosen at each showing.
      _bigHighSymbol->SetLocalPosition(model->isFreeSpin.Get() ? kBigHighSymbolInRunAt
                                                               : kBigHighSymbolAt);
      _bigHighSymbol->SetActive(true);
    }
    co_await Seconds(kBigHighSymbolSeconds);
  }

  // The big symbol stays up during the whole win display and goes only just before the popup
  // opens.
  co_await Inline(ShowWins(result));
  if (_isBigwin) {
    StopSound("_bigHighSymbolSFX");
    HideNodes({_bigHighSymbol});
    StartLoopHitSymbolsAndDrawPaylines();
    co_await OpenBigwinPopup(win);
  }
  EndWinDisplay();
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

bool Slot57::ShowsHighSymbol(const SpinResult& result) const {
  if (!result.hitReelIndexList) return false;
  // One cell with the high symbol among the hits is enough. Cells without a symbol are passed
  // over, and a result without hits never shows it.
  for (const SymbolCoord cell : CellsOf(result.hitReelIndexList)) {
    const Ref<Symbol> symbol = m_ReelController->FindSymbol(cell);
    if (symbol && symbol->ID() == kHighSymbol) return true;
  }
  return false;
}

// The multipliers are told by the win display.
Routine Slot57::MultiplySymbolsCoroutine(SpinResult /*spinData*/) { co_await NextFrame(); }

// The board presents the first pay and the amount before the multipliers, which then raise it a
// wild at a time, the instant win pulsing with each.
Routine Slot57::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;

  const bool inRun = model->isFreeSpin.Get();
  Coins win = spinData.totalEarnCoin;
  Coins shown = spinData.totalEarnCoin;
  // This has to come before `HitSymbols` below, because it also sets `_multiply`, by which the
  // board divides the pay it presents.
  const Coins base = GetMultiplyTotalPay(spinData);
  const RowsByReel hits = spinData.hitReelIndexList;
  if (hits) {
    ResetSymbols(true);
    HitSymbols(hits, true, 0, 0, false);
    DrawPaylinesAll();
    if (!_isBigwin) PlayWinAndStopSFXSequence();
  }
  if (inRun) {
    // In a run `win` follows the run's total, while `shown` follows this spin alone. With a spin
    // of 1,000 and a run total of 5,000, `win` becomes 5,000; a base of 200 then takes it down to
    // 4,200, and the multiplier steps bring back the missing 800.
    win = CoinsLessPlus(win, spinData.totalEarnCoin, model->totalFreespinWinCoin.Get());
    _ReelHUD->ActiveHighlightPanelFreegame(true);
  }
  if (base != 0) {
    win = CoinsLessPlus(win, shown, base);
    shown = base;
  }
  // A big win is treated like no win at this point, so neither the instant win nor the pay text
  // starts on its amount; the popup that follows this display tells it.
  bool noWin = shown == 0 || _isBigwin;
  if (win != 0) {
    // In a run `win` can be above zero through earlier spins alone. A spin that won nothing itself
    // must not count that total up again.
    if (inRun && shown == 0) {
      noWin = true;
    } else if (!_isBigwin) {
      m_SpinWinCoin = win;
      OnWinSpin(win, winDurationTime);
    }
  }
  if (noWin) {
    _isWinState = false;
    StartIdleCycle();
  } else {
    m_EarnCoin = shown;
    ShowInstantWinCoins(shown);
    _GameBoardHUD->GamePayStatus(false, shown);
    _isWinState = true;
  }

  if (hits) {
    if (base != 0) StopNoMultiplyWildSymbol();
    if (!_isBigwin) co_await Inline(HoldStep());
  }
  if (base == 0) {
    // Without multipliers the amounts above are already final, so the display ends here with the
    // same call that closes the multiplier steps.
    DoSkipHitAllSymbols();
    co_return;
  }

  std::vector<Ref<Symbol>> wilds;
  std::vector<int> multipliers;
  for (const SymbolInCell& each : VisibleSymbols(*m_ReelController)) {
    const int multiplier = MultiplierOf(each.symbol->ID());
    // The test matches what `GetMultiplyTotalPay` adds up, so the factors collected here have the
    // sum the base was divided by. Symbol and factor are pushed together, which keeps both lists,
    // and the steps made from them, on the same index.
    if (!each.symbol->multiply || multiplier == 0) continue;
    wilds.push_back(each.symbol);
    multipliers.push_back(multiplier);
  }
  const std::vector<Coins> steps = MultiplierSteps(multipliers, base, spinData.totalWinCoin);
  for (size_t i = 0; i < wilds.size(); ++i) {
    // Both amounts rise by the same step. With a base of 200 and wilds of 2 and 3 over a win of
    // 1,000, the instant win reads 200, then 400, then 1,000.
    win += steps[i];
    shown += steps[i];
    if (wilds[i]) wilds[i]->SetState(SymbolState::ETC_1);
    OnWinSpin(win);
    ShowInstantWinCoins(shown);
    _GameBoardHUD->GamePayStatus(false, shown);
    PulseInstantWin();
    PlayMultiplySFX();
    co_await Seconds(multiplyAnimationTime);
  }
  // Stored once the steps are done, since the values set earlier held only the amounts before the
  // multipliers.
  m_SpinWinCoin = win;
  m_EarnCoin = shown;
  DoSkipHitAllSymbols();
}

void Slot57::PulseInstantWin() {
  ShowNodes({_particleWinCoins});
  if (!_instantWinCoins) return;
  const Ref<Node> text = _instantWinCoins->GetNode();
  // Both tweens are started at once. The second waits exactly as long as the first one lasts, so
  // they never pull at the scale together; the text is back to its size, and the particles are
  // hidden, after one second.
  ScaleTo(text, Vec3{kPulseScale, kPulseScale, 1}, kPulseSeconds);
  ScaleTo(text, Vec3{1, 1, 1}, kPulseSeconds)
      .Delay(kPulseSeconds)
      .OnComplete({this, [this] { HideNodes({_particleWinCoins}); }});
}

// The board presents pay `stateIndex` of the result: its symbol, the reels it covers and its
// formula, the pay before the multipliers.
void Slot57::HitSymbols(const RowsByReel& hitIndexList, bool /*showHighlightSymbols*/,
                        int stateIndex, int otherIndex, bool ignoreStickySymbols) {
  if (!hitIndexList || m_ReelController->IsSpin()) return;
  int symbol = 0;
  int hitCount = 0;
  for (int reel = 0; reel < hitIndexList.size(); ++reel) {
    // Counts reels, not cells: rows {1}, {0, 2}, {3}, {} and {} give 3.
    if (!hitIndexList[reel].empty()) ++hitCount;
    for (const int row : hitIndexList[reel]) {
      const Ref<Symbol> shown = m_ReelController->FindSymbol({reel, row});
      // Wilds are left out so that the board names the symbol they stand in for; the last other
      // symbol in reel order is kept. Hits made of wilds alone leave 0.
      if (shown && (shown->ID() < kFirstWildId || shown->ID() > kLastWildId)) symbol = shown->ID();
    }
  }
  const std::optional<SpinResult>& result =
      m_CurrentSpinResult ? m_CurrentSpinResult : model->spinResult;
  // A pay list shorter than the hits has no pay to present.
  if (result && result->paylineHitDataList.Has(stateIndex)) {
    const PaylineHitInfo& pay = result->paylineHitDataList[stateIndex];
    // The pay includes the multipliers, so it is divided by their sum: 1,000 under a sum of 5 is
    // presented as 200. The symbol's own pay is counted per line bet, 500 at a line bet of 100
    // being 5, and a line bet of 0 gives 0 instead of a division by zero.
    const Coins payout = _multiply != 0 ? pay.pay / _multiply : pay.pay;
    const Coins lineBet = model->lineBet.Get();
    const Coins sympay = lineBet == 0 ? 0 : pay.oriPay / lineBet;
    _GameBoardHUD->ShowPayLines(symbol, payout, sympay, pay.multiply, hitCount);
  }
  _GameBoardHUD->GameStatus("WINNER !");
  VeskSlotMachine::HitSymbols(hitIndexList, /*showHighlightSymbols=*/true, stateIndex, otherIndex,
                              ignoreStickySymbols);
}

// The pays come round one by one, the board presenting each.
Routine Slot57::HitSymbolsAndDrawPaylinesSequence(float delay, bool ignoreNotExistLines,
                                                  bool showHighlightPanel) {
  ClearPaylines();
  for (int next = 0; model->spinResult; ++next) {
    // The list and the pay are taken anew on each turn and held as locals across the waits, so a
    // result replaced meanwhile is picked up on the next turn. The loop ends when the result is
    // gone or has no pays.
    const SharedList<PaylineHitInfo> pays = model->spinResult->paylineHitDataList;
    if (pays.empty()) co_return;
    // After the last pay the round begins again: with three pays, an index of 3 becomes 0.
    if (!pays.Has(next)) next = 0;
    const PaylineHitInfo pay = pays[next];
    if (PassesOverInReplay(pay, ignoreNotExistLines)) {
      // The wait is needed even though nothing is shown: if each pay were passed over, the loop
      // would otherwise never give control back, and the game would hang.
      co_await NextFrame();
    } else if (loopHitSymbolsAndPaylines == ResultHitSymbolsLoopType::PAYLINES) {
      ResetSymbols(true);
      if (m_paylines) m_paylines->Draw(pay.line, pay.length, /*clear=*/true);
      // `next` goes along as the state index, so the board's formula belongs to the same pay as
      // the lit symbols and the line.
      HitSymbols(pay.reelPositionList, showHighlightPanel, next, 0, false);
      co_await Seconds(delay);
    } else {
      co_await ReplayPay(pay, delay, showHighlightPanel);
    }
  }
}

// The scatters light without the others being reset first.
Routine Slot57::ShowScatterSymbols() {
  const RowsByReel cells = ScatterCells();
  for (const SymbolCoord cell : CellsOf(cells)) {
    // Sticky symbols are looked up too, so that they get the same depth as the symbols on the
    // reels.
    if (const Ref<Symbol> symbol = m_ReelController->FindSymbol(cell, /*includeSticky=*/true)) {
      Vec3 at = symbol->GetNode().LocalPosition();
      at.z = 0;
      symbol->GetNode().SetLocalPosition(at);
    }
  }
  ShowHighlightPanel();
  m_ReelController->SetSymbolsStateOnAllReels(cells, SymbolState::HIT, SymbolState::NO_HIT,
                                              /*ignoreStickySymbols=*/true);
  PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime);
}

// ---- Free games

Routine Slot57::FreespinCoroutine(SpinResult /*spinData*/) {
  if (model->isFreeSpinStart.Get()) {
    // Saved before the scatters light and the run changes the reels. The end of the run loads the
    // symbols under the same setting, so the two branches have to stay a pair.
    if (saveBeforeFreespinSymbols) SaveSymbols();
    _GameBoardHUD->GameStatus("FREE GAMES WON !");
    PlaySound("_freegameAlarm");
    _ReelHUD->ActiveHighlightPanelNormal(true);
    co_await ShowScatterSymbols();
    co_await AnnounceFreeSpins();
    co_await Seconds(freeSpinStartDelay);
  } else if (model->isFreeSpinEnd.Get()) {
    // The total is shown while the reels still have their free-game look; the normal reels come
    // back only after the popup is done.
    co_await OpenFreespinsResultPopup();
    ShowNormalReels();
    CloseFreeSpinRun();
    _ReelHUD->ActiveHighlightPanelNormal(true);
    ResetSymbols(true);
    if (saveBeforeFreespinSymbols) {
      LoadSymbols();
      HideHighlightPanel();
      StopLoopHitSymbolsAndDrawPaylines();
      // Not awaited, so the texts below appear while the scatters that started the run light up
      // again.
      StartRoutine(ShowScatterSymbols());
    }
    _GameBoardHUD->GameStatus("FREE GAMES COMPLETED");
    // Reads the run's total after `CloseFreeSpinRun`, which therefore has to leave that total in
    // place.
    _GameBoardHUD->GamePayStatus(true, model->totalFreespinWinCoin.Get());
    co_await Seconds(freeSpinEndDelay);
  } else if (model->isExtraFreeSpinStart.Get()) {
    ResetSymbols(true);
    PlaySound("_freegameAlarm");
    co_await ShowScatterSymbols();
    ShowFreeSpinCounts();
    co_await OpenExtraPopup();
  }
}

void Slot57::ShowNormalReels() {
  // This call also shows the normal highlight panel, so the panel is turned off after it; in the
  // other order it would stay lit.
  _ReelHUD->SetActive(false);
  _ReelHUD->ActiveHighlightPanelNormal(false);
  _ReelHUD->ActiveMaskNormal(true);
  _ReelHUD->ActiveMaskFreegame(false);
}

Routine Slot57::OpenFreeGamePopup() {
  // Only the background changes while the popup is up. The ways, the masks and the reel frame wait
  // for the intro on the next spin.
  _ReelHUD->ActiveFreegameBG(true);
  _GameBoardHUD->ShowPayLinesStatus(false);
  _GameBoardHUD->ShowPayOutStatus(false);
  _GameBoardHUD->GameStatus("PRESS SPIN BUTTON TO START FREE GAMES !");
  co_await ShowRunPopup(RunPopupKind::Start);
}

// Every popup is made from the bundle for its showing.
RunPopups Slot57::GetRunPopups() const {
  // Start and extra spins share one template; `OpenForRun` tells them apart by the facts it is
  // given. Only the extra popup sets a closing time of its own here.
  return {
      .start = {.templateName = "FreespinPopup", .cached = false, .sound = "_freegameSFX"},
      .extra = {.templateName = "FreespinPopup",
                .cached = false,
                .closeAfter = 3,
                .sound = "_freegameMoreSFX"},
      .result = {.templateName = "FreespinResultPopup", .cached = false, .sound = "_totalWinSFX"}};
}

// The intro plays on the first free spin.
void Slot57::OnRunPopupClosed(RunPopupKind kind) {
  // Extra spins and the result leave the flag alone, so the reels do not widen a second time
  // within a run.
  if (kind != RunPopupKind::Start) return;
  _isStartFreespin = true;
  ResetSymbols(true);
}

// ---- The board

std::string Slot57_GameBoardHUD::PayFormula(int symbolID, Coins payout, Coins sympay,
                                            int multiply) {
  const std::string pays = std::to_string(sympay);
  // A symbol pay of 50 with a factor of 2 and a payout of 100 reads "PAYS 50 * (2) = 100". Below 1
  // the factor is left out, and only then is a scatter pay named as such.
  if (multiply >= 1) {
    return "PAYS " + pays + " * (" + std::to_string(multiply) + ") = " + GroupedOrBlank(payout);
  }
  return (symbolID == Slot57::kScatter ? "SCATTER PAYS " : "PAYS ") + pays + " = " +
         GroupedOrBlank(payout);
}

std::string Slot57_GameBoardHUD::PayoutText(bool isFreespinEnd, Coins totalWin) {
  return (isFreespinEnd ? "FREE GAMES PAYS  " : "GAME PAYS  ") + GroupedOrBlank(totalWin);
}

void Slot57_GameBoardHUD::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_payLines", _payLines);
  b.Field("_payLine_HitCount", _payLine_HitCount);
  b.Field("_payLine_Symbol", _payLine_Symbol);
  b.Field("_payLine_Desc", _payLine_Desc);
  b.Field("_gameRule", _gameRule);
  b.Field("_payoutStatus", _payoutStatus);
  b.Field("_totalPay", _totalPay);
  b.Field("_symbolList", _symbolList);
}

void Slot57_GameBoardHUD::ShowPayLinesStatus(bool shown) { ShowNodes({_payLines}, shown); }

void Slot57_GameBoardHUD::ShowPayOutStatus(bool shown) { ShowNodes({_payoutStatus}, shown); }

void Slot57_GameBoardHUD::GameStatus(const std::string& text) {
  if (_gameRule) _gameRule->SetText(text);
}

void Slot57_GameBoardHUD::ShowPayLines(int symbolID, Coins payout, Coins sympay, int multiply,
                                       int hitCount) {
  ShowPayLinesStatus(true);
  if (_payLine_HitCount) _payLine_HitCount->SetText(std::to_string(hitCount));
  if (_payLine_Symbol) _payLine_Symbol->SetPicture(GetSymbolSprite(symbolID));
  if (_payLine_Desc) _payLine_Desc->SetText(PayFormula(symbolID, payout, sympay, multiply));
}

Picture Slot57_GameBoardHUD::GetSymbolSprite(int symbol) const {
  const std::string name = std::to_string(symbol);
  // An image is found by its node's name, which has to be the symbol's ID in decimal digits, such
  // as "4096". An ID without an image gives an empty picture.
  for (const Ref<Image>& sprite : _symbolList) {
    if (sprite && sprite->GetNode().Name() == name) return sprite->GetPicture();
  }
  return {};
}

void Slot57_GameBoardHUD::GamePayStatus(bool isFreespinEnd, Coins totalWin) {
  ShowPayOutStatus(true);
  if (_totalPay) _totalPay->SetText(PayoutText(isFreespinEnd, totalWin));
}

std::string Slot57_GameBoardHUD::StatusText() const {
  return _gameRule ? _gameRule->GetText() : "";
}

std::string Slot57_GameBoardHUD::FormulaText() const {
  return _payLine_Desc ? _payLine_Desc->GetText() : "";
}

std::string Slot57_GameBoardHUD::PayoutShown() const {
  return _totalPay ? _totalPay->GetText() : "";
}

bool Slot57_GameBoardHUD::IsPayLinesShown() const { return _payLines && _payLines->IsActiveSelf(); }

bool Slot57_GameBoardHUD::IsPayOutShown() const {
  return _payoutStatus && _payoutStatus->IsActiveSelf();
}

// ---- The reel area

void Slot57_ReelHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_normalBG", _normalBG);
  b.Field("_freespinBG", _freespinBG);
  b.Field("_bgFreegame", _bgFreegame);
  b.Field("_bgNormal", _bgNormal);
  b.Field("_waysFreegame", _waysFreegame);
  b.Field("_waysNormal", _waysNormal);
  b.Field("_highlightPanelFreegame", _highlightPanelFreegame);
  b.Field("_highlightPanelNormal", _highlightPanelNormal);
  b.Field("_maskFreegame", _maskFreegame);
  b.Field("_maskNormal", _maskNormal);
  b.Field("_banner", _banner);
}

void Slot57_ReelHUD::ActiveFreegameWaysBG(bool b) const { ShowNodes({_waysFreegame}, b); }
void Slot57_ReelHUD::ActiveNormalWaysBG(bool b) const { ShowNodes({_waysNormal}, b); }
void Slot57_ReelHUD::ActiveMaskNormal(bool b) const { ShowNodes({_maskNormal}, b); }
void Slot57_ReelHUD::ActiveMaskFreegame(bool b) const { ShowNodes({_maskFreegame}, b); }
void Slot57_ReelHUD::ActiveHighlightPanelFreegame(bool b) const {
  ShowNodes({_highlightPanelFreegame}, b);
}
void Slot57_ReelHUD::ActiveHighlightPanelNormal(bool b) const {
  ShowNodes({_highlightPanelNormal}, b);
}
void Slot57_ReelHUD::ActiveBanner(bool b) const { ShowNodes({_banner}, b); }

void Slot57_ReelHUD::ActiveFreegameBG(bool b) const {
  if (b) {
    ShowNodes({_bgFreegame});
  } else {
    ShowNodes({_bgNormal});
  }
}

void Slot57_ReelHUD::SetActive(bool freespin) const {
  // The two directions are not mirror images. Going to the free-game look swaps only the two outer
  // nodes, and callers turn on ways, background and mask as the intro reaches them; going back
  // resets the whole set in one call.
  if (freespin) {
    HideNodes({_normalBG});
    ShowNodes({_freespinBG});
    return;
  }
  ShowNodes({_normalBG, _banner, _bgNormal, _waysNormal, _highlightPanelNormal, _maskNormal});
  HideNodes({_freespinBG, _bgFreegame, _waysFreegame, _highlightPanelFreegame, _maskFreegame});
}

// ---- Popups

void Slot57_FreespinPopup::Init(int64_t /*spinCount*/, bool isStart, float autoCloseDelay,
                                CloseCallback onCloseCallback) {
  // The base asks whether the spins are extra and the caller whether this is a start, hence the
  // negation. The spin count is not passed on.
  AnnouncementPopup::Init(/*isExtra=*/!isStart, autoCloseDelay, std::move(onCloseCallback));
}

void Slot57_FreespinPopup::OpenForRun(const RunPopupFacts& facts) {
  Init(facts.spins, /*isStart=*/!facts.IsExtra(), facts.closeAfter);
}

GamePopup::Style Slot57_FreespinResultPopup::GetStyle() const {
  return {.intro = "",
          .loop = "",
          .fadeIn = 1,
          .amount = Amount::Written,
          .onSpace = SpaceAction::Close,
          .outroOnTimeout = false,
          .outroAfterShare = false,
          .buttons = ButtonRule::ShareAndCollectElseOK,
          .amountFormat = {.digits = AmountFormat::Digits::GroupedOrBlank}};
}

// Its buttons and Space fade it over half a second, and it goes after 0.4 s, counted in real
// time. A share's answer and the timer close it at once.
Routine Slot57_FreespinResultPopup::Outro() {
  constexpr float kFadeSeconds = 0.5f;
  constexpr float kClosesAfter = 0.4f;
  CanvasGroup& group = GetNode().GetOrAdd<CanvasGroup>();
  // A fade-in may still be running when the player closes early; two tweens on the same alpha
  // would work against each other.
  KillTweens(group);
  FadeTo(group, 0, kFadeSeconds);
  // Unscaled time lets the popup go even while game time is slowed or stopped. The wait is 0.1 s
  // shorter than the fade, so the popup goes just before the fade is over.
  for (float elapsed = 0; elapsed < kClosesAfter; elapsed += Clock::UnscaledDelta()) {
    co_await NextFrame();
  }
}

}  // namespace lumora
