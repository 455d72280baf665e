/*
 * Runs three displays from one set-up: counters fed by the model's `progs`, groups that take turns
 * in a named routine, and highlights on the tiers. A list goes through the length check, then the
 * font sizes, then counter by counter. The public calls steer the turns through `blink` and
 * `m_BlinkIndex`, which the routine reads before each turn, or by restarting the routine.
 */
#include "slot/kit/displays/jackpot_hud.h"

#include "platform/animation/skeleton.h"
#include "platform/events/watch.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/reels/reel_controller.h"

namespace lumora {
namespace {

constexpr std::string_view kBlinking = "blink";

}  // namespace

LUMORA_COMPONENT(JackpotHUD);

void JackpotHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("m_JackpotAncArray", m_JackpotAncArray);
  b.Field("m_BlinkGroup", m_BlinkGroup);
  b.Field("m_JackpotSkelArray", m_JackpotSkelArray);
  b.Field("m_TierGroups", m_TierGroups);
  b.Field("m_BlinkDelay", m_BlinkDelay);
  b.Field("m_BlinkDuration", m_BlinkDuration);
}

void JackpotHUD::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  m_BaseFontSize.clear();
  for (const Ref<AnimatedNumberCount>& counter : m_JackpotAncArray) {
    // A counter without text still gets an entry, so that the sizes keep the counters' indexes.
    // They are taken before the subscription below, as `FontSizeFor` needs them for the first
    // list.
    m_BaseFontSize.push_back(counter->text() ? counter->text()->FontSize() : 0);
  }
  m_IsFirst = true;
  slot->model->progs.SubscribeDistinct(this, &JackpotHUD::OnProgs);
  // Without highlights nothing here calls `OnSpinStart`, so an override of it does not run either.
  if (!m_JackpotSkelArray.empty()) {
    WatchEveryFrame(
        this, [this] { return slot->reelController()->IsSpin(); },
        [this](bool spins) {
          if (spins && !slot->model->isRespinTrigger()) OnSpinStart();
        });
  }
  if (!turnsFromFirstAmounts) StartTurns();
}

void JackpotHUD::StartTurns() {
  if (m_BlinkGroup.empty()) return;
  blink = true;
  m_BlinkIndex = 0;
  const bool crossFades = panelTurn.kind == PanelTurn::Kind::CrossFade;
  Blink(/*fade=*/crossFades);
  // A cross-fade's index names the group to show next, while `OutThenIn` needs it to stay on the
  // group now shown, which it fades out first. With the default delay of 5 s, a repeated first
  // turn puts the first change at 10 s instead of 5 s.
  if (crossFades && !firstTurnRepeats) ++m_BlinkIndex;
  m_Blinks = true;
  StartBlinking();
}

void JackpotHUD::OnActivate() {
  SlotUIModule::OnActivate();
  if (m_Blinks) StartBlinking();
}

void JackpotHUD::StartBlinking() {
  // Two routines at once would both move `m_BlinkIndex`, so the old one has to end first.
  StopRoutines(*this, kBlinking);
  StartRoutine(BlinkSeq(), kBlinking);
}

void JackpotHUD::OnProgs(const Progs& progs) {
  if (!progs || progs.size() < minAmounts) return;
  const bool isFirstList = std::exchange(m_IsFirst, false);
  // Kept apart from `isFirstList`: `countsFirst` changes how the amounts are written, not whether
  // this list starts the turns.
  const bool isFirst = isFirstList && !countsFirst;
  SizeFonts(progs);
  const int counters = CounterCount();
  for (int counter = 0; counter < counters; ++counter) {
    // Needs no entry in the list, but is written only when a list arrives. A total bet of 200 with
    // a multiple of 50 shows 10000.
    if (counter == betCounter.counter) {
      ShowAmount(counter, slot->model->totalBet.Get() * betCounter.multiple, isFirst);
      continue;
    }
    if (progs.Has(counter)) ShowAmount(counter, EntryFor(progs, counter), isFirst);
  }
  if (isFirstList && turnsFromFirstAmounts) StartTurns();
}

Coins JackpotHUD::EntryFor(const Progs& progs, int counter) const {
  // Of five entries read from the end, counter 0 shows entry 4 and counter 4 shows entry 0, so a
  // counter that has an entry one way has one the other way too.
  return progs[readsFromEnd ? progs.size() - 1 - counter : counter];
}

void JackpotHUD::SizeFonts(const Progs& progs) {
  if (fontStepsBy == kAllCounters) return;
  if (!progs.Has(fontStepsBy)) return;
  const Coins amount = EntryFor(progs, fontStepsBy);
  for (int counter = 0; counter < std::ssize(m_JackpotAncArray); ++counter) {
    if (const Ref<Text> text = m_JackpotAncArray[counter]->text()) {
      text->SetFontSize(FontSizeFor(counter, amount));
    }
  }
}

void JackpotHUD::ShowAmount(int counter, Coins amount, bool isFirst) {
  AnimatedNumberCount& shown = *m_JackpotAncArray[counter];
  if (!fontSteps.empty() && fontStepsBy == kAllCounters && shown.text()) {
    shown.text()->SetFontSize(FontSizeFor(counter, amount));
  }
  shown.SetNumber(static_cast<int64_t>(amount), !isFirst);
}

float JackpotHUD::FontSizeFor(int counter, Coins amount) const {
  const FontStep* chosen = nullptr;
  for (const FontStep& step : fontSteps) {
    if (step.counter != kAllCounters && step.counter != counter) continue;
    if (amount < step.atLeast) continue;
    // The order of the steps matters only between equal `atLeast`, where the earlier one stays.
    // With steps of 4 from 1000000 and 8 from 10000000, an amount of 12000000 on a base of 40
    // gives 32.
    if (!chosen || step.atLeast > chosen->atLeast) chosen = &step;
  }
  const float base = m_BaseFontSize.at(counter);
  return chosen ? base - chosen->by : base;
}

void JackpotHUD::OnSpinStart() { SetJackpotState(kNoTier); }

void JackpotHUD::SetJackpotState(int tier) {
  m_HighlightedTier = tier;
  for (int i = 0; i < std::ssize(m_JackpotSkelArray); ++i) {
    // `kNoTier` matches no index, so it clears every highlight and brings back an amount that was
    // hidden.
    const bool won = i == tier;
    if (hidesWonAmount && i < std::ssize(m_JackpotAncArray)) {
      m_JackpotAncArray[i]->GetNode().SetActive(!won);
    }
    Skeleton& highlight = *m_JackpotSkelArray[i];
    if (won) {
      highlight.GetNode().SetActive(true);
      highlight.Loop(HighlightAnimation(i));
    } else if (hidesOtherHighlights) {
      highlight.GetNode().SetActive(false);
    } else {
      highlight.Reset();
    }
  }
}

void JackpotHUD::SetJackpot(int groupIndex) {
  m_BlinkIndex = groupIndex;
  // The routine is left running and passes over its turns, so setting `blink` again is enough for
  // them to go on.
  blink = false;
  Blink(false);
}

void JackpotHUD::ShowWonTier(int tier) {
  const bool mapped = tier >= 0 && tier < std::ssize(m_TierGroups);
  SetJackpot(mapped ? m_TierGroups[tier] : tier);
}

void JackpotHUD::Blink(bool fade) {
  // `BlinkSeq` only counts up; its index comes round to the first group here.
  if (m_BlinkIndex < 0 || m_BlinkIndex >= std::ssize(m_BlinkGroup)) m_BlinkIndex = 0;
  m_ShownGroup = m_BlinkIndex;
  for (int i = 0; i < std::ssize(m_BlinkGroup); ++i) {
    CanvasGroup& group = *m_BlinkGroup[i];
    const float alpha = i == m_BlinkIndex ? 1 : 0;
    if (fade) {
      FadeTo(group, alpha, m_BlinkDuration).Ease(Ease::Linear);
    } else {
      // A fade still running would go on changing the alpha set below.
      KillTweens(group);
      group.SetAlpha(alpha);
    }
  }
}

void JackpotHUD::RestartTurns() {
  blink = true;
  m_BlinkIndex = 0;
  for (const Ref<CanvasGroup>& group : m_BlinkGroup) {
    KillTweens(*group);
    group->SetAlpha(0);
  }
  m_Blinks = !m_BlinkGroup.empty();
  if (m_Blinks) StartBlinking();
}

void JackpotHUD::ResumeTurns() {
  blink = true;
  m_Blinks = !m_BlinkGroup.empty();
  if (!m_Blinks) return;
  // In a cross-fade the index may already be one past the group on show, so the next is worked out
  // from `m_ShownGroup`: of three groups, 2 is followed by 0.
  m_BlinkIndex = (m_ShownGroup + 1) % static_cast<int>(m_BlinkGroup.size());
  StartBlinking();
}

void JackpotHUD::StopTurns() {
  blink = false;
  StopRoutines(*this, kBlinking);
}

Routine JackpotHUD::BlinkSeq() {
  if (panelTurn.kind == PanelTurn::Kind::OutThenIn) {
    co_await TurnOutThenIn();
    co_return;
  }
  while (true) {
    co_await Seconds(m_BlinkDelay);
    if (blink) {
      Blink(true);
      ++m_BlinkIndex;
    }
  }
}

Routine JackpotHUD::TurnOutThenIn() {
  while (true) {
    if (blink && !m_BlinkGroup.empty()) {
      if (m_BlinkIndex < 0 || m_BlinkIndex >= std::ssize(m_BlinkGroup)) m_BlinkIndex = 0;
      CanvasGroup& shown = *m_BlinkGroup[m_BlinkIndex];
      KillTweens(shown);
      FadeTo(shown, 0, m_BlinkDuration).Ease(Ease::Linear);
      co_await Seconds(m_BlinkDuration);
      // Moves on only once the old group has faded out. By default that takes until 0.5 s, the
      // next group is in at 1 s, and the next turn begins at 5.5 s, as the fade-in runs within the
      // delay.
      m_BlinkIndex = (m_BlinkIndex + 1) % static_cast<int>(m_BlinkGroup.size());
      CanvasGroup& next = *m_BlinkGroup[m_BlinkIndex];
      KillTweens(next);
      next.SetAlpha(panelTurn.fadeInFrom);
      FadeTo(next, 1, m_BlinkDuration).Ease(Ease::Linear);
    }
    co_await Seconds(m_BlinkDelay);
  }
}

}  // namespace lumora
