/*
 * Drives the free games' panel and sets how strongly a multiplied win pulses over the reels. The
 * panel is a row of four steps, and one index picks a step's threshold, its marker and its
 * skeleton. It stores no gold count: Slot72 passes the count in, either to redraw the whole state
 * at once or to play the change one rhino at a time, and the step is worked out from it on each
 * call.
 */
#include "games/slot72/slot72_displays.h"

#include <string>

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// Must stay ascending, since NextHighCount stops at the first threshold above the count, and in
// the order of m_NextMid and m_SkelMid, which share its index.
constexpr int kThresholds[] = {
    Slot72_FreespinHUD::GOLDHIGH_MID4_COUNT, Slot72_FreespinHUD::GOLDHIGH_MID3_COUNT,
    Slot72_FreespinHUD::GOLDHIGH_MID2_COUNT, Slot72_FreespinHUD::GOLDHIGH_MID1_COUNT};
// Outside 0 to 3, so it matches no index when markers are compared with it.
constexpr int kNoStep = -1;
constexpr float kNextLookAfter = 1;  // The next symbol's look, and its sound, follow a step.
constexpr float kTripledPulse = 1.35f;
constexpr float kPulse = 1.25f;
constexpr int kTripled = 3;

// The steps reached with `count` gold rhinos.
int StepsReached(int count) {
  int steps = 0;
  // A count of 8 passes 3 and 7 and gives 2, which is also the index of the step to collect for
  // next.
  for (const int threshold : kThresholds) steps += count >= threshold ? 1 : 0;
  return steps;
}

// The step that `count` reaches exactly, or none.
int StepAt(int count) {
  for (int step = 0; step < std::ssize(kThresholds); ++step) {
    // Equality makes a step turn only on the rhino that reaches it: 7 gives step 1, 8 gives none.
    // An animated caller must therefore count up one by one, or a step is passed over.
    if (kThresholds[step] == count) return step;
  }
  return kNoStep;
}

}  // namespace

LUMORA_COMPONENT(Slot72_FreespinHUD);
LUMORA_COMPONENT(Slot72_InstantWinCoinHUD);

// ---- The free games' panel

void Slot72_FreespinHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("m_CollectedHighSymbol", m_CollectedHighSymbol);
  b.Field("m_CollectedHighCount", m_CollectedHighCount);
  b.Field("m_CollectTxt", m_CollectTxt);
  b.Field("m_NextHighCount", m_NextHighCount);
  // The names run down from Mid4 while the index rises, matching the thresholds.
  b.Field("m_NextMid4", m_NextMid[0]);
  b.Field("m_NextMid3", m_NextMid[1]);
  b.Field("m_NextMid2", m_NextMid[2]);
  b.Field("m_NextMid1", m_NextMid[3]);
  b.Field("m_CompletedCollect", m_CompletedCollect);
  b.Field("m_FreespinCount", m_FreespinCount);
  b.Field("m_SkelMid4", m_SkelMid[0]);
  b.Field("m_SkelMid3", m_SkelMid[1]);
  b.Field("m_SkelMid2", m_SkelMid[2]);
  b.Field("m_SkelMid1", m_SkelMid[3]);
  b.Field("CollectCompleteMidSFX", CollectCompleteMidSFX);
  b.Field("CollectNextMidSFX", CollectNextMidSFX);
}

int Slot72_FreespinHUD::NextHighCount(int count) {
  for (const int threshold : kThresholds) {
    // Strictly below, so a count of exactly 3 already looks ahead to 7 and gives 4.
    if (count < threshold) return threshold - count;
  }
  return GOLDHIGH_MID4_COUNT;
}

void Slot72_FreespinHUD::SetFreespinCount(int cnt, int totalCnt) {
  if (m_FreespinCount) m_FreespinCount->SetText(std::to_string(totalCnt - cnt));
}

void Slot72_FreespinHUD::DelayCall(float delay, Callback<> callback) {
  StartRoutine(_DelayCall(delay, std::move(callback)));
}

Routine Slot72_FreespinHUD::_DelayCall(float delay, Callback<> callback) {
  co_await Seconds(delay);
  callback();
}

void Slot72_FreespinHUD::ShowNextMarker(int step) {
  for (int each = 0; each < kSteps; ++each) ShowNodes({m_NextMid[each]}, each == step);
  ShowNodes({m_CompletedCollect}, step == kNoStep);
}

void Slot72_FreespinHUD::SetLooks(std::array<std::string_view, kSteps> looks) {
  for (int step = 0; step < kSteps; ++step) {
    if (m_SkelMid[step]) m_SkelMid[step]->Play(looks[step]);
  }
}

void Slot72_FreespinHUD::SetGoldHighCount(int count, bool bAni) {
  if (m_CollectedHighCount) m_CollectedHighCount->SetText(std::to_string(count));
  // Taken whatever `bAni` says; the start of free games comes here with a count of 0 and `bAni`
  // true.
  if (count < 1) {
    // Back to the first step, whatever came before.
    ShowNodes({m_CollectTxt, NodeOf(m_NextHighCount)}, true);
    if (m_NextHighCount) m_NextHighCount->SetText(std::to_string(GOLDHIGH_MID4_COUNT));
    ShowNextMarker(0);
    SetLooks({kNext, kAhead, kAhead, kAhead});
    PlaySFX(CollectNextMidSFX);
    return;
  }
  if (m_NextHighCount) m_NextHighCount->SetText(std::to_string(NextHighCount(count)));

  if (!bAni) {
    const int reached = StepsReached(count);
    ShowNodes({m_CollectTxt}, reached < kSteps);
    ShowNextMarker(reached < kSteps ? reached : kNoStep);
    std::array<std::string_view, kSteps> looks{};
    for (int step = 0; step < kSteps; ++step) {
      // With 8 rhinos, steps 0 and 1 are turned, step 2 is next and step 3 is ahead; from 20 on,
      // no step is next.
      looks[step] = step < reached ? kTurning : step == reached ? kNext : kAhead;
    }
    SetLooks(looks);
    return;
  }

  if (m_CollectedHighSymbol) m_CollectedHighSymbol->Play("win");
  const int step = StepAt(count);
  // Between thresholds the markers and looks stay as the last call left them.
  if (step == kNoStep) return;
  // The step just reached turns, those before it stay reached, and the next one lights a second
  // later; after the last there is none.
  const int next = step + 1;
  ShowNextMarker(next < kSteps ? next : kNoStep);
  for (int each = 0; each < kSteps; ++each) {
    if (!m_SkelMid[each]) continue;
    if (each < step) {
      m_SkelMid[each]->Play(kReached);
    } else if (each == step) {
      m_SkelMid[each]->Play(kTurning);
    } else if (each == next) {
      m_SkelMid[each]->Play(kAhead);
      m_SkelMid[each]->Queue(kNext, /*loop=*/false, kNextLookAfter);
    } else {
      m_SkelMid[each]->Play(kAhead);
    }
  }
  PlaySFX(CollectCompleteMidSFX);
  if (next < kSteps) {
    // Uses the same delay as the look queued above, which keeps the sound in time with it.
    DelayCall(kNextLookAfter, {this, [this] { PlaySFX(CollectNextMidSFX); }});
  } else {
    // Nothing is left to collect at 20; a later count below 1 shows both again.
    ShowNodes({m_CollectTxt, NodeOf(m_NextHighCount)}, false);
    if (m_NextHighCount) m_NextHighCount->SetText(std::to_string(GOLDHIGH_MID4_COUNT));
  }
}

// ---- The win over the reels

void Slot72_InstantWinCoinHUD::ShowInstantMultiflyCoins(Coins coins, int multi,
                                                        float durationTime) {
  // Only the scale depends on the multiplier, 1.35 for 3 and 1.25 for others; the rest of the
  // style is kept.
  PulseStyle pulse = GetPulseStyle();
  pulse.scale = multi == kTripled ? kTripledPulse : kPulse;
  ShowInstantMultiflyCoins(coins, durationTime, pulse);
}

}  // namespace lumora
