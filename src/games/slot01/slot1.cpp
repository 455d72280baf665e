#include "games/slot01/slot1.h"

#include "games/slot01/slot1_popups.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kSpinningSoundDelay = 0.3f;
constexpr float kFreeSpinsWonSoundSeconds = 2;
constexpr float kPopupSecondSoundDelay = 1;
constexpr float kPauseBeforeExtraPopup = 2;

Coins OffLineWinOf(const SpinResult& result) {
  return result.totalWinCoin - result.totalWinCoinExceptNotExistLine;
}

// Counts to the first amounts too.
class Slot1_JackpotHUD final : public JackpotHUD {
 public:
  Slot1_JackpotHUD() { countsFirst = true; }
};

}  // namespace

LUMORA_COMPONENT(Slot1);
LUMORA_COMPONENT(Slot1001);
LUMORA_COMPONENT(Slot1_JackpotHUD);

void Slot1::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("BonusGameIntro", BonusGameIntro);
  b.Field("BlackPanel", BlackPanel);
  b.Field("BonusTotalCoinText", BonusTotalCoinText);
  b.Field("TopCoin", TopCoin);
  b.Field("JackpotHUD", JackpotHUD);
  b.Field("freeSpinInfo", m_info.freeSpinInfo);
  b.Field("normalSpinInfo", m_info.normalSpinInfo);
  b.Field("FreespinPopupStep1", FreespinPopupStep1);
  b.Field("FreespinPopupStep2", FreespinPopupStep2);
  b.Field("FreespinPopupStep3", FreespinPopupStep3);
  b.Field("MorePopupSFX", MorePopupSFX);
  b.Field("TotalPopupSFX", TotalPopupSFX);
  b.Field("BonusGameIntroSFX", BonusGameIntroSFX);
  b.Field("TopCoinCounting", TopCoinCounting);
  b.Field("PaylineSFX", PaylineSFX);
  b.Field("ReelSound1", m_reelSoundSets[0]);
  b.Field("ReelSound2", m_reelSoundSets[1]);
  b.Field("ReelSound3", m_reelSoundSets[2]);
  b.Field("CoinChange", CoinChange);
}

void Slot1::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  static constexpr PopupEntry kPopups[] = {
      {SLOT_FREESPINS_POPUP_ID, "Slot1_FreespinsPopup"},
      {SLOT_FREESPINSRESULT_POPUP_ID, "Slot1_FreespinsResultPopup"}};
  CachePopups(*this, kPopups);
  AddCachedAllSound();
}

void Slot1::AddCachedAllSound() {
  for (const SoundList& set : m_reelSoundSets) SoundManager::Instance().AddCachedAudioClip(set);
}

SFXAudioClipInfo Slot1::ReelSound(int entry) const {
  return SoundAt(m_reelSoundSets.at(choiceReelSounds), entry);
}

// ---- The spin

Routine Slot1::SpinState() {
  ClearPaylines();
  BonusTotalCoinText->SetNumber(0, false);
  BonusTotalCoinText->SetNodeActive(false);
  JackpotHUD->SetActive(true);
  bonusPlay = false;
  m_scatterChain.Reset();
  m_coinChain.Reset();

  StopIntroSFX();
  choiceReelSounds = Random::Range(0, static_cast<int>(m_reelSoundSets.size()));
  PlaySFX(ReelSound(kSpinStartSound));
  if (!model->FreeSpinsContinue()) {
    PlaySFX(ReelSound(kSpinningSound), {.delay = kSpinningSoundDelay});
  }
  co_await VeskSlotMachine::SpinState();
}

ReelStrips Slot1::OnSpinHandler(int /*reelIndex*/, ReelStrips reelStrips) {
  m_info.OnSpin(*this);
  return reelStrips;
}

void Slot1::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  m_scatterChain.Land(reel, m_ReelController->IsForceStop());
  m_coinChain.Land(reel, m_ReelController->IsForceStop());
  PlaySFX(ReelSound(reelIndex));
}

Routine Slot1::EndSpinState() {
  StopSFX(ReelSound(kSpinningSound));
  co_await VeskSlotMachine::EndSpinState();
}

// ---- The result

Routine Slot1::ResultState() {
  const SpinResult result = BeginResult();
  if (result.extras) {
    co_await ShowLineWins(result);
    co_await ShowBonusCoin(result.extras);
    co_await CelebrateAndShowWins(result, OffLineWinOf(result));
  } else {
    co_await CelebrateAndShowWins(result, WinOf(result));
  }
  if (model->isFreeSpinStart.Get()) {
    PlaySFX(FreespinPopupStep1, {.endTime = kFreeSpinsWonSoundSeconds});
  }
  ClearPaylines();
  co_await Inline(SettleResult(result));
}

// The first pass of a coin spin. It leaves the machine counting every pay.
Routine Slot1::ShowLineWins(SpinResult result) {
  hitSymbolsAllType = ResultHitSymbolsAllType::PAYLINES;
  winCoinsType = ResultWincoinsType::PAYLINES;
  const Coins runTotal = model->totalFreespinWinCoin.Get();
  if (IsBigWin(WinOf(result))) {
    // The win box counts along with the popup, and must not give the coins' win away.
    model->totalFreespinWinCoin.Set(runTotal - std::min(runTotal, OffLineWinOf(result)));
  }
  co_await Inline(ShowWinsBesideBigWin(result));

  hitSymbolsAllType = ResultHitSymbolsAllType::ALL;
  winCoinsType = ResultWincoinsType::ALL;
  model->totalFreespinWinCoin.Set(runTotal);
}

// A jackpot takes the place of the big win.
Routine Slot1::CelebrateAndShowWins(SpinResult result, Coins win) {
  if (result.jackpot > 0) {
    WeighWin(win);
    co_await OpenJackpotPopup(result.totalWinCoin);
  } else {
    StartBigWin(win);
  }
  co_await Inline(ShowWins(result));
  co_await Inline(AwaitBigWin());
}

WinAmounts Slot1::WinAmountsOf(const SpinResult& result) const {
  WinAmounts amounts = VeskSlotMachine::WinAmountsOf(result);
  if (bonusPlay)
    amounts.instant -= std::min(amounts.instant, result.totalWinCoinExceptNotExistLine);
  return amounts;
}

void Slot1::OnReplayTurn(const PaylineHitInfo& /*pay*/, bool isFirstRound) {
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    if (symbol->ID() < BONUS_SYMBOL_INDEX) symbol->SetState(SymbolState::NORMAL);
  }
  if (isFirstRound) PlaySFX(PaylineSFX);
}

// ---- Free spins

void Slot1::HandlingReentryFreespins() {
  m_info.OnReentry(*this);
  VeskSlotMachine::HandlingReentryFreespins();
}

Routine Slot1::OpenFreeGamePopup() {
  PlaySFX(FreespinPopupStep2);
  PlaySFX(FreespinPopupStep3, {.delay = kPopupSecondSoundDelay});
  co_await ShowPopup<Slot1_FreespinsPopup>(SLOT_FREESPINS_POPUP_ID, /*isExtra=*/false,
                                           SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME);
}

Routine Slot1::OpenExtraPopup() {
  PlaySFX(MorePopupSFX);
  co_await Seconds(kPauseBeforeExtraPopup);
  co_await ShowPopup<Slot1_FreespinsPopup>(SLOT_FREESPINS_POPUP_ID, /*isExtra=*/true,
                                           SLOT_EXTRA_POPUP_AUTOCLOSE_TIME);
}

Routine Slot1::OpenFreespinsResultPopup() {
  PlaySFX(TotalPopupSFX);
  co_await ShowPopup<Slot1_FreeSpinsResultPopup>(
      SLOT_FREESPINSRESULT_POPUP_ID, model->totalFreespinWinCoin.Get(), model->totalBet.Get(),
      SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME);
  m_info.OnRunEnd(*this);
}

}  // namespace lumora
