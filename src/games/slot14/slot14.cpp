#include "games/slot14/slot14.h"

#include <array>
#include <string_view>

#include "framework/bundles/asset_bundle_manager.h"
#include "games/slot14/slot14_displays.h"
#include "games/slot14/slot14_popups.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/jackpot_pay.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kExtraPopupSeconds = 4.15f;
constexpr std::string_view SLOT_FREESPINS_POPUP_ID = "Slot14FreespinsPopup";
constexpr std::string_view SLOT_FREESPINSRESULT_POPUP_ID = "Slot14FreespinsResultPopup";
constexpr std::string_view SLOT_JACKPOT_POPUP_ID = "Slot14JackpotPopup";

// The win display lasts longer for a greater win: by `Slot14WinStep`.
constexpr std::array<float, 4> kWinDurations = {2.0f, 3.5f, 4.2f, 5.0f};
constexpr Coins kStep3TotalBets = 5;
constexpr Coins kStep2TotalBets = 2;
constexpr Coins kStep1LineBets = 50;

constexpr int kPooledPouches = 5;
constexpr float kPouchGrowth = 1.5f;
constexpr float kPouchShrink = 0.3f;
constexpr float kPouchFadeIn = 0.2f;
constexpr float kPouchGrowSeconds = 0.4f;
constexpr float kPouchMovesAt = 0.7f;
constexpr float kPouchFlightSeconds = 0.7f;
constexpr float kPouchSettleSeconds = 0.3f;
constexpr float kPouchFadesAt = 1.4f;
constexpr float kPouchFadeSeconds = 0.3f;
constexpr float kBoxFillsAt = 1.5f;
constexpr float kPouchesGoAt = 2.0f;

constexpr float kDoorOpensAfter = 0.5f;
constexpr float kBeforeBoard = 0.75f;
constexpr float kDoorIntroShare = 0.9f;

// A pouch's particles are on its first child.
Ref<ParticleEmitter> TrailOf(const Ref<Node>& pouch) {
  if (!pouch || pouch->Children().empty()) return nullptr;
  return pouch->Child(0).Get<ParticleEmitter>();
}

void StopTrail(const Ref<Node>& pouch) {
  if (const Ref<ParticleEmitter> trail = TrailOf(pouch)) trail->Stop();
}

}  // namespace

LUMORA_COMPONENT(Slot14);
LUMORA_COMPONENT(Slot1014);

Slot14::Slot14() : StepSkipSlotMachine(kBriefWinDisplay, WinDisplay::HitsOnly) {}

void Slot14::Bind(Binder& b) {
  StepSkipSlotMachine::Bind(b);
  b.Field("freeSpinReelBG", freeSpinReelBG);
  b.Field("m_JackpotUI", m_JackpotUI);
  b.Field("m_JackpotUIDoor", m_JackpotUIDoor);
  b.Field("m_Minigame", m_Minigame);
  b.Field("m_JackpotHUD", m_JackpotHUD);
  b.Handler("OnButtonClickSFX", &Slot14::OnButtonClickSFX);
}

void Slot14::OnCreate() {
  StepSkipSlotMachine::OnCreate();
  m_box = GaugeSteps(m_JackpotUI);
}

void Slot14::OnSlotMachineEnter() {
  // Wilds and envelopes glow in an unbroken run from the first reel. A run that breaks on the
  // second or third reel puts the earlier ones out again.
  m_waitingSymbols = LandingCue({
      .symbol = [wild = OfRole(*this, SymbolRole::Wild),
                 scatter = OfRole(*this, SymbolRole::Scatter)](
                    int id) { return wild(id) || scatter(id); },
      .lights = Chain(),
      .sounds = {Sound("ScatterWaitSFX")},
      .soundPerSymbol = true,
      .keepsLit = [](const LandingTally& t) { return t.reel > 2 || t.here > 0; },
  });
  Watch(m_waitingSymbols);
  StepSkipSlotMachine::OnSlotMachineEnter();
  m_BokObjectPool.emplace(kPooledPouches, [this, bundle = model->assetBundleName] {
    const Ref<Sprite> pouch =
        AssetBundleManager::Instance().GetSceneObject(bundle, "FloatingBok")->Get<Sprite>();
    if (m_BonusSymbolSize.x == 0) {
      const Vec3 scale = pouch->GetNode().LocalScale();
      m_BonusSymbolSize = {scale.x, scale.y};
    }
    return pouch;
  });
  m_pouches.emplace(
      *m_BokObjectPool, GetNode(),
      FlightPlan{.delay = kPouchMovesAt,
                 .seconds = kPouchFlightSeconds,
                 .ease = Ease::InSine,
                 .stayAfterLanding = kPouchesGoAt - kPouchMovesAt - kPouchFlightSeconds,
                 .decorate = [this](const Ref<Node>& pouch, float movesAt) {
                   DecoratePouch(pouch, movesAt);
                 }});
  CachePopup(*this, {.id = SLOT_JACKPOT_POPUP_ID, .templateName = "Slot14_JackpotPopup"});
}

void Slot14::OnSlotMachineExit() {
  StepSkipSlotMachine::OnSlotMachineExit();
  m_pouches.reset();
  if (m_BokObjectPool) m_BokObjectPool->Release();
  m_BokObjectPool.reset();
}

void Slot14::OnChangeMode(const std::string& mode) {
  StepSkipSlotMachine::OnChangeMode(mode);
  if (!freeSpinReelBG) return;
  if (mode == freespinMode) freeSpinReelBG->SetActive(true);
  if (mode == normalMode) freeSpinReelBG->SetActive(false);
}

// A run ends on the symbols that started it, with its envelopes and wilds still lit.
void Slot14::LoadSymbols() {
  StepSkipSlotMachine::LoadSymbols();
  if (HasSavedSymbols()) LightScatters(*m_ReelController, /*withWilds=*/true);
}

// ---- States

Routine Slot14::EnterState() {
  co_await IntroAnimation();
  co_await Inline(StepSkipSlotMachine::EnterState());
}

Routine Slot14::SpinState() {
  if (!m_PlaySound.empty()) SoundManager::Instance().StopFX(m_PlaySound);
  if (m_JackpotHUD) m_JackpotHUD->blink = true;
  co_await Inline(StepSkipSlotMachine::SpinState());
}

// The pouches fly into the box after the win. A jackpot shows the line win first, then opens the
// box's door onto the pick board, and its popup follows.
Routine Slot14::ResultState() {
  const SpinResult result = TakeResult();
  const JackpotPay jackpot = FindJackpotPay(result);
  const Vec3 box = m_JackpotUI ? m_JackpotUI->GetNode().WorldPosition() : Vec3{};
  if (!jackpot.IsWon()) {
    co_await Inline(ShowWinsThenBigWin(result));
    co_await Inline(MoveBok(box));
  } else {
    const auto type = static_cast<JACKPOT_TYPE>(jackpot.tier);
    co_await Inline(ShowLineWinBeforeJackpot(result, jackpot.coins, WinTimingFor().hold,
                                             /*replayBehindBigWin=*/false));
    co_await Inline(MoveBok(box));
    co_await Inline(MinigameSequence(type));
    // The spin's whole win; in a run the box shows the run's total, as for its other wins.
    OnWinSpin(ShownInBox(result, result.totalWinCoin));
    co_await Inline(OpenJackpotPopup(type, jackpot.coins));
    PlayMusicAfterJackpot();
  }
  EndWinDisplay();
  co_await Inline(SettleResult(result, result.totalWinCoin));
}

void Slot14::PlayMusicAfterJackpot() {
  SoundManager::Instance().StopBGM();
  if (!model->isFreeSpin.Get()) {
    SoundManager::Instance().PlayBGM(normalBGM);
  } else if (!model->isFreeSpinStart.Get()) {
    SoundManager::Instance().PlayBGM(freespinBGM);
  }
}

// ---- Jackpots

Slot14::JACKPOT_TYPE Slot14::GetJackpotType(const SpinResult& result) {
  return static_cast<JACKPOT_TYPE>(FindJackpotPay(result).tier);
}

Coins Slot14::GetJackpotCoin(const SpinResult& result) { return FindJackpotPay(result).coins; }

// The door closes, opens onto the board, and stays open while the player picks; the board picks
// for the player after 30 s and on each stop.
Routine Slot14::MinigameSequence(JACKPOT_TYPE jackpotType) {
  co_await Seconds(kBeforeBoard);
  ResetSymbols(true);
  SoundManager::Instance().StopBGM();
  PlaySound("MinigameIntro");
  float doorIntro = 0;
  if (m_JackpotUIDoor) {
    Node& door = m_JackpotUIDoor->GetNode();
    door.SetSiblingIndex(static_cast<int>(door.Parent()->Children().size()));
    m_JackpotUIDoor->Play("jpuiClose");
    co_await Seconds(m_JackpotUIDoor->LengthOf("jpuiClose"));
    m_JackpotUIDoor->Play("jpuiIntro");
    doorIntro = m_JackpotUIDoor->LengthOf("jpuiIntro");
    co_await Seconds(kDoorIntroShare * doorIntro);
  }
  if (!m_Minigame) co_return;
  const int tier = static_cast<int>(jackpotType);
  co_await m_Minigame->RunSequence(
      tier,
      {.takeStepSkip = [this] { return std::exchange(m_IsStepSkip, false); },
       .afterPlay = [this, doorIntro] { return OpenBoxDoor((1 - kDoorIntroShare) * doorIntro); }});
  if (m_JackpotHUD) m_JackpotHUD->ShowWonTier(tier);
}

Routine Slot14::OpenBoxDoor(float after) {
  co_await Seconds(after);
  if (m_JackpotUIDoor) m_JackpotUIDoor->Loop("jpuiLoop");
}

Routine Slot14::OpenJackpotPopup(JACKPOT_TYPE jackpotType, Coins winCoins) {
  SoundManager::Instance().StopBGM();
  PlaySound("MinigameOutro");
  co_await ShowPopupWith<Slot14_JackpotPopup>(
      std::string(SLOT_JACKPOT_POPUP_ID), [jackpotType, winCoins](Slot14_JackpotPopup& popup) {
        popup.Init(jackpotType, winCoins, SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME);
      });
  if (m_Minigame) {
    m_Minigame->ResetGame();
    m_Minigame->Hide();
  }
  StopSound("MinigameOutro");
  ResetBox();
}

// The box is shown empty after a jackpot but keeps its step: a flight fills it again only once
// the gauge has reached another step.
void Slot14::ResetBox() {
  m_box.ShowEmpty();
  if (m_JackpotUIDoor) m_JackpotUIDoor->Play("jpuiOpen");
}

// ---- The win display

int Slot14::Slot14WinStep() const {
  if (!m_CurrentSpinResult) return 0;
  const Coins win = m_CurrentSpinResult->totalWinCoin;
  const Coins totalBet = model->totalBet.Get();
  if (win > kStep3TotalBets * totalBet) return 3;
  if (win > kStep2TotalBets * totalBet) return 2;
  if (win > kStep1LineBets * model->lineBet.Get()) return 1;
  return 0;
}

WinTiming Slot14::WinTimingFor() const {
  const float duration = kWinDurations.at(Slot14WinStep());
  return {.countUp = duration - winDelayTime, .hold = duration, .sound = duration};
}

void Slot14::PlayWinSFX() {
  const SFXAudioClipInfo sound = SoundAt(Sounds("WinPopupSFX"), Slot14WinStep());
  if (!sound.audioClip) return;
  PlaySFX(sound);
  m_PlaySound = sound.id;
}

void Slot14::StopWinSFX() {
  if (!m_PlaySound.empty()) SoundManager::Instance().StopFX(m_PlaySound);
}

// ---- Free spins

RunPopups Slot14::GetRunPopups() const {
  return {.start = {.templateName = "Slot14_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .sound = "FreespinPopupSFX"},
          .extra = {.templateName = "Slot14_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .closeAfter = kExtraPopupSeconds,
                    .sound = "FreespinPopupSFX"},
          .result = {.templateName = "Slot14_FreespinsResultPopup",
                     .id = SLOT_FREESPINSRESULT_POPUP_ID}};
}

// The fanfare ends with the announcement.
void Slot14::OnRunPopupClosed(RunPopupKind kind) {
  if (kind != RunPopupKind::Result) StopSound("FreespinPopupSFX");
}

void Slot14::OnButtonClickSFX() { PlaySound("ButtonClickSFX"); }

// ---- Pouches and the box

void Slot14::OnSymbolState(Symbol& symbol, SymbolParam /*param*/) { OnBonusSymbol(&symbol); }

void Slot14::OnBonusSymbol(const Ref<Symbol>& symbol) {
  if (m_pouches) m_pouches->Add(symbol);
}

// The pouches grow where they landed, fly together into the box and fade there; the box then
// shows the step of the gauge.
Routine Slot14::MoveBok(Vec3 toPos) {
  if (!m_pouches || m_pouches->Count() == 0) co_return;
  PlaySound("WildLandOnSFX");
  m_landedPouches.clear();
  const RoutineHandle flights =
      StartRoutine(m_pouches->FlyAll(m_ReelController, toPos, [this](const Flights::Landing& l) {
        m_landedPouches.push_back(l.object);
      }));
  co_await Seconds(kBoxFillsAt);
  for (const Ref<Node>& pouch : m_landedPouches) StopTrail(pouch);
  m_landedPouches.clear();
  FourtuneBoxAni(model->gauge.Get());
  co_await Seconds(kPouchesGoAt - kBoxFillsAt);
  co_await flights;
}

void Slot14::DecoratePouch(const Ref<Node>& pouch, float movesAt) const {
  const Ref<Sprite> sprite = pouch->Get<Sprite>();
  const Vec3 base{m_BonusSymbolSize.x, m_BonusSymbolSize.y, 1};
  CompleteTweens(sprite);
  pouch->SetLocalScale(base);
  sprite->color = sprite->color.WithAlpha(0);
  if (const Ref<ParticleEmitter> trail = TrailOf(pouch)) trail->Play();
  FadeTo(sprite, 1, kPouchFadeIn);
  ScaleTo(pouch, base * kPouchGrowth, kPouchGrowSeconds).Ease(Ease::InQuart);
  ScaleTo(pouch, base, kPouchSettleSeconds).Delay(movesAt).Ease(Ease::OutCirc);
  const float fadesAt = movesAt + kPouchFadesAt - kPouchMovesAt;
  FadeTo(sprite, 0, kPouchFadeSeconds).Delay(fadesAt);
  ScaleTo(pouch, Vec3{base.x * kPouchShrink, base.x * kPouchShrink, 1}, kPouchFadeSeconds)
      .Delay(fadesAt)
      .Ease(Ease::InSine);
}

void Slot14::FourtuneBoxAni(int gauge) {
  if (gauge < 1) return;
  m_box.StepTo(GetGuageStep(gauge));
}

// The box stands at the gauge of the bet the player entered with, and its door opens.
Routine Slot14::IntroAnimation() {
  m_box.ShowAt(GetGuageStep(model->gauge.Get()));
  if (!m_JackpotUIDoor) co_return;
  m_JackpotUIDoor->Play("jpuiOpen")->timeScale = 0;
  co_await Seconds(kDoorOpensAfter);
  if (const auto door = m_JackpotUIDoor->Current()) door->timeScale = 1;
}

}  // namespace lumora
