/*
 * Leads the machine through its entry, its spins and its free spins' popups, and keeps
 * backgrounds, music and symbol looks in line with the mode. Most steps extend the base machine's
 * step of the same name and hand over to the next by setting m_State. A change of mode comes in at
 * OnChangeMode, which picks the music and passes the mode to SetReelBg for the backgrounds. The
 * entry state matters beyond its own routine, as both methods allow things during it that they
 * refuse later.
 */
#include "games/slot03/slot3.h"

#include "games/slot03/slot3_backgrounds.h"
#include "games/slot03/slot3_instant_win_coin_hud.h"
#include "games/slot03/slot3_popups.h"
#include "games/slot03/slot3_reel_effector.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/engine/paylines/multiply_paylines.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr char kResultPopup[] = "CongratulationsPopup";
constexpr char kHaskarnPopup[] = "HaskarnPopup";
constexpr float kResultPopupSeconds = 3000;
// Each spin plays the next.
constexpr std::string_view kSpinSounds[] = {"m_SFXSpinSound1", "m_SFXSpinSound2",
                                            "m_SFXSpinSound3"};

constexpr float kEnterSeconds = 2;
constexpr float kPauseBeforeRespin = 0.5f;
constexpr float kPauseBeforeFreeSpins = 2;
constexpr float kPauseAfterFreeSpins = 0.2f;
constexpr int kStickyLookCount = 3;

// Draws the multiplied lines over the others.
class Slot3_MultiplyPaylineDisplayer final : public MultiplyPaylineDisplayer {
  bool ClearsOtherLines() const override { return false; }
};

}  // namespace

LUMORA_COMPONENT(Slot3);
LUMORA_COMPONENT(Slot3_MultiplyPaylineDisplayer);

void Slot3::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("m_HaskarnWaitDelay", m_HaskarnWaitDelay);
  b.Field("m_ReelEffector", m_ReelEffector);
}

// ---- Entering

void Slot3::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                 const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  // Searched from the root and among inactive nodes too, so the display is found wherever it hangs
  // and even while it is hidden.
  _instantWinCoin = GetNode().Root().GetInChildren<Slot3_InstantWinCoinHUD>(Inactive::Include);
}

void Slot3::OnSlotMachineEnter() {
  activeFreespinHudAfterPopup = true;
  // SetReelBg uses both backgrounds without a test, so they must be found before a mode is set.
  m_MainBg = GetNode().GetInChildren<Slot3_MainBg>();
  m_ReelBg = GetNode().GetInChildren<Slot3_ReelBg>();
  m_ReelFlare = MakeReelEffector();
  m_ReelAccel = MakeReelEffector();
  // What an interrupted respin has won is still to be paid. The model took it for free spins'.
  if (model->isRespinTrigger() && !model->isFreeSpin.Get()) {
    model->totalRespinWinCoin.Set(model->totalFreespinWinCoin.Get());
  }

  VeskSlotMachine::OnSlotMachineEnter();
  static constexpr PopupEntry kPopups[] = {{kResultPopup}, {kHaskarnPopup}};
  CachePopups(*this, kPopups);
  SoundManager::Instance().StopBGM();
  if (model->isFreeSpin.Get()) {
    PlayFreespinBGM();
    SetMode(freespinMode);
  } else {
    PlayNormalBGM();
  }
}

void Slot3::PlayIntroSFX() {
  if (!model->isFreeSpin.Get() && !model->isRespinTrigger()) VeskSlotMachine::PlayIntroSFX();
}

// While the entry state lasts, a change to free spins may start their music, and the backgrounds
// may change even in a respin. Setting the idle state ends both.
Routine Slot3::EnterState() {
  co_await Seconds(kEnterSeconds);
  m_State = SlotState::IdleState;
  enter = false;
}

Routine Slot3::ReadyToPlaySlot(float wait) {
  constexpr float kPause = 0.5f;
  constexpr float kStartScale = 0.7f;
  constexpr float kGrowSeconds = 1;
  co_await Seconds(kPause);
  Node& reels = m_ReelController->GetNode();
  // Read before the reels are shrunk, as it is the size to grow back to: a scale of 1 drops to 0.7
  // and returns to 1 within a second.
  const Vec3 scale = reels.LocalScale();
  reels.SetLocalScale(scale * kStartScale);
  reels.SetActive(true);
  ScaleTo(reels, scale, kGrowSeconds);
  co_await Seconds(kGrowSeconds + wait);
  PlayNormalBGM();
  co_await NextFrame();
}

// ---- The spin

Routine Slot3::IdleState() {
  if (model->isRespinStart) {
    // A respin that the player starts early could be over, unseen and unpaid, within the pause.
    const double end = Clock::Time() + kPauseBeforeRespin;
    co_await Until([this, end] { return Clock::Time() >= end || m_ReelController->IsSpin(); });
  }
  co_await VeskSlotMachine::IdleState();
}

Routine Slot3::SpinState() {
  // Set anew before each spin, so that the last result's multipliers do not count for this one.
  bIsNotMulti = true;
  co_await VeskSlotMachine::SpinState();
}

void Slot3::PlaySpinSFX() {
  PlaySound(kSpinSounds[nSpinSoundType]);
  // The remainder keeps the index inside the array: 0, 1, 2, then 0 again.
  nSpinSoundType = (nSpinSoundType + 1) % std::size(kSpinSounds);
}

// A result with pays is shown from the next frame on, and one without them after the full delay. A
// spin that has no result at all counts as one without pays.
Routine Slot3::EndSpinState() {
  StopSpinSFX();
  const bool hasPays = model->spinResult && !model->spinResult->paylineHitDataList.empty();
  co_await (hasPays ? NextFrame() : Seconds(resultDelayTime));
  m_State = SlotState::ResultState;
}

// ---- The looks of the modes

// Outside an entry, the free spins' music is their popup's to start.
void Slot3::OnChangeMode(const std::string& mode) {
  if (mode == normalMode) {
    PlayNormalBGM();
  } else if (m_State == SlotState::EnterState && model->isFreeSpin.Get()) {
    PlayFreespinBGM();
  }
  SetReelBg(mode);
}

// Does nothing if the mode is already shown. During a respin, outside the entry, the request is
// dropped before the mode is noted, so the same mode can be asked for again later and will then
// take effect.
void Slot3::SetReelBg(const std::string& mode) {
  if (mode == m_CurrentReelBgMode) return;
  if (model->isRespinTrigger() && m_State != SlotState::EnterState) return;
  m_CurrentReelBgMode = mode;
  m_ReelBg->SetMode(mode);
  m_MainBg->SetMode(mode);
  if (mode == freespinMode) {
    // Only the free spins' look is put on the symbols here. The way back to the normal look goes
    // through ResetSymbols or LoadSymbols.
    m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, true, kFreeSpinLook);
  }
}

void Slot3::SetSpinningLook(int look) {
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    reel->spin()->SetSubIndex(SymbolState::SPIN, look);
    reel->spin()->SetSubIndex(SymbolState::NORMAL, look);
  }
}

// While free spins are just starting or ending, the symbols keep the look they have; the panel is
// hidden all the same if asked for.
void Slot3::ResetSymbols(bool hideHighlightSymbols) {
  if (!model->isFreeSpin.Get()) {
    m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, true, kNormalLook);
  } else if (!model->isFreeSpinStart.Get() && !model->isFreeSpinEnd.Get()) {
    m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, true, kFreeSpinLook);
  }
  if (hideHighlightSymbols) HideHighlightPanel();
}

Routine Slot3::ShowStickySymbolsForRespin(Extras extras, int startIndex,
                                          bool /*showHighlightPanel*/) {
  // Started rather than awaited, so that the held looks below need not wait for the base routine
  // to finish. It is told to show no highlight panel, whatever the caller asked for.
  const RoutineHandle placing =
      StartRoutine(VeskSlotMachine::ShowStickySymbolsForRespin(extras, startIndex, false));
  const SymbolState held = model->isFreeSpin.Get() ? SymbolState::ETC_2 : SymbolState::ETC_1;
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController, {.includeSticky = true})) {
    // The board's part of the extras begins at `startIndex` and is in server order: with a start
    // of 15, the cell with server index 4 is read from entry 19. Zero means that the cell is not
    // held.
    if (extras.Get(startIndex + model->board().ServerIndex(cell)) == 0) continue;
    // The remainder picks one of the looks 0 to 2; a draw of 7 gives look 1.
    symbol->SetState(held, Random::Range(1, 9) % kStickyLookCount);
  }
  co_await placing;
}

void Slot3::LoadSymbols() {
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, false, kNormalLook);
  VeskSlotMachine::LoadSymbols();
  HideHighlightPanel();
  // Leaves out the first and the last reel: of five reels, 1, 2 and 3 are set. Written as a sum on
  // the left, the test also holds for fewer than three reels, where nothing is set.
  for (int reel = 1; reel + 1 < m_ReelController->GetCount(); ++reel) {
    m_ReelController->GetReel(reel).SetAllSymbolsState(FS_SYMBOL_INDEX, SymbolState::HIT);
  }
}

// ---- Popups

Routine Slot3::HaskarnAnimation() {
  return ShowPopup<Slot3_HaskarnPopup>(kHaskarnPopup, m_HaskarnWaitDelay);
}

void Slot3::PlayHaskarnFX() { PlaySound("m_HaskarnSFX"); }

RunPopups Slot3::GetRunPopups() const {
  return {.start = {.templateName = "FreespinsPopup", .keepsCount = true}};
}

// The board is kept before the popup, which comes after a pause and in silence.
Routine Slot3::OpenFreeGamePopup() {
  SaveSymbols();
  co_await Seconds(kPauseBeforeFreeSpins);
  SoundManager::Instance().StopBGM();
  StopScatterSFX();
  co_await ShowRunPopup(RunPopupKind::Start);
}

Routine Slot3::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  StopLoopHitSymbolsAndDrawPaylines();
  ClearPaylines();
  // The result is gone from here on, so code that runs later must test for it, as EndSpinState
  // does. The lines are cleared first, while it is still there.
  model->spinResult.reset();
  co_await ShowPopup<Slot3_CongratulationsPopup>(kResultPopup, winCoins, model->totalBet.Get(),
                                                 kResultPopupSeconds);
  StopLoopHitSymbolsAndDrawPaylines();
  co_await Seconds(kPauseAfterFreeSpins);
}

int Slot3::GetResultPopupType() const {
  return static_cast<int>(
      ResultButtonsFor(model->totalFreespinWinCoin.Get(), model->totalBet.Get()));
}

}  // namespace lumora
