/*
 * Plays the timed animations of the game's popups: pulsing buttons and amounts, looping skeletons
 * and the staged pictures of a random feature. An opening here waits for its base opening and then
 * starts its timeline as a separate routine, so the opening itself ends while the timeline still
 * runs. Pulses repeat without end, so the popups that start one stop it in their closing hook. The
 * random feature popup instead works from a type and a target set before it opens, and its
 * timeline ends by closing the popup.
 */
#include "games/slot54/slot54_popups.h"

#include <string>

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

constexpr float kButtonPulseScale = 1.3f;
constexpr float kButtonPulseSeconds = 0.5f;  // Each way.
constexpr float kCounterPulseScale = 1.4f;
constexpr float kCounterPulseSeconds = 1;

// The whole panel timeline adds up to 0.4 + 0.1 + 0.1 + 2 + 0.4 = 3 s, because the step is waited
// after the first two pictures and the long hold after the third.
constexpr float kPanelFirst = 0.4f;
constexpr float kPictureStep = 0.1f;
constexpr float kPanelHeld = 2;
constexpr float kPanelGone = 0.4f;

// Grows to `scale` and back, over and over, until its tweens are stopped.
void Pulse(const Ref<Node>& node, float scale, float seconds) {
  if (!node) return;
  // Tweens already on the node go first and the scale returns to 1, so a repeated call neither
  // stacks two pulses nor grows from a half-scaled size.
  KillTweens(node);
  node->SetLocalScale({1, 1, 1});
  // The duration covers one direction only: 0.5 s for the button makes a full beat of 1 s, and 1 s
  // for the counter a beat of 2 s.
  ScaleTo(node, Vec3{scale, scale, 1}, seconds).Loops(kForever, LoopStyle::Yoyo);
}

void StopPulse(const Ref<Node>& node) {
  if (!node) return;
  KillTweens(node);
  // Killing the tweens leaves the node at whatever size it had reached, so the scale is put back
  // by hand.
  node->SetLocalScale({1, 1, 1});
}

}  // namespace

LUMORA_COMPONENT(Slot54_FreespinsPopup);
LUMORA_COMPONENT(Slot54_FreespinsRetriggerPopup);
LUMORA_COMPONENT(Slot54_FreespinsResultPopup);
LUMORA_COMPONENT(Slot54_JackpotPopup);
LUMORA_COMPONENT(Slot54_RandomFeaturePopup);
LUMORA_COMPONENT(Slot54_JackpotHUD);

// ---- The start of a run

void Slot54_FreespinsPopup::Init(int /*nFreespinsCnt*/, float autoCloseDelay,
                                 CloseCallback onCloseCallback) {
  // The count is dropped here; only the delay and the callback go on to the base.
  AnnouncementPopup::Init(/*isExtra=*/false, autoCloseDelay, std::move(onCloseCallback));
}

Routine Slot54_FreespinsPopup::Opening() {
  co_await Inline(AnnouncementPopup::Opening());
  StartRoutine(ShowAnimation());
}

Routine Slot54_FreespinsPopup::ShowAnimation() {
  co_await Seconds(kButtonAfter);
  Pulse(m_StartButton, kButtonPulseScale, kButtonPulseSeconds);
  // Counted from the start of the pulse, so the loop begins 0.33 + 3 = 3.33 s into this routine.
  co_await Seconds(kLoopAfter);
  if (m_Skeleton) m_Skeleton->Loop("loop");
}

void Slot54_FreespinsPopup::OnClosing() { StopPulse(m_StartButton); }

Routine Slot54_FreespinsRetriggerPopup::Opening() {
  co_await Inline(AnnouncementPopup::Opening());
  StartRoutine(ShowAnimation());
}

Routine Slot54_FreespinsRetriggerPopup::ShowAnimation() {
  co_await Seconds(kLoopAfter);
  if (m_Skeleton) m_Skeleton->Loop("loop");
}

// ---- The jackpot

Routine Slot54_JackpotPopup::Opening() {
  // Done before the base opening, so the amount starts at its plain size even if an earlier pulse
  // left it scaled.
  if (m_CoinsText) m_CoinsText->GetNode().SetLocalScale({1, 1, 1});
  co_await Inline(JackpotWinPopup::Opening());
  StartRoutine(ShowAnimation());
}

Routine Slot54_JackpotPopup::ShowAnimation() {
  co_await Seconds(kPulseAfter);
  if (m_CoinsText) Pulse(&m_CoinsText->GetNode(), kCounterPulseScale, kCounterPulseSeconds);
  co_await Seconds(kLoopAfter);
  if (m_Skeleton) m_Skeleton->Loop("loop");
}

// Its own pulse, and nothing else that is moving on the screen.
void Slot54_JackpotPopup::OnClosing() {
  if (m_CoinsText) StopPulse(&m_CoinsText->GetNode());
}

// ---- The random feature

void Slot54_RandomFeaturePopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("BonusFeature1", BonusFeature1);
  b.Field("BonusFeature2", BonusFeature2);
  b.Field("BonusFeature3", BonusFeature3);
  b.Field("BonusFeature1IMG1", BonusFeature1IMG1);
  b.Field("BonusFeature1IMG2", BonusFeature1IMG2);
  b.Field("BonusFeature1IMG3", BonusFeature1IMG3);
  b.Field("BonusFeature2IMG1", BonusFeature2IMG1);
  b.Field("BonusFeature2IMG2", BonusFeature2IMG2);
  b.Field("BonusFeature2IMG3", BonusFeature2IMG3);
  b.Field("BonusFeature3IMG1", BonusFeature3IMG1);
  b.Field("BonusFeature3IMG2", BonusFeature3IMG2);
  b.Field("BonusFeature3IMG3", BonusFeature3IMG3);
  b.Field("BonusFeature3_Scatter", BonusFeature3_Scatter);
  b.Field("BonusFeature3_ScatterWild", BonusFeature3_ScatterWild);
  // The index must follow the order of kTargets, since SymbolPicture uses one index for both: 128
  // is at 3 in each.
  b.Field("BonusFeature1_Symbol_16", m_symbolPictures[0]);
  b.Field("BonusFeature1_Symbol_32", m_symbolPictures[1]);
  b.Field("BonusFeature1_Symbol_64", m_symbolPictures[2]);
  b.Field("BonusFeature1_Symbol_128", m_symbolPictures[3]);
  b.Field("BonusFeature1_Symbol_256", m_symbolPictures[4]);
  b.Field("BonusFeature1_Symbol_512", m_symbolPictures[5]);
  b.Field("BonusFeature1_Symbol_1024", m_symbolPictures[6]);
  b.Field("BonusFeature1_Symbol_2048", m_symbolPictures[7]);
  b.Field("BonusFeature1_Symbol_4096", m_symbolPictures[8]);
}

void Slot54_RandomFeaturePopup::Init(int nType, int nTargetSymbol, float autoCloseDelay,
                                     CloseCallback onCloseCallback) {
  m_nType = nType;
  m_nTargetSymbol = nTargetSymbol;
  // Everything starts hidden, as the timeline only switches on what its own feature needs.
  HideAllObj();
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

void Slot54_RandomFeaturePopup::HideAllObj() {
  HideNodes({BonusFeature1, BonusFeature2, BonusFeature3, BonusFeature1IMG1, BonusFeature1IMG2,
             BonusFeature1IMG3, BonusFeature2IMG1, BonusFeature2IMG2, BonusFeature2IMG3,
             BonusFeature3IMG1, BonusFeature3IMG2, BonusFeature3IMG3, BonusFeature3_Scatter,
             BonusFeature3_ScatterWild});
  for (const Ref<Node>& picture : m_symbolPictures) HideNodes({picture});
}

Ref<Node> Slot54_RandomFeaturePopup::SymbolPicture(int id) const {
  for (int i = 0; i < static_cast<int>(kTargets.size()); ++i) {
    if (kTargets[i] == id) return m_symbolPictures[i];
  }
  // An id outside kTargets gives an empty reference.
  return {};
}

Routine Slot54_RandomFeaturePopup::Opening() {
  co_await Inline(GamePopup::Opening());
  switch (m_nType) {
    case 1: StartRoutine(ShowAnimation1()); break;
    case 2: StartRoutine(ShowAnimation2()); break;
    case 3: StartRoutine(ShowAnimation3()); break;
    default: break;  // Left to the timer.
  }
}

Routine Slot54_RandomFeaturePopup::ShowAnimation1() {
  return ShowPanel(BonusFeature1,
                   {BonusFeature1IMG1, BonusFeature1IMG2, SymbolPicture(m_nTargetSymbol)});
}

Routine Slot54_RandomFeaturePopup::ShowAnimation2() {
  return ShowPanel(BonusFeature2, {BonusFeature2IMG1, BonusFeature2IMG2, BonusFeature2IMG3});
}

Routine Slot54_RandomFeaturePopup::ShowAnimation3() {
  // The first picture depends on what the columns grow from: target 2048 shows the scatter, and
  // any other, such as 4096 in free spins, the scatter wild.
  const Ref<Node> first =
      m_nTargetSymbol == kScatter ? BonusFeature3_Scatter : BonusFeature3_ScatterWild;
  return ShowPanel(BonusFeature3, {first, BonusFeature3IMG2, BonusFeature3IMG3});
}

// The panel and the pictures are taken by value because the routine outlives the call that builds
// them; references to those temporaries would dangle after the first wait.
Routine Slot54_RandomFeaturePopup::ShowPanel(Ref<Node> panel, std::array<Ref<Node>, 3> pictures) {
  ShowNodes({panel});
  co_await Seconds(kPanelFirst);
  for (int i = 0; i < static_cast<int>(pictures.size()); ++i) {
    ShowNodes({pictures[i]});
    co_await Seconds(i + 1 < static_cast<int>(pictures.size()) ? kPictureStep : kPanelHeld);
  }
  // The panel goes too, and the emptied popup stays open for another 0.4 s before it closes.
  HideAllObj();
  co_await Seconds(kPanelGone);
  Close();
  co_await NextFrame();
}

}  // namespace lumora
