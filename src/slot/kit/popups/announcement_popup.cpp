/*
 * Picks which of two forms an announcement shows, start or extra, and leaves timing, opening and
 * closing to `GamePopup`. The `Init` overloads run into one another: the one with spins writes the
 * count and shows the art, then calls the one with the form flag, which settles panel and button
 * and ends in `GamePopup::Init`.
 */
#include "slot/kit/popups/announcement_popup.h"

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

LUMORA_COMPONENT(AnnouncementPopup);

void AnnouncementPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("m_Free", m_Free);
  b.Field("m_FreeCount", m_FreeCount);
  b.Field("m_FreeExtra", m_FreeExtra);
  b.Field("m_FreeExtraCount", m_FreeExtraCount);
  b.Field("m_StartButton", m_StartButton);
  // An announcement has nothing to share: its "Share" button closes it.
  b.Handler("Share", &AnnouncementPopup::Close);
}

void AnnouncementPopup::OnDeactivate() {
  GamePopup::OnDeactivate();
  HideNodes({m_Free, m_FreeExtra});
}

// Falls back to `m_Free` just as `Init` does, so it fades the form that is shown. The alpha drops
// to 0 at once, so the form is already clear during `delay`.
void AnnouncementPopup::FadeInForm(float seconds, float delay) {
  const Ref<Node>& form = m_IsExtra && m_FreeExtra ? m_FreeExtra : m_Free;
  if (!form) return;
  CanvasGroup& group = form->GetOrAdd<CanvasGroup>();
  KillTweens(group);
  group.SetAlpha(0);
  FadeTo(group, 1, seconds).Delay(delay);
}

void AnnouncementPopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  Init(false, autoCloseDelay, std::move(onCloseCallback));
}

void AnnouncementPopup::Init(bool isExtra, float autoCloseDelay, CloseCallback onCloseCallback) {
  m_IsExtra = isExtra;
  // Without a panel of its own, the extra form is the start's content without its button.
  ShowEither(isExtra && m_FreeExtra, m_FreeExtra, m_Free);
  // Has to come before `GamePopup::Init`, which hides the offered buttons and starts the opening
  // that shows them. An extra form's button is left inactive, as it is not on that list.
  OfferButton(m_StartButton, !isExtra);
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

void AnnouncementPopup::Init(bool isExtra, int spins, float autoCloseDelay,
                             CloseCallback onCloseCallback) {
  m_IsExtra = isExtra;  // The style may go by the form.
  if (const Ref<Text> count = isExtra ? m_FreeExtraCount : m_FreeCount) {
    count->SetText(FormatAmount(static_cast<Coins>(spins), GetStyle().countFormat));
  }
  if (!m_Arts.empty()) ShowArtFor(spins);
  Init(isExtra, autoCloseDelay, std::move(onCloseCallback));
}

void ButtonsAfterTitlePopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("m_TimeForAppear", m_TimeForAppear);
}

GamePopup::Style ButtonsAfterTitlePopup::GetStyle() const {
  // With no intro and a positive `loopAfter`, the loop is cued by time instead of queued behind an
  // animation.
  return {.intro = "",
          .loopAfter = m_TimeForAppear,
          .buttonsShownAfter = m_TimeForAppear,
          .buttonEntrance = Entrance::PopIn,
          .onSpace = SpaceAction::None};
}

}  // namespace lumora
