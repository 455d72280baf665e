/*
 * Runs a popup from opening to close by the timings of `GetStyle`. `Init` clears the last
 * showing's state, locks the popup and starts `Opening`, which cues animations, buttons and Space
 * and then unlocks. `Close` goes through only when unlocked: it locks again, stops the routines
 * and plays the outro before the base's close. A timed close that falls in the lock is kept in
 * `m_closeIsOverdue`, and `Unlock` carries it out.
 */
#include "slot/kit/popups/game_popup.h"

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

constexpr Vec3 kPopFromScale{0.3f, 0.3f, 1};
constexpr float kPopSeconds = 0.3f;
// Times that the clock's sums cannot tell apart.
constexpr double kSameMoment = 1e-3;

void FadeIn(Node& node, float seconds, float delay = 0) {
  CanvasGroup& group = node.GetOrAdd<CanvasGroup>();
  KillTweens(group);
  // With neither time set the alpha goes straight to 1, which also brings back a node that the
  // last outro faded to 0.
  const bool isAtOnce = seconds <= 0 && delay <= 0;
  group.SetAlpha(isAtOnce ? 1 : 0);
  if (!isAtOnce) FadeTo(group, 1, seconds).Delay(delay);
}

void Grow(Node& node, const GamePopup::ScaleIn& scaleIn) {
  if (scaleIn.seconds <= 0) return;
  KillTweens(node);
  node.SetLocalScale({scaleIn.from, scaleIn.from, 1});
  ScaleTo(node, scaleIn.to, scaleIn.seconds).Ease(scaleIn.ease);
}

void PopIn(Node& node) {
  KillTweens(node);
  node.SetLocalScale(kPopFromScale);
  ScaleTo(node, 1, kPopSeconds).Ease(Ease::OutBack);
}

}  // namespace

LUMORA_COMPONENT(GamePopup);

void GamePopup::Bind(Binder& b) {
  AutoClosePopup::Bind(b);
  b.Field("m_Skeleton", m_Skeleton);
  b.Field("m_Arts", m_Arts);
  b.Handler("Close", [this] { PressClose(); });
}

void GamePopup::PressClose() {
  // A press during the lock makes no sound, but still reaches `Close`, which a derived popup may
  // treat in its own way.
  if (!IsLocked()) PlayButtonSound();
  Close();
}

void GamePopup::PlayButtonSound() const {
  if (const SoundStruct* sound = GetStyle().buttonSound) SoundManager::Instance().PlayFX(*sound);
}

void GamePopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  // Comes before the base's `Init`, as it would otherwise stop any routine started there.
  StopAllRoutines();
  AutoClosePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  m_isLeaving = false;
  m_closeIsOverdue = false;
  m_outroSkipped = false;
  m_openedAt = Clock::Time();
  m_loopDueAt.reset();
  Lock();
  HideButtons();
  SetButtonsUsable(false);
  const Style style = GetStyle();
  FadeIn(GetNode(), style.fadeIn, style.fadeInAfter);
  Grow(m_Skeleton ? m_Skeleton->GetNode() : GetNode(), style.scaleIn);
  SlideIn(style.slideIn, style.slideTo, style.slideEase, style.slidesFromWhereItStands);
  StartRoutine(Opening());
  if (style.closesAfter > 0) StartRoutine(CloseAfter(style.closesAfter));
}

void GamePopup::SlideIn(float seconds, float toY, Ease ease, bool fromWhereItStands) {
  if (seconds <= 0) return;
  Node& node = GetNode();
  if (!fromWhereItStands) {
    // The height is remembered from the first slide, since later showings begin where the last one
    // ended. A popup that stood at -800 and slid to 0 is put back to -800 before it slides again.
    if (!m_slideFromY) m_slideFromY = node.LocalPosition().y;
    Vec3 from = node.LocalPosition();
    from.y = *m_slideFromY;
    node.SetLocalPosition(from);
  }
  MoveYTo(node, toY, seconds).Ease(ease);
}

Routine GamePopup::CloseAfter(float seconds) {
  co_await Seconds(seconds);
  // Made up for when the lock ends, as the timer's close is.
  if (IsLocked()) {
    m_closeIsOverdue = true;
  } else {
    Close();
  }
}

Routine GamePopup::Opening() {
  const Style style = GetStyle();
  PlayAnimations(style);
  Cue(style.buttonsShownAfter,
      {this, [this, style] { ShowButtons(style.buttonEntrance, style.buttonFadeSeconds); }});
  // With a lock of 2 s and `buttonsUsableAfter` 0.5, greyed buttons become usable at 2 s, the
  // others at 0.5 s, though `Close` still turns presses down until the lock ends.
  const float usableAfter = style.greysButtonsWhileLocked
                                ? std::max(style.lockedFor, style.buttonsUsableAfter)
                                : style.buttonsUsableAfter;
  Cue(usableAfter, {this, [this] { SetButtonsUsable(true); }});
  Cue(std::max(style.lockedFor, style.spaceAfter), {this, &GamePopup::EnableSpace});
  // The cues above run as routines of their own, so this wait does not hold them up.
  if (style.lockedFor > 0) co_await Seconds(style.lockedFor);
  Unlock();
}

void GamePopup::PlayAnimations(const Style& style) {
  if (!m_Skeleton) return;
  m_Skeleton->Reset();
  if (style.introAfter > 0) {
    m_Skeleton->GetNode().SetActive(style.showsBeforeIntro);
    Cue(style.introAfter, {this, &GamePopup::StartIntro});
  } else {
    StartIntro();
  }
  if (!style.loop.empty() && style.loopAfter > 0) {
    // Noted besides the cue so that `Close`, which stops the cue, can tell whether the loop was
    // due.
    m_loopDueAt = m_openedAt + style.loopAfter;
    Cue(style.loopAfter, {this, &GamePopup::StartLoop});
  }
}

void GamePopup::StartIntro() {
  if (!m_Skeleton) return;
  const Style style = GetStyle();
  if (style.introAfter > 0) m_Skeleton->GetNode().SetActive(true);
  if (!style.intro.empty()) m_Skeleton->Play(style.intro);
  // Without a delay of its own the loop follows the intro; with one, `StartLoop` cuts in at its
  // time.
  if (!style.loop.empty() && style.loopAfter <= 0) m_Skeleton->QueueLoop(style.loop);
  m_Skeleton->AdvanceBy(0);
}

void GamePopup::StartLoop() {
  // Cleared first, so a later `Close` does not start the loop a second time.
  m_loopDueAt.reset();
  if (m_Skeleton) m_Skeleton->Play(GetStyle().loop, /*loop=*/true);
}

void GamePopup::Cue(float seconds, Callback<> step) {
  // A step without a delay runs inside this call, before the caller's next line.
  if (seconds > 0) {
    StartRoutine(CueLater(seconds, std::move(step)));
  } else {
    step();
  }
}

Routine GamePopup::CueLater(float seconds, Callback<> step) {
  co_await Seconds(seconds);
  step();
}

void GamePopup::Unlock() {
  // Once a close has begun, the popup stays locked until the next `Init`.
  if (m_isLeaving) return;
  m_IsClose = false;
  if (m_closeIsOverdue) Close();
}

void GamePopup::onSpaceInput() {
  if (GetStyle().onSpace != SpaceAction::None) Close();
}

void GamePopup::Close() {
  if (IsLocked()) {
    // A timer's close is kept for `Unlock`, while a press in the lock is dropped. The `||` keeps a
    // mark that `CloseAfter` has already set.
    m_closeIsOverdue = m_closeIsOverdue || m_CloseType == CloseType::AUTO;
    return;
  }
  Lock();
  m_isLeaving = true;
  // A loop that is due in the close's own frame still takes over: it plays through the outro.
  if (m_loopDueAt && Clock::Time() + kSameMoment >= *m_loopDueAt) StartLoop();
  // Ends the opening's cues and timers, and must precede `OutroAndClose`, which it would otherwise
  // stop too.
  StopAllRoutines();
  if (GetStyle().hidesButtonsOnClose) HideButtons();
  OnClosing();
  StartRoutine(OutroAndClose());
}

Routine GamePopup::Outro() {
  const Style style = GetStyle();
  if (style.fadeOut > 0) {
    CanvasGroup& group = GetNode().GetOrAdd<CanvasGroup>();
    KillTweens(group);
    co_await FadeTo(group, 0, style.fadeOut).Ease(style.fadeOutEase);
  }
}

Routine GamePopup::OutroAndClose() {
  const bool isTimeout = m_CloseType == CloseType::AUTO;
  // A timeout closes without an outro unless the style asks for one; `m_outroSkipped` leaves it
  // out in either case.
  if (!m_outroSkipped && (GetStyle().outroOnTimeout || !isTimeout)) co_await Outro();
  AutoClosePopup::Close();
}

void GamePopup::ShowArt(int index) { ShowOnly(m_Arts, index); }

void GamePopup::ShowArtFor(int count) { ShowArt(ArtIndexFor(count, GetStyle().artCounts)); }

void GamePopup::OfferButton(const Ref<Node>& button, bool offered) {
  if (!button) return;
  button->SetActive(false);
  // Erasing first keeps a button from being listed twice when it is offered again in a later
  // showing. One that is not offered stays hidden, as `ShowButtons` goes by this list.
  std::erase(m_buttons, button);
  if (offered) m_buttons.push_back(button);
}

bool GamePopup::IsOffered(const Ref<Node>& button) const {
  return button && std::ranges::count(m_buttons, button) > 0;
}

void GamePopup::ShowButtons(Entrance entrance, float fadeSeconds) {
  for (const Ref<Node>& button : m_buttons) {
    button->SetActive(true);
    if (entrance == Entrance::FadeIn) FadeIn(*button, fadeSeconds);
    if (entrance == Entrance::PopIn) PopIn(*button);
  }
}

void GamePopup::HideButtons() {
  for (const Ref<Node>& button : m_buttons) button->SetActive(false);
}

void GamePopup::SetButtonsUsable(bool usable) {
  for (const Ref<Node>& node : m_buttons) SetButtonUsable(node, usable);
}

void GamePopup::SetButtonUsable(const Ref<Node>& node, bool usable) {
  if (!node) return;
  // Inactive ones are included because `Init` makes the buttons unusable just after hiding them.
  for (const Ref<Button>& button : node->GetAllInChildren<Button>(Inactive::Include)) {
    button->SetInteractable(usable);
  }
}

void GamePopup::OnDeactivate() {
  // Nothing that is left over from this showing may close the next one.
  Lock();
  m_isLeaving = true;
}

}  // namespace lumora
