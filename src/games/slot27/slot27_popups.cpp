#include "games/slot27/slot27_popups.h"

#include <string>

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kCountAfter = 0.5f;
constexpr float kCountFadeIn = 0.5f;
constexpr float kRetriggerFadeIn = 0.5f;
constexpr float kRetriggerShown = 1.83f;

}  // namespace

LUMORA_COMPONENT(Slot27_FreespinsPopup);
LUMORA_COMPONENT(Slot27_RetriggerPopup);
LUMORA_COMPONENT(Slot27_FreespinResultPopup);

// ---- The start of free spins

void Slot27_FreespinsPopup::Init(int freespinCnt, float autoCloseDelay,
                                 CloseCallback onCloseCallback) {
  m_freespinCnt = freespinCnt;
  AnnouncementPopup::Init(/*isExtra=*/false, autoCloseDelay, std::move(onCloseCallback));
}

Routine Slot27_FreespinsPopup::Opening() {
  Unlock();
  if (m_FreeCount) m_FreeCount->SetText("");
  co_await Seconds(kCountAfter);
  if (m_FreeCount) {
    m_FreeCount->SetText(std::to_string(m_freespinCnt));
    CanvasGroup& group = m_FreeCount->GetNode().GetOrAdd<CanvasGroup>();
    KillTweens(group);
    group.SetAlpha(0);
    FadeTo(group, 1, kCountFadeIn);
  }
  ShowButtons(Entrance::FadeIn);
  SetButtonsUsable(true);
  co_await NextFrame();
  EnableSpace();
}

// ---- Spins added

GamePopup::Style Slot27_RetriggerPopup::GetStyle() const {
  return {.intro = "",
          .loop = "",
          .fadeIn = kRetriggerFadeIn,
          .onSpace = SpaceAction::None,
          .closesAfter = kRetriggerFadeIn + kRetriggerShown,
          .countFormat = {.prefix = "+", .digits = AmountFormat::Digits::Grouped}};
}

// ---- The run's win

void Slot27_FreespinResultPopup::Init(Coins FreespinWonCoins, ResultButtons nPopupType,
                                      float autoCloseDelay, CloseCallback onCloseCallback) {
  _winCoins = FreespinWonCoins;
  m_nPopupType = static_cast<int>(nPopupType);
  ResultPopup::Init(FreespinWonCoins, nPopupType, autoCloseDelay, std::move(onCloseCallback));
}

void Slot27_FreespinResultPopup::OfferButtons(const OfferedButtons& buttons) {
  OfferButton(m_Share, buttons.share);
  OfferButton(m_Collect, buttons.collect && !buttons.share);
  OfferButton(m_OK, buttons.ok);
}

}  // namespace lumora
