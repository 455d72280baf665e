/*
 * Drives the machine's on-screen displays: the jackpot ladder, the lights beside the reels, the
 * free-spin counter and the instant-win amount. Slot55 calls the ladder and the lights as a spin
 * starts, a win shows or a jackpot pays, while the counter follows the model through its own
 * subscription. What the ladder shows is held only in which nodes are active, so a highlight stays
 * until HideJackpotAni resets it.
 */
#include "games/slot55/slot55_displays.h"

#include <fmt/format.h>

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

LUMORA_COMPONENT(Slot55_JackpotHUD);
LUMORA_COMPONENT(Slot55_LightHUD);
LUMORA_COMPONENT(Slot55_FreespinHUD);
LUMORA_COMPONENT(Slot55_InstantWinCoinHUD);
LUMORA_COMPONENT(Slot55_JackpotCountTrigger);
LUMORA_COMPONENT(Slot55_PaytablePopup);

// ---- The ladder

void Slot55_JackpotHUD::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  // The position in both lists is the rung index, bucks minus the lowest rank. Keep them
  // ascending, since ShowJackpotAni finds a rung by that subtraction.
  static constexpr const char* kLabels[] = {"_any5", "_any6", "_any7", "_any8", "_any9"};
  static constexpr const char* kHighlights[] = {"_any5Ani", "_any6Ani", "_any7Ani", "_any8Ani",
                                                "_any9Ani"};
  for (int i = 0; i < kRungCount; ++i) {
    b.Field(kLabels[i], m_labels[i]);
    b.Field(kHighlights[i], m_highlights[i]);
  }
  b.Field("_aniBG", _aniBG);
}

void Slot55_JackpotHUD::ShowTopAni(bool active) { ShowNodes({_aniBG}, active); }

// Resets every rung, lit or not, so no record of the last one is needed. The background shown by
// ShowTopAni is left as it is.
void Slot55_JackpotHUD::HideJackpotAni() {
  for (int i = 0; i < kRungCount; ++i) {
    if (m_highlights[i]) m_highlights[i]->SetNodeActive(false);
    // The prizes are listed from the highest rung down.
    const Ref<AnimatedNumberCount> prize = m_JackpotAncArray.at(kRungCount - 1 - i);
    ShowNodes({m_labels[i], prize ? Ref<Node>(prize->GetNode()) : nullptr});
  }
}

Routine Slot55_JackpotHUD::ShowJackpotAni(int bucks, float delayTime) {
  ShowTopAni(true);
  const int rung = bucks - BucksLadder::kLowestRank;
  if (rung >= 0 && rung < kRungCount) {
    // For 6 bucks the rung is 1, and with five rungs its prize is entry 5 - 1 - 1 = 3, because the
    // prizes run the other way.
    const Ref<AnimatedNumberCount> prize = m_JackpotAncArray.at(kRungCount - 1 - rung);
    HideNodes({m_labels[rung], prize ? Ref<Node>(prize->GetNode()) : nullptr});
    if (const Ref<Skeleton>& highlight = m_highlights[rung]) {
      highlight->SetNodeActive(true);
      highlight->Loop(fmt::format("jp_any{}", bucks));
    }
  }
  // If Slot55 stops the routine during this wait, the reset below does not run and the rung stays
  // lit until SpinState calls HideJackpotAni.
  co_await Seconds(delayTime);
  HideJackpotAni();
}

// ---- The lights

void Slot55_LightHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_lightRight", _lightRight);
  b.Field("_lightLeft", _lightLeft);
}

void Slot55_LightHUD::PlayAnimation(std::string_view name, bool loop) {
  for (const Ref<Skeleton>& light : {_lightRight, _lightLeft}) {
    if (!light) continue;
    // StopAnimation leaves the node inactive, so it has to be woken before it plays.
    light->SetNodeActive(true);
    light->Play(name, loop);
  }
}

void Slot55_LightHUD::StopAnimation() {
  for (const Ref<Skeleton>& light : {_lightRight, _lightLeft}) {
    if (!light) continue;
    light->StopAllRoutines();
    light->SetNodeActive(false);
  }
}

// ---- The spins left

void Slot55_FreespinHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_countText", _countText);
}

void Slot55_FreespinHUD::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  // A change in the count of spins used rewrites the text, reading the total at that moment: 10
  // spins with 3 used show 7.
  slot->model->freeSpinCount.SubscribeDistinct(this, [this] {
    const BaseSlotModel& model = *slot->model;
    if (_countText)
      _countText->SetText(std::to_string(model.freeSpins.Get() - model.freeSpinCount.Get()));
  });
}

// ---- The instant win

void Slot55_InstantWinCoinHUD::Bind(Binder& b) {
  InstantWinCoinHUD::Bind(b);
  b.Field("DURATION", DURATION);
}

// The machine's win duration, whatever the duration given.
void Slot55_InstantWinCoinHUD::ShowInstantWinCoins(Coins coins, float /*durationTime*/) {
  const Ref<SlotMachine> machine = GetNode().GetInParents<SlotMachine>();
  // With no machine above this node, the count takes 1 second.
  const float counting = machine ? machine->winDurationTime : 1;
  m_InstantWinCoinsText->duration = counting;
  StartCounter(*m_InstantWinCoinsText, coins);
  // The time includes the count itself: 2 seconds of counting and a DURATION of 1 give 3.
  StartRoutine(PopInThenHide(counting + DURATION));
}

}  // namespace lumora
