/*
 * Gives this game's three popups, its win counter over the reels and its top bar what sets them
 * apart from their shared base classes. Each popup passes its animation names and timings to the
 * base through GetStyle, and the jackpot and result popups build theirs with one helper. The win
 * counter and the top bar drive number counters, and write the duration before each count starts.
 * The top bar also switches the jackpot plates between their win flag and their rest state.
 */
#include "games/slot84/slot84_popups.h"

#include <algorithm>
#include <array>

#include "framework/counting/animated_number_count.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {
namespace {

// Indexed by the numeric value of Slot84::JACKPOT_TYPE, so the order here has to follow that enum.
constexpr std::array<std::string_view, 4> kJackpotSkins = {"Mini", "Minor", "Major", "Grand"};
constexpr char kJackpotUI[] = "JackpotUI";

// The jackpot's and the result's: the amount written, fading in after the art, and Space shares.
// A share turns the buttons off until it answers and closes the popup.
GamePopup::Style AmountPopupStyle(std::string_view intro, std::string_view loop,
                                  ButtonRule buttons) {
  // Only the animation names and the button rule vary; a change to any other value reaches both
  // the jackpot popup and the free-spin result.
  return {.intro = intro,
          .loop = loop,
          .fadeInAfter = kSlot84PopupShowsAfter,
          .lockedFor = kSlot84PopupLockedFor,
          .amount = GamePopup::Amount::Written,
          .onSpace = GamePopup::SpaceAction::Share,
          .amountFadeInAfter = kSlot84AmountFadesInAfter,
          .amountFadeIn = kSlot84AmountFadeIn,
          .buttonsOffWhileSharing = true,
          .buttons = buttons};
}

}  // namespace

LUMORA_COMPONENT(Slot84_JackpotPopup);
LUMORA_COMPONENT(Slot84_FreespinsPopup);
LUMORA_COMPONENT(Slot84_FreespinsResultPopup);
LUMORA_COMPONENT(Slot84_InstantWinCoinHUD);
LUMORA_COMPONENT(Slot84_TopUI);

// ---- The jackpot

GamePopup::Style Slot84_JackpotPopup::GetStyle() const {
  return AmountPopupStyle("Popup_Jackpot_On", "Popup_Jackpot_During", ButtonRule::ShareAndCollect);
}

// A value outside the table gives an empty view, which Init reads as "leave the skin as it is".
std::string_view Slot84_JackpotPopup::SkinOf(Slot84::JACKPOT_TYPE type) {
  const int index = static_cast<int>(type);
  return index >= 0 && index < std::ssize(kJackpotSkins) ? kJackpotSkins[index] : "";
}

void Slot84_JackpotPopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  Init(Slot84::JACKPOT_TYPE::MINI, 0, autoCloseDelay, std::move(onCloseCallback));
}

void Slot84_JackpotPopup::Init(Slot84::JACKPOT_TYPE type, Coins coins, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  JackpotWinPopup::Init(coins, autoCloseDelay, std::move(onCloseCallback));
  // After the opening has reset the art.
  if (const std::string_view skin = SkinOf(type); m_Skeleton && !skin.empty()) {
    m_Skeleton->SetSkin(skin);
  }
}

// ---- Free spins

GamePopup::Style Slot84_FreespinsPopup::GetStyle() const {
  return {.intro = "Popup_free_On",
          .loop = "Popup_free_During",
          .fadeInAfter = kSlot84PopupShowsAfter,
          .lockedFor = kSlot84PopupLockedFor,
          .onSpace = SpaceAction::Close};
}

// The count is not shown: the art tells of the spins.
void Slot84_FreespinsPopup::Init(int /*iCount*/, float autoCloseDelay,
                                 CloseCallback onCloseCallback) {
  AnnouncementPopup::Init(/*isExtra=*/false, autoCloseDelay, std::move(onCloseCallback));
}

GamePopup::Style Slot84_FreespinsResultPopup::GetStyle() const {
  return AmountPopupStyle("Popup_Cong_On", "Popup_Cong_During", ButtonRule::ByWin);
}

// The Space flag follows the buttons, so that both ways of answering the popup go on and off
// together.
void Slot84_FreespinsResultPopup::EnableButton(bool bEnable) {
  SetButtonsUsable(bEnable);
  m_EnableSpaceKey = bEnable;
}

// ---- The win over the reels

void Slot84_InstantWinCoinHUD::ShowInstantWinCoinsNoHide(Coins coins, float durationTime) {
  // Set before the count starts, so that it runs for this call's time and not for one left by an
  // earlier call.
  m_InstantWinCoinsText->duration = durationTime;
  StartCounter(*m_InstantWinCoinsText, coins);
  if (!rest()) return;
  ResetTextTransform();
  // Slot84::DoSkipHitAllSymbols passes 0 to put up the final amount, and the entrance is not
  // played again for that.
  if (durationTime > 0) PopIn();
}

void Slot84_InstantWinCoinHUD::ShowInstantMultiflyCoins(Coins coins, int multi,
                                                        float durationTime) {
  // Starts from the usual pulse and changes its scale alone: a multiplier of 3 swells to 1.35, any
  // other, such as 2, to 1.25.
  PulseStyle pulse = GetPulseStyle();
  pulse.scale = multi == kTripled ? kTripledPulse : kPulse;
  ShowInstantMultiflyCoins(coins, durationTime, pulse);
}

void Slot84_InstantWinCoinHUD::OnDestroy() {
  KillTweens(GetNode());
  PulseDropInstantWinHUD::OnDestroy();
}

// ---- The top bar

void Slot84_TopUI::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("m_JackpotAniArray", m_JackpotAniArray);
  b.Field("m_FreespinWinCount", m_FreespinWinCount);
}

void Slot84_TopUI::OnWinSpin(Coins value, float durationTime) {
  // Outside a free-spin run the bar keeps the number it had.
  if (!slot || !slot->model->isFreeSpin.Get() || !m_FreespinWinCount) return;
  m_FreespinWinCount->duration = durationTime;
  m_FreespinWinCount->SetNumber(static_cast<int64_t>(value), true);
}

void Slot84_TopUI::PlayJackpotWinAni(int targetIdx) {
  if (targetIdx < 0 || targetIdx >= std::ssize(m_JackpotAniArray)) return;
  if (const Ref<Animator>& plate = m_JackpotAniArray[targetIdx]) plate->SetBool(kWinFlag, true);
}

void Slot84_TopUI::StopJackpotWinAni() {
  for (const Ref<Animator>& plate : m_JackpotAniArray) {
    if (!plate) continue;
    // The flag goes off before the rest state is played, so that it no longer asks for the win
    // animation.
    plate->SetBool(kWinFlag, false);
    plate->Play(kRestState);
  }
}

void Slot84_TopUI::ShowJackpotUI(bool bShow) {
  if (const Ref<Node> board = GetNode().Find(kJackpotUI)) board->SetActive(bShow);
}

}  // namespace lumora
