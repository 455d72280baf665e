/*
 * Runs the free-spin card popup from its slide-in to its fade-out, and adds a sound to the opening
 * of the run's result popup. Init stores the outcome and starts the slide; once that ends, the
 * cards are offered and the timers in OnFrame take effect. A tap and the timeout both take a card
 * through m_pick and meet in Pick, whose coroutine reveals the cards and closes the popup. The
 * card taken decides only where the outcome appears, since animations and outcome sound follow
 * _selectValue.
 */
#include "games/slot61/slot61_popups.h"

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// Used as a local position, not added to the current one, so the popup has to rest at kInPlace.
constexpr Vec3 kRaisedBy{0, 200, 1};
constexpr Vec3 kInPlace{0, 0, 1};
constexpr float kSlideSeconds = 0.5f;
constexpr float kRevealSeconds = 2;
constexpr float kOtherCardSeconds = 3;
constexpr float kFadeOutSeconds = 1;
constexpr float kOutcomeSoundAfter = 1;
constexpr char kIdleAnimation[] = "card";

// By the kind: the empress, the red dragon and the blue dragon.
constexpr std::string_view kPickNames[] = {"woman", "red", "blue"};
// The case differs from the table above because each is joined to its own prefix: kind 1 gives
// "Pickred" on the picked card but "defaultRed" on another.
constexpr std::string_view kDefaultNames[] = {"Woman", "Red", "Blue"};
constexpr int kKinds = 3;

}  // namespace

LUMORA_COMPONENT(Slot61_PopupFreeSpin);
LUMORA_COMPONENT(Slot61_PopupFreeSpinResult);

// ---- The pick

void Slot61_PopupFreeSpin::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("button", button);
  b.Field("selectText", selectText);
  b.Field("PickIntroSFX", PickIntroSFX);
  b.Field("PickSelectSFX", PickSelectSFX);
  b.Field("PickBGM", PickBGM);
  b.Field("showButtonAniSFX", showButtonAniSFX);
  b.Handler("OnClickItem", &Slot61_PopupFreeSpin::OnClickItem);
}

void Slot61_PopupFreeSpin::Init(int selectVale, float autoCloseDelay,
                                CloseCallback onCloseCallback) {
  // OnFrame adds up time whatever these flags say, so they stay off until the slide has ended and
  // the timers are back at zero.
  isButtonAni = false;
  isAutoPick = false;
  PlaySFX(PickIntroSFX);
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  m_revealed.assign(CardCount(), "");
  // A finished reveal leaves images off, a text shown and the graphics faded out, so each opening
  // has to restore them.
  for (int i = 0; i < CardCount(); ++i) {
    SetImageOf(i, true);
    if (selectText[i]) selectText[i]->SetActive(false);
    if (const Ref<Skeleton> graphic = GraphicOf(i)) graphic->SetColor(kWhite);
  }
  if (const Ref<CanvasGroup> group = GetNode().Get<CanvasGroup>()) group->SetAlpha(1);
  _selectValue = selectVale;
  // Together with the disabled buttons this keeps cards from being taken during the slide;
  // PlayOpenAnimCoroutine makes the new offer.
  m_pick.Withdraw();
  setButtonIntertactable(false);
  GetNode().SetLocalPosition(kRaisedBy);
  StartRoutine(PlayOpenAnimCoroutine());
}

Routine Slot61_PopupFreeSpin::PlayOpenAnimCoroutine() {
  MoveTo(Ref<Node>(GetNode()), kInPlace, kSlideSeconds);
  co_await Seconds(kSlideSeconds);
  if (PickBGM.audioClip) SoundManager::Instance().PlayBGM(PickBGM.audioClip);
  buttonAniTime = 0;
  AutoPickTime = 0;
  isButtonAni = true;
  isAutoPick = true;
  m_pick.Offer(CardCount());
  setButtonIntertactable(true);
}

// Only the timers; the Space key does nothing on this popup.
void Slot61_PopupFreeSpin::OnFrame() {
  buttonAniTime += Clock::Delta();
  AutoPickTime += Clock::Delta();
  if (isButtonAni && buttonAniTime > kIdleEvery) showButtonAni();
  if (isAutoPick && AutoPickTime > kAutoPickAfter) {
    if (const std::optional<int> card = m_pick.TakeAtRandom()) Pick(*card);
  }
}

// The timer restarts before anything can return, so the idle sound and animation come once per
// interval and not on every frame.
void Slot61_PopupFreeSpin::showButtonAni() {
  buttonAniTime = 0;
  PlaySFX(showButtonAniSFX);
  if (CardCount() == 0) return;
  if (const Ref<Skeleton> graphic = GraphicOf(Random::Range(0, CardCount()))) {
    graphic->Play(kIdleAnimation);
  }
}

void Slot61_PopupFreeSpin::OnClickItem(int selectedItemIndex) {
  if (m_pick.Take(selectedItemIndex)) Pick(selectedItemIndex);
}

// The popup's timer runs on from its opening: a late pick, such as the one taken after 25 s, is
// closed by it during the reveal.
void Slot61_PopupFreeSpin::Pick(int card) {
  // Left on, the idle timer could play "card" over a revealed card, and the timeout would go on
  // asking m_pick for another.
  isButtonAni = false;
  isAutoPick = false;
  StartRoutine(PlayPickAnimCoroutine(card));
}

Routine Slot61_PopupFreeSpin::PlayPickAnimCoroutine(int selectedItemIndex) {
  // Started as a routine of its own, so its one-second wait runs alongside the reveal and does not
  // delay it.
  StartRoutine(palySelectSound(selectedItemIndex));
  setButtonIntertactable(false);
  Reveal(selectedItemIndex, getOpenAnimationName());
  if (const Ref<Node> text =
          selectedItemIndex < CardCount() ? selectText[selectedItemIndex] : nullptr) {
    text->SetActive(true);
    if (const Ref<CanvasGroup> group = text->Get<CanvasGroup>()) {
      // The fade needs a start at zero, as an earlier showing may have left the text opaque.
      group->SetAlpha(0);
      FadeTo(group, 1, kRevealSeconds);
    }
  }
  co_await Seconds(kRevealSeconds);

  const std::vector<int> kinds = getCloseAniIndex();
  const std::vector<int> others = m_pick.PassedOver();
  // The wait follows the last card too, so with three cards the popup closes about 2 + 3 + 3 + 1 =
  // 9 seconds after the pick. A card beyond the kinds left gets -1, which plays plain "default".
  for (int j = 0; j < std::ssize(others); ++j) {
    Reveal(others[j], getCloseAnimationName(j < std::ssize(kinds) ? kinds[j] : -1));
    co_await Seconds(kOtherCardSeconds);
  }

  if (const Ref<CanvasGroup> group = GetNode().Get<CanvasGroup>()) {
    FadeTo(group, 0, kFadeOutSeconds);
  }
  for (int i = 0; i < std::min(CardCount(), kKinds); ++i) {
    if (const Ref<Skeleton> graphic = GraphicOf(i)) FadeTo(graphic, 0, kFadeOutSeconds);
  }
  co_await Seconds(kFadeOutSeconds);
  Close();
}

void Slot61_PopupFreeSpin::Reveal(int card, const std::string& animation) {
  SetImageOf(card, false);
  if (const Ref<Skeleton> graphic = GraphicOf(card)) graphic->Play(animation);
  // Recorded even when the card has no skeleton to play the animation.
  if (card >= 0 && card < std::ssize(m_revealed)) m_revealed[card] = animation;
}

// The pick's own sound, and after a second the outcome's, but for the empress.
Routine Slot61_PopupFreeSpin::palySelectSound(int /*selectedItemIndex*/) {
  PlaySFX(SoundAt(PickSelectSFX, 0));
  // Entry 0 is the pick sound already played, so outcomes 1 and 2 use the entry of their own
  // number.
  if (_selectValue <= 0) co_return;
  co_await Seconds(kOutcomeSoundAfter);
  if (_selectValue < std::ssize(PickSelectSFX)) PlaySFX(PickSelectSFX[_selectValue]);
}

void Slot61_PopupFreeSpin::setButtonIntertactable(bool val) {
  for (const Ref<Button>& card : button) {
    if (card) card->SetInteractable(val);
  }
}

std::string Slot61_PopupFreeSpin::getOpenAnimationName() const {
  if (_selectValue < 0 || _selectValue >= kKinds) return "Pick";
  return "Pick" + std::string(kPickNames[_selectValue]);
}

std::string Slot61_PopupFreeSpin::getCloseAnimationName(int index) {
  if (index < 0 || index >= kKinds) return "default";
  return "default" + std::string(kDefaultNames[index]);
}

// The kinds but the outcome, going up, or going down on the toss of a coin.
std::vector<int> Slot61_PopupFreeSpin::getCloseAniIndex() const {
  std::vector<int> kinds;
  for (int kind = 0; kind < kKinds; ++kind) {
    if (kind != _selectValue) kinds.push_back(kind);
  }
  // For outcome 1 the kinds are 0 and 2, and a draw of 1 turns them into 2 and 0.
  if (Random::Range(0, static_cast<int>(kinds.size())) == 1) std::ranges::reverse(kinds);
  return kinds;
}

// The button list is bound separately from the texts that CardCount counts, so the index is
// checked against the buttons here. Null means no card, no child "Card" or no skeleton, and
// callers have to test for it.
Ref<Skeleton> Slot61_PopupFreeSpin::GraphicOf(int card) const {
  if (card < 0 || card >= std::ssize(button) || !button[card]) return nullptr;
  const Ref<Node> graphic = button[card]->GetNode().Find(kCardGraphic);
  return graphic ? graphic->Get<Skeleton>() : nullptr;
}

void Slot61_PopupFreeSpin::SetImageOf(int card, bool enabled) {
  if (card < 0 || card >= std::ssize(button) || !button[card]) return;
  if (const Ref<Image> image = button[card]->GetNode().Get<Image>()) image->SetEnabled(enabled);
}

// ---- The run's result

void Slot61_PopupFreeSpinResult::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("m_shareButton", m_Share);
  b.Field("TotalWinSFX", TotalWinSFX);
}

// The sound plays for every result, whether or not the run won.
void Slot61_PopupFreeSpinResult::OpenForRun(const RunPopupFacts& facts) {
  PlaySFX(TotalWinSFX);
  ResultPopup::OpenForRun(facts);
}

}  // namespace lumora
