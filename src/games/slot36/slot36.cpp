/*
 * Runs one game's rules on top of the shared slot machine: nudged stacks, lit ticket frames, a
 * wheel bonus and free spins. A spin passes through SpinState, which clears the counts,
 * SpinHandler, which fills them from the server's answer, StopSpin, which draws the nudges, and
 * the reel handlers, which write the stacks and light the frames; ResultState then shows the wheel
 * and the wins. The reel handlers need the counts and nudges in place before a reel stops, so that
 * order matters. The bucks value read in StopSpin later decides whether the wheel turns and the
 * frames stay lit. The free spin methods swap frames, HUDs and music around the popups.
 */
#include "games/slot36/slot36.h"

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot36/slot36_displays.h"
#include "games/slot36/slot36_popups.h"
#include "games/slot36/slot36_wheel.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/machine/machine_popups.h"
#include "slot/engine/paylines/paylines_interface.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kBonusReel = 2;       // Reel 3: the one that nudges only when it alone has a stack.
constexpr int kBonusReelAlone = 4;  // Its bit, alone.
constexpr int kSecondReel = 1;
constexpr int kLastReel = 4;
constexpr int kNudgeDraws = 10;  // An odd draw nudges up, an even one down.
constexpr int kLeastFreeToLight = 2;
constexpr int kFreeToStart = 3;
constexpr int kBonusRows = 3;
constexpr float kNudgeSoundDelay = 0.5f;
constexpr float kAlertDelay = 0.5f;
constexpr float kMusicFade = 0.3f;
constexpr float kBeforeWheel = 1;
constexpr float kAfterScatters = 1.5f;
constexpr float kStartPopupDim = 0.2f;
constexpr float kExtraCloseAfter = 3;
constexpr float kReplaySweepStep = 0.1f;

bool IsBonusPay(const PaylineHitInfo& pay) { return pay.line == Slot36::kBonusLine; }

// Reels 1, 3 and 5 carry tickets: the first two light from two on, the last only for a third.
bool LightsFree(int reelIndex, int freeCount, bool freeOnFirstReel) {
  // Without a ticket on the first reel nothing lights. With one there and two on the board,
  // indexes 0 and 2 return true and index 4 false; a third ticket makes index 4 true as well.
  // Indexes 1 and 3 return false whatever the count.
  if (!freeOnFirstReel) return false;
  if (reelIndex == 0 || reelIndex == kBonusReel) return freeCount >= kLeastFreeToLight;
  return reelIndex == kLastReel && freeCount >= kFreeToStart;
}

}  // namespace

LUMORA_COMPONENT(Slot36);
LUMORA_COMPONENT(Slot36_PaytablePopup);

void Slot36::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_reelFreespinBG", _reelFreespinBG);
  b.Field("_freespinHUD", _freespinHUD);
  b.Field("_bannerInfoHUD", _bannerInfoHUD);
  b.Field("_jackpotHUD", _jackpotHUD);
  b.Field("_wheelBonusHUD", _wheelBonusHUD);
  b.Handler("OnStartReelAcc", &Slot36::OnStartReelAcc);
  b.Handler("OnEndReelAcc", &Slot36::OnEndReelAcc);
}

// ---- Entering and leaving

void Slot36::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  SoundManager& soundManager = SoundManager::Instance();
  for (const char* name : {"ReelNudge", "ReelAccelScatter", "ScatterSFX"}) {
    soundManager.AddCachedAudioClip(Sound(name));
  }
  soundManager.AddCachedAudioClip(Sounds("ReelStop"));
  soundManager.AddCachedAudioClip(Sounds("ReelAlert"));
  // One entry for each reel, at 0, before a stop can read it: StopSpin refills this array but
  // never resizes it.
  m_NudgeCountArray.assign(m_ReelController->GetCount(), 0);

  const bool isFreeSpin = model->isFreeSpin.Get();
  SetFreeReelBG(isFreeSpin);
  if (_freespinHUD) _freespinHUD->SetActive(isFreeSpin);
  // Entering in the middle of a run puts up the look that OnRunPopupClosed sets when a run's start
  // popup closes, this time with the music faded in.
  if (isFreeSpin) {
    if (_bannerInfoHUD) _bannerInfoHUD->SetActive(false);
    PlayFreegameIntro(/*fadeIn=*/true);
  }
  if (_wheelBonusHUD) _wheelBonusHUD->Init(*this);
  // Both subscriptions are keyed by this object and their lambdas capture it, so OnSlotMachineExit
  // has to drop them.
  m_ReelController->onNudgeStart.Subscribe(this, [this](int i, Reel&) { OnNudgeStart(i); });
  m_ReelController->onNudgeEnd.Subscribe(this, [this](int i, Reel&) { OnNudgeEnd(i); });
}

void Slot36::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  m_ReelController->onNudgeStart.Unsubscribe(this);
  m_ReelController->onNudgeEnd.Unsubscribe(this);
}

void Slot36::SetFreeReelBG(bool active) {
  for (const Ref<Node>& frame : _reelFreespinBG) {
    if (frame) frame->SetActive(active);
  }
}

// The index check comes first because it also rules out a null frame; the dereference is reached
// only when there is a frame to ask.
bool Slot36::IsFreeReelBGActive(int reelIndex) const {
  return IsFreeReelBGIndex(reelIndex) && _reelFreespinBG[reelIndex]->IsActiveSelf();
}

void Slot36::PlayFreegameIntro(bool fadeIn) {
  SoundManager::Instance().PlayBGM(Sound("FreegameIntro").audioClip,
                                   {.fadeIn = fadeIn, .fadeInTime = kMusicFade});
}

// ---- The spin

void Slot36::OnReelsStarted(ReelFlags /*reelIndexFlag*/) { m_nudgesDrawn = false; }

// The counts must be zero before the answer arrives, since SpinHandler adds to them without
// clearing them. In free spins the frames and the music carry over from one spin to the next.
Routine Slot36::SpinState() {
  _freeCount = 0;
  _wildCount = 0;
  _bonusCount = 0;
  _isNudgeState = false;
  if (!Phase().IsFreeSpin()) {
    SetFreeReelBG(false);
    SoundManager::Instance().StopBGM();
  }
  co_await Inline(VeskSlotMachine::SpinState());
}

// The game makes its result strips itself, past the machine's own check: a board that names a
// symbol the game lacks fails as an answer.
void Slot36::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  // A failed parse leaves the strips and counts as they are and hands false to the callback. On
  // success the symbol check runs before the board's ids reach the strips.
  const bool parsed = model->ParseSpinData(jsonData);
  if (parsed) {
    CheckBoardSymbols();
    _freeEnableReel = false;
    const SharedList<SharedList<int>> columns = model->spinResult.value().symbols;
    for (int i = 0; i < m_ReelController->GetCount(); ++i) {
      const SharedList<int> column = columns.Get(i);
      m_ReelController->GetReel(i).SetReelStrips(
          OnSpinHandler(i, m_ReelStripsHelper.CreateReelStrips(i, column)));
      // The counts cover the whole board before a reel stops, so the first reel can already light
      // for tickets still to come: with one on reel 1 and one on reel 3, reel 1 lights at its own
      // stop.
      for (const int id : column) {
        if (id == kBonusSymbol) ++_bonusCount;
        if (id != kFreeSymbol) continue;
        ++_freeCount;
        if (i == 0) _freeEnableReel = true;
      }
    }
  }
  onCompleteCallback(parsed);
}

// The directions are drawn once a spin: the stop that the player forces later keeps them, since
// the reels that had stopped already carry their stacks where the first ones put them.
void Slot36::StopSpin(bool forceStop) {
  if (HasFreshResult()) {
    _jackpotBucks = GetBucks();
    if (!m_nudgesDrawn) {
      m_nudgesDrawn = true;
      std::ranges::fill(m_NudgeCountArray, 0);
      // Bits count reels from 0. For 14 (0b1110) indexes 1 and 3 nudge, while index 2 does not
      // because the value is not exactly 4; for 4 index 2 alone nudges.
      for (int i = 0; i < std::ssize(m_NudgeCountArray) && _jackpotBucks > 0; ++i) {
        const bool nudges =
            i == kBonusReel ? _jackpotBucks == kBonusReelAlone : (_jackpotBucks & (1 << i)) != 0;
        if (!nudges) continue;
        // A draw of 7 stores 3 and a draw of 4 stores -3. StackPositions later reads the direction
        // from the sign.
        m_NudgeCountArray[i] = Random::Range(0, kNudgeDraws) % 2 == 1 ? kNudgeSteps : -kNudgeSteps;
        _isNudgeState = true;
      }
    }
    // A forced stop lights the middle frame at once, whichever reels carry the stacks, without
    // waiting for OnNudgeEnd or OnReelEndHandler.
    if (forceStop && _jackpotBucks > 0 && IsFreeReelBGIndex(kBonusReel)) {
      _reelFreespinBG[kBonusReel]->SetActive(true);
    }
  }
  SlotMachine::StopSpin(ReelStop{.forceStop = forceStop,
                                 .nudgeCountArr = SharedList<int>(m_NudgeCountArray),
                                 .nudgeImmediately = false});
}

// In the symbol list the window follows the extra rows. With 4 extra rows the window is 4 to 6: a
// nudge of 3 starts at 4 - 3 and gives 1, 2, 3, while -3 starts at 4 + 3 and gives 7, 8, 9. The
// nudge is as long as the window is high, so a full nudge replaces every row in view.
std::array<int, Slot36::kNudgeSteps> Slot36::StackPositions(int nudge, int extraRows) {
  // A nudge up brings in the rows below the window, one down those above it.
  const int first = nudge > 0 ? extraRows - nudge : extraRows + kBonusRows;
  return {first, first + 1, first + 2};
}

bool Slot36::IsFreeReelBGIndex(int reelIndex) const {
  return reelIndex >= 0 && reelIndex < std::ssize(_reelFreespinBG) && _reelFreespinBG[reelIndex];
}

// Called while a nudging reel still stands short of its final place. The stack is written outside
// the window now, so that the nudge can carry it into view.
void Slot36::OnReelSlowdownReachedStopLine(Reel& reel) {
  const int reelIndex = reel.index();
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    Symbol& symbol = reel.GetSymbol(row);
    if (symbol.ID() == kFreeSymbol && LightsFree(reelIndex, _freeCount, _freeEnableReel)) {
      symbol.SetState(SymbolState::ETC_2);
    }
  }
  const int nudge = std::ssize(m_NudgeCountArray) > reelIndex ? m_NudgeCountArray[reelIndex] : 0;
  if (nudge != 0) {
    for (const int position : StackPositions(nudge, reel.extraSymbolCount())) {
      // With fewer extra rows than nudge steps, some positions fall off the list: 2 extra rows and
      // a nudge of 3 give -1, 0, 1, and -1 is skipped.
      if (position >= 0 && position < reel.SymbolListCount()) {
        reel.SetSymbolIncludeExtraSymbols(position, kBonusSymbol);
      }
    }
  }
  PlayReelStopSound(reelIndex);
}

// The reels sound at their stop line instead.
void Slot36::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  // Each ticket in view asks for the sound separately, so two on one reel ask twice.
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    OnSlowDownEnd(reelIndex, reel.GetSymbol(row).ID());
  }
}

void Slot36::OnSlowDownEnd(int /*reelIndex*/, int symbolID) {
  if (symbolID == kFreeSymbol) PlaySound("ScatterSFX");
}

void Slot36::OnReelEndHandler(int reelIndex, Reel& /*reel*/) {
  // The handler reads the model's column and not the reel's symbols, so the stack written at the
  // stop line plays no part in these tests.
  if (!model->spinResult) return;
  int bonusOnReel = 0;
  for (const int id : model->spinResult->symbols.Get(reelIndex)) {
    if (id == kFreeSymbol && LightsFree(reelIndex, _freeCount, _freeEnableReel) &&
        IsFreeReelBGIndex(reelIndex)) {
      _reelFreespinBG[reelIndex]->SetActive(true);
    }
    // When other reels carry stacks too, the middle reel does not nudge, so OnNudgeEnd cannot
    // light it. Its frame and alert come from here instead, once its column holds three bonus
    // symbols.
    if (reelIndex == kBonusReel && id == kBonusSymbol && _bonusCount > kBonusRows - 1) {
      ++bonusOnReel;
    }
  }
  if (bonusOnReel == kBonusRows) {
    if (IsFreeReelBGIndex(kBonusReel)) _reelFreespinBG[kBonusReel]->SetActive(true);
    PlaySFX(SoundAt(Sounds("ReelAlert"), kBonusReel), {.delay = kAlertDelay});
  }
}

void Slot36::OnNudgeStart(int reelIndex) {
  PlaySound("ReelNudge", {.delay = reelIndex == kSecondReel ? kNudgeSoundDelay : 0});
}

void Slot36::OnNudgeEnd(int reelIndex) {
  if (IsFreeReelBGIndex(reelIndex)) _reelFreespinBG[reelIndex]->SetActive(true);
  // Indexes 1 to 3 are the reels whose stacks choose the wheel. A stack on index 0 or 4 still
  // lights its frame, but without the alert.
  if (reelIndex >= kSecondReel && reelIndex <= kLastReel - 1) {
    PlaySFX(SoundAt(Sounds("ReelAlert"), reelIndex));
  }
}

void Slot36::PlayReelStopSound(int reelIndex) { PlaySFX(SoundAt(Sounds("ReelStop"), reelIndex)); }

void Slot36::OnStartReelAcc(int reelIndex) {
  if (reelIndex == kLastReel) PlaySound("ReelAccelScatter");
}

void Slot36::OnEndReelAcc(int reelIndex) {
  StopSound("ReelAccelScatter");
  // Only the end on the last reel may clear the frames; the end on an earlier reel leaves those
  // already lit, since later reels can still add tickets.
  if (reelIndex == kLastReel && !KeepsFrames()) SetFreeReelBG(false);
}

// The start flag counts along with the running one, so the spin that wins a run keeps its frames
// before the run itself has begun.
bool Slot36::KeepsFrames() const {
  const bool runs = model->isFreeSpin.Get() || model->isFreeSpinStart.Get();
  return runs || _isNudgeState || _jackpotBucks > 0;
}

Routine Slot36::EndSpinState() {
  if (!KeepsFrames()) SetFreeReelBG(false);
  co_await Inline(VeskSlotMachine::EndSpinState());
}

// ---- The bonus pay

int Slot36::GetBucks() const {
  if (!model->spinResult) return 0;
  return Slot36_WheelBonusHUD::GetBucks(*model->spinResult);
}

bool Slot36::IsJackpot() const {
  return model->spinResult && Slot36_WheelBonusHUD::IsJackpot(*model->spinResult);
}

Coins Slot36::GetJackpotPay() const {
  if (!model->spinResult) return 0;
  // A later bonus pay replaces an earlier one and is not added to it: 500 followed by 800 gives
  // 800. The wheel's own GetJackpotPay follows the same rule, so both popups show the same amount.
  Coins pay = 0;
  for (const PaylineHitInfo& hit : model->spinResult->paylineHitDataList) {
    if (IsBonusPay(hit)) pay = hit.pay;
  }
  return pay;
}

// ---- The result

// The wheel turns first; a jackpot on it then takes the big win's place beside the win display.
Routine Slot36::ResultState() {
  // The coroutine keeps its own copy of the result across the waits below, while IsJackpot and
  // GetJackpotPay read the model again.
  const SpinResult result = BeginResult();
  co_await WheelBonusCoroutine(result);
  WeighWin(WinOf(result));
  if (IsJackpot()) {
    co_await Inline(ShowWinsBeside(result, OpenJackpotPopup(GetJackpotPay())));
  } else {
    co_await Inline(ShowWinsBesideBigWin(result));
  }
  EndWinDisplay();
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

Routine Slot36::WheelBonusCoroutine(SpinResult spinData) {
  if (_jackpotBucks <= 0) {
    co_await NextFrame();
    co_return;
  }
  co_await Seconds(kBeforeWheel);
  co_await ShowBonusSymbols();
  const bool inRun = model->isFreeSpin.Get();
  // StartWheel plays its own music and stops it at the end, so a run's music is stopped before the
  // wheel and started again after it. Outside a run SpinState has already stopped the music, and
  // nothing needs to come back.
  if (inRun) SoundManager::Instance().StopBGM();
  if (_wheelBonusHUD) co_await _wheelBonusHUD->StartWheel(spinData, model);
  if (inRun) PlayFreegameIntro(/*fadeIn=*/false);
  co_await NextFrame();
}

Routine Slot36::ShowBonusSymbols() {
  ResetSymbols(false);
  // Sized to the reel count so that its indexes match the reels; a reel without a marked symbol
  // keeps an empty list.
  auto cells = RowsByReel::OfSize(m_ReelController->GetCount());
  for (int i = 0; i < cells.size(); ++i) {
    const Reel& reel = m_ReelController->GetReel(i);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      if (reel.GetSymbol(row, /*includeSticky=*/true).extra) cells[i].push_back(row);
    }
  }
  PlaySound("FreegameAlarm");
  ShowHighlightPanel();
  m_ReelController->SetSymbolsStateOnAllReels(cells, SymbolState::HIT, SymbolState::NO_HIT,
                                              /*ignoreStickySymbols=*/true);
  co_await Seconds(symbolAnimationTime);
}

// Where the replay marks a pay at once, its cells light reel by reel first.
Routine Slot36::ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) {
  // Only the payline loop gets the sweep; other loop types go to the base replay unchanged.
  if (loopHitSymbolsAndPaylines != ResultHitSymbolsLoopType::PAYLINES) {
    co_await Inline(VeskSlotMachine::ReplayPay(pay, delay, showHighlightPanel));
    co_return;
  }
  ResetSymbolsForReplay();
  if (m_paylines) m_paylines->Draw(pay.line, pay.length, /*clear=*/true);
  for (int reel = 0; reel < m_ReelController->GetCount(); ++reel) {
    for (const int row : pay.reelPositionList.Get(reel)) {
      if (const Ref<Symbol> symbol = m_ReelController->FindSymbol({reel, row})) {
        symbol->SetState(SymbolState::ETC_1, 0);
      }
    }
    // The wait comes on each reel, whether it holds a paying cell or not. Five reels therefore add
    // half a second before the hit, on top of `delay`.
    co_await Seconds(kReplaySweepStep);
  }
  HitSymbols(pay.reelPositionList, showHighlightPanel);
  OnReplayPayHit(pay);
  co_await Seconds(delay);
}

// ---- Free spins

Routine Slot36::StartFreeSpins() {
  // Saved before the tickets light and the run replaces the board, because
  // RestoreSymbolsAfterFreeSpins loads it back.
  if (saveBeforeFreespinSymbols) SaveSymbols();
  // This alarm sounds on through the start popup; OnRunPopupClosed stops it just before the run's
  // music begins.
  PlaySound("FreegameAlarm");
  co_await ShowScatterSymbols();
  co_await Seconds(kAfterScatters);
  co_await AnnounceFreeSpins();
  co_await Seconds(freeSpinStartDelay);
}

Routine Slot36::AddFreeSpins() {
  ResetSymbols(true);
  PlaySound("FreegameAlarm");
  if (extraSymbolType == ResultExtraSymbolAnimationType::SCATTER) {
    co_await ShowScatterSymbols();
    ShowFreeSpinCounts();
  } else {
    co_await ShowExtraSymbols();
  }
  co_await OpenExtraPopup();
}

// The tickets that started the run light again with their sound; a run resumed before its board
// was saved lights those of its last spin.
void Slot36::RestoreSymbolsAfterFreeSpins() {
  // The board goes back before the tickets light on it. The lighting is started without being
  // awaited, so this method returns while it still plays.
  LoadSymbols();
  HideHighlightPanel();
  StartRoutine(ShowScatterSymbols());
}

Routine Slot36::ShowScatterSymbols() {
  // The frames go dark while the tickets play. At the start of a run OpenFreeGamePopup then lights
  // the whole set.
  SetFreeReelBG(false);
  co_await Inline(VeskSlotMachine::ShowScatterSymbols());
}

RunPopups Slot36::GetRunPopups() const {
  // Start and extra share one template. The extra popup names the alarm it stops, while the start
  // popup leaves that to OnRunPopupClosed, which has to begin the music as well.
  return {.start = {.templateName = "FreespinPopup", .cached = false, .dim = kStartPopupDim},
          .extra = {.templateName = "FreespinPopup",
                    .cached = false,
                    .dim = kPopupDim,
                    .closeAfter = kExtraCloseAfter,
                    .stopsSound = "FreegameAlarm"},
          .result = {.templateName = "FreespinResultPopup", .cached = false, .dim = kPopupDim}};
}

Routine Slot36::OpenFreeGamePopup() {
  SetFreeReelBG(true);
  co_await ShowRunPopup(RunPopupKind::Start);
  co_await NextFrame();
}

Routine Slot36::OpenExtraPopup() {
  co_await ShowRunPopup(RunPopupKind::Extra);
  co_await NextFrame();
}

Routine Slot36::OpenFreespinsResultPopup() {
  co_await ShowRunPopup(RunPopupKind::Result);
  co_await NextFrame();
}

void Slot36::OnRunPopupClosed(RunPopupKind kind) {
  // The two branches mirror each other: the start swaps the banner for the spin counter, the
  // result swaps them back. An extra popup changes nothing here, since the run's look is already
  // up.
  if (kind == RunPopupKind::Start) {
    if (_bannerInfoHUD) _bannerInfoHUD->SetActive(false);
    if (_freespinHUD) _freespinHUD->SetActive(true);
    StopSound("FreegameAlarm");
    PlayFreegameIntro(/*fadeIn=*/false);
  } else if (kind == RunPopupKind::Result) {
    if (_freespinHUD) _freespinHUD->SetActive(false);
    if (_bannerInfoHUD) _bannerInfoHUD->SetActive(true);
    SetFreeReelBG(false);
    SoundManager::Instance().StopBGM();
  }
}

}  // namespace lumora
