/*
 * Fills, sounds and closes the game's popups for free spins, stars, respins, totals and big wins.
 * Each Init sets the popup's own art, amounts or sound around a call to its base's Init, which
 * takes the closing time and callback. The jackpot and big-win popups also keep a node hidden
 * until they have grown in, through ShowWhenGrown, and stop their sounds in Close.
 */
#include "games/slot16/slot16_popups.h"

#include <algorithm>
#include <iterator>

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

// Shows a node that is hidden while its popup grows in.
Routine ShowWhenGrown(Ref<Node> node, float seconds) {
  // Waits out the growth first and then checks the node, which may be null when the template binds
  // none.
  co_await Seconds(seconds);
  if (node) node->SetActive(true);
}

}  // namespace

LUMORA_COMPONENT(Slot16_FreeSpinPopup);
LUMORA_COMPONENT(Slot16_JackpotPopup);
LUMORA_COMPONENT(Slot16_RespinPopup);
LUMORA_COMPONENT(Slot16_TotalWinPopup);
LUMORA_COMPONENT(Slot16_BigWinPopup);

void Slot16_FreeSpinPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("FreeSpinSFX", FreeSpinSFX);
}

// The count's own art, where the game used to show the art of 10 for every count.
void Slot16_FreeSpinPopup::Init(int spinCount, float autoCloseDelay,
                                CloseCallback onCloseCallback) {
  // The art of its count tells the spins, and a count without one shows none; no count is written.
  const auto art = std::ranges::find(kArtCounts, spinCount);
  // Ten spins are at place 1 of 7, 10 and 15 and show art 1; eight aren't in the list, so -1 shows
  // none.
  ShowArt(art == std::end(kArtCounts) ? -1 : static_cast<int>(art - std::begin(kArtCounts)));
  AnnouncementPopup::Init(/*isExtra=*/false, autoCloseDelay, std::move(onCloseCallback));
  PlaySFX(FreeSpinSFX);
}

void Slot16_JackpotPopup::Bind(Binder& b) {
  JackpotWinPopup::Bind(b);
  b.Field("popup_sound", popup_sound);
  b.Field("Ani", Ani);
}

void Slot16_JackpotPopup::Init(int buckCnt, Coins coin, Coins totalBet, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  PlaySFX(popup_sound);
  ShowTier(buckCnt - 4);  // None outside 4 to 9.
  ResultPopup::Init(coin, totalBet, autoCloseDelay, std::move(onCloseCallback));
  // Hidden before the routine starts, which brings it back 0.5 seconds later, when `scaleIn` is
  // over.
  if (Ani) Ani->SetActive(false);
  StartRoutine(ShowWhenGrown(Ani, GetStyle().scaleIn.seconds));
}

void Slot16_JackpotPopup::Close() {
  StopSFX(popup_sound);
  JackpotWinPopup::Close();
}

void Slot16_RespinPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("popup", popup);
}

void Slot16_RespinPopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  // An earlier showing hid this node at the end of its animation, so it is switched on again
  // before the animation plays.
  if (popup) popup->SetActive(true);
  StartRoutine(ShowReSpinAni());
}

Routine Slot16_RespinPopup::ShowReSpinAni() {
  const Ref<Skeleton> skeleton = popup ? popup->Get<Skeleton>() : nullptr;
  if (skeleton) {
    co_await Seconds(skeleton->Play(kAnimation)->Length());
  } else {
    co_await Seconds(0);
  }
  // Hides only the animated node; the popup itself stays until its timer runs out. Without a
  // skeleton the node goes after a wait of 0.
  if (popup) popup->SetActive(false);
}

void Slot16_TotalWinPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("TotalPopup", TotalPopup);
}

void Slot16_TotalWinPopup::Init(Coins coin, Coins totalBet, float autoCloseDelay,
                                CloseCallback onCloseCallback) {
  ResultPopup::Init(coin, totalBet, autoCloseDelay, std::move(onCloseCallback));
  PlaySFX(TotalPopup);
}

void Slot16_BigWinPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("WinCoin", WinCoin);
  b.Field("LineBet", LineBet);
  b.Field("popup_sound", popup_sound);
  b.Field("popupBgm", popupBgm);
  b.Field("m_ani", m_ani);
}

void Slot16_BigWinPopup::Init(int type, Coins coin, int linebet, float autoCloseDelay,
                              CloseCallback onCloseCallback) {
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  // Kept because Close has to stop the very sound that this type started.
  bigwintype = type;
  if (WinCoin) WinCoin->SetText(FormatAmount(coin, kSlot16Amount));
  if (LineBet) {
    // A negative line bet is raised to 0, which this format writes as blank; 250000 is written
    // 250,000, without the "$" of the win.
    LineBet->SetText(FormatAmount(static_cast<Coins>(std::max(linebet, 0)),
                                  {.digits = AmountFormat::Digits::GroupedOrBlank}));
  }
  PlaySFX(SoundAt(popup_sound, type));
  PlaySFX(popupBgm);
  ShowArt(type);
  if (m_ani) m_ani->SetActive(false);
  StartRoutine(ShowWhenGrown(m_ani, GetStyle().scaleIn.seconds));
}

void Slot16_BigWinPopup::Close() {
  StopSFX(SoundAt(popup_sound, bigwintype));
  StopSFX(popupBgm);
  GamePopup::Close();
}

}  // namespace lumora
