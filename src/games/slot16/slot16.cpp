/*
 * Runs the machine's spins, its respin runs and the opening of its free games. Spin hands the held
 * cells to the engine, and as the reels stop, OnReelSlowdownEndHandler decides whether the last
 * open reel waits. ResultState then updates `m_held`, starts a jackpot or big win beside the win
 * display and settles the result. RespinCoroutine shows the stars just held, which ResultState
 * left for it in `m_heldStep`. The floating stars made on entry serve both the respins and the
 * start of free games, so both uses set their place and scale afresh.
 */
#include "games/slot16/slot16.h"

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot16/slot16_jackpot_hud.h"
#include "games/slot16/slot16_popups.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr int kLastReel = 8;
constexpr int kAnticipationTrigger = 7;
constexpr int kLeastStarsToAnticipate = 3;
constexpr float kAnticipationSeconds = 2;
constexpr float kRespinPopupSeconds = 3;
constexpr float kPopupSeconds = 30;
constexpr float kNoDim = 0;

// A held star is announced by a large star that rises and settles into its cell.
constexpr float kHeldStarScale = 3.5f;
constexpr Vec3 kHeldStarRise{0, 0.8f, 0};
constexpr float kHeldStarRiseSeconds = 0.4f;
// The settling starts at 0.2 seconds, halfway through the rise of 0.4, and ends at 0.7, so the
// star rests in its cell for another 0.7 until it is hidden at 1.4.
constexpr float kHeldStarSettleAfter = 0.2f;
constexpr float kHeldStarSettleSeconds = 0.5f;
constexpr float kHeldStarsShownFor = 1.4f;
constexpr float kHeldCellsMarkedAfter = 2;
constexpr float kHeldCellsLitFor = 2;

// At the start of free games a star grows into every cell, one after another.
constexpr float kFreeStarScale = 0.01f;
constexpr float kFreeStarStagger = 0.2f;
constexpr float kFreeStarSeconds = 0.5f;
// The ninth star starts at 8 x 0.2 = 1.6 seconds and lands at 2.1, which leaves 0.9 before all are
// hidden. A longer stagger or growth needs a longer showing, or the last stars would vanish in
// flight.
constexpr float kFreeStarsShownFor = 3;

// Looser than the rule of `m_held`, which takes only the star's own 128: an entry above 0 gets an
// overlay, 0 or less gets none.
bool ShowsMark(int64_t entry) { return entry > 0; }

// Gives null for an index outside the list, so a list bound with fewer entries, or none, just
// leaves its effect out.
template <class T>
const T* EntryAt(const std::vector<T>& list, int index) {
  return index >= 0 && index < std::ssize(list) ? &list[index] : nullptr;
}

}  // namespace

LUMORA_COMPONENT(Slot16);
LUMORA_COMPONENT(Slot1016);
LUMORA_COMPONENT(Slot16_JackpotHUD);

void Slot16::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("FloatingLayer", FloatingLayer);
  b.Field("FreeSpinBG", FreeSpinBG);
  b.Field("jackpotEffect", jackpotEffect);
  b.Field("m_Jackpot_text", m_Jackpot_text);
  b.Field("m_ReelAccel", m_ReelAccel);
  b.Field("m_StickySymbol", m_StickySymbol);
  b.Handler("OnStartReelAccHandler", &Slot16::OnStartReelAccHandler);
}

// ---- Entering

void Slot16::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  initFloatingJackpotSymbol();
  MarkHeldCells();  // None, unless a run was restored.
  newjackpotSymbolIndex.clear();
}

// Rebuilds the whole list from `m_held`, so it has to be called again after a change of that.
void Slot16::MarkHeldCells() {
  jackpotSymbolIndexArray.assign(kCellCount, 0);
  for (int cell = 0; cell < kCellCount; ++cell) jackpotSymbolIndexArray[cell] = m_held.IsHeld(cell);
}

// Makes a hidden star for each cell. A reel's local position is used as it is for the star's, so
// the two coincide only while `FloatingLayer` and the reels' parent share origin and scale. A star
// that can't be had stays null.
void Slot16::initFloatingJackpotSymbol() {
  for (int i = 0; i < kCellCount; ++i) {
    FloatingSymbol& floating = FloatingSymbolArray[i];
    floating.go = AssetBundleManager::Instance().GetSceneObject(model->assetBundleName,
                                                                "FloatingSymbol", FloatingLayer);
    if (!floating.go) continue;
    floating.go->SetActive(false);
    if (i < m_ReelController->GetCount()) {
      floating.ReelPos = m_ReelController->GetReel(i).GetNode().LocalPosition();
    }
    floating.ReSpinPos = Vec3(0);
    floating.go->SetLocalPosition(floating.ReelPos);
  }
}

void Slot16::HandlingReentryFreespins() {
  if (FreeSpinBG) FreeSpinBG->SetActive(true);
  VeskSlotMachine::HandlingReentryFreespins();
}

// A run that was under way holds its stars again, without announcing them.
void Slot16::HandlingReentryRespin() {
  VeskSlotMachine::HandlingReentryRespin();
  const Extras extras = HeldExtras();
  m_held.Restore(extras);
  MarkHeldCells();
  for (int cell = 0; cell < m_ReelController->GetCount(); ++cell) {
    if (m_held.IsHeld(cell)) m_ReelController->GetReel(cell).ReplaceSymbol(0, JACKPOT_SYMBOL_INDEX);
  }
  ShowHeldOverlays(extras);
}

// The last result's, or after a restart those that the run was entered with.
Extras Slot16::HeldExtras() const {
  return model->spinResult ? model->spinResult->extras : model->enterExtras;
}

// ---- The spin

// The respin that resumes a run holds the cells that it was entered with.
void Slot16::Spin(SpinOptions options) {
  if (model->isRespinTrigger()) {
    options.reelIndexFlag = m_held.SpinFlags(HeldExtras());
  } else {
    // ShowHeldOverlays only switches overlays on; a spin outside a run is where they go dark.
    for (const Ref<Node>& overlay : m_StickySymbol) overlay->SetActive(false);
  }
  // Puts every plate back to its text: entry i belongs to 4 + i stars, so six entries cover 4 to
  // 9.
  for (int i = 0; i < std::ssize(jackpotEffect); ++i) ShowJackpotEffect(kLeastLitStars + i, false);
  isAceelSound = false;
  VeskSlotMachine::Spin(std::move(options));
}

void Slot16::PlaySpinSFX() {
  if (model->isRespinTrigger()) {
    PlaySound("ReSpinBGM", {.repeat = 2});
  } else if (GetMode() != freespinMode) {
    // One draw serves both lists, so the two sounds share an index. The index isn't kept, which is
    // why ResultState stops the whole of `ReelSpinOn`.
    const int k = Random::Range(0, 3);
    PlaySFX(SoundAt(Sounds("ReelSpinStart"), k));
    PlaySFX(SoundAt(Sounds("ReelSpinOn"), k));
  }
}

void Slot16::OnStartReelAccHandler(int /*reelIndex*/) {
  StopSound("ReelAcc");
  PlaySound("ReelAcc");
  isAceelSound = true;
}

// A reel waits longer while three stars or more have landed before it.
void Slot16::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  if (reelIndex == kLastReel || !isAceelSound) StopSound("ReelAcc");
  for (const Ref<Node>& frame : m_ReelAccel) frame->SetActive(false);
  if (reel.GetSymbol(0).ID() == JACKPOT_SYMBOL_INDEX) PlaySound("JackpotWaitSFX");

  // On an ordinary spin this happens as reel 7 stops: with stars on three of reels 0 to 7, reel 8
  // gets two more seconds, its frame and the waiting sound. It hangs on the earlier reel's stop
  // because the last one must still be turning to be held back.
  if (reelIndex == showJackpotAccelIndex && getIndexJackSymCnt() >= kLeastStarsToAnticipate) {
    m_ReelController->SetAdditionalDurationTimeOnce(lastJackpotIndex, kAnticipationSeconds);
    if (const Ref<Node>* frame = EntryAt(m_ReelAccel, lastJackpotIndex)) (*frame)->SetActive(true);
    StopSound("ReSpinBGM");
    PlaySound("ReelAcc");
  }
  if (reelIndex == kLastReel) StopSound("ReSpinBGM");
  if (reelIndex == lastJackpotIndex && model->isRespin() && model->spinResult) {
    FollowOpenCells(*model->spinResult);
  }
}

// The last two open cells of this result are the ones that wait in the next respin.
void Slot16::FollowOpenCells(const SpinResult& result) {
  int found = 0;
  // Counts down from reel 8. With stars on 8, 6 and 3, reel 7 becomes the one that waits and reel
  // 5 the one whose stop decides it. With fewer than two open cells, a place that isn't found
  // keeps its old value.
  for (int reel = kLastReel; reel >= 0 && found < 2; --reel) {
    if (IsStarAt(result, reel)) continue;
    (found++ == 0 ? lastJackpotIndex : showJackpotAccelIndex) = reel;
  }
}

bool Slot16::IsStarAt(const SpinResult& result, int reel) const {
  if (reel >= result.symbols.size()) return false;
  const SharedList<int>& column = result.symbols[reel];
  return column.size() > 0 && column[0] == JACKPOT_SYMBOL_INDEX;
}

int Slot16::getJackSymCnt() const {
  if (!model->spinResult) return 0;
  int stars = 0;
  for (int reel = 0; reel <= kLastReel; ++reel) stars += IsStarAt(*model->spinResult, reel);
  return stars;
}

// Leaves out reel 8 and reads the result, not the reels on screen, so it can be asked while they
// still turn.
int Slot16::getIndexJackSymCnt() const {
  if (!model->spinResult) return 0;
  int stars = 0;
  for (int reel = 0; reel < kLastReel; ++reel) stars += IsStarAt(*model->spinResult, reel);
  return stars;
}

// ---- The result

// Five stars or more at the end of a run, or in a free game, win their jackpot in place of the
// big win. The spins of a run credit nothing until it ends, which credits its total.
Routine Slot16::ResultState() {
  const SpinResult result = MakeResultCurrent();
  const HeldStep held = setReSpinSymbolAniIndex(result);
  StopSound("ReelAcc");
  for (const SFXAudioClipInfo& sound : Sounds("ReelSpinOn")) StopSFX(sound);
  StopSound("ReSpinBGM");
  RemoveSpentStickySymbols();

  const Coins win = WinOf(result);
  WeighWin(win);
  const int stars = getJackSymCnt();
  const bool runEnds = model->isRespinEnd || result.jackpot == 1;
  if (runEnds || model->isFreeSpin.Get()) {
    StartJackpotOrBigWin(stars, win);
  } else if (_isBigwin) {
    StartBigWin(win);
  }
  // The run moved both places to its last open cells; the next ordinary spin turns all nine reels,
  // so they go back to 8 and 7.
  if (runEnds) {
    lastJackpotIndex = kLastReel;
    showJackpotAccelIndex = kAnticipationTrigger;
  }

  co_await Inline(ShowWins(result));
  co_await Inline(AwaitBigWin());
  EndWinDisplay();
  if (model->isFreeSpinStart.Get()) PlaySound("FreegameAlarm");
  // RespinCoroutine reads this, so it must be in place before the result is settled. When no
  // respin follows, the old step is left alone.
  if (model->isRespinTrigger()) m_heldStep = held;
  co_await Inline(SettleResult(result, RespinRunCredit(result.totalEarnCoin)));
}

// Four stars light their plate, also beside a big win (in free games they used to show neither
// the popup nor, with the plate, anything but the plate).
void Slot16::StartJackpotOrBigWin(int stars, Coins win) {
  if (stars >= kLeastJackpotStars) {
    // Set even when the win itself is small, so that PlayWinAndStopSFXSequence keeps the win sound
    // from playing under the jackpot.
    _isBigwin = true;
    StartBeside(OpenBucksPopup(stars));
  } else if (_isBigwin) {
    StartBigWin(win);
  }
  // Only four are lit here: from five on OpenBucksPopup lights the plate itself, and not at all
  // when the amount is 0.
  if (stars == kLeastLitStars) ShowJackpotEffect(stars, true);
}

void Slot16::ShowJackpotEffect(int stars, bool shown) {
  // The effect and the text are shown by turns: six stars use entry 6 - 4 = 2 of both lists.
  if (const Ref<Node>* effect = EntryAt(jackpotEffect, stars - kLeastLitStars)) {
    (*effect)->SetActive(shown);
  }
  if (const Ref<Node>* text = EntryAt(m_Jackpot_text, stars - kLeastLitStars)) {
    (*text)->SetActive(!shown);
  }
}

HeldStep Slot16::setReSpinSymbolAniIndex(const SpinResult& result) {
  // Outside a run there is nothing to hold: the cells of the last run are dropped, so the next one
  // begins empty.
  if (!model->isRespinTrigger()) {
    m_held.Clear();
    MarkHeldCells();
    return {};
  }
  const HeldStep step = m_held.Take(result.extras);
  newjackpotSymbolIndex = step.NewlyHeldCells();
  MarkHeldCells();
  return step;
}

void Slot16::PlayWinAndStopSFXSequence() {
  if (!_isBigwin) SlotMachine::PlayWinAndStopSFXSequence();
}

// ---- Jackpots

Coins Slot16::JackpotAmount() const {
  if (!m_CurrentSpinResult) return 0;
  const SpinResult& result = *m_CurrentSpinResult;
  // A free game pays its own total, except while the start of free games is flagged: that one goes
  // by the line below. There a result with `jackpot` 1 gives its own total, and any other gives
  // what the run has gathered.
  if (model->isFreeSpin.Get() && !model->isFreeSpinStart.Get()) return result.totalEarnCoin;
  return result.jackpot == 1 ? result.totalEarnCoin : model->totalRespinWinCoin.Get();
}

Routine Slot16::OpenBucksPopup(int count) {
  const Coins amount = JackpotAmount();
  if (amount == 0 || count < kLeastLitStars || count > kCellCount) co_return;
  ShowJackpotEffect(count, true);
  // The mode is read once, so the music stopped here is started again even if the mode changes
  // while the popups are open.
  const bool inFreeGames = GetMode() == freespinMode;
  if (inFreeGames) SoundManager::Instance().StopBGM();
  co_await OpenCoinUpPopup(amount, /*sound=*/false, Sound("JackpotSFX").audioClip, {});
  co_await ShowNewPopup<Slot16_JackpotPopup>(*this, PopupEntry{.templateName = "JackpotPopup"},
                                             count, amount, model->totalBet.Get(), kPopupSeconds);
  StopSound("JackpotSFX");
  if (inFreeGames) PlayFreespinBGM();
}

// ---- Respins

Routine Slot16::RespinCoroutine(SpinResult spinData) {
  SetRespinMode();
  ResetSymbols(true);
  PlayRespinSFX();
  // Not awaited: it takes 1.4 + 2 + 2 = 5.4 seconds against the 3 after which the popup closes by
  // itself, so only the popup holds up this routine.
  StartRoutine(ReSpinFloatingSymbol(m_heldStep, spinData.extras));
  co_await OpenRespinPopup();
}

Routine Slot16::OpenRespinPopup() {
  co_await ShowNewPopup<Slot16_RespinPopup>(
      *this, PopupEntry{.templateName = "RespinPopup", .dim = kNoDim}, kRespinPopupSeconds);
}

Routine Slot16::ReSpinFloatingSymbol(HeldStep step, Extras extras) {
  PlaySound("JackpotStickedSFX");
  const std::vector<int> cells = step.NewlyHeldCells();
  for (const int cell : cells) {
    const FloatingSymbol& floating = FloatingSymbolArray[cell];
    if (!floating.go) continue;
    floating.go->SetActive(true);
    floating.go->SetLocalScale(kHeldStarScale);
    floating.go->SetLocalPosition(floating.ReSpinPos);
    // The move to the cell, started later, takes over from the rise when its delay is over.
    MoveTo(floating.go, kHeldStarRise, kHeldStarRiseSeconds);
    ScaleTo(floating.go, 1, kHeldStarSettleSeconds).Delay(kHeldStarSettleAfter).Ease(Ease::InCubic);
    MoveTo(floating.go, floating.ReelPos, kHeldStarSettleSeconds)
        .Delay(kHeldStarSettleAfter)
        .Ease(Ease::InCubic);
  }
  co_await Seconds(kHeldStarsShownFor);
  for (const FloatingSymbol& floating : FloatingSymbolArray) {
    if (floating.go) floating.go->SetActive(false);
  }
  for (const int cell : cells) {
    if (cell < m_ReelController->GetCount()) {
      m_ReelController->GetReel(cell).GetSymbol(0).SetState(SymbolState::STICKY);
    }
  }
  ShowHeldOverlays(extras);
  co_await Seconds(kHeldCellsMarkedAfter);
  const ReelFlags marked = m_held.MaskOf(extras, ShowsMark);
  for (int cell = 0; cell < m_ReelController->GetCount(); ++cell) {
    if (HasReel(marked, cell))
      m_ReelController->GetReel(cell).GetSymbol(0).SetState(SymbolState::APPEAR);
  }
  co_await Seconds(kHeldCellsLitFor);
}

void Slot16::ShowHeldOverlays(const Extras& extras) {
  const ReelFlags marked = m_held.MaskOf(extras, ShowsMark);
  for (int cell = 0; cell < std::ssize(m_StickySymbol); ++cell) {
    if (HasReel(marked, cell)) m_StickySymbol[cell]->SetActive(true);
  }
}

// ---- Free games

Routine Slot16::ShowScatterSymbols() {
  MarkScatterSymbols();
  PlayScatterHitSFX();
  co_await Seconds(2 * symbolAnimationTime);
}

Routine Slot16::OpenFreeGamePopup() {
  // Cleared before FreeFloatingSymol can set it; left true from an earlier run, the wait below
  // would end at once.
  isFreePopupDone = false;
  StopSound("FreegameAlarm");
  if (FreeSpinBG) FreeSpinBG->SetActive(true);
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, /*ignoreStickySymbols=*/false);
  co_await ShowRunPopup(RunPopupKind::Start);
  StartRoutine(FreeFloatingSymol());
  co_await Until([this] { return isFreePopupDone; });
}

Routine Slot16::FreeFloatingSymol() {
  for (int i = 0; i < kCellCount; ++i) {
    const FloatingSymbol& floating = FloatingSymbolArray[i];
    if (!floating.go) continue;
    const float delay = static_cast<float>(i) * kFreeStarStagger;
    floating.go->SetActive(true);
    floating.go->SetLocalScale(kFreeStarScale);
    floating.go->SetLocalPosition(floating.ReSpinPos);
    ScaleTo(floating.go, 1, kFreeStarSeconds).Delay(delay).Ease(Ease::InCubic);
    MoveTo(floating.go, floating.ReelPos, kFreeStarSeconds).Delay(delay).Ease(Ease::InCubic);
    StartRoutine(playSoundFreeFloatingOn(delay));
  }
  co_await Seconds(kFreeStarsShownFor);
  for (int i = 0; i < kCellCount; ++i) {
    if (i < m_ReelController->GetCount()) {
      // The reel's own symbol becomes the star before the floating one is hidden, with no wait
      // between, so the cell is not seen without its star.
      m_ReelController->GetReel(i).SetSymbol(0, JACKPOT_SYMBOL_INDEX);
    }
    if (FloatingSymbolArray[i].go) FloatingSymbolArray[i].go->SetActive(false);
  }
  isFreePopupDone = true;
}

Routine Slot16::playSoundFreeFloatingOn(float delay) {
  co_await Seconds(delay);
  PlaySound("FreeFloatingOn");
}

// Each is made from the bundle for its showing.
RunPopups Slot16::GetRunPopups() const {
  return {.start = {.templateName = "FreespinPopup", .cached = false},
          .result = {.templateName = "TotalWinPopup", .cached = false}};
}

void Slot16::OnRunPopupClosed(RunPopupKind kind) {
  // The start popup's close leaves the background on, as it was switched on before that popup
  // opened; it stays until the total has been shown.
  if (kind == RunPopupKind::Result && FreeSpinBG) FreeSpinBG->SetActive(false);
}

void Slot16::RestoreSymbolsAfterFreeSpins() {
  LoadSymbols();
  if (HasSavedSymbols()) StartRoutine(ShowScatterSymbols1());
  HideHighlightPanel();
}

// The scatters that started the run light again, with their sound; the panels stay as they are.
Routine Slot16::ShowScatterSymbols1() {
  ResetSymbols(false);
  m_ReelController->SetSymbolsStateOnAllReels(ScatterCells(), SymbolState::HIT, SymbolState::NORMAL,
                                              /*ignoreStickySymbols=*/true);
  PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime);
}

}  // namespace lumora
