/*
 * Shows the art of the free-spin and jackpot popups and hides it again, leaving the opening and
 * closing themselves to the base classes. Init picks the art or tier from its argument, and the
 * deactivating or closing hook switches the art's node off. The jackpot popup also remembers its
 * type, because its style takes the intro animation from it.
 */
#include "games/slot18/slot18_popups.h"

#include <array>

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

// Indexed by the jackpot type, so the order must match the numbers that Init is given.
constexpr std::array<std::string_view, 4> kTierAnimations = {"grand", "major", "minor", "mini"};
constexpr FontStep kJackpotFontSteps[] = {{.above = 10'000'000'000, .size = 29}};

void PlayWin(const Ref<Skeleton>& art) {
  if (!art) return;
  art->SetAlpha(1);
  art->SetNodeActive(true);
  art->Reset();
  art->Play("win");
}

}  // namespace

LUMORA_COMPONENT(Slot18_FreespinsPopup);
LUMORA_COMPONENT(Slot18_FreeSpinsResultPopup);
LUMORA_COMPONENT(Slot18_JackpotPopup);
LUMORA_COMPONENT(Slot18_JackpotHUD);

void Slot18_FreespinsPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("m_Skel_Free", m_Skel_Free);
  b.Field("m_Skel_FreeExtra", m_Skel_FreeExtra);
}

void Slot18_FreespinsPopup::Init(bool isExtra, float autoCloseDelay,
                                 CloseCallback onCloseCallback) {
  AnnouncementPopup::Init(isExtra, autoCloseDelay, std::move(onCloseCallback));
  PlayWin(isExtra ? m_Skel_FreeExtra : m_Skel_Free);
}

void Slot18_FreespinsPopup::OnDeactivate() {
  AnnouncementPopup::OnDeactivate();
  // Both are switched off, whichever was played, because PlayWin never hides the other one.
  for (const Ref<Skeleton>& art : {m_Skel_Free, m_Skel_FreeExtra}) {
    if (art) art->SetNodeActive(false);
  }
}

void Slot18_JackpotPopup::Init(Coins totalWinCoin, float autoCloseDelay, int type,
                               CloseCallback onCloseCallback) {
  // Set before the base Init, since GetStyle reads it and would otherwise answer for the previous
  // jackpot.
  m_Type = type;
  if (m_Skeleton) m_Skeleton->SetNodeActive(true);
  JackpotWinPopup::Init(totalWinCoin, autoCloseDelay, std::move(onCloseCallback));
  ShowTier(type);
}

GamePopup::Style Slot18_JackpotPopup::GetStyle() const {
  // Types 0 to 3 name a tier, so 1 gives "major"; -1 or 4 gives an empty intro instead of an index
  // outside the array.
  const bool isTier = m_Type >= 0 && m_Type < std::ssize(kTierAnimations);
  return {.intro = isTier ? kTierAnimations[m_Type] : std::string_view{},
          .loop = {},
          .lockedFor = 1,
          .greysButtonsWhileLocked = false,
          .amount = Amount::Written,
          .onSpace = SpaceAction::None,
          .holdsWhileSharing = true,
          .buttons = ButtonRule::ShareOnly,
          .fontSteps = kJackpotFontSteps};
}

void Slot18_JackpotPopup::OnClosing() {
  if (m_Skeleton) m_Skeleton->SetNodeActive(false);
}

}  // namespace lumora
