// The hold and spin: the switch between the reels and the board of cells, the held cells, the
// loops that light bags and jewels, and the collection of every prize at the end.

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot68/slot68.h"
#include "games/slot68/slot68_displays.h"
#include "games/slot68/slot68_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/tweens/tweens.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kMusicFade = 0.5f;
constexpr float kRespinPopupSeconds = 30;
constexpr float kHeldCellStep = 0.2f;
constexpr float kAfterNewHolds = 1;
constexpr float kRespinGlowEvery = 1;
constexpr float kBucksSweepStep = 0.3f;
constexpr float kBucksSweepRest = 1.5f;
constexpr float kBagCountSeconds = 0.5f;
constexpr float kJewelCountSeconds = 30;
constexpr float kParticleSweepEvery = 0.5f;
constexpr float kParticleSweepRest = 3;
constexpr float kWildPlacementStep = 0.1f;
constexpr float kWildPlacementRest = 1;
constexpr int kPathPoints = 10;

// Where a flight starts on the particle layer, from a cell reel, and where the total waits.
constexpr Vec2 kParticleOffset{2.02f, 2.06f};
constexpr Vec2 kParticleTarget{0.09f, 2.51f};
constexpr float kParticleDepth = -20;
constexpr float kParticleSweepDepth = -100;
// Where a wild object stands over a reel's row.
constexpr float kWildOffsetX = -0.01f;
constexpr float kWildBaseY = -2;
constexpr float kWildRowStep = 1.54f;
constexpr float kWildDepth = -20;

constexpr char kParticleObject[] = "Slot68_ParticleMove";
constexpr char kWildObject[] = "WildFeatureObject";

// Destruction waits for the end of the frame, so the children keep their places meanwhile.
void DestroyChildren(const Ref<Node>& layer, int keepLast) {
  if (!layer) return;
  const int count = layer->ChildCount();
  for (int i = 0; i < count - keepLast; ++i) layer->Child(i).Destroy();
}

}  // namespace

std::vector<Vec3> Slot68::GetPathBezierCurve(Vec3 start, Vec3 control, Vec3 end) {
  std::vector<Vec3> points;
  for (int i = 0; i < kPathPoints; ++i) {
    const float t = static_cast<float>(i) / (kPathPoints - 1);
    const float u = 1 - t;
    points.push_back(start * (u * u) + control * (2 * t * u) + end * (t * t));
  }
  return points;
}

// ---- The two boards

// The board takes the landed bags and jewels from the answer, and every other cell the symbol
// that stood there on the reels.
void Slot68::ChangeRespinReel() {
  if (!_reelControllerRespin) return;
  ShowReels(/*respin=*/true);
  const Extras extras = m_CurrentSpinResult ? m_CurrentSpinResult->extras : Extras();
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < kRows; ++row) {
      Reel* cell = CellReel(row + kRows * column);
      if (!cell) continue;
      const int server = column + kColumns * row;
      const int64_t id = extras.Get(server, 0);
      if (id != 0) {
        Symbol& shown = cell->SetSymbol(0, static_cast<int>(id));
        if (id == BUCKS_SYMBOL_ID) SetServerPrize(shown, extras.Get(BUCKS_VALUE_INDEX + server, 0));
        continue;
      }
      const Reel& reel = _reelControllerNormal->GetReel(column);
      const Symbol& stood = reel.GetSymbol(kRows - 1 - row);
      Symbol& shown = cell->SetSymbol(0, stood.ID());
      const Ref<Slot68_BucksSymbol> from = stood.GetNode().Get<Slot68_BucksSymbol>();
      const Ref<Slot68_BucksSymbol> to = shown.GetNode().Get<Slot68_BucksSymbol>();
      if (from && to) to->SetPrize(from->prize(), model->totalBet.Get());
    }
  }
}

// The reels show the last answer again, or on the grand jackpot the grand jewel everywhere.
void Slot68::ChangeNormalReel() {
  ShowReels(/*respin=*/false);
  if (!m_CurrentSpinResult) return;
  const SpinResult& result = *m_CurrentSpinResult;
  for (int column = 0; column < std::min(kColumns, _reelControllerNormal->GetCount()); ++column) {
    Reel& reel = _reelControllerNormal->GetReel(column);
    const SharedList<int> ids = result.symbols.Get(column);
    for (int row = 0; row < std::min(kRows, reel.activeSymbolCount()); ++row) {
      const int reelRow = kRows - 1 - row;
      if (result.jackpot >= 1) {
        reel.SetSymbol(reelRow, BUCKS_SYMBOL_GRAND).SetState(SymbolState::HIT);
        continue;
      }
      Symbol& shown = reel.SetSymbol(reelRow, ids.Get(row, BLANK_SYMBOL_ID));
      const int server = column + kColumns * row;
      if (result.extras.Get(server, 0) == BUCKS_SYMBOL_ID) {
        SetServerPrize(shown, result.extras.Get(BUCKS_VALUE_INDEX + server, 0));
        shown.RemoveAllOverwriteState();
      }
    }
    for (const int index : {0, reel.SymbolListCount() - 1}) {
      Symbol& hidden = reel.GetSymbolIncludeExtraSymbols(index);
      hidden.RemoveAllOverwriteState();
      hidden.SetState(SymbolState::NORMAL);
    }
  }
}

// ---- The respins

Routine Slot68::RespinCoroutine(SpinResult spinData) {
  ResetSymbols(true);
  PlayRespinSFX();
  co_await OpenRespinPopup();
  if (respinType == ResultRespinSymbolsType::STICKY_SYMBOLS) {
    co_await ShowStickySymbolsForRespin(spinData.extras, respinDataStartIndex, true);
  }
}

// The board takes over as the popup closes, whether it closed by its button or its timer.
Routine Slot68::OpenRespinPopup() {
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
  co_await ShowNewPopupWith<Slot68_RespinPopup>(*this, POPUP_RESPIN,
                                                [this](Slot68_RespinPopup& popup) {
                                                  PlaySound("sfxRespinPopup");
                                                  popup.Init(kRespinPopupSeconds);
                                                });
  ChangeRespinReel();
  if (_topBoard) {
    _topBoard->OnRespinActive(true);
    _topBoard->StartRespinCount(model->respin);
  }
  SetMode(model->isFreeSpin.Get() ? freespinRespinMode : normalRespinMode);
  co_await NextFrame();
}

// Every cell that the answer names holds: a bag with its prize on the cell and on the held copy.
Routine Slot68::ShowStickySymbolsForRespin(Extras extras, int /*startIndex*/,
                                           bool showHighlightPanel) {
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < kRows; ++row) {
      const int server = column + kColumns * row;
      const int64_t id = extras.Get(server, 0);
      Reel* cell = CellReel(row + kRows * column);
      if (id == 0 || !cell) continue;
      Symbol& shown = cell->GetSymbol(0);
      const Ref<Symbol> held = cell->AddStickySymbol(0);
      if (id == BUCKS_SYMBOL_ID) {
        const int64_t coins = extras.Get(BUCKS_VALUE_INDEX + server, 0);
        SetServerPrize(shown, coins);
        if (held) SetServerPrize(*held, coins);
      }
      cell->GetSymbol(0, /*includeSticky=*/true).SetState(SymbolState::HIT);
      co_await Seconds(kHeldCellStep);
    }
  }
  m_held.Restore(CellReelIds());
  if (showHighlightPanel) ShowHighlightPanel();
  PlayStickySFX();
  co_await Seconds(symbolAnimationTime);
  HideHighlightPanel();
}

// What a respin lands joins the held cells.
Routine Slot68::AddedStickyCoroutine() {
  ShowHighlightPanel();
  Extras landed = Extras::OfSize(kCells);
  for (int reel = 0; reel < kCells; ++reel) {
    const Reel* cell = CellReel(reel);
    landed[reel] = cell && !cell->IsStickySymbol(0) ? cell->GetSymbol(0).ID() : 0;
  }
  const HeldStep step = m_held.Take(landed);
  bool added = false;
  for (const int reel : step.NewlyHeldCells()) {
    Reel* cell = CellReel(reel);
    if (!cell || cell->IsStickySymbol(0)) continue;
    const Symbol& shown = cell->GetSymbol(0);
    const Ref<Symbol> held = cell->AddStickySymbol(0);
    if (!held) continue;
    const Ref<Slot68_BucksSymbol> from = shown.GetNode().Get<Slot68_BucksSymbol>();
    const Ref<Slot68_BucksSymbol> to = held->GetNode().Get<Slot68_BucksSymbol>();
    if (from && to) to->SetPrize(from->prize(), model->totalBet.Get());
    held->SetState(SymbolState::HIT);
    added = true;
  }
  HideHighlightPanel();
  if (added) co_await Seconds(kAfterNewHolds);
}

void Slot68::StartLoopRespinBucks() {
  _respinBucksCoroutine.Stop();
  _respinBucksCoroutine = StartRoutine(LoopRespinBucksCoroutine());
}

void Slot68::StopLoopRespinBucks() {
  _respinBucksCoroutine.Stop();
  _loopSymolList.clear();
}

// The held cells glow while the others spin.
Routine Slot68::LoopRespinBucksCoroutine() {
  while (true) {
    for (const Ref<Symbol>& symbol : _loopSymolList) {
      if (symbol) symbol->SetState(SymbolState::ETC_1);
    }
    co_await Seconds(kRespinGlowEvery);
  }
}

void Slot68::StartLoopHitBucks() {
  if (m_IsResultSkip || _winBucksCoroutine.IsRunning()) return;
  _winBucksCoroutine = StartRoutine(LoopHitBucksCoroutine());
}

void Slot68::StopLoopHitBucks() { _winBucksCoroutine.Stop(); }

// After a collection the bags and jewels light reel by reel, to the right and back.
Routine Slot68::LoopHitBucksCoroutine() {
  const auto light = [this](int reelIndex) {
    if (reelIndex >= m_ReelController->GetCount()) return;
    const Reel& reel = m_ReelController->GetReel(reelIndex);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      Symbol& symbol = reel.GetSymbol(row);
      if (IsHeldType(symbol.ID())) symbol.SetState(SymbolState::HIT);
    }
  };
  while (true) {
    const int reels = m_ReelController->GetCount();
    for (int reel = 0; reel < reels; ++reel) {
      light(reel);
      if (reel + 1 < reels) co_await Seconds(kBucksSweepStep);
    }
    co_await Seconds(kBucksSweepRest);
    for (int reel = reels - 1; reel >= 0; --reel) {
      light(reel);
      if (reel > 0) co_await Seconds(kBucksSweepStep);
    }
    co_await Seconds(kBucksSweepRest);
  }
}

// ---- The collection

void Slot68::SetTotalRespinCoin() {
  totalRespinCoin = 0;
  if (_topBoard) _topBoard->StartTotalRespinCoin();
}

void Slot68::UpdateBottomWinCoin(Coins winCoin, float duration) {
  const SpinResult result = m_CurrentSpinResult.value_or(SpinResult{});
  const bool free = model->isFreeSpin.Get();
  OnWinSpin(BottomWinCoin(
                winCoin, free ? model->totalFreespinWinCoin.Get() : model->totalRespinWinCoin.Get(),
                result.totalWinCoin, result.totalJackpotCoin, free ? 0 : _prevWinCoin),
            duration);
}

// Cell by cell, column by column from the top: each bag adds its coins to the total, each jewel
// its jackpot, with its popup.
Routine Slot68::RespinEndCoroutine(SpinResult spinData) {
  SetTotalRespinCoin();
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
  const Extras extras = spinData.extras;
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < kRows; ++row) {
      const int server = column + kColumns * row;
      const int id = static_cast<int>(extras.Get(server, 0));
      const JackpotType jewel = GetJackpotTypeOfSymbol(id);
      if (id != BUCKS_SYMBOL_ID && jewel == JackpotType::NONE) continue;
      const int reel = row + kRows * column;
      PlaySound("sfxRespinBucksPrize");
      if (Reel* cell = CellReel(reel)) cell->GetSymbol(0, true).SetState(SymbolState::HIT);
      co_await Seconds(TIME_WAIT_PARTICLE);
      ClearParticleMoveLayer();
      MoveParticle(reel);
      PlaySound("sfxRespinBucksShiny");
      co_await Seconds(TIME_MOVE_PARTICLE);
      if (id == BUCKS_SYMBOL_ID) {
        totalRespinCoin +=
            static_cast<Coins>(std::max<int64_t>(extras.Get(BUCKS_VALUE_INDEX + server, 0), 0));
        UpdateBottomWinCoin(totalRespinCoin, kBagCountSeconds);
        if (_topBoard) _topBoard->UpdateTotalRespinCoin(totalRespinCoin, kBagCountSeconds);
      } else {
        totalRespinCoin += GetJackpotCoin(jewel);
        UpdateBottomWinCoin(totalRespinCoin, kJewelCountSeconds);
        if (_topBoard) _topBoard->UpdateTotalRespinCoin(totalRespinCoin, kJewelCountSeconds);
        co_await OpenJackpotPopup(jewel, totalRespinCoin);
      }
    }
  }
  ClearParticleMoveLayer();
  co_await NextFrame();
}

// A particle on the particle layer over a cell reel, at `depth`, and its way to the board's total.
std::optional<Slot68::ParticleMoveInfo> Slot68::MakeParticle(int reelIndex, float depth) const {
  const Reel* cell = CellReel(reelIndex);
  if (!cell || !_particleLayer) return std::nullopt;
  const Ref<Node> particle =
      AssetBundleManager::Instance().GetSceneObject(model->assetBundleName, kParticleObject);
  if (!particle) return std::nullopt;
  particle->SetParent(_particleLayer);
  const Vec3 at = cell->GetNode().LocalPosition();
  const Vec3 start{at.x - kParticleOffset.x, at.y - kParticleOffset.y, depth};
  particle->SetLocalPosition(start);
  particle->SetLocalScale(Vec3(1));
  const Vec3 control{(start.x + kParticleTarget.x) / 2, (kParticleTarget.y - start.y) / 2, 0};
  return ParticleMoveInfo{
      .particle = particle,
      .path = GetPathBezierCurve(start, control, {kParticleTarget.x, kParticleTarget.y, depth})};
}

void Slot68::FlyParticle(const ParticleMoveInfo& flight) {
  if (flight.particle)
    MoveAlong(flight.particle, flight.path, TIME_MOVE_PARTICLE).Ease(Ease::InSine);
}

// One particle from a cell reel to the board's total.
void Slot68::MoveParticle(int reelIndex) {
  _particleMoveList.clear();
  const std::optional<ParticleMoveInfo> flight = MakeParticle(reelIndex, kParticleDepth);
  if (!flight) return;
  flight->particle->SetActive(true);
  _particleMoveList.push_back(*flight);
  FlyParticle(*flight);
}

void Slot68::ClearParticleMoveLayer() {
  DestroyChildren(_particleLayer, 0);
  _particleMoveList.clear();
}

void Slot68::ClearWildMoveLayer() { DestroyChildren(_wildMoveLayer, 1); }

// A particle from every cell that is not empty, one after another.
Routine Slot68::MoveParticles() {
  _particleMoveList.clear();
  for (int reel = 0; reel < kCells; ++reel) {
    const Reel* cell = CellReel(reel);
    if (!cell || cell->GetSymbol(0, true).ID() == BLANK_SYMBOL_ID) continue;
    if (std::optional<ParticleMoveInfo> flight = MakeParticle(reel, kParticleSweepDepth)) {
      _particleMoveList.push_back(std::move(*flight));
    }
  }
  const std::vector<ParticleMoveInfo> flights = _particleMoveList;
  for (const ParticleMoveInfo& flight : flights) {
    FlyParticle(flight);
    co_await Seconds(kParticleSweepEvery);
  }
  co_await Seconds(kParticleSweepRest);
  ClearParticleMoveLayer();
}

// A wild object over every row of the second to the last reel, one after another.
Routine Slot68::MoveWildSymbols() {
  if (!_wildMoveLayer) co_return;
  _wildMoveLayer->SetActive(true);
  _wildMoveObjectList.clear();
  for (int reelIndex = 1; reelIndex < _reelControllerNormal->GetCount(); ++reelIndex) {
    const Reel& reel = _reelControllerNormal->GetReel(reelIndex);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      const Ref<Node> wild =
          AssetBundleManager::Instance().GetSceneObject(model->assetBundleName, kWildObject);
      if (!wild) continue;
      wild->SetParent(_wildMoveLayer);
      const Vec3 at = reel.GetNode().LocalPosition();
      wild->SetLocalPosition({at.x + kWildOffsetX,
                              at.y + kWildBaseY + kWildRowStep * static_cast<float>(row),
                              kWildDepth});
      wild->SetLocalScale(Vec3(1));
      wild->SetActive(true);
      co_await Seconds(kWildPlacementStep);
      _wildMoveObjectList.push_back(wild);
    }
  }
  co_await Seconds(kWildPlacementRest);
  ClearWildMoveLayer();
  _wildMoveLayer->SetActive(false);
}

}  // namespace lumora
