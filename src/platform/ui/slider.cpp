/*
 * Keeps a number within a range and shows it by the anchors of a fill and a handle. A press or
 * drag becomes a fraction of the track in `Follow`, then a value in `SetValue`, which stores and
 * shows it through `SetValueQuietly` before it tells the listeners.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/templates/binder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace lumora {
namespace {

void AnchorAlong(Node& node, int axis, float from, float to) {
  Vec2 min = node.AnchorMin();
  Vec2 max = node.AnchorMax();
  min[axis] = std::min(from, to);
  max[axis] = std::max(from, to);
  node.SetAnchors(min, max);
}

}  // namespace

void Slider::SetValue(float value) {
  const float before = m_value;
  SetValueQuietly(value);
  // Compared after clamping and rounding, so dragging on past an end raises nothing more.
  if (m_value != before) onValueChanged.Raise(m_value);
}

void Slider::SetValueQuietly(float value) {
  // Written so that a value that is not a number becomes the minimum.
  m_value = std::max(m_min, std::min(m_wholeNumbers ? std::round(value) : value, m_max));
  Show();
}

float Slider::NormalizedValue() const {
  return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0;
}

void Slider::SetRange(float min, float max) {
  m_min = min;
  m_max = max;
  // Fits the old value to the new range: 8 becomes 5 in a range of 0 to 5, and listeners hear of
  // it. An unchanged value is still shown anew, as its fraction may differ.
  SetValue(m_value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Control::OnPointerDown(event);
  Follow(event);
}

void Slider::Bind(Binder& b) {
  Control::Bind(b);
  b.Field("value", m_value);
  b.Field("min", m_min);
  b.Field("max", m_max);
  b.Field("wholeNumbers", m_wholeNumbers);
  b.Field("direction", m_direction);
  b.Field("fill", m_fill);
  b.Field("handle", m_handle);
  b.Field("onValueChanged", onValueChanged);
  b.Handler("SetValue", &Slider::SetValue);
}
LUMORA_COMPONENT(Slider);

void Slider::Follow(const PointerEvent& event) {
  if (!IsUsable()) return;
  // The track is the parent of the handle, else of the fill, else the slider's own node.
  const Ref<Node> moving = m_handle ? m_handle : m_fill;
  const Node& track = moving && moving->Parent() ? *moving->Parent() : GetNode();
  const std::optional<Vec2> point = ScreenToLocal(track, event.position);
  const Rect rect = track.LocalRect();
  const int axis = Axis();
  if (!point || rect.Size()[axis] <= 0) return;
  // On a track from -100 to 100, a point at 50 gives 0.75, or 0.25 when reversed. Points off the
  // track are left to the clamping in `SetValue`.
  const float along = ((*point)[axis] - rect.min[axis]) / rect.Size()[axis];
  SetNormalizedValue(IsReversed() ? 1 - along : along);
}

void Slider::Show() {
  const float fraction = NormalizedValue();
  const float start = IsReversed() ? 1 : 0;
  const float end = IsReversed() ? 1 - fraction : fraction;
  if (m_handle) AnchorAlong(*m_handle, Axis(), end, end);
  if (!m_fill) return;
  if (const Ref<Image> image = m_fill->Get<Image>(); image && image->fill != Image::Fill::Whole) {
    image->SetFillAmount(fraction);
  } else {
    // A reversed fraction of 0.3 runs from 1 to 0.7; `AnchorAlong` puts the two in order.
    AnchorAlong(*m_fill, Axis(), start, end);
  }
}

int Slider::Axis() const {
  return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::IsReversed() const {
  return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
}

}  // namespace lumora
