// The win display, the multiplier step, the replay of the pays, and the boxes and line colours
// that they light.

#include "games/slot13/slot13.h"
#include "games/slot13/slot13_popups.h"
#include "platform/base/color.h"
#include "slot/engine/paylines/paylines.h"

namespace lumora {
namespace {

constexpr Color kRed{1, 0, 0, 1};

// The multipliers that a hammer may carry, in the order of their sounds.
constexpr Coins kMultiples[] = {2, 3, 4, 10};

}  // namespace

// A later pay overrides an earlier one: line pays multiplied by 3 and then 10 give 10, and in the
// other order 3. A multiplier outside the table is passed over.
Coins Slot13::GetMultiple() const {
  Coins multiple = 1;
  if (!model->spinResult) return multiple;
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    if (pay.line < 0) continue;
    if (std::ranges::count(kMultiples, static_cast<Coins>(pay.multiply)) > 0) {
      multiple = pay.multiply;
    }
  }
  return multiple;
}

Routine Slot13::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;

  const bool hasHits = ShowHits(spinData);
  if (hasHits) ShowHitBox(HitCellsOf(spinData));
  // Asked before the display mode, so a multiplied win is told in two stages even where
  // WinDisplayFor() would not give the full display.
  if (GetMultiple() >= 2) {
    ShowMultipliedWin(spinData);
  } else if (WinDisplayFor(spinData) == WinDisplay::Full) {
    CountUpWin(WinAmountsOf(spinData));
  }
  if (hasHits) co_await Inline(HoldStep());
  DoSkipHitAllSymbols();
}

// Told also over a big win, whose popup follows the display here.
void Slot13::ShowMultipliedWin(const SpinResult& result) {
  // Both stages come from one calculation; the amounts before the multipliers are asked for unless
  // the multiply animation is off.
  ReportTwoStageWin(CalcTwoStageWin(
      result, {.winCoinsType = winCoinsType,
               .beforeMultipliers = multiplyType != ResultMultiplyAnimationType::NONE,
               .runTotal = RunTotal()}));
  instantWinCoinHUD->ShowMultipleInstantWinCoins(result.totalOriWinCoin, result.totalWinCoin);
  PlaySFX(MultiplierSound(GetMultiple()), {.delay = kWildSoundDelay});

  // The win sound repeats without end, so the second call must stop it. It falls one count's
  // length later, when the stop sound takes over.
  DelayCall(kSecondStageDelay, {this, [this] { PlaySFX(winSFX, {.repeat = kEndlessRepeat}); }});
  DelayCall(kSecondStageDelay + kSecondStageCount, {this, [this] {
                                                      StopSFX(winSFX);
                                                      PlaySFX(winStopSFX);
                                                    }});
}

SFXAudioClipInfo Slot13::MultiplierSound(Coins multiple) const {
  // The position in the table is the sound's index: 2 gives 0, 4 gives 2 and 10 gives 3. The
  // caller has checked for at least 2, and GetMultiple() gives nothing else outside the table but
  // 1, so the value is found.
  const auto* found = std::ranges::find(kMultiples, multiple);
  return SoundAt(Sounds("WildSymbolSFX"), static_cast<int>(found - std::begin(kMultiples)));
}

// The two-stage win has told the amounts, so the hammers only light.
void Slot13::ShowMultiplier(const MultiplyData& data, WinAmounts& /*amounts*/) {
  data.symbol->SetState(SymbolState::MULTIPLY,
                        MultiplyLookOf(data.multiplyValue, convertMultiplyValueToStateIndexList));
}

Routine Slot13::MultiplyStep(std::vector<MultiplyData> lit, std::optional<MultiplyGroups> groups) {
  // With the ALL animation the win is reported before the hammers light, while SYMBOL draws every
  // line first.
  if (multiplyType == ResultMultiplyAnimationType::ALL && m_CurrentSpinResult) {
    OnWinSpin(m_CurrentSpinResult->totalEarnCoin);
  }
  if (multiplyType == ResultMultiplyAnimationType::SYMBOL) DrawPaylinesAll();
  co_await Inline(VeskSlotMachine::MultiplyStep(std::move(lit), std::move(groups)));
}

Routine Slot13::ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) {
  // The boxes need the pay's cells, so this stands before the pay is moved into the base call.
  // Boxes narrow to this pay, but red goes to all multiplied lines.
  ShowHitBox(pay.reelPositionList);
  SetMultiplePaylineColor(PAYLINE_COLOR::RED);
  co_await Inline(VeskSlotMachine::ReplayPay(std::move(pay), delay, showHighlightPanel));
}

void Slot13::ShowHitBox(const RowsByReel& rows) {
  if (model->isFreeSpinStart.Get() || model->isExtraFreeSpinStart.Get()) return;
  HideHitbox();
  // Rows {1}, {} and {0, 2} light one box on the first reel, none on the second and two on the
  // third. The box tree must have a child for each cell named.
  for (int reel = 0; reel < rows.size(); ++reel) {
    for (const int row : rows[reel]) {
      Node& box = HitBoxs->Child(reel).Child(row);
      // Reset before it is shown, so a box lit again for the next pay starts its animation afresh.
      if (const Ref<Skeleton> animation = box.Get<Skeleton>()) animation->Reset();
      box.SetActive(true);
    }
  }
}

void Slot13::HideHitbox() {
  for (Node* reel : HitBoxs->Children()) {
    for (Node* box : reel->Children()) box->SetActive(false);
  }
}

void Slot13::SetMultiplePaylineColor(PAYLINE_COLOR color) {
  const Ref<Paylines> drawer = m_paylines.As<Paylines>();
  if (!drawer) return;
  // A reference, so the changes reach the drawer's own colours.
  std::vector<Color>& colors = drawer->colors;
  if (color == PAYLINE_COLOR::WHITE) {
    std::ranges::fill(colors, kWhite);
    return;
  }
  if (!model->spinResult) return;
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    // A pay of 300 that was 100 turns its line red; an unchanged pay leaves the colour alone. The
    // range check keeps pays without a line, or beyond the colour list, from indexing it.
    if (pay.pay != pay.oriPay && pay.line >= 0 && pay.line < std::ssize(colors)) {
      colors[pay.line] = kRed;
    }
  }
}

}  // namespace lumora
