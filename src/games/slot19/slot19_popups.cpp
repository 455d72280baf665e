/*
 * Sets the timing, sounds and buttons of the three popups of a free-spin run: its start, added
 * spins and the total win. Each gives its numbers through GetStyle and leaves the rest to its base
 * class. The start popup does more: it holds the machine, and its Outro plays a second intro
 * before telling the machine to bring up the meters.
 */
#include "games/slot19/slot19_popups.h"

#include "games/slot19/slot19.h"
#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// Used twice, for the buttons in GetStyle and for the wait in Opening that brings up m_Free, so a
// change moves both.
constexpr float kCountShownAfter = 0.1f;
constexpr float kFreeSpaceAfter = 0.4f;  // From the opening.
constexpr float kSecondIntroSeconds = 0.8f;
constexpr float kExtraClosesAfter = 1;
// The run's win fades in once the popup is up.
constexpr float kWinFadeInAfter = 0.5f;
// With the start at 0.5, the win is fully shown after 0.5 + 1 = 1.5 seconds, while the style lets
// Space act from 2.
constexpr float kWinFadeInSeconds = 1;

}  // namespace

LUMORA_COMPONENT(Slot19_FreespinsPopup);
LUMORA_COMPONENT(Slot19_ExtraFreespinsPopup);
LUMORA_COMPONENT(Slot19_FreespinsResultPopup);
LUMORA_COMPONENT(Slot19_BottomUI);

// A component of the paylines that has nothing left to do.
class Slot19_PayLineSymbolSound final : public Component {};
LUMORA_COMPONENT(Slot19_PayLineSymbolSound);

// ---- The start of the run

void Slot19_FreespinsPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("freegameStart", freegameStart);
  b.Field("freegameStartEffect", freegameStartEffect);
  b.Field("freeSpinIntro_1", freeSpinIntro_1);
  b.Field("freeSpinIntro_2", freeSpinIntro_2);
}

GamePopup::Style Slot19_FreespinsPopup::GetStyle() const {
  return {.intro = "piggy_bonus",
          .loop = "",
          .buttonsShownAfter = kCountShownAfter,
          .spaceAfter = kFreeSpaceAfter,
          .onSpace = SpaceAction::Close,
          .countFormat = {}};
}

void Slot19_FreespinsPopup::Init(Ref<Slot19> machine, int freeSpins, float autoCloseDelay,
                                 CloseCallback onCloseCallback) {
  // OpenForRun passes m_slotMachine itself, but by value, so this moves from a copy and the member
  // keeps its machine.
  m_slotMachine = std::move(machine);
  m_freespinCnt = freeSpins;
  // The popup is cached and can open again. Outro leaves the first intro hidden and the second
  // showing, so both are put back here.
  ShowNodes({NodeOf(freeSpinIntro_1)});
  HideNodes({NodeOf(freeSpinIntro_2)});
  AnnouncementPopup::Init(/*isExtra=*/false, freeSpins, autoCloseDelay, std::move(onCloseCallback));
}

// The count, its messages and the button come a moment after the popup.
Routine Slot19_FreespinsPopup::Opening() {
  // Hidden before the base opening runs, or the count would already show during it.
  HideNodes({m_Free});
  co_await GamePopup::Opening();
  co_await Seconds(kCountShownAfter);
  ShowNodes({m_Free});
  PlaySFX(freegameStart);
}

Routine Slot19_FreespinsPopup::Outro() {
  PlaySFX(freegameStartEffect);
  HideNodes({m_Free, m_StartButton, NodeOf(freeSpinIntro_1)});
  // Without this art only the animation is dropped; the wait below still runs, so the meters come
  // at the same moment.
  if (freeSpinIntro_2) {
    freeSpinIntro_2->GetNode().SetActive(true);
    freeSpinIntro_2->Play("free_game_intro");
  }
  co_await Seconds(kSecondIntroSeconds);
  // Comes last, so that the title gives way to the meters only after the second intro has had its
  // 0.8 seconds. With no machine set, the popup just ends.
  if (m_slotMachine) m_slotMachine->showFreeUI();
}

// ---- Spins added

void Slot19_ExtraFreespinsPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("freeSpinIntro_1", freeSpinIntro_1);
}

GamePopup::Style Slot19_ExtraFreespinsPopup::GetStyle() const {
  return {.intro = "extra_bonus",
          .loop = "",
          .onSpace = SpaceAction::None,
          .closesAfter = kExtraClosesAfter,
          .countFormat = {}};
}

void Slot19_ExtraFreespinsPopup::Init(Ref<Slot19> /*machine*/, int /*freeSpins*/,
                                      float autoCloseDelay, CloseCallback onCloseCallback) {
  AnnouncementPopup::Init(/*isExtra=*/true, autoCloseDelay, std::move(onCloseCallback));
}

// The way in for a run's added spins: unlike Init above, it hands the count to the base class.
void Slot19_ExtraFreespinsPopup::Reset(int extraFreeSpins, float autoCloseDelay,
                                       CloseCallback onCloseCallback) {
  m_freespinCnt = extraFreeSpins;
  AnnouncementPopup::Init(/*isExtra=*/true, extraFreeSpins, autoCloseDelay,
                          std::move(onCloseCallback));
}

// ---- The run's win

void Slot19_FreespinsResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("btnClose", btnClose);
}

void Slot19_FreespinsResultPopup::OfferButtons(const OfferedButtons& buttons) {
  ResultPopup::OfferButtons(buttons);
  // Offered after the base has dealt with its own buttons, and without looking at which ones were
  // asked for.
  OfferButton(btnClose, true);
}

GamePopup::Style Slot19_FreespinsResultPopup::GetStyle() const {
  return {.intro = "congratulation",
          .loop = "congratulation_loop",
          .buttonsShownAfter = 0.5f,
          .buttonEntrance = Entrance::FadeIn,
          .spaceAfter = 2,
          .onSpace = SpaceAction::Share,
          .amountFadeInAfter = kWinFadeInAfter,
          .amountFadeIn = kWinFadeInSeconds,
          .buttons = ButtonRule::ByPopupType};
}

}  // namespace lumora
