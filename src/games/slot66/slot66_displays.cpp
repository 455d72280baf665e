/*
 * Drives what the player reads off the game besides the reels: the prize on a coin, the clock with
 * its counters, and the jackpot amounts. Landing symbols are reported back to the game from here.
 * The clock area shows either the gauge, the free spin count or the coin respin's count, and the
 * last of these gives way to the win while the board is paid. Effects that change a scale work
 * from one recorded at setup or from a fixed one, and most end earlier tweens first, so that
 * repeats do not add up.
 */
#include "games/slot66/slot66_displays.h"

#include <algorithm>

#include "games/slot66/slot66.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/render/world_text.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {
namespace {

constexpr float kTransDelay = 1;
constexpr float kTransFade = 0.5f;
constexpr float kHalfTurnPoints = 600;
constexpr float kGraphicFade = 0.1f;
constexpr float kCountSwell = 1.2f;
constexpr float kCountSwellSeconds = 0.5f;
constexpr float kCountBackAfter = 0.5f;
constexpr float kCountBackSeconds = 0.2f;
constexpr float kMultiSwell = 1.5f;
constexpr float kMultiSwellSeconds = 0.1f;
constexpr float kMultiBackAfter = 0.5f;

}  // namespace

// The graphic stays at scale 0 for 0.1 s, then jumps to full size and fades in over another 0.1 s,
// so it is fully visible after 0.2 s. The animation itself starts at once.
void ShowSkeletalGraphic(const Ref<Skeleton>& graphic, std::string_view animation, bool loop) {
  if (!graphic) return;
  Node& node = graphic->GetNode();
  node.SetActive(true);
  graphic->Reset();
  graphic->SetAlpha(0);
  node.SetLocalScale(Vec3(0, 0, 1));
  graphic->Play(animation, loop);
  ScaleTo(node, Vec3(1), 0).Delay(kGraphicFade);
  FadeTo(graphic, 1, kGraphicFade).Delay(kGraphicFade);
}

void HideSkeletalGraphic(const Ref<Skeleton>& graphic) {
  if (!graphic) return;
  Node& node = graphic->GetNode();
  // There is nothing to fade on a node that is already off, so the end values are set directly.
  if (!node.IsActiveSelf()) {
    node.SetLocalScale(Vec3(0));
    graphic->SetAlpha(0);
    return;
  }
  // The node goes off only when the fade is done; switching it off here would cut the fade short.
  FadeTo(graphic, 0, kGraphicFade).OnComplete({graphic.Get(), [graphic] {
                                                 if (!graphic) return;
                                                 graphic->GetNode().SetLocalScale(Vec3(0));
                                                 graphic->GetNode().SetActive(false);
                                               }});
}

LUMORA_COMPONENT(Slot66_BuckSymbol);
LUMORA_COMPONENT(Slot66_SymbolStateTrigger);
LUMORA_COMPONENT(Slot66_ClockUI);
LUMORA_COMPONENT(Slot66_AnimatedNumberCount);
LUMORA_COMPONENT(Slot66_JackpotUI);
LUMORA_COMPONENT(Slot66_InstantWinCoinHUD);

// ---- The coin symbol

void Slot66_BuckSymbol::Bind(Binder& b) { PrizeSymbol::Bind(b); }

void Slot66_BuckSymbol::OnCreate() {
  PrizeSymbol::OnCreate();
  if (symbol()) symbol()->OnChageState.Subscribe(this, &Slot66_BuckSymbol::OnChangeSymbolState);
  // PlayTransAni sets this scale to 0, so the size to return to is kept from the start.
  if (!m_PrizeTexts.empty() && m_PrizeTexts.front()) {
    m_szPrize = m_PrizeTexts.front()->GetNode().LocalScale();
  }
}

void Slot66_BuckSymbol::OnChangeSymbolState(SymbolParam param) {
  if (param.state != SymbolState::APPEAR || !symbol()) return;
  // On a machine that is not Slot66 the cast gives null and the landing goes unreported.
  if (const Ref<Slot66> game = machine().As<Slot66>()) game->OnAppearSymbol(*symbol());
}

// The first text grows in and fades in a second after the prize is revealed.
void Slot66_BuckSymbol::PlayTransAni() {
  if (m_PrizeTexts.empty() || !m_PrizeTexts.front()) return;
  const Ref<WorldText>& text = m_PrizeTexts.front();
  Node& node = text->GetNode();
  // The fade runs on the text and the scaling on its node, so both are stopped; a leftover tween
  // from an earlier reveal could otherwise show the prize too soon.
  KillTweens(text);
  KillTweens(Ref<Node>(node));
  node.SetLocalScale(Vec3(0));
  text->SetAlpha(0);
  ScaleTo(node, m_szPrize, 0).Delay(kTransDelay);
  FadeTo(text, 1, kTransFade).Delay(kTransDelay);
}

// Gives symbols without a coin prize the same landing report; the state is not checked here.
void Slot66_SymbolStateTrigger::Send(Slot66& machine, Symbol& symbol, SymbolParam /*param*/) {
  machine.OnAppearSymbol(symbol);
}

// ---- The clock

void Slot66_ClockUI::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("ClockUI", ClockUI);
  b.Field("GaugeBG", GaugeBG);
  b.Field("ClockProgress", ClockProgress);
  b.Field("ClockNeedle", ClockNeedle);
  b.Field("NeedleBase", NeedleBase);
  b.Field("Duration", Duration);
  b.Field("ClockAni", ClockAni);
  b.Field("FreespinCountUI", FreespinCountUI);
  b.Field("FreespinCount", FreespinCount);
  b.Field("FreeSpinCountFX", FreeSpinCountFX);
  b.Field("BonusCountUI", BonusCountUI);
  b.Field("BonusSpinCountObj", BonusSpinCountObj);
  b.Field("BonusSpinCount", BonusSpinCount);
  b.Field("BonusWinCountObj", BonusWinCountObj);
  b.Field("BonusWinCount", BonusWinCount);
  b.Field("BonusSpinCountFX", BonusSpinCountFX);
}

void Slot66_ClockUI::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  // The false holds back only the hit animation: a gauge above the current progress still winds up
  // over Duration.
  SetGauge(slot->model->gauge.Get(), false);
  // The multiplier's swell is measured from this scale.
  if (BonusWinCount) {
    const Vec3 scale = BonusWinCount->GetNode().LocalScale();
    CoinRespinCountScale = {scale.x, scale.y};
  }
}

// A rise of half a turn or more goes the whole way round; a fall or no change is set at once.
void Slot66_ClockUI::SetGauge(int gauge, bool bGaugeAni) {
  const int old = static_cast<int>(m_progress);
  const int shown = std::clamp(gauge, 0, SLOT_GUAGE_MAX);
  // The new value is stored before the tweens run, so a call that comes in midway compares with
  // the goal and not with what the bar shows.
  m_progress = static_cast<uint32_t>(shown);
  if (bGaugeAni) PlayClock("gauge_hit");
  const float fill = static_cast<float>(shown) / SLOT_GUAGE_MAX;
  const Vec3 needle{0, 0, NeedleAngleFor(shown)};
  if (old < shown) {
    if (ClockProgress) {
      TweenValue<float>(
          ClockProgress, [bar = ClockProgress] { return bar ? bar->Value() : 0.0f; },
          [bar = ClockProgress](float value) {
            if (bar) bar->SetValueQuietly(value);
          },
          fill, Duration);
    }
    if (ClockNeedle) {
      // The shortest way to an angle more than half a turn ahead would run the needle backwards.
      // From 100, a rise to 699 still takes the shortest way, and one to 700 goes the whole way.
      const Turn turn = old + kHalfTurnPoints > shown ? Turn::Shortest : Turn::Whole;
      RotateTo(ClockNeedle, needle, Duration, turn);
    }
  } else {
    if (ClockProgress) {
      // A rise still under way would go on moving the bar after the value is set, so it is
      // stopped; the needle below needs the same.
      KillTweens(ClockProgress);
      ClockProgress->SetValueQuietly(fill);
    }
    if (ClockNeedle) {
      KillTweens(ClockNeedle);
      ClockNeedle->SetLocalRotation(needle);
    }
  }
}

// The loop follows the hit animation at once. Progress now stands at the maximum, so the next
// lower gauge is set without a tween.
void Slot66_ClockUI::SetClockWinUI() {
  SetGauge(SLOT_GUAGE_MAX, true);
  PlayClock("gauge_loop");
}

void Slot66_ClockUI::StopClockAni() { PlayClock("gauge_off"); }

void Slot66_ClockUI::PlayClock(std::string_view state) {
  // A state asked for while the clock is inactive is dropped, not kept for later.
  if (ClockAni && ClockAni->GetNode().IsActiveInScene()) ClockAni->Play(state);
}

// A coin respin counts as a kind of free spin here: bCoinRespin matters only with bFreespin set,
// and without it the clock shows. The last two lines bring back the spin count that the previous
// run's win may have replaced.
void Slot66_ClockUI::SetUI(bool bFreespin, bool bCoinRespin) {
  if (ClockUI) ClockUI->SetActive(!bFreespin);
  if (GaugeBG) GaugeBG->SetActive(!bFreespin);
  if (FreespinCountUI) FreespinCountUI->SetActive(bFreespin && !bCoinRespin);
  if (BonusCountUI) BonusCountUI->SetActive(bFreespin && bCoinRespin);
  if (BonusSpinCountObj) BonusSpinCountObj->SetActive(true);
  if (BonusWinCountObj) BonusWinCountObj->SetActive(false);
}

void Slot66_ClockUI::SetFreespinCount(int cnt, int totalCnt) {
  // The text shows the spins left: 3 played of 10 gives 7. Both counters get it, whichever one
  // SetUI has made visible.
  const std::string left = std::to_string(totalCnt - cnt);
  if (FreespinCount) FreespinCount->SetText(left);
  if (BonusSpinCount) BonusSpinCount->SetText(left);
}

void Slot66_ClockUI::SetBonusSpinCount(int cnt, int totalCnt) {
  SetFreespinCount(cnt, totalCnt);
  if (BonusSpinCountObj) BonusSpinCountObj->SetActive(true);
  if (BonusWinCountObj) BonusWinCountObj->SetActive(false);
}

// Puts the win in the place of the spin count until SetBonusSpinCount or SetUI swaps them back.
void Slot66_ClockUI::SetCoinRespinWinCount(Coins count, float duration, bool bMultiFX) {
  if (BonusCountUI) BonusCountUI->SetActive(true);
  if (BonusWinCountObj) BonusWinCountObj->SetActive(true);
  if (BonusSpinCountObj) BonusSpinCountObj->SetActive(false);
  if (!BonusWinCount) return;
  BonusWinCount->duration = duration;
  BonusWinCount->SetNumber(static_cast<int64_t>(count), count != 0);
  if (!bMultiFX) return;
  const Ref<Node> node = BonusWinCount->GetNode();
  KillTweens(node);
  // The swell starts from the recorded scale, so multipliers in quick succession do not enlarge
  // the text further. A base of 0.8 grows to 1.2 in 0.1 s and is back 0.6 s after the start.
  const Vec3 base{CoinRespinCountScale.x, CoinRespinCountScale.y, 0};
  node->SetLocalScale(base);
  ScaleTo(node, Vec3(base.x * kMultiSwell, base.y * kMultiSwell, 0), kMultiSwellSeconds)
      .Ease(Ease::OutSine);
  ScaleTo(node, base, kMultiSwellSeconds).Delay(kMultiBackAfter).Ease(Ease::OutSine);
}

void Slot66_ClockUI::FreespinCountAni() {
  if (FreespinCountUI && FreespinCountUI->IsActiveSelf()) Burst(FreeSpinCountFX, FreespinCount);
}

void Slot66_ClockUI::BucksSpinCountAni() {
  // Once the win has replaced the spin count, no burst plays.
  if (BonusSpinCountObj && BonusSpinCountObj->IsActiveSelf()) {
    Burst(BonusSpinCountFX, BonusSpinCount);
  }
}

void Slot66_ClockUI::Burst(const Ref<Skeleton>& effect, const Ref<Text>& text) {
  ShowSkeletalGraphic(effect, "win", /*loop=*/false);
  if (!text) return;
  const Ref<Node> node = text->GetNode();
  KillTweens(node);
  node->SetLocalScale(Vec3(1, 1, 0));
  ScaleTo(node, Vec3(kCountSwell, kCountSwell, 0), kCountSwellSeconds).Ease(Ease::OutCubic);
  // The text takes 0.5 s to swell, holds for 0.5 s and shrinks in 0.2 s, 1.2 s in all.
  ScaleTo(node, Vec3(1, 1, 0), kCountBackSeconds)
      .Delay(kCountSwellSeconds + kCountBackAfter)
      .Ease(Ease::InCubic);
}

void Slot66_ClockUI::DelayCall(float delay, Callback<> callback) {
  StartRoutine(CallAfter(delay, std::move(callback)));
}

// The callback is taken by value so that it lives in the coroutine through the wait; a reference
// could outlive its target.
Routine Slot66_ClockUI::CallAfter(float delay, Callback<> callback) {
  co_await Seconds(delay);
  callback();
}

// ---- The jackpots

void Slot66_JackpotUI::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("m_JackpotAniArray", m_JackpotAniArray);
  b.Field("m_JackpotPlayName", m_JackpotPlayName);
  b.Field("m_JackpotStopName", m_JackpotStopName);
}

void Slot66_JackpotUI::OnInitSlotUI(SlotUI& slotUI) {
  // The scales are read before the base class sets up, because ShowAmount changes them and adds
  // its step to these originals.
  m_JackpotFontSize.clear();
  for (const Ref<AnimatedNumberCount>& number : m_JackpotAncArray) {
    const Vec3 scale = number->GetNode().LocalScale();
    m_JackpotFontSize.push_back({scale.x, scale.y});
  }
  JackpotHUD::OnInitSlotUI(slotUI);
}

// Larger amounts have more digits and so get a smaller step. The limits rise and are exclusive,
// and the first one above the amount wins: 999,999 gives 14, 1,000,000 gives 10, and a trillion or
// more gives -7.
int Slot66_JackpotUI::SizeStepFor(Coins grand) {
  struct Step {
    Coins below;
    int step;
  };
  static constexpr Step kSteps[] = {
      {1'000'000, 14},     {10'000'000, 10},      {100'000'000, 8},       {1'000'000'000, 4},
      {10'000'000'000, 0}, {100'000'000'000, -3}, {1'000'000'000'000, -5}};
  for (const Step& step : kSteps) {
    if (grand < step.below) return step.step;
  }
  return -7;
}

// Every number takes the step of the grand jackpot, whatever its own amount.
void Slot66_JackpotUI::ShowAmount(int counter, Coins amount, bool isFirst) {
  const Progs& progs = slot->model->progs.Get();
  // Without a grand amount the number keeps its present scale and only its value changes.
  if (progs.Has(0) && counter < std::ssize(m_JackpotFontSize)) {
    const float step = static_cast<float>(SizeStepFor(progs[0])) / kScaleStepUnit;
    // The step is added to the recorded scale and not the current one, so repeated updates do not
    // drift.
    const Vec2 base = m_JackpotFontSize[counter];
    m_JackpotAncArray[counter]->GetNode().SetLocalScale(Vec3(base.x + step, base.y + step, 0));
  }
  m_JackpotAncArray[counter]->SetNumber(static_cast<int64_t>(amount), !isFirst);
}

void Slot66_JackpotUI::PlayWinAin(int targetIdx) {
  // An index of -1, as for no jackpot, or one beyond either list plays nothing; animator and state
  // name are paired by index.
  if (targetIdx < 0 || targetIdx >= std::ssize(m_JackpotAniArray) ||
      targetIdx >= std::ssize(m_JackpotPlayName) || !m_JackpotAniArray[targetIdx]) {
    return;
  }
  m_JackpotAniArray[targetIdx]->Play(m_JackpotPlayName[targetIdx]);
}

void Slot66_JackpotUI::PlayStopAni(int targetIdx) {
  // The stop names are a list of their own, so its length is checked separately from that of the
  // win names.
  if (targetIdx < 0 || targetIdx >= std::ssize(m_JackpotAniArray) ||
      targetIdx >= std::ssize(m_JackpotStopName) || !m_JackpotAniArray[targetIdx]) {
    return;
  }
  m_JackpotAniArray[targetIdx]->Play(m_JackpotStopName[targetIdx]);
}

}  // namespace lumora
