/*
 * Stages the game's two free-spin popups, the announcement of spins and the telling of a win.
 * GetStyle gives the base popup its timings, while Opening runs beside the base's own opening to
 * bring the texts in at their own moments. For a result, Init takes the numbers and records
 * whether the win is the dice game's; OfferButtons reads that record later.
 */
#include "games/slot31/slot31_popups.h"

#include <array>

#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

// The start form: its count shows at 0.4 s and its button at 0.5 s; it can be closed from 1.3 s.
constexpr float kCountShownAfter = 0.4f;
constexpr float kStartButtonAfter = 0.5f;
constexpr float kOpeningSeconds = 1.3f;
constexpr float kPanelFadeIn = 0.2f;
// The result's panel appears 0.1 s into the opening, and its amount and buttons a second later.
constexpr float kResultPanelAfter = 0.1f;
constexpr float kResultOpeningSeconds = 1.1f;

}  // namespace

LUMORA_COMPONENT(Slot31_FreespinsPopup);
LUMORA_COMPONENT(Slot31_FreespinsResultPopup);

// The button shows at 0.5 s but the lock holds until 1.3 s, so it is visible for 0.8 s before the
// popup can close.
GamePopup::Style Slot31_FreespinsPopup::GetStyle() const {
  return {.intro = "pop_start",
          .loop = "",
          .fadeIn = kPanelFadeIn,
          .lockedFor = kOpeningSeconds,
          .buttonsShownAfter = kStartButtonAfter,
          .onSpace = CloseUnlessExtra()};
}

Routine Slot31_FreespinsPopup::Opening() {
  const std::array<Ref<Text>, 2> counts = {m_FreeCount, m_FreeExtraCount};
  for (const Ref<Text>& count : counts) {
    if (count) count->SetAlpha(0);
  }
  // Started, not awaited, so the base opening runs while the 0.4 s count down; awaiting it would
  // add its length to the wait.
  StartRoutine(AnnouncementPopup::Opening());
  co_await Seconds(kCountShownAfter);
  for (const Ref<Text>& count : counts) {
    if (count) count->SetAlpha(1);
  }
}

void Slot31_FreespinsResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("m_TextLineBet", m_TextLineBet);
}

void Slot31_FreespinsResultPopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  Init(0, 0, 0, /*IsMinigame=*/false, autoCloseDelay, std::move(onCloseCallback));
}

void Slot31_FreespinsResultPopup::Init(Coins coins, Coins linebet, Coins totalBet, bool IsMinigame,
                                       float autoCloseDelay, CloseCallback onCloseCallback) {
  // Stored ahead of the base Init, so that OfferButtons finds the right value however early it is
  // called.
  m_IsMinigame = IsMinigame;
  if (m_TextLineBet) m_TextLineBet->SetText(LineBetsText(coins, linebet));
  ResultPopup::Init(coins, totalBet, autoCloseDelay, std::move(onCloseCallback));
}

GamePopup::Style Slot31_FreespinsResultPopup::GetStyle() const {
  return {.intro = "pop_start",
          .loop = "",
          .lockedFor = kResultOpeningSeconds,
          .buttonsShownAfter = kResultOpeningSeconds,
          .amount = Amount::Written,
          .onSpace = SpaceAction::Share,
          .buttons = ButtonRule::ShareElseOK};
}

Routine Slot31_FreespinsResultPopup::Opening() {
  const Ref<Text> coins = AmountText();
  if (coins) coins->SetAlpha(0);
  const Ref<Node> panel = m_Skeleton ? &m_Skeleton->GetNode() : nullptr;
  if (panel) panel->SetLocalScale(0);
  StartRoutine(ResultPopup::Opening());
  co_await Seconds(kResultPanelAfter);
  if (panel) panel->SetLocalScale(1);
  // The 0.1 s already waited is taken off: 1.1 - 0.1 leaves 1.0 s, so the amount appears just as
  // the lock ends.
  co_await Seconds(kResultOpeningSeconds - kResultPanelAfter);
  if (coins) coins->SetAlpha(1);
}

// The dice game's win is never shared.
void Slot31_FreespinsResultPopup::OfferButtons(const OfferedButtons& buttons) {
  const bool share = buttons.share && !m_IsMinigame;
  // Exactly one button is offered and the incoming `ok` is not consulted: a dice win with `share`
  // set gives share false, ok true.
  ResultPopup::OfferButtons({.share = share, .ok = !share});
}

void Slot31_FreespinsResultPopup::OnClosing() {
  if (m_AmountText) m_AmountText->SetText("");
  if (m_TextLineBet) m_TextLineBet->SetText("");
}

}  // namespace lumora
