#include "games/slot72/slot72_popups.h"

#include <algorithm>

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// The fade that opens and closes a popup whose animator has no animation. After its opening a
// popup stands still until it closes.
constexpr float kFade = 0.3f;
// The start popup's button comes alive by then, whatever its opening.
constexpr float kLatestStartButton = 2;
constexpr float kIntroShownAfter = 0.1f;

// How long the opening lasts: its animation, or the fade.
float OpenSeconds(const Ref<Skeleton>& body, std::string_view intro) {
  return body && body->HasAnimation(intro) ? body->LengthOf(intro) : kFade;
}

}  // namespace

LUMORA_COMPONENT(Slot72_FreespinsPopup);
LUMORA_COMPONENT(Slot72_ExtraPopup);
LUMORA_COMPONENT(Slot72_FreespinsResultPopup);

// ---- The start

void Slot72_FreespinsPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("m_IntroSkel", m_IntroSkel);
  b.Field("ButtonClickSFX", ButtonClickSFX);
}

GamePopup::Style Slot72_FreespinsPopup::GetStyle() const {
  return {.loop = "",
          .lockedFor = std::min(OpenSeconds(m_Skeleton, Style{}.intro), kLatestStartButton),
          .onSpace = SpaceAction::Close,
          .fadeOut = kFade,
          .outroOnTimeout = false};
}

Routine Slot72_FreespinsPopup::Opening() {
  if (m_IntroSkel) {
    m_IntroSkel->Reset();
    m_IntroSkel->SetAlpha(0);
    m_IntroSkel->Play("runingPop2");
    StartRoutine(ShowIntro());
  }
  return AnnouncementPopup::Opening();
}

Routine Slot72_FreespinsPopup::ShowIntro() {
  co_await Seconds(kIntroShownAfter);
  if (m_IntroSkel) m_IntroSkel->SetAlpha(1);
}

void Slot72_FreespinsPopup::OnClosing() {
  m_EnableSpaceKey = false;
  SetButtonsUsable(false);
  if (m_CloseType == CloseType::MANUAL) PlaySFX(ButtonClickSFX);
}

// ---- Games added

void Slot72_ExtraPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("m_ExtraCountShader", m_ExtraCountShader);
}

void Slot72_ExtraPopup::Init(int spinCount, float autoCloseDelay, CloseCallback onCloseCallback) {
  if (m_ExtraCountShader) m_ExtraCountShader->SetText(std::to_string(spinCount));
  AnnouncementPopup::Init(/*isExtra=*/true, spinCount, autoCloseDelay, std::move(onCloseCallback));
}

GamePopup::Style Slot72_ExtraPopup::GetStyle() const {
  return {.loop = "",
          .onSpace = SpaceAction::None,
          .fadeOut = kFade,
          .outroOnTimeout = false,
          .closesAfter = OpenSeconds(m_Skeleton, Style{}.intro)};
}

// ---- The total

void Slot72_FreespinsResultPopup::EnableButton(bool bEnable) {
  m_EnableSpaceKey = bEnable;
  SetButtonsUsable(bEnable);
}

void Slot72_FreespinsResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("ButtonClickSFX", ButtonClickSFX);
  b.Handler("OnShare", &Slot72_FreespinsResultPopup::OnShare);
  b.Handler("OnClose", &Slot72_FreespinsResultPopup::OnClose);
}

GamePopup::Style Slot72_FreespinsResultPopup::GetStyle() const {
  return {.loop = "",
          .lockedFor = OpenSeconds(m_Skeleton, Style{}.intro),
          .amount = Amount::Written,
          .onSpace = SpaceAction::Share,
          .fadeOut = kFade,
          .outroOnTimeout = false,
          .buttons = ButtonRule::ByWin};
}

void Slot72_FreespinsResultPopup::OfferButtons(const OfferedButtons& buttons) {
  OfferButton(m_Share, buttons.share);
  OfferButton(m_Collect, true);
  OfferButton(m_OK, false);
}

// The buttons and Space stay off while a share is under way: the popup closes when it answers.
void Slot72_FreespinsResultPopup::OnShare() {
  if (IsLocked()) return;
  EnableButton(false);
  PlaySFX(ButtonClickSFX);
  if (IsOffered(m_Share)) {
    Share();
  } else {
    OnClose();  // The click sounds again as it closes.
  }
}

void Slot72_FreespinsResultPopup::OnClose() {
  if (IsLocked()) return;
  EnableButton(false);
  PlaySFX(ButtonClickSFX);
  Close();
}

}  // namespace lumora
