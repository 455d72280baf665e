/*
 * Fills and clears the texts of the free-spin and jackpot popups and drives the free-spin counter
 * on the machine. The popups wipe their numbers after the base class has deactivated them, so the
 * next opening does not begin with the last run's figures. The counter is switched by
 * ShowFreespinCount and then numbered by OnFreespinProgress.
 */
#include "games/slot37/slot37_popups.h"

#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

LUMORA_COMPONENT(Slot37_freeSpinStartPopup);
LUMORA_COMPONENT(Slot37_FreeExtraSpinPopup);
LUMORA_COMPONENT(Slot37_FreeSpinResultPopup);
LUMORA_COMPONENT(Slot37_JackpotPopup);
LUMORA_COMPONENT(Slot37_PaytablePopup);
LUMORA_COMPONENT(Slot37_FreeSpinCountSlotModule);
LUMORA_COMPONENT(Slot37_JackpotCountSlotModule);

namespace {

void WriteZero(const Ref<Text>& count) {
  if (count) count->SetText("0");
}

}  // namespace

void Slot37_freeSpinStartPopup::OnDeactivate() {
  AnnouncementPopup::OnDeactivate();
  WriteZero(m_FreeCount);
}

void Slot37_FreeExtraSpinPopup::OnDeactivate() {
  AnnouncementPopup::OnDeactivate();
  WriteZero(m_FreeExtraCount);
}

void Slot37_FreeSpinResultPopup::OpenForRun(const RunPopupFacts& facts) {
  ResultPopup::OpenForRun(facts);
  // The win must reach the total bet: 500 on a bet of 400 congratulates, 300 does not. The test
  // for more than 0 keeps an empty win out even when the bet is 0.
  const bool congratulates = facts.coins > 0 && facts.coins >= facts.totalBet;
  if (m_Comp) ShowEither(!congratulates, m_Comp, m_Cong);
}

void Slot37_FreeSpinResultPopup::OnDeactivate() {
  ResultPopup::OnDeactivate();
  if (const Ref<Text> amount = AmountText()) amount->SetText("");
}

void Slot37_JackpotPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("_txtFreespinWonCoins", _txtFreespinWonCoins);
  b.Field("_txtLineBet", _txtLineBet);
  b.Field("_btnShare", _btnShare);
  b.Field("_btnClose", _btnClose);
}

void Slot37_JackpotPopup::Init(Coins winCoins, Coins lineBet, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  if (_txtFreespinWonCoins) _txtFreespinWonCoins->SetText(FormatAmount(winCoins, {.prefix = "$ "}));
  if (_txtLineBet) _txtLineBet->SetText(LineBetsText(winCoins, lineBet));
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

void Slot37_FreeSpinCountSlotModule::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_bgNormal", _bgNormal);
  b.Field("_freeSpinCountText", _freeSpinCountText);
  b.Field("_bgFree", _bgFree);
}

void Slot37_FreeSpinCountSlotModule::ShowFreespinCount(bool isFreeSpin) {
  ShowEither(isFreeSpin, _bgFree, _bgNormal);
  if (!_freeSpinCountText) return;
  // Blanked on both switches, so an old number does not show before the next progress report.
  _freeSpinCountText->SetText("");
  _freeSpinCountText->SetNodeActive(isFreeSpin);
}

void Slot37_FreeSpinCountSlotModule::OnFreespinProgress(int current, int total) {
  SlotUIModule::OnFreespinProgress(current, total);
  // Shows the spins left, not those played: 3 of 10 reads 7.
  if (_freeSpinCountText) _freeSpinCountText->SetText(std::to_string(total - current));
}

Slot37_JackpotCountSlotModule::Slot37_JackpotCountSlotModule() {
  countsFirst = true;
  fontSteps = {{.atLeast = kLongAmount + 1, .by = 2}};
}

}  // namespace lumora
