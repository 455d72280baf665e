#include "games/slot18/slot18.h"

#include <string>

#include "games/slot18/slot18_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/image.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

// What the stand-ins turn into: the start-up window's one symbol, and each strip entry's own.
constexpr int kFirstRandomLowestBit = 6;
constexpr int kFirstRandomHighestBit = 9;
constexpr int kOrdinarySymbols[] = {1, 2, 4, 8, 16, 32, 64, 128, 256};
// The result's column stands on the first three entries of a spin's strip.
constexpr int kResultRows = 3;

constexpr int kScatterSoundsCached = 5;
constexpr float kFreeSpinsWonSoundSeconds = 2;
constexpr float kFreeGamePopupSeconds = 30;

int RandomOrdinarySymbol() {
  return kOrdinarySymbols[Random::Range(0, static_cast<int>(std::size(kOrdinarySymbols)))];
}

}  // namespace

LUMORA_COMPONENT(Slot18);

void Slot18::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("jackpotHUD", jackpotHUD);
  b.Field("freeSpinInfo", freeSpinInfo);
  b.Field("jackpotMinigame", jackpotMinigame);
  b.Field("whiteFlash", whiteFlash);
  b.Field("DiamondMultiple", DiamondMultiple);
  b.Field("FreegameStep1", FreegameStep1);
  b.Field("FreegameStep2", FreegameStep2);
  b.Field("TotalPopupSFX", TotalPopupSFX);
  b.Field("JakcpotPopupSFX", JakcpotPopupSFX);
  b.Field("BonusJackpotPopupSFX", BonusJackpotPopupSFX);
  b.Field("MoreGamePopupSFX", MoreGamePopupSFX);
  b.Field("BonusBgmSFX", BonusBgmSFX);
  b.Field("BonusPickSFX", BonusPickSFX);
  b.Field("WildOpenSFX", WildOpenSFX);
  b.Field("ScatterSymbolSFX", ScatterSymbolSFX);
  b.Handler("OnSelectGold", &Slot18::OnSelectGold);
  b.Handler("OnHoverGold", &Slot18::OnHoverGold);
  b.Handler("OnHoverOutGold", &Slot18::OnHoverOutGold);
}

void Slot18::OnCreate() {
  VeskSlotMachine::OnCreate();
  // Wilds light wherever they land. Diamonds count on reels in a row from the first, or on any
  // reel in free spins, each reel once, with a sound of its own for each step of the counter.
  m_wilds = LandingCue({.symbol = IsId(WILD_SYMBOL_INDEX)});
  m_scatters = LandingCue({
      .symbol = IsId(SCATTER_SYMBOL_INDEX),
      .lights =
          [this](const LandingTally& t) { return model->isFreeSpin.Get() || t.reel == t.reels; },
      .sounds = ScatterSymbolSFX,
      .soundIndex = [](const LandingTally& t) { return t.reels; },
      .stopsLastSound = true,
      .quietOnForcedStop = false,
  });
}

void Slot18::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  SetFirstReelRandomSymbol();
}

void Slot18::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  static constexpr PopupEntry kPopups[] = {
      {SLOT_FREESPINS_POPUP_ID, "Slot18_FreespinsPopup", 0},
      {SLOT_FREESPINSRESULT_POPUP_ID, "Slot18_FreespinsResultPopup"},
      {SLOT_JACKPOT_POPUP_ID, "Slot18_JackpotPopup"}};
  CachePopups(*this, kPopups);
  AddCachedAllSound();
}

void Slot18::AddCachedAllSound() {
  for (int i = 0; i < kScatterSoundsCached; ++i) {
    SoundManager::Instance().AddCachedAudioClip(SoundAt(ScatterSymbolSFX, i));
  }
}

// ---- The stand-ins

void Slot18::SetFirstReelRandomSymbol() {
  const int window = 1 << Random::Range(kFirstRandomLowestBit, kFirstRandomHighestBit + 1);
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int position = 0; position < reel->SymbolListCount(); ++position) {
      const int id = reel->GetSymbolIncludeExtraSymbols(position).ID();
      if (id == RANDOM_SYMBOL_INDEX_2) {
        reel->SetSymbolIncludeExtraSymbols(position, RandomOrdinarySymbol());
      } else if (id == RANDOM_SYMBOL_INDEX_1) {
        reel->SetSymbolIncludeExtraSymbols(position, window);
      }
    }
    // The reel keeps this strip until the first spin: its entries are filled where they are.
    ReelStrips strip = reel->GetReelStrips();
    FillPlaceholders(strip, RANDOM_SYMBOL_INDEX_2, kOrdinarySymbols, 0);
  }
}

ReelStrips Slot18::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  const bool awardsSpins = model->isFreeSpinStart.Get() || model->isExtraFreeSpinStart.Get();
  if (model->isFreeSpin.Get() && !awardsSpins) OnFreespinDisplayActive(true);
  ReelStrips strip = OwnCopy(reelStrips);
  FillPlaceholders(strip, RANDOM_SYMBOL_INDEX_2, kOrdinarySymbols, kResultRows);
  return VeskSlotMachine::OnSpinHandler(reelIndex, strip);
}

// ---- The diamond counter

Routine Slot18::SpinState() {
  _scatterSymbolCount = 0;
  SetScatterState();
  m_wilds.Reset();
  m_scatters.Reset();
  co_await VeskSlotMachine::SpinState();
}

void Slot18::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  const bool forced = m_ReelController->IsForceStop();
  m_wilds.Land(reel, forced);
  if (m_scatters.Land(reel, forced) > 0) {
    _scatterSymbolCount = m_scatters.tally().reels;
    SetScatterState();
  }
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
}

void Slot18::SetScatterState() {
  DiamondMultiple->Reset();
  DiamondMultiple->SetNodeActive(_scatterSymbolCount >= 1);
  if (_scatterSymbolCount >= 1) DiamondMultiple->Play("win" + std::to_string(_scatterSymbolCount));
}

// ---- The result

// The vault opens after the line wins, which alone may make a big win. Its prizes are the pays off
// the lines.
Routine Slot18::ResultState() {
  const SpinResult result = BeginResult();
  if (PicksIn(result.extras) > 0) {
    const ResultHitSymbolsAllType hits = hitSymbolsAllType;
    const ResultWincoinsType wins = winCoinsType;
    hitSymbolsAllType = ResultHitSymbolsAllType::PAYLINES;
    winCoinsType = ResultWincoinsType::PAYLINES;
    co_await Inline(ShowWinsBesideBigWin(result));
    // Back to the template's choice, for the spins that follow.
    hitSymbolsAllType = hits;
    winCoinsType = wins;
    WeighWin(CoinsLess(result.totalWinCoin, result.totalWinCoinExceptNotExistLine));
    co_await DoJakcpotMinigame();
  } else {
    co_await Inline(ShowWinsBesideBigWin(result));
  }
  if (model->isFreeSpinStart.Get()) {
    PlaySFX(FreegameStep1, {.endTime = kFreeSpinsWonSoundSeconds});
  }
  EndWinDisplay();
  co_await Inline(SettleResult(result, result.totalWinCoin));
}

// ---- Free spins

void Slot18::SetTrevalinTitle(bool isIn) {
  if (!jackpotHUD) return;
  Node& hud = jackpotHUD->GetNode();
  if (hud.ChildCount() <= Slot18_JackpotHUD::kTitleChild) return;
  if (const Ref<Skeleton> title = hud.Child(Slot18_JackpotHUD::kTitleChild).Get<Skeleton>()) {
    title->Play(isIn ? "in" : "out");
  }
}

void Slot18::HandlingReentryFreespins() {
  if (prevFreespinsHandleType == ReentryFreespinsType::CONTINUE) {
    OnFreespinDisplayActive(true);
    if (!freeSpinInfo->IsActiveSelf()) {
      freeSpinInfo->SetActive(true);
      DiamondMultiple->Reset();
    }
    SetTrevalinTitle(true);
  }
  VeskSlotMachine::HandlingReentryFreespins();
}

Routine Slot18::OpenFreeGamePopup() {
  PlaySFX(FreegameStep2);
  OnFreespinDisplayActive(true);
  freeSpinInfo->SetActive(true);
  DiamondMultiple->Reset();
  SetTrevalinTitle(true);
  co_await ShowPopup<Slot18_FreespinsPopup>(SLOT_FREESPINS_POPUP_ID, /*isExtra=*/false,
                                            kFreeGamePopupSeconds);
}

Routine Slot18::OpenExtraPopup() {
  PlaySFX(MoreGamePopupSFX);
  co_await ShowPopup<Slot18_FreespinsPopup>(SLOT_FREESPINS_POPUP_ID, /*isExtra=*/true,
                                            SLOT_EXTRA_POPUP_AUTOCLOSE_TIME);
}

Routine Slot18::OpenFreespinsResultPopup() {
  PlaySFX(TotalPopupSFX);
  SoundManager::Instance().StopBGM(/*fadeOut=*/false);
  co_await ShowPopup<Slot18_FreeSpinsResultPopup>(
      SLOT_FREESPINSRESULT_POPUP_ID, model->totalFreespinWinCoin.Get(), model->totalBet.Get(),
      SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME);
  ClearPaylines();
  ResetSymbols(true);
  StopLoopHitSymbolsAndDrawPaylines();
  OnFreespinDisplayActive(false);
  freeSpinInfo->SetActive(false);
  DiamondMultiple->Reset();
  SetTrevalinTitle(false);
}

Routine Slot18::OpenJackpotPopup(Coins winCoins) {
  PlaySFX(JakcpotPopupSFX);
  PlaySFX(BonusJackpotPopupSFX);
  co_await ShowPopup<Slot18_JackpotPopup>(SLOT_JACKPOT_POPUP_ID, winCoins,
                                          SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME, jackpotType);
}

void Slot18::PlayModeBGM() {
  if (model->isFreeSpin.Get()) {
    PlayFreespinBGM();
  } else {
    PlayNormalBGM();
  }
}

}  // namespace lumora
