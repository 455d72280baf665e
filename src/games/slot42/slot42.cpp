#include "games/slot42/slot42.h"

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot42/slot42_popups.h"
#include "games/slot42/slot42_top_display.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kExtraPopupSeconds = 4;
constexpr PopupEntry kPopups[] = {{Slot42::SLOT_JACKPOT_POPUP_ID, "Slot42_JackpotPopup"}};
// Scatters wait while no more than one stopped reel went without one.
constexpr int kMissesAllowed = 1;
constexpr int kScatterWaitSounds = 3;     // For one scatter so far, two, and three or more.
constexpr float kCountShownAfter = 0.4f;  // Of the spins announced, from the opening.

}  // namespace

LUMORA_COMPONENT(Slot42);
LUMORA_COMPONENT(Slot42_FreespinsPopup);
LUMORA_COMPONENT(Slot42_FreespinsResultPopup);
LUMORA_COMPONENT(Slot42_JackpotPopup);

Routine Slot42_FreespinsPopup::Opening() {
  const Ref<Text> count = m_IsExtra ? m_FreeExtraCount : m_FreeCount;
  if (count) count->SetAlpha(0);
  StartRoutine(AnnouncementPopup::Opening());
  co_await Seconds(kCountShownAfter);
  if (count) count->SetAlpha(1);
}

Slot42::Slot42() : CoinUpJackpotMachine(kBriefWinDisplay) { m_addsJackpotCoin = true; }

void Slot42::Bind(Binder& b) {
  CoinUpJackpotMachine::Bind(b);
  b.Field("TopDisplay", TopDisplay);
}

// ---- Entering and leaving

void Slot42::OnSlotMachineEnter() {
  CoinUpJackpotMachine::OnSlotMachineEnter();
  m_AllMultiList.clear();
  m_BigwinHitSymbolsAndDrawPaylinesCoroutine = {};
  CachePopups(*this, kPopups);
  SoundManager& sound = SoundManager::Instance();
  sound.AddCachedAudioClip(Sounds("ReelStop_0_SFX"));
  sound.AddCachedAudioClip(Sounds("ReelStop_1_SFX"));
  sound.AddCachedAudioClip(Sounds("ReelStopFreespinSFX"));

  // Scatters light while three may still come, higher for each one so far; all of them on the
  // spin that starts free spins. A forced stop lights none. The landing reel's scatters count
  // together, so that two on one reel light alike.
  m_waitingScatters = LandingCue({
      .symbol = OfRole(*this, SymbolRole::Scatter),
      .lights =
          [this](const LandingTally& t) {
            if (m_ReelController->IsForceStop()) return false;
            const int stopped = t.reel + 1;
            const int found = t.before + t.onReel;
            return StartsFreeSpins() || stopped - found <= kMissesAllowed;
          },
      .countsUnlit = true,
      .sounds = Sounds("ScatterWaitSFX"),
      .soundIndex =
          [](const LandingTally& t) { return std::min(t.symbols, kScatterWaitSounds) - 1; },
  });
  Watch(m_waitingScatters);
}

void Slot42::OnSlotMachineExit() {
  CoinUpJackpotMachine::OnSlotMachineExit();
  StopBigwinLoopHitSymbolsAndDrawPaylines();
}

void Slot42::OnChangeMode(const std::string& mode) {
  CoinUpJackpotMachine::OnChangeMode(mode);
  if (!TopDisplay) return;
  if (mode == normalMode) TopDisplay->SetNormal();
  if (mode == freespinMode) TopDisplay->SetFreeSpin(model->freeSpins.Get());
}

bool Slot42::StartsFreeSpins() const { return model->spinResult && model->isFreeSpinStart.Get(); }

// ---- The spin

// A paid spin plays one of the reel sounds, at random; the spins of a run play none of their own.
void Slot42::PlaySpinSFX() {
  m_SpinSFX = {};
  if (!IsNormalSpin()) return;
  m_SpinSFX = RandomSound(Sounds("ReelSpinSFX"));
  PlaySFX(m_SpinSFX);
}

// The answer's multipliers go to its lanterns, the smallest first: reel by reel, and on a reel
// from the top row down. Lanterns beyond the multipliers keep their entries; multipliers beyond
// the lanterns are dropped.
ReelStrips Slot42::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  if (reelIndex == 0) {
    m_AllMultiList.clear();
    if (model->spinResult && model->spinResult->extras) {
      for (const int64_t multiplier : model->spinResult->extras)
        m_AllMultiList.push_back(multiplier);
      std::ranges::sort(m_AllMultiList);
    }
  }
  if (!m_AllMultiList.empty() && reelStrips.length() > 0) {
    reelStrips = OwnCopy(reelStrips);
    const int rows = m_ReelController->GetReel(reelIndex).activeSymbolCount();
    const int stop = reelStrips.stopSymbolIndex;
    for (int index = stop + rows - 1; index >= stop && !m_AllMultiList.empty(); --index) {
      if (reelStrips.GetInfo(index).id != ALLMULTI_SYMBOL_INDEX) continue;
      const int64_t multiplier = m_AllMultiList.front();
      m_AllMultiList.erase(m_AllMultiList.begin());
      reelStrips.SetInfo(index, {.id = ALLMULTI_SYMBOL_INDEX,
                                 .originID = ALLMULTI_SYMBOL_INDEX,
                                 .value = multiplier == kMultiplierOfSecondLook ? 1 : 0});
    }
  }
  return CoinUpJackpotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

// Outside a run the reels stop with the set of this turn, each reel its own note; in a run with
// the run's stop.
void Slot42::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  if (!model->isFreeSpin.Get() || model->isFreeSpinStart.Get()) {
    PlaySFX(SoundAt(Sounds(Stop0SFX ? "ReelStop_0_SFX" : "ReelStop_1_SFX"), reelIndex));
  } else {
    PlaySound("ReelStopFreespinSFX");
  }
  CoinUpJackpotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
}

void Slot42::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                        int otherIndex, bool ignoreStickySymbols) {
  if (!hitIndexList || m_ReelController->IsSpin()) return;
  for (int r = 0; r < m_ReelController->GetCount(); ++r) {
    const Reel& reel = m_ReelController->GetReel(r);
    const std::vector<int> rows = hitIndexList.Get(r, {});
    for (int position = 0; position < reel.SymbolListCount(); ++position) {
      const int row = position - reel.extraSymbolCount();
      Symbol& symbol = reel.GetSymbolIncludeExtraSymbols(position, !ignoreStickySymbols);
      if (symbol.multiply) {
        const bool onShow = position != 0 && row >= 0 && row < reel.activeSymbolCount();
        if (onShow) {
          symbol.SetState(SymbolState::HIT, symbol.value());
        } else {
          symbol.SetState(SymbolState::NORMAL, stateIndex);
        }
      } else if (std::ranges::count(rows, row) > 0) {
        symbol.SetState(SymbolState::HIT, stateIndex);
      } else {
        symbol.SetState(SymbolState::NO_HIT, otherIndex);
      }
    }
  }
  if (showHighlightSymbols) ShowHighlightPanel();
}

// ---- The result

// The lanterns open first. A jackpot counts up in the win display and opens its own popup in
// place of a big win's; the pays go round behind either, and on a run's last spin behind its
// result too.
Routine Slot42::ResultState() {
  const SpinResult result = TakeResult();
  StopSFX(m_SpinSFX);
  Stop0SFX = !Stop0SFX;
  ResetSymbolsForResult();
  co_await Inline(OpenMultiplySymbols(result));
  co_await Inline(HitSymbolsAndDrawPaylinesCoroutine(result));
  const Coins win = WinOf(result);
  bool popupShown = true;
  if (IsJackpot(result)) {
    co_await Inline(OpenJackpotPopup(win));
  } else if (IsBigWin(win)) {
    co_await OpenBigwinPopup(win);
  } else {
    popupShown = false;
  }
  if (popupShown && !model->isFreeSpinEnd.Get()) StopBigwinLoopHitSymbolsAndDrawPaylines();
  ClearPaylines();
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

Routine Slot42::OpenMultiplySymbols(SpinResult /*result*/) {
  for (int r = 0; r < m_ReelController->GetCount(); ++r) {
    const Reel& reel = m_ReelController->GetReel(r);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      Symbol& symbol = reel.GetSymbol(row);
      if (!symbol.multiply) continue;
      symbol.SetState(SymbolState::MULTIPLY, symbol.value());
      co_await Seconds(symbolAnimationTime);
    }
  }
}

Routine Slot42::OpenJackpotPopup(Coins winCoins) { return ShowJackpotPopup(winCoins); }

// The count's own sound loops over the paused music; the pays go round behind the popup.
CoinUpJackpotMachine::JackpotStyle Slot42::GetJackpotStyle() const {
  return {.marksHits = true,
          .replaysBehindPopup = true,
          .countSound = "JackpotCountSFX",
          .pausesMusic = true,
          .coinUpSound = false,
          .popupId = SLOT_JACKPOT_POPUP_ID,
          .popupSound = "JackpotPopupSFX",
          .stopsPopupSound = true};
}

// ---- Free spins

void Slot42::SetFreespins(bool active, int cnt, int totalCnt) {
  if (const std::optional<int> left = Phase().FreeSpinsLeft(cnt, totalCnt); left && TopDisplay) {
    TopDisplay->SetFreeSpin(*left);
  }
  CoinUpJackpotMachine::SetFreespins(active, cnt, totalCnt);
}

// The scatters fall silent as spins are announced, and again once they have been.
RunPopups Slot42::GetRunPopups() const {
  return {.start = {.templateName = "Slot42_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .sound = "FreespinPopupSFX",
                    .stopsScatterSound = true},
          .extra = {.templateName = "Slot42_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .closeAfter = kExtraPopupSeconds,
                    .sound = "FreespinPopupSFX",
                    .stopsScatterSound = true},
          .result = {.templateName = "Slot42_FreespinsResultPopup",
                     .id = SLOT_FREESPINSRESULT_POPUP_ID,
                     .sound = "FreespinWinSFX",
                     .noWinSound = "FreespinNopaySFX"}};
}

void Slot42::OnRunPopupClosed(RunPopupKind kind) {
  if (kind != RunPopupKind::Result) StopScatterSFX();
  StopBigwinLoopHitSymbolsAndDrawPaylines();
}

void Slot42::LoadSymbols() {
  CoinUpJackpotMachine::LoadSymbols();
  if (HasSavedSymbols()) LightScatters(*m_ReelController);
}

}  // namespace lumora
