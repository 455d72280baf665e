#include "games/slot25/slot25_displays.h"

#include "platform/events/watch.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {
namespace {

constexpr float kPanelStartAlpha = 0.5f;
constexpr int kArrowChild = 3;
constexpr float kArrowX[] = {367, 261, 206, 155};  // By tier.
constexpr float kArrowSeconds = 0.5f;

constexpr int kIdleTexts = 2;
constexpr float kTextFade = 0.3f;
constexpr float kTextHold = 3.3f;  // From the start of the fade in to the start of the fade out.
constexpr float kTextStartAlpha = 0.5f;

}  // namespace

LUMORA_COMPONENT(Slot25_ReelAccEffect);
LUMORA_COMPONENT(Slot25_JackpotHUD);
LUMORA_COMPONENT(Slot25_RollringText);

// ---- The jackpot display

Slot25_JackpotHUD::Slot25_JackpotHUD() {
  panelTurn = {.kind = PanelTurn::Kind::OutThenIn, .fadeInFrom = kPanelStartAlpha};
}

void Slot25_JackpotHUD::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("m_JackpotRollring", m_JackpotRollring);
}

// The turns begin with every panel hidden, as after a won tier.
void Slot25_JackpotHUD::OnStart() { RestartTurns(); }

void Slot25_JackpotHUD::OnInitSlotUI(SlotUI& slotUI) {
  JackpotHUD::OnInitSlotUI(slotUI);
  RestartTurns();
  WatchEveryFrame(
      this, [this] { return slot->reelController()->IsSpin(); },
      [this](bool spins) {
        if (!spins) return;
        if (!slot->model->isRespinTrigger()) ShowRollringJackpotHUD();
        StopArrow();
      });
}

void Slot25_JackpotHUD::ShowRollringJackpotHUD() {
  if (!blink) RestartTurns();
}

void Slot25_JackpotHUD::AppearJackpot(int targetIndex) {
  StopTurns();
  SetJackpotState(targetIndex);
}

// The top tier's panel is always shown; another tier's stands alone in the turns' place.
void Slot25_JackpotHUD::SetJackpotState(int targetIndex) {
  if (targetIndex < 0 || targetIndex >= std::ssize(m_JackpotRollring)) return;
  blink = false;
  if (targetIndex != Pellix) SetJackpot(targetIndex - 1);
  Node& panel = m_JackpotRollring[targetIndex]->GetNode();
  if (panel.ChildCount() <= kArrowChild) return;
  // An arrow already running, as MEGA's when the grand lantern follows, runs on beside this one,
  // and on after the next spin has stopped the latest.
  targetArrow = &panel.Child(kArrowChild);
  KillTweens(*targetArrow);
  MoveXTo(targetArrow, kArrowX[targetIndex], kArrowSeconds).Loops(kForever, LoopStyle::Yoyo);
}

// The latest arrow stops where it is, and is forgotten.
void Slot25_JackpotHUD::StopArrow() {
  if (targetArrow) KillTweens(*targetArrow);
  targetArrow = nullptr;
}

// ---- The info panel

void Slot25_RollringText::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("TextInfo", TextInfo);
}

void Slot25_RollringText::OnStart() {
  isRollring = true;
  StartRoutine(Roll());
}

void Slot25_RollringText::FadeIn(int index) {
  if (index < 0 || index >= std::ssize(TextInfo)) return;
  CanvasGroup& text = *TextInfo[index];
  KillTweens(text);
  text.SetAlpha(kTextStartAlpha);
  text.GetNode().SetActive(true);
  FadeTo(text, 1, kTextFade);
  m_shown = index;
}

// The two idle texts, each in its turn; the index wraps before it is used, also after a stop.
Routine Slot25_RollringText::Roll() {
  while (true) {
    rollringIndex %= kIdleTexts;
    const int index = rollringIndex++;
    FadeIn(index);
    co_await Seconds(kTextHold);
    if (index < std::ssize(TextInfo)) FadeTo(*TextInfo[index], kTextStartAlpha, kTextFade);
    co_await Seconds(kTextFade);
    rollringIndex %= kIdleTexts;
    if (index < std::ssize(TextInfo)) TextInfo[index]->GetNode().SetActive(false);
  }
}

void Slot25_RollringText::HideAll() {
  for (const Ref<CanvasGroup>& text : TextInfo) {
    KillTweens(*text);
    text->SetAlpha(0);
    text->GetNode().SetActive(false);
  }
  m_shown = -1;
}

void Slot25_RollringText::ShowTargetText(int index) {
  StopRoutines(*this);
  HideAll();
  FadeIn(index);
  isRollring = false;
}

void Slot25_RollringText::ShowRollringText() {
  if (isRollring) return;
  isRollring = true;
  StopRoutines(*this);
  HideAll();
  StartRoutine(Roll());
}

}  // namespace lumora
