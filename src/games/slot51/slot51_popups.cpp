/*
 * Runs the colour choice that opens the free spins, the effects of its buttons, and the popups for
 * added spins and the run's total. Init offers the colours and starts a timer; a tap or the timer
 * reports one colour through the choice callback, and the owner hands the answer back through
 * ReceiveChoiceResult. From there `wait` plays the reveal, tells the owner when it is over, plays
 * the intro and closes. The popup and its buttons share the static flag `_canClickchoiceBtn`,
 * which ends the hover effect once a colour is picked.
 */
#include "games/slot51/slot51_popups.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr char kSelectTimer[] = "SelectTimer";
constexpr char kEffectWin[] = "win";

// The counts and the three multipliers of green, yellow and red; violet's set is one of these.
constexpr const char* kPresetCounts[] = {"20", "15", "10"};
// The rows run parallel to kTopMultipliers, whose index picks the row: a top multiplier of 10 is
// at 1 and gives 10x, 8x, 5x.
constexpr const char* kPresetBoxes[][Slot51_FreespinPopup::kBoxes] = {
    {"5x", "3x", "2x"}, {"10x", "8x", "5x"}, {"40x", "15x", "10x"}};
// The top multiplier of each set.
constexpr int64_t kTopMultipliers[] = {5, 10, 40};

// The reveal's steps, in seconds.
constexpr float kBeforeReveal = 1.5f;
constexpr float kAddedSpinsBanner = 1.5f;
constexpr float kCountSeconds = 3;
// Slightly longer than kCountSeconds, so that the numbers have come to rest before the next banner
// shows.
constexpr float kAfterCount = 3.1f;
constexpr float kStrikeBanner = 1.5f;
constexpr float kAfterReveal = 1.7f;
constexpr float kAfterFadeout = 0.5f;
constexpr float kIntroSeconds = 2.34f;
constexpr int kMostSpinsAddedToOthers = 15;

constexpr float kHoverScale = 1.1f;
constexpr float kHoverSeconds = 0.1f;

// The result's rise: from this high to a little above its place, and then into it.
constexpr float kRiseFrom = 200;
constexpr float kRiseTo = 20;
constexpr float kRiseSeconds = 0.7f;
constexpr float kSettleSeconds = 0.3f;

// Takes the start of a count-up from the text on show, so what is written there must begin with
// its digits: "15" gives 15, and an empty text gives 0.
int ReadCount(const Ref<Text>& text) {
  if (!text) return 0;
  const std::string& shown = text->GetText();
  int value = 0;
  std::from_chars(shown.data(), shown.data() + shown.size(), value);
  return value;
}

void Write(const Ref<Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

}  // namespace

LUMORA_COMPONENT(Slot51_FreespinPopup);
LUMORA_COMPONENT(Slot51_ChoiceBtn);
LUMORA_COMPONENT(Slot51_FreespinExtraPopup);
LUMORA_COMPONENT(Slot51_FreespinResultPopup);

// ---- Slot51_FreespinPopup

void Slot51_FreespinPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("_objChoiceRoot", _objChoiceRoot);
  b.Field("_objArrRoot", _objArrRoot);
  b.Field("_objLayer01", _objLayer01);
  b.Field("_objLayer02", _objLayer02);
  b.Field("choiceGreenBtn", choiceGreenBtn);
  b.Field("choiceYellowBtn", choiceYellowBtn);
  b.Field("choiceRedBtn", choiceRedBtn);
  b.Field("choiceVioletBtn", choiceVioletBtn);
  b.Field("_goldenTitle", _goldenTitle);
  b.Field("_title", _title);
  b.Field("_mysterySet", _mysterySet);
  b.Field("_mysterySet2", _mysterySet2);
  b.Field("_fsCount", _fsCount);
  // The numbered fields of the template go into arrays indexed by colour less one; each element is
  // itself the list of that colour's boxes, top multiplier first.
  b.Field("_smallBoxText1", _smallBoxTexts[0]);
  b.Field("_smallBoxText2", _smallBoxTexts[1]);
  b.Field("_smallBoxText3", _smallBoxTexts[2]);
  b.Field("_smallBoxText4", _smallBoxTexts[3]);
  b.Field("_smallBoxEff1", _smallBoxEffs[0]);
  b.Field("_smallBoxEff2", _smallBoxEffs[1]);
  b.Field("_smallBoxEff3", _smallBoxEffs[2]);
  b.Field("_smallBoxEff4", _smallBoxEffs[3]);
  b.Field("_addFree", _addFree);
  b.Field("_addFreeCnt", _addFreeCnt);
  b.Field("_removeMul", _removeMul);
  b.Field("_removeMulCnt", _removeMulCnt);
  b.Field("_popupBonus", _popupBonus);
  b.Field("_addFreeObj", _addFreeObj);
  b.Field("_removeMulObj", _removeMulObj);
  b.Field("_bonus", _bonus);
  b.Field("_goldenBonus", _goldenBonus);
}

void Slot51_FreespinPopup::OnCreate() {
  GamePopup::OnCreate();
  const std::array<Ref<Button>, kColours> buttons = Buttons();
  for (int i = 0; i < kColours; ++i) {
    // Colours are numbered from 1 here and in `_choiceIdx`, while the arrays start at 0, hence the
    // `- 1` wherever a colour indexes one.
    if (buttons[i]) buttons[i]->onClick.Subscribe(this, [this, i] { OnClickChoiceBtn(i + 1); });
  }
  HideNodes({_objChoiceRoot});
}

void Slot51_FreespinPopup::Init(bool isGolden, float autoCloseDelay, Callback<int> onChoiceCallback,
                                Callback<> onCompleteFadeoutCallback,
                                CloseCallback onCloseCallback) {
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  // The delay is the choice's: the popup closes by itself only once its reveal is over.
  StopRoutine(kAutoCloseRoutine);
  // Started under a name so that OnClickChoiceBtn can stop it when the player picks first.
  StartRoutine(SelectTimer(), kSelectTimer);
  _onChoiceCallback = std::move(onChoiceCallback);
  _onCompleteFadeoutCallback = std::move(onCompleteFadeoutCallback);
  SetActiveRemoveEffect(false);
  SetActiveIntroPopup(false);
  _isGolden = isGolden;
  ShowEither(isGolden, _goldenTitle, _title);
  // Undoes the move to `_objLayer01` that an earlier pick made with the columns that were not
  // chosen.
  for (const Ref<Node>& column : _objArrRoot) {
    if (column && _objLayer02) column->SetParent(_objLayer02);
  }
  initInfo();
  for (const Ref<Button>& button : Buttons()) {
    if (button) button->SetInteractable(true);
  }
  // The flag is static and stays false after a pick, so without this line no button would react to
  // the pointer in the next choice.
  Slot51_ChoiceBtn::_canClickchoiceBtn = true;
  ShowNodes({_objChoiceRoot});
}

// Puts the columns back to their presets. Violet's count and boxes stay hidden behind
// `_mysterySet` until setMysteryInfo fills them.
void Slot51_FreespinPopup::initInfo() {
  HideNodes({_addFreeObj, _removeMulObj});
  for (int colour = 1; colour < kViolet; ++colour) {
    Write(_fsCount.size() >= static_cast<size_t>(colour) ? _fsCount[colour - 1] : nullptr,
          kPresetCounts[colour - 1]);
    const std::vector<Ref<Text>>& boxes = BoxTexts(colour);
    for (int entry = 0; entry < std::min<int>(kBoxes, std::ssize(boxes)); ++entry)
      Write(boxes[entry], kPresetBoxes[colour - 1][entry]);
  }
  if (std::ssize(_fsCount) >= kViolet) HideNodes({NodeOf(_fsCount[kViolet - 1])});
  for (const Ref<Text>& box : BoxTexts(kViolet)) HideNodes({NodeOf(box)});
  ShowNodes({_mysterySet});
  HideNodes({_mysterySet2});
}

void Slot51_FreespinPopup::OnClickChoiceBtn(int index) {
  // The click may come from the timer itself; it has no step left after its click, so stopping it
  // here drops nothing.
  StopRoutine(kSelectTimer);
  Slot51_ChoiceBtn::_canClickchoiceBtn = false;
  for (const Ref<Button>& button : Buttons()) {
    if (button) button->SetInteractable(false);
  }
  // Set before the callback, because the reveal that follows the answer tells the chosen column
  // from the others by it.
  _choiceIdx = index;
  // After a pick of colour 3, columns 0, 1 and 3 change layer and column 2 stays where it is.
  for (int i = 0; i < std::ssize(_objArrRoot); ++i) {
    if (i != index - 1 && _objArrRoot[i] && _objLayer01) _objArrRoot[i]->SetParent(_objLayer01);
  }
  _onChoiceCallback(index);
}

// After the delay green is picked, as a tap on it would.
Routine Slot51_FreespinPopup::SelectTimer() {
  // The close counts as manual while the timer waits. A tap stops the timer before it gets to
  // AUTO, so AUTO stands only for a choice the delay made.
  m_CloseType = CloseType::MANUAL;
  co_await Seconds(m_AutoCloseDelay);
  m_CloseType = CloseType::AUTO;
  if (choiceGreenBtn) choiceGreenBtn->Click();
}

void Slot51_FreespinPopup::ReceiveChoiceResult(int64_t extras1, bool isGolden, int afterCnt,
                                               int beforeCnt, int64_t extras2, int64_t extras3) {
  // A count of -1 stands for no result: the popup closes without a reveal, and the fadeout
  // callback is not called.
  if (afterCnt == -1) {
    Close();
    return;
  }
  StartRoutine(wait(extras1, isGolden, afterCnt, beforeCnt, extras2, extras3));
}

// The waits add up to 6.04 seconds for a plain pot and 12.14 for a golden one, which puts the
// added spins and the struck multipliers in between. `afterCnt` includes the added spins,
// `beforeCnt` does not.
Routine Slot51_FreespinPopup::wait(int64_t extras1, bool isGolden, int afterCnt, int beforeCnt,
                                   int64_t extras2, int64_t extras3) {
  co_await Seconds(kBeforeReveal);
  if (isGolden) {
    // Has to come before the count-up, which reads its starting numbers from the texts: violet's
    // must already show the count before the added spins.
    setMysteryInfo(extras1, beforeCnt);
    PlaySFX(_addFree);
    ShowNodes({_addFreeObj});
    co_await Seconds(kAddedSpinsBanner);

    HideNodes({_addFreeObj});
    PlaySFX(_addFreeCnt);
    m_countTweens.clear();
    for (int colour = 1; colour <= std::min<int>(kColours, std::ssize(_fsCount)); ++colour) {
      const Ref<Text> text = _fsCount[colour - 1];
      const int from = ReadCount(text);
      // Only the chosen colour ends on the server's count; the others gain a random 0 to 15 for
      // show. With yellow chosen and 22 after, yellow runs from 15 to 22 and green from 20 to
      // somewhere between 20 and 35.
      const int to =
          colour == _choiceIdx ? afterCnt : from + Random::Range(0, kMostSpinsAddedToOthers + 1);
      m_countTweens.push_back(TweenBetween<int>(this, from, to, kCountSeconds, [text](int shown) {
        Write(text, std::to_string(shown));
      }));
    }
    co_await Seconds(kAfterCount);

    PlaySFX(_removeMul);
    ShowNodes({_removeMulObj});
    co_await Seconds(kStrikeBanner);

    HideNodes({_removeMulObj});
    PlaySFX(_removeMulCnt);
    // Strike plays the effects but does not activate their nodes, so they are switched on first.
    SetActiveRemoveEffect(true);
    for (int colour = 1; colour <= kColours; ++colour) {
      if (colour == _choiceIdx) {
        // For the chosen colour the answer decides: a multiplier of 0 has been taken away. Entry
        // 0, the top one, is not struck for any colour.
        if (extras2 == 0) Strike(colour, 1);
        if (extras3 == 0) Strike(colour, 2);
        continue;
      }
      // The other colours are struck at random: both lower multipliers, the third alone, or none,
      // each as likely.
      switch (Random::Range(0, 3)) {
        case 0:
          Strike(colour, 1);
          Strike(colour, 2);
          break;
        case 1: Strike(colour, 2); break;
        default: break;
      }
    }
  } else {
    setMysteryInfo(extras1, afterCnt);
  }
  co_await Seconds(kAfterReveal);

  // Slot51 holds back the stop of the reels in this callback and lets go in its close callback, so
  // whatever is added after this line must still reach Close().
  _onCompleteFadeoutCallback();
  co_await Seconds(kAfterFadeout);

  HideNodes({_objChoiceRoot});
  SetActiveIntroPopup(true);
  co_await Seconds(kIntroSeconds);
  Close();
}

// `colour` counts from 1 and `entry` from 0. A template with fewer boxes or effects just skips the
// missing part.
void Slot51_FreespinPopup::Strike(int colour, int entry) {
  const std::vector<Ref<Text>>& boxes = BoxTexts(colour);
  if (entry < std::ssize(boxes)) Write(boxes[entry], "");
  const std::vector<Ref<Skeleton>>& effects = _smallBoxEffs[colour - 1];
  if (entry < std::ssize(effects) && effects[entry]) {
    effects[entry]->Reset();
    effects[entry]->Play(kEffectWin);
  }
}

// With violet chosen this shows the real count and the set found by its top multiplier. Otherwise
// the count and the set are drawn separately, so "20" can stand beside 40x, 15x, 10x.
void Slot51_FreespinPopup::setMysteryInfo(int64_t extras1, int fsCount) {
  const Ref<Text> count = std::ssize(_fsCount) >= kViolet ? _fsCount[kViolet - 1] : nullptr;
  const std::vector<Ref<Text>>& boxes = BoxTexts(kViolet);
  const auto writeSet = [&boxes](int set) {
    for (int entry = 0; entry < std::min<int>(kBoxes, std::ssize(boxes)); ++entry)
      Write(boxes[entry], kPresetBoxes[set][entry]);
  };
  if (_choiceIdx == kViolet) {
    Write(count, std::to_string(fsCount));
    const auto* set = std::ranges::find(kTopMultipliers, extras1);
    // Another top multiplier leaves the boxes as the template has them.
    if (set != std::end(kTopMultipliers))
      writeSet(static_cast<int>(set - std::begin(kTopMultipliers)));
  } else {
    Write(count, kPresetCounts[Random::Range(0, std::ssize(kPresetCounts))]);
    writeSet(Random::Range(0, std::ssize(kPresetBoxes)));
  }
  // The swap comes after the writing, so the column never shows stale texts.
  HideNodes({_mysterySet});
  ShowNodes({_mysterySet2, NodeOf(count)});
  for (const Ref<Text>& box : boxes) ShowNodes({NodeOf(box)});
}

// The strikes of the second and third multipliers of every colour.
void Slot51_FreespinPopup::SetActiveRemoveEffect(bool value) {
  for (const std::vector<Ref<Skeleton>>& effects : _smallBoxEffs) {
    for (int entry = 1; entry < std::ssize(effects); ++entry) {
      const Ref<Skeleton>& effect = effects[entry];
      if (!effect) continue;
      // The effect leaves its column for the upper layer, and keeping the world placement leaves
      // it over its box.
      if (_objLayer02) effect->GetNode().SetParent(_objLayer02, Placement::KeepWorld);
      if (value) effect->Reset();
      effect->GetNode().SetActive(value);
    }
  }
}

void Slot51_FreespinPopup::SetActiveIntroPopup(bool value) {
  if (!value) {
    HideNodes({NodeOf(_bonus), NodeOf(_goldenBonus)});
    return;
  }
  // Chosen by the `_isGolden` that Init stored. The sound below plays even where the template has
  // no such skeleton.
  const Ref<Skeleton>& intro = _isGolden ? _goldenBonus : _bonus;
  if (intro) {
    intro->GetNode().SetActive(true);
    intro->Reset();
    intro->Play(kEffectWin);
  }
  PlaySFX(_popupBonus);
}

// ---- Slot51_ChoiceBtn

void Slot51_ChoiceBtn::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_motion", _motion);
  b.Field("_button", _button);
  b.Field("_overButton", _overButton);
  b.Field("_clickButton", _clickButton);
}

void Slot51_ChoiceBtn::OnCreate() {
  Component::OnCreate();
  if (_button) _button->onClick.Subscribe(this, &Slot51_ChoiceBtn::OnClick);
}

void Slot51_ChoiceBtn::OnActivate() {
  Component::OnActivate();
  if (_button) _button->GetNode().SetLocalScale(Vec3(1, 1, 1));
  HideNodes({NodeOf(_motion)});
}

void Slot51_ChoiceBtn::OnDeactivate() {
  HideNodes({NodeOf(_motion)});
  // A hover tween still under way would go on changing the scale of a hidden button; the next
  // OnActivate sets it back to 1.
  if (_button) KillTweens(&_button->GetNode());
  Component::OnDeactivate();
}

// Gives the press its effect and sound only; the colour is reported by the popup's
// OnClickChoiceBtn. Clearing the shared flag stops the hover on the other buttons as well.
void Slot51_ChoiceBtn::OnClick() {
  _canClickchoiceBtn = false;
  PlaySFX(_clickButton);
  if (!_motion) return;
  _motion->GetNode().SetActive(true);
  _motion->Reset();
  _motion->Play(kEffectWin);
}

void Slot51_ChoiceBtn::OnPointerEnter(const PointerEvent& /*event*/) {
  if (!_canClickchoiceBtn || !_button) return;
  Node& node = _button->GetNode();
  // An earlier scale tween has to go first, or the two would pull at the same scale.
  KillTweens(&node);
  ScaleTo(&node, kHoverScale, kHoverSeconds);
  PlaySFX(_overButton);
}

// Unlike entering, leaving does not ask the flag, so a button that was enlarged when the choice
// fell still returns to its size.
void Slot51_ChoiceBtn::OnPointerExit(const PointerEvent& /*event*/) {
  if (!_button) return;
  Node& node = _button->GetNode();
  KillTweens(&node);
  node.SetLocalScale(Vec3(1, 1, 1));
}

// ---- Slot51_FreespinExtraPopup

void Slot51_FreespinExtraPopup::Reset(int count, float autoCloseDelay,
                                      CloseCallback onCloseCallback) {
  Init(/*isExtra=*/true, count, autoCloseDelay, std::move(onCloseCallback));
}

// ---- Slot51_FreespinResultPopup

void Slot51_FreespinResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("_closeBtn", _closeBtn);
}

void Slot51_FreespinResultPopup::OfferButtons(const OfferedButtons& buttons) {
  ResultPopup::OfferButtons(buttons);
  // Offered whatever the win, on top of the buttons the base class chooses by it.
  OfferButton(_closeBtn, true);
}

void Slot51_FreespinResultPopup::Reset(Coins coins, Coins totalBet, float autoCloseDelay,
                                       CloseCallback onCloseCallback) {
  Init(coins, totalBet, autoCloseDelay, std::move(onCloseCallback));
}

Routine Slot51_FreespinResultPopup::Opening() {
  // Only starts the motion and does not wait for it, so the rise runs alongside the base opening.
  FadeIn();
  co_await Inline(ResultPopup::Opening());
}

// Moves the popup from y 200 to 20 in 0.7 seconds and on to 0 in 0.3. With a canvas group, the
// alpha goes from 0 to 1 during the first move.
void Slot51_FreespinResultPopup::FadeIn() {
  Node& node = GetNode();
  Vec3 position = node.LocalPosition();
  position.y = kRiseFrom;
  node.SetLocalPosition(position);
  Sequence rise(this);
  rise = rise.Append(MoveYTo(&node, kRiseTo, kRiseSeconds).Ease(Ease::InQuart));
  if (const Ref<CanvasGroup> group = node.Get<CanvasGroup>()) {
    group->SetAlpha(0);
    rise = rise.Join(FadeTo(group, 1, kRiseSeconds).Ease(Ease::InQuart));
  }
  _startMotion = rise.Append(MoveYTo(&node, 0, kSettleSeconds).Ease(Ease::OutQuart));
}

void Slot51_FreespinResultPopup::Close() {
  ResultPopup::Close();
  // Closing may come within the second that the rise takes; killing it keeps it from moving the
  // node any further.
  _startMotion.Kill();
  _startMotion = {};
}

}  // namespace lumora
