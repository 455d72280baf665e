#include "games/slot27/slot27_popups.h"

#include <string>
#include <vector>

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

// The count and the start button each fade by their group's alpha, from where it stands to 1, and
// nothing turns it back down: they start out unseen, and a popup kept for the visit shows them from
// its opening at every later showing.
Routine Slot27_FreespinsPopup::Opening() {
  Unlock();
  std::vector<CanvasGroup*> groups;
  if (m_FreeCount) groups.push_back(&m_FreeCount->GetNode().GetOrAdd<CanvasGroup>());
  if (m_StartButton) groups.push_back(&m_StartButton->GetOrAdd<CanvasGroup>());
  for (CanvasGroup* group : groups) {
    KillTweens(*group);
    if (!m_hasShown) group->SetAlpha(0);
  }
  m_hasShown = true;
  // Nothing locks the start button: it closes the popup from the opening.
  ShowButtons();
  SetButtonsUsable(true);
  if (m_FreeCount) m_FreeCount->SetText("");
  co_await Seconds(kCountAfter);
  if (m_FreeCount) m_FreeCount->SetText(std::to_string(m_freespinCnt));
  for (CanvasGroup* group : groups) FadeTo(*group, 1, kCountFadeIn);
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
