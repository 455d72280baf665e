/*
 * Gives the popups and the jackpot display of game 60 their own timing, animation and tier
 * handling, and leaves the rest to the kit classes they derive from. One tier number picks both
 * what the jackpot popup shows and its intro. The display turns between two pairs of tiers until a
 * tier is set, and a spin start sets it turning again.
 */
#include "games/slot60/slot60_popups.h"

#include <array>

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace lumora {
namespace {

// Indexed by `JACKPOT_STATE`, so the order must stay that of GRAND 0 to MINI 3.
constexpr std::array<std::string_view, 4> kTierAnimations = {"grand", "major", "minor", "mini"};
constexpr float kRollingDelay = 3;
constexpr float kFadeTime = 0.3f;
constexpr float kArtFadeSeconds = 0.2f;
constexpr Color kDimmedFrame{0.5f, 0.5f, 0.5f, 1};
constexpr Color kLitFrame{1, 1, 1, 1};

}  // namespace

LUMORA_COMPONENT(Slot60_FreespinsPopup);
LUMORA_COMPONENT(Slot60_FreeSpinsResultPopup);
LUMORA_COMPONENT(Slot60_JackpotPopup);
LUMORA_COMPONENT(Slot60_JackpotHUD);

// ---- The free spins

Routine Slot60_FreespinsPopup::Opening() {
  const Ref<Node>& shown = m_IsExtra ? m_FreeExtra : m_Free;
  if (shown && shown->ChildCount() > 0) {
    CanvasGroup& art = shown->Child(0).GetOrAdd<CanvasGroup>();
    // A fade left from an earlier opening would fight the new one, so it ends before the alpha
    // drops to 0. The new fade is not awaited and runs beside the base opening.
    KillTweens(art);
    art.SetAlpha(0);
    FadeTo(art, 1, kArtFadeSeconds);
  }
  return AnnouncementPopup::Opening();
}

// ---- The jackpot popup

void Slot60_JackpotPopup::Init(Coins totalWinCoin, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  ShowTier(JACKPOT_STATE);
  JackpotWinPopup::Init(totalWinCoin, autoCloseDelay, std::move(onCloseCallback));
}

GamePopup::Style Slot60_JackpotPopup::GetStyle() const {
  // A tier outside 0 to 3 gets the grand intro instead of an index past the array.
  const bool known = JACKPOT_STATE >= 0 && JACKPOT_STATE < std::ssize(kTierAnimations);
  return {.intro = known ? kTierAnimations[JACKPOT_STATE] : kTierAnimations[GRAND],
          .loop = "",
          .lockedFor = 1,
          .greysButtonsWhileLocked = false,
          .onSpace = SpaceAction::None,
          .holdsWhileSharing = true,
          .buttons = ButtonRule::ShareOnly};
}

// ---- The jackpot display

Slot60_JackpotHUD::Slot60_JackpotHUD() {
  m_BlinkDelay = kRollingDelay;
  m_BlinkDuration = kFadeTime;
  // Indexed by tier: 0 and 1 show together as group 0, 2 and 3 as group 1.
  m_TierGroups = {0, 0, 1, 1};
  turnsFromFirstAmounts = true;
  firstTurnRepeats = false;
}

void Slot60_JackpotHUD::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("JackpotImgArray", JackpotImgArray);
}

void Slot60_JackpotHUD::SetJackpotState(int tier) {
  for (const Ref<Image>& frame : JackpotImgArray) {
    // A frame that is inactive in the scene keeps the colour it had.
    if (frame && frame->GetNode().IsActiveInScene()) {
      frame->SetColor(tier == kNoTier ? kLitFrame : kDimmedFrame);
    }
  }
  JackpotHUD::SetJackpotState(tier);
  if (tier != kNoTier) ShowWonTier(tier);
}

// A held pair gives way as the next spin starts: the turns begin again from GRAND and MAJOR.
void Slot60_JackpotHUD::OnSpinStart() {
  JackpotHUD::OnSpinStart();
  if (!blink) StartTurns();
}

}  // namespace lumora
