// The multiplier wilds, the rhinos' hits and the gold collection, and the free games around them.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "games/slot72/slot72.h"
#include "games/slot72/slot72_displays.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

// A step that lights symbols one by one holds at least this long on each.
constexpr float kSymbolStepLeast = 0.2f;

// The cross-fade of a cell.
constexpr float kGoldTurnsAfter = 1;
constexpr float kCrossFadeSeconds = 0.15f;
constexpr float kCrossFadeHold = 0.2f;

// The strip upgrade: each middle symbol turns into the rhino from that many gold rhinos on.
struct Upgrade {
  int symbol;
  int from;
};
constexpr Upgrade kUpgrades[] = {{Slot72::SYMBOL_ID_MID4, Slot72_FreespinHUD::GOLDHIGH_MID4_COUNT},
                                 {Slot72::SYMBOL_ID_MID3, Slot72_FreespinHUD::GOLDHIGH_MID3_COUNT},
                                 {Slot72::SYMBOL_ID_MID2, Slot72_FreespinHUD::GOLDHIGH_MID2_COUNT},
                                 {Slot72::SYMBOL_ID_MID1, Slot72_FreespinHUD::GOLDHIGH_MID1_COUNT}};

// The background of free games fades over this long.
constexpr float kBackgroundFade = 0.75f;

// The start shake, in seconds from its start, and in world units.
constexpr float kZoomedSize = 2.5f;
constexpr float kZoomInAfter = 0.5f;
constexpr float kZoomInSeconds = 1;
constexpr float kZoomOutAfter = 1.5f;
constexpr float kZoomOutSeconds = 0.5f;
constexpr float kFreeGamesShownAfter = 1.5f;
constexpr int kShakes = 18;
constexpr float kFirstShake = 0.05f;
constexpr float kShakeEvery = 0.1f;
constexpr float kShakeHalf = 0.05f;
constexpr float kShakeHeight = 0.1f;
constexpr float kShakeEnds = 1.85f;
constexpr float kTopRaised = 100;  // Design pixels above its place.
constexpr float kTopReturnsAfter = 1.5f;
constexpr float kTopReturnSeconds = 0.5f;

constexpr float kExtraPopupSeconds = 2.5f;

bool IsMultiplierWild(int id) {
  return id == Slot72::SYMBOL_ID_WILD_M2 || id == Slot72::SYMBOL_ID_WILD_M3;
}
bool IsRhino(int id) { return id == Slot72::SYMBOL_ID_HIGH1 || id == Slot72::SYMBOL_ID_HIGH2; }

// The result's cells that show a symbol of the test.
template <class Test>
int CountInResult(const SpinResult& result, Test test) {
  int count = 0;
  for (int reel = 0; reel < result.symbols.size(); ++reel) {
    for (const int id : result.symbols[reel]) count += test(id) ? 1 : 0;
  }
  return count;
}

// Each reel's visible symbols from its top row down, reel after reel, for those of the test.
template <class Test>
std::vector<std::pair<int, int>> TopDownCells(const ReelController& reels, Test test) {
  std::vector<std::pair<int, int>> cells;
  for (int reel = 0; reel < reels.GetCount(); ++reel) {
    const Reel& each = reels.GetReel(reel);
    for (int row = each.activeSymbolCount() - 1; row >= 0; --row) {
      if (test(each.GetSymbol(row).ID())) cells.emplace_back(reel, row);
    }
  }
  return cells;
}

}  // namespace

// ---- The steps before the win display

Routine Slot72::HoldSymbolStep(float seconds, bool isLast) {
  co_await Seconds(isLast ? seconds : kSymbolStepLeast);
  m_IsStepSkip = false;  // A tap during the least time is not meant for the next symbol.
  if (!isLast) co_await Inline(WaitUnlessStepSkipped(seconds - kSymbolStepLeast));
}

// The multiplier wilds light one after another, and keep their lit look until they leave.
Routine Slot72::Slot72_MultiplySymbolsCoroutine(SpinResult result) {
  if (result.totalWinCoin == result.totalOriWinCoin) co_return;
  ShowHighlightPanel();
  int left = CountInResult(result, IsMultiplierWild);
  if (const RowsByReel hits = HitCellsOf(result)) {
    m_ReelController->SetSymbolsStateOnAllReels(hits, SymbolState::NORMAL, SymbolState::NORMAL,
                                                /*ignoreStickySymbols=*/true, /*index=*/1,
                                                /*otherIndex=*/0);
  }
  for (const auto& [reel, row] : TopDownCells(*m_ReelController, IsMultiplierWild)) {
    Symbol& symbol = m_ReelController->GetReel(reel).GetSymbol(row);
    symbol.SetState(SymbolState::MULTIPLY);
    symbol.AddOverwriteState(SymbolState::NORMAL, SymbolState::NORMAL, 2, 0);
    symbol.AddOverwriteState(SymbolState::NORMAL, SymbolState::NORMAL, 3, 1);
    symbol.AddOverwriteState(SymbolState::HIT, SymbolState::HIT, 1, 0);
    symbol.AddOverwriteState(SymbolState::NO_HIT, SymbolState::NO_HIT, 1, 0);
    PlaySound("WildTransSFX");
    --left;
    co_await Inline(HoldSymbolStep(multiplyAnimationTime, left <= 0));
  }
}

// A pay with a rhino in it is shown at once, with the rhino's call.
Routine Slot72::Slot72_RhinoHitSymbolsCoroutine(SpinResult result) {
  const RowsByReel hits = HitCellsOf(result);
  if (!hits) co_return;
  bool hasRhino = false;
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    for (const SymbolCoord cell : CellsOf(pay.reelPositionList)) {
      const Ref<Symbol> symbol = m_ReelController->FindSymbol(cell);
      hasRhino = hasRhino || (symbol && IsRhino(symbol->ID()));
    }
  }
  if (!hasRhino) co_return;
  HitSymbols(hits, /*showHighlightSymbols=*/true, 0, 0, /*ignoreStickySymbols=*/false);
  PlaySound("RhinoHitSFX");
  co_await Seconds(symbolAnimationTime);
}

std::optional<int> Slot72::GoldCountOf(const Extras& extras) {
  if (!extras || extras.size() < 2) return std::nullopt;
  const int64_t count = extras[1];
  if (count < 0 || count > INT32_MAX) return std::nullopt;
  return static_cast<int>(count);
}

bool Slot72::CountsGoldOnFromHeld(const SpinResult& result) const {
  if (!model->isFreeSpin.Get() || model->isFreeSpinStart.Get()) return true;
  if (!result.extras || result.extras.size() < 2) return true;
  const int gold = CountInResult(result, [](int id) { return id == SYMBOL_ID_HIGH2; });
  if (gold == 0) return true;  // Nothing is collected, whatever the count says.
  const std::optional<int> collected = GoldCountOf(result.extras);
  if (!collected) return false;
  if (!m_GoldHighCountHeld) return *collected >= gold;
  return static_cast<int64_t>(*collected) == int64_t{m_GoldHighCount} + gold;
}

// A count that does not add this game's gold to the count held would skip the panel's steps or
// take the strips back: the answer cannot be shown, and the next entry brings the server's count.
void Slot72::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  if (!model->ParseSpinData(jsonData)) {
    onCompleteCallback(false);
    return;
  }
  if (!CountsGoldOnFromHeld(model->spinResult.value())) {
    model->spinResult.reset();  // The spin is then reported as one that could not be read.
    onCompleteCallback(false);
    return;
  }
  SetResultStrips();
  onCompleteCallback(true);
}

// Each gold rhino turns into a plain one as the panel counts it; the strips follow the count.
Routine Slot72::CollectGoldHighCoroutine(SpinResult result) {
  const std::optional<int> collected = GoldCountOf(result.extras);
  if (!collected) co_return;
  const auto isGold = [](int id) { return id == SYMBOL_ID_HIGH2; };
  const int gold = CountInResult(result, isGold);
  if (gold == 0) co_return;

  m_ReelController->SetSymbolsStateOnAllReels(SYMBOL_ID_SCATTER, SymbolState::NORMAL);
  int count = *collected - gold;
  for (const auto& [reel, row] : TopDownCells(*m_ReelController, isGold)) {
    m_ReelController->GetReel(reel).GetSymbol(row).SetState(SymbolState::HIT);
    PlaySound("GoldHighTransSFX");
    StartRoutine(ChangeSymbol(kGoldTurnsAfter, reel, row, SYMBOL_ID_HIGH1));
    ++count;
    if (FreespinHUD) FreespinHUD->SetGoldHighCount(count, true);
    co_await Inline(HoldSymbolStep(symbolAnimationTime, count >= *collected));
  }
  m_GoldHighCount = *collected;
  m_GoldHighCountHeld = true;
  ChangeReelStrip();
  m_IsStepSkip = false;
  ResetSymbols(true);
}

// A copy of the cell's symbol fades away over the new one.
Routine Slot72::ChangeSymbol(float delay, int reelIndex, int symbolIndex, int symbolId) {
  co_await Seconds(delay);
  const Ref<Reel> reel = &m_ReelController->GetReel(reelIndex);
  const Ref<Symbol> copy = reel->AddStickySymbol(symbolIndex);
  reel->SetSymbol(symbolIndex, symbolId);
  if (!copy) co_return;
  copy->SetState(SymbolState::NORMAL);
  std::vector<Ref<Sprite>> sprites;
  if (copy->GetNode().ChildCount() > 0) {
    sprites = copy->GetNode().Child(0).GetAllInChildren<Sprite>(Inactive::Include);
  }
  for (const Ref<Sprite>& sprite : sprites) FadeTo(sprite, 0, kCrossFadeSeconds);
  co_await Seconds(kCrossFadeHold);
  for (const Ref<Sprite>& sprite : sprites) {
    if (!sprite) continue;
    KillTweens(sprite);
    sprite->color.a = 1;
  }
  if (reel) reel->RemoveStickySymbol(symbolIndex);
}

// ---- The strips

void Slot72::ChangeMidToHigh(ReelStrips& reelStrips, int goldCount) {
  for (int i = 0; i < reelStrips.length(); ++i) {
    ReelStripsSymbolInfo entry = reelStrips.GetInfo(i);
    for (const Upgrade& upgrade : kUpgrades) {
      if (entry.id == upgrade.symbol && goldCount >= upgrade.from) {
        entry.id = SYMBOL_ID_HIGH1;
        reelStrips.SetInfo(i, entry);
      }
    }
  }
}

std::string_view Slot72::StripModeFor(int goldCount) {
  if (goldCount >= Slot72_FreespinHUD::GOLDHIGH_MID1_COUNT) return "freespin3";
  if (goldCount >= Slot72_FreespinHUD::GOLDHIGH_MID2_COUNT) return "freespin2";
  return "freespin";
}

void Slot72::ChangeReelStrip() {
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    ReelStrips strip = OwnCopy(reel->GetReelStrips());
    ChangeMidToHigh(strip, m_GoldHighCount);
    reel->SetReelStrips(std::move(strip));
  }
  // The strips that follow the result, without a change of mode.
  m_ReelStripsHelper.mode = std::string(StripModeFor(m_GoldHighCount));
}

ReelStrips Slot72::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  if (model->isFreeSpin.Get() && !model->isFreeSpinStart.Get()) {
    reelStrips = OwnCopy(reelStrips);
    ChangeMidToHigh(reelStrips, m_GoldHighCount);
  }
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

// ---- Free games

// The count starts again at every start.
Routine Slot72::StartFreeSpins() {
  if (saveBeforeFreespinSymbols) SaveSymbols();
  co_await ShowScatterSymbols();
  ResetSymbols(true);
  m_GoldHighCount = 0;
  m_GoldHighCountHeld = true;
  co_await Inline(AnnounceFreeSpins());
  co_await Seconds(freeSpinStartDelay);
}

void Slot72::HandlingReentryFreespins() {
  VeskSlotMachine::HandlingReentryFreespins();
  m_GoldHighCount = 0;
  ChangeBG(model->isFreeSpin.Get());
  // A value that no count can be is dropped.
  const std::optional<int> collected = GoldCountOf(model->enterExtras);
  m_GoldHighCountHeld = collected.has_value();
  if (collected) {
    m_GoldHighCount = *collected;
    ChangeReelStrip();
  }
  if (FreespinHUD) FreespinHUD->SetGoldHighCount(m_GoldHighCount, false);
}

// The panel counts the games left of a run's spin; a fresh result's added games are not given away.
void Slot72::SetFreespins(bool active, int cnt, int totalCnt) {
  if (const std::optional<int> left = Phase().FreeSpinsLeft(cnt, totalCnt); left && FreespinHUD) {
    FreespinHUD->SetFreespinCount(0, *left);
  }
  VeskSlotMachine::SetFreespins(active, cnt, totalCnt);
}

// Music comes with the reels in the normal game; the free games' background comes with the shake.
void Slot72::OnChangeMode(const std::string& mode) {
  if (mode == normalMode) {
    ChangeBG(false);
  } else if (mode == freespinMode) {
    PlayFreespinBGM();
  }
}

void Slot72::ChangeBG(bool freespin) {
  if (FreespinBG) {
    Node& node = FreespinBG->GetNode();
    KillTweens(FreespinBG);
    if (freespin) {
      if (node.IsActiveSelf()) {
        FreespinBG->color.a = 1;
      } else {
        node.SetActive(true);
        FreespinBG->color.a = 0;
        FadeTo(FreespinBG, 1, kBackgroundFade);
      }
    } else if (node.IsActiveSelf()) {
      FreespinBG->color.a = 1;
      FadeTo(FreespinBG, 0, kBackgroundFade).OnComplete({this, [this] {
                                                           if (FreespinBG)
                                                             FreespinBG->GetNode().SetActive(false);
                                                         }});
    } else {
      FreespinBG->color.a = 0;
    }
  }
  ShowNodes({NodeOf(FreespinHUD)}, freespin);
  ShowNodes({SlotTitle}, !freespin);
}

void Slot72::GroundShake() {
  if (SlotCamera) {
    const Ref<Node> camera = &SlotCamera->GetNode();
    KillTweens(SlotCamera);
    KillTweens(camera);
    SlotCamera->orthographicSize = m_oriOrthographicSize;
    camera->SetLocalPosition(m_oriCameraPos);
    const auto size = [this] { return SlotCamera->orthographicSize; };
    const auto setSize = [this](float value) { SlotCamera->orthographicSize = value; };
    TweenValue<float>(SlotCamera, size, setSize, kZoomedSize, kZoomInSeconds)
        .Ease(Ease::InCubic)
        .Delay(kZoomInAfter);
    TweenValue<float>(SlotCamera, size, setSize, m_oriOrthographicSize, kZoomOutSeconds)
        .Delay(kZoomOutAfter);
    const float y = m_oriCameraPos.y;
    for (int shake = 0; shake < kShakes; ++shake) {
      const float at = kFirstShake + kShakeEvery * static_cast<float>(shake);
      MoveYTo(camera, y + kShakeHeight, kShakeHalf).Ease(Ease::Linear).Delay(at);
      MoveYTo(camera, y - kShakeHeight, kShakeHalf).Ease(Ease::Linear).Delay(at + kShakeHalf);
    }
    MoveYTo(camera, y, kShakeHalf).Ease(Ease::Linear).Delay(kShakeEnds);
  }
  if (FreespinTop) {
    KillTweens(FreespinTop);
    FreespinTop->SetLocalPosition(m_oriFreeTopPos + Vec3(0, kTopRaised, 0));
    MoveYTo(FreespinTop, m_oriFreeTopPos.y, kTopReturnSeconds).Delay(kTopReturnsAfter);
  }
  DelayCall(kFreeGamesShownAfter, {this, [this] {
                                     ChangeBG(true);
                                     if (FreespinHUD)
                                       FreespinHUD->SetGoldHighCount(m_GoldHighCount, true);
                                   }});
}

RunPopups Slot72::GetRunPopups() const {
  return {.start = {.templateName = "Slot72_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .sound = "FreespinPopupSFX",
                    .music = PopupMusic::Pause,
                    .soundAhead = 0.2f},
          .extra = {.templateName = "Slot72_ExtraPopup",
                    .id = SLOT_EXTRA_POPUP_ID,
                    .closeAfter = kExtraPopupSeconds,
                    .sound = "ExtraPopupSFX"},
          .result = {.templateName = "Slot72_FreespinsResultPopup",
                     .id = SLOT_RESULT_POPUP_ID,
                     .sound = "FreespinResultPopupSFX",
                     .music = PopupMusic::Stop}};
}

void Slot72::OnRunPopupOpening(RunPopupKind kind) {
  if (kind == RunPopupKind::Start) GroundShake();
  if (kind == RunPopupKind::Result) ResetSymbols(true);
}

}  // namespace lumora
