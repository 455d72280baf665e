/*
 * Stages the free-spin choice popup from entrance to exit, and binds one extra timing field for
 * the result popup. Init hides the title, options and background, Opening brings them in and then
 * lets presses through, and Outro shuts the buttons off and plays the exits. Choices count from 1
 * throughout, while buttons and the option list count from 0.
 */
#include "games/slot82/slot82_popups.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/image.h"

namespace lumora {
namespace {

constexpr float kBackgroundFade = 1;

void PlayThenQueue(Skeleton& skeleton, std::string_view once, std::string_view next, bool loop) {
  skeleton.Play(once);
  skeleton.Queue(next, loop);
}

}  // namespace

LUMORA_COMPONENT(Slot82_FreespinPopup);
LUMORA_COMPONENT(Slot82_ResultPopup);

void Slot82_FreespinPopup::Bind(Binder& b) {
  ChoicePopup::Bind(b);
  b.Field("m_Bg", m_Bg);
  b.Field("m_TitleAni", m_TitleAni);
  b.Field("m_ButtonAni", m_ButtonAni);
  b.Field("m_ButtonAppearDelay", m_ButtonAppearDelay);
  b.Field("m_PopupCloseDelay", m_PopupCloseDelay);
}

void Slot82_FreespinPopup::Init(int defaultSelect, float autoCloseDelay,
                                CloseCallback onCloseCallback, Callback<int> onChoiceCallback) {
  if (m_TitleAni) m_TitleAni->GetNode().SetActive(false);
  for (const Ref<Skeleton>& option : m_ButtonAni) {
    if (option) option->GetNode().SetActive(false);
  }
  if (m_Bg) m_Bg->SetColor({1, 1, 1, 0});
  // Both callbacks are folded into one for the base: the close callback runs first, with
  // m_CloseType as it stands at that moment, and the choice follows.
  ChoicePopup::Init(defaultSelect,
                    {this,
                     [this, onCloseCallback, onChoiceCallback](int choice) {
                       onCloseCallback(m_CloseType);
                       onChoiceCallback(choice);
                     }},
                    autoCloseDelay);
}

// The options come in one by one, each a skeleton on its button, and take presses once the last
// of them has.
Routine Slot82_FreespinPopup::Opening() {
  if (m_Bg) FadeTo(m_Bg, 1, kBackgroundFade);
  if (m_TitleAni) {
    PlayThenQueue(*m_TitleAni, "start", "loop", /*loop=*/true);
    // The clip is started a frame before its node is shown, so the title does not appear ahead of
    // its animation.
    co_await NextFrame();
    m_TitleAni->GetNode().SetActive(true);
  }
  for (const Ref<Skeleton>& option : m_ButtonAni) {
    if (!option) continue;
    PlayThenQueue(*option, "in", "idle", /*loop=*/false);
    co_await NextFrame();
    option->GetNode().SetActive(true);
    // The last option waits as well: three options at the default 0.2 hold presses off for about
    // 0.6 seconds.
    co_await Seconds(m_ButtonAppearDelay);
  }
  SetButtonsUsable(true);
  Unlock();
}

void Slot82_FreespinPopup::OnPressedButton(int choice) { OnChoice(choice + 1); }

// The picked option leaves one way and the others another, before the choice is sent.
Routine Slot82_FreespinPopup::Outro() {
  SetButtonsUsable(false);
  if (m_TitleAni) m_TitleAni->Play("out");
  // With m_Choice at 2, index 1 plays "out" and the others "out2".
  for (int i = 0; i < std::ssize(m_ButtonAni); ++i) {
    if (m_ButtonAni[i]) m_ButtonAni[i]->Play(i + 1 == m_Choice ? "out" : "out2");
  }
  co_await Seconds(m_PopupCloseDelay);
}

void Slot82_ResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("m_TextAppearTime", m_TextAppearTime);
}

}  // namespace lumora
