/*
 * Shows the win of a spin on a counter, which counts and pops if there is a win and time to show
 * it. OnWinSpin stores the amount first, so LastWin holds it on either path.
 */
#include "slot/app/controls/slot_win_ui.h"

#include "app/framework/counters/number_count.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

constexpr float kPopStartScale = 0.3f;
constexpr float kPopPeakScale = 1.5f;
constexpr float kPopRiseSeconds = 0.15f;
constexpr float kPopSettleSeconds = 0.5f;

void Pop(Node& node) {
  // Finishes an earlier pop, so that two never scale the node at once. The new one goes from 0.3
  // to 1.5 in 0.15 s, then settles at 1 within 0.5 s.
  CompleteTweens(node);
  node.SetLocalScale(kPopStartScale);
  Sequence(node)
      .Append(ScaleTo(node, kPopPeakScale, kPopRiseSeconds).Ease(Ease::Linear))
      .Append(ScaleTo(node, 1, kPopSettleSeconds).Ease(Ease::OutQuint));
}

}  // namespace

LUMORA_COMPONENT(SlotWinUI);

void SlotWinUI::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("counter", m_counter);
}

void SlotWinUI::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  m_counter->SetZero();
  OnFreespinActive(false);
}

void SlotWinUI::OnWinSpin(Coins win, float duration) {
  m_lastWin = win;
  if (win == 0 || duration <= 0) return m_counter->SetNumber(win, false);
  // Set before the number, as the count that starts there runs for this long.
  m_counter->duration = duration;
  m_counter->SetNumber(win, true);
  Pop(m_counter->GetNode());
}

}  // namespace lumora
