/*
 * Turns the bet into a level, shows it as the heights of three volcanoes, and lets them erupt to
 * throw wilds. OnBetChange looks up the level to reach and the step to start from; VolcanoUp or
 * VolcanoDown plays one step, and after a delay VolcanoState puts the cones into the loops of the
 * new level. Until VolcanoUpStart has run, a change of bet only sets the level, and that routine
 * then climbs to it step by step. The eruptions go by the level that VolcanoState last showed.
 * VolcanoExplosion ends by restoring the loops itself; the other two leave that to their caller.
 */
#include "games/slot02/slot2_volcano_hud.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kTopLevel = 5;
constexpr int kTopShownLevel = 4;

// All by side: left, centre, right. A height begins the names of a volcano's animations.
constexpr std::string_view kLow = "low";
// Row 0 is level 0. Neighbouring rows must agree with the rises and falls: from level 1 to 2 only
// the right volcano changes, low to mid, so kRises[1] holds just its "lowUp" and kFalls[1] just
// its "midDown".
constexpr std::array<std::string_view, 3> kHeightsOfLevel[] = {
    {"low", "mid", "low"},   {"low", "high", "low"},   {"low", "high", "mid"},
    {"mid", "high", "high"}, {"high", "high", "high"},
};
// From step 0 up, and from `kLowestFall` up.
constexpr std::array<std::string_view, 3> kRises[] = {
    {"", "midUp", ""}, {"", "", "lowUp"}, {"lowUp", "", "midUp"}, {"midUp", "", ""}};
constexpr std::array<std::string_view, 3> kFalls[] = {
    {"", "highDown", ""}, {"", "", "midDown"}, {"midDown", "", "highDown"}, {"highDown", "", ""}};
constexpr int kLowestFall = 2;

constexpr Color kFireTint = kWhite.WithAlpha(64 / 255.0f);
constexpr Color kWildTint = kWhite.WithAlpha(96 / 255.0f);
constexpr Vec3 kWildRest{0, -1.5f, 0};
constexpr float kWildPeakY = 3.7f;
constexpr float kWildFlightSeconds = 0.3f;

constexpr float kStepSeconds = 1.2f;
constexpr float kRiseIntervalSeconds = 0.5f;
constexpr float kRumbleSeconds = 0.2f;
constexpr float kFireSeconds = 0.3f;

}  // namespace

LUMORA_COMPONENT(Slot2_VolcanoHUD);

void Slot2_VolcanoHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_volcanoLeft", m_volcanoes[kLeft].cone);
  b.Field("_volcanoLeftFire", m_volcanoes[kLeft].fire);
  b.Field("_volcanoLeftWild", m_volcanoes[kLeft].wild);
  b.Field("_volcanoCenter", m_volcanoes[kCenter].cone);
  b.Field("_volcanoCenterFire", m_volcanoes[kCenter].fire);
  b.Field("_volcanoCenterWild", m_volcanoes[kCenter].wild);
  b.Field("_volcanoRight", m_volcanoes[kRight].cone);
  b.Field("_volcanoRightFire", m_volcanoes[kRight].fire);
  b.Field("_volcanoRightWild", m_volcanoes[kRight].wild);
  b.Field("_betChange", _betChange);
}

void Slot2_VolcanoHUD::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  _betIndexCur = _betIndexEnd = _betChanDir = 0;
  _enterSlot = true;
  VolcanoState();
  for (const Volcano& volcano : m_volcanoes) {
    volcano.fire->SetColor(kFireTint);
    volcano.wild->SetColor(kWildTint);
  }
}

// ---- The level

void Slot2_VolcanoHUD::OnBetChange(Coins /*value*/) {
  _betIndexLast = _betIndexEnd;
  if (_enterSlot) {
    _betChanDir = 0;
    // Only the target moves here. The step stays behind, and VolcanoUpStart closes the gap later.
    _betIndexEnd = LevelByRange().value_or(_betIndexEnd);
    return;
  }
  if (ui->betState != SlotUI::BetState::Keep) {
    _betChanDir = static_cast<int>(ui->betState);
    // A bet that is no threshold in this direction keeps the present level.
    _betIndexEnd = LevelByStep(_betChanDir).value_or(_betIndexEnd);
    if (_betIndexEnd != _betIndexLast) {
      // A rise starts one step below its level and ends on it: to level 3 it sets 2 and plays
      // kRises[2]. A fall starts two above and ends one above: to level 3 it sets 5, plays
      // kFalls[3] and leaves 4.
      _betIndexCur = _betIndexEnd + (_betChanDir < 0 ? kLowestFall : -1);
    }
  }
  VolcanoUpDownAni();
}

std::optional<Coins> Slot2_VolcanoHUD::BetAt(int index) const {
  const BaseSlotModel& model = *slot->model;
  if (!model.betList.Has(index)) return std::nullopt;
  return model.betList[index] * model.paylineCount;
}

// The table holds places in the bet list, and the first level whose highest bet is not exceeded
// wins, so the list must ascend. The bet at place 2 gives level 1, at place 4 level 2, and at
// place 6 level 5. Places past the end of the list are passed over.
std::optional<int> Slot2_VolcanoHUD::LevelByRange() const {
  constexpr int kHighestBetOfLevel[] = {0, 3, 4, 5, 6};
  constexpr int kFirstBetOfTopLevel = 6;
  const Coins bet = slot->model->totalBet.Get();
  if (const auto top = BetAt(kFirstBetOfTopLevel); top && bet >= *top) return kTopLevel;
  for (int level = 0; level < kTopLevel; ++level) {
    if (const auto highest = BetAt(kHighestBetOfLevel[level]); highest && bet <= *highest) {
      return level;
    }
  }
  return std::nullopt;
}

// Level 0 is the first bet, and each further level two bets: it is reached from below at the lower
// of them, and from above at the higher.
std::optional<int> Slot2_VolcanoHUD::LevelByStep(int direction) const {
  // Rising tests levels 4 to 1 at places 7, 5, 3 and 1; falling tests levels 3 to 0 at places 6,
  // 4, 2 and 0. A place beyond the list gives an empty optional, which never equals the bet.
  const bool isUp = direction > 0;
  const int lowest = isUp ? 1 : 0;
  for (int level = lowest + kTopShownLevel - 1; level >= lowest; --level) {
    if (BetAt(2 * level - lowest) == slot->model->totalBet.Get()) return level;
  }
  return std::nullopt;
}

void Slot2_VolcanoHUD::VolcanoUpDownAni() {
  if (_betIndexCur == _betIndexEnd) return;
  if (ui->betState == SlotUI::BetState::Down) VolcanoDown();
  if (ui->betState == SlotUI::BetState::Up) VolcanoUp();
  StartRoutine(SettleAfterStep());
}

void Slot2_VolcanoHUD::VolcanoUp() {
  const int step = _betIndexCur++;
  // Step 4, the last one to level 5, has a sound but no animation: kRises ends at step 3, as
  // levels 4 and 5 share their heights.
  if (step < kTopLevel) PlaySFX(_betChange);
  if (step >= 0 && step < std::ssize(kRises)) Play(kRises[step]);
}

void Slot2_VolcanoHUD::VolcanoDown() {
  if (_betIndexEnd == _betIndexLast) return;
  if (_betIndexCur > 0) PlaySFX(_betChange);
  const int step = _betIndexCur-- - kLowestFall;
  if (step >= 0 && step < std::ssize(kFalls)) Play(kFalls[step]);
}

Routine Slot2_VolcanoHUD::SettleAfterStep() {
  co_await Seconds(kStepSeconds);
  VolcanoState();
}

// Plays one step, then starts itself again after half a second; only the last step waits the full
// time and settles. The flag is cleared first, so a change of bet during the rise already goes by
// steps.
Routine Slot2_VolcanoHUD::VolcanoUpStart() {
  _enterSlot = false;
  // A bet that is lowered during the rise leaves the step above the level.
  if (_betIndexCur >= _betIndexEnd) co_return;
  VolcanoUp();
  if (_betIndexCur == _betIndexEnd) {
    co_await Inline(SettleAfterStep());
  } else {
    co_await Seconds(kRiseIntervalSeconds);
    StartRoutine(VolcanoUpStart());
  }
}

void Slot2_VolcanoHUD::VolcanoState() {
  _volcanoState = std::min(_betIndexEnd, kTopShownLevel);
  for (const Side side : {kLeft, kCenter, kRight}) {
    m_volcanoes[side].cone->Loop(fmt::format("{}Loop", kHeightsOfLevel[_volcanoState][side]));
  }
  // A fall ends one step above its level. At the bottom the step is brought level, so that
  // VolcanoUpDownAni returns at once on a further lowering.
  if (_volcanoState == 0 && _betChanDir < 0) _betIndexCur = 0;
  // Level 4 turns into 5 once it is shown, unless the bet last went down. Step and level move
  // together, so no rise is left to play.
  if (_volcanoState == kTopShownLevel && _betChanDir >= 0) _betIndexCur = _betIndexEnd = kTopLevel;
}

void Slot2_VolcanoHUD::Play(const Animations& animations) {
  for (const Side side : {kLeft, kCenter, kRight}) {
    if (!animations[side].empty()) m_volcanoes[side].cone->Play(animations[side]);
  }
}

// ---- Eruptions, in which a low volcano takes no part

Routine Slot2_VolcanoHUD::VolcanoFire() {
  std::vector<Side> erupting;
  for (const Side side : {kCenter, kRight, kLeft}) {
    const std::string_view height = kHeightsOfLevel[_volcanoState][side];
    if (height == kLow) continue;
    m_volcanoes[side].cone->Play(fmt::format("{}Intro", height));
    erupting.push_back(side);
  }
  co_await Seconds(kRumbleSeconds);
  // The list was made before the pause, so a level that changes meanwhile cannot set fire to a
  // volcano that did not rumble.
  for (const Side side : erupting) m_volcanoes[side].fire->Play("win");
  co_await Seconds(kFireSeconds);
}

// Below level 2 the centre throws for all reels. From level 2 on, reel 0 belongs to the left, reel
// 3 to the right and the others to the centre. At level 2 the left one is still low, so a wild for
// reel 0 passes with its pause but no throw.
Routine Slot2_VolcanoHUD::VolcanoExplosionWild(std::vector<int> target) {
  for (const int reel : target) {
    for (const Volcano& volcano : m_volcanoes) volcano.wild->GetNode().SetLocalPosition(kWildRest);
    const Side above = reel == 0 ? kLeft : reel == 3 ? kRight : kCenter;
    const Side side = _volcanoState < 2 ? kCenter : above;
    if (const std::string_view height = kHeightsOfLevel[_volcanoState][side]; height != kLow) {
      m_volcanoes[side].cone->Play(fmt::format("{}Win", height));
      ThrowWild(side);
    }
    co_await Seconds(Random::Range(0.1f, 0.2f));
  }
}

// The centre erupts as a high volcano whatever the level, even at level 0, where it stands at mid.
// The VolcanoState call at the end gives it back its own height.
Routine Slot2_VolcanoHUD::VolcanoExplosion() {
  m_volcanoes[kCenter].cone->Play("highWin");
  m_volcanoes[kCenter].fire->Play("win");
  co_await Seconds(kFireSeconds);
  ThrowWild(kCenter);
  co_await Seconds(kRumbleSeconds);
  VolcanoState();
}

void Slot2_VolcanoHUD::ThrowWild(Side side) {
  Skeleton& wild = *m_volcanoes[side].wild;
  wild.Play("down");
  MoveYTo(wild.GetNode(), kWildPeakY, kWildFlightSeconds);
}

}  // namespace lumora
