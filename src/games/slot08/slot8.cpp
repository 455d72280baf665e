/*
 * Adds a wild stack, scatter marks, free spins with a choice of kind, and its own sounds to the
 * base slot machine. ResultState leads: it upgrades the middle reel, lets the base class show the
 * result, and then opens the popup for added spins or for a pending choice. OpenFreeSpinPopup asks
 * the popup for a kind, sends it, and plays the answer as the first free spin. The popup hands its
 * pick back through m_chosen, while the model holds the counts that the methods share.
 */
#include "games/slot08/slot8.h"

#include <algorithm>

#include "games/slot08/slot8_displays.h"
#include "games/slot08/slot8_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/runs/choice.h"

namespace lumora {
namespace {

// In `extras`.
constexpr int kSpinsWonIndex = 0;
constexpr int kWildValueIndex = 1;

constexpr int kScatterLine = -1;
constexpr int kFirstSpinSoundPercent = 51;
constexpr int kStopListAPercent = 71;
constexpr float kFreeSpinStopVolume = 0.5f;
constexpr float kPauseAfterPopup = 0.5f;

struct WildStep {
  int symbolID;
  const char* animation;
};

// Must stay in ascending order of symbol, because ShowRandomWildAnimation stops at the first step
// above the value. The position also picks the sound from "sfxWildChange", so the two lists have
// to match.
constexpr WildStep kWildSteps[] = {{Slot8::_1X_WILD_SYMBOL_INDEX, "setwild"},
                                   {Slot8::_2X_WILD_SYMBOL_INDEX, "trans2x"},
                                   {Slot8::_3X_WILD_SYMBOL_INDEX, "trans3x"},
                                   {Slot8::_5X_WILD_SYMBOL_INDEX, "trans5x"}};
constexpr int kWildStackReel = 2;
constexpr float kWildFlashDelay = 0.05f;
constexpr float kWildCoverDelay = 0.1f;
constexpr float kWildSwapDelay = 0.3f;
constexpr float kWildSettleSeconds = 0.2f;
constexpr float kWildStepPause = 1;

int RandomPercent() { return Random::Range(0, 100); }

}  // namespace

LUMORA_COMPONENT(Slot8);

void Slot8::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("freespinMode_1x", freespinMode_1x);
  b.Field("freespinMode_2x", freespinMode_2x);
  b.Field("freespinMode_3x", freespinMode_3x);
  b.Field("useCommonFreespinResultPopup", useCommonFreespinResultPopup);
  b.Field("wildCommon", wildCommon);
  b.Field("wildChange", wildChange);
}

bool Slot8::GetChance(int percent) { return percent >= RandomPercent(); }

void Slot8::OnCreate() {
  VeskSlotMachine::OnCreate();
  // Both overlays stay hidden until a wild result turns them on.
  wildCommon->SetNodeActive(false);
  wildChange->SetNodeActive(false);
}

void Slot8::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  CachePopup(*this, {POPUP_FREESPIN});
  m_WildStackReel = m_ReelController->GetReel(kWildStackReel);
  activeFreespinHudAfterPopup = true;
  SoundManager::Instance().AddCachedAudioClip(Sounds("reelStopListA"));
  SoundManager::Instance().AddCachedAudioClip(Sounds("reelStopListB"));
  // Comes last, because it releases EnterState, which may open the popup cached above.
  m_bCompleteEntry = true;
}

// This state starts before the popups are cached.
Routine Slot8::EnterState() {
  co_await Until([this] { return m_bCompleteEntry; });
  if (IsChoicePending(*this)) co_await OpenFreeSpinPopup(/*reentry=*/true);
  m_State = SlotState::IdleState;
}

// ---- Sounds

void Slot8::PlaySpinSFX() {
  // Emptying the field along with the stop means that a win sound is stopped by one spin only.
  if (const auto playing = std::exchange(m_PaylineWinSFX, {})) StopSFX(*playing);
  spinSFX = SoundAt(Sounds("reelSpinSFXList"), RandomPercent() < kFirstSpinSoundPercent ? 0 : 1);
  VeskSlotMachine::PlaySpinSFX();
}

void Slot8::OnReelSlowdownEndHandler(int reelIndex, Reel& /*reel*/) {
  // One list serves all the reels of a spin: it is drawn when reel 0 stops, and the later reels
  // take their own entry from it. The null test covers a first stop that isn't reel 0's.
  if (reelIndex == 0 || !m_CurrentReelStopList) {
    m_CurrentReelStopList =
        RandomPercent() < kStopListAPercent ? &Sounds("reelStopListA") : &Sounds("reelStopListB");
  }
  PlaySFX(SoundAt(*m_CurrentReelStopList, reelIndex),
          {.volume = model->isFreeSpin.Get() ? kFreeSpinStopVolume : 1});
}

void Slot8::DrawPaylinesAll() {
  PlaySymbolWinSfxForPaylineAll();
  VeskSlotMachine::DrawPaylinesAll();
}

void Slot8::PlaySymbolWinSfxForPaylineAll() {
  if (model->spinResult) PlayPaylineWinSfx(HitCellsOf(*model->spinResult));
}

// The best symbol that pays has the say.
void Slot8::PlayPaylineWinSfx(const RowsByReel& hitIndexList) {
  // A result without hit cells leaves the last sound as it was.
  if (!hitIndexList) return;
  const auto pays = [this, cells = CellsOf(hitIndexList)](int id) {
    return std::ranges::any_of(cells, [&](SymbolCoord cell) {
      const Ref<Symbol> symbol = m_ReelController->FindSymbol(cell);
      return symbol && symbol->ID() == id;
    });
  };
  // The tests run from Santa down to the deer, so a board that pays on deer and tree plays the
  // tree's sound. The clip is kept so that PlaySpinSFX can cut it off.
  m_PaylineWinSFX = pays(SYMBOL_SANTA)  ? Sound("paywin_santa")
                    : pays(SYMBOL_TREE) ? Sound("paywin_tree")
                    : pays(SYMBOL_BELL) ? Sound("paywin_bell")
                    : pays(SYMBOL_DEER) ? Sound("paywin_deer")
                                        : Sound("paywin_normal");
  // Drawing the lines again restarts the clip instead of laying a second one over it.
  StopSFX(*m_PaylineWinSFX);
  PlaySFX(*m_PaylineWinSFX);
}

// ---- The result

Routine Slot8::ResultState() {
  const SpinResult result = model->spinResult.value();
  // Without a paying line the stack is left alone, whatever wild the result names.
  if (!result.paylineHitDataList.empty()) {
    co_await Inline(ShowRandomWildAnimation(result.extras.Get(kWildValueIndex)));
  }
  // Runs after the wilds are in place, so the base class presents the upgraded reel.
  co_await VeskSlotMachine::ResultState();

  // After a choice the model tells of the first free spin, whose reels are still turning.
  if (model->isExtraFreeSpinStart.Get() && !HasFreshResult()) {
    co_await ShowSlot8ScatterSymbols(/*playSFX=*/false);
    co_await OpenExtraFSPopup();
  }
  // A respin keeps the model from starting the run, and so the engine from offering the choice.
  if (!model->isFreeSpin.Get() && IsChoicePending(*this)) {
    // Has to come before the scatter display and the reset, which change the board that is being
    // saved.
    if (saveBeforeFreespinSymbols) SaveSymbols();
    co_await ShowSlot8ScatterSymbols(/*playSFX=*/true);
    StopLoopHitSymbolsAndDrawPaylines();
    ResetSymbols(true);
    co_await OpenFreeSpinPopup(/*reentry=*/false);
  }
  m_State = SlotState::EndResultState;
}

// Steps up through every wild that the value reaches.
Routine Slot8::ShowRandomWildAnimation(int64_t randomWild) {
  // Values below the 1x wild mean that there is no stack to show.
  if (randomWild < _1X_WILD_SYMBOL_INDEX) co_return;
  wildChange->SetAlpha(0);
  wildChange->SetNodeActive(true);
  for (int step = 0; step < std::ssize(kWildSteps); ++step) {
    // A value of 8192 plays the steps for 2048, 4096 and 8192 and breaks at 16384, which leaves
    // the reel full of 3x wilds.
    if (randomWild < kWildSteps[step].symbolID) break;
    co_await ChangeWildSymbols(step);
    co_await Seconds(kWildStepPause);
  }
  // Puts the overlay back to its setup pose, so the next stack doesn't begin on the last frame of
  // this one.
  wildChange->SetAlpha(0);
  wildChange->SetToSetupPose();
  wildChange->ClearTracks();
  wildChange->SetNodeActive(false);
  wildCommon->ClearTrack();
  co_await NextFrame();
}

Routine Slot8::ChangeWildSymbols(int step) {
  wildCommon->SetNodeActive(true);
  wildCommon->Reset();
  wildCommon->Play("wild_fx");
  // Hidden for the first 0.05 seconds after the animation has started, and only then shown.
  wildCommon->SetAlpha(0);
  PlaySound("sfxWildCommon");
  PlaySFX(SoundAt(Sounds("sfxWildChange"), step));
  co_await Seconds(kWildFlashDelay);
  wildCommon->SetAlpha(1);
  wildChange->Play(kWildSteps[step].animation);
  co_await Seconds(kWildCoverDelay);
  wildChange->SetAlpha(1);
  co_await Seconds(kWildSwapDelay);
  // The symbols change 0.3 seconds after the overlay has become opaque, 0.45 seconds into the
  // step. Every active row gets the same wild.
  for (int row = 0; row < m_WildStackReel->activeSymbolCount(); ++row) {
    m_WildStackReel->SetSymbol(row, kWildSteps[step].symbolID);
  }
  co_await Seconds(kWildSettleSeconds);
  co_await NextFrame();
}

// ---- Scatters

Routine Slot8::ShowScatterSymbols() {
  if (!model->isFreeSpinEnd.Get()) co_await ShowSlot8ScatterSymbols(/*playSFX=*/true);
}

Routine Slot8::ShowSlot8ScatterSymbols(bool playSFX) {
  // The old states and lines go first; done later, this would wipe out the marks that
  // MarkScatterPay sets.
  ResetSymbols(false);
  ClearPaylines();
  if (model->spinResult) MarkScatterPay(model->spinResult->paylineHitDataList);
  ShowHighlightPanel();
  if (playSFX) PlayScatterHitSFX();
  // Only the variant with sound holds the board for the symbol animation; the silent one goes on
  // with a wait of zero.
  co_await Seconds(playSFX ? symbolAnimationTime : 0);
}

// Scatters pay under line -1 instead of a real payline. With no such pay, or one without
// positions, the board stays unmarked.
void Slot8::MarkScatterPay(const SharedList<PaylineHitInfo>& pays) {
  const auto pay = std::ranges::find(pays, kScatterLine, &PaylineHitInfo::line);
  if (pay == pays.end() || !pay->reelPositionList) return;
  m_ReelController->SetSymbolsStateOnAllReels(pay->reelPositionList, SymbolState::ETC_1,
                                              /*ignoreStickySymbols=*/false);
  if (const auto markers = m_paylines.As<Slot8_ObjectPaylines>()) {
    markers->Draw(pay->reelPositionList, /*clear=*/true);
  }
}

void Slot8::SaveSymbols() {
  VeskSlotMachine::SaveSymbols();
  // The pays are saved with the symbols because the free spins put other results in the model.
  if (model->spinResult) _savedHitList = model->spinResult->paylineHitDataList;
}

void Slot8::LoadSymbols() {
  VeskSlotMachine::LoadSymbols();
  // Hands the saved pays over and empties the field, so a second load marks nothing.
  MarkScatterPay(std::exchange(_savedHitList, {}));
}

// ---- Free spins

// The answer to the choice is the first free spin.
Routine Slot8::OpenFreeSpinPopup(bool reentry) {
  // On reentry the number of spins won comes from the data the player entered with, not from a
  // spin result.
  const Extras extras = reentry ? model->enterExtras : model->spinResult.value().extras;
  co_await Inline(AskForKind(static_cast<int>(extras.Get(kSpinsWonIndex))));

  // The model is put on spin 1 of the chosen number before the request, and ShowProgress reads
  // these values once the answer is in.
  model->isFreeSpinStart.Set(true);
  model->freeSpinCount.Set(1);
  model->freeSpins.Set(m_chosen.spins);
  PlaySound("sfxFreespinSelect");
  const Json answer = co_await SendChoice(this, m_chosen.kind);

  UseModeOfKind(m_chosen.kind);
  ShowProgress(model->freeSpinCount.Get());
  co_await Seconds(kPauseAfterPopup);
  PlayFreespinBGM();
  if (reentry) m_State = SlotState::IdleState;  // No spin starts in the enter state.
  SpinAnswer(*this, answer);
}

Routine Slot8::AskForKind(int spinsWon) {
  // This is no coroutine itself, so the old choice is cleared at the call, before the popup's
  // routine runs. The popup's callback then fills in the new one.
  m_chosen = {};
  return ShowPopupWith<Slot8_FSPopup>(POPUP_FREESPIN, [this, spinsWon](Slot8_FSPopup& popup) {
    StopScatterSFX();
    SoundManager::Instance().StopBGM();
    PlaySound("sfxFreespinPopup");
    popup.Open(spinsWon, {this, [this](int kind, int spins) { m_chosen = {kind, spins}; }});
  });
}

void Slot8::UseModeOfKind(int kind) {
  switch (kind) {
    case 1: SetMode(freespinMode_1x); break;
    case 2: SetMode(freespinMode_2x); break;
    case 3: SetMode(freespinMode_3x); break;
    // An unknown kind keeps the current mode, which is then recorded as the free spin mode.
    default: break;
  }
  freespinMode = GetMode();
}

void Slot8::HandlingReentryFreespins() {
  // Only a run that is being continued gets its mode, music, count and winnings restored here.
  if (prevFreespinsHandleType != ReentryFreespinsType::CONTINUE) return;
  UseModeOfKind(model->freekind.Get());
  PlayFreespinBGM();
  ShowProgress(model->freeSpinCount.Get());
  OnWinSpin(model->totalFreespinWinCoin.Get());
}

// Spins that the first free spin adds are not given away before their popup.
void Slot8::SetFreespins(bool active, int cnt, int totalCnt) {
  if (model->freeSpinCount.Get() == 1 && model->isExtraFreeSpinStart.Get()) return;
  VeskSlotMachine::SetFreespins(active, cnt, totalCnt);
}

void Slot8::ShowProgress(int current) {
  // Goes straight to the base class, past the check in SetFreespins, which would swallow the count
  // during a first spin that adds more.
  VeskSlotMachine::SetFreespins(true, current, model->freeSpins.Get());
}

Routine Slot8::OpenExtraFSPopup() {
  StopScatterSFX();
  co_await ShowPopupWith<Slot8_FSPopup>(POPUP_FREESPIN, [this](Slot8_FSPopup& popup) {
    // Paused, not stopped, so that the run's music can resume after the popup.
    SoundManager::Instance().PauseBGM();
    PlaySound("sfxMoreGame");
    popup.Extra(model->extraFreeSpins.Get());
  });
  ShowProgress(model->freeSpinCount.Get() + 1);
  co_await Seconds(kPauseAfterPopup);
  SoundManager::Instance().ResumeBGM();
}

// With the shared result popup, the game's sound and popup are not used.
RunPopups Slot8::GetRunPopups() const {
  if (useCommonFreespinResultPopup) return {};
  return {.result = {.templateName = "slot8_FreeSpinResultPopup",
                     .sound = "sfxFreeResult",
                     .music = PopupMusic::Stop}};
}

}  // namespace lumora
