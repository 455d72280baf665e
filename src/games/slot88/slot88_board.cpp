// The expanding board: the top row comes into play for the spins that the server marks.

#include <utility>

#include "games/slot88/slot88.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

constexpr float kGrowAfter = 1;
constexpr float kLightningFor = 0.4f;
constexpr float kMaskScale = 0.2152917f;
constexpr float kMaskTween = 0.15f;
constexpr float kStopsHeldAfterMask = 0.5f;

// Holds the stops of a set of reels for as long as it lives, so that a routine that is stopped
// midway lets them go too.
class StopsHeld {
 public:
  explicit StopsHeld(Ref<ReelController> reels) : m_reels(std::move(reels)) {
    if (m_reels) m_reels->delaySpinStop = true;
  }
  StopsHeld(const StopsHeld&) = delete;
  StopsHeld& operator=(const StopsHeld&) = delete;
  ~StopsHeld() { Release(); }
  void Release() {
    if (m_reels) std::exchange(m_reels, nullptr)->delaySpinStop = false;
  }

 private:
  Ref<ReelController> m_reels;
};

}  // namespace

// Read from the answer each time: the result's first entry, or on re-entry the copy of the enter
// answer's, until a result comes.
bool Slot88::IsReelExpand() const {
  if (model->spinResult) {
    const Extras& extras = model->spinResult->extras;
    return !extras.empty() && extras[0] > 0;
  }
  return !enterExtras.empty() && enterExtras[0] > 0;
}

// Growing holds every reel's stop until the top row is in play.
Routine Slot88::ReelAddAnimation(bool isOn) {
  if (isRespinReel) co_return;
  if (isOn) {
    StopsHeld held(m_ReelController);
    co_await Seconds(kGrowAfter);
    PlaySFX("sfxReelExpandLightning");
    if (reelAddLighning) {
      reelAddLighning->Reset();
      reelAddLighning->GetNode().SetActive(true);
      reelAddLighning->Play("RespinEFF");
    }
    co_await Seconds(kLightningFor);
    if (reelAddAnimation) reelAddAnimation->SetBool("ReelADD", true);
    co_await Seconds(reelAddDelayTime);
    if (normalMaskTop) {
      const Vec3 scale = normalMaskTop->LocalScale();
      normalMaskTop->SetLocalScale({scale.x, 0, kMaskScale});
      normalMaskTop->SetActive(true);
      ScaleTo(normalMaskTop, Vec3{scale.x, kMaskScale, scale.y}, kMaskTween);
    }
    co_await Seconds(kStopsHeldAfterMask);
    held.Release();
  } else {
    if (reelAddAnimation) reelAddAnimation->SetBool("ReelADD", false);
    co_await Seconds(reelResetDelayTime);
    if (normalMaskTop) {
      const Vec3 scale = normalMaskTop->LocalScale();
      ScaleTo(normalMaskTop, Vec3{scale.x, 0, scale.y}, kMaskTween);
    }
  }
}

// The top row's panel goes with the others only on an expanded board, and stays until they are
// shown again on one that is not.
void Slot88::ShowHighlightPanel() {
  VeskSlotMachine::ShowHighlightPanel();
  if (respinHighlightPanelTop) respinHighlightPanelTop->SetActive(IsReelExpand());
}

}  // namespace lumora
