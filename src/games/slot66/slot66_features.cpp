// The coin respin with its picks and payout, and the clock: the wilds' flights and the wheel.
#include "framework/sound/sound_manager.h"
#include "games/slot66/slot66.h"
#include "games/slot66/slot66_board.h"
#include "games/slot66/slot66_displays.h"
#include "games/slot66/slot66_wheel.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"

namespace lumora {
namespace {

// Runs the coin respin from its introduction to its paid end, and the clock from a wild's landing
// to the wheel's last turn. The run flags pick what a coin respin result does, and a payout opens
// the mysteries before it walks the board in stop order. Wild flights run beside the result; the
// one marked last sets bAllWildEXComplete, which the wheel awaits for a limited time. Both payouts
// keep a running win for the display and replace it with the server's figure where they differ.
// m_IsStepSkip carries the player's stop and is cleared so that it ends one step only.
constexpr float kCounterResetWait = 1.5f;
constexpr float kOtherRespinWait = 0.5f;
constexpr float kPickTimeout = 30;
constexpr float kFlightStart = 0.2f;
constexpr float kFlightShortest = 0.5f;
constexpr float kFlightLongest = 0.7f;
constexpr float kFlightShrink = 0.5f;
constexpr float kFlightRest = 0.6f;
constexpr float kWildsArriveWithin = 1;
constexpr float kFullClockShow = 3;
constexpr float kWheelIntro = 1;
constexpr float kWheelTimeout = 30;
constexpr float kPrizeLandingShow = 3.066f;
constexpr float kFeatureLandingWait = 0.5f;
constexpr int kJackpotSegmentOffset = 4;  // A jackpot segment's value + 4 is its tier.

// The tier is also the index into the answer's progs, the jackpot display and JACKPOT_TYPE, so the
// order of these cases matters; -1 tells the payout that the symbol is no jackpot.
int JackpotTierOf(int id) {
  switch (id) {
    case Slot66::SYMBOL_INDEX_BUCKS_GRAND: return 0;
    case Slot66::SYMBOL_INDEX_BUCKS_MAJOR: return 1;
    case Slot66::SYMBOL_INDEX_BUCKS_MINOR: return 2;
    case Slot66::SYMBOL_INDEX_BUCKS_MINI: return 3;
    default: return -1;
  }
}

// A multiplier of 3 gives look 1 and 5 gives look 2; any other value, a missing 0 included, falls
// back to look 0.
int MultiplierLook(int64_t k) { return k == 3 ? 1 : (k == 5 ? 2 : 0); }

}  // namespace

// ---- The coin respin

Symbol* Slot66::BoardSymbol(int cell) const {
  // On the coin board each cell is a reel of its own, so a cell number serves as the reel index
  // and its symbol is at row 0. Null means a cell outside the current reels or a reel without
  // symbols, and callers must check for it.
  if (cell < 0 || cell >= m_ReelController->GetCount()) return nullptr;
  Reel& reel = m_ReelController->GetReel(cell);
  return reel.activeSymbolCount() > 0 ? &reel.GetSymbol(0, /*includeSticky=*/true) : nullptr;
}

Routine Slot66::CoinRespinCoroutine(SpinResult spinData) {
  // The start flag is also set when a running respin starts its count again; IsProtoNext tells the
  // two apart. Only a true start plays the introduction.
  if (model->isFreeSpinStart.Get() && !IsProtoNext()) {
    if (!Slot66_wheelHitDataList.empty()) {
      retriggerCoinRespin_ = true;  // From the wheel: the first respin spins every cell.
    } else {
      co_await Inline(ShowBucksSymbols());
    }
    co_await Inline(IntroduceFeature(FEATURE_TYPE::COIN_RESPIN));
  } else if (model->isFreeSpinStart.Get()) {
    if (!spinData.paylineHitDataList || spinData.paylineHitDataList.empty()) {
      ShowFreeSpinCounts();  // The count starts again.
      if (ClockHUD) ClockHUD->BucksSpinCountAni();
      PlayExtraSFX();
      co_await Seconds(kCounterResetWait);
    } else {
      retriggerCoinRespin_ = true;  // The board is paid, and a new one starts empty.
      co_await Inline(CoinRespinResultCoroutine(spinData));
      // The same switch as in IntroduceFeature decides whether the counters change before or after
      // the popup.
      if (activeFreespinHudAfterPopup) {
        co_await Inline(OpenRetriggerPopup());
        ShowFreeSpinCounts();
      } else {
        ShowFreeSpinCounts();
        co_await Inline(OpenRetriggerPopup());
      }
      co_await Seconds(freeSpinStartDelay);
    }
  } else if (model->isFreeSpinEnd.Get()) {
    co_await Inline(CoinRespinResultCoroutine(spinData));
    // The line wins are added to what the board earned, the same sum that the payout shows at its
    // end. It is credited only after the popup has closed and the normal mode is back.
    const Coins total = Slot66_totalWinCoinExceptNotExistLine + spinData.totalEarnCoin;
    co_await Inline(OpenCoinRespinResultPopup(total));
    SetFreespins(false, 0, 0);
    SetMode(normalMode);
    EarnCoin(total);
    co_await Seconds(freeSpinEndDelay);
  } else {
    co_await Seconds(kOtherRespinWait);
  }
}

// The coins of the main reels that started the coin respin.
Routine Slot66::ShowBucksSymbols() {
  ResetSymbols(false);
  auto rows = RowsByReel::OfSize(m_ReelController->GetCount());
  for (int r = 0; r < m_ReelController->GetCount(); ++r) {
    const Reel& reel = m_ReelController->GetReel(r);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      if (HasBit(reel.GetSymbol(row, true).ID(), SYMBOL_INDEX_COINRESPIN_BUCKS)) {
        rows[r].push_back(row);
      }
    }
  }
  ShowHighlightPanel();
  m_ReelController->SetSymbolsStateOnAllReels(rows, SymbolState::HIT, SymbolState::NO_HIT);
  PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime);
}

// The board is paid in its stop order: coins and jackpots, then multipliers on what those
// came to, then retriggers; the server's figures have the last word.
Routine Slot66::CoinRespinResultCoroutine(SpinResult spinData) {
  // BoardSymbol reads the current reels while the stop order comes from the coin board, so a frame
  // is given for the board to become current.
  if (m_ReelController.Get() != CoinRespinReel->reels().Get()) co_await NextFrame();
  co_await Seconds(winDurationTime);
  // Two sums run side by side: winStep starts from the line wins and feeds the win display, while
  // board starts from zero and feeds the counter in the clock's place.
  Coins winStep = Slot66_totalWinCoinExceptNotExistLine;
  const Extras extras = spinData.extras;
  // With so few extras there is no board to walk: the line wins are shown and nothing below runs.
  if (extras.size() < kMysteryMask) {
    PlayWinAndStopSFXSequence();
    ShowInstantWinCoins(winStep, winDurationTime);
    OnWinSpin(winStep, 0);
    co_await Seconds(winDurationTime);
    co_return;
  }
  Coins board = 0;
  if (ClockHUD) ClockHUD->SetCoinRespinWinCount(0, winDurationTime, false);
  // The mysteries must be open before the passes below, which go by the symbols now on the board;
  // a coin out of a mystery is paid like any other.
  co_await Inline(MystersyBucksCoroutine(spinData));

  const auto& cells = *CoinRespinReel->reels();
  const int count = cells.GetCount();
  const auto idAt = [this](int cell) {
    const Symbol* symbol = BoardSymbol(cell);
    return symbol ? symbol->ID() : 0;
  };
  int last = -1;
  for (int s = 0; s < count; ++s) {
    const int id = idAt(cells.GetReelStopSeq(s));
    // Remembers the last coin or jackpot in stop order. Its wait cannot be cut short, so the
    // multipliers never start on top of its animation.
    if (id == SYMBOL_INDEX_BUCKS_PRICE || HasBit(id, SYMBOL_INDEX_BUCKS_JACKPOT)) last = s;
  }

  const auto countTo = [this, &winStep, &board](bool pulse) {
    if (ClockHUD) ClockHUD->SetCoinRespinWinCount(board, winDurationTime, pulse);
    OnWinSpin(winStep, winDurationTime);
  };
  for (int s = 0; s < count; ++s) {
    // Cleared for each cell, so one stop shortens one coin's wait and not the rest of the board's.
    m_IsStepSkip = false;
    const int cell = cells.GetReelStopSeq(s);
    Symbol* symbol = BoardSymbol(cell);
    if (!symbol) continue;
    const int id = symbol->ID();
    if (id == SYMBOL_INDEX_BUCKS_PRICE) {
      // A missing or negative value counts as 0, so the running sums never go down.
      const Coins value =
          static_cast<Coins>(std::max<int64_t>(extras.Get(kValuesStart + cell, 0), 0));
      symbol->SetState(SymbolState::HIT);
      winStep += value;
      board += value;
      countTo(false);
      PlaySound("BuckPrizeSFX");
      if (s == last) {
        co_await Seconds(symbolAnimationTime);
      } else {
        co_await Inline(WaitUntilSkip(symbolAnimationTime));
      }
    } else if (const int tier = JackpotTierOf(id); tier >= 0) {
      symbol->SetState(SymbolState::HIT);
      const Coins amount = spinData.progs.Get(tier, 0);
      if (amount != 0) {
        winStep += amount;
        board += amount;
        co_await Inline(JackpotCoroutine(tier, amount, winStep, board));
        if (s == last) co_await Seconds(winDelayTime);
      } else if (s == last) {
        co_await Seconds(symbolAnimationTime);
      } else {
        co_await Inline(WaitUntilSkip(symbolAnimationTime));
      }
      // The symbol is looked up again, as the waits above give the board time to change under the
      // old pointer.
      if (Symbol* shown = BoardSymbol(cell)) {
        Node& node = shown->GetNode();
        if (node.ChildCount() > 1) {
          if (const Ref<Skeleton> look = node.Child(1).Get<Skeleton>()) look->Reset();
        }
        shown->SetState(SymbolState::NORMAL);
      }
    }
  }

  // Fixed before the first multiplier, so every multiplier is given the same sum of coins and
  // jackpots beside the running board. That is why this pass has to follow the whole coin pass.
  const Coins base = board;
  for (int s = 0; s < count; ++s) {
    const int cell = cells.GetReelStopSeq(s);
    Symbol* symbol = BoardSymbol(cell);
    if (!symbol || symbol->ID() != SYMBOL_INDEX_MYSTERY_MULTIPLYER) continue;
    const int64_t k = extras.Get(kValuesStart + cell, 0);
    const Coins gain = MultiplierGain(base, board, k);
    board += gain;
    winStep += gain;
    countTo(true);
    PlaySound("BuckMultiplyerSFX");
    symbol->SetState(SymbolState::HIT, MultiplierLook(k));
    co_await Seconds(winDurationTime + winDelayTime);
  }
  for (int s = 0; s < count; ++s) {
    Symbol* symbol = BoardSymbol(cells.GetReelStopSeq(s));
    if (!symbol || symbol->ID() != SYMBOL_INDEX_MYSTERY_RETRIGGER) continue;
    symbol->SetState(SymbolState::HIT);
    PlaySound("BuckRetriggerSFX");
    co_await Seconds(winDurationTime + winDelayTime);
  }
  // Lights the paid symbols and the opened mysteries together for a last look. Jackpots were set
  // back to normal after their award, so they are lit again here.
  for (int s = 0; s < count; ++s) {
    const int cell = cells.GetReelStopSeq(s);
    Symbol* symbol = BoardSymbol(cell);
    if (!symbol) continue;
    const int id = symbol->ID();
    if (id == SYMBOL_INDEX_BUCKS_PRICE || id == SYMBOL_INDEX_MYSTERY_RETRIGGER) {
      symbol->SetState(SymbolState::HIT, 0);
    } else if (HasBit(id, SYMBOL_INDEX_BUCKS_JACKPOT)) {
      symbol->SetState(SymbolState::HIT, 1);
    } else if (id == SYMBOL_INDEX_MYSTERY_MULTIPLYER) {
      symbol->SetState(SymbolState::HIT, MultiplierLook(extras.Get(kValuesStart + cell, 0)));
    }
  }
  PlaySound("BuckPrizeSFX");
  co_await Seconds(symbolAnimationTime);

  // If the steps came to 1,150 and the server says 1,200, the display jumps to 1,200 with no
  // count. The clock's counter gets the earned coins alone, as it never included the line wins.
  const Coins server = Slot66_totalWinCoinExceptNotExistLine + spinData.totalEarnCoin;
  if (server != winStep) {
    if (ClockHUD) ClockHUD->SetCoinRespinWinCount(spinData.totalEarnCoin, 0, false);
    OnWinSpin(server, 0);
  }
}

// The player opens the mysteries one by one; a stop opens the next, and so does half a minute
// of waiting.
Routine Slot66::MystersyBucksCoroutine(SpinResult spinData) {
  const auto& cells = *CoinRespinReel->reels();
  std::vector<int> picks;
  // Picks left from an earlier board would open cells at once.
  PickOnData.assign(kCells, false);
  for (int s = 0; s < cells.GetCount(); ++s) {
    const int cell = cells.GetReelStopSeq(s);
    Symbol* symbol = BoardSymbol(cell);
    const bool mystery = symbol && symbol->ID() == SYMBOL_INDEX_MYSTERY;
    if (symbol) symbol->SetState(mystery ? SymbolState::ETC_1 : SymbolState::NORMAL);
    if (cell < std::ssize(PickButtons) && PickButtons[cell]) {
      // From here on an interactable button means a mystery that is still closed: isOpen reads
      // this flag, and opening a cell clears it. A cell without a button counts as open, so the
      // loop cannot wait for it forever.
      PickButtons[cell]->SetInteractable(mystery);
      PickButtons[cell]->GetNode().SetActive(mystery);
    }
    if (mystery) picks.push_back(cell);
  }
  if (picks.empty()) co_return;
  // Counts down as mysteries open: with three picks the endless sound stops when the third begins
  // to open, not when its animation is over.
  int waiting = static_cast<int>(picks.size());
  PlaySound("BuckMysterySFX", {.repeat = kEndlessRepeat});
  CoinRespinReel->SetHighLightPanel(true);
  co_await Seconds(winDurationTime);

  if (PickRoot) PickRoot->SetActive(true);
  // A stop pressed before the picks were offered must not open the first one.
  m_IsStepSkip = false;
  float waited = 0;
  const auto isOpen = [this](int cell) {
    return cell >= std::ssize(PickButtons) || !PickButtons[cell] ||
           !PickButtons[cell]->Interactable();
  };
  for (;;) {
    bool allOpen = true;
    for (const int cell : picks) {
      if (!isOpen(cell)) {
        if (PickOnData[cell] || m_IsStepSkip || waited > kPickTimeout) {
          if (--waiting == 0) StopSound("BuckMysterySFX");
          // The buttons' root is off while a mystery opens, which keeps a second pick out of the
          // middle of the reveal.
          if (PickRoot) PickRoot->SetActive(false);
          PickOnData[cell] = true;
          PlaySound("BuckMysteryPickSFX");
          co_await Inline(OpenMystery(cell, spinData));
          if (cell < std::ssize(PickButtons) && PickButtons[cell]) {
            PickButtons[cell]->SetInteractable(false);
            PickButtons[cell]->GetNode().SetActive(false);
          }
          // Both are cleared after each reveal, so one stop opens one mystery and the next gets a
          // fresh time limit.
          m_IsStepSkip = false;
          waited = 0;
          if (PickRoot) PickRoot->SetActive(true);
        } else {
          allOpen = false;
          waited += Clock::SmoothDelta();
        }
      }
      co_await NextFrame();
    }
    if (allOpen) break;
  }
  // OpenMystery puts the final symbol in place winDelayTime after it returns. This equal wait lets
  // the last replacement land before the payout reads the board.
  co_await Seconds(winDelayTime);
  CoinRespinReel->SetHighLightPanel(false);
  if (PickRoot) PickRoot->SetActive(false);
}

// What a mystery hides turns up on it, and takes its place a moment later.
Routine Slot66::OpenMystery(int cell, SpinResult spinData) {
  // The extras hold the hidden ids by cell first and, from kValuesStart on, the values in the same
  // cell order.
  const int64_t id = spinData.extras.Get(cell, 0);
  const int64_t value = spinData.extras.Get(kValuesStart + cell, 0);
  Symbol* mystery = BoardSymbol(cell);
  if (!mystery) co_return;
  int becomes = 0;
  int look = 0;
  if (id == SYMBOL_INDEX_MYSTERY_RETRIGGER) {
    mystery->SetState(SymbolState::ETC_2, 5);
    becomes = SYMBOL_INDEX_MYSTERY_RETRIGGER;
  } else if (id == SYMBOL_INDEX_MYSTERY_MULTIPLYER) {
    look = MultiplierLook(value);
    // Index 0 of this state belongs to the coin, so the multipliers move up by one: a multiplier
    // of 5 has look 2 and plays index 3.
    mystery->SetState(SymbolState::ETC_2, look + 1);
    becomes = SYMBOL_INDEX_MYSTERY_MULTIPLYER;
  } else if (id == SYMBOL_INDEX_BUCKS_PRICE) {
    SetSymbolBet(mystery, PrizeOf(value), /*bPlayTrans=*/true);
    mystery->SetState(SymbolState::ETC_2, 0);
    becomes = SYMBOL_INDEX_BUCKS_PRICE;
  } else {
    // Any other id leaves the mystery as it is.
    co_return;
  }
  co_await Seconds(winDurationTime);
  // The change is scheduled, not awaited. It keeps the cell number instead of the symbol and
  // checks the reel count again, because the reels in use may be different when it runs.
  DelayCall(winDelayTime, {this, [this, cell, becomes, look, value] {
                             if (cell >= m_ReelController->GetCount()) return;
                             Reel& reel = m_ReelController->GetReel(cell);
                             // BoardSymbol includes sticky symbols, so one left here could be
                             // found in place of the revealed symbol.
                             if (reel.IsStickySymbol(0)) reel.RemoveStickySymbol(0);
                             Symbol& shown = reel.SetSymbol(0, becomes);
                             // This is the symbol just set and not the mystery that showed the
                             // prize, so the prize is written once more, without the transition.
                             if (becomes == SYMBOL_INDEX_BUCKS_PRICE)
                               SetSymbolBet(&shown, PrizeOf(value), false);
                             shown.SetState(SymbolState::NORMAL,
                                            becomes == SYMBOL_INDEX_MYSTERY_MULTIPLYER ? look : 0);
                           }});
}

// ---- The clock

void Slot66::OnAppearSymbol(Symbol& symbol) {
  if (symbol.ID() != SYMBOL_INDEX_WILD || !ClockHUD) return;
  const Vec3 clock = ClockHUD->GetNode().WorldPosition();
  // Nobody waits for the flight; the Ref is what the routine holds on to the symbol by.
  StartRoutine(MoveWildFX(Ref<Symbol>(&symbol), clock.x, clock.y));
}

// A wild flies into the clock; the result's last wild sets the gauge as it arrives. Each flight
// lands and gives its object back, however many are in the air.
Routine Slot66::MoveWildFX(Ref<Symbol> symbol, float to_x, float to_y) {
  if (!m_FloatingObjectPool || !symbol) co_return;
  // Wilds fly in the base game, where both flags are off, and on the spin that starts a run, where
  // both are on. During the rest of a run the gauge is only set, without animation.
  if (model->isFreeSpin.Get() != model->isFreeSpinStart.Get()) {
    if (ClockHUD) ClockHUD->SetGauge(model->gauge.Get(), false);
    co_return;
  }
  bool last = false;
  if (const Ref<Reel> reel = FindReelOf(*symbol); reel && reel->index() == lastWildReel) {
    // Turns the strip position into a row counted the other way round: with three active rows, a
    // symbol at the stop index is row 2 and one two places further is row 0.
    const int row = reel->activeSymbolCount() - 1 -
                    (symbol->reelStripsIndex - reel->GetReelStripsStopSymbolIndex());
    last = row == lastWildIndex;
  }
  const Ref<Skeleton> flyer = m_FloatingObjectPool->Get();
  if (!flyer) co_return;
  const Ref<Node> object = flyer->GetNode();
  object->SetParent(FloatingFXRoot ? FloatingFXRoot : Ref<Node>(GetNode()));
  const Vec3 from = symbol->GetNode().WorldPosition();
  object->SetWorldPosition({from.x, from.y, 0});
  // Taken before the flight, since the shrink below leaves nothing to restore from.
  const Vec3 scale = object->LocalScale();
  const float duration = Random::Range(kFlightShortest, kFlightLongest);
  object->SetActive(true);
  co_await Seconds(kFlightStart);
  if (object) MoveTo(object, {to_x, to_y, 0}, duration, Space::World).Ease(Ease::InSine);
  co_await Seconds(duration);
  if (last) {
    if (ClockHUD) {
      // A gauge of 0 at this point is drawn as a full clock, not an empty one: 1200 points at 0.3
      // degrees are one whole turn of the needle.
      if (model->gauge.Get() == 0) {
        ClockHUD->SetGaugeMax();
      } else {
        ClockHUD->SetGauge(model->gauge.Get(), true);
      }
    }
    PlaySound("GaugeAniSFX");
    bAllWildEXComplete = true;
  }
  if (object) ScaleTo(object, Vec3(0), kFlightShrink);
  // The rest outlasts the shrink, 0.6 s against 0.5 s, so the object has finished shrinking when
  // it is switched off, scaled back and returned.
  co_await Seconds(kFlightRest);
  if (!object) co_return;
  object->SetActive(false);
  object->SetLocalScale({scale.x, scale.y, object->LocalScale().z});
  m_FloatingObjectPool->Return(flyer);
}

// The wheel turns once for each landing of the answer, the ordinary ones in a random order,
// and ends on the landing that pays a jackpot or leads into the answer's feature.
Routine Slot66::StartMinigame(SpinResult spinData) {
  WheelPlan plan = PlanWheel(Slot66_wheelHitDataList);
  // Without a final landing there is no wheel, and the result goes on as if nothing happened.
  if (!plan.final || !WheelMinigame) co_return;
  SoundManager::Instance().StopBGM();
  std::vector<Slot66_WheelHitInfo> landings = std::move(plan.ordinary);
  // Each place swaps with one drawn from itself onward. The final landing is added only after the
  // shuffle, so it stays last.
  for (int i = 0; i + 1 < std::ssize(landings); ++i) {
    std::swap(landings[i], landings[Random::Range(i, static_cast<int>(landings.size()))]);
  }
  landings.push_back(*plan.final);

  // The slowest flight arrives 0.2 + 0.7 = 0.9 s after it starts, within this limit of one second.
  // The limit also lets the wheel begin when no flight reports its arrival.
  for (float waited = 0; !bAllWildEXComplete && waited < kWildsArriveWithin;
       waited += Clock::Delta()) {
    co_await NextFrame();
  }
  Coins stepWin = spinData.totalWinCoinExceptNotExistLine;
  if (ClockHUD) ClockHUD->SetClockWinUI();
  PlaySound("GaugeMaxSFX");
  co_await Seconds(kFullClockShow);
  Restart(ClockSpinIntro, "intro3");
  PlaySound("EndingSFX");
  co_await Seconds(kWheelIntro);

  PlaySound("WheelIntroSFX");
  // The wheel's callback shares this index, so it stays valid even if the callback outlives the
  // routine's frame. -1 stands for no landing yet.
  auto landed = std::make_shared<int>(-1);
  WheelMinigame->StartMinigame(landings, [landed](int index) { *landed = index; });
  m_IsStepSkip = false;
  float waited = 0;
  bool musicOn = false;
  Coins total = stepWin;
  using STATUS = Slot66_WheelMinigame::STATUS;
  for (bool done = false; !done;) {
    switch (WheelMinigame->wheelStatus()) {
      case STATUS::READY:
        if (waited > kWheelTimeout || m_IsStepSkip) {
          WheelMinigame->SpinWheel();
          m_IsStepSkip = false;
          waited = 0;
        } else {
          waited += Clock::Delta();
        }
        break;
      case STATUS::SPINNIG:
        // The wheel stays in this status for many frames, but the endless loop may start only
        // once.
        if (!musicOn) {
          PlaySound("ClockSpinBGM", {.repeat = kEndlessRepeat});
          musicOn = true;
        }
        break;
      case STATUS::SPINEND:
        if (*landed >= 0 && *landed < std::ssize(landings)) {
          WheelMinigame->SegmentWin(true);
          const Slot66_WheelHitInfo& hit = landings[*landed];
          const int value = SegmentValue(hit.number);
          const Coins pay = hit.wheelHitInfo.pay;
          // From 1 up the segment pays a prize. From -4 the value names a jackpot, so -4 + 4 = 0
          // is the grand and -1 + 4 = 3 the mini. Anything lower leads to a feature and only holds
          // the picture.
          if (value >= 1) {
            stepWin += pay;
            OnWinSpin(stepWin, 0);
            StartRoutine(PlayWinSFXCoroutineNS());
            co_await Seconds(kPrizeLandingShow);
          } else if (value >= -kJackpotSegmentOffset) {
            stepWin += pay;
            // The wheel's loop gives way to the jackpot's fanfare and starts again after it.
            StopSound("ClockSpinBGM");
            co_await Inline(JackpotCoroutine(value + kJackpotSegmentOffset, pay, stepWin, 0));
            SoundManager::Instance().PauseBGM();
            PlaySound("ClockSpinBGM", {.repeat = kEndlessRepeat});
          } else {
            co_await Seconds(kPrizeLandingShow);
          }
        }
        *landed = -1;
        // Landing, stop and waiting time are cleared before the wheel is made ready, so nothing
        // from this turn can count for the next.
        WheelMinigame->SegmentWin(false);
        m_IsStepSkip = false;
        waited = 0;
        WheelMinigame->SetReady();
        break;
      case STATUS::FIN:
        // On the spin that starts a run the win is held in the run's total; otherwise the answer's
        // own total applies.
        total = model->isFreeSpinStart.Get() ? model->totalFreespinWinCoin.Get()
                                             : spinData.totalWinCoin;
        if (total != stepWin) OnWinSpin(total, 0);
        StopSound("ClockSpinBGM");
        if (ClockHUD) {
          ClockHUD->SetGauge(0, false);
          ClockHUD->StopClockAni();
        }
        Restart(BonusEnding, "intro3");
        PlaySound("EndingSFX");
        co_await Seconds(EndingDelay);
        done = true;
        // Goes straight to the loop's condition, without spending another frame.
        continue;
      default: break;
    }
    co_await NextFrame();
  }
  WheelMinigame->EndMinigame();
  const int finalValue = SegmentValue(plan.final->number);
  // After a jackpot ending, only what exceeds the line wins is weighed for the big-win popup.
  // After a feature landing the normal music stays off, because the feature follows.
  if (finalValue >= -kJackpotSegmentOffset) {
    const Coins won = CoinsLess(total, spinData.totalWinCoinExceptNotExistLine);
    if (IsBigWin(won)) {
      OnWinSpin(spinData.totalWinCoin, 0);
      co_await Inline(OpenBigwinPopup(won));
    }
    PlayNormalBGM();
  } else {
    co_await Seconds(kFeatureLandingWait);
  }
}

}  // namespace lumora
