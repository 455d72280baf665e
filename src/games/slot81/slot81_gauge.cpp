// The vault's gauge of scatters, and the scatters as they land.

#include <cmath>
#include <string>

#include "games/slot81/slot81.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kIncSeconds = 0.5f;
// The vault rattles for a scatter unless it has just celebrated a full gauge.
constexpr float kCollectingAfterFull = 1.5f;
constexpr float kVaultWinDelay = 0.2f;
constexpr float kFlashAfter = 0.5f;
constexpr float kFlashSeconds = 0.666f;
constexpr float kFillSeconds = 0.6f;
constexpr float kRefillSeconds = 0.4f;
// Scatters from the fourth reel on are lit only with that many on the reels up to theirs.
constexpr int kFirstLateReel = 3;
constexpr int kLateReelScatters = 2;

int CountOf(const SharedList<int>& column, int id) {
  int count = 0;
  for (const int each : column) count += each == id ? 1 : 0;
  return count;
}

Tween FillTo(const Ref<Image>& image, float fill, float seconds) {
  return TweenValue<float>(
      image, [image] { return image->FillAmount(); },
      [image](float amount) { image->SetFillAmount(amount); }, fill, seconds);
}

}  // namespace

float Slot81::ScatterGauage(int gauge) {
  return std::fmod(static_cast<float>(gauge), SCATTER_DIVISOR) / SCATTER_DIVISOR;
}

int Slot81::ScatterCount(int gauge) {
  return static_cast<int>(static_cast<float>(gauge) / SCATTER_DIVISOR);
}

void Slot81::ShowGauge(int gauge) {
  if (m_SBGauge) m_SBGauge->SetFillAmount(ScatterGauage(gauge));
  if (m_SBCount) m_SBCount->SetText(std::to_string(ScatterCount(gauge)));
}

// Before the reels land the board shows the server's gauge less the scatters about to land. On the
// spin that starts free spins the server has taken 30 for each spin above 5 off it: they are back.
void Slot81::PresetGauge() {
  if (!model->spinResult) return;
  int scatters = 0;
  for (const SharedList<int>& column : model->spinResult->symbols) {
    scatters += CountOf(column, SYMBOL_ID_SCATTER);
  }
  int gauge = model->gauge.Get();
  if (IsFreeSpinStartSpin()) {
    gauge += static_cast<int>(SCATTER_DIVISOR) * (model->freeSpins.Get() - kBaseFreeSpins);
  }
  gauge -= scatters;
  if (gauge == m_ScatterGauge) return;
  m_ScatterGauge = gauge;
  ShowGauge(gauge);
}

// A reel's scatters raise the gauge in one step; during a run the hidden board follows silently.
void Slot81::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  if (!model->spinResult) return;
  const SharedList<int> column = model->spinResult->symbols.Get(reelIndex);
  const int scatters = CountOf(column, SYMBOL_ID_SCATTER);
  const int wilds = CountOf(column, SYMBOL_ID_WILDRANDOM);

  if (scatters > 0) {
    const int before = m_ScatterGauge;
    const int after = before + scatters;
    m_ScatterGauge = after;
    if (m_SBGauge) KillTweens(m_SBGauge);
    if (!IsWithinFreeSpins()) {
      if (m_SBGauge) m_SBGauge->SetFillAmount(ScatterGauage(before));
      tmRecentAppear = Clock::Time();
      PlaySound("ScatterAppearSFX");
      if (ScatterCount(before) == ScatterCount(after)) {
        GaugeAniInc(ScatterGauage(after), ScatterCount(before));
      } else {
        GaugeAniFull(ScatterGauage(after), ScatterCount(after));
        PlaySound("GaugeFullSFX");
      }
    } else {
      ShowGauge(after);
    }
  }
  if (wilds >= 1 && IsWithinFreeSpins()) PlaySound("WildAppearSFX");
}

void Slot81::GaugeAniInc(float gauge, int cnt) {
  if (m_SBVault && Clock::Time() - tmCountInc > kCollectingAfterFull) m_SBVault->Play("Collecting");
  if (m_SBGauge) FillTo(m_SBGauge, gauge, kIncSeconds).Ease(Ease::OutSine);
  if (m_SBCount) m_SBCount->SetText(std::to_string(cnt));
}

// The gauge runs to its end, flashes and counts one more spin, then starts again from what is left.
void Slot81::GaugeAniFull(float gauge, int cnt) {
  tmCountInc = Clock::Time();
  if (m_SBVault) {
    DelayCall(kVaultWinDelay, {this, [vault = m_SBVault] {
                                 if (vault) vault->Play("Win");
                               }});
  }
  if (m_SBGaugeFull) {
    KillTweens(m_SBGaugeFull);
    TweenBetween<float>(m_SBGaugeFull, 1, 0, kFlashSeconds,
                        [flash = m_SBGaugeFull](float alpha) { flash->SetAlpha(alpha); })
        .Delay(kFlashAfter)
        .Ease(Ease::InSine);
  }
  if (!m_SBGauge) {
    if (m_SBCount) m_SBCount->SetText(std::to_string(cnt));
    return;
  }
  FillTo(m_SBGauge, 1, kFillSeconds).Ease(Ease::OutSine).OnComplete({this, [this, cnt] {
                                                                       if (m_SBCount)
                                                                         m_SBCount->SetText(
                                                                             std::to_string(cnt));
                                                                     }});
  FillTo(m_SBGauge, 1, kRefillSeconds)
      .Delay(kFillSeconds)
      .Ease(Ease::OutSine)
      .OnComplete({this, [this, gauge] {
                     if (m_SBGauge) m_SBGauge->SetFillAmount(gauge);
                   }});
}

// A scatter lights as it lands while it may still be one of three: on the first three reels, and
// on the fourth with two already there.
void Slot81::OnAppearSymbol(Symbol& symbol) {
  if (symbol.ID() != SYMBOL_ID_SCATTER) return;
  const int reel = symbol.reelIndex();
  const int scatters = GetResultSymbolCount(SYMBOL_ID_SCATTER, reel);
  if (symbol.GetNode().ChildCount() > 1) {
    if (const Ref<Skeleton> look = symbol.GetNode().Child(1).Get<Skeleton>()) look->Reset();
  }
  const bool forced = m_ReelController->IsForceStop();
  if (reel < kFirstLateReel || (reel == kFirstLateReel && scatters >= kLateReelScatters)) {
    if (!forced) symbol.AddOverwriteState(SymbolState::ETC_2, SymbolState::SPIN_STOP, 0, 0, true);
    symbol.SetState(forced ? SymbolState::ETC_3 : SymbolState::ETC_2);
  } else {
    symbol.SetState(SymbolState::ETC_3);
  }
}

// As the last reel stops a spin that starts free spins plays every scatter's trigger; otherwise the
// lit scatters finish the pass they are in.
void Slot81::OnReelEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelEndHandler(reelIndex, reel);
  if (reelIndex + 1 != model->board().columns) return;
  const bool triggers = !m_ReelController->IsForceStop() && IsFreeSpinStartSpin();
  for (const Ref<Reel>& each : m_ReelController->Reels()) {
    for (int row = 0; row < each->activeSymbolCount(); ++row) {
      const Ref<Symbol> symbol = each->FindSymbol(row, /*includeSticky=*/true);
      if (!symbol || !symbol->scatter) continue;
      if (triggers) {
        // The last reel shows its stopped look just after this: its keys keep the trigger.
        if (each == &reel) {
          symbol->AddOverwriteState(SymbolState::ETC_4, SymbolState::SPIN_STOP, 0, 0, true);
        }
        symbol->SetState(SymbolState::ETC_4);
      } else if (symbol->GetState() == SymbolState::ETC_2 && symbol->GetNode().ChildCount() > 1) {
        const Ref<Skeleton> look = symbol->GetNode().Child(1).Get<Skeleton>();
        if (look && look->Current()) look->Current()->loop = false;
      }
    }
  }
}

}  // namespace lumora
