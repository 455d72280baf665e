/*
 * Shows the gauge and the chances of the puzzle model, and plays an animation when the chances
 * grow. Each poll refreshes the gauge, then CheckChances compares the model with m_shownChances; a
 * rise starts the animator, and the new number is written when OnCompleteParticle reports the end.
 * The resolution decides both where the widget stands and which trigger the animator gets.
 */
#include "slot/app/events/puzzle_ui.h"

#include "app/core/model/lm_model.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

struct WidgetLayout {
  PuzzleUI::PuzzleUIRatio ratio;
  Vec3 position;
};

WidgetLayout LayoutFor(ScreenResolution resolution) {
  using enum PuzzleUI::PuzzleUIRatio;
  switch (resolution) {
    case ScreenResolution::RESOLUTION_4_3: return {Ratio4_3, {-20, 250, 0}};
    case ScreenResolution::RESOLUTION_3_2: return {Ratio3_2, {-20, 250, 0}};
    case ScreenResolution::RESOLUTION_16_10: return {Ratio16_10, {0, 0, 0}};
    case ScreenResolution::RESOLUTION_16_9:
    case ScreenResolution::RESOLUTION_IPHONEX: return {Ratio16_9, {0, 0, 0}};
    default: return {Ratio16_9, {145, 0, 0}};
  }
}

}  // namespace

LUMORA_COMPONENT(PuzzleUIParticleCallback);
LUMORA_COMPONENT(PuzzleUI);

void PuzzleUIParticleCallback::Bind(Binder& b) {
  Component::Bind(b);
  b.Handler("OnCompleteParticle", &PuzzleUIParticleCallback::OnCompleteParticle);
}

void PuzzleUI::Bind(Binder& b) {
  EventBadge::Bind(b);
  b.Field("widget", m_widget);
  b.Field("chanceAnimator", m_chanceAnimator);
  b.Field("chanceText", m_chanceText);
  b.Field("chanceMaxImage", m_chanceMaxImage);
  b.Field("gauge", m_gauge);
}

void PuzzleUI::OnCreate() {
  Node& celebration = m_chanceAnimator->GetNode();
  celebration.Get<PuzzleUIParticleCallback>()->Init({this, &PuzzleUI::OnCompleteParticle});
  celebration.SetActive(false);
}

void PuzzleUI::OnActivate() {
  // Chances won before the badge appears count as shown already, so they are written without an
  // animation.
  m_shownChances = Model().Puzzle.Chance();
  WriteChances(m_shownChances);
  UpdateGauge();
}

bool PuzzleUI::HasEndedEarly() const {
  return !Model().Puzzle.isEnable || Model().Puzzle.IsComplete();
}

void PuzzleUI::UpdateBadge() {
  if (HasEndedEarly()) return Close();
  UpdateGauge();
  CheckChances();
}

void PuzzleUI::UpdateGauge() {
  const PuzzleModel& puzzle = Model().Puzzle;
  // With all 4 chances collected the bar stands full, whatever the model's own gauge says.
  MoveGauge(*m_gauge, puzzle.Chance() == MAX_CHANCE_COUNT ? kFullGauge : puzzle.Gauge());
}

void PuzzleUI::CheckChances() {
  // A chance won during an animation is not lost: it is still above m_shownChances at the first
  // poll afterwards and gets an animation of its own.
  if (m_animating) return;
  const int chances = Model().Puzzle.Chance();
  // The count that was celebrated stays: a chance used and won back again is not celebrated.
  if (m_shownChances >= chances) return WriteChances(chances);
  m_shownChances = chances;
  m_animating = true;
  m_chanceAnimator->SetNodeActive(true);
  // Ratio16_9 has the value 2, so a 16:9 screen sets the trigger "2".
  m_chanceAnimator->SetTrigger(std::to_string(static_cast<int>(m_ratio)));
}

void PuzzleUI::OnCompleteParticle() {
  m_chanceAnimator->SetNodeActive(false);
  m_animating = false;
  // If a chance was used meanwhile, the next poll writes the lower count.
  WriteChances(m_shownChances);
}

void PuzzleUI::WriteChances(int count) {
  const bool full = count == MAX_CHANCE_COUNT;
  m_chanceMaxImage->SetNodeActive(full);
  m_chanceText->SetNodeActive(!full);
  // A count of 3 becomes a sprite tag with the index 3 instead of a plain digit.
  m_chanceText->SetText(STRING_CHANCE_PREFIX + std::to_string(count) + STRING_CHANCE_POSTFIX);
}

void PuzzleUI::UpdateResolution(ScreenResolution resolution, float /*ratio*/) {
  const WidgetLayout layout = LayoutFor(resolution);
  m_ratio = layout.ratio;
  m_widget->SetLocalPosition(layout.position);
}

}  // namespace lumora
