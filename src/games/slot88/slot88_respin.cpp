// The respin board of twenty-five one-cell reels, its switches, and what it shows.

#include <algorithm>

#include "app/framework/counters/number_count.h"
#include "games/slot88/slot88.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/render/renderer.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"

namespace lumora {
namespace {

constexpr char kRespinMode[] = "respin";
constexpr float kSwitchPause = 0.1f;
constexpr float kDownEndPause = 0.5f;
// Longer than kSecondLookAfter, so the lanterns change to their second look 0.6 seconds before the
// opening wait is over.
constexpr float kStartLitFor = 1.6f;
constexpr float kEndLitFor = 2;
constexpr float kSecondLookAfter = 1;
constexpr float kCountSettle = 0.1f;
constexpr float kAfterCount = 0.2f;
constexpr int kCounterSortingOrder = 50;

}  // namespace

// Sets the board up once, active while its strips and reels are prepared and hidden again at the
// end. The two subscriptions made here last until RemoveRespinHandler cancels them.
void Slot88::InitRespinReel() {
  respinReelStopArray.fill(false);
  respinReelController->GetNode().SetActive(true);
  respinReelStripsHelper.Init(model->reelStripList(), model->mysterySymbolsList(), kRespinMode);
  for (int n = 0; n < respinReelController->GetCount(); ++n) {
    ReelStrips strip = respinReelStripsHelper.CreateReelStrips(n);
    // Each cell starts at a random place of its strip; the floor of 1 keeps the range from being
    // empty for a strip without symbols.
    strip.Jump(Random::Range(0, std::max(strip.length(), 1)));
    respinReelController->GetReel(n).SetReelStrips(strip);
  }
  respinReelController->Init();
  for (const Ref<Reel>& reel : respinReelController->Reels()) {
    if (reel->spin()) reel->spin()->SetActiveRow(0, true);
  }
  m_respinSlowdown = respinReelController->onSlowdownEnd.Subscribe(
      this, [this](int index, Reel& reel) { OnRespinReelSlowdownEnd(index, reel); });
  m_respinEnd = respinReelController->onEnd.Subscribe(
      this, [this](int index, Reel& reel) { OnRespinReelEnd(index, reel); });
  respinReelController->GetNode().SetLocalScale(Vec3(1));
  respinReelController->GetNode().SetActive(false);
  if (skelRespinUI) skelRespinUI->GetNode().SetActive(false);
}

void Slot88::RemoveRespinHandler() {
  m_respinSlowdown.Cancel();
  m_respinEnd.Cancel();
}

void Slot88::ResetReelStop() { respinReelStopArray.fill(false); }

void Slot88::InitRespinBonus() {
  ResetReelStop();
  totalEarn = 0;
  if (winEarnCoin) {
    winEarnCoin->SetNumber(0, 0);
    winEarnCoin->GetNode().SetActive(false);
  }
  if (jackpotCoinParticle) jackpotCoinParticle->GetNode().SetActive(false);
  // Free games won with the respin: the board is saved now, while m_ReelController is still the
  // normal one, because the switch will replace it. The flag tells FreespinCoroutine to go
  // straight to the announcement later.
  if (model->isFreeSpinStart.Get()) {
    SaveSymbols();
    isFeartureCoincide = true;
  }
}

// ---- The switches

Routine Slot88::ShowRespinReel() {
  HideHighlightPanel();
  InitRespinBonus();
  co_await Seconds(kSwitchPause);
  co_await Inline(SwitchToRespinBoard());
}

// The steps that a re-entry shares: the lanterns light, the intro, the counter, and the switch.
Routine Slot88::SwitchToRespinBoard() {
  // Has to run before the switch: it walks m_ReelController, which is still the normal board here.
  co_await BonusStickyAnimation(false);
  co_await OpenRespinIntroPopup();
  co_await ShowRespinUI();
  normalReelController->GetNode().SetActive(false);
  respinReelController->GetNode().SetActive(true);
  if (respinMaskTop) respinMaskTop->SetActive(IsReelExpand());
  ReelLineSortingGroup(false);
  if (normalReelBG) normalReelBG->SetActive(false);
  if (respinReelBG) respinReelBG->SetActive(true);
  // From here on, code that goes through m_ReelController works on the twenty-five cells. The
  // symbols are copied from normalReelController by name, so the copy does not depend on this
  // assignment.
  m_ReelController = respinReelController;
  SetSymbolMatchRespinReel(*normalReelController);
  isRespinReel = true;
  ShowHighlightPanel();
}

Routine Slot88::HideRespinReel() {
  HideHighlightPanel();
  normalReelController->GetNode().SetActive(true);
  respinReelController->GetNode().SetActive(false);
  if (normalReelBG) normalReelBG->SetActive(true);
  if (respinReelBG) respinReelBG->SetActive(false);
  ReelLineSortingGroup(true);
  // The cells' final symbols are carried over before the controller changes back, so the normal
  // board shows what the respin ended with.
  SetSymbolMatchNormalReel(*normalReelController);
  m_ReelController = normalReelController;
  isRespinReel = false;
  co_await HideRespinUI();
  if (model->isFreeSpin.Get()) PlayFreeGameBGM();
}

// Each cell takes the symbol of the normal board beneath it; a scatter or the high symbol just
// outside a cell's window would show through, and becomes a blank.
void Slot88::SetSymbolMatchRespinReel(const ReelController& normalController) {
  for (int n = 0; n < respinReelController->GetCount(); ++n) {
    Reel& cell = respinReelController->GetReel(n);
    if (cell.activeSymbolCount() > 0) {
      const Reel& below = normalController.GetReel(n % kColumns);
      // Cells count row by row from the top, while a reel's rows count from the bottom. With five
      // columns and five rows, cell 7 is column 2, second row from the top, and reads row 5 - 1 -
      // 1 = 3.
      const Symbol& source = below.GetSymbol(below.activeSymbolCount() - 1 - n / kColumns);
      Symbol& shown = cell.SetSymbol(0, source.ID());
      const Ref<Slot88_BuckSymbol> from = source.GetNode().Get<Slot88_BuckSymbol>();
      const Ref<Slot88_BuckSymbol> to = shown.GetNode().Get<Slot88_BuckSymbol>();
      // The coin's prize is copied along with its id, so that the same lantern does not change its
      // amount as the boards are swapped.
      if (source.ID() == SYMBOL_ID_COIN && from && to)
        to->SetPrize(from->prize(), model->lineBet.Get());
    }
    for (int i = 0; i < cell.SymbolListCount(); ++i) {
      // The full list starts with the extra symbols, so subtracting their count gives the window's
      // row; with one extra symbol, entry 1 is row 0 and is left as it was set above.
      const int row = i - cell.extraSymbolCount();
      if (row >= 0 && row < cell.activeSymbolCount()) continue;
      const int id = cell.GetSymbolIncludeExtraSymbols(i).ID();
      if (id == SYMBOL_ID_SCATTER || id == SYMBOL_ID_HIGH) {
        cell.SetSymbolIncludeExtraSymbols(i, SYMBOL_ID_BLANK);
      }
    }
  }
}

void Slot88::SetSymbolMatchNormalReel(ReelController& normalController) {
  for (int n = 0; n < respinReelController->GetCount(); ++n) {
    const Reel& cell = respinReelController->GetReel(n);
    if (cell.activeSymbolCount() == 0) continue;
    Reel& below = normalController.GetReel(n % kColumns);
    // Sticky copies are included because a held cell shows its lantern through the copy that
    // HoldRespinCells put there.
    const Symbol& source = cell.GetSymbol(0, /*includeSticky=*/true);
    Symbol& shown = below.SetSymbol(below.activeSymbolCount() - 1 - n / kColumns, source.ID());
    const Ref<Slot88_BuckSymbol> from = source.GetNode().Get<Slot88_BuckSymbol>();
    const Ref<Slot88_BuckSymbol> to = shown.GetNode().Get<Slot88_BuckSymbol>();
    if (source.ID() == SYMBOL_ID_COIN && from && to)
      to->SetPrize(from->prize(), model->lineBet.Get());
  }
}

// ---- A respin spin

// The held cells come from the enter answer on the first spin after a re-entry, and afterwards
// from the result shown last. A held cell keeps a sticky copy, which shows the prize of that
// answer.
ReelFlags Slot88::HoldRespinCells() {
  // A filled enterExtras marks the first spin after a re-entry. The return value is the opposite
  // of the held mask: the cells that are free to spin.
  const bool fromEntry = !enterExtras.empty();
  Extras source = fromEntry             ? enterExtras
                  : m_CurrentSpinResult ? m_CurrentSpinResult->extras
                                        : Extras();
  const ReelFlags held = m_held.MaskOf(source);
  for (int n = respinReelController->GetCount() - 1; n >= 0; --n) {
    if (!HasReel(held, n)) continue;
    Reel& reel = respinReelController->GetReel(n);
    Symbol& shown = reel.GetSymbol(0);
    // A cell held since an earlier spin already has its copy, which is used again instead of
    // stacking a second one.
    const Ref<Symbol> copy = reel.IsStickySymbol(0) ? reel.FindSymbol(0, /*includeSticky=*/true)
                                                    : reel.AddStickySymbol(0);
    const int64_t prize = source.Get(kCellPrizesStart + n);
    // With no prize in the answer, the labels keep what they show.
    if (prize <= 0) continue;
    if (fromEntry) {
      SetSymbolBet(&shown, static_cast<Coins>(prize));
      if (copy) SetSymbolBet(copy.Get(), static_cast<Coins>(prize));
    } else {
      // Both branches come to the same label: a prize of 5000 at a line bet of 50 is 5000 per 50,
      // here spelled out and above worked out by SetSymbolPrize.
      const Prize multiple{.times = prize,
                           .per = static_cast<int64_t>(std::max<Coins>(model->lineBet.Get(), 1))};
      SetSymbolBet(&shown, multiple);
      if (copy) SetSymbolBet(copy.Get(), multiple);
    }
  }
  // Ends the re-entry: the next spin takes its held cells from the last result, and IsReelExpand
  // no longer finds an enter answer to fall back on.
  enterExtras = Extras();
  return m_held.AllCells() & ~held;
}

// The answer's cells, row by row; a blank shows a filler, with the strip of its own cell around.
void Slot88::SetRespinStrips() {
  // Needs an answer in model->spinResult, which is read without a check.
  const SharedList<SharedList<int>> columns = model->spinResult->symbols;
  std::vector<int> cells;
  // Turns the answer's columns into rows: with five columns, entry 1 of column 2 becomes cell 1 *
  // 5 + 2 = 7. The row loop also runs to the column count, so the board is taken to be square, and
  // a missing entry counts as a blank.
  for (int i = 0; i < columns.size(); ++i) {
    for (int c = 0; c < columns.size(); ++c) cells.push_back(columns[c].Get(i, SYMBOL_ID_BLANK));
  }
  for (int n = 0; n < respinReelController->GetCount() && n < std::ssize(cells); ++n) {
    // The filler is an id with a single bit set, from 2 upwards.
    if (cells[n] == SYMBOL_ID_BLANK) cells[n] = 1 << Random::Range(1, 8);
    ReelStrips strip = OnSpinHandler(n, CreateRespinReelStrips(n, SharedList<int>{cells[n]}));
    strip.Jump(Random::Range(0, std::max(strip.length(), 1)));
    respinReelController->GetReel(n).SetReelStrips(strip);
  }
}

ReelStrips Slot88::CreateRespinReelStrips(int reelIndex, SharedList<int> ids) const {
  return respinReelStripsHelper.CreateReelStrips(reelIndex, ids);
}

void Slot88::OnRespinReelSlowdownEnd(int /*reelIndex*/, Reel& reel) {
  for (int i = 0; i < reel.SymbolListCount(); ++i) {
    const int row = i - reel.extraSymbolCount();
    // Blanks everything outside the window, so no neighbour shows at the edge of a resting cell.
    // With one extra symbol and one active row, entry 1 is kept and entries 0 and 2 are blanked.
    if (row < 0 || row >= reel.activeSymbolCount()) {
      reel.SetSymbolIncludeExtraSymbols(i, SYMBOL_ID_BLANK);
    }
  }
}

// Cells of the covered top row stay quiet; each column sounds its stop once a spin.
void Slot88::OnRespinReelEnd(int reelIndex, Reel& reel) {
  // Leaving before the flag below is touched also keeps a covered cell from using up its column's
  // one stop sound.
  if (reelIndex < kColumns && !IsReelExpand()) return;
  Symbol& symbol = reel.GetSymbol(0);
  if (IsBonusId(symbol.ID())) {
    PlaySFX("sfxRespinSymbolWait");
    symbol.SetState(SymbolState::ETC_1);
  }
  // Cells 7 and 12 share column 2, so whichever ends first sounds for both. RespinReelDownEnd
  // clears the flags for the next spin.
  bool& played = respinReelStopArray[reelIndex % kColumns];
  if (!played) {
    played = true;
    PlaySFX("sfxReelStop");
  }
}

// ---- Coming back into a respin

void Slot88::HandlingReentryRespin() {
  // The copy serves IsReelExpand, ChangeBonusSymbol and the first HoldRespinCells, which empties
  // it.
  enterExtras = model->enterExtras ? model->enterExtras.Clone() : Extras();
  StartRoutine(RecentryRespinCoroutine());
}

Routine Slot88::RecentryRespinCoroutine() {
  co_await ShowRecentryRespinReel();
  // Set only once the whole switch has played, so the entry does not count as complete while the
  // boards are changing.
  isCompleteEntry = true;
  PlayRespinBGM();
}

Routine Slot88::ShowRecentryRespinReel() {
  HideHighlightPanel();
  InitRespinBonus();
  co_await Seconds(kSwitchPause);
  // Both steps must come before the switch: ReelAddAnimation returns at once when isRespinReel is
  // set, and the switch lights and copies the lanterns that ChangeBonusSymbol places on the normal
  // board.
  co_await Inline(ReelAddAnimation(IsReelExpand()));
  co_await Inline(ChangeBonusSymbol());
  co_await Inline(SwitchToRespinBoard());
}

// The held lanterns of the enter answer, with their prizes, on the normal board first. What a
// longer answer holds past the prizes names no cell, and an id in the lanterns' range that names no
// symbol is left out.
Routine Slot88::ChangeBonusSymbol() {
  if (enterExtras.size() > kFullExtras - 1) {
    // The first condition keeps kCellPrizesStart + n inside the list, the second keeps n on the
    // board.
    for (int n = 0; n <= enterExtras.size() - kCellPrizesStart - 1 && n < kCells; ++n) {
      const int64_t id = enterExtras[kCellIdsStart + n];
      if (!IsBonusId(id) || !model->DefinesSymbol(static_cast<int>(id))) continue;
      Reel& reel = normalReelController->GetReel(n % kColumns);
      // This index counts the extra symbols too: with five rows and one extra symbol, cell 7 goes
      // to 5 - 1 - 1 + 1 = 4.
      Symbol& shown = reel.SetSymbolIncludeExtraSymbols(
          reel.activeSymbolCount() - n / kColumns - 1 + reel.extraSymbolCount(),
          static_cast<int>(id));
      SetSymbolBet(&shown,
                   static_cast<Coins>(std::max<int64_t>(enterExtras.Get(kCellPrizesStart + n), 0)));
    }
  }
  co_await Seconds(kSwitchPause);
}

// ---- The counter and the count

Routine Slot88::RespinReelDownEnd() {
  co_await Seconds(kDownEndPause);
  // The counter comes first on each spin; the win sequence follows only on the last one, lighting
  // the lanterns, then adding up their prizes, then showing the total.
  co_await RespinUICount();
  if (model->isRespinEnd) {
    co_await BonusStickyAnimation(true);
    co_await BonusWinAnimation();
    co_await TotalWinAnimation();
  }
  ResetReelStop();
  co_await NextFrame();
}

Routine Slot88::ShowRespinUI() {
  if (!skelRespinUI) co_return;
  skelRespinUI->Reset();
  // Leaves RESPIN_COUNT3 as the current animation, which RespinUICount compares with before it
  // plays anything.
  const auto playing = skelRespinUI->Play(RESPIN_COUNT3);
  skelRespinUI->GetNode().SetActive(true);
  PlaySFX("sfxRespinSymbolWait");
  co_await playing;
}

Routine Slot88::RespinUICount() {
  if (!skelRespinUI) co_return;
  const std::string_view name = RespinCountAnimation(model->respin);
  const auto current = skelRespinUI->Current();
  // An unchanged count is neither replayed nor heard again.
  if (current && current->Name() == name) co_return;
  skelRespinUI->Reset();
  const auto playing = skelRespinUI->Play(name);
  PlaySFX("sfxRespinSymbolWait");
  if (name == RESPIN_COMPLETE) {
    // The closing animation is not waited for: the win sequence goes on beside it, and
    // BonusWinAnimation clears it.
    co_await NextFrame();
  } else {
    co_await playing;
  }
}

Routine Slot88::HideRespinUI() {
  if (skelRespinUI) skelRespinUI->GetNode().SetActive(false);
  co_await NextFrame();
}

// At the start the lanterns of the rows in play light on the normal board, then take a second
// look; at the end every lantern of the respin board lights.
Routine Slot88::BonusStickyAnimation(bool isEnd) {
  float litFor = kStartLitFor;
  int topRows = 0;
  if (isEnd) {
    ResetSymbols(true);
    StopBGM();
    litFor = kEndLitFor;
  } else if (!IsReelExpand()) {
    topRows = 1;
  }
  PlaySFX("sfxRespinLightning");
  for (int r = 0; r < m_ReelController->GetCount(); ++r) {
    Reel& reel = m_ReelController->GetReel(r);
    // Rows count from the bottom, so a covered top row is cut off at the end: five rows leave 0 to
    // 3.
    const int rows = isEnd ? reel.activeSymbolCount() : reel.activeSymbolCount() - topRows;
    for (int row = 0; row < rows; ++row) {
      // On an expanded board the first and last reels stay at four rows, so whatever lies in the
      // two top corners is not lit.
      if (!isEnd && (r == 0 || r == kColumns - 1) && row >= 4) continue;
      const Ref<Symbol> symbol = reel.FindSymbol(row);
      if (!symbol || !IsBonusId(symbol->ID())) continue;
      symbol->SetState(SymbolState::ETC_1);
      if (!isEnd) {
        // The call comes a second later, when the symbol may be gone, hence the test inside.
        DelayCall(kSecondLookAfter, {this, [symbol] {
                                       if (symbol) symbol->SetState(SymbolState::ETC_2);
                                     }});
      }
    }
  }
  co_await Seconds(litFor);
}

// Waits out a count that the player may cut short. A skip asked for before the start is dropped,
// and one asked for early takes effect only once DEFAULT_PLAY_TIME has passed; a count no longer
// than that runs in full.
Routine Slot88::TimedCount(float seconds) {
  m_IsStepSkip = false;
  for (float t = 0; t < seconds && !(m_IsStepSkip && t > DEFAULT_PLAY_TIME);) {
    t += Clock::Delta();
    co_await NextFrame();
  }
}

// Cell by cell, the prizes that the server gives the lanterns; a jackpot lantern with its popup.
Routine Slot88::BonusWinAnimation() {
  const Extras extras = m_CurrentSpinResult ? m_CurrentSpinResult->extras : Extras();
  if (skelRespinUI) {
    skelRespinUI->ClearTracks();
    skelRespinUI->Reset();
  }
  if (winEarnCoin) {
    if (const Ref<Renderer> look = winEarnCoin->GetNode().Get<Renderer>()) {
      look->sortingOrder = kCounterSortingOrder;
    }
    winEarnCoin->GetNode().SetActive(true);
  }
  for (int i = 0; i < kCells && i < respinReelController->GetCount(); ++i) {
    const Ref<Symbol> symbol = respinReelController->GetReel(i).FindSymbol(0);
    if (!symbol || !IsBonusId(symbol->ID())) continue;
    // A lantern whose prize the answer leaves out adds nothing, and its popup shows 0.
    const Coins prize =
        static_cast<Coins>(std::max<int64_t>(extras.Get(kCellPrizesStart + i, 0), 0));
    // The counter shows the running total, not the single prize: lanterns of 500 and 2000 take it
    // to 500 and then to 2500.
    totalEarn += prize;
    if (symbol->ID() == SYMBOL_ID_COIN) {
      PlaySFX("sfxRespinSymbolCount");
      symbol->SetState(SymbolState::HIT);
      if (winEarnCoin) winEarnCoin->SetNumber(totalEarn, COIN_WIN_PLAY_TIME);
      co_await TimedCount(COIN_WIN_PLAY_TIME);
    } else {
      const int kind = JackpotKindOf(symbol->ID());
      symbol->SetState(SymbolState::ETC_3);
      if (jackpotCoinParticle) {
        jackpotCoinParticle->StopAndClear();
        jackpotCoinParticle->GetNode().SetActive(true);
        jackpotCoinParticle->Play();
      }
      PlayJacktpotWinBGM();
      if (winEarnCoin) winEarnCoin->SetNumber(totalEarn, JACKPOT_WIN_PLAY_TIME);
      co_await TimedCount(JACKPOT_WIN_PLAY_TIME);
      // The symbol is tested again because frames have passed since it was found.
      if (symbol) symbol->SetState(SymbolState::NORMAL);
      if (jackpotCoinParticle) {
        jackpotCoinParticle->StopAndClear();
        jackpotCoinParticle->GetNode().SetActive(false);
      }
      // Brings the counter quickly to its total, also when the count was skipped, before the popup
      // covers the board.
      if (winEarnCoin) winEarnCoin->SetNumber(totalEarn, kCountSettle);
      StopBGM();
      co_await OpenJackpotPopup(kind, prize);
      co_await Seconds(kAfterCount);
      // The jackpot has already reset its symbol and settled the counter, so the steps below are
      // for coins.
      continue;
    }
    if (symbol) symbol->SetState(SymbolState::NORMAL);
    if (winEarnCoin) winEarnCoin->SetNumber(totalEarn, kCountSettle);
    co_await Seconds(kAfterCount);
  }
}

Routine Slot88::TotalWinAnimation() {
  _isBigwin = IsBigWin(totalEarn);
  if (_isBigwin) {
    // The big win popup presents the total itself, so the ordinary count below is left out.
    co_await OpenBigwinPopup(totalEarn);
    co_await NextFrame();
    co_return;
  }
  PlayWinSFX();
  OnWinSpin(totalEarn, BONUS_WIN_PLAY_TIME);
  co_await TimedCount(BONUS_WIN_PLAY_TIME);
  PlayWinStopSFX();
  StopWinSFX();
  // A duration of 0 puts the final amount up at once, which matters when the count was cut short.
  OnWinSpin(totalEarn, 0);
  co_await NextFrame();
}

}  // namespace lumora
