/*
 * Lights the frame that belongs to a jackpot count and lets a won amount take turns with its
 * winner picture by scaling their heights. ShowWinner starts a named routine that turns until
 * HideWinner clears endShowWinner, and m_ExJackpot remembers the lit frame between calls.
 */
#include "games/slot71/slot71_jackpot_hud.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/image.h"

namespace lumora {
namespace {

constexpr float kFlip = 0.5f;
constexpr std::string_view kWinnerRoutine = "ShowWinnerCouroutine";

Node& NodeOf(const Ref<AnimatedNumberCount>& text) { return text->GetNode(); }
Node& NodeOf(const Ref<Image>& image) { return image->GetNode(); }

// Running tweens are ended first, as they would overwrite the height set here.
void SetHeight(Node& node, float y) {
  KillTweens(&node);
  const Vec3 scale = node.LocalScale();
  node.SetLocalScale({scale.x, y, scale.z});
}

}  // namespace

LUMORA_COMPONENT(Slot71_JackpotHUD);

void Slot71_JackpotHUD::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("m_JackpotText", m_JackpotText);
  b.Field("m_WinnerImg", m_WinnerImg);
  b.Field("m_JackpotFrame", m_JackpotFrame);
}

void Slot71_JackpotHUD::OnInitSlotUI(SlotUI& slotUI) {
  // Done before the base initialises, so that it finds the texts in the order of progs: with five
  // texts, the last one, for a count of 9, becomes entry 0.
  m_JackpotAncArray.assign(m_JackpotText.rbegin(), m_JackpotText.rend());
  JackpotHUD::OnInitSlotUI(slotUI);
}

void Slot71_JackpotHUD::ShowJackpotFrameEffect(int jackpotNum) {
  const int index = jackpotNum - kLeastCount;
  // A count of 7 gives index 2. A count already lit returns here, so its animation does not start
  // over.
  if (index < 0 || index == m_ExJackpot || index >= std::ssize(m_JackpotFrame)) return;
  for (const Ref<Skeleton>& frame : m_JackpotFrame) frame->Loop("idle");
  m_JackpotFrame[index]->Reset();
  m_JackpotFrame[index]->Loop("hit");
  m_ExJackpot = index;
}

void Slot71_JackpotHUD::StopJackpotFrameEffect() {
  // Forgetting the index lets the same count light its frame again.
  m_ExJackpot = kNone;
  for (const Ref<Skeleton>& frame : m_JackpotFrame) frame->Loop("idle");
}

// A count beyond the pictures and amounts shows no winner.
void Slot71_JackpotHUD::ShowWinner(int jackpotNum) {
  const int index = jackpotNum - kLeastCount;
  if (index < 0 || index >= std::ssize(m_WinnerImg) || index >= std::ssize(m_JackpotText)) return;
  // A routine stopped halfway can leave a half-turned picture, so all heights are set back before
  // the new one starts.
  StopRoutines(*this, kWinnerRoutine);
  for (const Ref<Image>& other : m_WinnerImg) SetHeight(NodeOf(other), 0);
  for (const Ref<AnimatedNumberCount>& other : m_JackpotText) SetHeight(NodeOf(other), 1);
  StartRoutine(ShowWinnerCouroutine(index), kWinnerRoutine);
}

Routine Slot71_JackpotHUD::ShowWinnerCouroutine(int index) {
  Node& picture = NodeOf(m_WinnerImg[index]);
  Node& amount = NodeOf(m_JackpotText[index]);
  SetHeight(picture, 0);
  SetHeight(amount, 1);
  // While true, the turning goes on, whatever the name suggests.
  endShowWinner = true;
  bool pictureShown = false;
  while (endShowWinner) {
    ScaleYTo(pictureShown ? picture : amount, 0, kFlip);
    co_await Seconds(kFlip);
    ScaleYTo(pictureShown ? amount : picture, 1, kFlip);
    pictureShown = !pictureShown;
    co_await Seconds(kFlip);
  }
  // The flag is read once a pass, so the end can come up to a second late; a picture still up then
  // gives way to the amount.
  if (pictureShown) {
    ScaleYTo(picture, 0, kFlip);
    co_await Seconds(kFlip);
    ScaleYTo(amount, 1, kFlip);
  }
}

}  // namespace lumora
