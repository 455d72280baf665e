/*
 * Steps a row of pumpkins to the left over the reels and grows the matched ones into them, driven
 * by the codes in a result's extras. m_WheelItems is the row, with one place beyond each end,
 * while m_ExpendItems holds the grown ones by reel. Both borrow skeletons from pools and keep the
 * pool's index to give them back. In a spin Slot33 calls MovePumpkins first, so that the row holds
 * the new codes when MatchPumpkin compares them as each reel ends. WaitCompleteAniEx then holds
 * the result back, and ClearExpend empties the reels for the next spin.
 */
#include "games/slot33/slot33_pumpkin_wheel.h"

#include <algorithm>

#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/reels/reel.h"

namespace lumora {
namespace {

// A step of the row: slow in play, quicker as the free-spin row walks in.
constexpr float kMoveSeconds = 0.7f;
constexpr float kFastMoveSeconds = 0.4f;
constexpr float kResumeScale = 1;
// The rate stays on a pumpkin after the free-spin row has walked in, until a later slow step ends
// and sets it back to 1.
constexpr float kFastResumeScale = 1.266f;
constexpr float kLoopDelay = 0.633f;
constexpr float kFastLoopDelay = 0.5f;
constexpr float kStoneSeconds = 0.3f;
constexpr float kLayFadeSeconds = 0.5f;
// Must outlast kFastMoveSeconds: each step of the walk then ends, at 0.4 s, before the next one
// stops all movement.
constexpr float kFreeRowStepSeconds = 1;
constexpr float kBeforeExpend = 0.3f;
constexpr float kExpendFadeSeconds = 0.1f;
// As long as kExpendFadeSeconds, so the row's pumpkin stands until the grown one is opaque.
constexpr float kRowPumpkinGoesAfter = 0.1f;
// Must be longer than kBeforeExpend, or WaitCompleteAniEx would look before the growth has begun
// and find nothing to wait for.
constexpr float kExpendSettles = 1;

constexpr char kHalt[] = "halt";
constexpr char kLoop[] = "loop";
constexpr char kEx[] = "ex";
constexpr char kWin[] = "win";
constexpr char kMul[] = "mul";

// Drops the bits outside the pumpkin mask, so two codes compare equal by kind whatever else they
// carry.
int64_t KindOf(int64_t code) { return code & Slot33_PumpkinWheel::PUMPKINWREEL_PUMPKIN; }
bool IsMultiplierKind(int64_t kind) {
  return (kind & Slot33_PumpkinWheel::PUMPKINWREEL_PUMPKIN_MULITY) != 0;
}

// Gives null for a missing root or child, which Hide and PlayFromStart accept.
Ref<Skeleton> ChildSkeleton(const Ref<Skeleton>& root, int index) {
  if (!root || index >= root->GetNode().ChildCount()) return nullptr;
  return root->GetNode().Child(index).Get<Skeleton>();
}

void Hide(const Ref<Skeleton>& skeleton) {
  if (skeleton) skeleton->GetNode().SetActive(false);
}

// Shown from its set-up pose, playing `name` once.
void PlayFromStart(const Ref<Skeleton>& skeleton, std::string_view name) {
  if (!skeleton) return;
  skeleton->GetNode().SetActive(true);
  // A pooled skeleton still has the track and pose of its last use; both go before the new
  // animation starts.
  skeleton->ClearTrack();
  skeleton->SetToSetupPose();
  skeleton->Play(name);
}

}  // namespace

LUMORA_COMPONENT(Slot33_PumpkinWheel);

// ---- One place

void Slot33_PumpkinWheel::WheelItem::ClearItem() { *this = WheelItem{}; }

// The children are found by their order: growth, win, multiplier. All are hidden, since an object
// from the pool may still show what it played last. MatchPumpkin stores the code in the item
// before it calls this.
void Slot33_PumpkinWheel::WheelItem::SetExpend(const Ref<Skeleton>& object) {
  Expend = object;
  ExpendSkel_expend = ChildSkeleton(object, 0);
  ExpendSkel_win = ChildSkeleton(object, 1);
  ExpendSkel_mul = IsMultiplier() ? ChildSkeleton(object, 2) : nullptr;
  Hide(ExpendSkel_expend);
  Hide(ExpendSkel_win);
  Hide(ExpendSkel_mul);
}

void Slot33_PumpkinWheel::WheelItem::PlayExpendEx() {
  if (!IsMatch()) return;
  Hide(ExpendSkel_win);
  Hide(ExpendSkel_mul);
  if (!ExpendSkel_expend) return;
  // Transparent before it is switched on, so that it does not flash at full strength ahead of its
  // fade.
  ExpendSkel_expend->SetAlpha(0);
  PlayFromStart(ExpendSkel_expend, kEx);
  FadeTo(*ExpendSkel_expend, 1, kExpendFadeSeconds);
}

void Slot33_PumpkinWheel::WheelItem::PlayExpendWin() {
  if (!IsMatch()) return;
  Hide(ExpendSkel_expend);
  Hide(ExpendSkel_mul);
  PlayFromStart(ExpendSkel_win, kWin);
}

// Returns the length of the animation, or 0 when none was started.
float Slot33_PumpkinWheel::WheelItem::PlayExpendMul() {
  if (!IsMatch()) return 0;
  Hide(ExpendSkel_expend);
  Hide(ExpendSkel_win);
  if (!IsMultiplier() || !ExpendSkel_mul) return 0;
  PlayFromStart(ExpendSkel_mul, kMul);
  return ExpendSkel_mul->LengthOf(kMul);
}

// Only the growth counts: 0 comes back once another animation has replaced it. With a growth of 2
// s that is 0.7 s in, 1.3 s remain.
float Slot33_PumpkinWheel::WheelItem::GetRemainTimeAniEx() const {
  if (!IsMatch() || !ExpendSkel_expend) return 0;
  const std::shared_ptr<Playback> playing = ExpendSkel_expend->Current();
  if (!playing || playing->Name() != kEx) return 0;
  return playing->Length() - playing->time;
}

// ---- The module

void Slot33_PumpkinWheel::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("Normal_Left", Normal_Left);
  b.Field("Normal_Right", Normal_Right);
  b.Field("Free_Left", Free_Left);
  b.Field("Free_Right", Free_Right);
  b.Field("Pumpkin_1x_Objects", Pumpkin_1x_Objects);
  b.Field("Expend_1x_Objects", Expend_1x_Objects);
  b.Field("Pumpkin_mul_Object", Pumpkin_mul_Object);
  b.Field("Expend_mul_Objects", Expend_mul_Objects);
  b.Field("ReelExpendSFX", ReelExpendSFX);
  b.Field("PumpkinMoveSFX", PumpkinMoveSFX);
}

void Slot33_PumpkinWheel::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  if (!slot || !slot->reelController()) return;
  // Taken here so that a later notice of the same bet does not clear the row.
  currentBet = slot->model->totalBet.Get();
  const ReelController& reels = *slot->reelController();
  const int count = reels.GetCount();
  // Index 0 is the left stone, 1 to count are the reels and count + 1 is the right stone. Reel r
  // is therefore at r + 1, in m_Positions as in m_WheelItems.
  m_Positions.clear();
  m_Positions.push_back(Normal_Left ? Normal_Left->GetNode().LocalPosition().x : 0);
  for (int i = 0; i < count; ++i) {
    m_Positions.push_back(reels.GetReel(i).GetNode().LocalPosition().x);
  }
  m_Positions.push_back(Normal_Right ? Normal_Right->GetNode().LocalPosition().x : 0);
  m_WheelItems.assign(count + 2, WheelItem{});
  // Unlike the row, this is indexed by the reel itself, without the shift by one.
  m_ExpendItems.assign(count + 2, WheelItem{});

  // During a step a place can have one pumpkin entering and another leaving, and all may share one
  // design. Five reels give 12.
  const int rowPoolSize = 2 * count + 2;
  const Ref<Node> wheel = &GetNode();
  const auto cloneOf = [wheel](Ref<Skeleton> original) {
    // The original is captured by value, as the pool may call this after the loop variable is
    // gone.
    return [wheel, original] { return Ref<Skeleton>(&Instantiate(*original, wheel)); };
  };
  m_PumpkinObjectPools.clear();
  m_ExpendObjectPools.clear();
  // The order of the pools is fixed: TakePumpkin expects the multiplier at 0 and the plain designs
  // from 1.
  if (Pumpkin_mul_Object) {
    m_PumpkinObjectPools.emplace_back(rowPoolSize, cloneOf(Pumpkin_mul_Object), wheel);
  }
  for (const Ref<Skeleton>& design : Pumpkin_1x_Objects) {
    m_PumpkinObjectPools.emplace_back(rowPoolSize, cloneOf(design), wheel);
  }
  // ExpendPoolOf relies on this order: the plain ones as in Pumpkin_1x_Objects, then x2, x3 and
  // x5. With three designs the plain ones are 0 to 2 and the multipliers 3, 4 and 5.
  for (const Ref<Skeleton>& grown : Expend_1x_Objects) {
    m_ExpendObjectPools.emplace_back(count, cloneOf(grown), wheel);
  }
  for (const Ref<Skeleton>& grown : Expend_mul_Objects) {
    m_ExpendObjectPools.emplace_back(count, cloneOf(grown), wheel);
  }
}

void Slot33_PumpkinWheel::OnBetChange(Coins totalBet) {
  // A row belongs to its bet, so another bet empties all places; the grown pumpkins are left
  // alone.
  if (totalBet != currentBet) ClearItem(-1);
  currentBet = totalBet;
}

void Slot33_PumpkinWheel::OnDestroy() {
  m_Positions.clear();
  for (ObjectPool<Skeleton>& pool : m_PumpkinObjectPools) pool.Release();
  for (ObjectPool<Skeleton>& pool : m_ExpendObjectPools) pool.Release();
}

// Includes the places beyond both ends, so five reels give seven codes.
std::vector<int64_t> Slot33_PumpkinWheel::RowCodes() const {
  std::vector<int64_t> codes;
  for (const WheelItem& item : m_WheelItems) codes.push_back(item.ItemIdx);
  return codes;
}

// ---- Pumpkins from the pools

Ref<Skeleton> Slot33_PumpkinWheel::TakePumpkin(int64_t code, int& pool) {
  const int64_t kind = KindOf(code);
  const int designs = static_cast<int>(Pumpkin_1x_Objects.size());
  pool = -1;
  if (kind == PUMPKINWREEL_X1 && designs > 0) {
    // The upper bound is exclusive: three designs give 1, 2 or 3.
    pool = Random::Range(1, designs + 1);
  } else if (IsMultiplierKind(kind) && Pumpkin_mul_Object) {
    pool = 0;
  }
  if (pool < 0 || pool >= static_cast<int>(m_PumpkinObjectPools.size())) {
    pool = -1;
    return nullptr;
  }
  // It comes with the position and alpha of its last use; the callers set x and alpha themselves.
  const Ref<Skeleton> pumpkin = m_PumpkinObjectPools[pool].Get();
  pumpkin->GetNode().SetParent(&GetNode());
  pumpkin->GetNode().SetActive(true);
  return pumpkin;
}

void Slot33_PumpkinWheel::GiveBack(const Ref<Skeleton>& pumpkin, int pool) {
  if (!pumpkin) return;
  // The fade runs on the skeleton and the slide on its node, so both are stopped before another
  // user can get the pumpkin.
  KillTweens(pumpkin);
  KillTweens(&pumpkin->GetNode());
  pumpkin->GetNode().SetActive(false);
  if (pool >= 0 && pool < static_cast<int>(m_PumpkinObjectPools.size())) {
    m_PumpkinObjectPools[pool].Return(pumpkin);
  }
}

// ---- The row's step

Routine Slot33_PumpkinWheel::MovePumpkins(Extras extras, bool freeSpin) {
  const int count = ReelCount();
  // The free-spin block follows the normal one of count + 1 codes. With five reels normal play
  // reads 0 to 5 and free spins 6 to 11.
  const int start = freeSpin ? count + 1 : 0;
  // Without the whole block in the answer (the row and its spare) the row stays as it stands.
  if (count <= 0 || extras.size() < start + count + 1) co_return;
  std::vector<int64_t> values;
  for (int i = start; i <= start + count; ++i) values.push_back(extras[i]);
  _MovePumpkins(values, /*fast=*/false);
  co_await NextFrame();
}

void Slot33_PumpkinWheel::_MovePumpkins(const std::vector<int64_t>& values, bool fast) {
  StopAnimation();
  const int count = ReelCount();
  if (static_cast<int>(values.size()) < count) return;
  bool moved = false;
  // Goes from left to right because each place takes over from its right neighbour, whose old code
  // and skeleton must still be there.
  for (int p = 0; p <= count; ++p) {
    WheelItem& cur = m_WheelItems[p];
    WheelItem& next = m_WheelItems[p + 1];
    // Place 0 gets no pumpkin, so the one over the first reel leaves. The last place takes
    // values[count - 1]; the spare code behind it is not used here.
    const int64_t code = p == 0 ? 0 : values[p - 1];
    const int64_t kind = KindOf(code);
    const int64_t arriving = KindOf(next.ItemIdx);
    cur.ItemIdx = code;
    // Multipliers share one skeleton, so an x2 may go on as an x5 without a change. A plain
    // pumpkin keeps its design too, as ObjIdx moves along with it.
    const bool kept = kind != 0 && next.Skel &&
                      (kind == arriving || (IsMultiplierKind(kind) && IsMultiplierKind(arriving)));
    if (kept) {
      MovePumpkin(p, next, Motion::Keep, fast);
      cur.Skel = next.Skel;
      cur.ObjIdx = next.ObjIdx;
      next.Skel = nullptr;
      moved = true;
      continue;
    }
    // Nothing is lost by overwriting: the round before has already passed on or sent away what
    // stood here.
    cur.Skel = TakePumpkin(code, cur.ObjIdx);
    if (cur.Skel) {
      MovePumpkin(p, cur, Motion::Enter, fast);
      moved = true;
    }
    // Where the kind changes, the old pumpkin fades out on the same path on which the new one
    // fades in.
    if (arriving != 0 && next.Skel) {
      MovePumpkin(p, next, Motion::Leave, fast);
      next.Skel = nullptr;
      next.ObjIdx = -1;
      moved = true;
    }
  }
  if (moved) PlaySFX(PumpkinMoveSFX);
}

void Slot33_PumpkinWheel::MovePumpkin(int position, WheelItem& item, Motion motion, bool fast) {
  const Ref<Skeleton> pumpkin = item.Skel;
  if (!pumpkin) return;
  const float seconds = fast ? kFastMoveSeconds : kMoveSeconds;
  const float resumeScale = fast ? kFastResumeScale : kResumeScale;
  const float loopDelay = fast ? kFastLoopDelay : kLoopDelay;
  Node& node = pumpkin->GetNode();
  const auto resume = [pumpkin, resumeScale, loopDelay] {
    pumpkin->timeScale = resumeScale;
    pumpkin->QueueLoop(kLoop, loopDelay);
  };

  // Frozen in this pose while it slides; resume sets the clock going again at the end.
  pumpkin->Play(kHalt);
  pumpkin->timeScale = 0;
  const float x = m_Positions[position];
  switch (motion) {
    case Motion::Enter: {
      const Vec3 at = node.LocalPosition();
      node.SetLocalPosition({m_Positions[position + 1], at.y, at.z});
      pumpkin->SetAlpha(0);
      MoveXTo(&node, x, seconds).Ease(Ease::Linear);
      FadeTo(*pumpkin, 1, seconds).OnComplete({this, resume});
      break;
    }
    case Motion::Keep:
      MoveXTo(&node, x, seconds).Ease(Ease::Linear).OnComplete({this, resume});
      break;
    case Motion::Leave: {
      const int pool = item.ObjIdx;
      // The row forgets this pumpkin at once, so the list is what lets StopAnimation return it if
      // the fade is cut short.
      m_leaving.push_back({pumpkin, pool});
      MoveXTo(&node, x, seconds).Ease(Ease::Linear);
      FadeTo(*pumpkin, 0, seconds / 2).OnComplete({this, [this, pumpkin, pool] {
                                                     // Off the list before it goes back, so that
                                                     // StopAnimation cannot return it a second time.
                                                     std::erase_if(m_leaving,
                                                                   [&](const Leaving& l) {
                                                                     return l.pumpkin == pumpkin;
                                                                   });
                                                     GiveBack(pumpkin, pool);
                                                   }});
      break;
    }
  }
  // The stones follow the member that Slot33 sets on a mode change, not the freeSpin argument of
  // the routines.
  if (position == 0) StoneAni(freespin ? Free_Left : Normal_Left);
  if (position == ReelCount()) StoneAni(freespin ? Free_Right : Normal_Right);
}

void Slot33_PumpkinWheel::StoneAni(const Ref<Sprite>& stone) {
  if (!stone) return;
  KillTweens(stone);
  FadeTo(*stone, 1, kStoneSeconds);
  // The delay equals the first fade, so the stone lights up and goes dark in 0.6 s.
  FadeTo(*stone, 0, kStoneSeconds).Delay(kStoneSeconds);
}

// A step cut short by the next leaves the pumpkins where they are, and those that were fading
// away are gone at once rather than left on the row.
void Slot33_PumpkinWheel::StopAnimation() {
  for (const WheelItem& item : m_WheelItems) {
    if (!item.Skel) continue;
    KillTweens(item.Skel);
    KillTweens(&item.Skel->GetNode());
  }
  for (const Leaving& leaving : std::exchange(m_leaving, {})) {
    GiveBack(leaving.pumpkin, leaving.pool);
  }
}

// ---- Laying a row

Routine Slot33_PumpkinWheel::SwapPumpkins(Extras extras, bool freeSpin) {
  ClearItem(-1);
  const int count = ReelCount();
  if (!freeSpin) {
    _SwapPumpkins(extras);
    co_await NextFrame();
    co_return;
  }
  if (count <= 0 || extras.size() < kFreeSpinRowStart + count) co_return;
  for (int step = 0; step < count; ++step) {
    // Fills the row from the right, one more code each step. With five reels the second step is 0,
    // 0, 0 and the first two codes, so the pumpkins already there are kept and move on.
    std::vector<int64_t> values(count - 1 - step, 0);
    for (int k = 0; k <= step; ++k) values.push_back(extras[kFreeSpinRowStart + k]);
    _MovePumpkins(values, /*fast=*/true);
    co_await Seconds(kFreeRowStepSeconds);
  }
}

void Slot33_PumpkinWheel::_SwapPumpkins(const Extras& extras) {
  const int count = ReelCount();
  if (count <= 0 || extras.size() < count) return;
  for (int p = 1; p <= count; ++p) {
    WheelItem& item = m_WheelItems[p];
    item.ItemIdx = extras[p - 1];
    item.Skel = TakePumpkin(item.ItemIdx, item.ObjIdx);
    if (!item.Skel) continue;
    Node& node = item.Skel->GetNode();
    const Vec3 at = node.LocalPosition();
    node.SetLocalPosition({m_Positions[p], at.y, at.z});
    item.Skel->SetAlpha(0);
    // A pumpkin returned in the middle of a step may still have its clock at 0.
    item.Skel->timeScale = 1;
    item.Skel->Play(kHalt);
    item.Skel->QueueLoop(kLoop, kLoopDelay);
    FadeTo(*item.Skel, 1, kLayFadeSeconds);
  }
}

// -1 clears the whole row. Pumpkins on m_leaving are not touched; their own fade or the next step
// returns them.
void Slot33_PumpkinWheel::ClearItem(int position) {
  for (int p = 0; p < static_cast<int>(m_WheelItems.size()); ++p) {
    if (position != -1 && p != position) continue;
    WheelItem& item = m_WheelItems[p];
    GiveBack(item.Skel, item.ObjIdx);
    item.ClearItem();
  }
}

// ---- Growing into the reels

std::optional<int> Slot33_PumpkinWheel::ExpendPoolOf(int64_t code, int rowPool) const {
  const int designs = static_cast<int>(Pumpkin_1x_Objects.size());
  int pool = -1;
  switch (KindOf(code)) {
    // The plain row pools start at 1 and the grown ones at 0, so the design in the row is the one
    // that grows.
    case PUMPKINWREEL_X1: pool = rowPool - 1; break;
    case PUMPKINWREEL_X2: pool = designs; break;
    case PUMPKINWREEL_X3: pool = designs + 1; break;
    case PUMPKINWREEL_X5: pool = designs + 2; break;
    default: break;
  }
  if (pool < 0 || pool >= static_cast<int>(m_ExpendObjectPools.size())) return std::nullopt;
  return pool;
}

Routine Slot33_PumpkinWheel::MatchPumpkin(int reelIndex, Extras extras, bool freeSpin) {
  const int count = ReelCount();
  if (reelIndex < 0 || reelIndex >= count) co_return;
  const int at = reelIndex + (freeSpin ? count + 1 : 0);
  if (extras.size() <= at) co_return;  // No row in the answer: nothing grows.
  const int64_t code = extras[at];
  WheelItem& row = m_WheelItems[reelIndex + 1];
  // The whole code must equal the one in the row, so nothing grows from a row that was cleared or
  // did not take this result's step.
  if ((code & PUMPKINWREEL_MATCH) == 0 || code != row.ItemIdx) co_return;
  const std::optional<int> pool = ExpendPoolOf(code, row.ObjIdx);
  if (!pool) co_return;

  WheelItem& grown = m_ExpendItems[reelIndex];
  if (grown.Expend) m_ExpendObjectPools[grown.ObjIdx].Return(grown.Expend);
  grown.ClearItem();
  grown.ItemIdx = code;
  grown.ObjIdx = *pool;
  const Ref<Skeleton> object = m_ExpendObjectPools[*pool].Get();
  Node& node = object->GetNode();
  node.SetParent(&GetNode());
  node.SetActive(true);
  const Vec3 place = node.LocalPosition();
  node.SetLocalPosition({m_Positions[reelIndex + 1], place.y, place.z});
  grown.SetExpend(object);

  co_await Seconds(kBeforeExpend);
  // A spin that began meanwhile has taken the pumpkin back.
  if (m_ExpendItems[reelIndex].Expend != object) co_return;
  m_ExpendItems[reelIndex].PlayExpendEx();
  PlaySFX(ReelExpendSFX);
  co_await Seconds(kRowPumpkinGoesAfter);
  // Also resets the place's code, so the next step finds nothing here to move on.
  ClearItem(reelIndex + 1);
}

Routine Slot33_PumpkinWheel::WaitCompleteAniEx() {
  const bool any = std::ranges::any_of(
      m_ExpendItems, [](const WheelItem& item) { return item.Expend && item.IsMatch(); });
  if (!any) co_return;
  // Gives growths still in their 0.3 s delay time to start; measured at once they would report 0.
  co_await Seconds(kExpendSettles);
  float longest = 0;
  for (const WheelItem& item : m_ExpendItems)
    longest = std::max(longest, item.GetRemainTimeAniEx());
  if (longest > 0) co_await Seconds(longest);
}

// 0 means nothing has grown on the reel, 1 a plain pumpkin. Slot33 skips both and adds up the
// rest: x2 and then x3 show 2 and then 5 times the base win.
int Slot33_PumpkinWheel::GetMultiply(int reelIndex) const {
  if (reelIndex < 0 || reelIndex >= static_cast<int>(m_ExpendItems.size())) return 0;
  const WheelItem& item = m_ExpendItems[reelIndex];
  if (!item.Expend) return 0;
  if ((item.ItemIdx & PUMPKINWREEL_X2) != 0) return 2;
  if ((item.ItemIdx & PUMPKINWREEL_X3) != 0) return 3;
  if ((item.ItemIdx & PUMPKINWREEL_X5) != 0) return 5;
  return 1;
}

void Slot33_PumpkinWheel::HitExpendWild(const RowsByReel& hitRows) {
  const int reels =
      std::min(static_cast<int>(hitRows.size()), static_cast<int>(m_ExpendItems.size()));
  for (int r = 0; r < reels; ++r) {
    if (m_ExpendItems[r].Expend && !hitRows[r].empty()) m_ExpendItems[r].PlayExpendWin();
  }
}

float Slot33_PumpkinWheel::PlayExpendAniMul(int reelIndex) {
  if (reelIndex < 0 || reelIndex >= static_cast<int>(m_ExpendItems.size())) return 0;
  return m_ExpendItems[reelIndex].PlayExpendMul();
}

void Slot33_PumpkinWheel::ClearExpend() {
  for (WheelItem& item : m_ExpendItems) {
    if (item.Expend) {
      item.Expend->GetNode().SetActive(false);
      if (item.ObjIdx >= 0 && item.ObjIdx < static_cast<int>(m_ExpendObjectPools.size())) {
        m_ExpendObjectPools[item.ObjIdx].Return(item.Expend);
      }
    }
    // Dropping the reference also tells a MatchPumpkin still in its first wait that its pumpkin is
    // gone.
    item.ClearItem();
  }
}

}  // namespace lumora
