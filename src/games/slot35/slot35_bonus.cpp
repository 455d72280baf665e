// The bonus of game 35: the pick board, the intro of the wheels and the wheels.
#include <utility>

#include "framework/counting/animated_number_count.h"
#include "games/slot35/slot35.h"
#include "games/slot35/slot35_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/wheels/prize_segments.h"

namespace lumora {
namespace {

constexpr float kBoardZ = -10;  // The backdrop comes in front while the board is up.
constexpr float kBackdropZ = 10;
constexpr float kAfterPressPick = 0.3f;

constexpr float kBeforeWin = 0.833f;
constexpr float kWinShown = 4;
constexpr float kIntroFadeIn = 0.3f;
constexpr float kIntroSettle = 0.1f;
constexpr float kIntroTimeOut = 30;

constexpr float kShowWheels = 0.5f;
constexpr float kTotalCount = 2;
constexpr float kWheelIntro = 0.5f;
constexpr float kBeforeTurns = 1.5f;
constexpr float kTurnSeconds = 8;
constexpr SegmentTurn kTurn{.segmentDegrees = 18, .wholeTurns = 10};
// Half a segment is 9 degrees, so a stop at most 8 off the middle still lies at least one degree
// inside its segment.
constexpr int kMostOffMiddle = 8;  // Degrees either way.
constexpr float kStopCount = 2;
constexpr float kJackpotStopCount = 5;
constexpr float kBeforeDouble = 0.5f;
constexpr float kDoubleShown = 0.5f;
constexpr float kDoubleSound = 2;
constexpr float kTotalShown = 4;
constexpr float kFadeAway = 0.5f;

constexpr int kDoubling = 2;
constexpr int kSideBySide = 2;  // Two small wheels stand either side of the middle.
// Rest places of the first two small wheels, put back after a bonus that had them side by side. A
// bonus of one or three wheels sets no places and relies on these.
constexpr Vec3 kSmallWheelPlaces[] = {{0, 200, 0}, {-300, 200, 0}};
constexpr Vec3 kSideBySidePlaces[] = {{-200, 200, 0}, {200, 200, 0}};

}  // namespace

// The list's order is the order on the wheel: an index here is the segment that TurnToStop turns
// to. Twenty values at 18 degrees fill the circle, so the count and kTurn must change together.
// Some values stand twice, such as 20 at indices 13 and 19, so a value alone does not name one
// place.
const PrizeSegments& Slot35::Segments() {
  // Segment 0 is the jackpot's.
  static const PrizeSegments segments(
      {0, 15, 80, 60, 500, 30, 250, 50, 1500, 75, 200, 30, 5000, 20, 150, 50, 1000, 60, 100, 20});
  return segments;
}

// ---- The board

void Slot35::SetupPickMiniGame(bool isActive) {
  if (pickMiniGame) {
    if (isActive) {
      pickMiniGame->Show();
    } else {
      pickMiniGame->Hide();
    }
  }
  if (BgObject) {
    // Only the depth changes, to -10 with the board up and 10 without; x and y are read back so
    // that the backdrop keeps its place.
    const Vec3 at = BgObject->LocalPosition();
    BgObject->SetLocalPosition({at.x, at.y, isActive ? kBoardZ : kBackdropZ});
  }
}

void Slot35::OnPickTile(int index) {
  if (pickMiniGame) pickMiniGame->PickTile(index);
}

// Each pick reveals the next kind of the order, wherever it lands; a stop press picks a tile at
// random for the player, and one that falls on a tile picked before picks nothing.
Routine Slot35::PickMinigameCoroutine(Bonus bonus) {
  m_isBonusIntro = false;
  ClearPaylines();
  HideNodes({m_info.normalSpinInfo, m_info.freeSpinInfo});
  if (jackpotHUD) jackpotHUD->GetNode().SetActive(false);
  for (const Ref<Node>& part : bgPartsHiddenInPick) part->SetActive(false);
  PlayNormalBGM();
  PlaySound("PickBonusBgmSFX", {.repeat = kEndlessRepeat});

  if (pickMiniGame) {
    pickMiniGame->ResetGame();
    SetupPickMiniGame(true);
    pickMiniGame->Play(bonus.kind, nullptr);
    // A press left over from before the board came up would otherwise pick a tile at once.
    m_IsStepSkip = false;
    while (!pickMiniGame->IsComplete()) {
      // Reading the flag also clears it, so one press picks one tile. Group 5 and place 2, for
      // example, give the id 52.
      if (std::exchange(m_IsStepSkip, false)) {
        const int group = Random::Range(1, Slot35_PickBoard::kGroups + 1);
        const int place = Random::Range(1, Slot35_PickBoard::kTilesInGroup + 1);
        OnPickTile(10 * group + place);
        co_await Seconds(kAfterPressPick);
      }
      co_await NextFrame();
    }
  }
  // Keeps OnClickIntro shut while the winning tiles are shown and the panel settles; BonusIntro
  // opens it by clearing the flag.
  m_isBonusIntro = true;
  co_await Inline(BonusIntro());
  co_await Inline(WheelBonusCoroutine(std::move(bonus)));
}

// ---- The intro

// The three tiles of the kind glow, then the board makes way for the intro, which waits for its
// button, a stop press or 30 s.
Routine Slot35::BonusIntro() {
  co_await Seconds(kBeforeWin);
  if (pickMiniGame) co_await pickMiniGame->PlayWinAni();  // Its reveal first.
  co_await Seconds(kWinShown);

  if (pickMiniGame) pickMiniGame->StopWinSound();
  PlaySound("WheelBonusIntroSFX");
  SetupPickMiniGame(false);
  if (wheelBonusIntro) {
    // The panel shows at once; the picture of its second part comes up from clear white.
    wheelBonusIntro->SetActive(true);
    if (wheelBonusIntro->ChildCount() > 1) {
      if (const Ref<Image> glow = wheelBonusIntro->Child(1).Get<Image>()) {
        glow->SetColor(kWhite.WithAlpha(0));
        FadeTo(glow, 1, kIntroFadeIn);
      }
    }
  }
  for (const Ref<Node>& part : bgPartsHiddenInPick) part->SetActive(true);
  co_await Seconds(kIntroSettle);

  // From here the intro's button works. Its click ends the wait below through m_IsStepSkip, as a
  // stop press does, so that flag is cleared first: an earlier press must not close the intro
  // unseen.
  m_isBonusIntro = false;
  m_IsStepSkip = false;
  for (float waited = 0; waited < kIntroTimeOut && !m_IsStepSkip; waited += Clock::Delta()) {
    co_await NextFrame();
  }
  m_IsStepSkip = false;
  // After the button's own click this returns at once, because m_isBonusIntro is already set.
  // After a stop press or the time-out it is what plays the click sound and hides the panel.
  OnClickIntro();
}

void Slot35::OnClickIntro() {
  if (m_isBonusIntro) return;
  m_isBonusIntro = true;
  PlaySound("WheelBonusClickSFX");
  if (wheelBonusIntro) wheelBonusIntro->SetActive(false);
  m_IsStepSkip = true;
}

// ---- The wheels

namespace {

Ref<Node> PartOf(const Ref<Node>& wheel, std::string_view name) {
  return wheel ? wheel->Find(name) : Ref<Node>();
}

void PlaySkeleton(const Ref<Node>& node, std::string_view animation, bool loop = false) {
  if (!node) return;
  node->SetActive(true);
  if (const Ref<Skeleton> skeleton = node->Get<Skeleton>()) {
    skeleton->Reset();
    skeleton->Play(animation, loop);
  }
}

}  // namespace

// The large wheel turns once for each small wheel, onto the segment of its value; the total
// counts up, halved while a doubling kind still has wheels to turn, and whole at its end.
Routine Slot35::WheelBonusCoroutine(Bonus bonus) {
  if (!wheelBonusGame) co_return;
  Slot35_WheelBonusGame& game = *wheelBonusGame;
  game.GetNode().SetActive(true);
  // The fade at the end of the previous bonus left the group at alpha 0.
  if (game.group) game.group->SetAlpha(1);
  co_await Seconds(kShowWheels);

  // The pick music has been repeating since the board came up and runs on through the intro until
  // here.
  StopSound("PickBonusBgmSFX");
  PlaySound("WheelBonusBgmSFX", {.repeat = kEndlessRepeat});
  if (game.totalText) {
    game.totalText->SetNumber(0, false);
    game.totalText->duration = kTotalCount;
  }
  HideNodes({game.largeWheelBg, game.largeWheel});
  if (game.wheelIntro) {
    game.wheelIntro->Reset();
    game.wheelIntro->Play("wheel_intro_b");
  }
  co_await NextFrame();
  if (game.wheelIntro) game.wheelIntro->SetNodeActive(true);
  co_await Seconds(kWheelIntro);
  if (game.wheelIntro) game.wheelIntro->SetNodeActive(false);
  ShowNodes({game.largeWheelBg, game.largeWheel, game.light});
  if (game.arrow) {
    game.arrow->Reset();
    game.arrow->SetNodeActive(true);
  }
  const std::vector<Ref<Node>>& wheels = game.smallWheels;
  // Keeps wheels[i] within the nodes that the screen has. BonusOf fills one stop for each wheel of
  // the bonus, so stops[i] is in range as well.
  const int shown = std::min<int>(bonus.wheels, std::ssize(wheels));
  if (bonus.wheels == kSideBySide && shown == kSideBySide) {
    for (int i = 0; i < kSideBySide; ++i) wheels[i]->SetLocalPosition(kSideBySidePlaces[i]);
  }

  // The small wheels come in one after another, 0.5 s each, so three of them take 1.5 s before the
  // pause ahead of the turns.
  for (int i = 0; i < shown; ++i) {
    const Ref<Node>& wheel = wheels[i];
    wheel->SetActive(true);
    HideNodes({PartOf(wheel, "Bg"), PartOf(wheel, "Wheel"), PartOf(wheel, "CoinBox"),
               PartOf(wheel, "Coin")});
    PlaySkeleton(PartOf(wheel, "Intro"), "wheel_wheelIntro_s");
    co_await Seconds(kWheelIntro);
    HideNodes({PartOf(wheel, "Intro"), PartOf(wheel, "Jackpot")});
    ShowNodes({PartOf(wheel, "Bg"), PartOf(wheel, "Wheel"), PartOf(wheel, "CoinBox"),
               PartOf(wheel, "Coin")});
    ShowNodes({PartOf(wheel, "Multiple")}, bonus.multiplier == kDoubling);
    if (const Ref<Node> coin = PartOf(wheel, "Coin")) {
      coin->Get<AnimatedNumberCount>()->SetNumber(0, false);
    }
  }

  co_await Seconds(kBeforeTurns);
  if (game.arrow) game.arrow->Loop("win");
  // Matches the large wheel's rotation, which is set back to zero when a bonus ends; the first
  // turn is reckoned from this angle.
  m_wheelMemory = 0;
  Coins total = 0;
  for (int i = 0; i < shown; ++i) {
    // The stop's coins are added before its turn, so the total counts up to include it. They
    // already hold the doubling: with stops of 100, 300 and 200 at multiplier 2, the totals 100,
    // 400 and 600 show as 50, 200 and 300, and the step after the loop shows 600.
    total += bonus.stops[i].coins;
    co_await Inline(TurnToStop(i, bonus.stops[i], total, bonus.multiplier));
  }

  // At multiplier 1 the last turn has already shown the whole total, so nothing is left to count.
  if (bonus.multiplier == kDoubling) {
    co_await Seconds(kBeforeDouble);
    if (game.bonusTotalImage) game.bonusTotalImage->SetActive(false);
    PlaySkeleton(NodeOf(game.bonusTotalSkel), "win");
    co_await Seconds(kDoubleShown);
    PlaySound("WheelBonusWinSFX", {.endTime = kDoubleSound});
    if (game.totalText) game.totalText->SetNumber(static_cast<int64_t>(total), true);
  }
  co_await Seconds(kTotalShown);

  // The fade is started without waiting for it; the pause of the same length lets it finish, so
  // the resets below happen out of sight.
  if (game.group) FadeTo(*game.group, 0, kFadeAway);
  co_await Seconds(kFadeAway);

  // The same nodes serve the next bonus, so places, rotations and visibility all go back to what
  // its start expects.
  if (bonus.wheels == kSideBySide && shown == kSideBySide) {
    for (int i = 0; i < kSideBySide; ++i) wheels[i]->SetLocalPosition(kSmallWheelPlaces[i]);
  }
  if (game.largeWheel) game.largeWheel->SetLocalRotation({});
  if (game.selectMark) game.selectMark->SetLocalRotation({});
  for (const Ref<Node>& wheel : wheels) {
    HideNodes({PartOf(wheel, "Multiple")});
    wheel->SetActive(false);
  }
  game.GetNode().SetActive(false);
  if (game.bonusTotalSkel) game.bonusTotalSkel->SetNodeActive(false);
  ShowNodes({game.bonusTotalImage});
  HideNodes({game.light, NodeOf(game.arrow)});
  ShowSlotScreenAfterBonus();
  StopSound("WheelBonusBgmSFX");
}

Routine Slot35::TurnToStop(int wheel, Bonus::Stop stop, Coins total, int multiplier) {
  Slot35_WheelBonusGame& game = *wheelBonusGame;
  const Ref<Node> small = game.smallWheels[wheel];
  const int segment = Segments().First(stop.value).value_or(0);  // Checked with the bonus.
  PlaySound("WheelBonusStartSFX");
  PlaySound("WheelBonusSpinSFX");
  // The draw is from 0 to 16, less 8, so -8 to 8 in whole degrees. The mark takes the same angle
  // as the wheel's stop, to sit over a segment that rests off the middle.
  const float offset =
      static_cast<float>(Random::Range(0, 2 * kMostOffMiddle + 1) - kMostOffMiddle);
  if (game.selectMark) game.selectMark->SetLocalRotation({0, 0, offset});
  // Reckoned from where the last turn came to rest, so this must be read before m_wheelMemory is
  // overwritten below. The small wheel gets the same degrees, time and easing and so turns in step
  // with the large one.
  const float degrees = kTurn.By(m_wheelMemory, segment, offset);
  if (game.largeWheel)
    RotateBy(game.largeWheel, {0, 0, degrees}, kTurnSeconds).Ease(Ease::OutCubic);
  if (const Ref<Node> turning = PartOf(small, "Wheel")) {
    RotateBy(turning, {0, 0, degrees}, kTurnSeconds).Ease(Ease::OutCubic);
  }
  // Stored while the wheel is still turning; the wait below lasts as long as the turn, so the next
  // call starts from a wheel at rest.
  m_wheelMemory = kTurn.RestingAngle(segment, offset);
  ShowNodes({PartOf(small, "Spinning")});
  co_await Seconds(kTurnSeconds);

  HideNodes({PartOf(small, "Spinning")});
  ShowNodes({PartOf(small, "Counting"), game.selectMark});
  PlaySound("WheelBonusWinSFX", {.repeat = kEndlessRepeat});
  // Value 0 is the jackpot's segment. Its small wheel plays an animation in place of a coin count,
  // and the counting lasts 5 s instead of 2.
  const bool isJackpot = stop.value == 0;
  const float seconds = isJackpot ? kJackpotStopCount : kStopCount;
  if (isJackpot) {
    HideNodes({PartOf(small, "Coin")});
    PlaySkeleton(PartOf(small, "Jackpot"), "win");
  }
  if (const Ref<Node> coin = PartOf(small, "Coin")) {
    const Ref<AnimatedNumberCount> counter = coin->Get<AnimatedNumberCount>();
    counter->duration = seconds;
    // The small wheel counts to the segment's value, while the total below grows by the stop's
    // coins.
    counter->SetNumber(stop.value, true);
  }
  if (game.totalText) {
    game.totalText->duration = seconds;
    game.totalText->SetNumber(static_cast<int64_t>(total / static_cast<Coins>(multiplier)), true);
  }
  // Both counters were given this same duration, so they reach their ends before the sound and the
  // marks go.
  co_await Seconds(seconds);
  StopSound("WheelBonusWinSFX");
  HideNodes({PartOf(small, "Counting"), game.selectMark});
}

// Undoes what PickMinigameCoroutine hid. That also switched to the normal music, so only a run of
// free spins needs its own music started again.
void Slot35::ShowSlotScreenAfterBonus() {
  if (jackpotHUD) jackpotHUD->GetNode().SetActive(true);
  if (model->isFreeSpin.Get()) {
    PlayFreespinBGM();
    ShowNodes({m_info.freeSpinInfo});
  } else {
    ShowNodes({m_info.normalSpinInfo});
  }
}

}  // namespace lumora
