/*
 * Runs a prize wheel that slides in, turns to each entry of a segment list and slides out again.
 * StartMinigame stores the list and the callback, and Opening leaves the status at SPINEND.
 * SetReady then either arms the button or, once the list is used up, sets FIN, the status that
 * EndMinigame requires. A press in READY takes the next entry, and SpinRoutine passes that entry's
 * index to the callback after the turn. SetReady is therefore needed after the opening and after
 * each landing, before another press counts. Closing finishes in ResetGame, which restores HIDE so
 * that StartMinigame accepts a new list.
 */
#include "games/slot66/slot66_wheel.h"

#include "framework/sound/sound_manager.h"
#include "games/slot66/slot66_displays.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace lumora {
namespace {

constexpr float kAttentionPause = 1;

Vec2 Planar(Vec3 at) { return {at.x, at.y}; }
Vec3 Spatial(Vec2 at) { return {at.x, at.y, 0}; }

}  // namespace

LUMORA_COMPONENT(Slot66_WheelMinigame);

// A step count below 1 wraps forward by one turn, so the wheel never turns back or stands still.
// With 12 segments, 10 to 2 gives -8 + 12 = 4, and 5 to 5 gives 12.
int Slot66_WheelMinigame::StepsBetween(int from, int to, int segments) {
  int steps = to - from;
  if (steps < 1) steps += segments;
  return steps;
}

void Slot66_WheelMinigame::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_WheelSect", m_WheelSect);
  b.Field("m_Wheel", m_Wheel);
  b.Field("m_WheelSegmentFX", m_WheelSegmentFX);
  b.Field("m_PointerSect", m_PointerSect);
  b.Field("m_SpinButton", m_SpinButton);
  b.Field("m_SpinButtonFX", m_SpinButtonFX);
  b.Field("m_WheelPSList", m_WheelPSList);
  b.Field("m_BlackPanel", m_BlackPanel);
  b.Field("AttentionBGM", AttentionBGM);
  b.Field("WheelSpinSFX", WheelSpinSFX);
  b.Field("WheelButtonSFX", WheelButtonSFX);
}

void Slot66_WheelMinigame::OnCreate() {
  // The positions in the template are taken as the hidden ones, so they must be read before
  // anything moves the sections. The shown positions follow from them: a wheel at y 600 comes to
  // rest at 50.
  if (m_WheelSect) wheelHidPos = Planar(m_WheelSect->LocalPosition());
  if (m_PointerSect) pntrHidPos = Planar(m_PointerSect->LocalPosition());
  wheelDspPos = {wheelHidPos.x, wheelHidPos.y - kWheelDrop};
  pntrDspPos = {pntrHidPos.x, pntrHidPos.y + kPointerRise};
  if (m_BlackPanel) blackPanelAlpha = m_BlackPanel->Alpha();
  if (m_SpinButton) m_SpinButton->onClick.Subscribe(this, &Slot66_WheelMinigame::OnWheelSpin);
  ResetGame();
}

void Slot66_WheelMinigame::OnDestroy() {
  if (m_SpinButton) m_SpinButton->onClick.Unsubscribe(this);
}

// Puts the sections back at once, without a slide. Their tweens are killed first, or a slide still
// running would move them away again. m_curSegment is kept on purpose: the wheel's rotation is not
// reset either, and the next spin counts its steps from there.
void Slot66_WheelMinigame::ResetGame() {
  for (const Ref<Node>& section : {m_WheelSect, m_PointerSect}) {
    if (!section) continue;
    KillTweens(section);
  }
  if (m_WheelSect) m_WheelSect->SetLocalPosition(Spatial(wheelHidPos));
  if (m_PointerSect) m_PointerSect->SetLocalPosition(Spatial(pntrHidPos));
  if (m_SpinButton) m_SpinButton->SetInteractable(false);
  m_idxCurSeg = -1;
  m_AttentionCor.Stop();
  m_status = STATUS::HIDE;
}

void Slot66_WheelMinigame::StartMinigame(std::vector<Slot66::Slot66_WheelHitInfo> segList,
                                         std::function<void(int)> onComplete) {
  if (m_status != STATUS::HIDE) return;
  m_SegmentList = std::move(segList);
  m_OnCompleteCallback = std::move(onComplete);
  m_idxCurSeg = -1;
  m_status = STATUS::OPENNING;
  m_AttentionCor = StartRoutine(Attention());
  StartRoutine(Opening());
}

Routine Slot66_WheelMinigame::Opening() {
  SegmentWin(false);
  m_bPlayFX = false;
  for (const Ref<Node>& node : {m_WheelSect, m_PointerSect}) {
    if (node) node->SetActive(true);
  }
  if (m_BlackPanel) {
    m_BlackPanel->GetNode().SetActive(true);
    FadeTo(m_BlackPanel, blackPanelAlpha, kSlideSeconds);
  }
  if (m_WheelSect) MoveTo(m_WheelSect, Spatial(wheelDspPos), kSlideSeconds);
  if (m_PointerSect) MoveTo(m_PointerSect, Spatial(pntrDspPos), kSlideSeconds);
  // The wait outlasts the one-second slide by 0.2 seconds, so the button becomes usable after the
  // sections have arrived.
  co_await Seconds(kSlideWait);
  RestartParticles(/*play=*/true);
  if (m_SpinButton) m_SpinButton->SetInteractable(true);
  m_bPlayFX = true;
  m_status = STATUS::SPINEND;
}

// The button pulses about once a second while the wheel waits for it.
Routine Slot66_WheelMinigame::Attention() {
  for (;;) {
    if (m_bPlayFX) {
      ShowSkeletalGraphic(m_SpinButtonFX, "loop", /*loop=*/false);
      SoundManager::Instance().PlayFX(AttentionBGM);
      co_await Seconds(kAttentionPause);
    }
    // Yields even while the pulse is off; without it the loop would never give control back.
    co_await NextFrame();
  }
}

void Slot66_WheelMinigame::OnWheelSpin() {
  SoundManager::Instance().PlayFX(WheelButtonSFX);
  if (m_status != STATUS::READY) return;
  m_bPlayFX = false;
  // The index starts at -1, so the first press takes entry 0. The signed size keeps this
  // comparison valid for an empty list. Entry numbers count from 1, segments here from 0.
  if (m_idxCurSeg + 1 < std::ssize(m_SegmentList)) {
    ++m_idxCurSeg;
    nextSegmant = m_SegmentList[m_idxCurSeg].number - 1;
    m_status = STATUS::SPINNIG;
    StartRoutine(SpinRoutine());
  } else {
    m_status = STATUS::FIN;
  }
}

// Three whole turns and the segments to the next landing, so that landing where it rests costs
// a fourth turn.
Routine Slot66_WheelMinigame::SpinRoutine() {
  const int steps = StepsBetween(m_curSegment, nextSegmant, SegmentCount());
  SoundManager::Instance().PlayFX(WheelSpinSFX);
  if (m_Wheel) {
    RotateBy(m_Wheel, Vec3(0, 0, DegreesFor(steps, SegmentCount())), kSpinSeconds)
        .Ease(Ease::OutQuart);
  }
  co_await Seconds(kSpinSeconds);
  m_curSegment = nextSegmant;
  // The status becomes SPINEND after the callback returns, so a SetReady made directly inside the
  // callback would be overwritten.
  if (m_OnCompleteCallback) m_OnCompleteCallback(m_idxCurSeg);
  m_status = STATUS::SPINEND;
}

void Slot66_WheelMinigame::SetReady() {
  // With two entries, index 0 leads to READY and index 1 to FIN. An empty list goes straight to
  // FIN, since -1 is not below -1.
  if (m_idxCurSeg < std::ssize(m_SegmentList) - 1) {
    m_status = STATUS::READY;
    m_bPlayFX = true;
  } else {
    m_status = STATUS::FIN;
  }
}

void Slot66_WheelMinigame::SegmentWin(bool on) {
  if (on) {
    ShowSkeletalGraphic(m_WheelSegmentFX, "wheel_win", /*loop=*/true);
  } else {
    HideSkeletalGraphic(m_WheelSegmentFX);
  }
}

void Slot66_WheelMinigame::EndMinigame() {
  if (m_status != STATUS::FIN) return;
  m_status = STATUS::CLOSING;
  StartRoutine(Closing());
}

Routine Slot66_WheelMinigame::Closing() {
  if (m_SpinButton) m_SpinButton->SetInteractable(false);
  if (m_BlackPanel) FadeTo(m_BlackPanel, 0, kSlideSeconds);
  if (m_WheelSect) MoveTo(m_WheelSect, Spatial(wheelHidPos), kSlideSeconds);
  if (m_PointerSect) MoveTo(m_PointerSect, Spatial(pntrHidPos), kSlideSeconds);
  co_await Seconds(kSlideWait);
  RestartParticles(/*play=*/false);
  for (const Ref<Node>& node : {m_WheelSect, m_PointerSect}) {
    if (node) node->SetActive(false);
  }
  if (m_BlackPanel) m_BlackPanel->GetNode().SetActive(false);
  ResetGame();
}

void Slot66_WheelMinigame::RestartParticles(bool play) {
  for (const Ref<ParticleEmitter>& particles : m_WheelPSList) {
    if (!particles) continue;
    // Switching the node off and on restarts whatever depends on its activation; it ends up active
    // in both cases, and `play` decides whether the emitter runs.
    particles->GetNode().SetActive(false);
    particles->GetNode().SetActive(true);
    if (play) {
      particles->Play();
    } else {
      particles->Stop();
    }
  }
}

}  // namespace lumora
