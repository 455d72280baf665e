/*
 * Runs one slot game on top of the shared machine, adding its sounds, popups and order of showing
 * wins. A spin clears what the last one left, draws a sound set and hands over to the base class.
 * A result without extras is celebrated and shown in one pass. One with extras is shown in two,
 * first the line wins and then the bonus coins, with the counting modes and the free-spin total
 * adjusted in between. The free-spin hooks keep `m_info` informed as a run goes on and ends.
 */
#include "games/slot01/slot1.h"

#include "games/slot01/slot1_popups.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {
namespace {

constexpr float kSpinningSoundDelay = 0.3f;
constexpr float kFreeSpinsWonSoundSeconds = 2;
constexpr float kPopupSecondSoundDelay = 1;
constexpr float kPauseBeforeExtraPopup = 2;
constexpr std::string_view kReelSoundSets[] = {"ReelSound1", "ReelSound2", "ReelSound3"};

// The part of the win that no line pays: a total of 500 with 200 on lines gives 300.
Coins OffLineWinOf(const SpinResult& result) {
  return result.totalWinCoin - result.totalWinCoinExceptNotExistLine;
}

// Counts to the first amounts too.
class Slot1_JackpotHUD final : public JackpotHUD {
 public:
  Slot1_JackpotHUD() { countsFirst = true; }
};

}  // namespace

LUMORA_COMPONENT(Slot1);
LUMORA_COMPONENT(Slot1001);
LUMORA_COMPONENT(Slot1_JackpotHUD);

void Slot1::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("BonusGameIntro", BonusGameIntro);
  b.Field("BlackPanel", BlackPanel);
  b.Field("BonusTotalCoinText", BonusTotalCoinText);
  b.Field("TopCoin", TopCoin);
  b.Field("JackpotHUD", JackpotHUD);
  m_info.Bind(b);
}

void Slot1::OnSlotMachineEnter() {
  m_scatterChain =
      LandingCue({.symbol = OfRole(*this, SymbolRole::Scatter), .lights = Chain(0, 2)});
  Watch(m_scatterChain);
  Watch(m_coinChain);
  VeskSlotMachine::OnSlotMachineEnter();
  // Any set may be drawn for a spin, so all are cached on entering.
  for (const std::string_view set : kReelSoundSets) {
    SoundManager::Instance().AddCachedAudioClip(Sounds(set));
  }
}

// Reads the set drawn for the current spin. The entry is either a named sound or, when a reel
// stops, the reel's own index.
SFXAudioClipInfo Slot1::ReelSound(int entry) const {
  return SoundAt(Sounds(kReelSoundSets[choiceReelSounds]), entry);
}

// ---- The spin

Routine Slot1::SpinState() {
  ClearPaylines();
  BonusTotalCoinText->SetNumber(0, false);
  BonusTotalCoinText->SetNodeActive(false);
  JackpotHUD->SetActive(true);
  // Cleared for each spin, or `WinAmountsOf` would go on subtracting the line wins.
  bonusPlay = false;

  StopIntroSFX();
  // Drawn once, before the first sound. Start, spinning and stops then share a set, and
  // `EndSpinState` finds the very sound it has to stop.
  choiceReelSounds = Random::Range(0, static_cast<int>(std::size(kReelSoundSets)));
  PlaySFX(ReelSound(kSpinStartSound));
  // Spins within a free-spin run go without the spinning sound.
  if (!model->FreeSpinsContinue()) {
    PlaySFX(ReelSound(kSpinningSound), {.delay = kSpinningSoundDelay});
  }
  co_await VeskSlotMachine::SpinState();
}

ReelStrips Slot1::OnSpinHandler(int /*reelIndex*/, ReelStrips reelStrips) {
  m_info.OnSpin(*this);
  // The strips go back unchanged; the hook just informs `m_info`.
  return reelStrips;
}

void Slot1::OnReelSlowdownEndHandler(int reelIndex, Reel& /*reel*/) {
  PlaySFX(ReelSound(reelIndex));
}

Routine Slot1::EndSpinState() {
  StopSFX(ReelSound(kSpinningSound));
  co_await VeskSlotMachine::EndSpinState();
}

// ---- The result

Routine Slot1::ResultState() {
  const SpinResult result = BeginResult();
  if (result.extras) {
    co_await ShowLineWins(result);
    co_await ShowBonusCoin(result.extras);
    co_await CelebrateAndShowWins(result, OffLineWinOf(result));
    // After the coins' own popup the replay starts over once more.
    co_await Inline(AwaitBigWin());
  } else {
    co_await CelebrateAndShowWins(result, WinOf(result));
  }
  if (model->isFreeSpinStart.Get()) {
    PlaySound("FreespinPopupStep1", {.endTime = kFreeSpinsWonSoundSeconds});
  }
  ClearPaylines();
  co_await Inline(SettleResult(result));
}

// The first pass of a coin spin. It leaves the machine counting every pay.
Routine Slot1::ShowLineWins(SpinResult result) {
  hitSymbolsAllType = ResultHitSymbolsAllType::PAYLINES;
  winCoinsType = ResultWincoinsType::PAYLINES;
  // Kept to be put back at the end. With a run total of 1000 and 300 won off the lines, the total
  // reads 700 during this pass and 1000 again after it.
  const Coins runTotal = model->totalFreespinWinCoin.Get();
  if (IsBigWin(WinOf(result))) {
    // The win box counts along with the popup, and must not give the coins' win away.
    model->totalFreespinWinCoin.Set(runTotal - std::min(runTotal, OffLineWinOf(result)));
  }
  co_await Inline(ShowWinsBesideBigWin(result));

  // Has to run on every path, since the second pass counts all pays.
  hitSymbolsAllType = ResultHitSymbolsAllType::ALL;
  winCoinsType = ResultWincoinsType::ALL;
  model->totalFreespinWinCoin.Set(runTotal);
}

// A jackpot takes the place of the big win.
Routine Slot1::CelebrateAndShowWins(SpinResult result, Coins win) {
  if (result.jackpot > 0) {
    WeighWin(win);
    // Shows the full win of the spin, even when `win` is just the coins' part.
    co_await OpenJackpotPopup(result.totalWinCoin);
  } else {
    // Not awaited, so the wins are shown alongside; the wait for the popup comes at the end.
    StartBigWin(win);
  }
  co_await Inline(ShowWins(result));
  co_await Inline(AwaitBigWin());
}

WinAmounts Slot1::WinAmountsOf(const SpinResult& result) const {
  WinAmounts amounts = VeskSlotMachine::WinAmountsOf(result);
  // The first pass has already counted the line wins. An instant amount of 500 with 200 on lines
  // leaves 300, and the minimum stops it at 0.
  if (bonusPlay)
    amounts.instant -= std::min(amounts.instant, result.totalWinCoinExceptNotExistLine);
  return amounts;
}

void Slot1::OnReplayTurn(const PaylineHitInfo& /*pay*/, bool isFirstRound) {
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    // Symbols from `BONUS_SYMBOL_INDEX` up keep their state from turn to turn.
    if (symbol->ID() < BONUS_SYMBOL_INDEX) symbol->SetState(SymbolState::NORMAL);
  }
  // Later rounds of the replay are silent.
  if (isFirstRound) PlaySound("PaylineSFX");
}

// ---- Free spins

void Slot1::HandlingReentryFreespins() {
  m_info.OnReentry(*this);
  VeskSlotMachine::HandlingReentryFreespins();
}

// The start and extra popups share a template and an id, but the extra one has a closing time and
// a sound. The start names no sound because `OpenFreeGamePopup` plays its own.
RunPopups Slot1::GetRunPopups() const {
  return {.start = {.templateName = "Slot1_FreespinsPopup",
                    .id = "Slot1FreespinsPopup",
                    .keepsCount = true},
          .extra = {.templateName = "Slot1_FreespinsPopup",
                    .id = "Slot1FreespinsPopup",
                    .closeAfter = 3,
                    .keepsCount = true,
                    .sound = "MorePopupSFX",
                    .soundAhead = kPauseBeforeExtraPopup},
          .result = {.templateName = "Slot1_FreespinsResultPopup",
                     .id = "Slot1FreespinsResultPopup",
                     .sound = "TotalPopupSFX"}};
}

// The start is heard in two sounds, a second apart.
Routine Slot1::OpenFreeGamePopup() {
  // This is no coroutine, so the sounds are started by the call itself, before the returned
  // routine is awaited.
  PlaySound("FreespinPopupStep2");
  PlaySound("FreespinPopupStep3", {.delay = kPopupSecondSoundDelay});
  return ShowRunPopup(RunPopupKind::Start);
}

void Slot1::OnRunPopupClosed(RunPopupKind kind) {
  // Closing the start or extra popup does not end the run.
  if (kind == RunPopupKind::Result) m_info.OnRunEnd(*this);
}

}  // namespace lumora
