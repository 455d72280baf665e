/*
 * Sets how the free-spin and jackpot popups open, lock and close, mostly through the Style that
 * each returns to its base class. The jackpot popup also takes a tier, which Init must store
 * before the popup opens because GetStyle names its intro after it.
 */
#include "games/slot22/slot22_popups.h"

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

constexpr float kFadeInAfter = 0.3f;
constexpr float kFadeIn = 1;
// 0.3 + 1 = 1.3 s, so the lock ends together with the fade.
constexpr float kOpeningLock = kFadeInAfter + kFadeIn;

constexpr float kJackpotLock = 1.5f;
constexpr float kAmountDrop = 0.5f;
constexpr float kAmountDropsFrom = 3;

}  // namespace

LUMORA_COMPONENT(Slot22_FreespinsPopup);
LUMORA_COMPONENT(Slot22_FreespinsResultPopup);
LUMORA_COMPONENT(Slot22_JackpotPopup);

// ---- Free spins

GamePopup::Style Slot22_FreespinsPopup::GetStyle() const {
  return {.intro = m_IsExtra ? "" : "win",
          .loop = "",
          .lockedFor = kOpeningLock,
          .onSpace = CloseUnlessExtra()};
}

Routine Slot22_FreespinsPopup::Opening() {
  // Not awaited: the fade runs alongside the base opening.
  FadeInForm(kFadeIn, kFadeInAfter);
  co_await AnnouncementPopup::Opening();
}

GamePopup::Style Slot22_FreespinsResultPopup::GetStyle() const {
  return {.intro = "",
          .loop = "",
          .fadeInAfter = kFadeInAfter,
          .fadeIn = kFadeIn,
          .lockedFor = kOpeningLock,
          .amount = Amount::Written,
          .onSpace = SpaceAction::Share};
}

// ---- The jackpot

void Slot22_JackpotPopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  // This overload carries no tier or amount, so it falls back to MINOR and 0 coins.
  Init(Slot22::JACKPOT_TYPE::MINOR, 0, autoCloseDelay, std::move(onCloseCallback));
}

// Any type but GRAND, MEGA and MAJOR shows the MINOR background.
void Slot22_JackpotPopup::Init(Slot22::JACKPOT_TYPE type, Coins coins, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  // The order must match the values of JACKPOT_TYPE, which index it: MEGA is 1 and gives "mega",
  // while NONE is -1 and is replaced by MINOR, 3, before the lookup. The names are literals, so
  // the view kept in m_bgName stays valid.
  static constexpr std::string_view kBackgrounds[] = {"grand", "mega", "major", "minor"};
  const bool known = type >= Slot22::JACKPOT_TYPE::GRAND && type <= Slot22::JACKPOT_TYPE::MINOR;
  const int tier = static_cast<int>(known ? type : Slot22::JACKPOT_TYPE::MINOR);
  m_bgName = kBackgrounds[tier];
  ShowTier(tier);
  JackpotWinPopup::Init(coins, autoCloseDelay, std::move(onCloseCallback));
}

GamePopup::Style Slot22_JackpotPopup::GetStyle() const {
  // The buttons wait the same 0.5 s that the amount takes to drop in; the lock lasts longer, 1.5
  // s.
  return {.intro = m_bgName,
          .loop = "",
          .lockedFor = kJackpotLock,
          .buttonsShownAfter = kAmountDrop,
          .buttonEntrance = Entrance::FadeIn,
          .onSpace = SpaceAction::Share,
          // The amount drops in from three times its size as it fades in, and counts up meanwhile.
          .amountDropIn = {.from = kAmountDropsFrom, .seconds = kAmountDrop, .ease = Ease::OutSine},
          .buttons = ButtonRule::ShareElseCollect};
}

void Slot22_JackpotPopup::OnClosing() {
  if (!m_CoinsText) return;
  // Zeroed without a count and made transparent, so that if this popup is shown again the old
  // amount does not appear before the new one fades in.
  m_CoinsText->SetNumber(0, /*animation=*/false);
  if (const Ref<Text> amount = m_CoinsText->text()) amount->SetAlpha(0);
}

}  // namespace lumora
