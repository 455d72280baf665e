/*
 * Fits the three free-spin popups to this game. The start and retrigger popups choose their art
 * from the number of spins, hand the base a closing time of their own in place of the one they
 * receive, and then slide to their raised height. The result popup offers buttons by whether the
 * player is a guest, and its collect button either closes or shares.
 */
#include "games/slot30/slot30_popups.h"

#include <algorithm>

#include "app/net/user/user.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"

namespace lumora {
namespace {

// The place of a count in this list is its art index: 15 gives 2, while 10 is not found and gives
// -1. Reordering it changes which art each award shows.
constexpr int kAwards[] = {5, 8, 15, 20};

void MoveIn(Node& popup) {
  MoveYTo(popup, Slot30_FreespinsPopup::kRaisedTo, Slot30_FreespinsPopup::kMoveSeconds);
}

}  // namespace

LUMORA_COMPONENT(Slot30_FreespinsPopup);
LUMORA_COMPONENT(Slot30_FreespinsRetriggerPopup);
LUMORA_COMPONENT(Slot30_FreespinsResultPopup);

int AwardArtOf(int spins) {
  const auto* found = std::ranges::find(kAwards, spins);
  return found == std::end(kAwards) ? -1 : static_cast<int>(found - std::begin(kAwards));
}

void Slot30_FreespinsPopup::Init(int nFreespinCnt, float /*autoCloseDelay*/,
                                 CloseCallback onCloseCallback) {
  ShowArt(AwardArtOf(nFreespinCnt));
  AnnouncementPopup::Init(/*isExtra=*/false, kAutoClose, std::move(onCloseCallback));
  MoveIn(GetNode());
}

// It has no timer of its own: it closes after its showing, which reports it as closed by itself.
void Slot30_FreespinsRetriggerPopup::Init(int nFreespinCnt, float /*autoCloseDelay*/,
                                          CloseCallback onCloseCallback) {
  ShowArt(AwardArtOf(nFreespinCnt));
  AnnouncementPopup::Init(/*isExtra=*/true, kShownFor, std::move(onCloseCallback));
  StopRoutine(kAutoCloseRoutine);
  m_CloseType = CloseType::AUTO;
  MoveIn(GetNode());
}

Routine Slot30_FreespinsRetriggerPopup::Outro() {
  CanvasGroup& group = GetNode().GetOrAdd<CanvasGroup>();
  KillTweens(group);
  FadeTo(group, 0, kFadeSeconds);
  // Returning without waiting for the tween lets the close go on while the fade still runs.
  co_return;
}

void Slot30_FreespinsResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("check", check);
  b.Field("m_ShareTick", m_ShareTick);
  b.Handler("onCollect", &Slot30_FreespinsResultPopup::onCollect);
  b.Handler("onCheck", &Slot30_FreespinsResultPopup::onCheck);
}

void Slot30_FreespinsResultPopup::Init(Coins FreespinWonCoins, float autoCloseDelay,
                                       CloseCallback onCloseCallback) {
  // Each opening starts with the tick on, however the player left it before.
  if (check) check->SetActive(true);
  ResultPopup::Init(FreespinWonCoins, /*totalBet=*/0, autoCloseDelay, std::move(onCloseCallback));
}

void Slot30_FreespinsResultPopup::OfferButtons(const OfferedButtons& /*buttons*/) {
  const bool isGuest = User::Me().IsGuest();
  OfferButton(m_Share, !isGuest);
  OfferButton(m_ShareTick, !isGuest);
  OfferButton(m_Collect, true);
  OfferButton(m_OK, false);
}

void Slot30_FreespinsResultPopup::onCollect() {
  if (IsLocked()) return;
  // Sharing needs both a visible tick and a player who is no guest; with no `check` bound,
  // collecting simply closes.
  if (!check || !check->IsActiveSelf() || User::Me().IsGuest()) {
    Close();
  } else {
    Share();
  }
}

void Slot30_FreespinsResultPopup::onCheck() {
  if (check) check->SetActive(!check->IsActiveSelf());
}

}  // namespace lumora
