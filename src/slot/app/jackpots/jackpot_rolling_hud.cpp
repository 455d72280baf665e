/*
 * Alternates between the jackpots 0 to 1 and 2 to 3 until one is won. Roll is the loop; the first
 * amounts or a new spin start it, isRolling keeps a second one from starting, and isJackpot ends
 * it. SetJackpotState stops the loop and holds the pair of the won jackpot until OnReelsSpinning
 * releases it.
 */
#include "slot/app/jackpots/jackpot_rolling_hud.h"

#include "framework/counting/animated_number_count.h"
#include "platform/animation/skeleton.h"
#include "platform/events/watch.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {
namespace {

constexpr Color kNotWon{0.5f, 0.5f, 0.5f, 1};
constexpr int kPairSize = 2;

}  // namespace

LUMORA_COMPONENT(JackpotRollingHUD);

void JackpotRollingHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("JackpotSkelArray", JackpotSkelArray);
  b.Field("JackpotAncArray", JackpotAncArray);
  b.Field("JackpotImgArray", JackpotImgArray);
  b.Field("Rolling_Delay", Rolling_Delay);
  b.Field("Fade_Time", Fade_Time);
  b.Field("isFade", isFade);
}

void JackpotRollingHUD::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  m_IsFirst = true;
  isJackpot = false;
  isRolling = false;
  slot->model->progs.SubscribeDistinct(this, &JackpotRollingHUD::ShowAmounts);
  WatchEveryFrame(
      this, [this] { return slot && slot->reelController()->IsSpin(); },
      &JackpotRollingHUD::OnReelsSpinning);
}

void JackpotRollingHUD::ShowAmounts(const Progs& progs) {
  // An empty list leaves m_IsFirst set, so the first real amounts are still treated as the first.
  if (progs.empty()) return;
  const int count = std::min(progs.size(), static_cast<int>(JackpotAncArray.size()));
  for (int i = 0; i < count; ++i) JackpotAncArray[i]->SetNumber(progs[i], !m_IsFirst);
  if (std::exchange(m_IsFirst, false) && !isRolling) StartRoutine(Roll());
}

void JackpotRollingHUD::OnReelsSpinning(bool spinning) {
  if (!spinning || slot->model->isRespinTrigger()) return;
  SetJackpotState(kNoJackpot);
  // SetJackpotState sets this flag but does not clear it, and Roll would end at once if it stayed
  // set.
  isJackpot = false;
  if (!isRolling) StartRoutine(Roll());
}

Routine JackpotRollingHUD::Roll() {
  isRolling = true;
  while (!isJackpot) {
    ShowJackpotHUD(0);
    co_await Seconds(Rolling_Delay);
    ShowJackpotHUD(kPairSize);
    co_await Seconds(Rolling_Delay);
  }
  isRolling = false;
}

void JackpotRollingHUD::SetJackpotState(int targetIndex) {
  for (const Ref<Image>& image : GetNode().GetAllInChildren<Image>()) {
    image->SetColor(targetIndex == kNoJackpot ? kWhite : kNotWon);
  }
  for (int i = 0; i < std::ssize(JackpotSkelArray); ++i) {
    Skeleton& celebration = *JackpotSkelArray[i];
    celebration.SetNodeActive(i == targetIndex);
    if (i != targetIndex) continue;
    // Roll may be waiting in the middle of a pair and would then switch to the other one. Cut off
    // here, it never reaches its own last line, so isRolling is cleared below.
    StopAllRoutines();
    ShowJackpotHUD(i);
    isJackpot = true;
    isRolling = false;
    celebration.Loop("win");
  }
}

void JackpotRollingHUD::ShowJackpotHUD(int index) {
  // Index 1 gives the range 0 to 1, and index 2 or 3 gives 2 to 3.
  const int first = index < kPairSize ? 0 : kPairSize;
  ShowJackpotHUD(first, first + kPairSize - 1);
}

void JackpotRollingHUD::ShowJackpotHUD(int startIndex, int endIndex) {
  for (int i = 0; i < std::ssize(JackpotSkelArray); ++i) {
    const bool shown = startIndex <= i && i <= endIndex;
    // The skeletons set the number of parts; `at` throws if one of the other two arrays is
    // shorter.
    ShowPart(*JackpotImgArray.at(i), shown);
    ShowPart(JackpotAncArray.at(i)->GetNode(), shown);
  }
}

void JackpotRollingHUD::ShowPart(Node& part, bool shown) const {
  part.SetActive(shown);
  if (!isFade) return;
  CanvasGroup& group = part.GetOrAdd<CanvasGroup>();
  // An earlier fade of the same part is ended first, or both would change its alpha.
  KillTweens(group);
  group.SetAlpha(shown ? 0 : 1);
  FadeTo(group, shown ? 1 : 0, Fade_Time);
}

}  // namespace lumora
