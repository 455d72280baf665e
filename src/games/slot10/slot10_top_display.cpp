/*
 * Switches the panels of the top display and fills in their texts and animations. Two stored
 * values, m_Mode and m_Freespin, decide which panel is visible, and both public setters store
 * theirs before SetUIActive applies the pair. SetDisplayMode then hands over to the helper that
 * fills the panel of the new mode.
 */
#include "games/slot10/slot10_top_display.h"

#include "platform/animation/skeleton.h"
#include "platform/scene/node.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {

using enum Slot10_TopDisplay::DISPLAY_MODE;

LUMORA_COMPONENT(Slot10_TopDisplay);

void Slot10_TopDisplay::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_UI_Rolling", m_UI_Rolling);
  b.Field("m_UI_Freespin", m_UI_Freespin);
  b.Field("m_FreespinCount", m_FreespinCount);
  b.Field("m_UI_WildRespin", m_UI_WildRespin);
  b.Field("m_WildRespinMultiply", m_WildRespinMultiply);
  b.Field("m_UI_WaitingWild", m_UI_WaitingWild);
  b.Field("m_WaitingWild", m_WaitingWild);
  b.Field("m_UI_WaitingScatter", m_UI_WaitingScatter);
  b.Field("m_WaitingScatter", m_WaitingScatter);
}

void Slot10_TopDisplay::OnCreate() {
  m_WildRespinMultiply->SetText("");
  SetUIActive();
}

void Slot10_TopDisplay::SetUIActive() {
  // The free-spin flag matters only in NORMAL, where it picks between the first two panels; a wild
  // or scatter mode hides both, and NONE hides all five.
  m_UI_Rolling->GetNode().SetActive(m_Mode == NORMAL && !m_Freespin);
  m_UI_Freespin->SetActive(m_Mode == NORMAL && m_Freespin);
  m_UI_WildRespin->GetNode().SetActive(m_Mode == WILD_NORMAL || m_Mode == WILD_REELSPIN);
  m_UI_WaitingWild->SetActive(m_Mode == WAITING_WILD || m_Mode == HIT_WILD);
  m_UI_WaitingScatter->SetActive(m_Mode == WAITING_SCATTER || m_Mode == HIT_SCATTER);
}

void Slot10_TopDisplay::SetFreeSpinInfo(bool bFreespin, int remainFreeCount) {
  m_Freespin = bFreespin;
  SetUIActive();
  // The count is written even while another mode hides it, so it is current when NORMAL returns.
  m_FreespinCount->SetText(std::to_string(remainFreeCount));
}

void Slot10_TopDisplay::SetDisplayMode(DISPLAY_MODE mode, int subValue) {
  // Stored first because SetUIActive and WildRespin both read m_Mode, not the argument.
  m_Mode = mode;
  SetUIActive();
  switch (mode) {
    case WILD_NORMAL:
    case WILD_REELSPIN: return WildRespin(subValue);
    case WAITING_WILD: return WaitingWild();
    case HIT_WILD: return HitWild();
    case WAITING_SCATTER: return WaitingScatter(subValue);
    case HIT_SCATTER: return HitScatter();
    case NONE:
    case NORMAL: return;
  }
}

void Slot10_TopDisplay::WildRespin(int multi) {
  // After a re-entry it is not known until the respin's answer comes.
  m_WildRespinMultiply->SetText(multi > 0 ? std::to_string(multi) : "");
  m_UI_WildRespin->Loop(m_Mode == WILD_REELSPIN ? "reelspin" : "normal");
}

void Slot10_TopDisplay::ShowWild(std::string_view animation) {
  m_WaitingWild->GetNode().SetActive(true);
  m_WaitingWild->Loop(animation);
}

void Slot10_TopDisplay::ShowScatters(int count, std::string_view animation) {
  // With three skeletons and a count of 2, the first two loop and the third is hidden; a count
  // above the list size simply shows them all.
  for (int i = 0; i < std::ssize(m_WaitingScatter); ++i) {
    m_WaitingScatter[i]->GetNode().SetActive(i < count);
    if (i < count) m_WaitingScatter[i]->Loop(animation);
  }
}

}  // namespace lumora
