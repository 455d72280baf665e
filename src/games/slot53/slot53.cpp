#include "games/slot53/slot53.h"

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/result_rules.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// The three looks of a wild's chain, from the reel's stop.
constexpr float kFirstLook = 0.3f;
constexpr float kSecondLook = 1.7f;
constexpr float kThirdLook = 0.1f;
constexpr float kWildSoundEnd = 0.2f;
// The wins wait for the chain when no scatter is lit: its whole length.
constexpr float kWildChainSeconds = kFirstLook + kSecondLook + kWildSoundEnd;
constexpr float kBeforeStartPopup = 1.5f;
constexpr int kSpinSounds = 5;
constexpr int kStartSoundDraws = 4;  // One draw in four is silent.
constexpr int kScatterSounds = 5;
constexpr std::string_view kWildLoops[] = {"wildLoopReel1", "wildLoopReel2", "wildLoopReel3"};

}  // namespace

LUMORA_COMPONENT(Slot53);
LUMORA_COMPONENT(Slot53_FreespinsPopup);
LUMORA_COMPONENT(Slot53_FreespinsRetriggerPopup);
LUMORA_COMPONENT(Slot53_FreespinsResultPopup);

int LabelOf(int count, std::span<const int> labelled) {
  const auto found = std::find(labelled.begin(), labelled.end(), count);
  return found == labelled.end() ? -1 : static_cast<int>(found - labelled.begin());
}

void Slot53::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("ReelAcc", ReelAcc);
  b.Field("nAutoCloseTimeForPopup", nAutoCloseTimeForPopup);
}

bool Slot53::IsWild(int id) const {
  return id > kWildsAbove || (id == kFreeSpinWild && model->isFreeSpin.Get());
}

bool Slot53::LightsScatter(int reel, int count, bool inRunPastStart) {
  if (inRunPastStart) return reel <= 3 || count >= 2;
  if (reel <= 2) return true;
  return reel == 3 ? count >= 2 : count >= 3;
}

int Slot53::GetResultPopupType() const {
  return static_cast<int>(
      ResultButtonsFor(model->totalFreespinWinCoin.Get(), model->totalBet.Get()));
}

void Slot53::SetAnticipationStart(int count) {
  const auto& rules = model->reelAccEffectInfoList();
  if (rules.Has(0)) rules[0].accStartCount = count;
}

// ---- Entering

// Before the engine's enter, which goes back into a run and starts its anticipation from two.
void Slot53::OnSlotMachineEnter() {
  activeFreespinHudAfterPopup = true;
  SetAnticipationStart(kStartCount);
  VeskSlotMachine::OnSlotMachineEnter();
}

void Slot53::HandlingReentryFreespins() {
  VeskSlotMachine::HandlingReentryFreespins();
  SetAnticipationStart(kStartCountInRun);
  SoundManager::Instance().PlayBGM(freespinBGM);
}

// The popups start the music themselves.
void Slot53::OnChangeMode(const std::string& /*mode*/) {}

// ---- The spin

// The paid spins play their five sounds in turn, the free spins the extra sound; a start sound is
// drawn at random, or none.
Routine Slot53::SpinState() {
  if (model->isFreeSpinEnd.Get()) bByFreegamePopup = false;
  nScatterCnt = 0;
  bScatterExists = false;
  if (model->freeSpins.Get() == 0 || model->isFreeSpinEnd.Get()) {
    spinSFX = SoundAt(Sounds("spinSFX"), nSpinSFX);
  } else {
    spinSFX = extraSFX;
  }
  const int draw = Random::Range(0, kStartSoundDraws);
  if (draw < kStartSoundDraws - 1) PlaySFX(SoundAt(Sounds("startSFX"), draw));
  nSpinSFX = (nSpinSFX + 1) % kSpinSounds;
  ++m_spins;
  co_await Inline(VeskSlotMachine::SpinState());
}

void Slot53::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  bExistsWild = false;
  const bool inRunPastStart = model->isFreeSpin.Get() && !model->isFreeSpinStart.Get();
  bool lit = false;
  const std::vector<SymbolInCell> symbols = VisibleSymbols(reel);
  for (const SymbolInCell& each : symbols) {
    const int id = each.symbol->ID();
    if (IsWild(id)) bExistsWild = bExistsWildOnReels = true;
    if (id != kScatterId) continue;
    ++nScatterCnt;
    if (LightsScatter(reelIndex, nScatterCnt, inRunPastStart)) {
      each.symbol->SetState(SymbolState::ETC_1);
      bScatterExists = lit = true;
    }
  }
  if (lit && nScatterCnt <= kScatterSounds) PlaySFX(SoundAt(Sounds("scatterSFX"), nScatterCnt - 1));
  if (!bExistsWild) return;
  for (int i = 0; i < std::ssize(symbols); ++i) {
    PlaySound("wildPopSFX");
    StartRoutine(startWildAnimation1(symbols[i].symbol, m_spins), "startWildAnimation1");
    if (i == 0) StartRoutine(startWildSound1(reelIndex), "startWildSound1");
  }
}

void Slot53::OnReelEndHandler(int reelIndex, Reel& reel) {
  if (reelIndex == kLastReel && ReelAcc) ReelAcc->SetActive(false);
  VeskSlotMachine::OnReelEndHandler(reelIndex, reel);
}

// ---- The wild's chain: nothing stops it, but its looks end when the next spin begins

void Slot53::ShowChainLook(const Ref<Symbol>& symbol, int spin, SymbolState look) const {
  if (symbol && spin == m_spins) symbol->SetState(look);
}

Routine Slot53::startWildAnimation1(Ref<Symbol> symbol, int spin) {
  ShowChainLook(symbol, spin, SymbolState::ETC_1);
  co_await Seconds(kFirstLook);
  StartRoutine(startWildAnimation2(symbol, spin), "startWildAnimation2");
}

Routine Slot53::startWildAnimation2(Ref<Symbol> symbol, int spin) {
  ShowChainLook(symbol, spin, SymbolState::ETC_2);
  co_await Seconds(kSecondLook);
  StartRoutine(startWildAnimation3(symbol, spin), "startWildAnimation3");
}

Routine Slot53::startWildAnimation3(Ref<Symbol> symbol, int spin) {
  ShowChainLook(symbol, spin, SymbolState::ETC_3);
  co_await Seconds(kThirdLook);
}

// The middle reels each ring a sound of their own; the outer ones only the end.
Routine Slot53::startWildSound1(int reelIndex) {
  co_await Seconds(kFirstLook);
  if (reelIndex >= 1 && reelIndex <= 3) PlaySound(kWildLoops[reelIndex - 1]);
  StartRoutine(startWildSound2(), "startWildSound2");
}

Routine Slot53::startWildSound2() {
  co_await Seconds(kSecondLook);
  StartRoutine(startWildSound3(), "startWildSound3");
}

Routine Slot53::startWildSound3() {
  co_await Seconds(kWildSoundEnd);
  PlaySound("wildLoopStop");
}

// ---- The result

// A wild's chain is waited for unless a scatter is lit; the hits only for a win, whose lines stay
// drawn until the next spin; and the pays go round after the result except in a run, or on its
// last spin when its symbols come back, or in auto spin.
Routine Slot53::ResultState() {
  const SpinResult result = TakeResult();
  if (bExistsWildOnReels && !bScatterExists) co_await Seconds(kWildChainSeconds);
  StartBigWin(result);
  if (result.totalWinCoin != 0) co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  co_await MultiplySymbolsCoroutine(result);
  co_await Inline(AwaitBigWin());
  co_await Inline(PayResult(result, result.totalWinCoin));
  bExistsWild = bExistsWildOnReels = false;
  nScatterCnt = 0;
  if (model->isRespinTrigger()) {
    co_await Inline(FinishResult(result));
    co_return;
  }
  const bool inRun = model->isFreeSpin.Get();
  const bool lastSpin = model->isFreeSpinEnd.Get();
  SetMode(!inRun || lastSpin ? normalMode : freespinMode);
  if (!(inRun && !lastSpin) && !(lastSpin && saveBeforeFreespinSymbols) &&
      !model->activateAutoSpin.Get()) {
    StartLoopHitSymbolsAndDrawPaylines();
  }
  m_State = SlotState::EndResultState;
}

// The window from before the run comes back with its scatters lit.
void Slot53::LoadSymbols() {
  StopLoopHitSymbolsAndDrawPaylines();
  ClearPaylines();
  VeskSlotMachine::LoadSymbols();
  LightScatters(*m_ReelController);
}

// ---- Free spins

// Each popup opens with the sound "freegameStart".
RunPopups Slot53::GetRunPopups() const {
  return {.start = {.templateName = "FreespinsPopup",
                    .closeAfter = nAutoCloseTimeForPopup,
                    .sound = "freegameStart"},
          .extra = {.templateName = "FreespinsRetriggerPopup",
                    .closeAfter = nAutoCloseTimeForPopup,
                    .sound = "freegameStart",
                    .music = PopupMusic::StopThenFreeSpinMusic},
          .result = {.templateName = "FreespinsResultPopup",
                     .closeAfter = nAutoCloseTimeForPopup,
                     .sound = "freegameStart",
                     .music = PopupMusic::FadeOut}};
}

Routine Slot53::OpenFreeGamePopup() {
  bByFreegamePopup = true;
  SetAnticipationStart(kStartCountInRun);
  co_await Seconds(kBeforeStartPopup);
  StopScatterSFX();
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, /*ignoreStickySymbols=*/false);
  co_await ShowRunPopup(RunPopupKind::Start);
  SoundManager::Instance().PlayBGM(freespinBGM);
}

Routine Slot53::OpenExtraPopup() { return ShowRunPopup(RunPopupKind::Extra); }

void Slot53::OnRunPopupClosed(RunPopupKind kind) {
  if (kind != RunPopupKind::Result) return;
  // The run's music fades out as the popup opens, so there is none to resume: the base game's own
  // comes back instead, which the change of mode would not bring. It also ends a fade that a close
  // in the popup's first moments finds still under way, which would otherwise stop it.
  PlayNormalBGM();
  LoadSymbols();
  SetAnticipationStart(kStartCount);
}

// ---- Popups

void Slot53_FreespinsPopup::OpenForRun(const RunPopupFacts& facts) {
  Init(/*isExtra=*/false, facts.closeAfter);
  ShowArt(LabelOf(facts.spins, kLabelled));
}

// "FreeSpin" plays once, and the popup then stands still.
GamePopup::Style Slot53_FreespinsPopup::GetStyle() const {
  return {.intro = "FreeSpin",
          .loop = "",
          .buttonsShownAfter = 0.3f,
          .buttonEntrance = Entrance::FadeIn,
          .buttonFadeSeconds = 0.3f,
          .buttonsUsableAfter = 0.6f,
          .spaceAfter = 0.6f,
          .outroOnTimeout = false};
}

Routine Slot53_FreespinsPopup::Outro() {
  constexpr float kAfterPress = 0.1f;
  co_await Seconds(kAfterPress);
}

void Slot53_FreespinsRetriggerPopup::OpenForRun(const RunPopupFacts& facts) {
  Init(/*isExtra=*/true, facts.closeAfter);
  ShowArt(LabelOf(facts.spins, kLabelled));
}

// "Extra" plays once, and the popup then stands still until it goes.
GamePopup::Style Slot53_FreespinsRetriggerPopup::GetStyle() const {
  return {.intro = "Extra", .loop = "", .onSpace = SpaceAction::None, .closesAfter = kClosesAfter};
}

// Only its contents fade in; it plays no animation.
GamePopup::Style Slot53_FreespinsResultPopup::GetStyle() const {
  return {.intro = "",
          .loop = "",
          .fadeIn = 1,
          .spaceAfter = 1,
          .amount = Amount::Written,
          .onSpace = SpaceAction::Share,
          .buttons = ButtonRule::ByPopupType,
          .amountFormat = {.prefix = "$"}};
}

}  // namespace lumora
