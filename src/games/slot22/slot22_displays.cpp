/*
 * Drives the jackpot amounts, the kettle and the pick board. The amounts and the board are mainly
 * settings for their base classes, while the kettle has logic of its own. A gauge value enters
 * through InitPot or UpdatePot, and SetStep turns it into the fill shown. The stored step then
 * also decides the burst and whether the sparkle routine, started in OnCreate, has anything to
 * play over.
 */
#include "games/slot22/slot22_displays.h"

#include <string>

#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace lumora {
namespace {

// The type grows by 3 points for a GRAND below 10 million, and shrinks by 1 from a trillion on.
const std::vector<JackpotHUD::FontStep> kGrandFontSteps = {{.atLeast = 0, .by = -3},
                                                           {.atLeast = 10'000'000, .by = -2},
                                                           {.atLeast = 100'000'000, .by = -1},
                                                           {.atLeast = 10'000'000'000, .by = 0},
                                                           {.atLeast = 1'000'000'000'000, .by = 1}};
constexpr int kGrandCounter = 0;

constexpr int kBurstSteps = 10;  // "win1" up to this step, "win2" up to twice it, then "win3".

constexpr float kCoverGrowSeconds = 0.5f;
constexpr int kCoverWaitSteps = 9;
constexpr float kCoverWaitStep = 0.05f;

}  // namespace

LUMORA_COMPONENT(Slot22_JackpotHUD);
LUMORA_COMPONENT(Slot22_JackpotPot);
LUMORA_COMPONENT(Slot22_JackpotMinigame);
LUMORA_COMPONENT(Slot22_BonusSymbolTrigger);

Slot22_JackpotHUD::Slot22_JackpotHUD() {
  // Indexed by JACKPOT_TYPE, so GRAND and MEGA form group 0, MAJOR and MINOR group 1.
  m_TierGroups = {0, 0, 1, 1};
  m_BlinkDelay = kTurnSeconds;
  m_BlinkDuration = kFadeSeconds;
  fontSteps = kGrandFontSteps;
  fontStepsBy = kGrandCounter;
}

// ---- The kettle

void Slot22_JackpotPot::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_SkelPot", m_SkelPot);
  b.Field("m_SkelPotEX", m_SkelPotEX);
  b.Field("m_SkelWinEX", m_SkelWinEX);
}

void Slot22_JackpotPot::OnCreate() {
  m_steps = GaugeSteps(m_SkelPot, "step", /*loopName=*/"");
  m_steps.Reset();
  m_CurrentStep = -1;
  StartRoutine(SparkleSeq());
}

// OnCreate leaves the step at -1, so the first call gets through even for step 0. Later calls with
// an unchanged step return early and leave the fill animation alone.
void Slot22_JackpotPot::SetStep(int step) {
  if (step == m_CurrentStep) return;
  m_CurrentStep = step;
  if (step == 0) {
    m_steps.Reset();
  } else if (step >= 1 && step <= kPotScale.last) {
    m_steps.StepTo(step);
  }
}

void Slot22_JackpotPot::InitPot(int64_t gauge) {
  SetStep(GetGuageStep(gauge));
  if (m_CurrentStep > 0 && m_SkelPotEX) m_SkelPotEX->Play("win");
}

void Slot22_JackpotPot::UpdatePot(int64_t gauge, bool showEX) {
  SetStep(GetGuageStep(gauge));
  if (!showEX || !m_SkelWinEX) return;
  // Read after SetStep, so the new fill picks the burst: step 10 gives "win1", 11 and 20 give
  // "win2", 21 gives "win3". A coin that leaves the step unchanged still bursts.
  const int burst = m_CurrentStep <= kBurstSteps ? 1 : m_CurrentStep <= 2 * kBurstSteps ? 2 : 3;
  m_SkelWinEX->ClearTrack();
  m_SkelWinEX->SetToSetupPose();
  m_SkelWinEX->Play("win" + std::to_string(burst));
}

Routine Slot22_JackpotPot::SparkleSeq() {
  while (true) {
    // The wait counts frames, so its length follows the frame rate. An empty kettle skips its turn
    // and waits a full count again.
    for (int frame = 0; frame < kSparkleEveryFrames; ++frame) co_await NextFrame();
    if (m_CurrentStep == 0 || !m_SkelPotEX) continue;
    m_SkelPotEX->ClearTrack();
    m_SkelPotEX->SetToSetupPose();
    m_SkelPotEX->Play("win");
  }
}

// ---- The board

Slot22_JackpotMinigame::Slot22_JackpotMinigame() {
  introName = "win";
  introSoundAt = 0;
  wonName = "win";
  greysOthers = true;
  shineEveryFrames = kGlintEveryFrames;
  shineName = "win";
  shinesOnceRevealed = false;
}

// The board shows at once, under the intro, and its covers grow in one by one.
Routine Slot22_JackpotMinigame::StartSeq(int jackpotType) {
  if (m_ItemRoot) m_ItemRoot->SetAlpha(1);
  for (const Ref<Button>& button : m_Buttons) {
    Node& cover = button->GetNode();
    // A tween left from an earlier round would otherwise go on scaling the cover after it is set
    // to zero here.
    KillTweens(cover);
    cover.SetLocalScale({0, 0, 1});
    // A draw of 4 waits 4 * 0.05 = 0.2 s, and that cover is full size at 0.7 s. The tweens are not
    // awaited, so the base sequence starts meanwhile.
    const float wait = static_cast<float>(Random::Range(1, kCoverWaitSteps + 1)) * kCoverWaitStep;
    ScaleTo(cover, Vec3{1, 1, 1}, kCoverGrowSeconds).Delay(wait);
  }
  co_await JackpotPickBoard::StartSeq(jackpotType);
}

}  // namespace lumora
