/*
 * Runs the pick of a lion and the closing of the total's popup as timed sequences. In the lions'
 * popup, Init locks the buttons and starts the opening sequence, which unlocks them at its end; a
 * click or the timer then goes through OnSelect, which locks them again and starts the closing
 * sequence. That sequence hands the pick to the caller before the popup itself closes. m_Touched
 * is the gate between these steps. The total's popup likewise releases its caller while it is
 * still fading out.
 */
#include "games/slot75/slot75_popups.h"

#include <utility>

#include "framework/sound/sound_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// The lions' popup, in seconds.
constexpr float kBeforeHidingReels = 0.5f;
constexpr float kBeforeLions = 0.75f;
constexpr float kLionsAppear = 0.01f;
constexpr float kBeforePicking = 0.5f;
constexpr float kBeforeCloud = 2;
constexpr float kBeforeFading = 0.3f;
constexpr float kLionsFade = 0.2f;
constexpr float kBeforeClosing = 2;
constexpr float kMusicFadeOut = 0.3f;

// The total's popup, in seconds.
constexpr float kAmountAfter = 0.5f;
// Together with the delay before it, the fade ends at 0.5 + 1 = 1.5 s, just when the buttons come
// in.
constexpr float kAmountFadeIn = 1;
constexpr float kButtonsAfter = 1.5f;
constexpr float kLoopAfter = 3;
constexpr float kCloudCovers = 0.3f;
constexpr float kFadeOut = 1;
constexpr float kCallerReleased = 0.75f;
constexpr float kGoneAfter = 1.25f;

Ref<Skeleton> SkeletonOf(const Ref<Node>& node) { return node ? node->Get<Skeleton>() : nullptr; }

void ResetSkeleton(const Ref<Skeleton>& skeleton) {
  if (skeleton) skeleton->Reset();
}

void SetAlpha(const Ref<CanvasGroup>& group, float alpha) {
  if (group) group->SetAlpha(alpha);
}

}  // namespace

LUMORA_COMPONENT(Slot75_PickLion);
LUMORA_COMPONENT(Slot75_SelectPopup);
LUMORA_COMPONENT(Slot75_FreespinsPopup);
LUMORA_COMPONENT(Slot75_RespinPopup);
LUMORA_COMPONENT(Slot75_TotalPopup);

// ---- A lion

void Slot75_PickLion::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_EyesAnim", m_EyesAnim);
  b.Field("m_PickValue", m_PickValue);
}

void Slot75_PickLion::OnCreate() {
  m_LionSkel = GetNode().Get<Skeleton>();
  m_EyesSkel = SkeletonOf(m_EyesAnim);
}

void Slot75_PickLion::Init() {
  ResetSkeleton(m_LionSkel);
  ResetSkeleton(m_EyesSkel);
}

void Slot75_PickLion::EyesLight() { StartRoutine(EyesLightAnimation()); }
void Slot75_PickLion::Pick() { StartRoutine(PickAnimation()); }
void Slot75_PickLion::Non() { StartRoutine(NonAnimation()); }

// A time scale of 0 holds the lion in its pose without ending its animation. The eyes have a
// skeleton of their own and are not affected.
void Slot75_PickLion::Freeze(bool frozen) {
  if (m_LionSkel) m_LionSkel->timeScale = frozen ? 0 : 1;
}

void Slot75_PickLion::SetPickable(bool pickable) {
  // Inactive buttons are included, so that one shown later already has the right state.
  for (const Ref<Button>& button : GetNode().GetAllInChildren<Button>(Inactive::Include)) {
    button->SetInteractable(pickable);
  }
}

Routine Slot75_PickLion::EyesLightAnimation() {
  if (m_EyesSkel) m_EyesSkel->Play("idle");
  co_await NextFrame();
}

Routine Slot75_PickLion::PickAnimation() {
  if (m_LionSkel) m_LionSkel->Loop("pick");
  co_await NextFrame();
}

Routine Slot75_PickLion::NonAnimation() {
  if (m_LionSkel) m_LionSkel->Loop("non");
  co_await NextFrame();
}

// ---- The lions' popup

void Slot75_SelectPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("m_ForwardCloudSFX", m_ForwardCloudSFX);
  b.Field("m_BackwardCloudSFX", m_BackwardCloudSFX);
  b.Field("m_SelectPopupSFX", m_SelectPopupSFX);
  b.Field("m_SelectClickSFX", m_SelectClickSFX);
  b.Field("m_TitleAnim", m_TitleAnim);
  b.Field("m_CloudAnim", m_CloudAnim);
  b.Field("m_FeatureRoot", m_FeatureRoot);
  b.Field("m_FeatureTypes", m_FeatureTypes);
  b.Field("m_EyesLightDelay", m_EyesLightDelay);
  b.Handler("OnSelect", &Slot75_SelectPopup::OnSelect);
}

void Slot75_SelectPopup::OnCreate() {
  if (m_TitleAnim) m_TitleRoot = m_TitleAnim->Get<CanvasGroup>();
  m_TitleSkel = SkeletonOf(m_TitleAnim);
  m_CloudSkel = SkeletonOf(m_CloudAnim);
  SetAlpha(m_TitleRoot, 0);
  SetAlpha(m_FeatureRoot, 0);
}

void Slot75_SelectPopup::Init(int /*defaultSelect*/, float autoCloseDelay,
                              Callback<int> onSelectCallback, CloseCallback onCloseCallback,
                              Ref<ReelController> reelController) {
  // A null controller keeps the one from an earlier call.
  if (reelController) m_ReelController = std::move(reelController);
  AutoClosePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  InitializeChildren();
  m_OnSelectCallback = std::move(onSelectCallback);
  m_CloseType = CloseType::MANUAL;
  PlaySFX(m_ForwardCloudSFX);
  StartRoutine(AnimSequence());
}

// Brings the popup to its state before the opening: transparent, lions frozen, picks refused. It
// serves both Init and OnDeactivate, so a showing does not depend on how the last one ended.
void Slot75_SelectPopup::InitializeChildren() {
  ResetSkeleton(m_TitleSkel);
  ResetSkeleton(m_CloudSkel);
  SetAlpha(m_TitleRoot, 0);
  SetAlpha(m_FeatureRoot, 0);
  m_EyesLightLionType = -1;
  for (const Ref<Slot75_PickLion>& lion : m_FeatureTypes) {
    lion->Init();
    lion->Freeze(true);
  }
  SetTouched(true);
}

// The lions' buttons only take a pick while one is wanted.
void Slot75_SelectPopup::SetTouched(bool touched) {
  // True means that picks are refused, not that a lion was touched; the buttons get the opposite
  // value. OnSelect checks the flag as well, since the timer's pick does not come through a
  // button.
  m_Touched = touched;
  for (const Ref<Slot75_PickLion>& lion : m_FeatureTypes) lion->SetPickable(!touched);
}

void Slot75_SelectPopup::ShowReels(bool shown) const {
  if (m_ReelController) m_ReelController->GetNode().SetActive(shown);
}

// Counted from Init, the reels go at 0.5 s, the lions appear at 1.25 s, and picks are open from
// 1.75 s.
Routine Slot75_SelectPopup::AnimSequence() {
  co_await Seconds(kBeforeHidingReels);
  ShowReels(false);
  co_await Seconds(kBeforeLions);
  if (m_TitleRoot) FadeTo(m_TitleRoot, 1, kLionsAppear);
  if (m_FeatureRoot) FadeTo(m_FeatureRoot, 1, kLionsAppear);
  for (const Ref<Slot75_PickLion>& lion : m_FeatureTypes) lion->Freeze(false);
  // The handle is kept because this loop has no end of its own; OnSelect stops it once a lion is
  // picked.
  eyeCoroutine = StartRoutine(EyesLight());
  co_await Seconds(kBeforePicking);
  PlaySFX(m_SelectPopupSFX);
  SetTouched(false);
}

// A lion drawn twice in a row does not light again.
Routine Slot75_SelectPopup::EyesLight() {
  while (true) {
    co_await Seconds(m_EyesLightDelay);
    const int drawn = Random::Range(0, static_cast<int>(m_FeatureTypes.size()));
    const bool again = drawn == m_EyesLightLionType;
    // The draw is stored even when nothing lights. Draws of 2, 2, 1 light lion 2, then none, then
    // lion 1.
    m_EyesLightLionType = drawn;
    if (!again) m_FeatureTypes[drawn]->EyesLight();
  }
}

void Slot75_SelectPopup::OnSelect(int select) {
  if (m_Touched) return;
  // Locking comes before anything else, so a second click, or the timer running out after a click,
  // returns at the check above and the pick is handed on only once.
  SetTouched(true);
  for (const Ref<Slot75_PickLion>& lion : m_FeatureTypes) {
    if (lion->PickValue() == select) {
      PlaySFX(m_SelectClickSFX);
      lion->Pick();
    } else {
      lion->Non();
    }
  }
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFadeOut);
  StartRoutine(SelectAnimation(select));
  eyeCoroutine.Stop();
}

// Does not close anything itself: the popup goes at the end of SelectAnimation, so closing from
// outside still gives the caller a lion.
void Slot75_SelectPopup::Close() { OnSelect(kTimerPick); }

Routine Slot75_SelectPopup::SelectAnimation(int select) {
  // From the pick, the cloud starts at 2 s; at 2.3 s the fade begins, the reels return and the
  // caller gets the number; the popup closes at 4.3 s. The caller therefore runs while the lions
  // are still fading, until 2.5 s.
  co_await Seconds(kBeforeCloud);
  PlaySFX(m_BackwardCloudSFX);
  if (m_CloudSkel) m_CloudSkel->Play("play2");
  co_await Seconds(kBeforeFading);
  if (m_TitleRoot) FadeTo(m_TitleRoot, 0, kLionsFade);
  if (m_FeatureRoot) FadeTo(m_FeatureRoot, 0, kLionsFade);
  ShowReels(true);
  // The member is emptied before the call, so the callback cannot be run a second time from here.
  std::exchange(m_OnSelectCallback, {})(select);
  co_await Seconds(kBeforeClosing);
  // The base's Close is named on purpose. This class's own Close would lead to OnSelect, which
  // refuses while m_Touched is true, and the popup would stay open.
  AutoClosePopup::Close();
  co_await NextFrame();
}

void Slot75_SelectPopup::OnDeactivate() {
  GamePopup::OnDeactivate();
  // Routines stop before the reset; otherwise a sequence still under way could unfreeze the lions
  // or open the picks again on a popup that is out of use.
  StopAllRoutines();
  InitializeChildren();
}

// ---- The total

void Slot75_TotalPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("m_CloudAnim", m_CloudAnim);
  b.Field("m_CloudSFX", m_CloudSFX);
}

// It shows at once; the amount counts up unseen at first, and fades in.
GamePopup::Style Slot75_TotalPopup::GetStyle() const {
  return {.intro = "",
          .loopAfter = kLoopAfter,
          .lockedFor = kButtonsAfter,
          .buttonsShownAfter = kButtonsAfter,
          .buttonEntrance = Entrance::PopIn,
          .onSpace = SpaceAction::None,
          .amountFadeInAfter = kAmountAfter,
          .amountFadeIn = kAmountFadeIn,
          .buttonsOffWhileSharing = true,
          .buttons = ButtonRule::CollectAndShareAnyWin};
}

// Turned off as closing begins, since the popup stays on screen through the whole outro.
void Slot75_TotalPopup::OnClosing() { SetButtonsUsable(false); }

void Slot75_TotalPopup::OnDeactivate() {
  ResultPopup::OnDeactivate();
  if (m_CloudAnim) m_CloudAnim->SetActive(false);
}

// The game goes on as the cloud has covered the popup and it is fading; the popup goes 1.25 s
// later. Its caller is told once.
Routine Slot75_TotalPopup::Outro() {
  // From here the cloud has 0.3 s to cover the popup, and the fade then runs until 1.3 s. The
  // caller is released at 0.3 + 0.75 = 1.05 s, before the fade is over, and the routine ends at
  // 2.3 s.
  if (m_CloudAnim) m_CloudAnim->SetActive(true);
  if (const Ref<Skeleton> cloud = SkeletonOf(m_CloudAnim)) {
    // Reset first, so the cloud plays from its beginning at each closing.
    cloud->Reset();
    cloud->Play("play");
  }
  PlaySFX(m_CloudSFX);
  co_await Seconds(kCloudCovers);
  FadeTo(GetNode().GetOrAdd<CanvasGroup>(), 0, kFadeOut).Ease(Ease::OutBack);
  if (m_Skeleton) FadeTo(m_Skeleton, 0, kFadeOut).Ease(Ease::OutBack);
  co_await Seconds(kCallerReleased);
  std::exchange(m_OnCloseCallback, {})(m_CloseType);
  co_await Seconds(kGoneAfter);
}

}  // namespace lumora
