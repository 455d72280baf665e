#pragma once

#include <functional>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "games/slot66/slot66.h"
#include "platform/base/geometry.h"
#include "platform/scene/component.h"

namespace lumora {

class Button;
class Image;
class ParticleEmitter;
class Skeleton;

// The prize wheel of the full clock. It slides in over the reels, waits for its button, and turns
// to each segment of a list that the machine hands over; the machine awards every landing.
class Slot66_WheelMinigame final : public Component {
 public:
  enum class STATUS {
    HIDE = 0,
    OPENNING = 1,
    READY = 2,
    SPINNIG = 3,
    SPINEND = 4,
    FIN = 5,
    CLOSING = 6
  };

  static constexpr int segment_degree = 30;
  static constexpr int kWholeTurns = 3;
  static constexpr float kSpinSeconds = 5.6f;
  static constexpr float kSlideSeconds = 1;
  static constexpr float kSlideWait = 1.2f;
  static constexpr float kWheelDrop = 550;
  static constexpr float kPointerRise = 350;

  // The segments to move forward from `from` to `to` (0-based): 1 to the segment count.
  static int StepsBetween(int from, int to, int segments);
  // The degrees of a spin that moves that many segments.
  static float DegreesFor(int steps, int segments) {
    return static_cast<float>(segment_degree * (steps + kWholeTurns * segments));
  }

  void Bind(Binder& b) override;

  void StartMinigame(std::vector<Slot66::Slot66_WheelHitInfo> segList,
                     std::function<void(int)> onComplete);
  void SpinWheel() { OnWheelSpin(); }
  void SetReady();
  void SegmentWin(bool on);
  void SpinAttention(bool on) { m_bPlayFX = on; }
  void EndMinigame();
  void ResetGame();
  void OnWheelSpin();

  STATUS wheelStatus() const { return m_status; }
  void wheelStatus(STATUS status) { m_status = status; }
  int curSegment() const { return m_curSegment; }
  int idxCurSeg() const { return m_idxCurSeg; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  int SegmentCount() const { return static_cast<int>(std::size(Slot66::WheelSegList)); }
  Routine Opening();
  Routine Attention();
  Routine SpinRoutine();
  Routine Closing();
  void RestartParticles(bool play);

  Ref<Node> m_WheelSect;
  Ref<Node> m_Wheel;
  Ref<Skeleton> m_WheelSegmentFX;
  Ref<Node> m_PointerSect;
  Ref<Button> m_SpinButton;
  Ref<Skeleton> m_SpinButtonFX;
  std::vector<Ref<ParticleEmitter>> m_WheelPSList;
  Ref<Image> m_BlackPanel;
  SFXAudioClipInfo AttentionBGM;
  SFXAudioClipInfo WheelSpinSFX;
  SFXAudioClipInfo WheelButtonSFX;

  STATUS m_status = STATUS::HIDE;
  Vec2 wheelDspPos, wheelHidPos, pntrDspPos, pntrHidPos;
  std::vector<Slot66::Slot66_WheelHitInfo> m_SegmentList;
  std::function<void(int)> m_OnCompleteCallback;
  int m_idxCurSeg = -1;
  int m_curSegment = 0;
  int nextSegmant = 0;
  float blackPanelAlpha = 0;
  bool m_bPlayFX = false;
  RoutineHandle m_AttentionCor;
};

}  // namespace lumora
