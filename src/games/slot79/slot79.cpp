#include "games/slot79/slot79.h"

#include "framework/sound/sound_manager.h"
#include "platform/render/renderer.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kIntroWait = 1.5f;
constexpr float kIntroAnimation = 0.8f;
constexpr float kBeforeReelsFade = 0.6f;
constexpr float kReelsOut = 0.01f;
constexpr float kReelsIn = 1;
constexpr float kNormalMusicAfterIntro = 3;
constexpr float kResultDelayWithPays = 0.2f;
constexpr float kResultDelayWithoutPays = 0.3f;
constexpr float kMusicFade = 0.3f;

constexpr float kBeforeFreespinsPopup = 1;
constexpr float kBeforeExtraPopup = 4;
constexpr float kBeforeTotalPopup = 1;
constexpr float kPopupSeconds = 30;
constexpr float kExtraPopupSeconds = 27;
constexpr float kPopupSoundVolume = 0.6f;

constexpr float kNormalMusicVolume = 0.2f;
constexpr float kFreeSpinMusicVolume = 0.3f;
constexpr float kStopSoundVolume = 0.6f;

}  // namespace

LUMORA_COMPONENT(Slot79);

void Slot79::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("m_MainBg", m_MainBg);
  b.Field("m_ReelBg", m_ReelBg);
  b.Field("m_Bonus", m_Bonus);
  b.Field("m_HitCoins", m_HitCoins);
  b.Field("m_BonusBGM", m_BonusBGM);
  b.Field("hitCoinsHideDuration", hitCoinsHideDuration);
  b.Field("randomFeatureWaitDelay", randomFeatureWaitDelay);
}

// ---- Entering, leaving and the modes

void Slot79::OnSlotMachineEnter() {
  if (model->isFreeSpin.Get()) slotIntro = false;  // Back into a run: no intro.
  if (m_MainBg) m_MainBg->Init();
  if (m_ReelBg) m_ReelBg->Init();
  if (m_HitCoins) m_HitCoins->Hide();
  if (m_Bonus) m_Bonus->Init();
  static constexpr PopupEntry kPopups[] = {{SLOT_BONUS_POPUP_ID, "Slot79_BonusPopup"},
                                           {SLOT_RANDOM_POPUP_ID, "Slot79_RandomPopup", 0}};
  CachePopups(*this, kPopups);
  VeskSlotMachine::OnSlotMachineEnter();  // With the run's three popups.
}

// Leaving drops the popups.
void Slot79::OnSlotMachineExit() { VeskSlotMachine::OnSlotMachineExit(); }

Routine Slot79::EnterState() {
  if (slotIntro) co_await Seconds(kIntroWait);
  co_await Inline(VeskSlotMachine::EnterState());
}

// The first change of mode plays the intro instead, whose sound brings the music.
void Slot79::OnChangeMode(const std::string& mode) {
  HideHighlightPanel();
  if (!slotIntro) {
    if (m_MainBg) m_MainBg->SetMainBg(mode, /*isUseTrans=*/true);
    if (m_ReelBg) m_ReelBg->SetReelBg(mode);
    VeskSlotMachine::OnChangeMode(mode);
    return;
  }
  slotIntro = false;
  if (mode != normalMode) return;
  if (m_ReelBg) m_ReelBg->Hide();
  StartRoutine(PlayIntro());
}

Routine Slot79::PlayIntro() {
  m_ReelController->GetNode().SetActive(false);
  if (m_MainBg) m_MainBg->StartRoutine(m_MainBg->IntroAnimation(kIntroAnimation));
  co_await Seconds(kBeforeReelsFade);
  co_await ShowReelController(false, kReelsOut);
  m_ReelController->GetNode().SetActive(true);
  if (m_MainBg) m_MainBg->SetMainBg(normalMode, /*isUseTrans=*/false);
  if (m_ReelBg) m_ReelBg->SetReelBg(normalMode);
  co_await ShowReelController(true, kReelsIn);
}

// Every symbol of the reels, the hidden ones above and below included, fades in or out.
Routine Slot79::ShowReelController(bool show, float duration) {
  if (show) m_ReelController->GetNode().SetActive(true);
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int i = 0; i < reel->SymbolListCount(); ++i) {
      Symbol& symbol = reel->GetSymbolIncludeExtraSymbols(i);
      symbol.SetState(SymbolState::NORMAL);
      FadeTo(symbol.GetNode().GetOrAdd<Tint>(), show ? 1.0f : 0.0f, duration);
    }
  }
  co_await Seconds(duration);
  co_await NextFrame();
  if (!show) m_ReelController->GetNode().SetActive(false);
}

// ---- Sounds and music

void Slot79::PlayIntroSFX() {
  if (model->isRespin() || model->isFreeSpin.Get()) return;
  VeskSlotMachine::PlayIntroSFX();
  StartRoutine(DelayedPlayNormalBGM());
}

Routine Slot79::DelayedPlayNormalBGM() {
  if (model->isFreeSpin.Get()) {
    co_await NextFrame();
    co_return;
  }
  co_await Seconds(kNormalMusicAfterIntro);
  PlayNormalBGM();
}

void Slot79::PlayNormalBGM() {
  SoundManager::Instance().PlayBGM(normalBGM, {.volume = kNormalMusicVolume});
}

void Slot79::PlayFreespinBGM() {
  SoundManager::Instance().PlayBGM(freespinBGM, {.volume = kFreeSpinMusicVolume});
}

void Slot79::PlayStopSFX() { PlaySFX(stopSFX, {.volume = kStopSoundVolume}); }

// Silent through auto spins and free spins, but for the spin after a run.
void Slot79::PlaySpinSFX() {
  if (IsSpinHeard(*model)) VeskSlotMachine::PlaySpinSFX();
}

void Slot79::PlayScatterHitSFX() {
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
  PlaySFX(scatterHitSFX);
}

void Slot79::PlayExtraSFX() {
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
  PlaySFX(extraSFX);
}

// ---- Spinning

// The mystery tiles show the faces of the answer's "vars"; as reel 0's strip arrives, the teasers
// are decided for the spin.
ReelStrips Slot79::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  std::vector<int> mysteries;
  for (const SlotDataMysterySymbols& mystery : model->mysterySymbolsList()) {
    mysteries.push_back(mystery.id);
  }
  reelStrips = ShowMysteriesOfAnswer(*model, m_ReelStripsHelper, mysteries, model->mysterySymbols,
                                     std::move(reelStrips));
  if (reelIndex == 0) {
    bGoodSignTrigger = false;
    m_Is3ofKindByHigh3 = false;
    m_Is4ofKindByHigh3 = false;
    CheckAmazingWin();
    CheckRandomFeature();
  }
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

Routine Slot79::EndSpinState() {
  StopSpinSFX();
  const bool pays = model->spinResult && !model->spinResult->paylineHitDataList.empty();
  resultDelayTime = pays ? kResultDelayWithPays : kResultDelayWithoutPays;
  co_await Seconds(resultDelayTime);
  m_State = SlotState::ResultState;
}

// A wild on a line that is shown sounds once in a result, however often the line comes round.
void Slot79::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                        int otherIndex, bool ignoreStickySymbols) {
  VeskSlotMachine::HitSymbols(hitIndexList, showHighlightSymbols, stateIndex, otherIndex,
                              ignoreStickySymbols);
  if (isPlayWildPaylineHit) return;
  for (const SymbolCoord cell : CellsOf(hitIndexList)) {
    const Ref<Symbol> symbol = m_ReelController->FindSymbol(cell);
    if (!symbol || symbol->ID() != WILD_SYMBOL_ID) continue;
    PlaySound("WildPaylineSFX");
    isPlayWildPaylineHit = true;
    return;
  }
}

// ---- The result

// The lines first; then, on a spin with coins, the coin bonus, whose part of the win may bring a
// big win of its own, or the jackpot.
Routine Slot79::ResultState() {
  const SpinResult result = BeginResult();
  if (result.extras) winCoinsType = ResultWincoinsType::PAYLINES;
  const Coins firstWin = WinOf(result);
  StartBigWin(firstWin);
  isPlayWildPaylineHit = false;
  m_IsResultSkip = false;
  co_await Inline(ShowWins(result));
  co_await Inline(AwaitBigWin());
  ClearPaylines();
  if (result.extras) co_await CoinBonus(result, firstWin);
  if (m_IsResultSkip) OnResultSkip();
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

Routine Slot79::CoinBonus(SpinResult result, Coins firstWin) {
  SoundManager& music = SoundManager::Instance();
  music.StopBGM();
  if (result.jackpot >= 1) {
    co_await OpenJackpotPopup(result.totalJackpotCoin);
    winCoinsType = ResultWincoinsType::ALL;
    PlayWinAndStopSFXSequence();
    co_await ShowInstantBonusWinCoin(result);
    co_return;
  }
  PlaySound("BonusIntroSFX", {.volume = kPopupSoundVolume});
  winCoinsType = ResultWincoinsType::ALL;
  co_await OpenBonusPopup(0.1f, 3);
  music.StopBGM();
  // The coins' part alone may be a big win; its popup is not waited for.
  const Coins bonusWin = CoinsLess(result.totalWinCoin, firstWin);
  if (IsBigWin(bonusWin)) StartRoutine(OpenBigwinPopup(bonusWin));
  PlaySound("BigCoinLowerSFX");
  StartRoutine(ShowInstantBonusWinCoin(result));
  StartRoutine(CeremonyHitTheCoin(1));
  if (m_Bonus) m_Bonus->StartRoutine(m_Bonus->LowerBigCoin(1));
  co_await Seconds(1);
  if (m_HitCoins) m_HitCoins->Init(hitCoinsHideDuration);
  co_await Seconds(1);
  if (m_Bonus) m_Bonus->Init();
  const bool runTurns = model->isFreeSpinStart.Get() || model->isFreeSpinEnd.Get() ||
                        model->isExtraFreeSpinStart.Get();
  if (runTurns) co_return;
  if (model->isFreeSpin.Get()) {
    PlayFreespinBGM();
  } else {
    PlayNormalBGM();
  }
}

// ---- Free spins

RunPopups Slot79::GetRunPopups() const {
  return {.start = {.templateName = "Slot79_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .closeAfter = kPopupSeconds,
                    .keepsCount = true},
          .extra = {.templateName = "Slot79_ExtraPopup",
                    .id = SLOT_EXTRA_POPUP_ID,
                    .closeAfter = kExtraPopupSeconds,
                    .keepsCount = true},
          .result = {.templateName = "Slot79_TotalPopup",
                     .id = SLOT_TOTAL_POPUP_ID,
                     .closeAfter = kPopupSeconds}};
}

Routine Slot79::OpenFreeGamePopup() {
  co_await Seconds(kBeforeFreespinsPopup);
  ResetSymbols(false);
  PlaySound("FreegamePopupSFX", {.volume = kPopupSoundVolume});
  co_await ShowRunPopup(RunPopupKind::Start);
}

Routine Slot79::OpenExtraPopup() {
  co_await Seconds(kBeforeExtraPopup);
  co_await ShowRunPopup(RunPopupKind::Extra);
  PlayFreespinBGM();
}

// The extra symbols light reel by reel, each reel from its top row down, without counting the
// spins up on the way.
Routine Slot79::ShowExtraSymbols() {
  using enum ResultExtraSymbolAnimationType;
  if (extraSymbolType == NONE) co_return;
  ShowHighlightPanel();
  bool any = false;
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    bool onReel = false;
    for (int row = reel->activeSymbolCount() - 1; row >= 0; --row) {
      const Ref<Symbol> symbol = reel->FindSymbol(row, /*includeSticky=*/true);
      if (!symbol || !symbol->extra) continue;
      symbol->SetState(SymbolState::EXTRA);
      any = onReel = true;
      if (extraSymbolType == SYMBOL) {
        PlayExtraSFX();
        co_await Seconds(extraSymbolAnimationTime);
      }
    }
    if (onReel && extraSymbolType == REEL) {
      PlayExtraSFX();
      co_await Seconds(extraSymbolAnimationTime);
    }
  }
  if (any && extraSymbolType == ALL) {
    PlayExtraSFX();
    co_await Seconds(extraSymbolAnimationTime);
  }
}

Routine Slot79::OpenFreespinsResultPopup() {
  co_await FreeSpinsResultPopupCoroutine(model->totalFreespinWinCoin.Get());
}

Routine Slot79::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  co_await Seconds(kBeforeTotalPopup);
  StopLoopHitSymbolsAndDrawPaylines();
  ResetSymbols(false);
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
  PlaySound("TotalPopupSFX", {.volume = kPopupSoundVolume});
  RunPopupFacts facts = RunPopupFactsFor(RunPopupKind::Result);
  facts.coins = winCoins;
  co_await ShowRunPopup(facts);
}

}  // namespace lumora
