/*
 * Runs a machine's spin from entry to payout by adding sounds, lights and popups around the base
 * class's steps. Two landing cues are built on entry, reset as a spin starts and fed by each
 * landing reel; their tallies decide when lit symbols go dark. The result state plays the bonus
 * reels if there are extras, shows the wins or the jackpot, then settles the credit.
 */
#include "games/slot38/slot38.h"

#include <algorithm>

#include "framework/counting/animated_number_count.h"
#include "games/slot38/slot38_popups.h"
#include "games/slot38/slot38_vertical_spin.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"

namespace lumora {
namespace {

constexpr int kScatterReelStep = 2;  // Planets chain on reels 1, 3 and 5.
constexpr int kLaterBonusSound = 2;  // From the third comet on.
constexpr float kSpinLoopDelay = 0.3f;
constexpr float kFreespinPopupStep1Seconds = 2;

}  // namespace

LUMORA_COMPONENT(Slot38);
LUMORA_COMPONENT(Slot38_FreespinsPopup);
LUMORA_COMPONENT(Slot38_FreeSpinsResultPopup);
LUMORA_COMPONENT(Slot38_JackpotHUD);

void Slot38::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("BonusGameIntro", BonusGameIntro);
  b.Field("BonusGameHUD", BonusGameHUD);
  b.Field("m_BonusTotal", m_BonusTotal);
  b.Field("m_RespinCountText", m_RespinCountText);
  b.Field("m_RespinFX", m_RespinFX);
  b.Field("SymbolMultiple", SymbolMultiple);
  b.Field("m_SymbolMultipleTexts", m_SymbolMultipleTexts);
  b.Field("freeSpinPanel", freeSpinPanel);
  b.Field("m_VerticalSpins", m_VerticalSpins);
  m_info.Bind(b);
  b.Handler("OnStartReelAccHandler", &Slot38::OnStartReelAccHandler);
}

// ---- Entering

void Slot38::OnSlotMachineEnter() {
  m_isBonus = OfRole(*this, SymbolRole::Extra);
  m_isScatter = OfRole(*this, SymbolRole::Scatter);
  m_bonusSymbols = LandingCue({
      .symbol = m_isBonus,
      .lights = Chain(),
      .sounds = Sounds("BonusSymbolSFX"),
      .soundIndex = [](const LandingTally& t) { return t.reel < kLaterBonusSound ? 0 : 1; },
      .soundPerSymbol = true,
      .quietOnForcedStop = false,
  });
  // Only reels 0, 2 and 4 belong to this chain, and halving the reel index picks the sounds 0, 1
  // and 2.
  m_scatters = LandingCue({
      .symbol = m_isScatter,
      .lights = ChainOver({0, 2, 4}),
      .sounds = Sounds("ScatterSymbolSFX"),
      .soundIndex = [](const LandingTally& t) { return t.reel / kScatterReelStep; },
      .soundPerSymbol = true,
      .quietOnForcedStop = false,
  });
  VeskSlotMachine::OnSlotMachineEnter();
  AddCachedAllSound();
}

void Slot38::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  StopSpinSounds();
}

void Slot38::AddCachedAllSound() {
  SoundManager& manager = SoundManager::Instance();
  for (const std::string_view name : {"ReelAccEffect", "ReelStopSFX", "BonusReel_StopSFX"}) {
    manager.AddCachedAudioClip(Sound(name));
  }
  for (const std::string_view name :
       {"ReelStartSFX", "BonusSymbolSFX", "ReelSpinOnSFX", "ScatterSymbolSFX", "BonusReel_StartSFX",
        "BonusReel_SpinSFX"}) {
    manager.AddCachedAudioClip(Sounds(name));
  }
}

void Slot38::HandlingReentryFreespins() {
  m_info.OnReentry(*this);
  if (prevFreespinsHandleType == ReentryFreespinsType::CONTINUE && m_info.freeSpinCount) {
    m_info.freeSpinCount->GetNode().SetActive(true);
  }
  VeskSlotMachine::HandlingReentryFreespins();
}

// ---- The spin

void Slot38::StopSpinSounds() {
  // Which variant was picked at random is not remembered, so every clip of both sets is stopped.
  for (const std::string_view name : {"ReelStartSFX", "ReelSpinOnSFX"}) {
    for (const SFXAudioClipInfo& sound : Sounds(name)) StopSFX(sound);
  }
}

Routine Slot38::SpinState() {
  StopSFX(introSFX);
  StopSpinSounds();
  PlaySFX(RandomSound(Sounds("ReelStartSFX")));
  if (!Phase().IsFreeSpin()) {
    PlaySFX(RandomSound(Sounds("ReelSpinOnSFX")), {.delay = kSpinLoopDelay});
  }
  // The tallies go back to nothing before the base state runs; a run left from the last spin would
  // otherwise count into this one.
  m_bonusSymbols.Reset();
  m_scatters.Reset();
  if (SymbolMultiple) SymbolMultiple->SetActive(false);
  co_await Inline(VeskSlotMachine::SpinState());
}

Routine Slot38::EndSpinState() {
  StopSound("ReelAccEffect");
  co_await Inline(VeskSlotMachine::EndSpinState());
}

void Slot38::OnStartReelAccHandler() {
  // Stopping first makes the sound start afresh for each anticipated reel instead of piling up on
  // itself.
  StopSound("ReelAccEffect");
  PlaySound("ReelAccEffect");
}

ReelStrips Slot38::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  m_info.OnSpin(*this);
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

// Comets count on the first reel and then on each next one while the run holds; planets on reels
// 1, 3 and 5 in turn. A comet run goes dark on the reel that breaks it, a planet run once a reel
// lies beyond the one on which it should have gone on.
void Slot38::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  const bool forcedStop = m_ReelController->IsForceStop();
  m_bonusSymbols.Land(reel, forcedStop);
  m_scatters.Land(reel, forcedStop);
  // Comets on reels 0 and 1 leave the tally at 2, so reel 2 landing without one matches it and
  // darkens both; with a comet there the tally would already be 3.
  if (reelIndex == m_bonusSymbols.tally().reels) PutOut(m_isBonus, reelIndex);
  // After a planet on reel 0 alone the next is due on reel 2. Reels 2 and 3 give differences of 0
  // and -1, so it stays lit until reel 4 gives -2.
  const int nextScatterReel = kScatterReelStep * m_scatters.tally().reels;
  if (nextScatterReel - reelIndex < -1) PutOut(m_isScatter, reelIndex);
  PlaySound("ReelStopSFX");
}

void Slot38::PutOut(const std::function<bool(int)>& isOfKind, int reelIndex) {
  for (int earlier = 0; earlier < reelIndex; ++earlier) {
    const Reel& reel = m_ReelController->GetReel(earlier);
    // The walk takes in the extra symbols beyond the active rows too, while the landing reel
    // itself is left as it is.
    for (int position = 0; position < reel.SymbolListCount(); ++position) {
      Symbol& symbol = reel.GetSymbolIncludeExtraSymbols(position);
      if (isOfKind(symbol.ID())) symbol.SetState(SymbolState::NORMAL);
    }
  }
}

// ---- The result

// The bonus reels come first. A jackpot takes the big win's place beside a display of the pays
// alone; the spin's earn, with the jackpot, is credited.
Routine Slot38::ResultState() {
  // Awaited to its end, so that the reels are back on the spin's own columns before the wins are
  // shown on them.
  if (model->spinResult && model->spinResult->extras) co_await DoBonusGame();
  const SpinResult result = BeginResult();
  WeighWin(WinOf(result));
  if (result.jackpot >= 1) {
    // Started beside this routine rather than awaited; it takes the result by value and so keeps
    // its own copy however long it runs.
    StartBeside(OpenJackpotPopup(result));
    co_await Inline(AwaitBigWin());
  } else {
    co_await Inline(ShowWinsBesideBigWin(result));
  }
  if (model->isFreeSpin.Get() && model->isFreeSpinStart.Get()) {
    PlaySound("FreespinPopupStep1", {.endTime = kFreespinPopupStep1Seconds});
  }
  EndWinDisplay();
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

// The popup shows what the spin credits.
Routine Slot38::OpenJackpotPopup(SpinResult result) {
  StopSpinSounds();
  co_await OpenJackpotPopup(result.totalEarnCoin);
}

// Only a spin that won something sounds its win.
void Slot38::PlayWinAndStopSFXSequence() {
  if (m_CurrentSpinResult && WinOf(*m_CurrentSpinResult) != 0) {
    VeskSlotMachine::PlayWinAndStopSFXSequence();
  }
}

// ---- Free spins

RunPopups Slot38::GetRunPopups() const {
  // Start and extra spins share a template and an id, so only these options tell them apart: the
  // extra one closes by itself after 3 seconds and names no sound or music.
  return {.start = {.templateName = "Slot38_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .keepsCount = true,
                    .sound = "FreespinPopupStep2",
                    .music = PopupMusic::StopThenFreeSpinMusic},
          .extra = {.templateName = "Slot38_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .closeAfter = SLOT_EXTRA_POPUP_AUTOCLOSE_TIME,
                    .keepsCount = true},
          .result = {.templateName = "Slot38_FreespinsResultPopup",
                     .id = SLOT_FREESPINSRESULT_POPUP_ID,
                     .sound = "PopupFreespinResult"}};
}

Routine Slot38::OpenFreeGamePopup() {
  StopSpinSounds();
  // Sticky symbols are set back as well, and the counter appears only after the popup's routine
  // has returned.
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, /*ignoreStickySymbols=*/false);
  co_await ShowRunPopup(RunPopupKind::Start);
  if (m_info.freeSpinCount) m_info.freeSpinCount->GetNode().SetActive(true);
}

Routine Slot38::OpenExtraPopup() {
  StopSpinSounds();
  co_await ShowRunPopup(RunPopupKind::Extra);
}

void Slot38::OnRunPopupClosed(RunPopupKind kind) {
  // The start and extra popups reach this hook too, but the run goes on after them, so its display
  // must stay.
  if (kind != RunPopupKind::Result) return;
  if (SymbolMultiple) SymbolMultiple->SetActive(false);
  if (m_info.freeSpinCount) {
    m_info.freeSpinCount->SetText("");
    m_info.freeSpinCount->GetNode().SetActive(false);
  }
  m_info.OnRunEnd(*this);
}

}  // namespace lumora
