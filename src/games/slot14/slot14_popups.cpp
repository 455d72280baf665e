/*
 * Gives the free-spin result and jackpot popups their timing, amount style and type sizes, and
 * registers them with the game's other components. Both styles share one lock time and one amount
 * drop. The result popup adds a congratulation around the base opening, and the jackpot popup
 * passes its tier to `ShowTier` before the base `Init` takes the amount.
 */
#include "games/slot14/slot14_popups.h"

#include "games/slot14/slot14_displays.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kOpeningLock = 1;
// Also the delay of the congratulation and of the jackpot buttons, so a change here moves all
// three together.
constexpr float kAmountDrop = 0.5f;
// The amount drops in from three times its size as it fades in.
constexpr GamePopup::ScaleIn kAmountDropIn{
    .from = 3, .seconds = kAmountDrop, .ease = Ease::OutSine};
constexpr float kCongratulationFade = 0.5f;
constexpr float kCongratulationFadeOut = 0.2f;

// The type of long amounts, by the last bound that an amount passes.
constexpr FontStep kResultFontSteps[] = {{.above = 999'999'999, .size = kSlot14TypeScale * 16},
                                         {.above = 9'999'999'999, .size = kSlot14TypeScale * 15},
                                         {.above = 99'999'999'999, .size = kSlot14TypeScale * 14},
                                         {.above = 999'999'999'999, .size = kSlot14TypeScale * 12}};
// Each bound must be exceeded: 25,000,000,000 passes only the first here, for a size of 5 * 16 =
// 80, while the result steps give it 5 * 15 = 75.
constexpr FontStep kJackpotFontSteps[] = {
    {.above = 9'999'999'999, .size = kSlot14TypeScale * 16},
    {.above = 99'999'999'999, .size = kSlot14TypeScale * 15},
    {.above = 999'999'999'999, .size = kSlot14TypeScale * 14}};

}  // namespace

LUMORA_COMPONENT(Slot14_FreespinsPopup);
LUMORA_COMPONENT(Slot14_FreespinsResultPopup);
LUMORA_COMPONENT(Slot14_JackpotPopup);
LUMORA_COMPONENT(Slot14_JackpotHUD);
LUMORA_COMPONENT(Slot14_Minigame);
LUMORA_COMPONENT(Slot14_BonusSymbolTrigger);

// ---- Free spins

GamePopup::Style Slot14_FreespinsResultPopup::GetStyle() const {
  return {.intro = "",
          .loop = "",
          .lockedFor = kOpeningLock,
          .amount = Amount::Written,
          .onSpace = SpaceAction::Share,
          .amountDropIn = kAmountDropIn,
          .fontSteps = kResultFontSteps};
}

// A plain function, not a coroutine: the fade is set up at the call, and the base routine is
// handed to the caller to run.
Routine Slot14_FreespinsResultPopup::Opening() {
  CanvasGroup* congratulation = m_Cong ? &m_Cong->GetOrAdd<CanvasGroup>() : nullptr;
  if (congratulation) {
    // A fade still running on the group would work against the alpha set next.
    KillTweens(*congratulation);
    congratulation->SetAlpha(0);
  }
  if (congratulation) FadeTo(*congratulation, 1, kCongratulationFade).Delay(kAmountDrop);
  return ResultPopup::Opening();
}

Routine Slot14_FreespinsResultPopup::Outro() {
  if (!m_Cong) co_return;
  // The fade-in may still be running when the popup closes, so it is killed first. Awaiting the
  // fade-out keeps the outro open until the group has gone.
  CanvasGroup& congratulation = m_Cong->GetOrAdd<CanvasGroup>();
  KillTweens(congratulation);
  co_await FadeTo(congratulation, 0, kCongratulationFadeOut);
}

// ---- The jackpot

void Slot14_JackpotPopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  // A call that names no jackpot falls back to MINOR with an amount of 0.
  Init(Slot14::JACKPOT_TYPE::MINOR, 0, autoCloseDelay, std::move(onCloseCallback));
}

void Slot14_JackpotPopup::Init(Slot14::JACKPOT_TYPE type, Coins coins, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  // The enum's value is the tier's index, from 0 for GRAND to 3 for MINOR; NONE would pass -1.
  ShowTier(static_cast<int>(type));
  JackpotWinPopup::Init(coins, autoCloseDelay, std::move(onCloseCallback));
}

// The buttons fade in once the amount has dropped in.
GamePopup::Style Slot14_JackpotPopup::GetStyle() const {
  return {.intro = "",
          .loop = "",
          .lockedFor = kOpeningLock,
          .buttonsShownAfter = kAmountDrop,
          .buttonEntrance = Entrance::FadeIn,
          .amount = Amount::Written,
          .onSpace = SpaceAction::Share,
          .amountDropIn = kAmountDropIn,
          .buttons = ButtonRule::ShareElseCollect,
          .fontSteps = kJackpotFontSteps};
}

}  // namespace lumora
