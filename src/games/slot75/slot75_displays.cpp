/*
 * Shows what surrounds the symbols: a badge for a free spin's multiplier, one for added spins,
 * backgrounds that follow the machine's mode, and the tease of landed wilds. Badges and
 * backgrounds are put in their starting state by Init, and their routines then play one change
 * each. Both backgrounds share the same mode change and differ in the animation they loop. The
 * wild handler finds its own reel at start and reads that reel's symbols whenever it is called.
 */
#include "games/slot75/slot75_displays.h"

#include <string>

#include "games/slot75/slot75.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kMultiplySeconds = 3;
constexpr float kExtraLoopAfter = 0.5f;

Ref<Skeleton> SkeletonOf(const Ref<Node>& node) { return node ? node->Get<Skeleton>() : nullptr; }

}  // namespace

LUMORA_COMPONENT(Slot75_MultiplyBadge);
LUMORA_COMPONENT(Slot75_ExtraBadge);
LUMORA_COMPONENT(Slot75_MainBg);
LUMORA_COMPONENT(Slot75_ReelBg);
LUMORA_COMPONENT(Slot75_ReelSlowdownEventHandler);
LUMORA_COMPONENT(Slot75_ReelAccel);

// ---- The multiplier

void Slot75_MultiplyBadge::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_MultiplyAnim", m_MultiplyAnim);
}

void Slot75_MultiplyBadge::OnCreate() { m_MultiplySkel = SkeletonOf(m_MultiplyAnim); }

void Slot75_MultiplyBadge::Init() {
  m_IsPlayingMultiply = false;
  ShowOf(m_MultiplyAnim, false);
  if (m_MultiplySkel) m_MultiplySkel->Reset();
}

void Slot75_MultiplyBadge::SetDisplayBadge(bool bShow) {
  ShowOf(m_MultiplyAnim, bShow);
  if (bShow && m_MultiplySkel) m_MultiplySkel->SetToSetupPose();
}

// The skin's name is the number itself, so 3 takes the skin "3". The wait only paces the caller:
// when it ends, IsPlayingMultiply stays true until IdleMultiplyBadge or Init clears it.
Routine Slot75_MultiplyBadge::PlayMultiplyBadge(int multiplyValue) {
  m_IsPlayingMultiply = true;
  ShowOf(m_MultiplyAnim, true);
  if (m_MultiplySkel) {
    m_MultiplySkel->SetSkin(std::to_string(multiplyValue));
    m_MultiplySkel->SetToSetupPose();
    m_MultiplySkel->Play("multi_start");
    m_MultiplySkel->QueueLoop("multi_loop");
  }
  co_await Seconds(kMultiplySeconds);
}

// Leaves the badge visible in its idle loop; hiding it takes SetDisplayBadge(false) or Init.
Routine Slot75_MultiplyBadge::IdleMultiplyBadge() {
  m_IsPlayingMultiply = false;
  if (m_MultiplySkel) {
    m_MultiplySkel->Play("multi_end");
    m_MultiplySkel->QueueLoop("loop");
  }
  co_await NextFrame();
}

// ---- The spins added

void Slot75_ExtraBadge::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_ExtraAnim", m_ExtraAnim);
  b.Field("m_Text", m_Text);
  b.Field("m_ExtraCountSFX", m_ExtraCountSFX);
}

void Slot75_ExtraBadge::OnCreate() { m_ExtraSkel = SkeletonOf(m_ExtraAnim); }

void Slot75_ExtraBadge::Init() {
  m_ExtraFreeCount = 0;
  ShowOf(m_ExtraAnim, false);
  if (m_ExtraSkel) m_ExtraSkel->Reset();
  if (m_Text) {
    m_Text->SetText("");
    m_Text->GetNode().SetActive(false);
  }
}

void Slot75_ExtraBadge::SetDisplayBadge(bool bShow) {
  const bool shown = bShow && m_ExtraFreeCount > 0;
  ShowOf(m_ExtraAnim, shown);
  if (m_Text) m_Text->GetNode().SetActive(shown);
}

// Only reads the count, so SetExtraFreeCount must come first. A count of 0 hides the badge without
// a sound; 2 writes "2" and sounds, and leaves the skeleton's animation as it is.
Routine Slot75_ExtraBadge::PlayExtraBadge() {
  if (m_ExtraFreeCount == 0) {
    ShowOf(m_ExtraAnim, false);
    if (m_ExtraSkel) m_ExtraSkel->Reset();
    if (m_Text) m_Text->GetNode().SetActive(false);
    co_return;
  }
  PlaySFX(m_ExtraCountSFX);
  ShowOf(m_ExtraAnim, true);
  if (m_Text) {
    m_Text->SetText(std::to_string(m_ExtraFreeCount));
    m_Text->GetNode().SetActive(true);
  }
  co_await Seconds(kExtraLoopAfter);
  if (m_ExtraFreeCount == 1 && m_ExtraSkel) m_ExtraSkel->Loop("loop");
}

// ---- The backgrounds

void Slot75_Background::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_NormalBgAnim", m_NormalBgAnim);
  b.Field("m_FreeBgAnim", m_FreeBgAnim);
}

// Must run before a mode change: without m_Slot neither branch of ChangeAction matches, and
// nothing is shown.
void Slot75_Background::Init() {
  m_Slot = GetNode().GetInParents<Slot75>();
  m_NormalBgSkel = SkeletonOf(m_NormalBgAnim);
  m_FreeBgSkel = SkeletonOf(m_FreeBgAnim);
  for (const Ref<Skeleton>& skeleton : {m_NormalBgSkel, m_FreeBgSkel}) {
    if (skeleton) skeleton->Reset();
  }
  ShowOf(m_NormalBgAnim, false);
  ShowOf(m_FreeBgAnim, false);
}

Routine Slot75_Background::IntroAnimation(float playTime) {
  ShowOf(m_NormalBgAnim, true);
  co_await Seconds(playTime);
  if (m_Slot) co_await ChangeAction(m_Slot->normalMode, false);
}

// The game never asks for a transition, so none is drawn.
Routine Slot75_Background::ChangeAction(std::string mode, bool /*bTrans*/) {
  Ref<Node> target;
  Ref<Skeleton> skeleton;
  std::string_view skin;
  if (m_Slot && mode == m_Slot->normalMode) {
    // The look being left is reset and hidden before the other one is shown, so the two do not
    // overlap and this one starts afresh when it returns.
    if (m_FreeBgSkel) m_FreeBgSkel->Reset();
    ShowOf(m_FreeBgAnim, false);
    target = m_NormalBgAnim;
    skeleton = m_NormalBgSkel;
    skin = NORMAL_SKIN_NAME;
  } else if (m_Slot && m_Slot->IsLionMode(mode)) {
    if (m_NormalBgSkel) m_NormalBgSkel->Reset();
    ShowOf(m_NormalBgAnim, false);
    target = m_FreeBgAnim;
    skeleton = m_FreeBgSkel;
    skin = FREESPIN_SKIN_NAME;
  } else {
    co_return;
  }
  if (skeleton) {
    // Skin and pose are set while the node may still be hidden, so that it appears already in the
    // right look.
    skeleton->SetSkin(skin);
    skeleton->SetToSetupPose();
  }
  ShowOf(target, true);
  if (skeleton) skeleton->Loop(LoopName());
  co_await NextFrame();
}

void Slot75_MainBg::SetMainBg(const std::string& mode, bool bTrans) {
  StartRoutine(ChangeAction(mode, bTrans));
}

void Slot75_ReelBg::SetReelBg(const std::string& mode, bool bTrans) {
  StartRoutine(ChangeAction(mode, bTrans));
}

// ---- Waiting wilds

void Slot75_ReelSlowdownEventHandler::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_WildWaitSFX", m_WildWaitSFX);
  b.Handler("CheckWildSymbolWait", &Slot75_ReelSlowdownEventHandler::CheckWildSymbolWait);
}

void Slot75_ReelSlowdownEventHandler::OnStart() {
  m_Slot = GetNode().GetInParents<Slot75>();
  m_ReelController = GetNode().GetInParents<ReelController>();
  if (!m_ReelController) return;
  for (int i = 0; i < m_ReelController->GetCount(); ++i) {
    // The reel is recognised by the address of its node. If none matches, the index stays -1 and
    // CheckWildSymbolWait does nothing.
    if (&m_ReelController->GetReel(i).GetNode() == &GetNode()) m_ReelIndex = i;
  }
}

void Slot75_ReelSlowdownEventHandler::CheckWildSymbolWait() {
  if (!m_ReelController || m_ReelIndex < 0) return;
  const Reel& reel = m_ReelController->GetReel(m_ReelIndex);
  m_IsWildWait = false;
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    Symbol& symbol = reel.GetSymbol(row);
    // The gold id is a single bit that the coloured wilds carry too: 2053 is 2048 + 5 and passes,
    // while the scatter's 4096 gives 0 and is skipped.
    if ((symbol.ID() & GOLD_WILD_SYMBOL_ID) == 0) continue;
    symbol.SetState(SymbolState::ETC_1);
    m_IsWildWait = true;
  }
  // A forced stop silences the cue but not the look: the wilds are already in ETC_1 and IsWildWait
  // is true. Several wilds on one reel make one sound.
  const bool forced = reel.spin() && reel.spin()->isForceStop();
  if (m_IsWildWait && !forced) PlaySFX(m_WildWaitSFX);
}

// ---- The acceleration sound

void Slot75_ReelAccel::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_ReelAccelSFX", m_Sound);
}

}  // namespace lumora
