/*
 * Turns a count and its maximum into a slider position, and switches between two sets of objects,
 * one for progress and one for completion.
 */
#include "slot/app/events/challenge_slider.h"

#include "app/framework/widgets/vesk_slider.h"
#include "platform/templates/binder.h"
#include "platform/ui/image.h"

namespace lumora {

LUMORA_COMPONENT(ChallengeSlider);

void ChallengeSlider::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_progresBG", _progresBG);
  b.Field("_completeBG", _completeBG);
  b.Field("_compltedObjects", _compltedObjects);
  b.Field("_progressObjects", _progressObjects);
}

void ChallengeSlider::OnCreate() { _slider = GetNode().Get<VeskSlider>(); }

float ChallengeSlider::Value() const { return _slider->Value(); }

void ChallengeSlider::UpdateSlider(int current, int max, float duration) {
  const bool full = current == max;
  // With 3 of 4 the share is 0.75. A maximum of 0 is never divided by: 0 of 0 counts as full and
  // gives 1, another count gives 0.
  const float share = max == 0 ? full : static_cast<float>(current) / static_cast<float>(max);
  _slider->SetValue(share, duration);

  // The look changes at once, even if the slider still needs its duration to arrive.
  _completeBG->SetNodeActive(full);
  _progresBG->SetNodeActive(!full);
  for (const Ref<Node>& object : _compltedObjects) object->SetActive(full);
  for (const Ref<Node>& object : _progressObjects) object->SetActive(!full);
}

}  // namespace lumora
