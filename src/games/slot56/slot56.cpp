#include "games/slot56/slot56.h"

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot56/slot56_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr char kFreespinsPopup[] = "FreespinsPopup";
constexpr char kWheelPopup[] = "WheelBonusFreespinsPopup";
constexpr char kRetriggerPopup[] = "FreespinsRetriggerPopup";
constexpr char kResultPopup[] = "FreespinsResultPopup";
constexpr float kOwnPopupDim = 0.7f;

// `extras`: the feature, the run's multiplier, and from there a cell each for the witch.
constexpr int kFeatureEntry = 0;
constexpr int kMultiplierEntry = 1;
constexpr int kFirstCellEntry = 2;
constexpr int kPlainFeature = 1;
constexpr int kWheelFeature = 2;
constexpr int kColumns = 5;

// The witch's timeline.
constexpr float kDarkenSeconds = 0.6f;
constexpr float kWitchFadeAfter = 0.5f;
constexpr float kWitchFadeSeconds = 0.5f;
constexpr float kWitchCueAt = 2.6f;
constexpr float kChangesSeconds = 1.5f;
constexpr float kAfterChangeSeconds = 1;
constexpr float kSymbolForwardZ = -5;
constexpr float kSymbolStateSeconds = 1.5f;
constexpr float kSymbolReplaceSeconds = 0.5f;
constexpr float kDarkWallAlpha = 0.7f;
constexpr float kDarkWallFade = 0.5f;

// The multiplied win.
constexpr float kMultipliedCount = 0.3f;
constexpr float kSwellScale = 1.7f;
constexpr float kSwellSeconds = 0.1f;
constexpr float kSettleScale = 1.4f;
constexpr float kSettleSeconds = 0.2f;
constexpr float kMultipliedHold = 1.5f;

// The wheels: eight segments, each facing the one four on.
constexpr int kSegments = 8;
constexpr int kFacing = kSegments / 2;
constexpr float kSegmentDegrees = 360.0f / kSegments;
const PrizeSegments kStartWheel({6, 8, 10, 12, 0, 0, 0, 0});
const PrizeSegments kExtraWheelOfTwo({9, 7, 5, 4, 9, 7, 5, 4});
const PrizeSegments kExtraWheelOfMore({11, 9, 7, 6, 11, 9, 7, 6});
constexpr int kExtraScattersOfSmallWheel = 2;
constexpr float kDoorSeconds = 2.233f;
constexpr float kDoorFadeAfter = 0.5f;
constexpr float kDoorFadeSeconds = 0.4f;
constexpr float kWheelShowSeconds = 1.433f;
constexpr float kWheelFadeAfter = 0.5f;
constexpr float kWheelFadeSeconds = 0.3f;
constexpr float kTurnSeconds = 5;
constexpr float kLongTurnSeconds = 5.5f;
constexpr float kExtraZeroTurnSeconds = 5.8f;
constexpr float kExtraTurnPerSegment = 0.1f;
constexpr float kTurnSettle = 0.1f;
constexpr float kBoltDelay = 1;
constexpr float kBoltSeconds = 1;
constexpr float kRevealSeconds = 2.5f;
constexpr float kAfterRevealSeconds = 1;
constexpr float kExtraHighlightSeconds = 2;
constexpr Vec3 kToCountOffset{0.04f, 0.03f, -1};
constexpr Vec3 kToMultiplierOffset{0.03f, 0.03f, -1};
constexpr Vec3 kExtraFirstOffset{-0.05f, 0.03f, -1};
constexpr Vec3 kExtraSecondOffset{0.05f, 0.03f, -1};

constexpr int kSpinSoundCount = 4;
constexpr float kButtonDrawMost = 3;

Ref<Node> ChildNamed(const Ref<Node>& parent, int number) {
  return parent ? parent->Find(std::to_string(number)) : nullptr;
}

void Show(const Ref<Skeleton>& figure, std::string_view animation) {
  if (!figure) return;
  figure->SetNodeActive(true);
  figure->Play(animation);
}

}  // namespace

LUMORA_COMPONENT(Slot56);

void Slot56::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("InstantWin", InstantWin);
  b.Field("txtFreeSpinCnt", txtFreeSpinCnt);
  b.Field("objFreeMul", objFreeMul);
  b.Field("objFreeCnt", objFreeCnt);
  b.Field("darkWall", darkWall);
  b.Field("aniWitchMagic", aniWitchMagic);
  b.Field("anmDoor", anmDoor);
  b.Field("anmWheel", anmWheel);
  b.Field("anmWheel_EXTRA_2Scatter", anmWheel_EXTRA_2Scatter);
  b.Field("anmWheel_EXTRA_3Scatter", anmWheel_EXTRA_3Scatter);
  b.Field("objNeedle", objNeedle);
  b.Field("fire1", fire1);
  b.Field("fire2", fire2);
  b.Field("fire1_0", fire1_0);
  b.Field("fire2_0", fire2_0);
  b.Field("FailedPannel", FailedPannel);
  b.Field("lightingBall1", lightingBall1);
  b.Field("lightingBall2", lightingBall2);
  b.Field("skaMultiEffect", skaMultiEffect);
  b.Field("nAutoCloseTimeForPopup", nAutoCloseTimeForPopup);
}

// ---- Entering, and the modes

void Slot56::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  if (!m_startWheel) m_startWheel = anmWheel;
  static constexpr PopupEntry kPopups[] = {{kFreespinsPopup, kFreespinsPopup, kOwnPopupDim},
                                           {kWheelPopup, kWheelPopup, kOwnPopupDim},
                                           {kRetriggerPopup, kRetriggerPopup, kOwnPopupDim},
                                           {kResultPopup, kResultPopup, kOwnPopupDim}};
  CachePopups(*this, kPopups);
  HideNodes({objNeedle, NodeOf(anmDoor), NodeOf(anmWheel)});
  activeFreespinHudAfterPopup = true;
  if (model->isFreeSpin.Get()) {
    ShowNodes({objFreeMul, objFreeCnt, NodeOf(txtFreeSpinCnt)});
    // Without a word on the multiplier the run's is 1.
    ShowMultiplierBadge(model->enterExtras ? static_cast<int>(model->enterExtras.Get(1, 1)) : 1);
    ShowSpinsLeft(model->freeSpins.Get() - model->freeSpinCount.Get());
  }
}

void Slot56::OnChangeMode(const std::string& mode) {
  if (mode == normalMode) {
    PlayNormalBGM();
    ShowMultiplierBadge(0);
  } else if (mode == freespinMode) {
    PlayFreespinBGM();
  }
}

void Slot56::ShowMultiplierBadge(int multiplier) {
  for (int badge = 1; badge <= 4; ++badge)
    ShowNodes({ChildNamed(objFreeMul, badge)}, badge == multiplier);
}

void Slot56::ShowSpinsLeft(int spins) {
  if (txtFreeSpinCnt) txtFreeSpinCnt->SetText(std::to_string(spins));
}

int Slot56::Feature() const {
  const std::optional<SpinResult>& result = model->spinResult;
  return result ? static_cast<int>(result->extras.Get(kFeatureEntry, 0)) : 0;
}

// ---- The spin

Routine Slot56::SpinState() {
  VeskSlotMachine::StopSpinSFX();
  const bool inRun = Phase().IsFreeSpin();
  const bool runsOn = inRun && !model->isFreeSpinStart.Get();
  if (runsOn && !HasFreshResult())
    ShowSpinsLeft(model->freeSpins.Get() - model->freeSpinCount.Get() - 1);
  if (model->freeSpins.Get() != 0) nPreFreeSpin = model->freeSpins.Get();
  nExtraScatterCnt = 0;
  nScatterCnt = 0;
  nBonusCnt = 0;
  fixedMultiplyValue = 0;
  winSFX = Sound(runsOn ? "win_count_free" : "win_count_normal");
  // A real draw from 1 to 3, cut to its whole part: the third sound only for a draw of 3 itself.
  const int button = static_cast<int>(Random::Range(1.0f, kButtonDrawMost));
  PlaySound("button" + std::to_string(button));
  spinSFX = SoundAt(Sounds("spinBGM"), nSpinIdx);
  nSpinIdx = (nSpinIdx + 1) % kSpinSoundCount;
  co_await VeskSlotMachine::SpinState();
}

// The reels' sound is for paid spins, and for the last of a run.
void Slot56::PlaySpinSFX() {
  if (!model->isFreeSpin.Get() || model->isFreeSpinEnd.Get()) PlaySFX(spinSFX);
}

// Stars and comets light where they can still make up a trigger, cauldrons on the first, third
// and fifth reels as they come.
void Slot56::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  bExsitsScatter = false;
  bExistsBonus = false;
  for (const auto& [cell, symbol] : VisibleSymbols(reel)) {
    const int id = symbol->ID();
    bool lights = false;
    std::string_view sound = "scatter2";
    if (id == kExtraScatter) {
      bExsitsScatter = true;
      const int count = ++nExtraScatterCnt;
      lights = reelIndex <= 2 || (reelIndex == 3 && count >= 2);
    } else if (id == kScatter) {
      bExsitsScatter = true;
      const int count = ++nScatterCnt;
      lights = reelIndex == 1 || (reelIndex == 2 && count >= 2) || (reelIndex == 3 && count >= 3);
    } else if (id == kBonus) {
      bExistsBonus = true;
      const int count = ++nBonusCnt;
      lights = reelIndex == 0 || (reelIndex == 2 && count >= 2) || (reelIndex == 4 && count >= 3);
      sound = reelIndex == 4 ? "bonus5" : "bonus1_3";
    }
    if (!lights) continue;
    symbol->SetState(SymbolState::ETC_5);
    PlaySound(sound);
  }
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
}

// ---- The result

// The witch comes first. A run's multiplied win is shown before it is multiplied, and its big-win
// popup, if any, only afterwards.
Routine Slot56::ResultState() {
  const SpinResult result = TakeResult();
  if (result.extras.size() > kFirstCellEntry) co_await WitchMagicSymbolChangeCoroutine(result);
  const Coins win = WinOf(result);
  WeighWin(win);
  const int multiplier = static_cast<int>(result.extras.Get(kMultiplierEntry, 0));
  if (result.extras && multiplier >= 2 && result.totalOriWinCoin != result.totalWinCoin) {
    co_await HitSymbolsAndDrawPaylinesCoroutine(result, /*bShowInstant=*/true);
    co_await ShowMultipliedWin(result);
    if (_isBigwin) bigWinCoroutine = StartRoutine(OpenBigwinPopup(win));
  } else {
    if (_isBigwin) bigWinCoroutine = StartRoutine(OpenBigwinPopup(win));
    co_await HitSymbolsAndDrawPaylinesCoroutine(result, /*bShowInstant=*/false);
  }
  co_await Inline(AwaitBigWin());
  ClearPaylines();
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

// The win before the multiplier counts on to the multiplied amount, which swells in.
Routine Slot56::ShowMultipliedWin(SpinResult result) {
  const int multiplier = static_cast<int>(result.extras.Get(kMultiplierEntry, 0));
  fixedMultiplyValue = multiplier;
  OnWinSpin(model->totalFreespinWinCoin.Get(), kMultipliedCount);
  if (InstantWin) {
    // The server's multiplied win: the multiplier times the win before it, where the answer agrees
    // with itself, and never an amount that was not paid where it does not.
    InstantWin->SetNodeActive(true);
    InstantWin->ShowInstantWinCoins(result.totalWinCoin, kMultipliedCount);
  }
  PlayMultiplySFX();
  if (InstantWin) {
    Node& display = InstantWin->GetNode();
    KillTweens(display);
    Sequence(this)
        .Append(ScaleTo(display, Vec3(kSwellScale, kSwellScale, 0), kSwellSeconds))
        .Append(ScaleTo(display, Vec3(kSettleScale, kSettleScale, 0), kSettleSeconds))
        .OnComplete({this, [this] { ShowNodes({NodeOf(skaMultiEffect)}); }});
  }
  co_await Seconds(kMultipliedHold);
  HideNodes({NodeOf(skaMultiEffect)});
  if (InstantWin) InstantWin->HideInstantWinCoinsText();
}

Routine Slot56::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  return VeskSlotMachine::HitSymbolsAndDrawPaylinesCoroutine(std::move(spinData));
}

// The machine's display, with the instant win only where asked and the win sound only for a win
// that is not big. Kept off the reels, the spin's own amount still decides whether the box counts.
Routine Slot56::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData, bool bShowInstant) {
  m_showsInstant = bShowInstant;
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) {
    m_showsInstant = false;
    co_return;
  }
  const WinDisplay display = WinDisplayFor(spinData);
  if (display == WinDisplay::HitsOnly) {
    MarkHits(spinData);
  } else {
    const bool hasHits = ShowHits(spinData);
    if (display == WinDisplay::Full) {
      CountUpWin(WinAmountsOf(spinData), bShowInstant ? WinShowing::Both : WinShowing::BoxAlone);
    }
    if (hasHits) co_await Inline(HoldStep());
    DoSkipHitAllSymbols();
  }
  m_showsInstant = false;
}

// The instant win tells the win before the run's multiplier, which then counts on from it.
WinAmounts Slot56::WinAmountsOf(const SpinResult& result) const {
  if (!m_showsInstant) return VeskSlotMachine::WinAmountsOf(result);
  return CalcWinAmounts(
      result, {.winCoinsType = winCoinsType, .beforeMultipliers = true, .runTotal = RunTotal()});
}

void Slot56::PlayWinAndStopSFXSequence() {
  if (!_isBigwin) SlotMachine::PlayWinAndStopSFXSequence();
}

// ---- The witch

Routine Slot56::WitchMagicSymbolChangeCoroutine(SpinResult spinData) {
  DarkWallVisible(true);
  co_await Seconds(kDarkenSeconds);
  FadeInFigure(aniWitchMagic, "win", kWitchFadeAfter, kWitchFadeSeconds);
  PlaySound("WitchAppear");
  co_await Seconds(kWitchCueAt);
  PlaySound("WitchDingBeforeWildChange");
  for (int entry = kFirstCellEntry; entry < spinData.extras.size(); ++entry) {
    const int cell = entry - kFirstCellEntry;
    const auto id = static_cast<int>(spinData.extras[entry]);
    if (id > 0) StartRoutine(ChangeSymbol(cell, cell / kColumns, id));  // All at once.
  }
  co_await Seconds(kChangesSeconds);
  PlaySound("WitchWildChange");
  co_await Seconds(kAfterChangeSeconds);
  DarkWallVisible(false);
  HideNodes({NodeOf(darkWall)});
  co_await NextFrame();
}

// The symbol is looked up at each step: the reel may have handed the first one back to its pool.
Routine Slot56::ChangeSymbol(int nExtraSymIdx, int nRow, int nSymID) {
  const int column = nExtraSymIdx % kColumns;
  if (column >= m_ReelController->GetCount()) co_return;
  const int row = model->reelRow() - 1 - nRow;
  const auto symbolAt = [this, column, row]() -> Ref<Symbol> {
    return m_ReelController->GetReel(column).FindSymbol(row);
  };
  if (const Ref<Symbol> symbol = symbolAt()) {
    Vec3 at = symbol->GetNode().WorldPosition();
    at.z = kSymbolForwardZ;
    symbol->GetNode().SetWorldPosition(at);
  }
  co_await Seconds(kSymbolStateSeconds);
  if (const Ref<Symbol> symbol = symbolAt()) symbol->SetState(SymbolState::ETC_1);
  co_await Seconds(kSymbolReplaceSeconds);
  if (symbolAt() && model->DefinesSymbol(nSymID))
    m_ReelController->GetReel(column).SetSymbol(row, nSymID);
  co_await NextFrame();
}

void Slot56::DarkWallVisible(bool show) {
  if (!darkWall) return;
  KillTweens(*darkWall);
  if (show) {
    darkWall->SetNodeActive(true);
    ColorTo(*darkWall, Color{1, 1, 1, kDarkWallAlpha}, kDarkWallFade).Ease(Ease::Linear);
  } else {
    FadeTo(*darkWall, 0, kDarkWallFade).Ease(Ease::Linear);
  }
}

void Slot56::FadeInFigure(const Ref<Skeleton>& figure, std::string_view animation, float fadeAfter,
                          float fadeSeconds) {
  if (!figure) return;
  figure->GetNode().GetOrAdd<CanvasGroup>().SetAlpha(0);
  Show(figure, animation);
  StartRoutine(aniShowUpDelay(figure, fadeAfter, fadeSeconds));
}

Routine Slot56::aniShowUpDelay(Ref<Skeleton> ani, float durdation, float fadeDuration) {
  co_await Seconds(durdation);
  if (ani) FadeTo(ani->GetNode().GetOrAdd<CanvasGroup>(), 1, fadeDuration);
}

Routine Slot56::alphaControl(Ref<Skeleton> sg) {
  if (sg) sg->SetAlpha(0);
  co_await Seconds(0.5f);
  if (sg) sg->SetAlpha(1);
}

// ---- Free spins

void Slot56::SetSymbolsState(int id, SymbolState state) {
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController, {.includeSticky = true})) {
    if (symbol->ID() == id) symbol->SetState(state);
  }
}

void Slot56::TurnOffScatterSymbols() {
  const int feature = Feature();
  if (feature == kPlainFeature) SetSymbolsState(kScatter, SymbolState::NORMAL);
  if (feature == kWheelFeature) SetSymbolsState(kBonus, SymbolState::NORMAL);
}

// Stars open the run with multiplier 1; cauldrons turn the wheel, which sets both.
Routine Slot56::OpenFreeGamePopup() {
  SaveSymbols();
  TurnOffScatterSymbols();
  const int feature = Feature();
  const Extras extras = model->spinResult ? model->spinResult->extras : Extras{};
  if (feature == kWheelFeature) {
    co_await ShowPopup<Slot56_WheelBonusFreespinsPopup>(
        kWheelPopup, model->freeSpins.Get(), static_cast<int>(extras.Get(kMultiplierEntry, 1)),
        SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME);
    m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
    co_await showDualBonusFeature(1);
    co_return;
  }
  if (feature == kPlainFeature) {
    co_await ShowPopup<Slot56_FreespinsPopup>(kFreespinsPopup, model->freeSpins.Get(),
                                              nAutoCloseTimeForPopup);
  }
  ShowNodes({objFreeCnt, objFreeMul, NodeOf(txtFreeSpinCnt)});
  ShowMultiplierBadge(1);
  ShowSpinsLeft(model->freeSpins.Get() - 1);
}

// Comets light for a moment; spins added by stars get the popup, and by cauldrons the extra wheel.
Routine Slot56::OpenExtraPopup() {
  PlayScatterHitSFX();
  SetSymbolsState(kExtraScatter, SymbolState::HIT);
  co_await Seconds(kExtraHighlightSeconds);
  StopScatterSFX();
  SetSymbolsState(kExtraScatter, SymbolState::NORMAL);
  const int feature = Feature();
  const int multiplier =
      model->spinResult ? static_cast<int>(model->spinResult->extras.Get(kMultiplierEntry, 1)) : 1;
  if (feature == kPlainFeature) {
    co_await ShowPopup<Slot56_FreespinsRetriggerPopup>(
        kRetriggerPopup, model->freeSpins.Get(), multiplier, SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME);
    co_return;
  }
  co_await ShowPopup<Slot56_WheelBonusFreespinsPopup>(
      kWheelPopup, model->freeSpins.Get(), multiplier, SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME);
  if (feature == kWheelFeature) {
    m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
    co_await showDualBonusFeature(2);
  }
}

Routine Slot56::FreeSpinsResultPopupCoroutine() {
  return FreeSpinsResultPopupCoroutine(model->totalFreespinWinCoin.Get());
}

// The pays replay behind the total; the counters go, and the symbols from before the run return.
Routine Slot56::FreeSpinsResultPopupCoroutine(Coins /*winCoins*/) {
  StartLoopHitSymbolsAndDrawPaylines();
  co_await ShowPopup<Slot56_FreespinsResultPopup>(kResultPopup, model->totalFreespinWinCoin.Get(),
                                                  nAutoCloseTimeForPopup);
  HideNodes({objFreeMul, objFreeCnt});
  if (txtFreeSpinCnt) txtFreeSpinCnt->SetText("");
  LoadSymbols();
}

// Back as they were before the run, with the symbols that started it lit. The last result is
// forgotten, so that its pays are not replayed over them.
void Slot56::LoadSymbols() {
  const int feature = Feature();
  StopLoopHitSymbolsAndDrawPaylines();
  ClearPaylines();
  model->spinResult.reset();
  VeskSlotMachine::LoadSymbols();
  if (feature == kPlainFeature) SetSymbolsState(kScatter, SymbolState::HIT);
  if (feature == kWheelFeature) SetSymbolsState(kBonus, SymbolState::HIT);
}

// ---- The wheels

Routine Slot56::showDualBonusFeature(int type) {
  SoundManager::Instance().StopBGM();
  HideNodes({FailedPannel, objNeedle, NodeOf(anmDoor), NodeOf(anmWheel)});
  if (type == 1) co_await showDualSpin();
  if (type == 2) co_await showExtraDualSpin();
}

// The door opens on the wheel; its segment gives the spins, and the one facing it the multiplier.
Routine Slot56::showDualSpin() {
  if (txtFreeSpinCnt) txtFreeSpinCnt->SetText("");
  xFreespins = 0;
  // An extra wheel of an earlier run may stand in its place.
  if (m_startWheel) anmWheel = m_startWheel;
  FadeInFigure(anmDoor, "win", kDoorFadeAfter, kDoorFadeSeconds);
  ShowNodes({objFreeMul, objFreeCnt, NodeOf(txtFreeSpinCnt)});
  co_await Seconds(kDoorSeconds);
  HideNodes({NodeOf(anmDoor)});
  FadeInFigure(anmWheel, "win1", kWheelFadeAfter, kWheelFadeSeconds);
  co_await Seconds(kWheelShowSeconds);

  if (anmWheel) anmWheel->Play("stop1");
  const int freeSpin = model->spinResult ? model->spinResult->freeSpin : 0;
  const int segment = kStartWheel.First(freeSpin).value_or(0);
  xFreespins = freeSpin;
  co_await TurnAndReveal(segment, {.segmentDegrees = kSegmentDegrees, .wholeTurns = 1},
                         segment < kFacing ? kTurnSeconds : kLongTurnSeconds,
                         /*toMultiplier=*/true);
  ShowSpinsLeft(model->freeSpins.Get() - 1);
  co_await Seconds(kAfterRevealSeconds);
  xFreespins = freeSpin;
  offWheelOjbs();
}

// Spins added on the wheel of the comets that landed; it finds the spins it added.
Routine Slot56::showExtraDualSpin() {
  const bool small = nExtraScatterCnt == kExtraScattersOfSmallWheel;
  anmWheel = small ? anmWheel_EXTRA_2Scatter : anmWheel_EXTRA_3Scatter;
  FadeInFigure(anmWheel, small ? "win3" : "win2", kWheelFadeAfter, kWheelFadeSeconds);
  co_await Seconds(kWheelShowSeconds);

  const PrizeSegments& wheel = small ? kExtraWheelOfTwo : kExtraWheelOfMore;
  if (anmWheel) anmWheel->Play(small ? "stop3" : "stop2");
  const int freeSpin = model->spinResult ? model->spinResult->freeSpin : 0;
  // Without a wheel seen in this visit (back in the run after a restart), the spins added are the
  // model's: the run's whole total would land on a segment of spins that were not added.
  const int added = xFreespins != 0 ? freeSpin - xFreespins : model->extraFreeSpins.Get();
  const int segment = wheel.First(added).value_or(0);
  xFreespins = freeSpin;
  const float extra = segment >= kFacing ? segment * kExtraTurnPerSegment : 0;
  if (segment == 0) {
    co_await TurnAndReveal(0, {.segmentDegrees = kSegmentDegrees, .wholeTurns = 2},
                           kExtraZeroTurnSeconds, /*toMultiplier=*/false);
  } else {
    co_await TurnAndReveal(segment, {.segmentDegrees = kSegmentDegrees, .wholeTurns = 1},
                           kTurnSeconds + extra, /*toMultiplier=*/false);
  }
  ShowSpinsLeft(model->freeSpins.Get() - model->freeSpinCount.Get());
  co_await Seconds(kAfterRevealSeconds);
  offWheelOjbs();
}

Routine Slot56::TurnAndReveal(int segment, SegmentTurn turn, float seconds, bool toMultiplier) {
  ShowNodes({objNeedle});
  // Clockwise, from the needle's rest.
  if (objNeedle) RotateBy(objNeedle, {0, 0, -turn.By(0, segment)}, seconds);
  co_await Seconds(seconds + kTurnSettle);

  const int facing = (segment + kFacing) % kSegments;
  const Ref<Node> won = ChildNamed(FailedPannel, segment + 1);
  const Ref<Node> opposite = ChildNamed(FailedPannel, facing + 1);
  if (FailedPannel) {
    for (int child = 1; child <= kSegments; ++child) ShowNodes({ChildNamed(FailedPannel, child)});
  }
  HideNodes({won, opposite});
  ShowNodes({FailedPannel});
  for (const auto& [fire, at] : {std::pair{fire1, won}, std::pair{fire2, opposite}}) {
    if (fire && at) fire->GetNode().SetWorldPosition(at->WorldPosition());
    Show(fire, "win");
  }
  const Vec3 first = toMultiplier ? kToCountOffset : kExtraFirstOffset;
  const Vec3 second = toMultiplier ? kToMultiplierOffset : kExtraSecondOffset;
  const Ref<Node> secondTarget = toMultiplier ? objFreeMul : objFreeCnt;
  for (const auto& [ball, from, to, offset] :
       {std::tuple{lightingBall1, won, objFreeCnt, first},
        std::tuple{lightingBall2, opposite, secondTarget, second}}) {
    if (!ball) continue;
    if (from) ball->SetWorldPosition(from->WorldPosition());
    ball->SetActive(true);
    if (to) {
      MoveTo(ball, to->WorldPosition() + offset, kBoltSeconds, Space::World)
          .Delay(kBoltDelay)
          .Ease(Ease::InOutCubic);
    }
  }
  PlaySound("ShootingLightning");
  co_await Seconds(kRevealSeconds);
  HideNodes({lightingBall1, lightingBall2});
  Show(fire1_0, "win");
  Show(fire2_0, "win");
  const Extras extras = model->spinResult ? model->spinResult->extras : Extras{};
  ShowMultiplierBadge(static_cast<int>(extras.Get(kMultiplierEntry, 1)));
}

// The wheel goes, and the run's music starts.
void Slot56::offWheelOjbs() {
  if (model->freeGame.Get() > 0) PlayFreespinBGM();
  if (objNeedle) objNeedle->SetLocalRotation({0, 0, 0});
  HideNodes({objNeedle, NodeOf(fire1_0), NodeOf(fire2_0), NodeOf(fire1), NodeOf(fire2),
             FailedPannel, NodeOf(anmWheel)});
}

}  // namespace lumora
