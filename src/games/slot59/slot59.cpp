#include "games/slot59/slot59.h"

#include <algorithm>
#include <string>

#include "app/framework/extensions/scene_object_extension.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

// The teaser of a big win: a draw from 0 to 9, shown from 5 on.
constexpr int kTeaserDraws = 10;
constexpr int kTeaserFrom = 5;
constexpr float kTeaserSeconds = 1.5f;

constexpr float kFreegameAlarmEnd = 2;  // Seconds into its clip.
constexpr float kAfterScatterMark = 0.2f;
constexpr float kAfterLight = 1;
constexpr float kAfterFreeze = 2;

// Scatters from the third reel on light only while the trigger is still possible.
constexpr int kFourthReel = 3;
constexpr int kFifthReel = 4;

Ref<Skeleton> SkeletonIn(const Ref<Node>& group, std::string_view name) {
  const Ref<Node> node = SceneObjectExtension::Find(group, name, /*includeInactive=*/true);
  return node ? node->Get<Skeleton>() : nullptr;
}

void ShowAndPlay(const Ref<Skeleton>& skeleton, std::string_view animation, bool loop = false) {
  if (!skeleton) return;
  skeleton->GetNode().SetActive(true);
  skeleton->Play(animation, loop);
}

}  // namespace

LUMORA_COMPONENT(Slot59);
LUMORA_COMPONENT(Slot59_FreeSpinPopup);
LUMORA_COMPONENT(Slot59_FreeSpinResult);

void Slot59::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("normalBG", normalBG);
  b.Field("normalTitle", normalTitle);
  b.Field("freeSpinBG", freeSpinBG);
  b.Field("freeSpinTitle", freeSpinTitle);
  b.Field("freeSpinTitleAni", freeSpinTitleAni);
  b.Field("reelAceelBG", reelAceelBG);
  b.Field("reelAccEffct", reelAccEffct);
  b.Field("bigWinIntor", bigWinIntor);
  b.Handler("OnStartReelAccHandler", &Slot59::OnStartReelAccHandler);
}

bool Slot59::IsVerticalWild(int reel) const {
  return reel >= 0 && reel < kReels && isVerticalWild[reel];
}

ReelFlags Slot59::SpinningReels() const {
  ReelFlags flags = 0;
  for (int reel = 0; reel < kReels; ++reel) {
    if (!isVerticalWild[reel]) flags |= ReelFlags{1} << reel;
  }
  return flags;
}

int Slot59::MeterCapacity() const { return Groups() * kLightsPerGroup; }

// ---- Entering

void Slot59::OnSlotMachineEnter() {
  HideNodes({freeSpinBG, freeSpinTitle});
  isVerticalWild.fill(false);
  HideReelLights();
  m_groups.clear();
  for (const Ref<Node>& group : freeSpinTitleAni) {
    if (Groups() == kMostGroups) break;
    MeterGroup& parts = m_groups.emplace_back();
    parts.topSmall = SceneObjectExtension::Find(group, "TopSmall", /*includeInactive=*/true);
    for (int light = 0; light < kLightsPerGroup; ++light) {
      parts.lights[light] = SkeletonIn(group, "SmallAni" + std::to_string(light));
    }
    parts.topBig = SkeletonIn(group, "TopBigAni");
    parts.bigWild = SkeletonIn(group, "BigWid");
  }
  VeskSlotMachine::OnSlotMachineEnter();
  SetEnterReelRandomSymbol();
}

void Slot59::SetEnterReelRandomSymbol() {
  for (int reelIndex = 0; reelIndex < m_ReelController->GetCount(); ++reelIndex) {
    Reel& reel = m_ReelController->GetReel(reelIndex);
    for (int i = 0; i < reel.SymbolListCount(); ++i) {
      if (reel.GetSymbolIncludeExtraSymbols(i).ID() != kMysteryId) continue;
      Symbol& drawn = reel.SetSymbolIncludeExtraSymbols(
          i, kMysteryDraws[Random::Range(0, static_cast<int>(kMysteryDraws.size()))]);
      // A wild reel of a run that was entered again stays under its big wild.
      if (IsVerticalWild(reelIndex)) drawn.GetNode().SetActive(false);
    }
  }
}

// The meter and the wild reels come back from the count that the run had reached. The wild reels'
// symbols are hidden under their big wilds and the anticipation stays off, as in a run that was
// never left; a count beyond the meter fills it.
void Slot59::HandlingReentryFreespins() {
  if (prevFreespinsHandleType != ReentryFreespinsType::CONTINUE) return;
  SetMode(freespinMode, /*force=*/true);
  setChangeBG(false);
  ScatterCnt = VerticalWildCnt = CurrentVerticalWildCnt = 0;
  SetAnticipation(ReelAccEffect::ReelAccType::NONE);
  const int counted = CountOnMeter(model->enterExtras);
  for (int i = 0; i < counted; ++i) {
    LightMeter(ScatterCnt);
    if (i % kLightsPerGroup == kLightsPerGroup - 1) {
      FreezeReel(VerticalWildCnt);
      MeterGroup& group = m_groups[VerticalWildCnt];
      ShowNodes({NodeOf(group.topBig), NodeOf(group.bigWild)});
      ++VerticalWildCnt;
      ++CurrentVerticalWildCnt;
    }
    ++ScatterCnt;
  }
  ShowFreeSpinCounts();
  OnWinSpin(model->totalFreespinWinCoin.Get());
}

// ---- The spin

void Slot59::Spin(SpinOptions options) {
  options.reelIndexFlag = SpinningReels();
  VeskSlotMachine::Spin(std::move(options));
}

void Slot59::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  VeskSlotMachine::SpinHandler(jsonData, std::move(onCompleteCallback));
  if (!model->spinResult || !IsBigWin(WinOf(*model->spinResult))) return;
  if (Random::Range(0, kTeaserDraws) >= kTeaserFrom) StartRoutine(introAniStart());
}

Routine Slot59::introAniStart() {
  PlaySound("BigWinIntorSFX");
  ShowAndPlay(bigWinIntor, "win");
  co_await Seconds(kTeaserSeconds);
  HideNodes({NodeOf(bigWinIntor)});
}

// The placeholder of the strips becomes one of the eight symbols, drawn afresh for each entry, as
// its id and its origin; the entry keeps its value.
ReelStrips Slot59::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  reelStrips = OwnCopy(reelStrips);
  FillPlaceholders(reelStrips, kMysteryId, kMysteryDraws, 0, PlaceholderFill::IdAndOrigin);
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

void Slot59::OnStartReelAccHandler(int /*reelIndex*/) {
  StopSound("ReelAcc");
  PlaySound("ReelAcc");
}

void Slot59::OnReelSlowdownStartHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownStartHandler(reelIndex, reel);
  StopSound("ReelAcc");
}

// Behind a reel that stops on a scatter a light goes on, while three scatter reels can still be
// reached; once they cannot, every light goes out.
void Slot59::OnReelEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelEndHandler(reelIndex, reel);
  if (reelIndex == 0) scatterCnt = 0;
  if (model->isFreeSpin.Get() && !model->isFreeSpinStart.Get()) return;
  if (isScatterCheck(reel)) {
    ++scatterCnt;
    if (reelIndex < kFourthReel || (reelIndex == kFourthReel && scatterCnt >= 2) ||
        (reelIndex == kFifthReel && scatterCnt >= 3)) {
      ShowReelLight(reelIndex);
    } else {
      HideReelLights();
    }
  } else if ((reelIndex == kFourthReel && scatterCnt <= 1) ||
             (reelIndex == kFifthReel && scatterCnt <= 2)) {
    HideReelLights();
  }
}

bool Slot59::isScatterCheck(const Reel& reel) const {
  return std::ranges::any_of(VisibleSymbols(reel),
                             [](const SymbolInCell& each) { return each.symbol->scatter; });
}

int Slot59::getScatterCnt() const {
  int count = 0;
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (const SymbolInCell& each : VisibleSymbols(*reel)) count += each.symbol->scatter ? 1 : 0;
  }
  return count;
}

void Slot59::HideReelLights() {
  for (const Ref<Node>& light : reelAceelBG) HideNodes({light});
}

void Slot59::ShowReelLight(int reel) {
  if (reel < static_cast<int>(reelAceelBG.size())) ShowNodes({reelAceelBG[reel]});
}

void Slot59::SetAnticipation(ReelAccEffect::ReelAccType type) {
  if (reelAccEffct) reelAccEffct->accType = type;
}

// ---- The result

// The big win opens beside the win display; the run's step is followed by the meter, except on
// the result that ends the run: there the result popup has already emptied the meter, which the
// base game must not take up again.
Routine Slot59::ResultState() {
  const SpinResult result = TakeResult();
  HideNodes({NodeOf(bigWinIntor)});
  ResetSymbolsForResult();
  co_await Inline(ShowWinsBesideBigWin(result));
  ClearPaylines();
  if (model->isFreeSpinStart.Get()) PlaySound("FreegameAlarm", {.endTime = kFreegameAlarmEnd});

  const bool inRun = model->isFreeSpin.Get();
  const bool starts = model->isFreeSpinStart.Get();
  const bool ends = model->isFreeSpinEnd.Get();
  if (inRun) {
    co_await FreespinCoroutine(result);
    if (!ends) co_await showAddScatterAni();
  } else {
    EarnCoin(CoinsToCredit(result));
  }

  if (model->isRespinTrigger()) {
    co_await RespinCoroutine(result);
  } else {
    SetModeForNextSpin();
    ReplayWinsIfAtRest();
    // With nothing left to count this only starts the big wilds' loop again.
    if (inRun && !starts && !ends && getScatterCnt() >= 1) co_await showAddScatterAni();
  }
  m_State = SlotState::EndResultState;
}

// The engine's display without the instant win.
Routine Slot59::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const WinDisplay display = WinDisplayFor(spinData);
  const bool hasHits = ShowHits(spinData);
  if (display == WinDisplay::Full) {
    const WinAmounts amounts = WinAmountsOf(spinData);
    if (amounts.shown != 0 && !(amounts.instant == 0 && model->isFreeSpin.Get())) {
      m_SpinWinCoin = amounts.shown;
      OnWinSpin(amounts.shown, m_WinTiming.countUp);
    }
  }
  if (hasHits) co_await Inline(HoldStep());
  DoSkipHitAllSymbols();
}

// A wild reel's cells are taken off the list, which is the result's own.
void Slot59::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                        int otherIndex, bool ignoreStickySymbols) {
  if (!hitIndexList || m_ReelController->IsSpin()) return;
  for (int reel = 0; reel < hitIndexList.size(); ++reel) {
    if (!hitIndexList[reel].empty() && IsVerticalWild(reel)) hitIndexList[reel].clear();
  }
  VeskSlotMachine::HitSymbols(hitIndexList, showHighlightSymbols, stateIndex, otherIndex,
                              ignoreStickySymbols);
}

// ---- The meter

// The server's count, bounded by the meter before it is narrowed, so that a count too large for
// an int fills the meter rather than wrapping round to a small one.
int Slot59::CountOnMeter(const Extras& extras) const {
  return static_cast<int>(std::clamp<int64_t>(extras.Get(0, 0), 0, MeterCapacity()));
}

void Slot59::LightMeter(int scatter) {
  const int group = scatter / kLightsPerGroup;
  if (group >= Groups()) return;
  MeterGroup& parts = m_groups[group];
  if (parts.topSmall && !parts.topSmall->IsActiveSelf()) parts.topSmall->SetActive(true);
  ShowAndPlay(parts.lights[scatter % kLightsPerGroup], "win");
}

void Slot59::FreezeReel(int group) {
  const int reel = kReels - 1 - group;
  if (reel < 0 || group >= Groups()) return;
  isVerticalWild[reel] = true;
  for (const SymbolInCell& each : VisibleSymbols(m_ReelController->GetReel(reel))) {
    each.symbol->GetNode().SetActive(false);
  }
  HideNodes({m_groups[group].topSmall});
}

// Counts the scatters of the result that the server has counted and the meter has not, from the
// right-hand reel and the top row on; the reels that the full groups have earned turn wild once the
// whole result has been counted.
Routine Slot59::showAddScatterAni() {
  const std::optional<SpinResult>& result = model->spinResult;
  const int counted = result ? CountOnMeter(result->extras) : 0;
  for (int reel = kReels - 1; reel >= 0; --reel) {
    if (IsVerticalWild(reel) || reel >= m_ReelController->GetCount()) continue;
    for (const SymbolInCell& each :
         VisibleSymbols(m_ReelController->GetReel(reel), {.fromTop = true})) {
      if (!each.symbol->scatter || counted <= ScatterCnt) continue;
      each.symbol->SetState(SymbolState::ETC_2);
      PlaySound("ScatterEffectSFX");
      co_await Seconds(kAfterScatterMark);
      LightMeter(ScatterCnt);
      co_await Seconds(kAfterLight);
      if (ScatterCnt % kLightsPerGroup == kLightsPerGroup - 1) ++VerticalWildCnt;
      ++ScatterCnt;
    }
  }
  for (; CurrentVerticalWildCnt < VerticalWildCnt; ++CurrentVerticalWildCnt) {
    FreezeReel(CurrentVerticalWildCnt);
    MeterGroup& group = m_groups[CurrentVerticalWildCnt];
    ShowAndPlay(group.topBig, "win");
    ShowAndPlay(group.bigWild, "intro");
    PlaySound("VerticalWildSFX");
    co_await Seconds(kAfterFreeze);
  }
  for (MeterGroup& group : m_groups) {
    if (IsShown(group.bigWild)) group.bigWild->Play("win", /*loop=*/true);
  }
}

void Slot59::ClearVerticalWilds() { isVerticalWild.fill(false); }

void Slot59::ResetMeter() {
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (const SymbolInCell& each : VisibleSymbols(*reel)) {
      if (!each.symbol->GetNode().IsActiveSelf()) each.symbol->GetNode().SetActive(true);
    }
  }
  for (MeterGroup& group : m_groups) {
    HideNodes({group.topSmall, NodeOf(group.topBig), NodeOf(group.bigWild)});
    for (const Ref<Skeleton>& light : group.lights) HideNodes({NodeOf(light)});
  }
  ScatterCnt = CurrentVerticalWildCnt = VerticalWildCnt = 0;
}

// ---- Free games

Routine Slot59::FreespinCoroutine(SpinResult /*spinData*/) {
  if (model->isFreeSpinStart.Get()) {
    if (saveBeforeFreespinSymbols) SaveSymbols();
    StopLoopHitSymbolsAndDrawPaylines();
    co_await VeskSlotMachine::ShowScatterSymbols();
    if (activeFreespinHudAfterPopup) {
      co_await OpenFreeGamePopup();
      ShowFreeSpinCounts();
      SoundManager::Instance().StopBGM();
    } else {
      SoundManager::Instance().StopBGM();
      ShowFreeSpinCounts();
      co_await OpenFreeGamePopup();
    }
    co_await Seconds(freeSpinStartDelay);
  } else if (model->isFreeSpinEnd.Get()) {
    co_await FreeSpinsResultPopupCoroutine(model->totalFreespinWinCoin.Get());
    CloseFreeSpinRun();
    if (saveBeforeFreespinSymbols) {
      LoadSymbols();
      HideHighlightPanel();
      ClearPaylines();
      StopLoopHitSymbolsAndDrawPaylines();
      StartRoutine(ShowScatterSymbols());
    }
    co_await Seconds(freeSpinEndDelay);
  } else if (model->isExtraFreeSpinStart.Get()) {
    co_await Inline(SlotMachine::AddFreeSpins());
  }
}

Routine Slot59::OpenFreeGamePopup() {
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, /*ignoreStickySymbols=*/false);
  ClearVerticalWilds();
  setChangeBG(false);
  ScatterCnt = VerticalWildCnt = CurrentVerticalWildCnt = 0;
  co_await ShowRunPopup(RunPopupKind::Start);
}

Routine Slot59::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  ClearVerticalWilds();
  RunPopupFacts facts = RunPopupFactsFor(RunPopupKind::Result);
  facts.coins = winCoins;
  co_await ShowRunPopup(facts);
}

RunPopups Slot59::GetRunPopups() const {
  return {.start = {.templateName = "FreeSpinPopup",
                    .cached = false,
                    .keepsCount = true,
                    .sound = "FreeSpininit"},
          .result = {.templateName = "FreeSpinResult", .cached = false, .sound = "FreeSpinResult"}};
}

void Slot59::OnRunPopupClosed(RunPopupKind kind) {
  if (kind == RunPopupKind::Start) {
    SetAnticipation(ReelAccEffect::ReelAccType::NONE);
    HideReelLights();
    SetMode(freespinMode);
  } else if (kind == RunPopupKind::Result) {
    ResetMeter();
    setChangeBG(true);
    SetAnticipation(ReelAccEffect::ReelAccType::GENERAL);
  }
}

// The title counts down the spins that are left.
void Slot59::SetFreespins(bool active, int cnt, int totalCnt) {
  VeskSlotMachine::SetFreespins(active, cnt, totalCnt);
  if (!freeSpinTitle) return;
  if (const Ref<Node> count = freeSpinTitle->Find("Cnt")) {
    if (const Ref<Text> text = count->Get<Text>()) text->SetText(std::to_string(totalCnt - cnt));
  }
}

void Slot59::setChangeBG(bool isNormal) {
  ShowNodes({normalBG, normalTitle}, isNormal);
  ShowNodes({freeSpinBG, freeSpinTitle}, !isNormal);
}

// ---- Popups

GamePopup::Style Slot59_FreeSpinPopup::GetStyle() const {
  return {.intro = "win", .loop = "", .spaceAfter = 1};
}

GamePopup::Style Slot59_FreeSpinResult::GetStyle() const {
  return {.intro = "win",
          .loop = "",
          .spaceAfter = 1,
          .amount = Amount::Written,
          .onSpace = SpaceAction::Share,
          .amountFormat = {.prefix = "$", .digits = AmountFormat::Digits::GroupedOrBlank}};
}

}  // namespace lumora
