/*
 * Fills in and closes the game's popups on top of the kit's popup classes. The Init overloads with
 * fewer arguments pass defaults to the fuller ones, which choose the art, tier or animation around
 * the base class's Init. The popups with a closing animation share one routine for it, which their
 * Outro returns.
 */
#include "games/slot67/slot67_popups.h"

#include "framework/screen/resolution_local_scale.h"
#include "games/slot67/slot67.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot67_FreespinIntro);
LUMORA_COMPONENT(Slot67_FreespinMore);
LUMORA_COMPONENT(Slot67_FreespinCongrats);
LUMORA_COMPONENT(Slot67_Jackpot);
LUMORA_COMPONENT(Slot67_WheelStart);
LUMORA_COMPONENT(Slot67_IdentityOfMystery);

namespace {

constexpr int kDefaultCount = 5;

}  // namespace

namespace slot67 {

// The count is first limited to 5 through 15, then looked up: 3 becomes 5 and gives 0, 20 becomes
// 15 and gives 4, while 9 has no artwork and gives -1. The 15 is answered before the switch, so it
// needs no case there.
int SpinCountArt(int count) {
  const int raised = std::max(count, 5);
  const int capped = std::min(raised, 15);
  if (raised >= 15) return 4;
  switch (capped) {
    case 5: return 0;
    case 8: return 1;
    case 10: return 2;
    case 12: return 3;
    default: return -1;
  }
}

// The closing animation of the popups that have one.
Routine PlayClosing(Ref<Skeleton> skeleton) {
  // The wait runs even without a skeleton, so closing takes the same time either way.
  if (skeleton) skeleton->Play("end");
  co_await Seconds(kClosingSeconds);
}

}  // namespace slot67

void Slot67_SpinCountPopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  Init(kDefaultCount, autoCloseDelay, std::move(onCloseCallback));
}

void Slot67_SpinCountPopup::Init(int iCount, float autoCloseDelay, CloseCallback onCloseCallback) {
  // The count's artwork tells it; no count is written.
  AnnouncementPopup::Init(m_isExtraForm, autoCloseDelay, std::move(onCloseCallback));
  ShowArt(slot67::SpinCountArt(iCount));
}

void Slot67_SpinCountPopup::OpenForRun(const RunPopupFacts& facts) {
  Init(facts.spins, facts.closeAfter);
}

Routine Slot67_SpinCountPopup::Outro() { return slot67::PlayClosing(m_Skeleton); }

Routine Slot67_FreespinCongrats::Outro() { return slot67::PlayClosing(m_Skeleton); }

void Slot67_FreespinCongrats::PostShare(Callback<bool> answered) {
  OfferButton(m_Share, false);
  ResultPopup::PostShare(std::move(answered));
}

void Slot67_Jackpot::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  // Without a type and an amount, the popup stands for a MINI jackpot of 0 coins.
  Init(static_cast<int>(Slot67::JACKPOT_TYPE::MINI), 0, autoCloseDelay, std::move(onCloseCallback));
}

void Slot67_Jackpot::Init(int type, Coins coins, float autoCloseDelay,
                          CloseCallback onCloseCallback) {
  ShowTier(type);
  JackpotWinPopup::Init(coins, autoCloseDelay, std::move(onCloseCallback));
}

Routine Slot67_Jackpot::Outro() { return slot67::PlayClosing(m_Skeleton); }

// The popup keeps the scale of its template on every screen.
void Slot67_WheelStart::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  // The component is switched off before the base Init runs; a template without it needs nothing.
  if (const Ref<ResolutionLocalScale> scaling = GetNode().Get<ResolutionLocalScale>()) {
    scaling->SetEnabled(false);
  }
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

void Slot67_WheelStart::OnClosing() {
  if (m_Skeleton) m_Skeleton->Reset();
}

void Slot67_IdentityOfMystery::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("m_Skel", m_Skel);
}

void Slot67_IdentityOfMystery::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  Init("Up", autoCloseDelay, std::move(onCloseCallback));
}

void Slot67_IdentityOfMystery::Init(std::string mysteryType, float autoCloseDelay,
                                    CloseCallback onCloseCallback) {
  m_mysteryType = std::move(mysteryType);
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  if (m_Skel) {
    // The type's name is also the animation's name, so "Thunder" plays "Thunder". The reset comes
    // first, to drop the pose of an earlier showing.
    m_Skel->Reset();
    m_Skel->Play(m_mysteryType);
  }
}

}  // namespace lumora
