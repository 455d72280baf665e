#include "games/slot55/slot55.h"

#include "framework/sound/sound_manager.h"
#include "games/slot55/slot55_displays.h"
#include "games/slot55/slot55_popups.h"
#include "platform/templates/binder.h"
#include "slot/engine/paylines/paylines_interface.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr char kJackpotPopup[] = "JackpotPopup";
constexpr char kFreespinPopup[] = "FreespinPopup";
constexpr char kResultPopup[] = "FreespinResultPopup";

constexpr float kPopupSeconds = 30;
constexpr float kExtraPopupSeconds = 3;
constexpr float kJackpotHighlightSeconds = 30;
// The replay lights a pay's line first, then runs along its cells a reel at a time.
constexpr float kLineLeadSeconds = 0.2f;
constexpr float kReelStepSeconds = 0.1f;

constexpr char kWinLight[] = "Win";
constexpr char kJackpotLight[] = "Jackpot";
constexpr char kFreespinLight[] = "Freespin";

}  // namespace

LUMORA_COMPONENT(Slot55);

void Slot55::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_freespinHUD", _freespinHUD);
  b.Field("_jackpotHUD", _jackpotHUD);
  b.Field("_lightHUD", _lightHUD);
  b.Field("_title", _title);
}

void Slot55::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  ShowFreeSpinHUD(model->isFreeSpin.Get());  // Back in a run, its counter.
}

void Slot55::ShowFreeSpinHUD(bool shown) {
  if (_freespinHUD) _freespinHUD->SetNodeActive(shown);
  ShowNodes({_title}, !shown);
}

// ---- The spin

Routine Slot55::SpinState() {
  if (_lightHUD) _lightHUD->StopAnimation();
  _isJackpot = false;
  if (_jackpotHUD) {
    _jackpotHUD->ShowTopAni(false);
    _jackpotHUD->HideJackpotAni();
  }
  co_await VeskSlotMachine::SpinState();
}

void Slot55::PlaySpinSFX() {
  if (GetMode() == "normal") PlaySFX(RandomSound(Sounds("reelSpin")), {.repeat = kEndlessRepeat});
}

void Slot55::StopSpinSFX() {
  for (const SFXAudioClipInfo& sound : Sounds("reelSpin")) StopSFX(sound);
  VeskSlotMachine::StopSpinSFX();
}

// One of two win sounds, the game's and the machine's.
void Slot55::PlayWinSFX() {
  PlaySFX(RandomSound({Sound("winCount1SFX"), winSFX}), {.repeat = kEndlessRepeat});
}

void Slot55::StopWinSFX() {
  StopSound("winCount1SFX");
  VeskSlotMachine::StopWinSFX();
}

// In free spins the jackpot's count gives the run its music back.
void Slot55::StopBucksSFX() {
  if (model->isFreeSpin.Get()) PlayFreespinBGM();
}

// ---- The result

bool Slot55::IsJackpot(const SpinResult& spinData) {
  _isJackpot = BucksLadder::WinsJackpot(BucksLadder::LargestOf(spinData).bucks);
  return _isJackpot;
}

// A jackpot takes the big win's place: its count and popup run beside the win display, and no
// big-win popup opens for it. The state goes to rest by itself.
Routine Slot55::ResultState() {
  const SpinResult result = TakeResult();
  const Coins win = WinOf(result);
  if (IsJackpot(result)) {
    WeighWin(win);
    StartBeside(BucksCoroutine(result));
  } else {
    StartBigWin(win);
  }
  co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  co_await MultiplySymbolsCoroutine(result);
  if (bigWinCoroutine && _jackpotHUD) _jackpotHUD->ShowTopAni(true);
  co_await Inline(AwaitBigWin());
  EndWinDisplay();
  co_await Inline(PayResult(result, result.totalEarnCoin));
  if (model->isRespinTrigger()) {
    co_await RespinCoroutine(result);
  } else {
    SetModeForNextSpin();
    ReplayWinsIfAtRest();
  }
  m_State = SlotState::IdleState;
}

// The rung of the most bucks lights while the coin-up counts its pay; the jackpot's popup follows.
Routine Slot55::BucksCoroutine(SpinResult spinData) {
  const BucksLadder::Pay jackpot = BucksLadder::LargestOf(spinData);
  if (!BucksLadder::WinsJackpot(jackpot.bucks)) co_return;
  if (_lightHUD) _lightHUD->PlayAnimation(kJackpotLight, /*loop=*/true);
  StartLoopHitSymbolsAndDrawPaylines();
  if (_jackpotHUD)
    _jackpotAniCoroutine = _jackpotHUD->StartRoutine(
        _jackpotHUD->ShowJackpotAni(jackpot.bucks, kJackpotHighlightSeconds));
  PlayBucksSFX();
  co_await OpenCoinUpPopup(jackpot.oriPay, /*sound=*/false, bucksSFX.audioClip,
                           Sound("jackpotCoinCountSFX").audioClip);
  StopBucksSFX();
  std::exchange(_jackpotAniCoroutine, {}).Stop();  // The rung stays lit until the next spin.
  co_await OpenBucksPopup(jackpot.bucks, jackpot.oriPay);
}

Routine Slot55::OpenBucksPopup(int bucks, Coins coin) {
  SoundManager::Instance().PauseBGM();
  PlaySound("jackpotSFX");
  co_await ShowNewPopup<Slot55_JackpotPopup>(*this, kJackpotPopup, static_cast<int64_t>(bucks),
                                             coin, kPopupSeconds);
  SoundManager::Instance().ResumeBGM();
}

// ---- The win display

void Slot55::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                        int otherIndex, bool ignoreStickySymbols) {
  if (!hitIndexList || m_ReelController->IsSpin()) return;
  VeskSlotMachine::HitSymbols(hitIndexList, showHighlightSymbols, stateIndex, otherIndex,
                              ignoreStickySymbols);
  if (!_isJackpot && _lightHUD) _lightHUD->PlayAnimation(kWinLight, /*loop=*/false);
}

// The reels dim between the pays: what is not lit is not hit.
void Slot55::ResetSymbols(bool hideHighlightSymbols) {
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NO_HIT, /*ignoreStickySymbols=*/true);
  if (hideHighlightSymbols) HideHighlightPanel();
}

// Every paying line, in the drawer's own style.
void Slot55::DrawPaylinesAll() {
  if (!m_paylines || !model->spinResult) return;
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList)
    m_paylines->Draw(pay.line, pay.length, /*clear=*/false);
}

// A pay off the lines shows its cells alone. One on a line draws the line, and a light runs along
// its cells reel by reel before they are all lit.
Routine Slot55::ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) {
  const bool ignoreNotExistLines = hitSymbolsAllType == ResultHitSymbolsAllType::PAYLINES;
  ResetSymbols(false);
  if (!pay.IsOnPayline() && ignoreNotExistLines) {
    HitSymbols(pay.reelPositionList, showHighlightPanel);
    co_await Seconds(delay);
    co_return;
  }
  if (m_paylines) m_paylines->Draw(pay.line, pay.length, /*clear=*/true);
  if (!_isJackpot && _lightHUD) _lightHUD->PlayAnimation(kWinLight, /*loop=*/false);
  co_await Seconds(kLineLeadSeconds);

  SymbolCoord lit{-1, -1};
  const auto symbolAt = [this](SymbolCoord cell) {
    return cell.col < 0 ? nullptr : m_ReelController->FindSymbol(cell);
  };
  for (int reel = 0; reel < m_ReelController->GetCount(); ++reel) {
    // Every reel takes its step, also one that the pay does not cover.
    const std::vector<int> rows =
        pay.reelPositionList ? pay.reelPositionList.Get(reel) : std::vector<int>{};
    for (const int row : rows) {
      if (const Ref<Symbol> previous = symbolAt(lit)) previous->SetState(SymbolState::NO_HIT);
      lit = {reel, row};
      if (const Ref<Symbol> symbol = symbolAt(lit)) symbol->SetState(SymbolState::NORMAL);
    }
    co_await Seconds(kReelStepSeconds);
  }
  if (lit.col >= 0) co_await Seconds(kReelStepSeconds);
  HitSymbols(pay.reelPositionList, showHighlightPanel);
  co_await Seconds(delay);
}

// ---- Free spins

void Slot55::LightUpForFreeSpins() {
  PlaySound("freegameAlarmSFX");
  if (_lightHUD) _lightHUD->PlayAnimation(kFreespinLight, /*loop=*/true);
}

// The alarm and the lights, then the scatters, the counter and the start popup, with no pause.
Routine Slot55::StartFreeSpins() {
  LightUpForFreeSpins();
  co_await Inline(VeskSlotMachine::StartFreeSpins());
}

Routine Slot55::AddFreeSpins() {
  LightUpForFreeSpins();
  co_await Inline(VeskSlotMachine::AddFreeSpins());
}

// The symbols that started the run come back, and their scatters show with their sound; a run
// resumed before its board was saved shows the scatters of its last spin.
void Slot55::RestoreSymbolsAfterFreeSpins() {
  LoadSymbols();
  HideHighlightPanel();
  StartRoutine(ShowScatterSymbols());
}

RunPopups Slot55::GetRunPopups() const {
  return {
      .start = {.templateName = kFreespinPopup,
                .cached = false,
                .closeAfter = kPopupSeconds,
                .sound = "freegameStartSFX",
                .music = PopupMusic::Pause},
      .extra = {.templateName = kFreespinPopup, .cached = false, .closeAfter = kExtraPopupSeconds},
      .result = {.templateName = kResultPopup,
                 .cached = false,
                 .closeAfter = kPopupSeconds,
                 .sound = "freegameTotalWinSFX",
                 .music = PopupMusic::Stop}};
}

void Slot55::OnRunPopupOpening(RunPopupKind kind) {
  if (kind == RunPopupKind::Result) return;
  if (_lightHUD) _lightHUD->StopAnimation();
  StopSound("freegameAlarmSFX");
}

// The counter takes the title's place for the run.
void Slot55::OnRunPopupClosed(RunPopupKind kind) {
  if (kind == RunPopupKind::Start) ShowFreeSpinHUD(true);
  if (kind == RunPopupKind::Result) ShowFreeSpinHUD(false);
}

}  // namespace lumora
