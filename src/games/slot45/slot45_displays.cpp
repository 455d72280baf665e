#include "games/slot45/slot45_displays.h"

#include <string>

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

// The count is flat along the depth, which neither the drawing nor the pointer minds.
constexpr Vec3 kRestScale{1, 1, 0};
constexpr Vec3 kPulseScale{2, 2, 0};
constexpr float kPulseSeconds = 0.5f;

}  // namespace

LUMORA_COMPONENT(Slot45_TopDisplay);
LUMORA_COMPONENT(Slot45_InstantWinCoinHUD);

void Slot45_TopDisplay::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("m_UI_Normal", m_UI_Normal);
  b.Field("m_UI_FreeSpin", m_UI_FreeSpin);
  b.Field("m_UI_FreeSpin_Count", m_UI_FreeSpin_Count);
}

// The count is the display's own, and is shown from the start; the jackpot comes with the screen.
void Slot45_TopDisplay::OnCreate() {
  JackpotHUD::OnCreate();
  m_FreeSpinRemainCount.SubscribeDistinct(this, &Slot45_TopDisplay::OnRemainCount);
}

// A new count pulses.
void Slot45_TopDisplay::OnRemainCount(int count) {
  if (!m_UI_FreeSpin_Count) return;
  m_UI_FreeSpin_Count->SetText(std::to_string(count));
  Node& text = m_UI_FreeSpin_Count->GetNode();
  KillTweens(text);
  text.SetLocalScale(kRestScale);
  ScaleTo(text, kPulseScale, kPulseSeconds).Ease(Ease::OutCubic);
  ScaleTo(text, kRestScale, kPulseSeconds).Ease(Ease::InCubic).Delay(kPulseSeconds);
}

void Slot45_TopDisplay::SetFreeSpin(int count) {
  m_FreeSpinRemainCount.Set(count);
  if (m_UI_FreeSpin_Count) ShowNodes({m_UI_FreeSpin_Count->GetNode()});
  ShowNodes({m_UI_FreeSpin});
  HideNodes({m_UI_Normal});
}

// The count keeps its value, so the next run's first count pulses only if it differs.
void Slot45_TopDisplay::SetNormal() {
  if (m_UI_FreeSpin_Count) {
    m_UI_FreeSpin_Count->SetText("");
    HideNodes({m_UI_FreeSpin_Count->GetNode()});
  }
  HideNodes({m_UI_FreeSpin});
  ShowNodes({m_UI_Normal});
}

}  // namespace lumora
