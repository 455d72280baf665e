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

// The result's entries of the normal board's reels 0 to `reelIndex`, each reel up to its rows, as
// the server sent them: an entry 0 stays 0, whatever filler the reel shows.
int Slot88::GetResultSymbolCount(int reelIndex, int symbolId) const {
  return CountInResult(model->spinResult, *normalReelController, reelIndex, symbolId);
}

int Slot88::GetBonusSymbolCount(int reelIndex) const {
  return CountInResult(model->spinResult, *normalReelController, reelIndex, bonusIds);
}

// The cues of the normal board as its reels land; the keys and the coins are those among the
// reel's first positions from the hidden one below it. Every cue sounds after a forced stop too.
void Slot88::MakeReelStopCues() {
  const Scan fromBelow{.fromHiddenRowBelow = true};
  // Keys light while free games are still in reach of the answer: one by the third reel, two by
  // the fifth.
  m_scatterWait =
      LandingCue({.symbol = OfRole(*this, SymbolRole::Scatter),
                  .lights = ReelMinimum(
                      {1, 1, 1, 1, 2},
                      {Reach::ThroughThisReel, Reach::ThroughThisReel, Reach::ThroughThisReel,
                       Reach::EarlierReels, Reach::EarlierReels},
                      [this](int last) { return GetResultSymbolCount(last, SYMBOL_ID_SCATTER); }),
                  .scan = fromBelow,
                  .sounds = Sounds("sfxScatterWait"),
                  .soundPerSymbol = true,
                  .quietOnForcedStop = false});
  // Coins and jackpots always light; their sound gives way to a key's on the same reel.
  m_bucksWait =
      LandingCue({.symbol = [this](int id) { return IsBonusId(id); },
                  .state = SymbolState::ETC_2,
                  .scan = fromBelow,
                  .sounds = Sounds("sfxBucksWait"),
                  .soundIndex = [this](const LandingTally&) { return m_bucksQuiet ? -1 : 0; },
                  .quietOnForcedStop = false});
  // Four or more high symbols on the first reel are heard.
  m_highWait = LandingCue(
      {.symbol = IsId(SYMBOL_ID_HIGH),
       .lights = [](const LandingTally& t) { return t.reel == 0 && t.onReel > kHighWaitAbove; },
       .state = std::nullopt,
       .sounds = Sounds("sfxHigh1Wait"),
       .quietOnForcedStop = false});
}

bool Slot88::CheckScatterWaitAnimation(int /*reelIndex*/, Reel& reel) {
  return m_scatterWait.Land(reel, m_ReelController->IsForceStop()) > 0;
}

void Slot88::CheckBucksWaitSound(int /*reelIndex*/, Reel& reel, bool soundPlay) {
  m_bucksQuiet = !soundPlay;
  m_bucksWait.Land(reel, m_ReelController->IsForceStop());
}

void Slot88::CheckHigh1WaitSound(int /*reelIndex*/, Reel& reel) {
  m_highWait.Land(reel, m_ReelController->IsForceStop());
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
