/*
 * Shows a nugget's face and the won jackpot, and scales both in time with their skeletons. The
 * start of a playback, or the end of a looping pass, begins the matching pulse again, so the
 * scaling stays in step with the animation. Nuggets interpolate keys frame by frame in a routine,
 * while jackpot amounts use delayed tweens. Either way the running pulse is stopped and the rest
 * scale restored before the next one begins.
 */
#include "games/slot63/slot63_displays.h"

#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tween.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

constexpr float kFramesPerSecond = 60;

using Key = Slot63_NuggetSymbol::Key;
// Each key is a frame and a factor on the face's rest scale. Frames start at 0 and must rise
// strictly, because GetTargetRatio divides by their difference. At 60 frames a second this pulse
// lasts 120 / 60 = 2 s.
constexpr Key kWinPulse[] = {{0, 1}, {8, 0.9f}, {20, 1.3f}, {56, 1.3f}, {88, 0.9f}, {120, 1}};
constexpr Key kWaitingPulse[] = {{0, 1}, {20, 1.2f}, {40, 1}};
constexpr Key kResultPulse[] = {{0, 1}, {12, 1.3f}, {20, 1.3f}, {28, 1}};

// The amount of a won jackpot: down, up, held, down and back, two seconds in all.
struct ScaleStep {
  float scale;
  float seconds;
  // Counted from the start of the pulse, not from the step before: the second step ends at 0.5 s
  // and the third begins at 1.5 s, which leaves the hold between them.
  float delay;
};
constexpr ScaleStep kAmountPulse[] = {
    {0.9f, 0.1667f, 0}, {1.1f, 0.3333f, 0.1667f}, {0.9f, 0.3333f, 1.5f}, {1, 0.1667f, 1.8333f}};

void MoveOnTop(Node& node) {
  if (const Ref<Node> parent = node.Parent()) node.SetSiblingIndex(parent->ChildCount());
}

// Draws `node` above `mask`: where it lies within one of the mask's siblings, that whole sibling
// rises on top of them, else the node does among its own.
void RaiseAbove(const Ref<Node>& mask, Node& node) {
  // Without a mask there is no layer to climb to, so only the node itself moves.
  const Ref<Node> layer = mask ? mask->Parent() : nullptr;
  for (Node* branch = &node; layer && branch; branch = branch->Parent().Get()) {
    if (branch->Parent() == layer) {
      MoveOnTop(*branch);
      return;
    }
  }
  MoveOnTop(node);
}

}  // namespace

LUMORA_COMPONENT(Slot63_NuggetSymbol);
LUMORA_COMPONENT(Slot63_JackpotHUD);
LUMORA_COMPONENT(Slot63_InstantWinCoinHUD);
LUMORA_COMPONENT(Slot63_SymbolStateTrigger);

// ---- The nugget

void Slot63_NuggetSymbol::Bind(Binder& b) {
  PrizeSymbol::Bind(b);
  b.Field("m_Nugget", m_Nugget);
  b.Field("m_Uneven", m_Uneven);
}

void Slot63_NuggetSymbol::OnCreate() {
  PrizeSymbol::OnCreate();
  if (symbol()) symbol()->OnChageState.Subscribe(this, &Slot63_NuggetSymbol::OnChangeSymbolState);
  if (m_Nugget) {
    m_Nugget->onStart.Subscribe(this, &Slot63_NuggetSymbol::OnAnimation);
    // A looping playback starts once, so the end of each pass has to begin the pulse again.
    m_Nugget->onComplete.Subscribe(this, [this](Playback& playback) {
      if (playback.loop) OnAnimation(playback);
    });
  }
  if (!m_Uneven) return;
  // The rest scales are taken before any pulse has changed them, in child order, so that a face's
  // index also finds its scale.
  for (int face = 0; face < m_Uneven->ChildCount(); ++face) {
    const Vec3 scale = m_Uneven->Child(face).LocalScale();
    m_szUneven.emplace_back(scale.x, scale.y, 0);
  }
}

void Slot63_NuggetSymbol::OnChangeSymbolState(SymbolParam param) {
  if (param.state == SymbolState::NORMAL) StopUnevenAnimation();
}

// An index without a child changes nothing. Only face 0 displays an amount: Slot63 maps entries -4
// to -1 to faces 1 to 4, and any other entry to face 0.
void Slot63_NuggetSymbol::SetSymbolUneven(int amntIdx, int64_t amount, int64_t totalBet) {
  if (!m_Uneven || amntIdx < 0 || amntIdx >= m_Uneven->ChildCount()) return;
  for (int face = 0; face < m_Uneven->ChildCount(); ++face) {
    m_Uneven->Child(face).SetActive(face == amntIdx);
  }
  m_idxAmount = amntIdx;
  m_lAmount = amount;
  if (amntIdx == 0) SetPrize({amount, 1}, static_cast<Coins>(std::max<int64_t>(totalBet, 0)));
}

void Slot63_NuggetSymbol::SetTotalBet(int64_t totalBet) {
  SetPrize({m_lAmount, 1}, static_cast<Coins>(std::max<int64_t>(totalBet, 0)));
}

Node* Slot63_NuggetSymbol::ShownFace() const {
  if (!m_Uneven || m_idxAmount >= m_Uneven->ChildCount()) return nullptr;
  return &m_Uneven->Child(m_idxAmount);
}

// Stopping leaves the face at whatever scale the pulse last wrote, hence the reset. Call this
// before SetSymbolUneven picks another face, or the old face keeps its pulsed scale.
void Slot63_NuggetSymbol::StopUnevenAnimation() {
  std::exchange(UnevenCor, {}).Stop();
  Node* face = ShownFace();
  if (face && m_idxAmount < static_cast<int>(m_szUneven.size())) {
    face->SetLocalScale(m_szUneven[m_idxAmount]);
  }
}

// Linear between two keys: in the win pulse, frame 14 lies halfway from {8, 0.9} to {20, 1.3} and
// gives 0.9 + 0.4 * 6 / 12 = 1.1.
float Slot63_NuggetSymbol::GetTargetRatio(float startFrame, float endFrame, float startValue,
                                          float endValue, float curFrame) {
  if (startValue == endValue) return endValue;
  return startValue + (endValue - startValue) * (curFrame - startFrame) / (endFrame - startFrame);
}

std::span<const Key> Slot63_NuggetSymbol::PulseOf(std::string_view animation) {
  if (animation == "win") return kWinPulse;
  if (animation == "Waiting" || animation == "respin") return kWaitingPulse;
  if (animation == "allEnd") return kResultPulse;
  return {};
}

void Slot63_NuggetSymbol::OnAnimation(Playback& playback) {
  const std::span<const Key> keys = PulseOf(playback.Name());
  // An animation without keys leaves a running pulse alone.
  if (keys.empty()) return;
  StopUnevenAnimation();
  UnevenCor = StartRoutine(Pulse(std::vector<Key>(keys.begin(), keys.end())));
}

Routine Slot63_NuggetSymbol::Pulse(std::vector<Key> keys) {
  // Face and rest scale are chosen once, so a pulse under way does not follow a change of face.
  Node* face = ShownFace();
  if (!face || m_idxAmount >= static_cast<int>(m_szUneven.size())) co_return;
  const Vec3 rest = m_szUneven[m_idxAmount];
  face->SetLocalScale(rest);
  float elapsed = 0;
  for (size_t next = 1; next < keys.size();) {
    co_await NextFrame();
    elapsed += Clock::SmoothDelta();
    // A slow frame may pass several keys. In the waiting pulse, 0.5 s at once is frame 30, which
    // skips the key at 20 and gives 1.2 - 0.2 * 10 / 20 = 1.1.
    const float frame = elapsed * kFramesPerSecond;
    while (next < keys.size() && frame >= keys[next].frame) ++next;
    if (next >= keys.size()) {
      face->SetLocalScale({keys.back().scale * rest.x, keys.back().scale * rest.y, 0});
      break;
    }
    const Key& from = keys[next - 1];
    const Key& to = keys[next];
    const float factor = GetTargetRatio(from.frame, to.frame, from.scale, to.scale, frame);
    face->SetLocalScale({factor * rest.x, factor * rest.y, 0});
  }
}

// ---- The jackpots

void Slot63_JackpotHUD::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("m_SkelAniNameArray", m_SkelAniNameArray);
  b.Field("m_Mask", m_Mask);
}

void Slot63_JackpotHUD::OnInitSlotUI(SlotUI& slotUI) {
  JackpotHUD::OnInitSlotUI(slotUI);
  // The handlers are added on the first call only; a second set would restart every pulse twice.
  if (!m_IsFirst) return;
  m_IsFirst = false;
  for (int jackpot = 0; jackpot < static_cast<int>(m_JackpotSkelArray.size()); ++jackpot) {
    const Ref<Skeleton>& skeleton = m_JackpotSkelArray[jackpot];
    if (!skeleton) continue;
    skeleton->onStart.Subscribe(this, [this, jackpot](Playback&) { OnAnimation(jackpot); });
    skeleton->onComplete.Subscribe(this, [this, jackpot](Playback& playback) {
      if (playback.loop) OnAnimation(jackpot);
    });
  }
}

// A negative index hides the mask and every jackpot skeleton, and puts the amounts back to rest.
void Slot63_JackpotHUD::SetJackpotState(int targetIndex, bool bLoop) {
  if (m_Mask) {
    m_Mask->SetActive(targetIndex >= 0);
    // The mask has to rise first: the skeleton and then its amount are raised over it below, while
    // the other jackpots stay beneath.
    if (targetIndex >= 0) MoveOnTop(*m_Mask);
  }
  const int count = static_cast<int>(m_JackpotSkelArray.size());
  for (int jackpot = 0; jackpot < count; ++jackpot) {
    StopPulse(jackpot);
    const Ref<Skeleton>& skeleton = m_JackpotSkelArray[jackpot];
    if (!skeleton) continue;
    skeleton->ClearTracks();
    skeleton->SetToSetupPose();
    skeleton->GetNode().SetActive(jackpot == targetIndex);
    if (jackpot != targetIndex) continue;
    RaiseAbove(m_Mask, skeleton->GetNode());
    if (jackpot < static_cast<int>(m_JackpotAncArray.size()) && m_JackpotAncArray[jackpot]) {
      RaiseAbove(m_Mask, m_JackpotAncArray[jackpot]->GetNode());
    }
    // A jackpot beyond the end of the name list plays "win".
    const std::string name =
        jackpot < static_cast<int>(m_SkelAniNameArray.size()) ? m_SkelAniNameArray[jackpot] : "win";
    skeleton->Play(name, bLoop);
  }
}

void Slot63_JackpotHUD::OnAnimation(int jackpot) {
  for (int other = 0; other < static_cast<int>(m_JackpotAncArray.size()); ++other) {
    if (other == jackpot) {
      PulseAmount(other);
    } else {
      StopPulse(other);
    }
  }
}

void Slot63_JackpotHUD::PulseAmount(int jackpot) {
  // Tweens left from the previous pass would otherwise pull at the same scale as the new ones.
  StopPulse(jackpot);
  if (jackpot >= static_cast<int>(m_JackpotAncArray.size()) || !m_JackpotAncArray[jackpot]) return;
  const Ref<Node> amount = &m_JackpotAncArray[jackpot]->GetNode();
  for (const ScaleStep& step : kAmountPulse) {
    ScaleTo(amount, step.scale, step.seconds).Delay(step.delay);
  }
}

void Slot63_JackpotHUD::StopPulse(int jackpot) {
  // The amounts may be fewer than the skeletons that SetJackpotState counts through, or have empty
  // entries.
  if (jackpot >= static_cast<int>(m_JackpotAncArray.size()) || !m_JackpotAncArray[jackpot]) return;
  Node& amount = m_JackpotAncArray[jackpot]->GetNode();
  KillTweens(&amount);
  amount.SetLocalScale(Vec3(1));
}

}  // namespace lumora
