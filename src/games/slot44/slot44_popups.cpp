/*
 * Runs the choice of free spins from the swell of its offers to the pick that closes it, and hands
 * a jackpot's coins to the shared win popup. Opening clears the mark of an earlier pick, resets
 * the offers and starts the timer. A tap, the Space key or that timer then leads to a single pick,
 * which marks the offers passed over and starts the delayed close.
 */
#include "games/slot44/slot44_popups.h"

#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// Each offer swells as the popup opens.
constexpr float kIntroScales[] = {1.7f, 1.2f, 1.5f, 1.3f, 1.4f};
constexpr float kIntroFirstSeconds = 0.2f;
constexpr float kIntroStepSeconds = 0.03f;
// The marker of an offer that was passed over drops in.
constexpr float kDeadFromScale = 1.4f;
constexpr float kDeadFromSeconds = 0.01f;
constexpr float kDeadSettleSeconds = 1;

// The steps take 0.2 s and then four times 0.03 s, 0.32 s in all, and leave the offer at scale
// 1.4, not back at 1.
void IntroAniEffect(Node& offer) {
  KillTweens(offer);
  Sequence sequence{Ref<Object>(&offer)};
  for (int i = 0; i < std::ssize(kIntroScales); ++i) {
    sequence = sequence.Append(
        ScaleTo(offer, kIntroScales[i], i == 0 ? kIntroFirstSeconds : kIntroStepSeconds));
  }
}

void DeadAniEffect(Node& marker) {
  KillTweens(marker);
  Sequence(Ref<Object>(&marker))
      .Append(ScaleTo(marker, kDeadFromScale, kDeadFromSeconds))
      .Append(ScaleTo(marker, 1, kDeadSettleSeconds));
}

}  // namespace

LUMORA_COMPONENT(Slot44_FreespinsPopup);
LUMORA_COMPONENT(Slot44_JackpotPopup);
LUMORA_COMPONENT(Slot44_FreespinsResultPopup);
LUMORA_COMPONENT(Slot44_JackpotHUD);

void Slot44_FreespinsPopup::Bind(Binder& b) {
  ChoicePopup::Bind(b);
  b.Field("freeArrow1", freeArrow[0]);
  b.Field("freeArrow2", freeArrow[1]);
  b.Field("freeArrow3", freeArrow[2]);
  b.Field("deadSelect1", deadSelect[0]);
  b.Field("deadSelect2", deadSelect[1]);
  b.Field("deadSelect3", deadSelect[2]);
  b.Field("sfxSelect", sfxSelect);
  b.Field("sfxAutoSelect", sfxAutoSelect);
}

void Slot44_FreespinsPopup::Reset(int defaultChoice, Callback<int> onChoiceCallback,
                                  float /*autoCloseDelay*/, CloseCallback onCloseCallback) {
  // m_CloseType is read as the popup reports, not as it opens, so a pick by the timer is told as
  // AUTO. The close callback runs before the choice is handed on.
  const auto report = [this, onChoiceCallback, onCloseCallback](int choice) {
    onCloseCallback(m_CloseType);
    onChoiceCallback(choice);
  };
  bClicked = false;
  ChoicePopup::Init(defaultChoice, {this, report}, kChoiceSeconds);
  ShowFreespin();
}

void Slot44_FreespinsPopup::Init(float /*autoCloseDelay*/, CloseCallback onCloseCallback) {
  bClicked = false;
  GamePopup::Init(kChoiceSeconds, std::move(onCloseCallback));
  ShowFreespin();
}

// The fade and the Space key are the style's.
void Slot44_FreespinsPopup::ShowFreespin() {
  for (const Ref<Node>& marker : deadSelect) {
    if (marker) marker->SetActive(false);
  }
  for (const Ref<Skeleton>& arrow : freeArrow) {
    if (arrow) {
      arrow->GetNode().SetActive(true);
      IntroAniEffect(arrow->GetNode());
    }
  }
  // The popup's own timer picks instead of closing.
  StopRoutine(kAutoCloseRoutine);
  StartRoutine(AutoCloseCoroutine(), kAutoCloseRoutine);
}

void Slot44_FreespinsPopup::OnChoice(int choice) {
  if (bClicked) return;
  bClicked = true;
  m_Choice = choice;
  PlaySFX(sfxSelect);
  // Choice 2 plays the second arrow and puts markers on offers 1 and 3. A number outside 1 to 3
  // changes no offer, but is still kept in m_Choice and closes the popup.
  if (choice >= 1 && choice <= kChoiceCount) {
    for (int i = 0; i < kChoiceCount; ++i) {
      if (i == choice - 1) {
        if (freeArrow[i]) freeArrow[i]->Play("select");
        continue;
      }
      if (freeArrow[i]) freeArrow[i]->GetNode().SetActive(false);
      if (deadSelect[i]) {
        deadSelect[i]->SetActive(true);
        DeadAniEffect(*deadSelect[i]);
      }
      if (i < std::ssize(m_Buttons) && m_Buttons[i]) m_Buttons[i]->SetActive(false);
    }
  }
  StartRoutine(CloseScene());
}

void Slot44_FreespinsPopup::onSpaceInput() {
  m_EnableSpaceKey = false;
  OnChoice(Random::Range(1, kChoiceCount + 1));
}

Routine Slot44_FreespinsPopup::AutoCloseCoroutine() {
  // Set ahead of the wait, so a pick within the minute counts as the player's; AUTO replaces it
  // only when the wait ends without one.
  m_CloseType = CloseType::MANUAL;
  co_await Seconds(kChoiceSeconds);
  // A pick made in the last moments stands while the popup closes on it.
  if (bClicked) co_return;
  m_CloseType = CloseType::AUTO;
  m_Choice = kAutoChoice;
  PlaySFX(sfxAutoSelect);
  const Ref<Node> third =
      std::ssize(m_Buttons) >= kAutoChoice ? m_Buttons[kAutoChoice - 1] : nullptr;
  const Ref<Button> button = third ? third->Get<Button>() : nullptr;
  // The timer's pick takes the way of a tap where it can; with a missing or unusable third button
  // it goes straight to OnChoice, so the popup still closes.
  if (button && button->IsUsable()) {
    button->Click();
  } else {
    OnChoice(kAutoChoice);
  }
}

Routine Slot44_FreespinsPopup::CloseScene() {
  // A passed offer's marker takes 1.01 s to drop in and settle, which fits within this wait.
  co_await Seconds(kCloseSeconds);
  Close();
}

void Slot44_JackpotPopup::Init(int /*nBucksCnt*/, Coins freespinWonCoins, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  JackpotWinPopup::Init(freespinWonCoins, autoCloseDelay, std::move(onCloseCallback));
}

}  // namespace lumora
