/*
 * Shows the progress of the free spins and puts stars on the paying cells. The counter hides
 * itself at start, follows the active flag, and pulses its current number at each progress report.
 * The paylines class filters out one line and animates the markers that its base class places.
 */
#include "games/slot08/slot8_displays.h"

#include "app/framework/counters/animated_number_count_image.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

constexpr float kSwollenScale = 1.1f;
constexpr float kSwellSeconds = 0.2f;
constexpr float kShrinkSeconds = 0.3f;

}  // namespace

LUMORA_COMPONENT(Slot8FreeSpinCounter);

void Slot8FreeSpinCounter::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("m_Content", m_Content);
  b.Field("_freeReelFrame", _freeReelFrame);
  b.Field("m_CurrentText", m_CurrentText);
  b.Field("m_TotalText", m_TotalText);
}

void Slot8FreeSpinCounter::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  OnFreespinActive(false);
}

void Slot8FreeSpinCounter::OnFreespinActive(bool value) {
  // A counter without content leaves the frame alone too.
  if (m_Content) ShowNodes({m_Content, _freeReelFrame}, value);
}

void Slot8FreeSpinCounter::OnFreespinProgress(int cnt, int totalCnt) {
  // Stops a pulse still running, so two don't fight over the scale. The new one ends at 1 wherever
  // the old one stopped.
  m_TextTween.Kill();
  m_CurrentText->SetText(std::to_string(cnt));
  m_TotalText->SetText(std::to_string(totalCnt));
  Node& current = m_CurrentText->GetNode();
  m_TextTween = Sequence(this)
                    .Append(ScaleTo(current, kSwollenScale, kSwellSeconds).Ease(Ease::OutCubic))
                    .Append(ScaleTo(current, 1, kShrinkSeconds).Ease(Ease::InCubic));
}

LUMORA_COMPONENT(Slot8_ObjectPaylines);

void Slot8_ObjectPaylines::Draw(int lineIndex, int length, bool clear) {
  // Line -1 is the scatters' pay, whose stars MarkScatterPay draws from its positions.
  if (lineIndex != -1) ObjectPaylines::Draw(lineIndex, length, clear);
}

void Slot8_ObjectPaylines::PlaceMarker(Node& marker, SymbolCoord cell) {
  ObjectPaylines::PlaceMarker(marker, cell);
  if (const Ref<Skeleton> star = marker.Get<Skeleton>()) star->Loop("Line_star");
}

}  // namespace lumora
