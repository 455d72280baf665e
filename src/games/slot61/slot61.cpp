#include "games/slot61/slot61.h"

#include <algorithm>
#include <utility>

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot61/slot61_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kTopRow = Slot61::kRows - 1;
constexpr float kPopupSeconds = 30;
constexpr float kVoiceAfter = 0.5f;
constexpr float kBigSymbolShownFor = 2;
constexpr int kBigSymbolSortingOrder = 55;
constexpr float kBoxZ = 1;

// The teaser: a long run of one symbol passes just before the reel stops.
constexpr int kTeaserMark = 10;
constexpr int kLongRunFrom = 10;
constexpr int kShortRunFrom = 20;
constexpr int kShortRunStepPerReel = 8;
constexpr int kShortRunJitter = 4;
constexpr int kTeaserDraws = 10;

// The intros of a stack of four, three and two rows, and the loop of the tallest.
constexpr char kFourRowIntro[] = "expend3_start";
constexpr char kFourRowLoop[] = "expend3_loop";
constexpr char kThreeRowIntro[] = "expend1";
constexpr char kTwoRowIntro[] = "expend0";
constexpr size_t kRestNameStem = 7;

bool MayBeBig(int id) { return id >= Slot61::kLowestBigSymbol && id <= Slot61::kHighestBigSymbol; }

void SetActive(const Ref<Node>& node, std::string_view child, bool active) {
  if (!node) return;
  if (const Ref<Node> found = node->Find(child)) found->SetActive(active);
}

Ref<Skeleton> SkeletonOf(const Ref<Node>& node, std::string_view child) {
  if (!node) return nullptr;
  const Ref<Node> found = node->Find(child);
  return found ? found->Get<Skeleton>() : nullptr;
}

}  // namespace

LUMORA_COMPONENT(Slot61);
LUMORA_COMPONENT(Slot1061);

void Slot61::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_reelControllerRespin", _reelControllerRespin);
  b.Field("bigSymLayer", bigSymLayer);
  b.Field("winBoxLayer", winBoxLayer);
  b.Field("respinIntro", respinIntro);
  b.Field("respinStart", respinStart);
  b.Field("CurrentRespinCount", CurrentRespinCount);
  b.Field("TotalRespinCount", TotalRespinCount);
  b.Field("RespinBG", RespinBG);
  b.Field("ReSpinFXAni", ReSpinFXAni);
  b.Field("TitleObject", TitleObject);
  b.Field("DimmedReel", DimmedReel);
  b.Handler("OnStartReelAccHandler", &Slot61::OnStartReelAccHandler);
  b.Handler("OnEndReelAccHandler", &Slot61::OnEndReelAccHandler);
}

// ---- Entering and leaving

void Slot61::OnSlotMachineEnter() {
  bigSymbolInfoList.clear();
  addBigSymbolObject = {};
  isPlayStopSFX = {};
  bigSymbolWinIndex = {};
  setDimmedReel(-1);
  const Reel& first = m_ReelController->GetReel(0);
  for (int row = 0; row < std::min(first.activeSymbolCount(), kRows); ++row) {
    yPosArray[row] = first.GetSymbol(row).GetNode().LocalPosition().y;
  }
  setTitleObject(true);
  InitializeReelControllers();
  isHitWinIndexArray = {};
  initReSpinCnt();
  initWinbox();
  StartRoutine(setRespinFxAni(-1, false));
  VeskSlotMachine::OnSlotMachineEnter();
}

void Slot61::InitializeReelControllers() {
  _reelControllerNormal = m_ReelController;
  InitRespinReel();
}

void Slot61::OnSlotMachineExit() { VeskSlotMachine::OnSlotMachineExit(); }

// Reel 0 and none leave every reel as it is; any other dims all but itself.
void Slot61::setDimmedReel(int reel) {
  for (const Ref<Node>& dim : DimmedReel) HideNodes({dim});
  if (reel < 1) return;
  for (int i = 0; i < std::ssize(DimmedReel); ++i) ShowNodes({DimmedReel[i]}, i != reel);
}

void Slot61::setTitleObject(bool normal) {
  if (!TitleObject.empty()) ShowNodes({TitleObject[0]}, normal);
  const bool respin = !normal;
  if (TitleObject.size() > 1) ShowNodes({TitleObject[1]}, respin);
  ShowNodes({RespinBG}, respin);
  for (const Ref<Text>& count : {CurrentRespinCount, TotalRespinCount}) {
    if (count) ShowNodes({Ref<Node>(count->GetNode())}, respin);
  }
}

// A win box for each cell by column + 5 x reel row, and a light for each respin reel.
void Slot61::initWinbox() {
  winBox.assign(kCells, nullptr);
  lightBox.assign(kCells, nullptr);
  const ReelController& reels = *_reelControllerNormal;
  const int columns = std::min(reels.GetCount(), kColumns);
  for (int c = 0; c < columns; ++c) {
    const Reel& reel = reels.GetReel(c);
    const float x = reel.GetNode().LocalPosition().x;
    for (int k = 0; k < std::min(reel.activeSymbolCount(), kRows); ++k) {
      const auto make = [&](const char* asset, int row) {
        Ref<Node> box = AssetBundleManager::Instance().GetSceneObject(model->assetBundleName, asset,
                                                                      winBoxLayer);
        if (!box) return box;
        box->SetLocalPosition({x, reel.GetSymbol(row).GetNode().LocalPosition().y, kBoxZ});
        box->SetActive(false);
        return box;
      };
      winBox[c + kColumns * k] = make("winBox", k);
      lightBox[RespinReelOf(c, k)] = make("RespinACC", kTopRow - k);
    }
  }
}

void Slot61::reSetWinbox() {
  for (const Ref<Node>& box : winBox) HideNodes({box});
  for (const Ref<Node>& light : lightBox) HideNodes({light});
}

// ---- The spin

// A spin asked for while the respin cells still turn is refused.
void Slot61::Spin(SpinOptions options) {
  if (_reelControllerRespin && _reelControllerRespin->IsSpin()) {
    options.onCompleteCallback(false);
    return;
  }
  if (m_ReelController->IsSpin()) {
    VeskSlotMachine::Spin(std::move(options));  // Refused.
    return;
  }
  // The previous respin's column effect still comes, if it is due; only its handle goes.
  m_respinSFSeq = {};
  reSetWinbox();
  isPlayStopSFX = {};
  if (isChangeReel) {
    PrepareRespin(options);
  } else {
    removeBigSymbol();
  }
  VeskSlotMachine::Spin(std::move(options));
}

// The strips are built from the data's own, in the normal mode also in free spins.
void Slot61::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  const bool parsed = model->ParseSpinData(jsonData);
  if (parsed) {
    CheckBoardSymbols();
    ReelStripsHelper strips = reelStripsHelper().Fresh(ReelStripsHelper::kDefaultMode);
    const int respinSymbol = std::exchange(reSpinSymbolID, 0);
    if (isChangeReel) {
      RespinAnswer(strips, respinSymbol);
    } else if (model->isRespinStart) {
      RespinStartAnswer(strips);
    } else {
      const SharedList<SharedList<int>> columns = model->spinResult->symbols;
      for (int r = 0; r < m_ReelController->GetCount(); ++r) {
        const ReelStrips made = OnSpinHandler1(r, strips.CreateReelStrips(r, columns.Get(r)));
        CheckLandingSymbols(made, columns.Get(r).size());
        m_ReelController->GetReel(r).SetReelStrips(made);
      }
    }
  }
  onCompleteCallback(parsed);
}

// A bottom row of 128 to 512 often brings a run of its own symbol just before the reel stops;
// any other now and then a run of a random high symbol.
ReelStrips Slot61::OnSpinHandler1(int reelIndex, ReelStrips strip) {
  if (isChangeReel && model->isRespinStart) return strip;
  const int bottom = model->spinResult->symbols.Get(reelIndex).Get(kTopRow);
  strip = OwnCopy(strip);
  if (bottom >= kLowestBigSymbol && bottom <= kHighestOwnTeaser) {
    const int d = Random::Range(0, kTeaserDraws);
    if (d >= 6) {
      MarkTeaser(reelIndex);
      FillFrom(strip, kLongRunFrom, bottom);
    } else if (d >= 2) {
      MarkTeaser(reelIndex);
      const int k = Random::Range(0, kShortRunJitter);
      FillFrom(strip, kShortRunFrom + kShortRunStepPerReel * reelIndex + k, bottom);
    }
    return strip;
  }
  const int x = ranSym[Random::Range(0, static_cast<int>(ranSym.size()))];
  const int d = Random::Range(0, kTeaserDraws);
  if (d == 7) {
    MarkTeaser(reelIndex);
    const int k = Random::Range(0, kShortRunJitter);
    FillFrom(strip, kShortRunFrom + kShortRunStepPerReel * reelIndex + k, x);
  } else if (d == 8) {
    MarkTeaser(reelIndex);
    FillFrom(strip, kLongRunFrom, x);
  }
  return strip;
}

// The next symbols to come in follow the mark on the strip.
void Slot61::MarkTeaser(int reelIndex) const {
  const Reel& reel = m_ReelController->GetReel(reelIndex);
  if (reel.SymbolListCount() == 0) return;
  reel.GetSymbolIncludeExtraSymbols(reel.SymbolListCount() - 1).reelStripsIndex = kTeaserMark;
}

void Slot61::FillFrom(ReelStrips& strip, int from, int id) {
  for (int i = from; i < strip.length(); ++i) strip.SetInfo(i, {.id = id, .originID = id});
}

void Slot61::OnReelSlowdownEndHandler(int reelIndex, Reel& /*reel*/) {
  if (!isChangeReel) PlayStopSFX();
  if (reelIndex == 0 && model->isRespinStart) {
    m_handOver = StartRoutine(changeRespinReel());
  }
}

void Slot61::OnReelSlowdownStartHandler(int /*reelIndex*/, Reel& /*reel*/) {}

// The spin that starts a respin run ends once the respin grid has taken over and come to rest,
// also when a stop has brought the normal reels to rest before that.
Routine Slot61::EndSpinState() {
  co_await While(
      [this] { return m_handOver.IsRunning() || (isChangeReel && m_ReelController->IsSpin()); });
  co_await Inline(VeskSlotMachine::EndSpinState());
}

void Slot61::OnStartReelAccHandler(int reelIndex) {
  setDimmedReel(reelIndex);
  StopSound("ReelAcc");
  PlaySound("ReelAcc");
}

void Slot61::OnEndReelAccHandler(int /*reelIndex*/) {
  setDimmedReel(-1);
  StopSound("ReelAcc");
}

// ---- The result

// Before the machine's own result: the counts of a respin run, the way back to the normal grid at
// its end, and the big symbols over winning stacks.
Routine Slot61::ResultState() {
  setDimmedReel(-1);
  const SpinResult result = model->spinResult.value();
  if (model->isRespin() && !model->isRespinStart) {
    totalRespinCnt.Set(cureentRespinCnt.Get() + result.respin);
  }
  if (model->isRespinEnd) changeNormalReel();
  searchHitWinIndex();
  bigSymbolInfoList.clear();
  isBigSymbol = false;
  initBigSymbolWinAni();
  for (int r = 0; r < std::min(result.symbols.size(), kColumns); ++r) serchBigSymbol(r);
  if (isBigSymbol) co_await showBigSymbol();
  co_await Inline(VeskSlotMachine::ResultState());
}

// The cells of the pays on paylines, one a reel from the first.
void Slot61::searchHitWinIndex() {
  isHitWinIndexArray = {};
  const SpinResult& result = *model->spinResult;
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    if (!pay.IsOnPayline()) continue;
    for (int j = 0; j < std::min(pay.length, kColumns); ++j) {
      const std::vector<int> rows = pay.reelPositionList.Get(j);
      if (rows.empty() || rows[0] < 0 || rows[0] > kTopRow) continue;
      isHitWinIndexArray[CellOf(j, kTopRow - rows[0])] = true;
    }
  }
}

void Slot61::initBigSymbolWinAni() { bigSymbolWinIndex = {}; }

// The tallest stack of one high symbol on the reel whose every cell wins.
bool Slot61::serchBigSymbol(int reel) {
  const SharedList<int> column = model->spinResult->symbols.Get(reel);
  const auto holds = [&](int id, int from, int count) {
    if (!MayBeBig(id)) return false;
    for (int i = from; i < from + count; ++i) {
      if (column.Get(i) != id || !isHitWinIndexArray[CellOf(reel, i)]) return false;
    }
    return true;
  };
  const auto add = [&](int id, int bottomRow, int count, const char* intro) {
    bigSymbolInfoList.push_back(
        {.bigSymbolID = id, .ReelIndex = reel, .AniStartPos = bottomRow, .AniName = intro});
    setBigSymbolWinIndex(reel, bottomRow, count);
    isBigSymbol = true;
    return true;
  };
  if (column.size() < kRows) return false;
  if (holds(column[0], 0, kRows)) return add(column[0], 0, kRows, kFourRowIntro);
  for (int t = 0; t <= 1; ++t) {
    if (holds(column[t], t, 3)) return add(column[t], 1 - t, 3, kThreeRowIntro);
  }
  for (int t = 0; t <= 2; ++t) {
    if (holds(column[t], t, 2)) return add(column[t], 2 - t, 2, kTwoRowIntro);
  }
  return false;
}

void Slot61::setBigSymbolWinIndex(int reel, int startRow, int count) {
  for (int row = startRow; row < startRow + count && row < kRows; ++row) {
    bigSymbolWinIndex[reel][row] = true;
  }
}

Routine Slot61::showBigSymbol() {
  removeBigSymbol();
  addBigSymbolObject = {};
  StartRoutine(playBigSymbolSound());
  for (const bigSymbolInfo& info : bigSymbolInfoList) {
    const Ref<Node> big = PlaceBigSymbol(info.bigSymbolID, info.ReelIndex, info.AniStartPos,
                                         info.AniName, kBigSymbolSortingOrder);
    addBigSymbolObject[info.ReelIndex] = {.go = big, .AniName = getBigSymbolAniName(info.AniName)};
  }
  for (int r = 0; r < std::min(m_ReelController->GetCount(), kColumns); ++r) {
    Reel& reel = m_ReelController->GetReel(r);
    for (int row = 0; row < std::min(reel.activeSymbolCount(), kRows); ++row) {
      if (bigSymbolWinIndex[r][row] && reel.GetSymbol(row).ID() == WOMANSYMBOL_ID) {
        reel.SetSymbol(row, kWomanUnderCover);
      }
    }
  }
  co_await Seconds(kBigSymbolShownFor);
}

Ref<Node> Slot61::PlaceBigSymbol(int id, int reel, int row, std::string_view intro,
                                 int sortingOrder) {
  Ref<Node> big = AssetBundleManager::Instance().GetSceneObject(
      model->assetBundleName, "Symbol_" + std::to_string(id), bigSymLayer);
  if (!big) return big;
  const float x = _reelControllerNormal->GetReel(reel).GetNode().LocalPosition().x;
  big->SetLocalPosition({x, yPosArray[std::clamp(row, 0, kTopRow)], kBoxZ});
  SetActive(big, "Hit", true);
  if (const Ref<Skeleton> hit = SkeletonOf(big, "Hit")) {
    hit->SetSortingOrder(sortingOrder);
    if (ResetsBigSymbolPose()) hit->SetToSetupPose();
    hit->Play(intro);
  }
  return big;
}

// The first big symbol decides the voice: the empress's for her and for the wild, else a dragon's.
Routine Slot61::playBigSymbolSound() {
  PlaySound("ExpendSFX");
  co_await Seconds(kVoiceAfter);
  if (bigSymbolInfoList.empty()) co_return;
  const int first = bigSymbolInfoList.front().bigSymbolID;
  if (first == WOMANSYMBOL_ID || first == WILDSYMBOL_ID) {
    PlaySound("FemaleSFX");
  } else {
    PlaySFX(RandomSound(Sounds("DragonSFX")));
  }
}

void Slot61::removeBigSymbol() {
  if (!bigSymLayer) return;
  for (int i = bigSymLayer->ChildCount() - 1; i >= 0; --i) bigSymLayer->Child(i).Destroy();
}

Ref<Node> Slot61::BigSymbolOn(int reel) const {
  if (reel < 0 || reel >= kColumns) return nullptr;
  return addBigSymbolObject[reel].go;
}

std::string Slot61::getBigSymbolAniName(std::string_view name) {
  if (name == kFourRowIntro) return kFourRowLoop;
  return std::string(name) + "_loop";
}

std::string Slot61::getNormalBigSymbolName(std::string_view name) {
  return std::string(name.substr(0, kRestNameStem)) + "_stop";
}

// ---- The win display, with a box for each winning cell

Routine Slot61::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const RowsByReel hits = HitCellsOf(spinData);
  if (hits) {
    HitSymbols(hits, /*showHighlightSymbols=*/true, 0, 0, /*ignoreStickySymbols=*/false);
    showWinBox(nullptr);
    PlayWinAndStopSFXSequence();
  }
  const WinAmounts amounts = WinAmountsOf(spinData);
  if (amounts.shown != 0 && (amounts.instant != 0 || !model->isFreeSpin.Get()) && !_isBigwin) {
    m_SpinWinCoin = amounts.shown;
    OnWinSpin(amounts.shown, m_WinTiming.countUp);
  }
  if (hits) co_await Inline(HoldStep());
  DoSkipHitAllSymbols();
}

Routine Slot61::ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) {
  showWinBox(&pay);
  co_await Inline(VeskSlotMachine::ReplayPay(std::move(pay), delay, showHighlightPanel));
}

void Slot61::StopLoopHitSymbolsAndDrawPaylines() {
  VeskSlotMachine::StopLoopHitSymbolsAndDrawPaylines();
  reSetWinbox();
}

// The boxes of one pay, or of every pay on a payline.
void Slot61::showWinBox(const PaylineHitInfo* pay) {
  reSetWinbox();
  if (pay) {
    ShowWinBoxesOf(*pay);
    return;
  }
  if (!model->spinResult) return;
  for (const PaylineHitInfo& each : model->spinResult->paylineHitDataList) {
    if (each.IsOnPayline()) ShowWinBoxesOf(each);
  }
}

void Slot61::ShowWinBoxesOf(const PaylineHitInfo& pay) {
  for (int j = 0; j < std::min(pay.length, kColumns); ++j) {
    const std::vector<int> rows = pay.reelPositionList.Get(j);
    if (rows.empty() || rows[0] < 0 || rows[0] > kTopRow) continue;
    ShowNodes({winBox[j + kColumns * rows[0]]});
  }
}

// The cells under a big symbol are left out, and the big symbols of the reels met from the first
// such cell on play their loop instead.
void Slot61::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                        int otherIndex, bool ignoreStickySymbols) {
  if (!hitIndexList || m_ReelController->IsSpin()) return;
  const auto hits = RowsByReel::OfSize(m_ReelController->GetCount());
  std::vector<int> looping;
  bool metBigSymbol = false;
  for (int i = 0; i < std::min(hitIndexList.size(), hits.size()); ++i) {
    const std::vector<int>& rows = hitIndexList[i];
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
      const bool covered = i < kColumns && *row >= 0 && *row < kRows && bigSymbolWinIndex[i][*row];
      if (covered) {
        metBigSymbol = true;
      } else {
        hits[i].push_back(*row);
      }
      if (metBigSymbol && std::ranges::find(looping, i) == looping.end()) looping.push_back(i);
    }
  }
  reSetHitBigSymbolAni();
  if (!looping.empty()) hitBigSymbolAni(looping);
  m_ReelController->SetSymbolsStateOnAllReels(hits, SymbolState::HIT, SymbolState::NO_HIT,
                                              ignoreStickySymbols, stateIndex, otherIndex);
  if (showHighlightSymbols) ShowHighlightPanel();
}

void Slot61::hitBigSymbolAni(const std::vector<int>& reels) {
  for (const int reel : reels) {
    if (reel < 0 || reel >= kColumns) continue;
    const bigSymbolWinAniInfo& info = addBigSymbolObject[reel];
    if (!info.go) continue;
    SetActive(info.go, "Hit", true);
    SetActive(info.go, "BigNormal", false);
    if (const Ref<Skeleton> hit = SkeletonOf(info.go, "Hit")) hit->Play(info.AniName);
  }
}

void Slot61::reSetHitBigSymbolAni() {
  for (const bigSymbolWinAniInfo& info : addBigSymbolObject) {
    if (!info.go) continue;
    SetActive(info.go, "Normal", false);
    SetActive(info.go, "Hit", false);
    SetActive(info.go, "BigNormal", true);
    if (const Ref<Skeleton> rest = SkeletonOf(info.go, "BigNormal")) {
      rest->Play(getNormalBigSymbolName(info.AniName));
    }
  }
}

// ---- Free spins

// The scatters light twice, and the pick follows; the run's mode comes with the next spin.
Routine Slot61::StartFreeSpins() {
  if (saveBeforeFreespinSymbols) SaveSymbols();
  reSetWinbox();
  co_await ShowScatterIntroSymbols();
  co_await ShowScatterSymbols();
  co_await OpenFreeGamePopup();
  co_await Seconds(freeSpinStartDelay);
}

Routine Slot61::ShowScatterIntroSymbols() {
  ResetSymbols(false);
  const auto scatters = RowsByReel::OfSize(m_ReelController->GetCount());
  for (int i = 0; i < scatters.size(); ++i) {
    const Reel& reel = m_ReelController->GetReel(i);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      if (reel.GetSymbol(row, /*includeSticky=*/true).scatter) scatters[i].push_back(row);
    }
  }
  ShowHighlightPanel();
  m_ReelController->SetSymbolsStateOnAllReels(scatters, SymbolState::ETC_2, SymbolState::NO_HIT,
                                              /*ignoreStickySymbols=*/true);
  PlaySound("FreeSpinAram");
  co_await Seconds(symbolAnimationTime);
}

// The pick of three cards, which reveals the free game that the server has chosen.
Routine Slot61::OpenFreeGamePopup() {
  StopSound("FreeSpinAram");
  SoundManager::Instance().StopBGM();
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, /*ignoreStickySymbols=*/false);
  const int outcome = model->spinResult ? model->spinResult->freeKind - 1 : -1;
  co_await ShowNewPopup<Slot61_PopupFreeSpin>(*this, "Slot61_PopupFreespin", outcome,
                                              kPopupSeconds);
  PlayFreespinBGM();
}

// The slot screen's free-spin display stays hidden in this game; it hears the counts.
void Slot61::SetFreespins(bool /*active*/, int cnt, int totalCnt) {
  OnFreespinDisplayActive(false);
  OnFreespinProgress(cnt, totalCnt);
}

RunPopups Slot61::GetRunPopups() const {
  return {.result = {.templateName = "Slot61_PopupFreespinResult", .cached = false}};
}

// The big symbols go with the run's result.
void Slot61::OnRunPopupClosed(RunPopupKind kind) {
  if (kind == RunPopupKind::Result) removeBigSymbol();
}

}  // namespace lumora
