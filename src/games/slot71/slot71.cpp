/*
 * Carries a spin of a five-reel slot from idle through the landing reels to the payout, with reels
 * that can turn again on their own. ResultState reads from the answer which reels turn again and
 * leaves them in m_StaticReel; IdleState then spins just those, and OnReelSlowdownEndHandler uses
 * the same list as they land. m_JackpotCount grows over such a run and returns to 0 in IdleState
 * once the list is empty, while ResetForNextSpin clears the state of a single spin. Free spins
 * wrap around this cycle, and their total is credited when they end.
 */
#include "games/slot71/slot71.h"

#include <algorithm>

#include "framework/screen/device.h"
#include "framework/sound/sound_manager.h"
#include "games/slot71/slot71_jackpot_hud.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/image.h"
#include "slot/app/scene/slot_scene.h"
#include "slot/engine/reels/base_reel_spin.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/effects/skeleton_plays.h"

namespace lumora {
namespace {

constexpr float kPopupDim71 = 0.8f;
constexpr float kRunPopupSeconds = 30;
constexpr float kExtraPopupSeconds = 4.3f;

constexpr float kNormalMusicAfterIntro = 1.7f;
constexpr float kFirstReelStopDelay = 0.6f;
constexpr float kReelStopDelay = 0.1f;
constexpr float kRespinStopDelay = 2;
constexpr float kDimmedAlpha = 0.7f;
constexpr float kDimFade = 0.3f;
constexpr float kRespinGlowAfter = 0.5f;
constexpr float kModeFade = 1;
constexpr float kHighlightSeconds = 1.5f;
constexpr float kJackpotSymbolsSeconds = 2.5f;
constexpr float kBeforeBigWinPopup = 0.3f;
constexpr float kNoWinAtRunEnd = 0.3f;

// Draws run from 0 to 99, so the limits below are chances in a hundred: 51 to 99 covers 49 draws,
// 0 to 59 covers 60, and 0 to 39 covers 40.
constexpr int kDraws = 100;
constexpr int kRunStartTeaserFrom = 51;
constexpr int kFreeSpinTeaserUpTo = 59;
constexpr int kBaseTeaserUpTo = 39;

constexpr int kSpinLook = 0;
constexpr int kRespinLook = 1;  // The spin look of every reel during a self-respin.

// The scatter chain: the first scatter on reel 1, the second on reel 2, the third on reel 3.
constexpr int kFirstChainReel = 1;
constexpr int kLastChainReel = 3;

void LoopOn(const Ref<Skeleton>& skeleton, std::string_view name) {
  if (skeleton) skeleton->Loop(name);
}

template <class T>
void FadeIfAny(const Ref<T>& picture, float alpha, float seconds) {
  if (picture) FadeTo(picture, alpha, seconds);
}

// Gives null for an index outside the list as well as for an empty entry, so a template may fill
// fewer entries than there are reels. The pointer leads into the list itself and holds only while
// the list is unchanged.
template <class T>
const Ref<T>* At(const std::vector<Ref<T>>& list, int index) {
  if (index < 0 || index >= std::ssize(list) || !list[index]) return nullptr;
  return &list[index];
}

// Compares identity, not kind: another symbol with the same face is not held.
bool Holds(const std::vector<Ref<Symbol>>& list, const Symbol& symbol) {
  return std::ranges::any_of(list, [&](const Ref<Symbol>& held) { return held.Get() == &symbol; });
}

}  // namespace

LUMORA_COMPONENT(Slot71);

void Slot71::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("m_NormalReel", m_NormalReel);
  b.Field("m_BonusReel", m_BonusReel);
  b.Field("m_TitieBG", m_TitieBG);
  b.Field("m_RespinDimmed", m_RespinDimmed);
  b.Field("m_TitleAni", m_TitleAni);
  b.Field("m_BgEffectAni", m_BgEffectAni);
  b.Field("m_ReelEffectAni", m_ReelEffectAni);
  b.Field("m_NormalReelEffectAni", m_NormalReelEffectAni);
  b.Field("m_ReelEffect", m_ReelEffect);
  b.Field("jackpotHUD", jackpotHUD);
  b.Field("m_RandomFeatureEffect", m_RandomFeatureEffect);
  b.Field("m_RandomFeatureReelEffect", m_RandomFeatureReelEffect);
  b.Field("m_RandomFeatureReelEffectHD", m_RandomFeatureReelEffectHD);
  b.Field("m_ReelRespinEffect", m_ReelRespinEffect);
  b.Field("m_ReelAccEffect", m_ReelAccEffect);
  b.Field("m_FreespinTransDelay", m_FreespinTransDelay);
  b.Field("m_RandomFeatureDelay", m_RandomFeatureDelay);
  b.Field("m_NoHitDelay", m_NoHitDelay);
}

// ---- Rules

std::vector<int> Slot71::StaticReelsOf(const Extras& extras) {
  std::vector<int> reels;
  if (!extras) return reels;
  // The reels come out in ascending order, which OnReelSlowdownEndHandler relies on when it takes
  // back() for the last reel to land. Entries 0, 3, 0, 1, 1 give reels 0 and 2.
  for (int reel = 0; reel < kReels; ++reel) {
    // The low 32 bits of the entry; a missing one is no respin.
    if (extras.Has(reel) && static_cast<int32_t>(extras[reel]) == 0) reels.push_back(reel);
  }
  return reels;
}

// A free-spin start that misses the first test can still pass on its win: with a draw of 30 the
// second test does not apply to it, and HUGEWIN passes the last one, as 30 is at most 39. An extra
// start within free spins goes to the second test instead, where BIGWIN is enough.
bool Slot71::ChoosesTeaser(const TeaserCase& c) {
  if ((c.freeSpinStart || c.extraFreeSpinStart) && c.draw >= kRunStartTeaserFrom) return true;
  if (c.inFreeSpins && !c.freeSpinStart) {
    return c.winType >= WinType::BIGWIN && c.draw <= kFreeSpinTeaserUpTo;
  }
  return c.winType >= WinType::HUGEWIN && c.draw <= kBaseTeaserUpTo;
}

bool Slot71::CountsJackpotSymbol(int reelIndex, int onReel, int countedBefore) {
  // On reel 3 a lone symbol with none counted before it is left out, while two on that reel, or
  // one after an earlier one, count. On reel 4 two must have been counted already.
  switch (reelIndex) {
    case 3: return onReel >= 2 || countedBefore >= 1;
    case 4: return countedBefore >= 2;
    default: return true;
  }
}

// ---- Entering

void Slot71::OnSlotMachineEnter() {
  // What an interrupted respin run has won is paid at its end. The model took it for free spins'.
  if (model->isRespinTrigger() && !model->isFreeSpin.Get()) {
    model->totalRespinWinCoin.Set(model->totalFreespinWinCoin.Get());
  }
  // The reels that the interrupted respin turns are those that the last answer marked.
  if (model->isRespinTrigger()) {
    // With no spin result at hand, enterExtras tells which reels are due, so that IdleState can go
    // on with the respin.
    m_StaticReel =
        StaticReelsOf(model->spinResult ? model->spinResult->extras : model->enterExtras);
  }
  VeskSlotMachine::OnSlotMachineEnter();
  if (model->isFreeSpin.Get()) PlayThenLoop(m_TitleAni, "loop_start", "loop");
}

// ShowRunPopup is called for each of these three kinds. The extra popup sets no music of its own:
// ResultState pauses the music before it and OpenExtraPopup resumes it, while after the other two
// the music is started anew.
RunPopups Slot71::GetRunPopups() const {
  return {// Neither announcement is told a count.
          .start = {.templateName = "FreespinsPopup",
                    .dim = kPopupDim71,
                    .closeAfter = kRunPopupSeconds,
                    .keepsCount = true,
                    .sound = "m_FreeStartSFX",
                    .music = PopupMusic::Stop},
          .extra = {.templateName = "ExtraPopup",
                    .dim = kPopupDim71,
                    .closeAfter = kExtraPopupSeconds,
                    .keepsCount = true},
          .result = {.templateName = "ResultPopup",
                     .dim = kPopupDim71,
                     .closeAfter = kRunPopupSeconds,
                     .sound = "m_FreeEndSFX",
                     .music = PopupMusic::Stop}};
}

// The free-spin mode brings its music; the normal mode leaves the music to whoever changed it.
void Slot71::OnChangeMode(const std::string& mode) {
  const bool isFree = mode == freespinMode;
  // Any other mode name leaves pictures and music as they are.
  if (!isFree && mode != normalMode) return;
  if (isFree) PlayFreespinBGM();
  LoopOn(m_BgEffectAni, isFree ? "bonus_loop" : "normal_loop");
  LoopOn(m_NormalReelEffectAni, isFree ? "start" : "loop");
  // The two reel pictures cross-fade over the same second, and the title background goes with the
  // normal one.
  FadeIfAny(m_NormalReel, isFree ? 0 : 1, kModeFade);
  FadeIfAny(m_TitieBG, isFree ? 0 : 1, kModeFade);
  FadeIfAny(m_BonusReel, isFree ? 1 : 0, kModeFade);
}

void Slot71::PlayIntroSFX() {
  if (model->isFreeSpin.Get()) {
    PlayFreespinBGM();
    return;
  }
  VeskSlotMachine::PlayIntroSFX();
  // Runs beside the intro sound, so the caller does not wait the 1.7 seconds for the normal music.
  StartRoutine(DelayedPlayNormalBGM());
}

Routine Slot71::DelayedPlayNormalBGM() {
  co_await Seconds(kNormalMusicAfterIntro);
  PlayNormalBGM();
}

void Slot71::PlayScatterHitSFX() {
  if (model->isExtraFreeSpinStart.Get()) {
    PlayExtraSFX();
  } else {
    VeskSlotMachine::PlayScatterHitSFX();
  }
}

// The mystery symbol of the strips shows the symbol of the answer. A symbol that the game does not
// have cannot be shown: the mystery then keeps its own face.
ReelStrips Slot71::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  static constexpr int kMysteries[] = {m_MysterySymbolID};
  // The strips are rewritten first, so that the base handler is given the ones that already show
  // the answer's symbols.
  reelStrips = ShowMysteriesOfAnswer(*model, m_ReelStripsHelper, kMysteries, model->mysterySymbols,
                                     std::move(reelStrips));
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

// ---- Idle: auto spins, free spins and the reels that turn by themselves

Routine Slot71::IdleState() {
  // Reels still due to turn again mean that the run goes on and keeps its count; an empty list
  // means that the next spin counts from 0.
  if (m_StaticReel.empty()) m_JackpotCount = 0;
  while (m_State == SlotState::IdleState) {
    const bool respinPending = model->isRespinTrigger();
    if (!respinPending && !model->FreeSpinsContinue()) {
      // With neither a respin, a free spin nor an auto spin due, the loop just looks again each
      // frame, until a spin started elsewhere is noticed below.
      if (model->activateAutoSpin.Get() && !SpinNextAutoSpin()) co_return;
    } else {
      // A respin belongs to the spin before it and uses up no free spin.
      if (!respinPending) CountNextFreeSpin();
      if (m_StaticReel.empty()) {
        Spin();
      } else if (!m_ReelController->IsSpin()) {
        StartRoutine(ShowRespinEffect());
        // Only the listed reels are asked to turn; the others keep their symbols.
        Spin({.reelIndexFlag = ReelController::ConvertIndexFlag(m_StaticReel)});
      }
    }
    if (m_ReelController->IsSpin()) m_State = SlotState::SpinState;
    co_await NextFrame();
  }
}

void Slot71::SetReelAccType(ReelAccEffect::ReelAccType type) {
  if (m_ReelAccEffect) m_ReelAccEffect->accType = type;
}

Routine Slot71::ShowRespinEffect() {
  // A copy, because the routine waits twice below and ResetForNextSpin may clear m_StaticReel in
  // the meantime.
  const std::vector<int> reels = m_StaticReel;
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    if (reel->spin()) reel->spin()->SetSubIndex(SymbolState::SPIN, kRespinLook);
  }
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    symbol->SetState(symbol->jackpot ? SymbolState::ETC_3 : SymbolState::NORMAL);
  }
  PlaySound("m_ReelAccSFX");
  // ResultState puts the frames out when it ends, so the count carried over lights its frame
  // again: 6 lights the second one, and fewer than 5 light none.
  if (jackpotHUD) jackpotHUD->ShowJackpotFrameEffect(m_JackpotCount);
  SetReelAccType(ReelAccEffect::ReelAccType::NONE);
  // Stays set until the last turning reel has slowed down, where OnReelSlowdownEndHandler clears
  // it.
  ignoreForceStop = true;
  m_IsRespin = true;
  PlayThenLoop(m_ReelEffectAni, "loop_start", "loop");
  for (const int reel : reels) {
    m_ReelController->SetReelStopDelay(reel, kRespinStopDelay);
    // The marker is restarted while its node is inactive and is shown only after the frame has
    // ended, so its old pose does not flash up.
    if (const Ref<Skeleton>* marker = At(m_ReelEffect, reel)) {
      (*marker)->GetNode().SetActive(false);
      (*marker)->Reset();
      (*marker)->Play("hit");
    }
    if (const Ref<Sprite>* dimming = At(m_RespinDimmed, reel))
      FadeTo(*dimming, kDimmedAlpha, kDimFade);
  }
  co_await EndOfFrame();
  for (const int reel : reels) {
    if (const Ref<Skeleton>* marker = At(m_ReelEffect, reel)) (*marker)->GetNode().SetActive(true);
  }
  co_await Seconds(kRespinGlowAfter);
  for (const int reel : reels) {
    if (const Ref<Node>* glow = At(m_ReelRespinEffect, reel)) (*glow)->SetActive(true);
  }
}

// ---- The spin: the teaser waits before the reels are told to stop

Routine Slot71::SpinState() {
  PlaySpinSFX();
  ClearWinDisplay();
  ResetShownWin();
  // ShowRespinEffect has already given the symbols their states for a respin, so only the panel
  // goes; a full reset would undo them.
  if (m_IsRespin) {
    HideHighlightPanel();
  } else {
    ResetSymbols(/*hideHighlightSymbols=*/!ContainsStickySymbols());
  }
  // The teaser is handed over as a step to wait for, and its length holds back the stop of the
  // reels.
  co_await StopReelsOnResult([this] { return CheckRandomFeature(); });
}

WinType Slot71::WinTypeOf(Coins win) {
  // Without a slot scene only two classes are told apart, BIGWIN and NORMAL.
  if (const Ref<SlotScene> scene = SlotScene::Current()) {
    return scene->DetermineWinType(win, model->totalBet.Get());
  }
  return IsBigWin(win) ? WinType::BIGWIN : WinType::NORMAL;
}

Routine Slot71::CheckRandomFeature() {
  co_await NextFrame();
  // Cleared before any early return, since EndSpinState reads it to decide whether there are
  // particles to stop.
  m_RandomFeatureTrigger = false;
  if (!model->spinResult) co_return;
  const TeaserCase teaser{.draw = Random::Range(0, kDraws),
                          .winType = WinTypeOf(model->spinResult->totalWinCoin),
                          .inFreeSpins = model->isFreeSpin.Get(),
                          .freeSpinStart = model->isFreeSpinStart.Get(),
                          .extraFreeSpinStart = model->isExtraFreeSpinStart.Get()};
  if (!ChoosesTeaser(teaser)) co_return;
  m_RandomFeatureTrigger = true;
  // Holds for this spin only: ResetForNextSpin sets it back to false.
  if (m_ReelAccEffect) m_ReelAccEffect->SetAccSkip(true);
  ShowHighlightPanel();
  // Runs on its own, so the 1.5 seconds of the panel overlap m_RandomFeatureDelay instead of
  // adding to it.
  StartRoutine(TurnOffHighlightPanel());
  if (m_RandomFeatureEffect) {
    // Off and on again, so that a node still active from an earlier teaser is activated anew.
    m_RandomFeatureEffect->SetActive(false);
    m_RandomFeatureEffect->SetActive(true);
  }
  const Ref<ParticleEmitter>& particles =
      Device::IsPad() ? m_RandomFeatureReelEffectHD : m_RandomFeatureReelEffect;
  if (particles) particles->Play();
  PlaySound("m_RandomFeatureSFX");
  co_await Seconds(m_RandomFeatureDelay);
}

Routine Slot71::TurnOffHighlightPanel() {
  co_await Seconds(kHighlightSeconds);
  HideHighlightPanel();
}

// ---- The reels as they land

// The scatters tease while they keep to the chain of the middle reels, and the jackpot symbols
// while five of them are still possible; the jackpot frame follows the count.
void Slot71::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  if (reelIndex == kFirstChainReel) m_IsScatterContinue = true;
  if (m_IsRespin && !m_StaticReel.empty()) {
    // The sound starts over at each landing up to the last turning reel, where it ends. With reels
    // 1 and 3 turning, reel 1 restarts it, and reel 3 restarts it and stops it in the same call.
    if (std::ranges::any_of(m_StaticReel, [reelIndex](int r) { return r >= reelIndex; })) {
      StopSound("m_ReelAccSFX");
      PlaySound("m_ReelAccSFX");
    }
    if (m_StaticReel.back() == reelIndex) StopSound("m_ReelAccSFX");
  }
  if (const Ref<Node>* glow = At(m_ReelRespinEffect, reelIndex)) (*glow)->SetActive(false);
  if (const Ref<Sprite>* dimming = At(m_RespinDimmed, reelIndex)) FadeTo(*dimming, 0, kDimFade);
  // The last reel that turns: the last of those that respin, not the fifth, which may stand.
  const int lastReel =
      m_IsRespin && !m_StaticReel.empty() ? m_StaticReel.back() : m_ReelController->GetCount() - 1;
  if (reelIndex == lastReel) ignoreForceStop = false;

  const auto respins = [this](int r) {
    return std::ranges::find(m_StaticReel, r) != m_StaticReel.end();
  };
  // In a respin the scatters tease only if all three chain reels turn: with 1, 2 and 4 turning,
  // reel 3 stands and never lands, so the chain could not be followed.
  const bool chainCounts = !m_IsRespin || (respins(1) && respins(2) && respins(3));
  const std::vector<SymbolInCell> shown = VisibleSymbols(reel);
  const int jackpotsOnReel = static_cast<int>(
      std::ranges::count_if(shown, [](const SymbolInCell& s) { return s.symbol->jackpot; }));
  // In a respin run this still holds what earlier spins counted: with 3 from before, a symbol on
  // reel 4 counts even if no other reel turned.
  const int countedBefore = m_JackpotCount;
  bool scatterWaits = false;
  bool jackpotCounted = false;
  for (const auto& [cell, symbol] : shown) {
    if (symbol->scatter) LandScatter(*symbol, reelIndex, chainCounts, scatterWaits);
    if (symbol->jackpot && CountsJackpotSymbol(reelIndex, jackpotsOnReel, countedBefore)) {
      m_WaittingJackpotSymList.push_back(symbol);
      // ETC_3 comes last, as it is the state in which the symbol waits. EndSpinState moves it on
      // to ETC_2 unless another respin is due.
      symbol->SetState(SymbolState::ETC_1);
      symbol->SetState(SymbolState::ETC_3);
      ++m_JackpotCount;
      jackpotCounted = true;
    }
  }

  // One sound is chosen for each landing: a waiting scatter goes before a counted jackpot symbol,
  // and that before the plain stop.
  if (scatterWaits) {
    if (reelIndex >= kFirstChainReel && reelIndex <= kLastChainReel) {
      PlaySound(reelIndex == 1 ? "m_ScatterWaitSFX1"
                               : (reelIndex == 2 ? "m_ScatterWaitSFX2" : "m_ScatterWaitSFX3"));
    }
  } else {
    if (m_IsScatterContinue) {
      // The chain is broken: the scatters that waited stop waiting.
      for (const Ref<Symbol>& waiting : m_WaittingScatterSymList) {
        if (waiting) waiting->SetState(SymbolState::ETC_2);
      }
      m_WaittingScatterSymList.clear();
      m_IsScatterContinue = false;
    }
    if (jackpotCounted) {
      PlaySound("m_JackpotWaitSFX");
    } else {
      PlayStopSFX();
    }
  }
  if (jackpotHUD) jackpotHUD->ShowJackpotFrameEffect(m_JackpotCount);
}

void Slot71::LandScatter(Symbol& symbol, int reelIndex, bool chainCounts, bool& waits) {
  // Every scatter of the spin is counted, also one that does not wait. The first on reel 1 finds 0
  // before it and fits; a scatter on reel 0 makes that 1, so reel 1 no longer does. Two on reel 1
  // break the chain too, as reel 2 then finds 2 instead of 1.
  const int before = m_ScatterContinuous++;
  if (!chainCounts || reelIndex != before + 1) return;
  m_WaittingScatterSymList.push_back(&symbol);
  symbol.SetState(SymbolState::ETC_1);
  symbol.SetState(SymbolState::ETC_3);
  waits = true;
}

Routine Slot71::EndSpinState() {
  const bool runStarts = model->isFreeSpinStart.Get() || model->isExtraFreeSpinStart.Get();
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    // When free spins start or are added, the waiting scatters keep their state, as ResultState
    // goes on to show them.
    if (symbol->scatter && !runStarts && Holds(m_WaittingScatterSymList, *symbol)) {
      symbol->SetState(SymbolState::ETC_2);
      m_StopAni = true;
    }
    if (symbol->jackpot && !model->isRespinTrigger() && Holds(m_WaittingJackpotSymList, *symbol)) {
      symbol->SetState(SymbolState::ETC_2);
    }
  }
  if (m_RandomFeatureTrigger) {
    // Both emitters are stopped, whichever of them the device has played.
    for (const Ref<ParticleEmitter>* particles :
         {&m_RandomFeatureReelEffect, &m_RandomFeatureReelEffectHD}) {
      if (*particles) (*particles)->Stop();
    }
  }
  m_WaittingScatterSymList.clear();
  m_WaittingJackpotSymList.clear();
  co_await Inline(VeskSlotMachine::EndSpinState());
}

// ---- The result

void Slot71::ResetForNextSpin() {
  // m_JackpotCount is left alone here, because it has to outlast the single spins of a respin run.
  if (m_ReelAccEffect) m_ReelAccEffect->SetAccSkip(false);
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    if (reel->spin()) reel->spin()->SetSubIndex(SymbolState::SPIN, kSpinLook);
  }
  const bool respinPending = model->isRespinTrigger();
  for (int reel = 0; reel < m_ReelController->GetCount(); ++reel) {
    // With a respin due every reel gets 2 seconds; otherwise the first reel gets 0.6 and each of
    // the others 0.1.
    m_ReelController->SetReelStopDelay(
        reel,
        respinPending ? kRespinStopDelay : (reel == 0 ? kFirstReelStopDelay : kReelStopDelay));
  }
  // Has to come before m_IsRespin is cleared below, or the closing animation of the respin would
  // not play.
  if (m_IsRespin) PlayThenLoop(m_ReelEffectAni, "loop_end", "stop");
  SetReelAccType(ReelAccEffect::ReelAccType::GENERAL);
  m_IsRespin = false;
  m_ScatterContinuous = 0;
  m_StaticReel.clear();
}

// The big win, and a jackpot of five or more symbols, come before the win display.
Routine Slot71::ResultState() {
  // The reset empties m_StaticReel, so it must run before the list is filled from the new result.
  ResetForNextSpin();
  const SpinResult result = TakeResult();
  m_StaticReel = StaticReelsOf(result.extras);

  WeighWin(result.totalEarnCoin);
  if (_isBigwin) {
    const JackpotInfo jackpot = GetJackpotWinCoin();
    // GetJackpotWinCoin gives -1 when no pay counts jackpot symbols, which falls below both
    // limits.
    if (jackpot.bucks >= kLeastJackpotCount) {
      if (jackpotHUD) jackpotHUD->ShowWinner(jackpot.bucks);
      co_await JackpotRoutine();
    }
    StartLoopHitSymbolsAndDrawPaylines();
    // Nine symbols open the jackpot popup in place of the big-win popup. Seven, for example, show
    // the winner and JackpotRoutine above and then the ordinary big-win popup.
    if (jackpot.bucks >= kPopupJackpotCount) {
      co_await OpenJackpotPopup(result.totalJackpotCoin);
    } else {
      co_await Seconds(kBeforeBigWinPopup);
      co_await OpenBigwinPopup(result.totalEarnCoin);
    }
    StopLoopHitSymbolsAndDrawPaylines();
    // The new amount goes to the model only after the popup has been waited for, not while the win
    // is being announced.
    UpdateJackpotProgressNumber();
  }

  m_IsResultSkip = false;
  co_await Inline(HitSymbolsAndDrawPaylinesCoroutine(result));
  EndWinDisplay();

  const bool inRun = model->isFreeSpin.Get();
  if (!inRun) {
    // No value means that nothing is credited now. Wins within free spins are not credited here
    // either: OpenFreespinsResultPopup pays their total.
    if (const std::optional<Coins> credit = RespinRunCredit(result.totalEarnCoin)) {
      EarnCoin(*credit);
    }
  } else if (model->isFreeSpinStart.Get()) {
    SoundManager::Instance().PauseBGM();
    // Waited for, so the scatters finish before the start popup opens; for extra free spins they
    // play while the popup is open.
    co_await ShowScatterSymbols();
    co_await OpenFreeGamePopup();
  } else if (model->isFreeSpinEnd.Get()) {
    co_await OpenFreespinsResultPopup();
  } else if (model->isExtraFreeSpinStart.Get()) {
    SoundManager::Instance().PauseBGM();
    StartRoutine(ShowScatterSymbols());
    co_await OpenExtraPopup();
  }

  const bool atRest = !inRun || model->isFreeSpinEnd.Get();
  SetMode(atRest ? normalMode : freespinMode);
  // With saveBeforeFreespinSymbols set, the end of the run has put the earlier symbols back on the
  // reels, and the paylines of this result would not match them.
  if (!inRun || (model->isFreeSpinEnd.Get() && !saveBeforeFreespinSymbols)) {
    StartLoopHitSymbolsAndDrawPaylines();
  }
  // A spin without a win has no display to fill the time, so it gets a pause, 0.3 seconds longer
  // at the end of free spins.
  if (result.totalEarnCoin == 0) {
    co_await Seconds(m_NoHitDelay);
    if (inRun && model->isFreeSpinEnd.Get()) co_await Seconds(kNoWinAtRunEnd);
  }
  m_State = SlotState::EndResultState;
  if (jackpotHUD) {
    jackpotHUD->HideWinner();
    jackpotHUD->StopJackpotFrameEffect();
  }
}

Routine Slot71::JackpotRoutine() {
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    if (symbol->jackpot) symbol->SetState(SymbolState::HIT);
  }
  // Called on the base class by name, because the override would play the extra sound if this
  // result also adds free spins.
  VeskSlotMachine::PlayScatterHitSFX();
  SoundManager::Instance().PauseBGM();
  co_await Seconds(kJackpotSymbolsSeconds);
}

Slot71::JackpotInfo Slot71::GetJackpotWinCoin() {
  // Emptied first, so that a result without jackpot symbols does not hand back the jackpot of an
  // earlier one.
  m_JackpotWinInfo = {};
  if (m_CurrentSpinResult) {
    for (const PaylineHitInfo& pay : m_CurrentSpinResult->paylineHitDataList) {
      if (pay.bucks < 0) continue;
      // Each match overwrites the one before. A pay of 1000 with a prog of 300 leaves an orig of
      // 700.
      m_JackpotWinInfo = {.bucks = pay.bucks,
                          .pay = pay.pay,
                          .prog = pay.prog,
                          .orig = CoinsLess(pay.pay, pay.prog)};
    }
  }
  return m_JackpotWinInfo;
}

void Slot71::UpdateJackpotProgressNumber() {
  if (!m_CurrentSpinResult) return;
  for (const PaylineHitInfo& pay : m_CurrentSpinResult->paylineHitDataList) {
    if (pay.jackpot <= 0) continue;
    // Jackpots are numbered from 1 and entries from 0, so jackpot 2 writes entry 1.
    const int entry = pay.jackpot - 1;
    // The change is made on a clone and handed back through Set, so the model's own value is not
    // altered in place.
    const Progs progs = model->progs.Get().Clone();
    // A number above 5, or one without an entry, ends the search; later pays are not tried.
    if (pay.jackpot > kReels || !progs.Has(entry)) return;
    progs[entry] = pay.prog;
    model->progs.Set(progs);
    return;
  }
}

// ---- Free spins

Routine Slot71::OpenFreeGamePopup() {
  // Saved before the run turns the reels, as OpenFreespinsResultPopup loads these symbols at its
  // end.
  if (saveBeforeFreespinSymbols) SaveSymbols();
  PlayThenLoop(m_TitleAni, "loop_start", "loop");
  co_await ShowRunPopup(RunPopupKind::Start);
  // Starts the free-spin music, which has to wait until the start popup, with its own stop of the
  // music, is done.
  OnChangeMode(freespinMode);
  ShowFreeSpinCounts();
  SetMode(freespinMode);
  co_await Seconds(m_FreespinTransDelay);
}

Routine Slot71::OpenExtraPopup() {
  co_await ShowRunPopup(RunPopupKind::Extra);
  SoundManager::Instance().ResumeBGM();
}

Routine Slot71::OpenFreespinsResultPopup() {
  PlayThenLoop(m_TitleAni, "loop_end", "stop");
  co_await ShowRunPopup(RunPopupKind::Result);
  OnChangeMode(normalMode);
  if (saveBeforeFreespinSymbols) {
    // Asked before LoadSymbols, so that the answer does not depend on what loading leaves behind.
    const bool saved = HasSavedSymbols();
    LoadSymbols();
    if (saved) StartRoutine(ShowScatterSymbolsMute());
    HideHighlightPanel();
  }
  SetFreespins(false, 0, 0);
  SetMode(normalMode);
  // The whole run is paid here in one sum, after the free-spin counts have been set to 0.
  EarnCoin(model->totalFreespinWinCoin.Get());
  PlayNormalBGM();
  co_await Seconds(m_FreespinTransDelay);
}

}  // namespace lumora
