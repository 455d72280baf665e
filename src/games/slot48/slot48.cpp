#include "games/slot48/slot48.h"

#include <algorithm>
#include <memory>

#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot48/slot48_displays.h"
#include "platform/templates/binder.h"
#include "slot/engine/model/slot_model.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kAnticipatingReels = 3;  // Reels 0 to 2 always light a scatter.
constexpr int kFourthReel = 3;
constexpr int kFifthReel = 4;

// Sub-indexes of a scatter's `HIT` look by its place among the spin's scatters.
constexpr int kFirstScatterLook = 1;
constexpr int kSecondScatterLook = 2;
constexpr int kFirstValuedScatter = 2;  // The third scatter shows the first value of `extras`.
constexpr int kPickedLooksFrom = 5;
struct ScatterValue {
  int64_t value;
  int look;
};
constexpr ScatterValue kScatterValues[] = {{3, 3}, {5, 4}, {8, 5}, {10, 6}, {15, 7}};

// The pay sound of a symbol: 1, 2, 4 and 8 each their own, 16 to 128 the fifth.
int PaySoundIndexOf(int id) {
  switch (id) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    case 16:
    case 32:
    case 64:
    case 128: return 4;
    default: return 0;
  }
}

}  // namespace

LUMORA_COMPONENT(Slot48);

void Slot48::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_winCoinHUD", _winCoinHUD);
  b.Field("FreeSpinCnt", FreeSpinCnt);
}

void Slot48::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  ShowFreeSpinCounter(false);
}

// ---- Entering, leaving and the music

void Slot48::OnSlotMachineEnter() {
  // A scatter lights on the first three reels, on the fourth after one lit, on the fifth after
  // two; every one sounds.
  m_scatters = LandingCue({.symbol = OfRole(*this, SymbolRole::Scatter),
                           .lights =
                               [](const LandingTally& t) {
                                 return t.reel < kAnticipatingReels ||
                                        (t.reel == kFourthReel && t.reels >= 1) ||
                                        (t.reel == kFifthReel && t.reels >= 2);
                               },
                           .sounds = {Sound("_scatterSymbolSFX")},
                           .soundPerSymbol = true,
                           .quietOnForcedStop = false});
  m_multiWilds = LandingCue({.symbol = [](int id) { return id > kMultiplierWildsAbove; },
                             .state = std::nullopt,
                             .sounds = {Sound("_multiWildSFX")},
                             .soundPerSymbol = true,
                             .quietOnForcedStop = false});
  Watch(m_scatters);
  Watch(m_multiWilds);
  VeskSlotMachine::OnSlotMachineEnter();

  if (model->isFreeSpin.Get()) {
    StopIntroSFX();
    PlayFreespinBGM();
  } else {
    SoundManager::Instance().StopBGM();
    StartRoutine(PlayDelayedNormalBGM(), kDelayedMusicRoutine);
  }
  static constexpr float kDim = 0.7f;
  static constexpr PopupEntry kPopups[] = {
      {SLOT_FREESPIN_POPUP_ID, SLOT_FREESPIN_POPUP_ID, kDim},
      {SLOT_FREESPIN_EXTRA_POPUP_ID, SLOT_FREESPIN_EXTRA_POPUP_ID, kDim},
      {SLOT_FREESPIN_RESULT_POPUP_ID, SLOT_FREESPIN_RESULT_POPUP_ID, kDim},
      {SLOT_JACKPOT_POPUP_ID, SLOT_JACKPOT_POPUP_ID, kDim},
      {SLOT_NOSPIN_POPP_ID, SLOT_NOSPIN_POPP_ID, kDim},
      {SLOT_PAYTABLE_POPUP_ID, SLOT_PAYTABLE_POPUP_ID, kDim}};
  CachePopups(*this, kPopups);  // Leaving drops them again.
}

Routine Slot48::PlayDelayedNormalBGM() {
  co_await Seconds(kDelayedMusicSeconds);
  PlayNormalBGM();
}

// The free-spin music is the pick popup's to start.
void Slot48::OnChangeMode(const std::string& mode) {
  if (mode != normalMode) return;
  StopRoutine(kDelayedMusicRoutine);
  PlayNormalBGM();
}

void Slot48::PlaySpinSFX() { PlaySFX(RandomSound(Sounds("_spinSFX"))); }

void Slot48::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  PlaySFX(SoundAt(Sounds("_spinStopSFX"), reelIndex));
}

// ---- The result

// The big win waits for a multiplied win's two stages; a jackpot of 1 takes its place.
Routine Slot48::ResultState() {
  const SpinResult result = TakeResult();
  const Coins win = WinOf(result);
  WeighWin(win);
  const bool multiplied = isPayMul();
  if (_isBigwin && !multiplied) StartBeside(BigWinRoutine(win));
  co_await Inline(ShowWins(result));
  ClearPaylines();
  if (_isBigwin && multiplied) StartBeside(BigWinRoutine(win));
  co_await Inline(AwaitBigWin());
  co_await Inline(SettleResult(result));
}

Routine Slot48::BigWinRoutine(Coins win) {
  if (m_CurrentSpinResult && m_CurrentSpinResult->jackpot == 1) {
    return OpenJackpotPopupCoroutine(win);
  }
  return OpenBigwinPopup(win);
}

// The shared jackpot popup, without the line bet or the lines. Play goes on under it once its
// count has begun, or once it has closed or could not open. The win box counts along with it, as
// with the other shared win popups: the win display leaves it alone on a big win.
Routine Slot48::OpenJackpotPopupCoroutine(Coins winCoins) {
  const auto counting = std::make_shared<bool>(false);
  const auto mark = [counting] { *counting = true; };
  const auto countAlong = [this, counting, winCoins](float duration) {
    *counting = true;
    OnWinSpin(model->isFreeSpin.Get() ? model->totalFreespinWinCoin.Get() : winCoins, duration);
  };
  const LMPopupManager::Opening opening =
      Lumora::Instance().Popup->OpenSlotJackpot(winCoins, 0, 0, {this, countAlong}, {this, mark});
  while (!*counting && !(opening && opening->IsError())) co_await NextFrame();
}

Routine Slot48::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const bool hasHits = ShowHits(spinData);
  // The spin's own amount, and what the win box shows; both with the jackpot's coins.
  const WinAmounts amounts = WinAmountsOf(spinData);
  isMulCount = false;
  if (amounts.instant != 0) {
    MyShowInstantWinCoins(amounts.instant, amounts.shown);
    if (isPayMul()) co_await Seconds(kMultipliedWinSeconds);
  }
  // A stop does not shorten it.
  if (hasHits) co_await Seconds(winDurationTime + winDelayTime);
  DoSkipHitAllSymbols();
}

bool Slot48::isPayMul() const {
  return model->spinResult &&
         std::ranges::any_of(model->spinResult->paylineHitDataList,
                             [](const PaylineHitInfo& pay) { return pay.multiply > 0; });
}

// The shared win box jumps to its amounts from the first win on.
void Slot48::MyShowInstantWinCoins(Coins oriWinCoins, Coins totalWinCoins) {
  int mul = 0;
  if (model->spinResult) {
    for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
      mul = std::max(mul, pay.multiply);
    }
  }
  isMulCount = mul > 0;
  winDurationTime = 0.01f;

  const auto reportWin = [this](Coins coins, float duration) { OnWinSpin(coins, duration); };
  if (mul > 0) {
    const Coins base = oriWinCoins / static_cast<Coins>(mul);
    const bool inRun = model->isFreeSpin.Get() && !model->isFreeSpinStart.Get();
    _winCoinHUD->ShowMultipleInstantWinCoins(mul, base, oriWinCoins, /*withMulRate=*/!inRun,
                                             {this, reportWin}, {this, &Slot48::ScatterMulAni},
                                             inRun ? CoinsLess(totalWinCoins, base) : 0,
                                             inRun ? totalWinCoins : 0);
    return;
  }
  if (_isBigwin) return;
  if (model->isFreeSpin.Get()) {
    OnWinSpin(totalWinCoins);
    _winCoinHUD->ShowInstantWinCoins(totalWinCoins, 0);
  } else {
    OnWinSpin(oriWinCoins);
    _winCoinHUD->ShowInstantWinCoins(oriWinCoins, winDurationTime);
  }
}

// The scatters light, reel by reel from the bottom row, each with its value: the first two with
// their own looks, the third with the first value of `extras`, and the later ones as picks.
void Slot48::ScatterMulAni() {
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NO_HIT);
  int v = 0;
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    if (!symbol->scatter) continue;
    const int look = v == 0   ? kFirstScatterLook
                     : v == 1 ? kSecondScatterLook
                              : getScatterWinIndex(v, /*isPick=*/v > kFirstValuedScatter);
    ++v;
    if (look < 0) continue;  // The answer has no value for it.
    symbol->AddOverwriteState(SymbolState::HIT, SymbolState::HIT, look, 0, /*useOnce=*/true);
    symbol->SetState(SymbolState::HIT, 0);
  }
}

// -1 where `extras` has no value for that scatter.
int Slot48::getScatterWinIndex(int val, bool isPick) const {
  const Extras extras = m_CurrentSpinResult ? m_CurrentSpinResult->extras : Extras{};
  if (!extras || !extras.Has(val - 1)) return -1;
  return ScatterValueIndex(extras[val - 1], isPick);
}

int Slot48::ScatterValueIndex(int64_t value, bool isPick) {
  const auto low = static_cast<int32_t>(value);
  const auto found = std::ranges::find(kScatterValues, low, &ScatterValue::value);
  const int look = found == std::end(kScatterValues) ? 0 : found->look;
  return look + (isPick ? kPickedLooksFrom : 0);
}

// After a multiplied win the pays are not replayed.
void Slot48::StartLoopHitSymbolsAndDrawPaylines() {
  if (!isMulCount) VeskSlotMachine::StartLoopHitSymbolsAndDrawPaylines();
}

void Slot48::OnReplayTurn(const PaylineHitInfo& pay, bool /*isFirstRound*/) {
  const bool paylinesOnly = hitSymbolsAllType == ResultHitSymbolsAllType::PAYLINES;
  if (!_isBigwin && !PassesOverInReplay(pay, paylinesOnly)) playPaySymbolSFX(pay);
}

// The pay's first symbol that pays by itself, after any wilds, names the sound.
void Slot48::playPaySymbolSFX(const PaylineHitInfo& pay) {
  int id = 0;
  for (const SymbolCoord cell : CellsOf(pay.reelPositionList)) {
    const Ref<Symbol> symbol = m_ReelController->FindSymbol(cell);
    if (!symbol) continue;
    symbol->SetState(SymbolState::HIT);
    id = symbol->ID();
    if (id <= kLastPayingSymbol) break;
  }
  PlaySFX(SoundAt(Sounds("_paySymbolSFX"), PaySoundIndexOf(id)));
}

int Slot48::GetWinType(Coins winCoins) const {
  static constexpr Coins kMegaBets = 300;
  static constexpr Coins kBigBets = 10;
  const Coins totalBet = model->totalBet.Get();
  if (winCoins >= kMegaBets * totalBet) return static_cast<int>(WinType::Mega);
  if (winCoins >= kBigBets * totalBet) return static_cast<int>(WinType::Big);
  return static_cast<int>(WinType::Plain);
}

}  // namespace lumora
