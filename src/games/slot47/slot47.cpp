#include "games/slot47/slot47.h"

#include <utility>

#include "framework/json/json_wrapper.h"
#include "games/slot47/slot47_popups.h"
#include "platform/routines/signal.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/board/cell_table.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/runs/choice.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kChoicePopupSeconds = 30;
constexpr float kResultPopupSeconds = 30;
constexpr float kExtraPopupSeconds = 3.5f;
constexpr float kStickyRaise = 0.18f;  // Over the reel's centre.
constexpr float kStickyPause = 2.1f;
constexpr int kNormalSpinSoundCount = 3;  // Of the list, the first ones are picked from.
constexpr int kMostScatterMisses = 2;     // Three of five reels start free spins.

}  // namespace

LUMORA_COMPONENT(Slot47);

void Slot47::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_norWinSndIdx", _norWinSndIdx);
}

int Slot47::StickyIdOf(int value) {
  switch (value) {
    case 2048: return 16384;
    case 8192: return 32768;
    default: return value;
  }
}

bool Slot47::InStickyKind() const {
  return model->isFreeSpin.Get() && model->freekind.Get() == kStickyKind;
}

// ---- Entering and leaving

void Slot47::InitData() {
  _spinBGMIdx = 0;
  _hasExtraFSAfterFSChoice = false;
  _pauseFreespinBGM = true;
  _extraFSCount = 0;
}

void Slot47::OnSlotMachineEnter() {
  InitData();
  static constexpr PopupEntry kPopups[] = {{SLOT_FREESPIN_POPUP_ID, {}, /*dim=*/0.0f},
                                           {SLOT_FREESPIN_RESULT_POPUP_ID, {}, /*dim=*/0.0f}};
  CachePopups(*this, kPopups);
  // A scatter lights while three can still be had: on reel 3 after one, on reel 4 after two.
  m_scatters = LandingCue({.symbol = OfRole(*this, SymbolRole::Scatter),
                           .lights = MissesAtMost(kMostScatterMisses),
                           .state = SymbolState::APPEAR,
                           .sounds = {Sound("_sndScatterAppear")},
                           .soundPerSymbol = true,
                           .quietOnForcedStop = false});
  Watch(m_scatters);
  VeskSlotMachine::OnSlotMachineEnter();
}

void Slot47::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  StopAllRoutines();
}

// A pick that was left open when the player went is offered again.
Routine Slot47::EnterState() {
  co_await NextFrame();
  if (IsChoicePending(*this)) {
    co_await OpenFreeGamePopup();
    ShowFreeSpinCounts();
  }
  if (m_State == SlotState::EnterState) m_State = SlotState::IdleState;
}

bool Slot47::IsKind(int kind) const {
  return kind >= kFirstKind && kind <= kLastKind && kind < model->reelStripList().size();
}

// A run that goes on plays on the strips of its kind. One of a kind that the game does not have
// cannot be played on: the player is told, and the game stays behind the alert until it is left.
void Slot47::HandlingReentryFreespins() {
  if (IsChoicePending(*this)) return;
  if (prevFreespinsHandleType == ReentryFreespinsType::CONTINUE) {
    const int kind = model->freekind.Get();
    if (!IsKind(kind)) {
      preventStateTransition = true;
      slotHandler->OnSlotFailure("The run of free spins could not be resumed.");
      return;
    }
    freespinMode = model->reelStripList()[kind].id;
  }
  VeskSlotMachine::HandlingReentryFreespins();
}

// Only the normal music comes with a mode: a run's music starts with its next spin, and after the
// normal music it must start anew there.
void Slot47::OnChangeMode(const std::string& mode) {
  if (mode != normalMode) return;
  PlayNormalBGM();
  _pauseFreespinBGM = true;
}

// ---- The spin

Routine Slot47::SpinState() {
  if (InStickyKind()) RemoveAllStickySymbols();
  co_await VeskSlotMachine::SpinState();
}

ReelStrips Slot47::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  if (model->isFreeSpin.Get()) PrepareData();
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

// Spins that the pick brought beyond those won are told as spins added by the first free spin.
void Slot47::PrepareData() {
  if (_hasExtraFSAfterFSChoice) {
    model->isExtraFreeSpinStart.Set(true);
    model->extraFreeSpins.Set(_extraFSCount);
  }
  _hasExtraFSAfterFSChoice = false;
}

// ---- The result

// The sticky lanterns of the second kind are set before the win is shown.
Routine Slot47::ResultState() {
  const SpinResult result = BeginResult();
  StartBigWin(result);
  if (InStickyKind() && !result.extras.empty()) {
    co_await StartRoutine(AddStickySymbol(result), "AddStickySymbol");
  }
  co_await Inline(ShowWins(result));
  co_await Inline(AwaitBigWin());
  co_await Inline(EndResult(result, CoinsToCredit(result)));
}

Routine Slot47::AddStickySymbol(SpinResult result) {
  const Board board = model->board();
  for (int column = 0; column < m_ReelController->GetCount(); ++column) {
    const int64_t value = TableValue(result.extras, board, {column, 0});
    // A value that names no symbol of the game is dropped, as 0 is.
    if (value == 0 || !std::in_range<int>(value)) continue;
    const int id = StickyIdOf(static_cast<int>(value));
    if (!model->DefinesSymbol(id)) continue;
    Reel& reel = m_ReelController->GetReel(column);
    const Vec3 centre = reel.GetNode().WorldPosition();
    reel.AddStickySymbol(0, id, Vec2(centre.x, centre.y + kStickyRaise), /*overwrite=*/true,
                         /*isLocalPosition=*/false);
  }
  PlayStickySFX();
  co_await Seconds(kStickyPause);
}

// The sticky lanterns go before the symbols from before the run come back.
void Slot47::RestoreSymbolsAfterFreeSpins() {
  RemoveAllStickySymbols();
  VeskSlotMachine::RestoreSymbolsAfterFreeSpins();
}

// ---- Free spins

// The pick's answer is the first free spin of the kind picked, spun without a bet or a request.
Routine Slot47::OpenFreeGamePopup() {
  _freespinChoiceData.reset();
  _hasExtraFSAfterFSChoice = false;
  _extraFSCount = 0;
  StopScatterSFX();

  const Reply<int> choice;
  const auto shown = std::make_shared<Ref<Slot47_FreespinChoicePopup>>();
  RoutineHandle showing = StartRoutine(ShowPopupWith<Slot47_FreespinChoicePopup>(
      SLOT_FREESPIN_POPUP_ID, [this, choice, shown](Slot47_FreespinChoicePopup& popup) {
        *shown = &popup;
        popup.Init(kChoicePopupSeconds, choice.Setter<int>(), {});
        PlaySound("_sndFSChoicePopup");
      }));
  co_await Until([choice, showing] { return choice.IsSet() || !showing.IsRunning(); });
  if (!choice.IsSet()) {
    // Without its popup the kind cannot be picked; the run waits for the next visit.
    slotHandler->OnSlotFailure("The choice of free spins could not be shown.");
    co_await Reply<Json>{};
  }

  const int kind = choice.Get();
  if (IsKind(kind)) freespinMode = model->reelStripList()[kind].id;
  // The answer is waited for even when the popup has closed itself meanwhile.
  const Json answer = co_await SendChoice(this, kind);
  _freespinChoiceData = answer;
  _extraFSCount = JsonWrapper::GetInt(answer, "freespin") - model->freeSpins.Get();
  _hasExtraFSAfterFSChoice = _extraFSCount > 0;
  if (*shown) (*shown)->ReceiveChoiceResult();
  co_await showing;

  SetMode(freespinMode);
  if (m_State == SlotState::EnterState) m_State = SlotState::IdleState;  // Or no spin starts.
  SpinAnswer(*this, *_freespinChoiceData);
  co_await NextFrame();
}

// The spins added are told by the words alone, without their number.
RunPopups Slot47::GetRunPopups() const {
  return {.extra = {.templateName = SLOT_FREESPIN_EXTRA_POPUP_ID,
                    .dim = 0,
                    .closeAfter = kExtraPopupSeconds,
                    .keepsCount = true,
                    .sound = "_sndFSExtraPopup",
                    .stopsScatterSound = true}};
}

// The popup's look and sound go by whether the run won its total bet.
Routine Slot47::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  const Coins totalBet = model->totalBet.Get();
  const int kind = winCoins >= totalBet ? 1 : 0;
  co_await ShowPopupWith<Slot47_FreespinResultPopup>(
      SLOT_FREESPIN_RESULT_POPUP_ID,
      [this, winCoins, totalBet, kind](Slot47_FreespinResultPopup& popup) {
        popup.Init(winCoins, totalBet, kind, kResultPopupSeconds);
        SoundManager::Instance().StopBGM();
        PlaySFX(SoundAt(Sounds("_sndArrFSResultPopup"), kind));
      });
}

// ---- Sounds

// Paid spins take a spin sound at random and the next loop track; a run starts its music again
// where it was stopped.
void Slot47::PlaySpinSFX() {
  StopSpinBGM();
  if (!model->isFreeSpin.Get() || model->isFreeSpinEnd.Get()) {
    const SoundList& spins = Sounds("_sndArrNormalSpinSFX");
    const SoundList first(spins.begin(),
                          spins.begin() + std::min<int>(kNormalSpinSoundCount, std::ssize(spins)));
    const SFXAudioClipInfo picked = RandomSound(first);
    const SoundList& loops = Sounds("_sndArrSpinBGM");
    if (!loops.empty()) _spinBGMIdx = (_spinBGMIdx + 1) % std::ssize(loops);
    PlaySFX(picked);
    PlaySFX(SoundAt(loops, _spinBGMIdx));
  } else {
    if (_pauseFreespinBGM) PlayFreespinBGM();
    PlaySound("_sndFreegameSpinSFX");
  }
}

void Slot47::StopSpinBGM() { StopSFX(SoundAt(Sounds("_sndArrSpinBGM"), _spinBGMIdx)); }

void Slot47::PlayFreespinBGM() {
  _pauseFreespinBGM = false;
  VeskSlotMachine::PlayFreespinBGM();
}

void Slot47::StopFreespinBGM() {
  SoundManager::Instance().StopBGM();
  _pauseFreespinBGM = true;
}

void Slot47::StopBGM() {
  if (model->isFreeSpin.Get() && !model->isFreeSpinStart.Get()) {
    StopFreespinBGM();
  } else {
    StopSpinBGM();
  }
}

void Slot47::PlayIntroSFX() {
  if (!model->isFreeSpin.Get()) VeskSlotMachine::PlayIntroSFX();
}

void Slot47::PlayWinSFX() {
  PlaySFX(SoundAt(Sounds("_sndNormalWinCoin"), _norWinSndIdx), {.repeat = kEndlessRepeat});
}

void Slot47::StopWinSFX() { StopSFX(SoundAt(Sounds("_sndNormalWinCoin"), _norWinSndIdx)); }

void Slot47::ResetSymbolsExceptSomething() {
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int row = 0; row < reel->activeSymbolCount(); ++row) {
      Symbol& symbol = reel->GetSymbol(row);
      if (!symbol.wild && !symbol.scatter) symbol.SetState(SymbolState::NORMAL);
    }
  }
}

}  // namespace lumora
