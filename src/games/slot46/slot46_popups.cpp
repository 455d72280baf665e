/*
 * Runs the game's win popups: the dimming behind them, the timed entrance of the jackpot popup,
 * and a close that first shares the win when the share box is ticked. Each Init passes the amount
 * and the callback to its base and then fades the dimming in. The shared Close holds the popup
 * back once for sharing and otherwise leaves closing to the base.
 */
#include "games/slot46/slot46_popups.h"

#include <fmt/format.h>

#include "games/slot46/slot46.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace lumora {
namespace {

constexpr float kDimAlpha = 0.4f;
constexpr float kDimSeconds = 0.4f;  // As it opens; it clears at once.

// Each wait starts where the previous one ends: amount at about 0.4 seconds, share box at 0.55,
// buttons at 0.7, loop at 1.0.
constexpr float kAmountAfter = 0.4f;
constexpr float kShareAfter = 0.15f;
constexpr float kCloseAfter = 0.15f;
constexpr float kLoopAfter = 0.3f;

void Dim(const Ref<Image>& dimmed, float alpha, float seconds) {
  if (!dimmed) return;
  // A fade still running would go on changing the alpha after the new value is set.
  KillTweens(*dimmed);
  if (seconds <= 0) {
    dimmed->SetAlpha(alpha);
  } else {
    FadeTo(*dimmed, alpha, seconds);
  }
}

bool IsTicked(const Ref<Node>& node) {
  // A missing node or one without a toggle counts as unticked, so the popup closes without
  // sharing.
  const Ref<Toggle> toggle = node ? node->Get<Toggle>() : nullptr;
  return toggle && toggle->IsOn();
}

}  // namespace

template <class Base>
void Slot46_ShareOnClose<Base>::Close() {
  if (this->IsLocked()) {
    Base::Close();  // Refused, though a timer's close is made up for.
    return;
  }
  // m_isSharing lets this branch run once; a later unlocked Close goes straight to the base. It is
  // set before ShareWin, so a Close made from within that call can't share again.
  if (!m_isSharing && this->IsOffered(this->m_Share) && this->m_Share->IsActiveInScene() &&
      IsTicked(this->m_Share)) {
    m_isSharing = true;
    this->Lock();
    this->ShareWin();
    return;
  }
  Base::Close();
}

// The template's body is in this source file, so the bases that other files use must be
// instantiated here.
template class Slot46_ShareOnClose<ResultPopup>;
template class Slot46_ShareOnClose<JackpotWinPopup>;

LUMORA_COMPONENT(Slot46_FreeSpinStartPopup);
LUMORA_COMPONENT(Slot46_FreeSpinResultPopup);
LUMORA_COMPONENT(Slot46_JackpotPopup);

// ---- The result of free spins

void Slot46_FreeSpinResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("_dimmed", _dimmed);
}

void Slot46_FreeSpinResultPopup::Init(Coins coins, Coins totalBet, float autoCloseDelay,
                                      CloseCallback onCloseCallback) {
  OnShowing();
  ResultPopup::Init(coins, totalBet, autoCloseDelay, std::move(onCloseCallback));
  OpenDimmed(kDimAlpha);
}

void Slot46_FreeSpinResultPopup::OpenDimmed(float /*alpha*/) {
  Dim(_dimmed, kDimAlpha, kDimSeconds);
}
void Slot46_FreeSpinResultPopup::CloseDimmed() { Dim(_dimmed, 0, 0); }

// ---- The jackpot

void Slot46_JackpotPopup::Bind(Binder& b) {
  JackpotWinPopup::Bind(b);
  b.Field("_shareImage", _shareImage);
  b.Field("_dimmed", _dimmed);
}

void Slot46_JackpotPopup::Init(Coins winCoin, int bucksCount, float /*autoCloseDelay*/,
                               CloseCallback onCloseCallback) {
  OnShowing();
  _bucksCount = bucksCount;
  // Tiers count up from the smallest jackpot: five eggs give 0 and nine give 4, the reverse of the
  // index in Slot46::OpenBucksPopup.
  ShowTier(bucksCount - Slot46::MINIMUM_BUCKS_COUNT);
  JackpotWinPopup::Init(winCoin, kNeverCloses, std::move(onCloseCallback));
  OpenDimmed(kDimAlpha);
}

void Slot46_JackpotPopup::OpenDimmed(float /*alpha*/) { Dim(_dimmed, kDimAlpha, kDimSeconds); }
void Slot46_JackpotPopup::CloseDimmed() { Dim(_dimmed, 0, 0); }

// The prize, the share box and the close button come in one after another over the count's
// animation, which then loops, and Space comes with the loop. Each button takes taps from the
// moment it shows.
Routine Slot46_JackpotPopup::Opening() {
  SetButtonsUsable(true);
  Unlock();
  const Ref<Text> amount = AmountText();
  if (amount) amount->GetNode().SetActive(false);
  if (_shareImage) _shareImage->SetActive(false);
  if (m_Skeleton) {
    m_Skeleton->GetNode().SetActive(true);
    m_Skeleton->Reset();
    // The egg count picks the animation: nine plays win_9 here and loop_9 at the end.
    m_Skeleton->Play(fmt::format("win_{}", _bucksCount));
  }
  co_await Seconds(kAmountAfter);
  if (amount) amount->GetNode().SetActive(true);
  co_await Seconds(kShareAfter);
  if (IsOffered(m_Share)) {
    m_Share->SetActive(true);
    if (_shareImage) _shareImage->SetActive(true);
  }
  co_await Seconds(kCloseAfter);
  for (const Ref<Node>& button : {m_Collect, m_OK}) {
    if (IsOffered(button)) button->SetActive(true);
  }
  co_await Seconds(kLoopAfter);
  if (m_Skeleton) m_Skeleton->Loop(fmt::format("loop_{}", _bucksCount));
  EnableSpace();
}

}  // namespace lumora
