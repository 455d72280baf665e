#include "games/slot50/slot50_popups.h"

#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kRevealSeconds = 0.3f;  // The panel, then its buttons, then they are live.
constexpr float kPressedSeconds = 0.1f;

}  // namespace

void Slot50_FreespinsPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("StartSceneObject", StartSceneObject);
  b.Field("EndSceneObject", EndSceneObject);
  b.Field("freegameStart", freegameStart);
  b.Field("freegameEnd", freegameEnd);
  b.Field("startButton", startButton);
  b.Field("endButton", endButton);
  b.Handler("OnPressedButton", &Slot50_FreespinsPopup::OnPressedButton);
  b.Handler("Share", &Slot50_FreespinsPopup::Share);
  b.Handler("OnButtonShare", &Slot50_FreespinsPopup::Share);
}

void Slot50_FreespinsPopup::Init(const BaseSlotModel& model, int /*freespinCnt*/,
                                 float autoCloseDelay, CloseCallback onCloseCallback) {
  const bool start = model.isFreeSpinStart.Get();
  Open(start ? kStartPopup : kEndPopup, start ? 0 : model.totalFreespinWinCoin.Get(),
       model.totalBet.Get(), autoCloseDelay, std::move(onCloseCallback));
}

void Slot50_FreespinsPopup::OpenForRun(const RunPopupFacts& facts) {
  const bool start = facts.kind != RunPopupKind::Result;
  Open(start ? kStartPopup : kEndPopup, start ? 0 : facts.coins, facts.totalBet, facts.closeAfter,
       {});
}

void Slot50_FreespinsPopup::Open(int popupType, Coins winCoins, Coins totalBet,
                                 float autoCloseDelay, CloseCallback onCloseCallback) {
  PopupType = popupType;
  _winCoins = winCoins;
  HideNodes({StartSceneObject, EndSceneObject});
  ResultPopup::Init(winCoins, totalBet, autoCloseDelay, std::move(onCloseCallback));
}

// The start offers its own button alone; the end its own and those of the win.
void Slot50_FreespinsPopup::OfferButtons(const OfferedButtons& buttons) {
  const bool start = PopupType == kStartPopup;
  ResultPopup::OfferButtons(start ? OfferedButtons{} : buttons);
  OfferButton(startButton, start);
  OfferButton(endButton, !start);
}

// The panel, then its buttons fading in, those of the win live at once; the panel's own button and
// Space a moment later.
Routine Slot50_FreespinsPopup::Opening() {
  const bool start = PopupType == kStartPopup;
  PlaySFX(start ? freegameStart : freegameEnd);
  ShowEither(start, StartSceneObject, EndSceneObject);
  co_await Seconds(kRevealSeconds);
  ShowButtons(Entrance::FadeIn, kRevealSeconds);
  if (!start) {
    SetButtonsUsable(true);
    SetButtonUsable(endButton, false);
    Unlock();
  }
  co_await Seconds(kRevealSeconds);
  SetButtonsUsable(true);
  EnableSpace();
  Unlock();
}

void Slot50_FreespinsPopup::OnClosing() {
  SetButtonsUsable(false);
  HideNodes({StartSceneObject, EndSceneObject});
}

void Slot50_FreespinsPopup::Share() {
  if (IsLocked()) return;
  if (!IsOffered(m_Share)) {
    ResultPopup::Share();
    return;
  }
  PlayButtonSound();
  ShareWin();
  OnPressedButton();
}

// The start begins the run; the end shares, or closes where sharing is not offered.
void Slot50_FreespinsPopup::onSpaceInput() {
  if (PopupType == kStartPopup) {
    Close();
  } else {
    Share();
  }
}

void Slot50_FreespinsPopup::OnPressedButton() {
  if (IsLocked()) return;
  StopRoutine(kAutoCloseRoutine);
  StartRoutine(ShowOnPressedButton());
}

Routine Slot50_FreespinsPopup::ShowOnPressedButton() {
  co_await Seconds(kPressedSeconds);
  Close();
}

}  // namespace lumora
