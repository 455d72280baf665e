/*
 * Thin layers over the kit's popups and jackpot display: each Init drops or fixes an argument and
 * hands the rest to its base.
 */
#include "games/slot12/slot12_popups.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot12_FreespinsPopup);
LUMORA_COMPONENT(Slot12_FreespinsRetriggerPopup);
LUMORA_COMPONENT(Slot12_FreespinsResultPopup);
LUMORA_COMPONENT(Slot12_JackpotPopup);
LUMORA_COMPONENT(Slot12_JackpotHUD);

void Slot12_FreespinsPopup::Init(int freespinCnt, float autoCloseDelay,
                                 CloseCallback onCloseCallback) {
  // Spins won within a run are announced as a start too, since every call through here passes
  // false.
  AnnouncementPopup::Init(/*isExtra=*/false, freespinCnt, autoCloseDelay,
                          std::move(onCloseCallback));
}

void Slot12_JackpotPopup::Init(int /*nBucksCnt*/, Coins BucksWonValue, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  JackpotWinPopup::Init(BucksWonValue, autoCloseDelay, std::move(onCloseCallback));
}

Routine Slot12_FreespinsResultPopup::JackpotShow() { co_await NextFrame(); }

Routine Slot12_JackpotPopup::JackpotShow() { co_await NextFrame(); }

void Slot12_JackpotHUD::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("m_Jackpot_9", m_Jackpot_9);
}

void Slot12_JackpotHUD::OnInitSlotUI(SlotUI& slotUI) {
  // The list takes the counter as bound, so Bind must come first, and the base must find the list
  // filled.
  m_JackpotAncArray = {m_Jackpot_9};
  JackpotHUD::OnInitSlotUI(slotUI);
}

}  // namespace lumora
