/*
 * Supplies the parts of game 35 that its popups, win display, pick board and wheel screen do not
 * take from their base classes. The board turns a tile id into one of its buttons and sends a pick
 * from code through the same click handler as a button. What a pick reveals comes from the order
 * drawn for the server's kind, not from the tile. The wheel screen only binds its nodes; Slot35
 * moves them.
 */
#include "games/slot35/slot35_popups.h"

#include "framework/counting/animated_number_count.h"
#include "games/slot35/slot35.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kSwell = 1.1f;
constexpr float kSwellSeconds = 0.16f;
constexpr float kCountOnSeconds = 0.58f;
// The second pulse holds for 0.58 + 0.66 = 1.24 s: the amount finishes counting and then stands
// for 0.66 s before it settles.
constexpr float kAfterCountOn = 0.66f;
// It swells, counts on to the multiplied amount, and settles back.
constexpr CountingOnInstantWinHUD::Pulse kPulses[] = {
    {.scale = kSwell, .seconds = kSwellSeconds, .hold = kSwellSeconds},
    {.scale = kSwell, .hold = kCountOnSeconds + kAfterCountOn, .countsOn = true},
    {.scale = 1, .seconds = kSwellSeconds, .hold = kSwellSeconds}};

constexpr int kTileIdGroup = 10;

}  // namespace

LUMORA_COMPONENT(Slot35_FreespinsPopup);
LUMORA_COMPONENT(Slot35_FreeSpinsResultPopup);
LUMORA_COMPONENT(Slot35_JackpotPopup);
LUMORA_COMPONENT(Slot35_InstantWinCoinHUD);
LUMORA_COMPONENT(Slot35_JackpotHUD);
LUMORA_COMPONENT(Slot35_PickBoard);
LUMORA_COMPONENT(Slot35_WheelBonusGame);

CountingOnInstantWinHUD::Style Slot35_InstantWinCoinHUD::GetStyle() const {
  return {.effect = "bg_numEff", .countOnSeconds = kCountOnSeconds, .pulses = kPulses};
}

// ---- The tiles

std::vector<int> Slot35_PickBoard::MakeResultQueue(int jackpotType) {
  // An unknown kind gives an empty order, and PickTile then refuses each pick.
  return Slot35::DrawRevealOrder(jackpotType);
}

std::string Slot35_PickBoard::AnimationFor(const std::string& name, int tier) const {
  // Indexed by kind and named small wheels x multiplier, so the order must match the tables in
  // Slot35::BonusOf.
  static constexpr const char* kRevealOfKind[Slot35::kKinds] = {"2x1", "3x1", "1x2", "3x2"};
  if (name != revealName || tier < 0 || tier >= Slot35::kKinds) return name;
  return kRevealOfKind[tier];
}

// The buttons go by rows of the board, a tile of each group in a row.
Ref<Button> Slot35_PickBoard::TileOf(int index) const {
  const int group = index / kTileIdGroup;
  const int place = index % kTileIdGroup;
  if (group < 1 || group > kGroups || place < 1 || place > kTilesInGroup) return {};
  // Id 52 is group 5, place 2: (2 - 1) * 8 + (5 - 1) = button 12. Ids 11 to 83 thus cover buttons
  // 0 to 23.
  const int button = (place - 1) * kGroups + (group - 1);
  return button < std::ssize(m_Buttons) ? m_Buttons[button] : Ref<Button>();
}

bool Slot35_PickBoard::IsPicked(int index) const {
  const Ref<Button> tile = TileOf(index);
  // A picked tile is known by its button's node being switched off, which counts only while the
  // board is ready.
  return tile && IsMinigameReady() && !tile->GetNode().IsActiveSelf();
}

bool Slot35_PickBoard::PickTile(int index) {
  const Ref<Button> tile = TileOf(index);
  if (!tile || !IsMinigameReady() || resultQueue().empty() || !tile->GetNode().IsActiveSelf()) {
    return false;
  }
  OnButtonClick(tile, /*bPlaySFX=*/true);
  return true;
}

void Slot35_PickBoard::StopWinSound() const { StopSFX(PickWin); }

// ---- The wheels

void Slot35_WheelBonusGame::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("group", group);
  b.Field("largeWheelBg", largeWheelBg);
  b.Field("largeWheel", largeWheel);
  b.Field("wheelIntro", wheelIntro);
  b.Field("selectMark", selectMark);
  b.Field("bonusTotalSkel", bonusTotalSkel);
  b.Field("bonusTotalImage", bonusTotalImage);
  b.Field("light", light);
  b.Field("arrow", arrow);
  b.Field("totalText", totalText);
  b.Field("smallWheels", smallWheels);
}

}  // namespace lumora
