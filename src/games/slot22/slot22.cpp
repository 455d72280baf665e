#include "games/slot22/slot22.h"

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot22/slot22_displays.h"
#include "games/slot22/slot22_popups.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/jackpot_pay.h"
#include "slot/kit/effects/flights.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kExtraPopupSeconds = 3.5f;
constexpr std::string_view SLOT_FREESPINS_POPUP_ID = "Slot22FreespinsPopup";
constexpr std::string_view SLOT_FREESPINSRESULT_POPUP_ID = "Slot22FreespinsResultPopup";
constexpr std::string_view SLOT_JACKPOT_POPUP_ID = "Slot22JackpotPopup";

// A losing spin in auto spin lasts at least this long, and then pauses on a reel-start sound.
constexpr float kLeastAutoSpinSeconds = 3.68f;
constexpr float kAfterReelStartSound = 0.65f;
constexpr float kResultPause = 0.1f;

constexpr float kBeforeMinigame = 1;

constexpr int kPooledCoins = 3;
constexpr float kShortestCoinFlight = 0.8f;
constexpr float kLongestCoinFlight = 1;
constexpr float kCoinLanding = 0.3f;
constexpr float kCoinLandingGrowth = 1.5f;
constexpr float kCoinShrink = 0.5f;
constexpr char kCoinFlights[] = "coin";

}  // namespace

LUMORA_COMPONENT(Slot22);

Slot22::Slot22() : StepSkipSlotMachine(kBriefWinDisplay, WinDisplay::HitsOnly) {}

void Slot22::Bind(Binder& b) {
  StepSkipSlotMachine::Bind(b);
  b.Field("m_JackpotHUD", m_JackpotHUD);
  b.Field("m_JackpotPot", m_JackpotPot);
  b.Field("m_Minigame", m_Minigame);
}

// ---- Jackpots

Slot22::JACKPOT_TYPE Slot22::GetJackpotType(const SpinResult& spinResult) {
  const JackpotPay jackpot = FindJackpotPay(spinResult);
  if (jackpot.tier < static_cast<int>(JACKPOT_TYPE::GRAND) ||
      jackpot.tier > static_cast<int>(JACKPOT_TYPE::MINOR)) {
    return JACKPOT_TYPE::NONE;
  }
  return static_cast<JACKPOT_TYPE>(jackpot.tier);
}

Coins Slot22::GetJackpotCoin(const SpinResult& spinResult) {
  return GetJackpotType(spinResult) == JACKPOT_TYPE::NONE ? 0 : FindJackpotPay(spinResult).coins;
}

// ---- Entering and leaving

void Slot22::OnSlotMachineEnter() {
  StepSkipSlotMachine::OnSlotMachineEnter();
  m_iSpinSFXIndex = 0;
  m_CoinObjectPool.emplace(kPooledCoins, [this, bundle = model->assetBundleName] {
    const Ref<Skeleton> coin =
        AssetBundleManager::Instance().GetSceneObject(bundle, "FloatingCoin")->Get<Skeleton>();
    m_coinScale = coin->GetNode().LocalScale();
    return coin;
  });
  if (m_JackpotHUD) orginHUDSz = m_JackpotHUD->GetNode().LocalScale();
  if (m_JackpotPot) orginPotSz = m_JackpotPot->GetNode().LocalScale();
  orginRCSz = m_ReelController->GetNode().LocalScale();
  // Wilds and scatters ring in an unbroken run from the first reel; only the scatters light.
  const auto wild = OfRole(*this, SymbolRole::Wild);
  m_isScatter = OfRole(*this, SymbolRole::Scatter);
  m_scatterChain = LandingCue(
      {.symbol = [wild, scatter = m_isScatter](int id) { return wild(id) || scatter(id); },
       .lights = Chain(),
       .state = std::nullopt,
       .sounds = Sounds("ScatterWaitSFX"),
       .soundPerSymbol = true});
  CachePopup(*this, {.id = SLOT_JACKPOT_POPUP_ID, .templateName = "Slot22_JackpotPopup"});
}

void Slot22::OnSlotMachineExit() {
  StepSkipSlotMachine::OnSlotMachineExit();
  StopRoutines(*this, kCoinFlights);  // Their coins go back before the pool goes.
  if (m_CoinObjectPool) m_CoinObjectPool->Release();
  m_CoinObjectPool.reset();
  StopBigwinLoopHitSymbolsAndDrawPaylines();
}

// A run ends on the symbols that started it, with its wilds and scatters lit.
void Slot22::LoadSymbols() {
  StepSkipSlotMachine::LoadSymbols();
  if (HasSavedSymbols()) LightScatters(*m_ReelController, /*withWilds=*/true);
}

// ---- The spin

Routine Slot22::EnterState() {
  co_await IntroAnimation();
  co_await Inline(StepSkipSlotMachine::EnterState());
}

Routine Slot22::IntroAnimation() {
  if (m_JackpotPot) m_JackpotPot->InitPot(model->gauge.Get());
  co_await NextFrame();
}

Routine Slot22::SpinState() {
  if (m_JackpotHUD) m_JackpotHUD->blink = true;
  timeStamp = Clock::Time();
  co_await Inline(StepSkipSlotMachine::SpinState());
}

// The paid spins play the reel sounds in turn; the spins of a run play none of their own.
void Slot22::PlaySpinSFX() {
  m_SpinSFX = {};
  const SoundList& sounds = Sounds("ReelSpinSFX");
  if (!IsNormalSpin() || sounds.empty()) return;
  if (m_iSpinSFXIndex >= std::ssize(sounds)) m_iSpinSFXIndex = 0;
  m_SpinSFX = sounds[m_iSpinSFXIndex++];
  PlaySFX(m_SpinSFX);
}

void Slot22::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  StepSkipSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  if (reelIndex != 0 && !IsPossibleScatter) return;
  IsPossibleScatter = m_scatterChain.Land(reel, m_ReelController->IsForceStop()) > 0;
  if (!IsPossibleScatter) return;
  for (const SymbolInCell& each : VisibleSymbols(reel)) {
    if (m_isScatter(each.symbol->ID())) each.symbol->SetState(SymbolState::ETC_1);
  }
}

// A forced stop cuts the reel sound short as the last reel stops.
void Slot22::OnReelEndHandler(int reelIndex, Reel& reel) {
  StepSkipSlotMachine::OnReelEndHandler(reelIndex, reel);
  if (reelIndex == m_ReelController->GetCount() - 1 && m_ReelController->IsForceStop() &&
      m_SpinSFX.audioClip) {
    StopSFX(m_SpinSFX);
  }
}

// ---- The result

// The big win follows the win display, with the pays going round behind it. A jackpot shows the
// other pays first, then the pick board, the coin-up and the jackpot's popup.
Routine Slot22::ResultState() {
  const SpinResult result = TakeResult();
  co_await Inline(AutoSpinPacing());

  const JACKPOT_TYPE jackpotType = GetJackpotType(result);
  if (jackpotType == JACKPOT_TYPE::NONE) {
    co_await Inline(HitSymbolsAndDrawPaylinesCoroutine(result));
    co_await Inline(CelebrateBigWinOverReplay(WinOf(result)));
  } else {
    const Coins jackpotCoins = GetJackpotCoin(result);
    const bool othersWon =
        model->spinResult && result.hitReelIndexList && jackpotCoins < result.totalWinCoin;
    co_await Inline(ShowLineWinBeforeJackpot(result, jackpotCoins, symbolAnimationTime * 0.5f,
                                             /*replayBehindBigWin=*/true));
    if (!othersWon || IsBigWin(result.totalWinCoin - jackpotCoins)) {
      co_await Seconds(kResultPause);
    }
    co_await Inline(MinigameSequence(jackpotType));
    co_await Inline(PopCoinCoroutine(result.totalWinCoin, result.totalOriWinCoin, result));
    co_await Inline(OpenJackpotPopup(jackpotType, jackpotCoins));
    PlayMusicAfterJackpot();
  }
  EndWinDisplay();
  co_await Inline(SettleResult(result, CoinsToCredit(result)));
}

Routine Slot22::AutoSpinPacing() {
  const bool losingAutoSpin = !model->isFreeSpin.Get() && !m_ReelController->IsForceStop() &&
                              model->activateAutoSpin.Get() && m_CurrentSpinResult &&
                              !m_CurrentSpinResult->hitReelIndexList;
  if (!losingAutoSpin) {
    co_await Seconds(kResultPause);
    co_return;
  }
  const double remaining = kLeastAutoSpinSeconds - (Clock::Time() - timeStamp);
  if (remaining > 0) {
    co_await Seconds(static_cast<float>(remaining));
    PlaySFX(RandomSound(Sounds("ReelStartSFX")));
  }
  co_await Seconds(kAfterReelStartSound);
}

// The reels, the kettle and the jackpots make way for the board, which picks for the player after
// 30 s and on each stop. The won tier's pair then holds on the jackpot display.
Routine Slot22::MinigameSequence(JACKPOT_TYPE jackpotType) {
  co_await Seconds(kBeforeMinigame);
  ResetSymbols(true);
  ShrinkForMinigame();
  if (!m_Minigame) co_return;
  const int tier = static_cast<int>(jackpotType);
  co_await m_Minigame->RunSequence(
      tier, {.takeStepSkip = [this] { return std::exchange(m_IsStepSkip, false); }});
  if (m_JackpotHUD) m_JackpotHUD->ShowWonTier(tier);
}

void Slot22::ShrinkForMinigame() {
  if (m_JackpotHUD) m_JackpotHUD->GetNode().SetLocalScale({0, 0, 0});
  if (m_JackpotPot) m_JackpotPot->GetNode().SetLocalScale({0, 0, 0});
  m_ReelController->GetNode().SetLocalScale({0, 0, 0});
}

void Slot22::RestoreAfterMinigame() {
  if (m_JackpotHUD) m_JackpotHUD->GetNode().SetLocalScale(orginHUDSz);
  if (m_JackpotPot) m_JackpotPot->GetNode().SetLocalScale(orginPotSz);
  m_ReelController->GetNode().SetLocalScale(orginRCSz);
}

// The spin's whole win counts up over the jackpot's own count.
Routine Slot22::PopCoinCoroutine(Coins winCoins, Coins /*oriWinCoins*/, SpinResult /*spinResult*/) {
  SoundManager::Instance().PauseBGM();
  PlaySound("JackpotCountSFX", {.repeat = kEndlessRepeat});
  co_await OpenCoinUpPopup(winCoins, /*sound=*/false, SoundClip(), SoundClip());
  PlayWinStopSFX();
  StopSound("JackpotCountSFX");
}

Routine Slot22::OpenJackpotPopup(JACKPOT_TYPE jackpotType, Coins winCoins) {
  SoundManager::Instance().StopBGM();
  PlaySound("JackpotPopupSFX");
  co_await ShowPopup<Slot22_JackpotPopup>(std::string(SLOT_JACKPOT_POPUP_ID), jackpotType, winCoins,
                                          SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME);
  if (m_Minigame) {
    m_Minigame->Hide();
    m_Minigame->ResetGame();
  }
  RestoreAfterMinigame();
  if (m_JackpotPot) m_JackpotPot->UpdatePot(0, /*showEX=*/false);
}

// In a run that this spin did not start, the run's music comes back; in the base game the next
// change of mode brings it.
void Slot22::PlayMusicAfterJackpot() {
  SoundManager::Instance().StopBGM();
  if (model->isFreeSpin.Get() && !model->isFreeSpinStart.Get()) {
    SoundManager::Instance().PlayBGM(freespinBGM);
  }
}

// The pays go round behind a big win's popup, and on the last spin of a run behind its result.
bool Slot22::KeepsBigWinLoop() const { return model->isFreeSpinEnd.Get(); }

// Pays on line -2 or below are jackpots, which the board shows.
bool Slot22::PassesOverInReplay(const PaylineHitInfo& pay, bool /*ignoreNotExistLines*/) const {
  return pay.line <= -2;
}

// No replay after a jackpot.
void Slot22::StartLoopHitSymbolsAndDrawPaylines() {
  if (model->spinResult && model->spinResult->jackpot != 0) return;
  StepSkipSlotMachine::StartLoopHitSymbolsAndDrawPaylines();
}

// ---- Free spins

// A run's popups clear the board's scatters first, and the pays stop going round behind them.
RunPopups Slot22::GetRunPopups() const {
  return {.start = {.templateName = "Slot22_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .keepsCount = true,
                    .sound = "FreespinPopupSFX",
                    .music = PopupMusic::Pause},
          .extra = {.templateName = "Slot22_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .closeAfter = kExtraPopupSeconds,
                    .keepsCount = true,
                    .sound = "FreespinPopupSFX"},
          .result = {.templateName = "Slot22_FreespinsResultPopup",
                     .id = SLOT_FREESPINSRESULT_POPUP_ID,
                     .sound = "FreespinWinSFX",
                     .noWinSound = "",
                     .music = PopupMusic::Pause}};
}

Routine Slot22::OpenAfterClearingScatters(RunPopupKind kind) {
  StopScatterSFX();
  ResetSymbols(true);
  co_await ShowRunPopup(kind);
}

void Slot22::OnRunPopupClosed(RunPopupKind /*kind*/) { StopBigwinLoopHitSymbolsAndDrawPaylines(); }

// ---- Coins into the kettle

void Slot22::OnSymbolState(Symbol& symbol, SymbolParam /*param*/) {
  ShowCoinAnimation(symbol.GetNode().WorldPosition());
  symbol.SetState(SymbolState::ETC_1);
}

void Slot22::ShowCoinAnimation(Vec3 fromPos) {
  if (!m_CoinObjectPool || !m_JackpotPot) return;
  StartRoutine(MoveCoin(fromPos, m_JackpotPot->GetNode().WorldPosition()), kCoinFlights);
}

// The coin shrinks to half on the second half of its way, and bursts into the kettle; the kettle
// then shows the gauge, unless the server sent none.
Routine Slot22::MoveCoin(Vec3 fromPos, Vec3 toPos) {
  const float seconds = Random::Range(kShortestCoinFlight, kLongestCoinFlight);
  const Vec3 scale = m_coinScale;
  Flights coin(*m_CoinObjectPool, &GetNode(),
               {.seconds = seconds,
                .ease = Ease::InSine,
                .stayAfterLanding = kCoinLanding,
                .decorate = [seconds, scale](const Ref<Node>& object, float /*movesAt*/) {
                  const Ref<Skeleton> art = object->Get<Skeleton>();
                  CompleteTweens(object);
                  object->SetLocalScale(scale);
                  art->SetAlpha(1);
                  ScaleTo(object, scale * kCoinShrink, seconds / 2).Delay(seconds / 2);
                  FadeTo(*art, 0, kCoinLanding).Delay(seconds).Ease(Ease::InCubic);
                  ScaleTo(object, scale * kCoinLandingGrowth, kCoinLanding).Delay(seconds);
                }});
  coin.Add(fromPos);
  PlaySound("WildAppearSFX");
  co_await coin.FlyAll(m_ReelController, toPos, {});
  if (const int64_t gauge = model->gauge.Get(); gauge != 0 && m_JackpotPot) {
    m_JackpotPot->UpdatePot(gauge, /*showEX=*/true);
  }
}

}  // namespace lumora
