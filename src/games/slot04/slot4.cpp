/*
 * Chooses the sound of each landing reel and orders the result so that wins are shown before the
 * big win. The first reel resets the wild count and the open scatter paylines, and the later ones
 * build on both, so it must report before them. ResultState then shows the wins and settles the
 * result, while GetRunPopups describes the popups for a run of free spins.
 */
#include "games/slot04/slot4.h"

#include "games/slot04/slot4_popups.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/visible_symbols.h"

namespace lumora {
namespace {

constexpr float kExtraPopupSeconds = 5;

}  // namespace

LUMORA_COMPONENT(Slot4);
LUMORA_COMPONENT(Slot1004);
LUMORA_COMPONENT(Slot4_FreespinsPopup);
LUMORA_COMPONENT(Slot4_FreespinsResultPopup);

void Slot4::OnSlotMachineEnter() {
  m_isScatter = OfRole(*this, SymbolRole::Scatter);
  m_isWild = OfRole(*this, SymbolRole::Wild);
  StepSkipSlotMachine::OnSlotMachineEnter();
  SoundManager::Instance().AddCachedAudioClip(Sounds("WildSFXList"));
}

void Slot4::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  if (reelIndex == 0) {
    wildCount = 0;
    scatterPaylines.Reset(model->paylines, model->board());
  }
  // Worked out even in a forced stop, where stopSFX plays instead, because the call also updates
  // the wild count and the paylines for the next reels.
  const SFXAudioClipInfo landing = LandingSound(reel);
  PlaySFX(landing.audioClip && !m_ReelController->IsForceStop() ? landing : stopSFX);
}

SFXAudioClipInfo Slot4::LandingSound(const Reel& reel) {
  const int wildsBefore = wildCount;
  bool hasWaitingScatter = false;
  for (const auto& [cell, symbol] : VisibleSymbols(reel, {.innerRowsOnly = true})) {
    if (m_isScatter(symbol->ID())) {
      hasWaitingScatter |= scatterPaylines.AnyThrough(cell);
    } else {
      // A wild closes its lines too: only lines with scatters on the inner cells seen so far stay
      // open.
      scatterPaylines.CloseThrough(cell);
      if (m_isWild(symbol->ID())) ++wildCount;
    }
  }
  // A scatter goes before wilds on the same reel, whose count has still gone up.
  if (hasWaitingScatter) return Sound("ScatterWaitSFX");
  return wildCount > wildsBefore ? NextWildSound() : SFXAudioClipInfo{};
}

SFXAudioClipInfo Slot4::NextWildSound() {
  const SoundList& sounds = Sounds("WildSFXList");
  const int soundCount = static_cast<int>(sounds.size());
  if (soundCount > 0 && wildCount > soundCount) wildCount %= soundCount;
  // The sound follows the running count: with three sounds listed, two wilds on the first reel
  // make it 2, and the second sound plays, once.
  return SoundAt(sounds, wildCount - 1);
}

// The big-win popup follows the win display here, instead of preceding it.
Routine Slot4::ResultState() {
  const SpinResult result = TakeResult();
  co_await Inline(ShowWinsThenBigWin(result));
  if (model->isFreeSpin.Get() && model->isFreeSpinStart.Get()) ClearPaylines();
  co_await Inline(SettleResult(result));
}

RunPopups Slot4::GetRunPopups() const {
  // The scatters fall silent as spins are announced.
  return {.start = {.templateName = "Slot4_FreespinsPopup",
                    .id = "Slot4FreespinsPopup",
                    .keepsCount = true,
                    .sound = "FreespinPopupSFX",
                    .stopsScatterSound = true},
          .extra = {.templateName = "Slot4_FreespinsPopup",
                    .id = "Slot4FreespinsPopup",
                    .closeAfter = kExtraPopupSeconds,
                    .keepsCount = true,
                    .sound = "FreespinPopupSFX",
                    .stopsScatterSound = true},
          .result = {.templateName = "Slot4_FreespinsResultPopup",
                     .id = "Slot4FreespinsResultPopup",
                     .sound = "FreespinWinSFX",
                     .noWinSound = "FreespinEndSFX"}};
}

void Slot4::LoadSymbols() {
  StepSkipSlotMachine::LoadSymbols();
  if (HasSavedSymbols()) LightScatters(*m_ReelController);
}

}  // namespace lumora
