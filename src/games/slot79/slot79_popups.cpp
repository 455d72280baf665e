// The popups and the backgrounds.

#include "games/slot79/slot79.h"
#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/displays/mode_backdrops.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kChangeLoopAfter = 0.5f;
constexpr float kReelBgFade = 1;
// Hide uses this near-zero time, so the backgrounds vanish practically at once while still going
// through the same fade call.
constexpr float kReelBgOut = 0.01f;

constexpr float kGoodSignFade = 1;
constexpr float kGoodSignFigureAfter = 0.5f;
constexpr float kGoodSignTextAfter = 1;
constexpr int kGoodSignShakes = 4;
constexpr float kShakeAmount = 2;
constexpr float kShakeSeconds = 0.2f;
constexpr float kBetweenShakes = 0.33f;

constexpr float kTotalAmountAfter = 0.5f;
constexpr float kTotalAmountFade = 1;
constexpr float kTotalCloseAfter = 2;
constexpr float kClosingFade = 1;

}  // namespace

LUMORA_COMPONENT(Slot79_MainBg);
LUMORA_COMPONENT(Slot79_ReelBg);
LUMORA_COMPONENT(Slot79_FreespinsPopup);
LUMORA_COMPONENT(Slot79_ExtraPopup);
LUMORA_COMPONENT(Slot79_TotalPopup);
LUMORA_COMPONENT(Slot79_BonusPopup);
LUMORA_COMPONENT(Slot79_RandomPopup);

// ---- The main background

void Slot79_MainBg::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_IntroAnim", m_IntroAnim);
  b.Field("m_BgAnim", m_BgAnim);
}

void Slot79_MainBg::Init() {
  m_SlotMachine = GetNode().GetInParents<Slot79>();
  // Either node may be unset, which leaves its skeleton null; that is why each later use tests the
  // skeleton first.
  m_IntroSkel = m_IntroAnim ? m_IntroAnim->Get<Skeleton>() : nullptr;
  m_BgSkel = m_BgAnim ? m_BgAnim->Get<Skeleton>() : nullptr;
  if (m_BgSkel) m_BgSkel->SetSkin("");
  InitializeChildren();
}

void Slot79_MainBg::InitializeChildren() {
  ShowOf(m_IntroAnim, false);
  ShowOf(m_BgAnim, false);
  if (m_IntroSkel) m_IntroSkel->Reset();
  if (m_BgSkel) m_BgSkel->Reset();
}

Routine Slot79_MainBg::IntroAnimation(float playTime) {
  // The intro node shows for exactly the time the caller gives, whatever the length of its clip.
  ShowOf(m_IntroAnim, true);
  co_await Seconds(playTime);
  ShowOf(m_IntroAnim, false);
}

void Slot79_MainBg::SetMainBg(const std::string& mode, bool isUseTrans) {
  // The routine takes its own copy of the mode, since it can still be suspended after the caller's
  // string is gone.
  StartRoutine(ChangeAction(mode, isUseTrans));
}

// The skin of the mode, none for a mode that is neither; "change" leads into the loop.
Routine Slot79_MainBg::ChangeAction(std::string mode, bool isUseTrans) {
  std::string skin;
  if (m_SlotMachine && mode == m_SlotMachine->normalMode) skin = NORMAL_SKIN_NAME;
  if (m_SlotMachine && mode == m_SlotMachine->freespinMode) skin = FREESPIN_SKIN_NAME;
  if (m_BgSkel) {
    m_BgSkel->SetSkin(skin);
    // The setup pose comes after the skin, so that the slots start from the new skin's attachments
    // and keep none of the former one.
    m_BgSkel->SetToSetupPose();
  }
  ShowOf(m_BgAnim, true);
  // Without a skeleton the node still shows, but there is nothing to play.
  if (!m_BgSkel) co_return;
  if (!isUseTrans) {
    m_BgSkel->Loop("loop");
    co_return;
  }
  m_BgSkel->Play("change");
  co_await Seconds(kChangeLoopAfter);
  // The skeleton is tested again because it can go away during the wait. The loop is queued, not
  // started as in the branch above, so it follows "change" and does not cut it off.
  if (m_BgSkel) m_BgSkel->QueueLoop("loop");
}

// ---- The reel background

void Slot79_ReelBg::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_MaxOpacity", m_MaxOpacity);
  b.Field("m_NormalBg", m_NormalBg);
  b.Field("m_FreeBg", m_FreeBg);
  b.Field("m_FadeDelay", m_FadeDelay);
}

void Slot79_ReelBg::Init() { m_SlotMachine = GetNode().GetInParents<Slot79>(); }

// Both are faded out, so the caller need not know which of the two is showing.
void Slot79_ReelBg::Hide() {
  FadeSpritesOf(m_FreeBg, 0, kReelBgOut);
  FadeSpritesOf(m_NormalBg, 0, kReelBgOut);
}

void Slot79_ReelBg::SetReelBg(const std::string& mode) { StartRoutine(FadeAction(mode)); }

Routine Slot79_ReelBg::FadeAction(std::string mode) {
  if (m_SlotMachine) {
    const bool isNormal = mode == m_SlotMachine->normalMode;
    // A mode that is neither of the two leaves the backgrounds as they are. The flag passed on is
    // true in free spins, when m_FreeBg is the one to come in.
    if (isNormal || mode == m_SlotMachine->freespinMode) {
      CrossFadeBackdrops(m_NormalBg, m_FreeBg, !isNormal, m_MaxOpacity, kReelBgFade);
    }
  }
  // A coroutine needs a co_ keyword in its body; without this wait the function would have no
  // Routine to return. The cross-fade itself is not waited for.
  co_await NextFrame();
}

// ---- Popups

void Slot79_ExtraPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("m_RetriggerNumberSFX", m_RetriggerNumberSFX);
}

void Slot79_ExtraPopup::OpenForRun(const RunPopupFacts& facts) {
  PlaySFX(m_RetriggerNumberSFX);
  AnnouncementPopup::OpenForRun(facts);
}

// Its art shows at once, at rest.
GamePopup::Style Slot79_ExtraPopup::GetStyle() const {
  return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
}

GamePopup::Style Slot79_TotalPopup::GetStyle() const {
  // The amount's fade runs beside the wait: the close button comes 2 s after the fade begins.
  constexpr float kShown = kTotalAmountAfter + kTotalCloseAfter;
  // kShown is 0.5 + 2 = 2.5 s. The amount fades in from 0.5 s to 1.5 s, so it stands complete for
  // a second before the button pops in.
  return {.intro = "",
          .loopAfter = kShown,
          .buttonsShownAfter = kShown,
          .buttonEntrance = Entrance::PopIn,
          .onSpace = SpaceAction::None,
          .fadeOut = kClosingFade,
          .fadeOutEase = Ease::OutBack,
          .amountFadeInAfter = kTotalAmountAfter,
          .amountFadeIn = kTotalAmountFade,
          .buttons = ButtonRule::CollectOnly};
}

// Its art shows at once, at rest.
GamePopup::Style Slot79_BonusPopup::GetStyle() const {
  return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
}

void Slot79_RandomPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("m_RandomIntroSFX", m_RandomIntroSFX);
  b.Field("m_RandomTextSFX", m_RandomTextSFX);
  b.Field("m_SkeletonAnim", m_SkeletonAnim);
}

void Slot79_RandomPopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  // The figure is hidden before the base class starts the popup, because Opening brings it in only
  // later.
  ShowOf(m_SkeletonAnim, false);
  if (m_Skeleton) FadeTo(m_Skeleton, 1, 0.005f);
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

// The frame fades in at rest; only the figure moves, as it shakes.
GamePopup::Style Slot79_RandomPopup::GetStyle() const {
  return {.intro = "",
          .loop = "",
          .fadeIn = kGoodSignFade,
          .onSpace = SpaceAction::None,
          .fadeOut = kClosingFade,
          .fadeOutEase = Ease::OutBack};
}

// The sign fades in with its sound, its figure shows, and it shakes four times to the second sound.
Routine Slot79_RandomPopup::Opening() {
  PlaySFX(m_RandomIntroSFX);
  // The base opening is awaited to its end, so the half second before the figure counts from there
  // and not from the first sound.
  co_await Inline(GamePopup::Opening());
  co_await Seconds(kGoodSignFigureAfter);
  ShowOf(m_SkeletonAnim, true);
  co_await Seconds(kGoodSignTextAfter);
  PlaySFX(m_RandomTextSFX);
  // Each round takes about 0.2 + 0.33 = 0.53 s, so the four together last a little over 2.1 s.
  for (int i = 0; i < kGoodSignShakes; ++i) {
    co_await ShakeScereen(kShakeAmount, kShakeSeconds);
    co_await Seconds(kBetweenShakes);
  }
  co_await NextFrame();
}

// Puts the figure at a new random point around its resting place on each frame and sets it back at
// the end. Every point is taken from the resting place, not from the last point, so the figure
// cannot drift.
Routine Slot79_RandomPopup::ShakeScereen(float amount, float duration) {
  if (!m_SkeletonAnim) co_return;
  const Vec3 rest = m_SkeletonAnim->LocalPosition();
  // The test includes equality, so even a duration of 0 gives one shaken frame.
  for (float elapsed = 0; elapsed <= duration; elapsed += Clock::Delta()) {
    // A point of the unit disc.
    const float angle = Random::Range(0.0f, 6.2831853f);
    // The square root spreads the points evenly over the disc's area; a plain random radius would
    // crowd them at the centre. A value of 0.25 gives a radius of 0.5, and the disc within that
    // radius holds just a quarter of the area.
    const float radius = std::sqrt(Random::Value());
    m_SkeletonAnim->SetLocalPosition({rest.x + std::cos(angle) * radius * amount,
                                      rest.y + std::sin(angle) * radius * amount, rest.z});
    co_await NextFrame();
  }
  if (m_SkeletonAnim) m_SkeletonAnim->SetLocalPosition(rest);
}

}  // namespace lumora
