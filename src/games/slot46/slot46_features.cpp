// The jackpot respin and its prizes, and the egg bonus.

#include <algorithm>
#include <vector>

#include "framework/counting/animated_number_count.h"
#include "framework/sound/sound_manager.h"
#include "games/slot46/slot46.h"
#include "games/slot46/slot46_displays.h"
#include "games/slot46/slot46_popups.h"
#include "games/slot46/slot46_vertical_spin.h"
#include "platform/animation/skeleton.h"
#include "platform/routines/signal.h"
#include "platform/scene/random.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/bucks_jackpot.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr int kPrizeIndexCount = Slot46::MAXIMUM_BUCKS_COUNT - Slot46::MINIMUM_BUCKS_COUNT + 1;
constexpr int kBonusReels[] = {2, 4, 6};

constexpr float kRespinBannerSeconds = 1;
constexpr float kRespinHighlightSeconds = 1;
constexpr float kJackpotPopupSeconds = 30;

constexpr float kBonusScattersSeconds = 4.3f;
constexpr float kBonusBannerSeconds = 4;
constexpr float kAfterBonusBannerSeconds = 1;
constexpr float kGoUpEggDelay = 0.2f;
constexpr float kEggStopDelay = 0.5f;
constexpr float kFirstReelStopDelay = 0.2f;
constexpr float kShakeSeconds = 2;
// A prize up to this many coins counts quickly, a larger one slowly.
constexpr int64_t kSmallPrize = 100;
constexpr float kSmallPrizeCount = 0.5f;
constexpr float kLargePrizeCount = 1.5f;
constexpr int kEggListPositions[] = {0, 2};  // The reel's cells out of sight, below and above.

}  // namespace

// ---- Counting, for every answer

void Slot46::UpdateBucksCount() {
  _bucksCount = 0;
  if (!model->spinResult) return;
  for (int reel = 0; reel < NUM_COLUMNS; ++reel) _bucksCount += IsJackpotSymbol(ResultIdAt(reel));
}

bool Slot46::StartsEggBonus(const SpinResult& result) {
  return std::ranges::all_of(
      kBonusReels, [&](int reel) { return result.symbols.Get(reel).Get(0) == BONUS_SYMBOL_INDEX; });
}

Extras Slot46::JackpotMarksOf(const SpinResult& result) {
  if (!StartsEggBonus(result)) return result.extras;
  std::vector<int64_t> marks(EXTRA_SYMBOL_START_INDEX + NUM_COLUMNS, 0);
  for (int reel = 0; reel < NUM_COLUMNS; ++reel) {
    const int id = result.symbols.Get(reel).Get(0);
    if (IsJackpotSymbol(id)) marks[EXTRA_SYMBOL_START_INDEX + reel] = id;
  }
  return Extras(marks);
}

// Marks of an earlier spin that no respin followed belong to no run: a run counts from the
// answer that starts it, so that its newly landed symbols stick. The egg spin lands the answer
// that started it once more, whose marks are counted already.
void Slot46::UpdateBucksInfo() {
  if (!model->spinResult || !model->spinResult->extras || _isBonusEnd) return;
  if (model->isRespinStart || !model->isRespin()) ResetBucksInfo();
  const Extras marks = JackpotMarksOf(*model->spinResult);
  for (int index = EXTRA_SYMBOL_START_INDEX; index < marks.size(); ++index) {
    const int reel = index - EXTRA_SYMBOL_START_INDEX;
    if (reel < NUM_COLUMNS && IsJackpotSymbol(static_cast<int>(marks[index]))) ++_bucksIdxArr[reel];
  }
}

void Slot46::ResetBucksInfo() { _bucksIdxArr.fill(0); }

// ---- The respin

Routine Slot46::RespinCoroutine(SpinResult spinData) {
  co_await PlayRespin();
  co_await Inline(VeskSlotMachine::RespinCoroutine(std::move(spinData)));
  co_await NextFrame();
}

Routine Slot46::PlayRespin() {
  PlaySound("sfxPopupRespin");
  co_await PlayRespinAnim();
  const auto markNew = [this](SymbolState state) {
    for (int reel = 0; reel < std::min(NUM_COLUMNS, m_ReelController->GetCount()); ++reel) {
      if (_bucksIdxArr[reel] == 1) m_ReelController->GetReel(reel).GetSymbol(0).SetState(state);
    }
  };
  if (model->isRespinStart) markNew(SymbolState::ETC_1);
  co_await Seconds(kRespinBannerSeconds);
  StopRespinAnim();
  markNew(SymbolState::ETC_2);
  co_await Seconds(kRespinHighlightSeconds);
}

Routine Slot46::PlayRespinAnim() {
  PlayBanner(_respinAnim);
  co_await NextFrame();
}

// Only what landed in this answer is stuck; the symbols from before are stuck already.
Routine Slot46::ShowStickySymbolsForRespin(Extras extras, int startIndex, bool showHighlightPanel) {
  if (m_CurrentSpinResult && StartsEggBonus(*m_CurrentSpinResult)) {
    extras = JackpotMarksOf(*m_CurrentSpinResult);
    startIndex = EXTRA_SYMBOL_START_INDEX;
  }
  const Board board = model->board();
  for (int cell = 0; cell < std::min(NUM_COLUMNS, board.CellCount()); ++cell) {
    if (_bucksIdxArr[cell] != 1) continue;
    const int index = board.ServerIndex(board.FromClientIndex(cell));
    const int id = static_cast<int>(extras.Get(startIndex + index));
    const int reelIndex = index % board.columns;
    if (id == 0 || !model->DefinesSymbol(id) || reelIndex >= m_ReelController->GetCount()) continue;
    Reel& reel = m_ReelController->GetReel(reelIndex);
    reel.ReplaceSymbol(0, id);
    reel.AddStickySymbol(0);
  }
  if (showHighlightPanel) ShowHighlightPanel();
  PlayStickySFX();
  co_await Seconds(symbolAnimationTime);
  HideHighlightPanel();
}

void Slot46::SetHitBucks() {
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    Symbol& symbol = reel->GetSymbol(0);
    if (IsJackpotSymbol(symbol.ID())) symbol.SetState(SymbolState::HIT);
  }
}

// ---- Jackpot prizes

int Slot46::LargestBucks() const {
  return m_CurrentSpinResult ? BucksLadder::LargestOf(*m_CurrentSpinResult).bucks : 0;
}

bool Slot46::IsJackpot() const { return LargestBucks() >= minimumBucksCount; }

// The coin-up counts the prize to the jackpot's music, and the game's popup follows.
Routine Slot46::BucksCoroutine(SpinResult spinData) {
  if (bucksType == ResultBucksType::NONE) co_return;
  if (bucksType == ResultBucksType::NO_RESPIN && model->isRespinTrigger()) co_return;
  const int bucks = BucksLadder::LargestOf(spinData).bucks;
  if (bucks < minimumBucksCount) co_return;
  const Coins prize = BucksLadder::AmountOf(spinData, bucks, 0);
  co_await OpenCoinUpPopup(prize, /*sound=*/false, _bgmJackpot, {});
  co_await OpenBucksPopup(bucks);
}

Routine Slot46::OpenBucksPopup(int bucks) {
  const int index = MAXIMUM_BUCKS_COUNT - bucks;
  PlayJackpotDisplay(index);
  StopMusic();
  PlaySound("sfxPopupJackpot");
  const Coins prize =
      m_CurrentSpinResult ? BucksLadder::AmountOf(*m_CurrentSpinResult, bucks, 0) : 0;
  co_await ShowPopup<Slot46_JackpotPopup>(POPUP_JACKPOT_ID, prize, bucks, kJackpotPopupSeconds);
  SoundManager::Instance().ResumeBGM();
}

// It stays until the next paid spin.
void Slot46::PlayJackpotDisplay(int index) {
  if (index < 0) return;
  if (index < std::ssize(_jackpotDisplayArr)) ShowNodes({_jackpotDisplayArr[index]});
  if (index < kPrizeIndexCount && index < std::ssize(_jackpotTextArr) && _jackpotTextArr[index]) {
    _jackpotTextArr[index]->GetNode().SetActive(false);
  }
}

// ---- The egg bonus

void Slot46::InitBonusReelStripHeler() {
  _bonusReelStripHelper.Init(model->reelStripList(), model->mysterySymbolsList(),
                             ReelStripsHelper::kDefaultMode);
  _bonusReelStripHelper.mode = BONUS_MODE;
}

int Slot46::getBonusSymbolID() { return BONUS_EGG_INDEX + Random::Range(0, BONUS_EGG_COUNT); }

int64_t Slot46::PrizeOf(int reel) const {
  const std::optional<SpinResult>& result =
      m_CurrentSpinResult ? m_CurrentSpinResult : model->spinResult;
  return result ? result->extras.Get(EXTRA_SYMBOL_START_INDEX + reel) : 0;
}

void Slot46::UpdateBonusInfo() {
  if (_hasBonus || !model->spinResult) return;
  if (StartsEggBonus(*model->spinResult)) {
    _hasBonus = true;
    _isBonusStart = true;
  }
}

void Slot46::SetBonusInActive() {
  _isBonusStart = false;
  _hasBonus = false;
  ResetBonusReelBG();
  HideNodes({_bonusWord});
  if (_bonusTotalText) HideNodes({Ref<Node>(_bonusTotalText->GetNode())});
  if (model->isFreeSpin.Get()) {
    if (!_isBonusEnd && !model->isFreeSpinEnd.Get()) {
      ShowNodes({_freeWord});
      if (_freeSpinCountText) ShowNodes({Ref<Node>(_freeSpinCountText->GetNode())});
    }
  } else if (!_isBonusEnd) {
    ShowNodes({_normalWord});
  }
  for (const Ref<AnimatedNumberCount>& prize : _bonusTextArr) {
    if (!prize || !prize->GetNode().IsActiveSelf()) continue;
    prize->GetNode().SetActive(false);
    if (prize->text()) prize->text()->SetText("");
  }
  if (_bonusTotalText) _bonusTotalText->SetNumber(0, false);
  if (m_ReelController) {
    m_ReelController->SetAllReelStopDelay(0);
    m_ReelController->SetReelStopDelay(0, kFirstReelStopDelay);
  }
}

void Slot46::SetBonusActive() {
  HideNodes({_normalWord, _freeWord});
  if (_freeSpinCountText) HideNodes({Ref<Node>(_freeSpinCountText->GetNode())});
  ShowNodes({_bonusWord});
  if (_bonusTotalText) {
    ShowNodes({Ref<Node>(_bonusTotalText->GetNode())});
    _bonusTotalText->SetNumber(0, false);
  }
  m_ReelController->SetAllReelStopDelay(kEggStopDelay);
}

void Slot46::ResetBonusReelBG() {
  for (const Ref<Node>& back : _bonusReelBGArr) HideNodes({back});
}

void Slot46::ResetBonusInfo() {
  _isBonusStart = false;
  _hasBonus = false;
}

// The nests light while everything else dims.
Routine Slot46::ShowBonusScatterSymbols() {
  PlayAlarm();
  PlayScatterHitSFX();
  co_await LightScatterCells(BONUS_SYMBOL_INDEX, SymbolState::NO_HIT, kBonusScattersSeconds);
}

void Slot46::PlayBonusAnim() { PlayBanner(_bonusAnim); }

Routine Slot46::BonusSpinStartCoroutine() {
  ignoreForceStop = true;  // The egg spin cannot be stopped short.
  _isBonusStart = false;
  _isBonusEnd = true;
  co_await ShowBonusScatterSymbols();
  PlaySound("sfxPopupBonus");
  PlayBonusBGM();
  PlayBonusAnim();
  co_await Seconds(kBonusBannerSeconds);
  StopBonusAnim();
  co_await Seconds(kAfterBonusBannerSeconds);
  SetMode(BONUS_MODE);
  SetBonusActive();
  BonusSpin();
}

// No request: the answer that started the bonus holds a prize or nothing for every reel, and the
// reels spin again onto an egg or a blank. The spin state then takes that answer as a new one.
void Slot46::BonusSpin() {
  m_State = SlotState::SpinState;
  m_CurrentSpinResult.reset();
  DelayCall(kGoUpEggDelay, {this, [this] { PlaySound("sfxGoUpEgg"); }});
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    if (const auto spin = reel->spin().As<Slot46_VerticalSpin>()) spin->bonusSpin(true);
  }
  m_ReelController->StartSpin();
  for (int r = 0; r < m_ReelController->GetCount(); ++r) {
    const int id = PrizeOf(r) >= 1 ? getBonusSymbolID() : BLANK_SYMBOL_INDEX;
    const ReelStrips strip =
        OnSpinHandler(r, _bonusReelStripHelper.CreateReelStrips(r, SharedList<int>({id})));
    Reel& reel = m_ReelController->GetReel(r);
    reel.SetReelStrips(strip);
    for (const int position : kEggListPositions) {
      if (position < reel.SymbolListCount())
        reel.SetSymbolIncludeExtraSymbols(position, getBonusSymbolID());
    }
  }
}

void Slot46::OnReelEndHandler(int reelIndex, Reel& reel) {
  if (_isBonusEnd && PrizeOf(reelIndex) > 0 && reelIndex < std::ssize(_bonusReelBGArr)) {
    ShowNodes({_bonusReelBGArr[reelIndex]});
  }
  VeskSlotMachine::OnReelEndHandler(reelIndex, reel);
}

Routine Slot46::BonusSpinEndCoroutine() {
  ignoreForceStop = false;
  co_await ShowBonusCoins();
  const bool runEnds = !model->isFreeSpin.Get() || model->isFreeSpinEnd.Get();
  SetMode(runEnds ? "normal" : "freespin");
}

// Each egg shakes and hatches its prize, which is added to the total.
Routine Slot46::ShowBonusCoins() {
  if (_bonusTotalText) _bonusTotalText->SetNumber(0, false);
  int64_t total = 0;
  for (int i = 0; i < std::min(NUM_COLUMNS, m_ReelController->GetCount()); ++i) {
    const int64_t prize = PrizeOf(i);
    if (prize < 1) continue;
    Symbol& symbol = m_ReelController->GetReel(i).GetSymbol(0);
    symbol.SetState(SymbolState::ETC_3);
    PlaySound("sfxShakeEgg");
    co_await Seconds(kShakeSeconds);
    symbol.SetState(SymbolState::HIT);
    const float seconds = prize <= kSmallPrize ? kSmallPrizeCount : kLargePrizeCount;
    if (i < std::ssize(_bonusTextArr) && _bonusTextArr[i]) {
      AnimatedNumberCount& text = *_bonusTextArr[i];
      text.GetNode().SetActive(true);
      text.SetNumber(0, false);
      text.duration = seconds;
      text.SetNumber(prize, true);
    }
    total += prize;
    if (_bonusTotalText) {
      _bonusTotalText->duration = seconds;
      _bonusTotalText->SetNumber(total, true);
    }
    PlayWinSFX();
    co_await Seconds(seconds);
    StopWinSFX();
    PlaySound("sfxWinCountStopEgg");
  }
  co_await NextFrame();
  StopMusic();
}

// The win of the lines as the egg bonus begins; the eggs' prizes are for the reveal.
Routine Slot46::HitSymbolsAndDrawPaylinesCoroutineInCaseBonusStart(SpinResult spinData) {
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const Coins own = spinData.totalOriWinCoinExceptNotExistLine;
  const Coins share =
      model->isFreeSpin.Get() ? spinData.totalWinCoinExceptNotExistLine : WinOf(spinData);
  co_await ShowBonusWinAmounts(spinData, BonusWinAmounts(spinData, own, share),
                               /*drawsHits=*/true);
}

// The eggs' prizes: the pays off the lines. The lines were shown as the bonus began.
Routine Slot46::HitSymbolsAndDrawPaylinesCoroutineInCaseBonusEnd(SpinResult spinData) {
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const Coins own = CoinsLess(spinData.totalEarnCoin, spinData.totalWinCoinExceptNotExistLine);
  if (!_isBigwin) {
    // The run's total holds the prizes already, as it holds the lines' win shown before them.
    co_await ShowBonusWinAmounts(spinData, BonusWinAmounts(spinData, own, own),
                                 /*drawsHits=*/false);
  } else if (spinData.hitReelIndexListExceptNotExistLine) {
    co_await Inline(HoldStep());
  } else {
    co_await NextFrame();
  }
}

}  // namespace lumora
