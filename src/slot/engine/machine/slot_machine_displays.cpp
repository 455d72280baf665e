// Marking symbols, drawing lines, the instant-win displays, and the replay of the pays.

#include <algorithm>

#include "framework/counting/instant_win_coin_hud.h"
#include "platform/render/camera.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas.h"
#include "slot/engine/displays/highlight_panel.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/paylines/paylines.h"

namespace lumora {
namespace {

// Shows on the reels what a spin has won: it marks the winning cells, draws their lines, passes
// instant-win amounts to the registered displays and replays the pays in turn. Two coroutine
// handles carry the replay, one for the ordinary loop and one for the loop that accompanies a big
// win popup, and both run HitSymbolsAndDrawPaylinesSequence. That sequence goes round until its
// handle is stopped or the model has no pays left to show, so whoever starts a replay must also
// see that it ends.
constexpr float kTourneyShiftPixels = 80;
constexpr float kTourneyShiftSeconds = 1;
constexpr float kDesignOrthographicSize = 3.75f;

// The cameras move the other way; everything else moves itself, but a canvas of its own that
// nothing above holds is left where it is and its content moves.
void AlignChildUsingCamera(const Node& root, float pixels) {
  const bool underCanvas = static_cast<bool>(root.GetInParents<Canvas>());
  for (Node* child : root.Children()) {
    if (const Ref<Camera> camera = child->Get<Camera>()) {
      // A camera with a wider view has to travel further for the same shift on screen: at
      // orthographic size 7.5, twice the design size, the same pixels become twice as many units.
      const float units =
          pixels / kPixelsPerUnit * camera->orthographicSize / kDesignOrthographicSize;
      MoveXTo(child, child->LocalPosition().x - units, kTourneyShiftSeconds, Space::World);
    } else if (underCanvas || !child->Get<Canvas>()) {
      MoveXTo(child, child->AnchoredPosition().x + pixels, kTourneyShiftSeconds);
    } else {
      AlignChildUsingCamera(*child, pixels);
    }
  }
}

}  // namespace

void SlotMachine::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols,
                             int stateIndex, int otherIndex, bool ignoreStickySymbols) {
  if (!hitIndexList || m_ReelController->IsSpin()) return;
  m_ReelController->SetSymbolsStateOnAllReels(hitIndexList, SymbolState::HIT, SymbolState::NO_HIT,
                                              ignoreStickySymbols, stateIndex, otherIndex);
  if (showHighlightSymbols) ShowHighlightPanel();
}

void SlotMachine::ResetSymbols(bool hideHighlightSymbols) {
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, /*ignoreStickySymbols=*/true);
  if (hideHighlightSymbols) HideHighlightPanel();
}

void SlotMachine::DrawPaylinesAll() {
  if (!m_paylines || !model->spinResult) return;
  // Boxes of several lines at once would be a tangle, so the standard drawer keeps to plain lines.
  const Ref<Paylines> styled = m_paylines.As<Paylines>();
  const auto style = styled ? styled->GetPaylinesType() : Paylines::PaylinesType::Line;
  if (styled) styled->SetPaylinesType(Paylines::PaylinesType::Line);
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    m_paylines->Draw(pay.line, pay.length, /*clear=*/false);
  }
  // The type is kept on the drawer itself, so it is put back for the replay, which draws single
  // lines through the same object.
  if (styled) styled->SetPaylinesType(style);
}

void SlotMachine::ClearPaylines() {
  if (m_paylines) m_paylines->Clear();
}

void SlotMachine::ShowHighlightPanel() {
  for (const Ref<IHighlightPanel>& panel : m_HighlightPanelArray) {
    if (panel) panel->Show();
  }
}

void SlotMachine::HideHighlightPanel() {
  for (const Ref<IHighlightPanel>& panel : m_HighlightPanelArray) {
    if (panel) panel->Hide();
  }
}

void SlotMachine::ShowInstantWinCoins(Coins coins, float duration) {
  if (coins == 0) HideInstantWinCoinsText();
  // A copy, because a display may register or remove itself when its node is switched.
  for (const Ref<IInstantWinCoinHUD>& display : std::vector(m_InstantWinCoinHUDList)) {
    if (display) display->ShowInstantWinCoins(coins, duration);
  }
}

void SlotMachine::HideInstantWinCoinsText() {
  for (const Ref<IInstantWinCoinHUD>& display : std::vector(m_InstantWinCoinHUDList)) {
    if (display) display->HideInstantWinCoinsText();
  }
}

bool SlotMachine::AddInstantWinCoin(const Ref<IInstantWinCoinHUD>& display) {
  // A display enters the list once at most, so it is told of an amount only once.
  if (ConstainsInstantWinCoin(display)) return false;
  m_InstantWinCoinHUDList.push_back(display);
  return true;
}

bool SlotMachine::RemoveInstantWinCoin(const Ref<IInstantWinCoinHUD>& display) {
  return std::erase(m_InstantWinCoinHUDList, display) > 0;
}

bool SlotMachine::ConstainsInstantWinCoin(const Ref<IInstantWinCoinHUD>& display) const {
  return std::ranges::count(m_InstantWinCoinHUDList, display) > 0;
}

void SlotMachine::StartLoopHitSymbolsAndDrawPaylines() {
  // This check also makes sure that the model holds a result, which the dereference below relies
  // on.
  if (!CanReplayWins()) return;
  // Within free spins the reels rest only after the last spin, and outside them unless this spin
  // has just started some. The third of ten free spins therefore replays only when its win counts
  // as big.
  const bool isAtRest =
      model->isFreeSpin.Get() ? model->isFreeSpinEnd.Get() : !model->isFreeSpinStart.Get();
  if (isAtRest || IsBigWin(WinOf(*model->spinResult))) RestartWinReplay();
}

void SlotMachine::StopLoopHitSymbolsAndDrawPaylines() {
  std::exchange(m_HitSymbolsAndDrawPaylinesSeq, {}).Stop();
  std::exchange(m_BigwinHitSymbolsAndDrawPaylinesCoroutine, {}).Stop();
}

void SlotMachine::StartBigWinLoop() {
  std::exchange(m_BigwinHitSymbolsAndDrawPaylinesCoroutine, {}).Stop();
  m_BigwinHitSymbolsAndDrawPaylinesCoroutine =
      StartRoutine(StartBigWinLoopHitSymbolsAndDrawPaylines());
}

Routine SlotMachine::StartBigWinLoopHitSymbolsAndDrawPaylines() {
  if (loopHitSymbolsAndPaylines == ResultHitSymbolsLoopType::NONE) co_return;
  co_await Seconds(BigWinLoopDelay());
  ClearPaylines();
  const bool paylinesOnly = hitSymbolsAllType == ResultHitSymbolsAllType::PAYLINES;
  co_await HitSymbolsAndDrawPaylinesSequence(symbolAnimationTime, paylinesOnly,
                                             /*showHighlightPanel=*/true);
}

void SlotMachine::StopBigwinLoopHitSymbolsAndDrawPaylines() {
  std::exchange(m_BigwinHitSymbolsAndDrawPaylinesCoroutine, {}).Stop();
  // Unlike the stop for both loops, this one also takes down the lines that are still drawn.
  ClearPaylines();
}

bool SlotMachine::CanReplayWins() const {
  if (m_IsResultSkip && resultSkipType == ResultSkipType::CLEAR) return false;
  if (loopHitSymbolsAndPaylines == ResultHitSymbolsLoopType::NONE) return false;
  return model->spinResult && model->spinResult->hitReelIndexList && !model->isRespinTrigger();
}

void SlotMachine::RestartWinReplay() {
  // Both loops are stopped first, or two sequences would mark and draw over each other.
  StopLoopHitSymbolsAndDrawPaylines();
  const bool paylinesOnly = hitSymbolsAllType == ResultHitSymbolsAllType::PAYLINES;
  m_HitSymbolsAndDrawPaylinesSeq = StartRoutine(HitSymbolsAndDrawPaylinesSequence(
      symbolAnimationTime, paylinesOnly, /*showHighlightPanel=*/true));
}

Routine SlotMachine::HitSymbolsAndDrawPaylinesSequence(float delay, bool ignoreNotExistLines,
                                                       bool showHighlightPanel) {
  ClearPaylines();
  bool isFirstRound = true;
  for (int next = 0; model->spinResult; ++next) {
    // Read again on each turn, so a new result in the model is picked up with the next pay.
    const SharedList<PaylineHitInfo> pays = model->spinResult->paylineHitDataList;
    if (pays.empty()) co_return;
    // With three pays, next runs through 0, 1 and 2; at 3 there is no pay, so it returns to 0 and
    // the first round is over.
    if (!pays.Has(next)) {
      next = 0;
      isFirstRound = false;
    }
    OnReplayTurn(pays[next], isFirstRound);
    if (PassesOverInReplay(pays[next], ignoreNotExistLines)) {
      // Even a pay that is passed over costs a frame. Otherwise a list in which all are passed
      // over would keep the loop running without ever yielding.
      co_await NextFrame();
    } else {
      co_await ReplayPay(pays[next], delay, showHighlightPanel);
    }
  }
}

// Shows one pay in one of two ways: as a whole for the length of the delay, or cell by cell with
// the delay after each, so that five cells take five delays.
Routine SlotMachine::ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) {
  ResetSymbolsForReplay();
  if (m_paylines && DrawsLinesInReplay()) m_paylines->Draw(pay.line, pay.length, /*clear=*/true);
  if (loopHitSymbolsAndPaylines == ResultHitSymbolsLoopType::PAYLINES) {
    HitSymbols(pay.reelPositionList, showHighlightPanel);
    OnReplayPayHit(pay);
    co_await Seconds(delay);
    co_return;
  }
  // This way does not go through HitSymbols, so the panel has to be shown here.
  if (showHighlightPanel) ShowHighlightPanel();
  // A pay without cells, such as a scatter pay, still takes its turn.
  if (CellsOf(pay.reelPositionList).empty()) co_await NextFrame();
  for (const SymbolCoord cell : CellsOf(pay.reelPositionList)) {
    // A cell without a symbol still uses up its delay.
    if (const Ref<Symbol> symbol = m_ReelController->FindSymbol(cell))
      symbol->SetState(SymbolState::HIT);
    co_await Seconds(delay);
  }
}

void SlotMachine::TourneyToggle(bool toggle) {
  // The shift counts from where things stand, so on and off must alternate: a second true in a row
  // would move the content another 80 pixels left.
  AlignChildUsingCamera(GetNode(), toggle ? -kTourneyShiftPixels : kTourneyShiftPixels);
}

}  // namespace lumora
