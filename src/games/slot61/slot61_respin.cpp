// The respin run: twenty one-cell reels in place of the five, of which only those without the
// respin symbol spin again.

#include <utility>

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot61/slot61.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

constexpr Vec3 kMaskShown{1.673064f, 0.9762541f, 1};
constexpr Vec3 kHidden{0, 0, 1};
constexpr Vec3 kShown{1, 1, 1};
constexpr char kFirstRespinMode[] = "respin256";
constexpr char kRespinModePrefix[] = "respin";
constexpr int kFirstReelHoldSeconds = 5;
constexpr float kExtraSuspense = 2;
constexpr float kHandOverStep = 1;
constexpr float kFxDelay = 1;
constexpr float kLightSeconds = 0.5f;
constexpr int kRespinSortingOrder = 50;
constexpr int kFirstFlashingReel = 5;  // The top cell of the second column does not flash.
constexpr int kLastColumn = Slot61::kColumns - 1;
constexpr char kFourRowIntro[] = "expend3_start";
constexpr char kFourRowLoop[] = "expend3_loop";

std::string RespinModeOf(int id) { return kRespinModePrefix + std::to_string(id); }

Ref<Skeleton> SkeletonOf(const Ref<Node>& node) { return node ? node->Get<Skeleton>() : nullptr; }

}  // namespace

LUMORA_COMPONENT(Slot61_ReelController);
LUMORA_COMPONENT(Slot61_ReelLayout);

// ---- Building the grid

void Slot61::InitRespinReel() {
  if (!_reelControllerRespin) return;
  ShowNodes(
      {Ref<Node>(_reelControllerNormal->GetNode()), Ref<Node>(_reelControllerRespin->GetNode())});
  ReelStripsHelper strips = reelStripsHelper().Fresh(ReelStripsHelper::kDefaultMode);
  strips.mode = kFirstRespinMode;
  strips.SetRandomMysterySymbols();
  ReelController& grid = *_reelControllerRespin;
  for (int i = 0; i < grid.GetCount(); ++i) {
    ReelStrips strip = strips.CreateReelStrips(i);
    strip.Jump(Random::Range(0, strip.length()));
    grid.GetReel(i).SetReelStrips(strip);
  }
  grid.Init();
  grid.onSlowdownEnd.Subscribe(this,
                               [this](int i, Reel& reel) { OnReelSlowdownEndHandler1(i, reel); });
  grid.onSlowdownStart.Subscribe(
      this, [this](int i, Reel& reel) { OnReelSlowdownStartHandler1(i, reel); });
  grid.onEnd.Subscribe(this, [this](int i, Reel& reel) { OnReelEndHandler(i, reel); });
  grid.onIdle.Subscribe(this, [this](int i, Reel& reel) { OnReelIdleHandler(i, reel); });
  grid.onSpin.Subscribe(this, [this](int i, Reel& reel) { OnReelSpinHandler1(i, reel); });
  for (const Ref<Reel>& reel : grid.Reels()) {
    reel->GetNode().SetLocalScale(kHidden);
    if (reel->spin()) {
      reel->spin()->onSlowdownReachedStopLine.Subscribe(
          this, [this, reel] { OnReelSlowdownReachedStopLine(*reel); });
    }
  }
  grid.GetNode().SetActive(true);
}

void Slot61::initReSpinCnt() {
  cureentRespinCnt.Set(0);
  cureentRespinCnt.SubscribeDistinct(this, [this](int count) {
    if (CurrentRespinCount) CurrentRespinCount->SetText(std::to_string(count));
  });
  totalRespinCnt.SubscribeDistinct(this, [this](int count) {
    if (TotalRespinCount) TotalRespinCount->SetText(std::to_string(count));
  });
}

// Which grid shows: the normal one with its backing, or the twenty cells.
void Slot61::ShowGrid(bool normal) {
  if (const Ref<Node> mask = _reelControllerNormal->GetNode().Find("Mask")) {
    mask->SetLocalScale(normal ? kMaskShown : kHidden);
  }
  for (const Ref<Reel>& reel : _reelControllerNormal->Reels()) {
    reel->GetNode().SetLocalScale(normal ? kShown : kHidden);
  }
  if (!_reelControllerRespin) return;
  for (const Ref<Reel>& reel : _reelControllerRespin->Reels()) {
    reel->GetNode().SetLocalScale(normal ? kHidden : kShown);
  }
}

// ---- A respin

// Only the cells without the respin symbol spin. The column that the full ones point to gets the
// effect, and its first open cell two seconds more.
void Slot61::PrepareRespin(SpinOptions& options) {
  StartRoutine(showReSpinAni());
  ReelFlags flags = kNoReels;
  for (int i = 0; i < _reelControllerRespin->GetCount(); ++i) {
    if (_reelControllerRespin->GetReel(i).GetSymbol(0).ID() != reSpinSymbolID) {
      flags |= FlagOfReel(i);
    }
  }
  const Extras grid = model->spinResult ? model->spinResult->extras : model->enterExtras;
  const ReelFlags held = HeldIn(grid);
  int full = 0;
  for (int c = 0; c < kColumns; ++c) {
    bool isFull = true;
    for (int k = 0; k < kRows; ++k) isFull = isFull && HasReel(held, CellOf(c, k));
    full += isFull ? 1 : 0;
  }
  // With every column full there is no column to wait for.
  if (full < kColumns) {
    for (int k = 0; k < kRows; ++k) {
      if (HasReel(held, CellOf(full, k))) continue;
      _reelControllerRespin->SetAdditionalDurationTimeOnce(RespinReelOf(full, k), kExtraSuspense);
      break;
    }
  }
  m_respinSFSeq = StartRoutine(setRespinFxAni(full, true));
  options.reelIndexFlag = flags;
}

// An id whose strips the data lacks, as from a damaged answer, spins on the first run's strips.
void Slot61::UseRespinSymbol(ReelStripsHelper& strips, int id) {
  reSpinSymbolID = id;
  const std::string mode = RespinModeOf(id);
  model->mode.Set(mode);
  strips.mode = strips.GetReelStripIdListWithMode(mode) ? mode : kFirstRespinMode;
}

// The normal reels stop on the answer, the second one five seconds late, while the hidden respin
// grid spins towards the cells that hold the respin symbol.
void Slot61::RespinStartAnswer(const ReelStripsHelper& normalStrips) {
  const SpinResult& result = *model->spinResult;
  for (int r = 0; r < _reelControllerNormal->GetCount(); ++r) {
    const SharedList<int> column = result.symbols.Get(r);
    for (int& id : column) {
      if (id == kRespinStartWild) id = WILDSYMBOL_ID;
    }
    _reelControllerNormal->GetReel(r).SetReelStrips(
        OnSpinHandler1(r, normalStrips.CreateReelStrips(r, column)));
  }
  if (_reelControllerNormal->GetCount() > 1) {
    _reelControllerNormal->SetAdditionalDurationTimeOnce(1, kFirstReelHoldSeconds);
  }
  if (!_reelControllerRespin) return;
  // The grid names the respin symbol first; without it, the first reel that it fills does.
  ReelStripsHelper strips = normalStrips;
  const int named = static_cast<int>(result.extras.Get(0));
  UseRespinSymbol(strips, named > 0 ? named : result.symbols.Get(0).Get(0));
  for (int c = 0; c < kColumns; ++c) {
    for (int k = 0; k < kRows; ++k) {
      const int reel = RespinReelOf(c, k);
      if (reel >= _reelControllerRespin->GetCount()) continue;
      const int id = result.symbols.Get(c).Get(k);
      const SharedList<int> cell{id == reSpinSymbolID ? id : kRespinFiller};
      _reelControllerRespin->GetReel(reel).SetReelStrips(
          OnSpinHandler(reel, strips.CreateReelStrips(reel, cell)));
    }
  }
  _reelControllerRespin->StartSpin();
}

void Slot61::RespinAnswer(ReelStripsHelper& strips, int lastRespinSymbol) {
  const SpinResult& result = *model->spinResult;
  cureentRespinCnt.Set(cureentRespinCnt.Get() + 1);
  const int id = static_cast<int>(result.extras.Get(0));
  UseRespinSymbol(strips, id > 0 ? id : lastRespinSymbol);
  for (int c = 0; c < kColumns; ++c) {
    for (int k = 0; k < kRows; ++k) {
      const int reel = RespinReelOf(c, k);
      if (reel >= _reelControllerRespin->GetCount()) continue;
      ReelStrips strip = OnSpinHandler(
          reel, strips.CreateReelStrips(reel, SharedList<int>{result.symbols.Get(c).Get(k)}));
      strip.Jump(Random::Range(0, strip.length()));
      _reelControllerRespin->GetReel(reel).SetReelStrips(strip);
    }
  }
}

// Two seconds after the first reel has stopped, the twenty cells take over from the five reels.
Routine Slot61::changeRespinReel() {
  SoundManager::Instance().PlayBGM(freespinBGM);
  PlaySound("ReSpinIntroSFX");
  PlaySound("ExpendSFX");
  isChangeReel = true;
  ShowNodes({respinIntro});
  if (const Ref<Skeleton> intro = SkeletonOf(respinIntro)) intro->Play("win");
  cureentRespinCnt.Set(0);
  totalRespinCnt.Set(model->spinResult ? model->spinResult->respin : 0);
  const Ref<Node> big = PlaceBigSymbol(reSpinSymbolID, 0, 0, kFourRowIntro, kRespinSortingOrder);
  StartRoutine(setRespinFxAni(0, false));

  co_await Seconds(kHandOverStep);
  if (big) {
    if (const Ref<Node> hit = big->Find("Hit")) {
      if (const Ref<Skeleton> skeleton = hit->Get<Skeleton>()) skeleton->Loop(kFourRowLoop);
    }
  }
  StartRoutine(showReSpinAni());
  setTitleObject(false);
  // The five reels are hidden with their backing, so that none of their symbols shows among the
  // cells while they come to rest.
  ShowGrid(false);
  for (int r = 0; r < _reelControllerNormal->GetCount(); ++r) {
    _reelControllerNormal->SetAdditionalDurationTimeOnce(r, 0);
  }

  co_await Seconds(kHandOverStep);
  if (_reelControllerRespin) _reelControllerRespin->StopSpin(false);
  _reelControllerNormal->StopSpin(false);
  if (_reelControllerRespin) m_ReelController = _reelControllerRespin;
  cureentRespinCnt.Set(cureentRespinCnt.Get() + 1);
}

// The run's last result shows on the five reels again.
void Slot61::changeNormalReel() {
  setTitleObject(true);
  ShowGrid(true);
  const SharedList<SharedList<int>> columns = model->spinResult->symbols;
  for (int r = 0; r < std::min(_reelControllerNormal->GetCount(), columns.size()); ++r) {
    Reel& reel = _reelControllerNormal->GetReel(r);
    const SharedList<int> column = columns[r];
    for (int i = 0; i < std::min(column.size(), reel.activeSymbolCount()); ++i) {
      if (column[i] > 0) reel.SetSymbol(reel.activeSymbolCount() - 1 - i, column[i]);
    }
  }
  m_ReelController = _reelControllerNormal;
  isChangeReel = false;
}

// ---- The respin grid's events

// The cells below one that begins to slow down stop with it.
void Slot61::OnReelSlowdownStartHandler1(int reelIndex, Reel& /*reel*/) {
  const int columnEnd = (reelIndex / kRows + 1) * kRows;
  for (int m = reelIndex; m < std::min(columnEnd, _reelControllerRespin->GetCount()); ++m) {
    Reel& cell = _reelControllerRespin->GetReel(m);
    if (cell.isSpin()) cell.StopSpin(false, 0);
  }
}

void Slot61::OnReelSlowdownEndHandler1(int reelIndex, Reel& reel) {
  const int column = reelIndex / kRows;
  if (column < kColumns && !isPlayStopSFX[column]) {
    PlayStopSFX();
    isPlayStopSFX[column] = true;
    if (column == kLastColumn) {
      StartRoutine(setRespinFxAni(-1, false));
      std::exchange(m_respinSFSeq, {}).Stop();
    } else {
      StartRoutine(setRespinFxAni(column + 1, false));
    }
  }
  if (reelIndex >= kFirstFlashingReel && reel.GetSymbol(0).ID() == reSpinSymbolID) {
    StartRoutine(reSpinAppearSymbolAni(reelIndex));
    PlaySound("AddReSpinSymbolFX");
  }
  for (const int position : {0, reel.SymbolListCount() - 1}) {
    if (position < 0 || position >= reel.SymbolListCount()) continue;
    if (reel.GetSymbolIncludeExtraSymbols(position).ID() == WOMANSYMBOL_ID) {
      reel.SetSymbolIncludeExtraSymbols(position, kWomanUnderCover);
    }
  }
}

void Slot61::OnReelSpinHandler1(int /*reelIndex*/, Reel& /*reel*/) {}

// ---- The respin presentation

Routine Slot61::setRespinFxAni(int column, bool isDelay) {
  co_await Seconds(isDelay ? kFxDelay : 0);
  for (const Ref<Node>& fx : ReSpinFXAni) HideNodes({fx});
  if (column < 0 || column >= std::ssize(ReSpinFXAni) || !ReSpinFXAni[column]) co_return;
  ReSpinFXAni[column]->SetActive(true);
  PlaySound("ReReelAniSFX");
  if (const Ref<Node> fx = ReSpinFXAni[column]->Find("respin_fxAni")) {
    if (const Ref<Skeleton> skeleton = fx->Get<Skeleton>())
      skeleton->Play(column == 0 ? "win" : "stop");
  }
}

Routine Slot61::showReSpinAni() {
  if (respinIntro && respinIntro->IsActiveSelf()) {
    respinIntro->SetActive(false);
  } else {
    PlaySound("ReSpinStartSFX");
  }
  if (!respinStart) co_return;
  respinStart->SetActive(true);
  float length = 0;
  if (const Ref<Skeleton> banner = SkeletonOf(respinStart)) {
    banner->Play("win");
    length = banner->LengthOf("win");
  }
  co_await Seconds(length);
  respinStart->SetActive(false);
}

Routine Slot61::reSpinAppearSymbolAni(int reelIndex) {
  const Ref<Node> light =
      reelIndex >= 0 && reelIndex < std::ssize(lightBox) ? lightBox[reelIndex] : nullptr;
  ShowNodes({light});
  co_await Seconds(kLightSeconds);
  HideNodes({light});
}

// ---- Coming back into a run

// The cells show the grid that the run was left with, read by cell number as every answer of the
// run is.
void Slot61::HandlingReentryRespin() {
  isChangeReel = true;
  cureentRespinCnt.Set(0);
  totalRespinCnt.Set(model->respin);
  const Extras grid = model->enterExtras;
  reSpinSymbolID = static_cast<int>(grid.Get(0));
  PlaceBigSymbol(reSpinSymbolID, 0, 0, kFourRowIntro, kRespinSortingOrder);
  StartRoutine(showReSpinAni());
  setTitleObject(false);
  if (_reelControllerRespin) {
    for (int c = 0; c < kColumns; ++c) {
      for (int k = 0; k < kRows; ++k) {
        const int reel = RespinReelOf(c, k);
        const int id = static_cast<int>(grid.Get(CellOf(c, k)));
        if (reel >= _reelControllerRespin->GetCount() || id <= 0 || !model->DefinesSymbol(id)) {
          continue;
        }
        _reelControllerRespin->GetReel(reel).SetSymbol(0, id);
      }
    }
  }
  ShowGrid(false);
  cureentRespinCnt.Set(cureentRespinCnt.Get() + 1);
  if (_reelControllerRespin) m_ReelController = _reelControllerRespin;
}

}  // namespace lumora
