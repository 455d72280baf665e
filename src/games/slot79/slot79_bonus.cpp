// The coin bonus and the teasers.

#include "framework/sound/sound_manager.h"
#include "games/slot79/slot79.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/app/scene/slot_scene.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/wild_cue.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kLeastPays = 5;
constexpr int kThreeLines = 16;  // More than these set the three-of-a-kind flag.
constexpr int kFourLines = 4;    // More than these set the four-of-a-kind flag,
constexpr int kThreeLinesWithBigWin =
    6;  // as does one with more than these three-lines and a big win.
constexpr int kCoinsForGoodSign = 10;
// Upper bound passed to Random::Range. Draws run from 0 to 99, so a test such as draw <= 39 holds
// for 40 draws in 100.
constexpr int kDraws = 100;
constexpr float kGoodSignReelDelay = 6;
constexpr float kAccelReelDelay = 2;
constexpr float kBeforeGoodSign = 1;
constexpr float kAfterGoodSign = 1;

// Each coin takes both waits, 0.4 s and then 1.1 s, so ten coins hold the routine for 15 s.
constexpr float kBeforeCoinValue = 0.4f;
constexpr float kAfterCoinValue = 1.1f;
constexpr float kGreatCoinVolume = 0.6f;
constexpr float kBonusMusicVolume = 0.3f;
constexpr float kBigCoinEndScale = 1.5f;
constexpr float kAtOnce = 0.01f;

Ref<Skeleton> SkeletonOf(const Ref<Node>& node) { return node ? node->Get<Skeleton>() : nullptr; }

// The value of each coin at once, and its text switched off.
void ClearCoins(const std::vector<Ref<AnimatedNumberCount>>& coins) {
  for (const Ref<AnimatedNumberCount>& coin : coins) {
    // A list may have empty entries. They are skipped rather than removed, because a coin's place
    // in the list is its cell index.
    if (!coin) continue;
    coin->SetNumber(0, /*animation=*/false);
    if (const Ref<Text> text = coin->text()) text->SetEnabled(false);
  }
}

}  // namespace

LUMORA_COMPONENT(Slot79_Bonus);
LUMORA_COMPONENT(Slot79_HitCoins);
LUMORA_COMPONENT(Slot79_ReelSlowdownEventHandler);
LUMORA_COMPONENT(Slot79_ReelAccel);

// ---- The coin bonus

Routine Slot79::OpenBonusPopup(float delayTime, float duration) {
  co_await Seconds(delayTime);
  co_await ShowPopupWith<Slot79_BonusPopup>(SLOT_BONUS_POPUP_ID,
                                            [this, duration](Slot79_BonusPopup& popup) {
                                              popup.Init(duration);
                                              // Only the layer's alpha comes back here. Each
                                              // number stays unseen until PlayHitTheCoin switches
                                              // on its text.
                                              if (m_HitCoins) m_HitCoins->Show();
                                            });
  HideHighlightPanel();
  SoundManager::Instance().PlayBGM(m_BonusBGM, {.volume = kBonusMusicVolume});
  // The strikes are awaited, so the caller resumes only when the last coin has been counted.
  co_await PlayHitTheCoin();
}

// Column by column, each from its top row down, every coin is struck and adds its worth.
Routine Slot79::PlayHitTheCoin() {
  if (!model->spinResult) co_return;
  // A copy, because the routine waits many times below and must keep reading the same spin's coins
  // even if the model's result changes meanwhile.
  const SpinResult result = *model->spinResult;
  PlaySound("BigCoinRaiseSFX");
  if (m_Bonus) co_await m_Bonus->RaiseBigCoin(1);
  const Board board = model->board();
  for (int col = 0; col < board.columns; ++col) {
    for (int row = 0; row < board.rows; ++row) {
      // The extras run row by row from the top while the loops go column by column. With 5
      // columns, column 2 of row 1 is index 2 + 5 * 1 = 7.
      const int index = col + board.columns * row;
      const int64_t value = result.extras.Get(index, 0);
      // A missing entry reads as 0 and, like any value below 1, is no coin: it costs no time and
      // plays nothing.
      if (value < 1) continue;
      const Ref<Symbol> symbol = GetSymbolByExtraIndex(index);
      if (symbol) symbol->SetState(SymbolState::ETC_2);
      Ref<AnimatedNumberCount> coin;
      if (m_HitCoins) {
        // The colour goes by exact worth, not by range: 888 is green, 188 is blue, and every other
        // value, be it 50 or 1000, is red.
        coin = value == kAwesomeCoin ? m_HitCoins->GetCoinGreen(index)
               : value == kGreatCoin ? m_HitCoins->GetCoinBlue(index)
                                     : m_HitCoins->GetCoinRed(index);
      }
      if (coin) {
        // ClearCoins switched this text off, so it has to be enabled again for the count to be
        // seen.
        if (const Ref<Text> text = coin->text()) text->SetEnabled(true);
        coin->SetNumber(value, /*animation=*/true);
      }
      if (value == kAwesomeCoin) {
        // This replaces the ETC_2 state set above, so a coin of 888 ends in a state of its own.
        if (symbol) symbol->SetState(SymbolState::ETC_3);
        PlaySound("AwesomeCoinHitSFX");
      } else if (value == kGreatCoin) {
        PlaySound("GreatCoinHitSFX", {.volume = kGreatCoinVolume});
      } else {
        PlaySound("PlainCoinHitSFX");
      }
      co_await Seconds(kBeforeCoinValue);
      // The big coin grows only after the coin's own number has had its moment. SetNumber adds the
      // value to the running total itself.
      if (m_Bonus) m_Bonus->SetNumber(value);
      co_await Seconds(kAfterCoinValue);
    }
  }
}

// All coin symbols are set to HIT together, unlike the one-by-one strikes, followed by a single
// wait. The wait runs even when there is no result or no coin.
Routine Slot79::CeremonyHitTheCoin(float duration) {
  if (model->spinResult) {
    const Extras extras = model->spinResult->extras;
    for (int index = 0; index < extras.size(); ++index) {
      if (extras[index] <= 0) continue;
      if (const Ref<Symbol> symbol = GetSymbolByExtraIndex(index)) {
        symbol->SetState(SymbolState::HIT);
      }
    }
  }
  co_await Seconds(duration);
}

// The whole win of the spin, once the coins are counted.
Routine Slot79::ShowInstantBonusWinCoin(SpinResult result) {
  using enum ResultHitSymbolsAllType;
  if (hitSymbolsAllType == NONE) co_return;
  const RowsByReel hits = hitSymbolsAllType == PAYLINES ? result.hitReelIndexListExceptNotExistLine
                                                        : result.hitReelIndexList;
  // Two amounts are worked out: `coins` is what this spin won, and `shown` is what OnWinSpin
  // receives. In free spins, or in a respin that keeps its wins, `shown` follows the run's total;
  // elsewhere both are the same.
  const bool inFreeSpins = model->isFreeSpin.Get();
  const bool inKeptRespin = model->isRespin() && keepWinCoinWhileRespin;
  const Coins runTotal = inFreeSpins    ? model->totalFreespinWinCoin.Get()
                         : inKeptRespin ? model->totalRespinWinCoin.Get()
                                        : 0;
  Coins coins = result.totalEarnCoin;
  Coins shown = coins;
  if (multiplyType != ResultMultiplyAnimationType::NONE) {
    coins = result.totalOriWinCoin;
    shown =
        inFreeSpins || inKeptRespin ? CoinsLessPlus(coins, result.totalWinCoin, runTotal) : coins;
  } else if (inFreeSpins || inKeptRespin) {
    shown = runTotal;
  }
  // With a run total of 300 and a spin that wins 0, a free spin makes neither call, while a kept
  // respin still passes 300 to OnWinSpin.
  if (shown > 0 && (coins > 0 || !inFreeSpins)) OnWinSpin(shown);
  if (coins > 0) ShowInstantWinCoins(coins);
  // With neither hits nor a jackpot there is nothing to hold the screen for, so the wait is left
  // out.
  if (!hits && result.jackpot < 1) co_return;
  co_await WaitUnlessSkipped(winDurationTime + winDelayTime);
}

int Slot79::GetCountHitBonus() const {
  if (!model->spinResult) return 0;
  const Extras& extras = model->spinResult->extras;
  // Coins are counted, not summed: 888 and 5 make 2. The test matches the one in PlayHitTheCoin,
  // so the count agrees with the coins that can be struck.
  return static_cast<int>(std::ranges::count_if(extras, [](int64_t value) { return value > 0; }));
}

Ref<Symbol> Slot79::GetSymbolByExtraIndex(int index) const {
  const Board board = model->board();
  // Callers may walk extras without comparing its length to the board's, since an index past the
  // last cell gives null and they test for that.
  if (index < 0 || index >= board.CellCount()) return nullptr;
  return m_ReelController->FindSymbol(board.FromServerIndex(index));
}

// ---- The teasers

Slot79::HighSymbolFlags Slot79::HighSymbolFlagsOf(const SpinResult& result, bool isBigWin) {
  constexpr int kHigh = 512;
  constexpr int kWild = 2048;
  HighSymbolFlags flags;
  // An early way out that changes no outcome: the four-line rule needs at least 5 pays, and the
  // other rules need 7 or 17.
  if (result.paylineHitDataList.size() < kLeastPays) return flags;
  int threes = 0;
  int fours = 0;
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    int high = 0;
    for (const SymbolCoord cell : CellsOf(pay.reelPositionList)) {
      const int column = result.symbols.Get(cell.col).size();
      // Result columns are stored in the opposite order to cell rows. In a column of 3, row 0
      // reads entry 2 and row 2 reads entry 0. A missing entry reads as 0, which is neither high
      // nor wild.
      const int id = result.symbols.Get(cell.col).Get(column - 1 - cell.row, 0);
      if (id == kHigh || id == kWild) ++high;
    }
    // A line with four counts in both tallies, so `threes` is never less than `fours`.
    if (high >= 3) ++threes;
    if (high >= 4) ++fours;
  }
  // 17 three-lines set the first flag and 16 do not. The second needs 5 four-lines, or 1 four-line
  // among 7 three-lines with a big win. It can be set alone: 5 four-lines are only 5 three-lines.
  flags.threeOfKind = threes > kThreeLines;
  flags.fourOfKind =
      fours > kFourLines || (fours > 0 && threes > kThreeLinesWithBigWin && isBigWin);
  return flags;
}

// Must run before CheckRandomFeature for the same spin, which reads both flags to choose its odds.
void Slot79::CheckAmazingWin() {
  if (!model->spinResult) return;
  const SpinResult& result = *model->spinResult;
  const HighSymbolFlags flags = HighSymbolFlagsOf(result, IsBigWin(result.totalWinCoin));
  m_Is3ofKindByHigh3 = flags.threeOfKind;
  m_Is4ofKindByHigh3 = flags.fourOfKind;
}

// High symbols take precedence over coins: once either flag is set, the coin count is not looked
// at, even if the win is too small. With 10 or more coins and no flag, a draw of 30 fires in free
// spins, where the limit is 39, but not otherwise, where it is 19.
bool Slot79::FiresGoodSign(const GoodSignCase& c) {
  if (c.highSymbols) {
    return c.inFreeSpins ? c.draw <= 59 && c.winType >= WinType::BIGWIN
                         : c.draw <= 39 && c.winType >= WinType::HUGEWIN;
  }
  if (c.coins < kCoinsForGoodSign) return false;
  return c.inFreeSpins ? c.draw <= 39 : c.draw <= 19;
}

void Slot79::CheckRandomFeature() {
  if (!model->spinResult) return;
  const int draw = Random::Range(0, kDraws);
  const Coins win = model->spinResult->totalWinCoin;
  // Without a scene the win is classed only as BIGWIN or NORMAL, with no finer grades.
  const Ref<SlotScene> scene = SlotScene::Current();
  const WinType winType = scene ? scene->DetermineWinType(win, model->totalBet.Get())
                                : (IsBigWin(win) ? WinType::BIGWIN : WinType::NORMAL);
  const GoodSignCase teaser{.draw = draw,
                            .winType = winType,
                            .inFreeSpins = model->isFreeSpin.Get() && !model->isFreeSpinStart.Get(),
                            .highSymbols = m_Is3ofKindByHigh3 || m_Is4ofKindByHigh3,
                            .coins = GetCountHitBonus()};
  if (!FiresGoodSign(teaser)) return;
  bGoodSignTrigger = true;
  ignoreForceStop = true;  // A stop that the player presses keeps the long wait.
  m_ReelController->SetAdditionalDurationTimeOnce(0, kGoodSignReelDelay);
  // Started without being awaited, so the popup plays while the first reel is still held.
  StartRoutine(PlayRandomFeatureAnimation());
}

Routine Slot79::PlayRandomFeatureAnimation() {
  co_await Seconds(kBeforeGoodSign);
  co_await ShowPopup<Slot79_RandomPopup>(SLOT_RANDOM_POPUP_ID, randomFeatureWaitDelay);
  co_await Seconds(kAfterGoodSign);
  // Ends the hold that CheckRandomFeature began. An early return added above would leave the
  // player's stop ignored.
  ignoreForceStop = false;
}

// ---- The big coin

void Slot79_Bonus::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_BigCoinAnim", m_BigCoinAnim);
  b.Field("m_LightAnim", m_LightAnim);
  b.Field("m_Text", m_Text);
}

void Slot79_Bonus::OnCreate() {
  m_BigCoinSkel = SkeletonOf(m_BigCoinAnim);
  m_LightSkel = SkeletonOf(m_LightAnim);
  // The group sits on the text's node, so the total can fade apart from the coin and its light.
  if (m_Text) m_CanvasGroup = m_Text->GetNode().GetOrAdd<CanvasGroup>();
}

void Slot79_Bonus::Init() {
  m_TotalBonus = 0;
  if (m_CanvasGroup) FadeTo(m_CanvasGroup, 0, kAtOnce);
  if (m_Text) {
    m_Text->SetNumber(0, /*animation=*/false);
    // The node stays inactive until SetNumber wakes it, so no 0 is shown before the first coin is
    // struck.
    m_Text->GetNode().SetActive(false);
  }
  ShowOf(m_BigCoinAnim, false);
  ShowOf(m_LightAnim, false);
  if (m_BigCoinSkel) m_BigCoinSkel->Reset();
  if (m_LightSkel) m_LightSkel->Reset();
}

// It rises in a duration and a half: the light at once, the total over the second half.
Routine Slot79_Bonus::RaiseBigCoin(float duration) {
  ShowOf(m_BigCoinAnim, true);
  ShowOf(m_LightAnim, true);
  co_await Seconds(duration / 2);
  if (m_CanvasGroup) FadeTo(m_CanvasGroup, 1, duration / 2);
  // With a duration of 1 the fade runs from 0.5 s to 1 s and the routine ends at 1.5 s, which
  // leaves a short rest before the first strike.
  co_await Seconds(duration);
}

// Takes the worth of one coin, not the new total: 888 followed by 188 counts up to 1076. Init must
// run before each new bonus, or the old sum carries over.
void Slot79_Bonus::SetNumber(int64_t hitBonus) {
  if (m_Text) m_Text->GetNode().SetActive(true);
  if (m_BigCoinSkel) m_BigCoinSkel->Play("hit");
  if (m_LightSkel) m_LightSkel->Play("hit");
  m_TotalBonus += hitBonus;
  if (m_Text) m_Text->SetNumber(m_TotalBonus, /*animation=*/true);
}

Routine Slot79_Bonus::LowerBigCoin(float duration) {
  if (m_BigCoinSkel) {
    m_BigCoinSkel->timeScale = kBigCoinEndScale;
    m_BigCoinSkel->Play("end");
  }
  co_await Seconds(duration / 2);
  if (m_CanvasGroup) FadeTo(m_CanvasGroup, 0, duration / 2);
  co_await Seconds(duration / 2);
  // The faster scale is meant for "end" alone. Left at 1.5, it would also speed up later
  // animations on this skeleton. The total is kept here and is cleared by Init.
  if (m_BigCoinSkel) m_BigCoinSkel->timeScale = 1;
}

// ---- The coin layer

void Slot79_HitCoins::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_Root", m_Root);
  b.Field("m_CoinsRed", m_CoinsRed);
  b.Field("m_CoinsGreen", m_CoinsGreen);
  b.Field("m_CoinsBlue", m_CoinsBlue);
}

void Slot79_HitCoins::OnCreate() { Clear(); }

void Slot79_HitCoins::Clear() {
  ClearCoins(m_CoinsRed);
  ClearCoins(m_CoinsGreen);
  ClearCoins(m_CoinsBlue);
}

void Slot79_HitCoins::Hide() {
  if (m_Root) m_Root->SetAlpha(0);
}

void Slot79_HitCoins::Show() {
  if (m_Root) m_Root->SetAlpha(1);
}

void Slot79_HitCoins::Init(float duration) {
  if (!m_Root) {
    Clear();
    return;
  }
  // Clearing waits for the fade to finish, otherwise the numbers would vanish at once instead of
  // fading.
  FadeTo(m_Root, 0, duration).OnComplete({this, &Slot79_HitCoins::Clear});
}

// All three colour lists share the index of the extras cell. An index outside the list gives null,
// and the coin is then struck without a number of its own.
Ref<AnimatedNumberCount> Slot79_HitCoins::GetCoinRed(int index) const {
  return index >= 0 && index < static_cast<int>(m_CoinsRed.size()) ? m_CoinsRed[index] : nullptr;
}

Ref<AnimatedNumberCount> Slot79_HitCoins::GetCoinGreen(int index) const {
  return index >= 0 && index < static_cast<int>(m_CoinsGreen.size()) ? m_CoinsGreen[index]
                                                                     : nullptr;
}

Ref<AnimatedNumberCount> Slot79_HitCoins::GetCoinBlue(int index) const {
  return index >= 0 && index < static_cast<int>(m_CoinsBlue.size()) ? m_CoinsBlue[index] : nullptr;
}

// ---- The checks as each reel slows down

void Slot79_ReelSlowdownEventHandler::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_BonusWaitSFX", m_BonusWaitSFX);
  b.Field("m_WildWaitSFX", m_WildWaitSFX);
  b.Field("m_GoodSignReel3Accel", m_GoodSignReel3Accel);
  b.Field("m_GoodSignReel4Accel", m_GoodSignReel4Accel);
  b.Handler("CheckWildSymbolWait", &Slot79_ReelSlowdownEventHandler::CheckWildSymbolWait);
  b.Handler("CheckBonusSymbolWait", &Slot79_ReelSlowdownEventHandler::CheckBonusSymbolWait);
  b.Handler("CheckReelAccelTriggerByHigh3",
            &Slot79_ReelSlowdownEventHandler::CheckReelAccelTriggerByHigh3);
}

void Slot79_ReelSlowdownEventHandler::OnStart() {
  if (const Ref<SlotScene> scene = SlotScene::Current()) {
    m_Slot = scene->GetNode().GetInChildren<Slot79>(Inactive::Include);
  }
  // Falls back to the parents when there is no scene, or when the scene holds no such machine.
  if (!m_Slot) m_Slot = GetNode().GetInParents<Slot79>();
  if (m_Slot) m_ReelController = m_Slot->reelController();
  Ref<Reel> reel = GetNode().Get<Reel>();
  if (!reel) reel = GetNode().GetInParents<Reel>();
  if (reel) m_ReelIndex = reel->index();
}

bool Slot79_ReelSlowdownEventHandler::IsForcedStop() const {
  return m_ReelController && m_ReelController->IsForceStop();
}

void Slot79_ReelSlowdownEventHandler::CheckWildSymbolWait() {
  if (!m_Slot || !m_ReelController || !m_Slot->model->spinResult) return;
  const Reel& reel = m_ReelController->GetReel(m_ReelIndex);
  const std::vector<Ref<Symbol>> lit =
      LightWilds(reel, *m_Slot->model->spinResult, IsId(WILD_SYMBOL_ID));
  // A forced stop silences the cue only; the wilds have already been lit by LightWilds.
  if (!lit.empty() && !IsForcedStop()) PlaySFX(m_WildWaitSFX);
}

// The bonus coins are anticipated along the reels for as long as every reel before showed one.
void Slot79_ReelSlowdownEventHandler::CheckBonusSymbolWait() {
  // Cleared first, so that an early return cannot leave the last spin's answer for the next reel
  // to read.
  m_IsBonusWait = false;
  if (!m_ReelController || m_ReelIndex >= m_ReelController->GetCount()) return;
  if (m_ReelIndex > 0) {
    const Reel& before = m_ReelController->GetReel(m_ReelIndex - 1);
    Ref<Slot79_ReelSlowdownEventHandler> previous =
        before.GetNode().Get<Slot79_ReelSlowdownEventHandler>();
    if (!previous) {
      previous = before.GetNode().GetInChildren<Slot79_ReelSlowdownEventHandler>(Inactive::Include);
    }
    // The chain relies on the reels being checked from left to right. With coins on reels 0, 1 and
    // 3, reel 2 ends the chain and reel 3 returns here, its coin unlit.
    if (!previous || !previous->IsBonusWait()) return;
  }
  const Reel& reel = m_ReelController->GetReel(m_ReelIndex);
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    const Ref<Symbol> symbol = reel.FindSymbol(row);
    if (!symbol || symbol->ID() != BONUS_SYMBOL_ID) continue;
    // There is no break, so every coin on the reel lights up, while the sound below plays once per
    // reel.
    symbol->SetState(SymbolState::ETC_1);
    m_IsBonusWait = true;
  }
  if (m_IsBonusWait && !IsForcedStop()) PlaySFX(m_BonusWaitSFX);
}

// Many lines of high symbols hold reel 3 back, and more of them reel 4 too, each under a glow.
void Slot79_ReelSlowdownEventHandler::CheckReelAccelTriggerByHigh3() {
  if (!m_Slot || !m_ReelController) return;
  const bool three = m_Slot->Is3ofKindByHigh3();
  const bool four = m_Slot->Is4ofKindByHigh3();
  // Indexes count from 0, and each reel prepares the next: reel 2 slowing down adds 2 s to reel 3.
  // The glow shown by one reel's handler is hidden by the next one's, so both must be bound to the
  // same node.
  switch (m_ReelIndex) {
    case 2:
      if (!three) return;
      ShowOf(m_GoodSignReel3Accel, true);
      m_ReelController->SetAdditionalDurationTimeOnce(3, kAccelReelDelay);
      return;
    case 3:
      // Tests both flags although only `three` shows this glow; hiding it when it was not shown
      // does no harm. With `four` alone, reel 3 is not held but reel 4 is.
      if (three || four) ShowOf(m_GoodSignReel3Accel, false);
      if (!four) return;
      ShowOf(m_GoodSignReel4Accel, true);
      m_ReelController->SetAdditionalDurationTimeOnce(4, kAccelReelDelay);
      return;
    case 4:
      if (four) ShowOf(m_GoodSignReel4Accel, false);
      return;
    default: return;
  }
}

void Slot79_ReelAccel::Bind(Binder& b) {
  SoundWhileShown::Bind(b);
  // The sound lives in the base's m_Sound; only the name it is bound under belongs to this class.
  b.Field("m_ReelAccelSFX", m_Sound);
}

}  // namespace lumora
