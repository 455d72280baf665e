/*
 * Fills and positions the machine's free-spin, result and jackpot popups. Each Init hands its
 * values to the base popup and then registers the popup with the shared ResolutionDetecter, which
 * moves it whenever a screen class is reported. That registration holds a reference to the popup,
 * so each OnDestroy removes it before the base cleans up. The two free-spin popups are opened
 * through OpenForRun, which unpacks the run's facts into Init.
 */
#include "games/slot55/slot55_popups.h"

#include "framework/screen/resolution_detecter.h"
#include "platform/templates/binder.h"
#include "slot/kit/displays/bucks_jackpot.h"

namespace lumora {
namespace {

constexpr float kResolutionCheckSeconds = 0.3f;
// Where the popups sit: a little lower on a 4:3 screen than on the others.
constexpr float kHeight4To3 = 164;
constexpr float kHeightOther = 184;

void PlaceAt(Component& popup, ScreenResolution resolution) {
  // An unknown class leaves the popup where it is.
  if (resolution == ScreenResolution::UNKNOWN) return;
  const float y = resolution == ScreenResolution::RESOLUTION_4_3 ? kHeight4To3 : kHeightOther;
  popup.GetNode().SetLocalPosition({0, y, 0});
}

// Follows the screen's class for as long as the popup lives.
void PlaceByResolution(Component& popup) {
  ResolutionDetecter& detecter = ResolutionDetecter::Instance();
  detecter.StartDetect(kResolutionCheckSeconds);
  // Init may run more than once on the same popup; dropping the earlier listener first keeps it
  // from being registered twice.
  detecter.RemoveListener(&popup);
  detecter.AddListener({&popup, [&popup](ScreenResolution resolution,
                                         float /*ratio*/) { PlaceAt(popup, resolution); }},
                       /*notifyImmediately=*/true);
}

// Must run before the popup is gone, as the listener captures it by reference. TryInstance may
// return nothing during teardown, and then there is no listener to remove.
void StopPlacing(const Component& popup) {
  if (const auto detecter = ResolutionDetecter::TryInstance()) detecter->RemoveListener(&popup);
}

}  // namespace

LUMORA_COMPONENT(Slot55_FreespinPopup);
LUMORA_COMPONENT(Slot55_FreespinResultPopup);
LUMORA_COMPONENT(Slot55_JackpotPopup);
LUMORA_COMPONENT(Slot55_BigwinPopup);

// ---- The free-spin popup

void Slot55_FreespinPopup::Init(int64_t spinCount, bool isStart, float autoCloseDelay,
                                CloseCallback onCloseCallback) {
  // The base's first argument has the opposite sense to isStart: true there means spins added to a
  // run.
  AnnouncementPopup::Init(!isStart, static_cast<int>(spinCount), autoCloseDelay,
                          std::move(onCloseCallback));
  PlaceByResolution(*this);
}

// The run's own count for a start, the spins added for an extra.
void Slot55_FreespinPopup::OpenForRun(const RunPopupFacts& facts) {
  Init(facts.spins, !facts.IsExtra(), facts.closeAfter);
}

void Slot55_FreespinPopup::OnDestroy() {
  StopPlacing(*this);
  AnnouncementPopup::OnDestroy();
}

// ---- The free-spin result

void Slot55_FreespinResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("m_closeButton", m_closeButton);
}

void Slot55_FreespinResultPopup::Init(Coins coinValue, Coins totalBet, float autoCloseDelay,
                                      CloseCallback onCloseCallback) {
  ResultPopup::Init(coinValue, totalBet, autoCloseDelay, std::move(onCloseCallback));
  PlaceByResolution(*this);
}

void Slot55_FreespinResultPopup::OpenForRun(const RunPopupFacts& facts) {
  Init(facts.coins, facts.totalBet, facts.closeAfter);
}

void Slot55_FreespinResultPopup::OfferButtons(const OfferedButtons& buttons) {
  ResultPopup::OfferButtons(buttons);
  // Set after the base has offered its own buttons: a run that won nothing gets no close button.
  OfferButton(m_closeButton, m_coins > 0);
}

void Slot55_FreespinResultPopup::OnDestroy() {
  StopPlacing(*this);
  ResultPopup::OnDestroy();
}

// ---- The jackpot

void Slot55_JackpotPopup::Init(int64_t bucks, Coins coin, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  JackpotWinPopup::Init(coin, autoCloseDelay, std::move(onCloseCallback));
  // Tiers count from the lowest rung, so with a ladder starting at 5, a win of 7 bucks shows tier
  // 2.
  ShowTier(static_cast<int>(bucks) - BucksLadder::kLowestRank);  // None outside the ladder.
  PlaceByResolution(*this);
}

void Slot55_JackpotPopup::OnDestroy() {
  StopPlacing(*this);
  JackpotWinPopup::OnDestroy();
}

}  // namespace lumora
