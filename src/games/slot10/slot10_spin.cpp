// From the start of the reels to their rest: what lands, and what the top display makes of it.

#include <algorithm>

#include "framework/json/json_wrapper.h"
#include "games/slot10/slot10.h"
#include "games/slot10/slot10_vertical_spin.h"
#include "slot/kit/board/visible_symbols.h"

namespace lumora {

// Runs a spin and turns what the reels land on into lit symbols and top display modes. The answer
// passes through SpinHandler and OnSpinHandler, then each middle reel that slows down updates the
// run of scatter reels and the wild flag, and the last reel's end settles the display, the sounds
// and the respin count. m_hasLastReelEnded is cleared before the base routine is awaited and
// checked after it, so the closing work is done even when no end event came for the last reel.
Routine Slot10::SpinState() {
  if (!IsRespin()) {
    m_TopDisplay->SetDisplayMode(DISPLAY_MODE::NORMAL);
  } else if (model->isRespinTrigger() && !m_RespinMultiplier.empty()) {
    ShowWildCount(DISPLAY_MODE::WILD_REELSPIN);
  }
  m_hasLastReelEnded = false;
  co_await Inline(StepSkipSlotMachine::SpinState());
  if (!m_hasLastReelEnded) OnLastReelEnd();  // It was held.
}

void Slot10::PlaySpinSFX() {
  m_SpinSFX = RandomSound(Sounds("ReelSpinSFX"));
  m_StartSFX = RandomSound(Sounds("ReelStartSFX"));
  if (IsNormalSpin()) PlaySFX(m_SpinSFX);
  PlaySFX(m_StartSFX);
}

void Slot10::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  Slot10_totwin = JsonWrapper::GetULong(jsonData, "totwin");
  StepSkipSlotMachine::SpinHandler(jsonData, std::move(onCompleteCallback));
}

ReelStrips Slot10::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  // After a re-entry, the wilds of a respin are known only from its answer.
  if (reelIndex == 0 && model->isRespin() && !model->isRespinTrigger() &&
      m_RespinMultiplier.empty()) {
    // An empty m_RespinMultiplier means that the wilds are not counted yet, so filling it keeps
    // this branch from running again until OnLastReelEnd clears it.
    m_RespinMultiplier = GetSymbolCount(m_wild);
    ShowWildCount(DISPLAY_MODE::WILD_REELSPIN);
  }
  const auto isWild = [this](int id) { return id == m_wild; };
  if (IsMiddleReel(reelIndex) &&
      std::ranges::all_of(model->spinResult->symbols[reelIndex], isWild)) {
    m_VerticalSpins[reelIndex]->SetSpinOverOnce();
  }
  return reelStrips;
}

void Slot10::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  StepSkipSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  if (reelIndex == 1) {
    // Reel 1 opens a new count, so what the last spin left is dropped before this reel adds its
    // own.
    m_ScatterReelCount = 0;
    m_AppearWild = false;
  }
  if (!IsMiddleReel(reelIndex)) return;

  const Slot10_VerticalSpin& spin = *m_VerticalSpins[reelIndex];
  // Scatters count only as an unbroken run from reel 1. With scatters on reels 1 and 3 but none on
  // 2, the count goes 1, 0, and reel 3 is passed over.
  const bool scattersCount = !spin.IsOverSpinOnce() && (reelIndex == 1 || m_ScatterReelCount > 0);
  const bool wildsCount = !spin.IsReelStickyOnce() || spin.IsOverSpinOnce();
  bool hasScatter = false;
  for (const auto& [cell, symbol] : VisibleSymbols(reel)) {
    if (symbol->scatter) {
      if (!scattersCount) continue;
      LightLandedSymbol(*symbol, "ScatterWaitSFX");
      hasScatter = true;
    } else if (symbol->wild && wildsCount) {
      LightLandedSymbol(*symbol, "WildWaitSFX");
      m_AppearWild = true;
    }
  }

  m_ScatterReelCount = hasScatter ? m_ScatterReelCount + 1 : 0;
  if (hasScatter) {
    m_TopDisplay->SetDisplayMode(DISPLAY_MODE::WAITING_SCATTER, m_ScatterReelCount);
    m_WildWaitReels[reelIndex]->SetActive(true);
  } else if (m_AppearWild && model->isRespinStart) {
    m_TopDisplay->SetDisplayMode(DISPLAY_MODE::WAITING_WILD);
  }
}

void Slot10::LightLandedSymbol(Symbol& symbol, std::string_view sound) {
  if (!m_ReelController->IsForceStop()) PlaySound(sound);
  symbol.SetState(SymbolState::ETC_1);
}

void Slot10::OnReelEndHandler(int reelIndex, Reel& /*reel*/) {
  if (reelIndex == LastReel()) {
    OnLastReelEnd();
  } else if (m_ScatterReelCount == 0) {
    DismissScatters(reelIndex);
  }
}

void Slot10::DismissScatters(int reelIndex) {
  // The reel that has just stopped is left out: for index 3, reels 1 and 2 are reset.
  for (int earlier = 1; earlier < reelIndex; ++earlier) {
    for (const auto& [cell, symbol] : VisibleSymbols(m_ReelController->GetReel(earlier))) {
      if (!symbol->scatter) continue;
      symbol->SetState(SymbolState::NORMAL);
      SetOffWaitReel(earlier);
      if (!model->isRespin()) m_TopDisplay->SetDisplayMode(DISPLAY_MODE::NORMAL);
    }
  }
}

void Slot10::OnLastReelEnd() {
  m_hasLastReelEnded = true;
  if (!model->isFreeSpinStart.Get()) DismissScatters(LastReel());

  // This has to follow DismissScatters, which may put the display back to NORMAL and would wipe
  // the mode chosen here.
  if (model->isRespinStart) {
    m_TopDisplay->SetDisplayMode(DISPLAY_MODE::WAITING_WILD);
  } else if (model->isRespin()) {
    if (m_RespinMultiplier.empty()) m_RespinMultiplier = GetSymbolCount(m_wild);
    ShowWildCount(DISPLAY_MODE::WILD_NORMAL);
  }
  if (model->isRespinEnd) {
    if (!model->isFreeSpin.Get()) SoundManager::Instance().StopBGM();
    // Emptied only after the count was shown, so that the next respin counts afresh.
    m_RespinMultiplier.clear();
  }

  SetOffWaitReel(kEveryReel);
  StopSFX(m_SpinSFX);
  StopSFX(m_StartSFX);
}

}  // namespace lumora
