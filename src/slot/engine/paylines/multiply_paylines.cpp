/*
 * Reacts to the slot machine's multiplier events by changing what the neighbouring Paylines shows.
 * The first component redraws the step's lines from the spin result. The second waits out a delay,
 * then writes its colour both into the strokes and into the Paylines palette, so a line redrawn
 * later keeps it. It saves each palette entry it replaces and puts them back when the multipliers
 * end.
 */
#include "slot/engine/paylines/multiply_paylines.h"

#include <algorithm>

#include "platform/templates/binder.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {

LUMORA_COMPONENT(MultiplyPaylineDisplayer);

void MultiplyPaylineDisplayer::OnStart() {
  m_Paylines = GetNode().Get<Paylines>();
  m_Slot = GetNode().GetInParents<SlotMachine>();
  m_Slot->onStartMultiplyEffect.Subscribe(
      this, [this](const MultiplyHitData& step) { ShowOnly(step.hitLineList); });
}

void MultiplyPaylineDisplayer::ShowOnly(const std::vector<int>& lines) {
  if (lines.empty() || !m_Slot->model->spinResult) return;
  if (ClearsOtherLines()) m_Paylines->Clear();
  const SharedList<PaylineHitInfo> pays = m_Slot->model->spinResult->paylineHitDataList;
  for (const int line : lines) {
    // Draw needs the length of the hit, taken from the first pay on this line; a line without a
    // pay is skipped.
    const PaylineHitInfo* pay = std::ranges::find(pays, line, &PaylineHitInfo::line);
    if (pay != pays.end()) m_Paylines->Draw(line, pay->length, /*clear=*/false);
  }
}

LUMORA_COMPONENT(MultiplyPaylineColorChanger);

void MultiplyPaylineColorChanger::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_ChangeColor", m_ChangeColor);
  b.Field("m_DelayTime", m_DelayTime);
  b.Field("m_Sequence", m_Sequence);
  b.Field("m_TopOrder", m_TopOrder);
  b.Field("m_NormalOrder", m_NormalOrder);
}

void MultiplyPaylineColorChanger::OnStart() { StartRoutine(Listen()); }

Routine MultiplyPaylineColorChanger::Listen() {
  // So that it hears of a step after a displayer has redrawn the lines.
  co_await EndOfFrame();
  m_Paylines = GetNode().Get<Paylines>();
  SlotMachine& slot = *GetNode().GetInParents<SlotMachine>();
  slot.onProcessStartMultiplyEffect.Subscribe(this, &MultiplyPaylineColorChanger::LowerLines);
  slot.onStartMultiplyEffect.Subscribe(this, [this](const MultiplyHitData& step) {
    if (!step.hitLineList.empty()) StartRoutine(Highlight(step.hitLineList));
  });
  slot.onProcessEndMultiplyEffect.Subscribe(this, [this] {
    // A step that is still waiting out its delay would leave its colours on for good.
    StopAllRoutines();
    LowerLines();
    RestoreColors();
  });
}

// Takes the lines by value because the routine resumes after the delay, when the event's own list
// may be gone.
Routine MultiplyPaylineColorChanger::Highlight(std::vector<int> lines) {
  co_await Seconds(m_DelayTime);
  if (m_Sequence) {
    // Repaints the strokes first, since RestoreColors resets the palette and empties the saved
    // list that this loop reads.
    for (const auto& [line, color] : m_OrigimalPaylineColor) Paint(line, color, m_NormalOrder);
    RestoreColors();
  }
  for (const int line : lines) {
    Color& color = m_Paylines->colors.at(line);
    // Only a line's first colour is saved; a second save would record the highlight as the
    // original.
    if (std::ranges::count(m_OrigimalPaylineColor, line, &paylineColor::line) == 0) {
      m_OrigimalPaylineColor.push_back({line, color});
    }
    color = m_ChangeColor;
    Paint(line, m_ChangeColor, m_TopOrder);
    for (const auto& stroke : m_Paylines->GetPaylineRenderer(line))
      m_LineRendererList.push_back(stroke);
  }
}

void MultiplyPaylineColorChanger::Paint(int line, Color color, int order) {
  for (const Ref<LineRenderer>& stroke : m_Paylines->GetPaylineRenderer(line)) {
    stroke->SetColor(color);
    stroke->sortingOrder = order;
  }
}

void MultiplyPaylineColorChanger::LowerLines() {
  for (const Ref<LineRenderer>& stroke : std::exchange(m_LineRendererList, {})) {
    if (stroke) stroke->sortingOrder = m_NormalOrder;
  }
}

// Resets the palette alone; strokes already on screen keep their colour until painted or drawn
// again.
void MultiplyPaylineColorChanger::RestoreColors() {
  for (const auto& [line, color] : std::exchange(m_OrigimalPaylineColor, {})) {
    m_Paylines->colors.at(line) = color;
  }
}

}  // namespace lumora
