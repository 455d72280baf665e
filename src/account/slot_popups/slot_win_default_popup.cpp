/*
 * Turns the class of a win and the current slot into a show with its animation, sounds, times and
 * share feed, which SlotCelebrationPopup takes from ChooseShow. SetArguments has to come before
 * the opening, because the show and the logged event both depend on the _winType it stores. After
 * the count, CheckAutoCloseCoroutine unlocks the close button first and starts the auto-close
 * later.
 */
#include "account/slot_popups/slot_win_default_popup.h"

#include <algorithm>

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/net/facebook/my_fb.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr float kPauseBeforeUnlock = 1;
constexpr float kPauseBeforeTimer = 2;

}  // namespace

LUMORA_COMPONENT(SlotWinDefaultPopup);

void SlotWinDefaultPopup::Sounds::Bind(Binder& b) {
  b.Field("main", main);
  b.Field("end", end);
}

void SlotWinDefaultPopup::SoundSet::Bind(Binder& b) {
  b.Field("bigwin", bigwin);
  b.Field("hugewin", hugewin);
  b.Field("megawin", megawin);
}

void SlotWinDefaultPopup::Bind(Binder& b) {
  SlotCelebrationPopup::Bind(b);
  b.Field("_sfxNormal", _sfxNormal);
  b.Field("_sfxAsia", _sfxAsia);
  b.Field("_sfxRock", _sfxRock);
  b.Field("_asiaSlotId", _asiaSlotId);
  b.Field("_rockSlotId", _rockSlotId);
  b.Field("_skipTimeArr", _skipTimeArr);
  b.Field("_coinTimeArr", _coinTimeArr);
}

void SlotWinDefaultPopup::SetArguments(const SlotWinArguments& arguments) {
  SetWin(arguments.winCoin, arguments.durationTime);
  // The player's choice holds for as long as wins of one class follow each other.
  const bool isSameClass = std::exchange(_winType, arguments.winType) == arguments.winType;
  // The exchange has already stored the new class, so GetShareInfo looks up this win and not the
  // one before. A BIGWIN after a BIGWIN keeps _isShareCheck, while a MEGAWIN after it takes the
  // model's value.
  PrepareControls(isSameClass ? _isShareCheck
                              : Lumora::Instance().Model->ShareChecked.GetShareInfo(_winType));
}

void SlotWinDefaultPopup::OpenAction() {
  SlotCelebrationPopup::OpenAction();
  SendFBAppEvent();
}

SlotCelebrationPopup::Show SlotWinDefaultPopup::ChooseShow() const {
  using enum ShareFeed::FeedType;
  const auto index = static_cast<size_t>(_winType);
  // The time arrays are read only when this lambda is called, so a NORMAL win never touches them.
  // For the other classes, at() throws if a bound array has no entry at the index.
  const auto show = [&](const char* parameter, const char* state, const Sounds& sounds,
                        ShareFeed::FeedType feed) {
    return Show{parameter,  state, _coinTimeArr.at(index), _skipTimeArr.at(index), sounds.main,
                sounds.end, feed};
  };

  const SoundSet& sounds = SoundsOfCurrentSlot();
  switch (_winType) {
    case WinType::BIGWIN: return show("isBigwin", "bigwin", sounds.bigwin, SlotBigWin);
    case WinType::HUGEWIN: return show("isHugewin", "hugewin", sounds.hugewin, SlotHugeWin);
    case WinType::MEGAWIN: return show("isMegawin", "megawin", sounds.megawin, SlotMegaWin);
    case WinType::NORMAL: break;
  }
  // A win of no class closes at once, to the sounds of the class before it.
  return {.sound = PreviousShow().sound, .endSound = PreviousShow().endSound};
}

const SlotWinDefaultPopup::SoundSet& SlotWinDefaultPopup::SoundsOfCurrentSlot() const {
  const int slotID = Lumora::Instance().CurrentSlotID();
  // The Asia list is asked first, so an id in both lists gets _sfxAsia. With the default lists
  // slot 22 gets _sfxAsia, slot 24 gets _sfxRock, and slot 5, which is in neither, gets
  // _sfxNormal.
  if (std::ranges::count(_asiaSlotId, slotID) > 0) return _sfxAsia;
  if (std::ranges::count(_rockSlotId, slotID) > 0) return _sfxRock;
  return _sfxNormal;
}

void SlotWinDefaultPopup::SendFBAppEvent() const {
  if (_winType == WinType::NORMAL) return;
  // Bigwin is the remainder of the choice, so a new WinType would be logged under that name until
  // it has a branch here.
  const char* winClass = _winType == WinType::MEGAWIN   ? "Megawin"
                         : _winType == WinType::HUGEWIN ? "Hugewin"
                                                        : "Bigwin";
  MyFB::LogAppEvent("Win_popup", 1, JsonObject{{winClass, 1}});
}

void SlotWinDefaultPopup::Skip() {
  if (IsShowPlaying()) SlotCelebrationPopup::Skip();
}

// The button unlocks 1 second after the count and the auto-close starts 2 seconds after that, 3 in
// all. In between, the player can already close the popup by hand.
Routine SlotWinDefaultPopup::CheckAutoCloseCoroutine() {
  co_await UntilCounted();
  co_await Seconds(kPauseBeforeUnlock);
  UnlockCloseButton();
  co_await Seconds(kPauseBeforeTimer);
  StartAutoClose();
}

}  // namespace lumora
