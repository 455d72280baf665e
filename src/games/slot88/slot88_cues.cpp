// What the normal board cues as its reels come to rest, read from the answer ahead of them.

#include "games/slot88/slot88.h"
#include "platform/animation/skeleton.h"

namespace lumora {
namespace {

constexpr int kHighWaitAbove = 3;
constexpr int kScattersToAnticipate = 2;
constexpr int kBonusesToAnticipate = 5;
constexpr float kExpandedEffectY = 0.74f;
constexpr float kExpandedEffectScale = 1.25f;

}  // namespace

void Slot88::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  const bool scatterMarked = CheckScatterWaitAnimation(reelIndex, reel);
  CheckBucksWaitSound(reelIndex, reel, !scatterMarked);
  CheckHigh1WaitSound(reelIndex, reel);
  CheckReelEffect(reelIndex);
}

int Slot88::GetResultSymbolCount(int reelIndex, int symbolId) const {
  return CountResult(reelIndex, [symbolId](int id) { return (id & symbolId) != 0; });
}

int Slot88::GetBonusSymbolCount(int reelIndex) const {
  return CountResult(reelIndex, [this](int id) { return IsBonusId(id); });
}

// The result's entries of reels 0 to `reelIndex`, each reel up to its rows, as the server sent
// them: an entry 0 stays 0, whatever filler the reel shows.
int Slot88::CountResult(int reelIndex, const std::function<bool(int)>& counts) const {
  if (!model->spinResult) return 0;
  int count = 0;
  const SharedList<SharedList<int>> columns = model->spinResult->symbols;
  for (int r = 0; r <= reelIndex && r < columns.size(); ++r) {
    const int rows = r < normalReelController->GetCount()
                         ? normalReelController->GetReel(r).activeSymbolCount()
                         : columns[r].size();
    for (int row = 0; row < rows && row < columns[r].size(); ++row) {
      if (counts(columns[r][row])) ++count;
    }
  }
  return count;
}

// Keys light while free games are still in reach: one by the third reel, two by the fifth.
bool Slot88::CheckScatterWaitAnimation(int reelIndex, Reel& reel) {
  bool passes = false;
  if (reelIndex <= 2) {
    passes = GetResultSymbolCount(reelIndex, SYMBOL_ID_SCATTER) >= 1;
  } else if (reelIndex == 3) {
    passes = GetResultSymbolCount(2, SYMBOL_ID_SCATTER) >= 1;
  } else if (reelIndex == 4) {
    passes = GetResultSymbolCount(3, SYMBOL_ID_SCATTER) >= 2;
  }
  if (!passes) return false;
  bool marked = false;
  for (int i = 0; i < reel.activeSymbolCount() && i < reel.SymbolListCount(); ++i) {
    Symbol& symbol = reel.GetSymbolIncludeExtraSymbols(i);
    if (!symbol.scatter) continue;
    symbol.SetState(SymbolState::ETC_1);
    PlaySFX("sfxScatterWait");
    marked = true;
  }
  return marked;
}

void Slot88::CheckBucksWaitSound(int /*reelIndex*/, Reel& reel, bool soundPlay) {
  bool sounded = false;
  for (int i = 0; i < reel.activeSymbolCount() && i < reel.SymbolListCount(); ++i) {
    Symbol& symbol = reel.GetSymbolIncludeExtraSymbols(i);
    if (!IsBonusId(symbol.ID())) continue;
    symbol.SetState(SymbolState::ETC_2);
    if (soundPlay && !sounded) {
      PlaySFX("sfxBucksWait");
      sounded = true;
    }
  }
}

void Slot88::CheckHigh1WaitSound(int reelIndex, Reel& reel) {
  if (reelIndex != 0) return;
  int highs = 0;
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    if (reel.GetSymbol(row).ID() == SYMBOL_ID_HIGH) ++highs;
  }
  if (highs > kHighWaitAbove) PlaySFX("sfxHigh1Wait");
}

void Slot88::CheckReelEffect(int reelIndex) {
  const bool anticipates =
      reelIndex >= 1 && reelIndex < m_ReelController->GetCount() - 1 &&
      !m_ReelController->IsForceStop() &&
      (GetResultSymbolCount(reelIndex, SYMBOL_ID_SCATTER) >= kScattersToAnticipate ||
       GetBonusSymbolCount(reelIndex) >= kBonusesToAnticipate);
  if (anticipates) {
    ShowReelAccEffect(reelIndex + 1);
  } else {
    HideReelAccEffect();
  }
}

void Slot88::ShowReelAccEffect(int reelIndex) {
  m_ReelController->SetAdditionalDurationTimeOnce(reelIndex, reelAccEffectTime);
  if (!reelAcc) return;
  const Node& reel = m_ReelController->GetReel(reelIndex).GetNode();
  Vec3 at = reelAcc->WorldPosition();
  at.x = reel.WorldPosition().x;
  Vec3 scale = reelAcc->LocalScale();
  const bool tall = (reelIndex == 2 || reelIndex == 3) && IsReelExpand();
  at.y = tall ? kExpandedEffectY : reel.WorldPosition().y;
  scale.y = tall ? kExpandedEffectScale : 1;
  reelAcc->SetWorldPosition(at);
  reelAcc->SetLocalScale(scale);
  reelAcc->SetActive(false);
  if (reelAccSkel) reelAccSkel->Reset();
  reelAcc->SetActive(true);
  if (reelAccSkel) reelAccSkel->Play("animation", /*loop=*/true);
}

void Slot88::HideReelAccEffect() {
  if (!reelAcc || !reelAcc->IsActiveSelf()) return;
  HideHighlightPanel();
  if (reelAccSkel) reelAccSkel->Reset();
  reelAcc->SetActive(false);
}

}  // namespace lumora
