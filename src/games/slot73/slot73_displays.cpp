/*
 * Animates what stands around the reels: the pot, the firework's trigger, the coin pick and the
 * free spins' start button. A landed firework asks the machine for a flight, and the gauge it
 * brings becomes queued animations that the pot starts from OnFrame. The pick goes from Play
 * through the art's coin events, which uncover the rows, to OnThirdMatch, the popups and last the
 * caller's callback.
 */
#include "games/slot73/slot73_displays.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot73/slot73.h"
#include "games/slot73/slot73_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kGaugePulse = 0.5f;
constexpr int kLargestChangeName = 2;  // The pots' "in" animations stop at size 2.

}  // namespace

LUMORA_COMPONENT(Slot73_FrogPot);
LUMORA_COMPONENT(Slot73_WildSymbolTrigger);
LUMORA_COMPONENT(Slot73_JackpotHUD);
LUMORA_COMPONENT(Slot73_MiniGame);
LUMORA_COMPONENT(Slot73_JackpotCoin);
LUMORA_COMPONENT(Slot73_ReelAccel);
LUMORA_COMPONENT(Slot73_FreespinsButton);

// ---- The frog's pot

void Slot73_FrogPot::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("MAX_FROG_ANIM_INDEX", MAX_FROG_ANIM_INDEX);
  b.Field("MAX_FROG_GAUGE", MAX_FROG_GAUGE);
  b.Field("m_FrogSkeleton", m_FrogSkeleton);
  b.Field("m_FrogRandomFeature", m_FrogRandomFeature);
  b.Field("_SFXOmberlyScatter", _SFXOmberlyScatter);
}

int Slot73_FrogPot::GaugeToIndex(int64_t value, int maxGauge, int sizes) {
  // With the defaults the step is 5000 / 3 = 1666: a gauge of 1666 is size 1, 1667 is size 2 and
  // 3333 is size 3. A full 5000 rounds up to 4, which the clamp brings back to 3. The max calls
  // keep a zero setting from dividing by zero or putting the clamp's upper bound below 1.
  const int64_t step = std::max(1, maxGauge / std::max(1, sizes));
  const int64_t size = value <= 0 ? 0 : (value + step - 1) / step;
  return static_cast<int>(std::clamp<int64_t>(size, 1, std::max(1, sizes)));
}

std::string Slot73_FrogPot::GetFrogAniName(int index, const std::string& state) {
  return fmt::format("type{:02d}_{}", index, state);
}

void Slot73_FrogPot::AnimateIntroGauge(int64_t value) {
  m_CurrentGauge = value;
  m_CurrentIndex = CalcGaugeToIndex(value);
  if (m_FrogSkeleton) m_FrogSkeleton->Loop(GetFrogAniName(m_CurrentIndex, "idle"));
}

// m_CurrentIndex moves on at once, ahead of the queued art, so the next landing compares with the
// size last asked for. From size 1, a gauge of 1700 queues "type01_in" and then the pulse
// "type02_fu"; 1800 after it queues only another pulse. A gauge that falls back changes the size
// too.
void Slot73_FrogPot::AddFrogAnimation(int64_t value) {
  m_CurrentIndex = std::max(m_CurrentIndex, 1);
  m_CurrentGauge = value;
  const int index = CalcGaugeToIndex(value);
  if (index != m_CurrentIndex) {
    _AddFrogAnimate.push_back(
        [this, from = m_CurrentIndex] { StartRoutine(AnimateChangeFrog(from)); });
  }
  _AddFrogAnimate.push_back([this, index] { StartRoutine(AddGauge(index)); });
  m_CurrentIndex = index;
}

// One queued animation a frame, and none while the pot changes its size.
void Slot73_FrogPot::OnFrame() {
  if (_AddFrogAnimate.empty() || _IsFrogAnimating) return;
  const std::function<void()> next = std::move(_AddFrogAnimate.front());
  _AddFrogAnimate.pop_front();
  next();
}

// The entries hold a bare `this`, so none may stay to run after the pot is gone.
void Slot73_FrogPot::OnDestroy() { _AddFrogAnimate.clear(); }

// `index` is the size being left, so leaving size 3 plays "type02_in". The flag holds back OnFrame
// until the animation has ended; AddGauge does not raise it, so a pulse holds nothing back.
Routine Slot73_FrogPot::AnimateChangeFrog(int index) {
  _IsFrogAnimating = true;
  if (m_FrogSkeleton) {
    co_await m_FrogSkeleton->Play(GetFrogAniName(std::min(index, kLargestChangeName), "in"));
  }
  _IsFrogAnimating = false;
}

Routine Slot73_FrogPot::AddGauge(int index) {
  if (m_FrogSkeleton) {
    m_FrogSkeleton->Play(GetFrogAniName(index, "fu"));
    m_FrogSkeleton->QueueLoop(GetFrogAniName(index, "idle"));
  }
  co_await Seconds(kGaugePulse);
}

Routine Slot73_FrogPot::AnimateFeaturePlay(int loopCount) {
  if (!m_FrogSkeleton) co_return;
  const std::string name = GetFrogAniName(m_CurrentIndex, "loop");
  auto last = m_FrogSkeleton->Play(name);
  // Queued behind one another, the repeats need only the last awaited: a `loopCount` of 2 plays
  // three times, and 0 once.
  for (int i = 0; i < loopCount; ++i) last = m_FrogSkeleton->Queue(name);
  co_await last;
}

Routine Slot73_FrogPot::AnimateFrogInit() {
  if (m_CurrentIndex < 2) co_return;
  if (m_FrogSkeleton) co_await m_FrogSkeleton->Play(GetFrogAniName(m_CurrentIndex, "out"));
  // Lowered only once "out" has played. The next landing sizes the pot from its gauge again, so it
  // may go from 1 straight to 3.
  m_CurrentIndex = 1;
}

Routine Slot73_FrogPot::AnimateRandomFeatureOmberlyScatter() {
  if (!m_FrogRandomFeature) co_return;
  m_FrogRandomFeature->GetNode().SetActive(true);
  const auto play = m_FrogRandomFeature->Play("play");
  PlaySFX(_SFXOmberlyScatter);
  co_await play;
  m_FrogRandomFeature->GetNode().SetActive(false);
}

// ---- A landed firework

void Slot73_WildSymbolTrigger::Send(Slot73& machine, Symbol& symbol, SymbolParam /*param*/) {
  StartRoutine(StartOmberlySequence(&machine, &symbol));
}

Routine Slot73_WildSymbolTrigger::StartOmberlySequence(Ref<Slot73> machine, Ref<Symbol> symbol) {
  co_await Seconds(kAfterLanding);
  // Both are checked after the wait, as either may have gone meanwhile, and the flight starts
  // where the node stands by then.
  if (machine && symbol) machine->ShowAnimateOmberlyMoving(GetNode().WorldPosition(), symbol);
}

// ---- The pick of twelve coins

void Slot73_MiniGame::Bind(Binder& b) {
  JackpotPickBoard::Bind(b);
  b.Field("m_SlotMachine", m_SlotMachine);
  b.Field("m_Bg", m_Bg);
  b.Field("m_Coin", m_Coin);
  b.Field("jackpotGameStartSFX", jackpotGameStartSFX);
  b.Field("jackpotGameSelectSFX", PickClick);
  b.Field("jackpotGameEndSFX", PickWin);
}

// The coins' events are heard once, however many games are played.
void Slot73_MiniGame::OnCreate() {
  turnsInPlace = true;
  fillsBoard = true;
  JackpotPickBoard::OnCreate();
  for (const Ref<Button>& button : m_Buttons) {
    button->SetInteractable(false);
    button->GetNode().SetActive(false);
  }
  if (m_Coin) m_Coin->onEvent.Subscribe(this, &Slot73_MiniGame::OnCoinEvent);
}

void Slot73_MiniGame::Play(bool isBonusMode, int jackpotType, Coins jackpotCoin,
                           std::function<void()> onComplete) {
  PlaySFX(jackpotGameStartSFX);
  GetNode().SetActive(true);
  if (m_Bg) {
    m_Bg->GetNode().SetActive(true);
    m_Bg->Play("start");
    m_Bg->QueueLoop("stop");
    m_Bg->SetSkin(isBonusMode ? "freegame" : "normal");
    m_Bg->SetToSetupPose();
  }
  if (m_Coin) {
    m_Coin->GetNode().SetActive(true);
    m_Coin->Play("start");
    m_Coin->QueueLoop("stop");
  }
  m_onComplete = std::move(onComplete);
  m_jackpotNum = jackpotType;
  m_jackpotWinCoin = jackpotCoin;
  // The board gets this class's own callback; the caller's waits in m_onComplete until the popups
  // have closed. The members above are set first because that chain reads them.
  JackpotPickBoard::Play(jackpotType, [this] { OnThirdMatch(); });
}

Routine Slot73_MiniGame::StartSeq(int jackpotType) {
  if (Deal(jackpotType)) MarkReady();
  co_await NextFrame();
}

// "coin1" to "coin4" bring out a row of three coins each.
void Slot73_MiniGame::OnCoinEvent(const std::string& name) {
  static constexpr std::string_view kPrefix = "coin";
  if (!name.starts_with(kPrefix)) return;
  // "coin2" gives row 1, buttons 3 to 5. A name with no number parses as 0, becomes row -1 and is
  // ignored; a row past the last button does nothing.
  const int row = std::atoi(name.c_str() + kPrefix.size()) - 1;
  if (row < 0) return;
  for (int i = row * kCoinsPerRow; i < (row + 1) * kCoinsPerRow && i < std::ssize(m_Buttons); ++i) {
    const Ref<Button>& button = m_Buttons[i];
    button->SetInteractable(IsFaceDown(*button));
    button->GetNode().SetActive(true);
    if (IsFaceDown(*button)) {
      if (const Ref<Skeleton> face = FaceOf(*button)) face->Loop("start");
    }
  }
}

// The third coin of the won jackpot: the three cheer, every other coin turns, and the popups
// follow.
void Slot73_MiniGame::OnThirdMatch() {
  PlaySFX(PickWin);
  SoundManager::Instance().StopBGM();
  for (const Ref<Skeleton>& won : wonItems()) {
    won->Play("win");
    won->Queue("win");
    won->QueueLoop("choice_loop");
  }
  RevealRest();
  // Done after RevealRest, so that "choice_end" is the last animation given here to the coins that
  // lost.
  for (const Ref<Button>& button : m_Buttons) {
    const Ref<Skeleton> face = FaceOf(*button);
    if (face && std::ranges::find(wonItems(), face) == wonItems().end()) face->Play("choice_end");
  }
  StartRoutine(OpenJackpotPopup());
}

Routine Slot73_MiniGame::OpenJackpotPopup() {
  if (m_SlotMachine) co_await m_SlotMachine->OpenCoinUpPopup(m_jackpotWinCoin, true, {}, {});
  if (m_Coin) m_Coin->Play("end");
  for (const Ref<Button>& button : m_Buttons) {
    button->SetInteractable(false);
    button->GetNode().SetActive(false);
    if (const Ref<Skeleton> face = FaceOf(*button)) {
      face->Play("start");
      face->SetSkin(coverSkin);
      face->SetToSetupPose();
      face->AdvanceBy(0);
    }
  }
  co_await ShowPopupWith<Slot73_JackpotPopup>(
      SLOT_JACKPOT_POPUP_ID,
      [jackpot = m_jackpotNum, coins = m_jackpotWinCoin](Slot73_JackpotPopup& popup) {
        popup.Init(jackpot, coins, kPopupSeconds);
      });
  co_await Seconds(kAfterPopup);
  if (m_Bg) m_Bg->Play("end");
  // The callback is emptied before it is called, so it runs once and may itself start another
  // Play. MiniGameSequence waits for this call, so no path above may return early.
  if (const std::function<void()> done = std::exchange(m_onComplete, nullptr)) done();
}

void Slot73_MiniGame::Reset(float /*duration*/) {
  ResetGame();
  // Done after ResetGame, so the coins end up inert whatever it did; OnCoinEvent wakes them row by
  // row.
  for (const Ref<Button>& button : m_Buttons) button->SetInteractable(false);
}

// ---- A jackpot coin

std::string Slot73_JackpotCoin::GetCoinSkin(int jptype) {
  // The same order as Slot73_JackpotPopup::kSkins, so a jackpot number names the same skin in
  // both; keep them in step.
  switch (jptype) {
    case 0: return "grand";
    case 1: return "mega";
    case 2: return "major";
    case 3: return "minor";
    default: return "";
  }
}

void Slot73_JackpotCoin::OnCreate() { m_SkeletonGraphic = GetNode().Get<Skeleton>(); }

void Slot73_JackpotCoin::OnDeactivate() { StopAllRoutines(); }

void Slot73_JackpotCoin::Ready() {
  m_CoinType = -1;
  if (!m_SkeletonGraphic) return;
  m_SkeletonGraphic->Reset();
  m_SkeletonGraphic->SetSkin("default");
  StartRoutine(PlayOnce("in"));
}

void Slot73_JackpotCoin::Idle() { StartRoutine(PlayOnce("idle")); }

void Slot73_JackpotCoin::Pick(int jptype) {
  if (m_SkeletonGraphic) {
    m_SkeletonGraphic->SetSkin(GetCoinSkin(jptype));
    m_SkeletonGraphic->SetToSetupPose();
  }
  m_CoinType = jptype;
  StartRoutine(PlayOnce("pick"));
}

void Slot73_JackpotCoin::SetFreeze(bool freeze) {
  if (m_SkeletonGraphic) m_SkeletonGraphic->timeScale = freeze ? 0 : 1;
}

Routine Slot73_JackpotCoin::PlayOnce(std::string name) {
  if (m_SkeletonGraphic) m_SkeletonGraphic->Play(name);
  co_await NextFrame();
}

// ---- The reels' acceleration

void Slot73_ReelAccel::Bind(Binder& b) {
  SoundWhileShown::Bind(b);
  b.Field("_SFXReelAccel", m_Sound);
}

// ---- The start button's press

void Slot73_FreespinsButton::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("originalScale", originalScale);
  b.Field("pressedScale", pressedScale);
  b.Field("m_glow", m_glow);
}

void Slot73_FreespinsButton::OnCreate() {
  btnImage = GetNode().Get<Image>();
  // m_value starts at 0, so the button begins black and lightens to its rest. The scale target is
  // its present scale, so its size does not move.
  Apply(m_value);
  TweenTo(kRestValue, GetNode().LocalScale().x);
}

void Slot73_FreespinsButton::OnPointerDown(const PointerEvent& /*eventData*/) {
  if (isPressed) return;
  isPressed = true;
  TweenTo(kPressedValue, pressedScale);
}

void Slot73_FreespinsButton::OnPointerUp(const PointerEvent& /*eventData*/) {
  if (!isPressed) return;
  isPressed = false;
  TweenTo(kRestValue, originalScale);
}

void Slot73_FreespinsButton::TweenTo(float value, float scale) {
  // The old tween goes first, or both would write m_value. The new one starts from wherever that
  // stood: a release at 1.4 runs from 1.4 to 1.
  KillTweens(this);
  TweenBetween<float>(this, m_value, value, kSeconds, [this](float v) { Apply(v); });
  ScaleTo(&GetNode(), scale, kSeconds);
}

// Up to its rest the button comes out of the dark; above it, its glow shows.
void Slot73_FreespinsButton::Apply(float value) {
  // At 0.5 the image is half bright and the glow is off; at 1.5 the image is at full light and the
  // glow's alpha is 0.5. The image's own alpha is kept.
  m_value = value;
  const float light = std::clamp(value, 0.0f, kRestValue);
  if (btnImage) btnImage->SetColor(Color{light, light, light, btnImage->Alpha()});
  if (m_glow) {
    m_glow->SetActive(value > kRestValue);
    if (const Ref<Image> glow = m_glow->Get<Image>()) {
      glow->SetAlpha(std::clamp(value - kRestValue, 0.0f, 1.0f));
    }
  }
}

}  // namespace lumora
