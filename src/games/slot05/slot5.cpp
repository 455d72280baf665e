/*
 * Runs this machine's spin sounds, the boxes around scatters and wilds, and the free-spin counter.
 * Entering builds the landing cue and the boxes, which a new spin hides, ShowScatterSymbols draws
 * and leaving destroys. The counter is an observable: entering free-spin mode, SetFreespins and
 * the extra popup set it, and ShowRemainCount, subscribed in Init, writes and bounces the text.
 * Leaving also stops the counter's tweens and the win loops.
 */
#include "games/slot05/slot5.h"

#include "games/slot05/slot5_popups.h"
#include "platform/render/line_renderer.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/dropping_instant_win_hud.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

constexpr int kFirstAnticipatingReel = 1;
constexpr float kExtraPopupSeconds = 2.5f;
constexpr float kCountBounceScale = 1.2f;
constexpr float kCountBounceSeconds = 0.2f;

class Slot5_InstantWinCoinHUD final : public DroppingInstantWinHUD {
 public:
  Slot5_InstantWinCoinHUD() { delayTime = 1.5f; }
};

}  // namespace

LUMORA_COMPONENT(Slot5);
LUMORA_COMPONENT(Slot5_FreespinsPopup);
LUMORA_COMPONENT(Slot5_FreespinsResultPopup);
LUMORA_COMPONENT(Slot5_InstantWinCoinHUD);

void Slot5::Bind(Binder& b) {
  StepSkipSlotMachine::Bind(b);
  b.Field("m_FreeSpinReelBG", m_FreeSpinReelBG);
  b.Field("m_FreeSpinHUD", m_FreeSpinHUD);
  b.Field("m_FreeSpinCount", m_FreeSpinCount);
  b.Field("m_LineObject", m_LineObject);
  b.Field("m_BoxColor", m_BoxColor);
}

void Slot5::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                 const Ref<ISlotUiHandler>& uiHandler) {
  StepSkipSlotMachine::Init(slotModel, handler, uiHandler);
  m_FreeSpinRemainCount.Subscribe(this, &Slot5::ShowRemainCount);
}

void Slot5::OnSlotMachineEnter() {
  m_isScatter = OfRole(*this, SymbolRole::Scatter);
  // A local is enough, as the lambdas below copy it; m_isScatter is reached through this, so it
  // must stay set while the cue is in use.
  std::function<bool(int)> isWild = OfRole(*this, SymbolRole::Wild);
  // A wild gives sound index 0 and a scatter 1, which has to match the order of the two sounds.
  m_waitingSymbols = LandingCue({
      .symbol = [=, this](int id) { return isWild(id) || m_isScatter(id); },
      .lights = Chain(kFirstAnticipatingReel),
      .sounds = {Sound("WildWaitSFX"), Sound("ScatterWaitSFX")},
      .soundIndex = [=](const LandingTally& t) { return isWild(t.id) ? 0 : 1; },
      .soundPerSymbol = true,
  });
  Watch(m_waitingSymbols);
  StepSkipSlotMachine::OnSlotMachineEnter();
  Slot5_MultiWinDurationTime = winDurationTime;
  m_scatterBoxes.emplace(m_LineObject, GetNode(), m_BoxColor);
  SoundManager::Instance().AddCachedAudioClip(Sound("ScatterWaitSFX"));
}

void Slot5::OnSlotMachineExit() {
  StepSkipSlotMachine::OnSlotMachineExit();
  m_scatterBoxes.reset();
  KillTweens(m_FreeSpinCount->GetNode());
  StopBigwinLoopHitSymbolsAndDrawPaylines();
  m_FreespinHitSymbolsAndDrawPaylinesCoroutine.Stop();
}

std::vector<int> Slot5::GetSymbolCount(int symbol) const {
  return model->spinResult ? ReelsOfSymbol(*model->spinResult, symbol) : std::vector<int>{};
}

// ---- The spin

Routine Slot5::SpinState() {
  if (m_scatterBoxes) m_scatterBoxes->Hide();
  co_await StepSkipSlotMachine::SpinState();
}

void Slot5::PlaySpinSFX() {
  // The picks are kept so that OnReelEndHandler stops the very clips that were started; a new
  // random pick there could name another. In free spins the spin sound is picked but not played.
  m_SpinSFX = RandomSound(Sounds("ReelSpinSFX"));
  m_StartSFX = RandomSound(Sounds("ReelStartSFX"));
  if (IsNormalSpin()) PlaySFX(m_SpinSFX);
  PlaySFX(m_StartSFX);
}

void Slot5::OnReelEndHandler(int reelIndex, Reel& /*reel*/) {
  // Passes for the last reel alone, index 4 of 5, so the sounds go on while the others land.
  if (reelIndex + 1 != m_ReelController->GetCount()) return;
  StopSFX(m_SpinSFX);
  StopSFX(m_StartSFX);
}

// ---- The boxes around what starts free spins

RowsByReel Slot5::ScatterCells() const {
  const auto cells = RowsByReel::OfSize(m_ReelController->GetCount());
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController, {.includeSticky = true})) {
    if (symbol->scatter || symbol->wild) cells[cell.col].push_back(cell.row);
  }
  return cells;
}

Routine Slot5::ShowScatterSymbols() {
  m_scatterBoxes->Draw(*m_ReelController, ScatterCells());
  co_await StepSkipSlotMachine::ShowScatterSymbols();
}

void Slot5::LoadSymbols() {
  StepSkipSlotMachine::LoadSymbols();
  // Boxes are drawn at once only for restored symbols; otherwise they wait for ShowScatterSymbols.
  if (!HasSavedSymbols()) return;
  // The turned symbols have gone back to their pool, and may be among those just restored.
  m_TransScatterSymbols.clear();
  m_scatterBoxes->DrawAndLight(*m_ReelController, ScatterCells());
}

// ---- Free spins

void Slot5::OnChangeMode(const std::string& mode) {
  StepSkipSlotMachine::OnChangeMode(mode);
  // Any other mode leaves both nodes as they are.
  if (mode == normalMode) {
    HideNodes({m_FreeSpinReelBG, m_FreeSpinHUD});
  } else if (mode == freespinMode) {
    ShowNodes({m_FreeSpinReelBG, m_FreeSpinHUD});
    m_FreeSpinRemainCount.Set(model->remainFreeSpins());
  }
}

void Slot5::SetFreespins(bool active, int cnt, int totalCnt) {
  // With no value the counter keeps what it shows.
  if (const auto left = Phase().FreeSpinsLeft(cnt, totalCnt)) m_FreeSpinRemainCount.Set(*left);
  StepSkipSlotMachine::SetFreespins(active, cnt, totalCnt);
}

void Slot5::ShowRemainCount(int count) {
  m_FreeSpinCount->SetText(std::to_string(count));
  Node& node = m_FreeSpinCount->GetNode();
  // A count that changes in mid-bounce would otherwise leave two sets of tweens pulling at the
  // scale, starting from a size between 1 and 1.2. The text grows for 0.2 s, and the delayed
  // second tween brings it back by 0.4 s.
  KillTweens(node);
  node.SetLocalScale(1);
  ScaleTo(node, kCountBounceScale, kCountBounceSeconds).Ease(Ease::OutCubic);
  ScaleTo(node, 1, kCountBounceSeconds).Ease(Ease::InCubic).Delay(kCountBounceSeconds);
}

// Only the start and result popups ask for the music to pause; the extra one leaves that field at
// its default and has a closeAfter of 2.5 s.
RunPopups Slot5::GetRunPopups() const {
  // The scatters fall silent as spins are announced.
  return {.start = {.templateName = "Slot5_FreespinsPopup",
                    .id = "Slot5FreespinsPopup",
                    .keepsCount = true,
                    .sound = "FreespinPopupSFX",
                    .stopsScatterSound = true,
                    .music = PopupMusic::Pause},
          .extra = {.templateName = "Slot5_FreespinsPopup",
                    .id = "Slot5FreespinsPopup",
                    .closeAfter = kExtraPopupSeconds,
                    .sound = "ExtraPopupSFX",
                    .stopsScatterSound = true},
          .result = {.templateName = "Slot5_FreespinsResultPopup",
                     .id = "Slot5FreespinsResultPopup",
                     .sound = "FreespinWinSFX",
                     .noWinSound = "",
                     .music = PopupMusic::Pause}};
}

// The spins left count the added ones.
Routine Slot5::OpenExtraPopup() {
  // Not a coroutine: the counter changes when this is called, and the popup's routine is handed
  // back for the caller to await.
  m_FreeSpinRemainCount.Set(model->remainFreeSpins());
  return ShowRunPopup(RunPopupKind::Extra);
}

// The kind makes no difference: closing a start, extra or result popup ends the loop.
void Slot5::OnRunPopupClosed(RunPopupKind /*kind*/) { StopBigwinLoopHitSymbolsAndDrawPaylines(); }

}  // namespace lumora
