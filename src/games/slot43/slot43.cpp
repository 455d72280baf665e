#include "games/slot43/slot43.h"

#include "framework/bundles/asset_bundle_manager.h"
#include "games/slot43/slot43_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kAlarmSeconds = 2;  // Of the free-game alarm, played from its start.
// The change: the stars fly and the cells light for a second, then the cells change, and after
// another second the voice of a good win.
constexpr float kStarDelay = 0.02f;
constexpr float kStarSeconds = 0.8f;
constexpr float kLitFor = 1;
constexpr float kChangedFor = 1;
constexpr float kVoiceFor = 1;
constexpr Coins kGreatWinBets = 10;
constexpr Coins kGoodWinBets = 3;

bool IsTransformId(int64_t id) {
  return id >= Slot43::kLeastTransformId && id <= Slot43::kMostTransformId;
}

}  // namespace

LUMORA_COMPONENT(Slot43);

void Slot43::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("normalBg", normalBg);
  b.Field("FreeSpinBg", FreeSpinBg);
  b.Field("FreeSpinCnt", FreeSpinCnt);
  b.Field("WildTransEffcetLayer", WildTransEffcetLayer);
  b.Handler("OnStartReelAccHandler", &Slot43::OnStartReelAccHandler);
}

// ---- Entering and leaving

void Slot43::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  initWildTransEff();
}

void Slot43::OnSlotMachineExit() {
  m_stars.reset();
  VeskSlotMachine::OnSlotMachineExit();
}

// An effect and a star over every cell, hidden until a change shows them.
void Slot43::initWildTransEff() {
  const Board board = model->board();
  AssetBundleManager& bundles = AssetBundleManager::Instance();
  WildTransEffcetArray.assign(kCells, {});
  TransStarEffcetArray.assign(kCells, {});
  startTransIndex.clear();
  for (int index = 0; index < kCells && index < board.CellCount(); ++index) {
    const Vec3 place = CellCentre(*m_ReelController, board.FromServerIndex(index));
    for (auto [effects, name] : {std::pair{&WildTransEffcetArray, "wildTransEff"},
                                 std::pair{&TransStarEffcetArray, "TransStarEff"}}) {
      const Ref<Node> effect =
          bundles.GetSceneObject(model->assetBundleName, name, WildTransEffcetLayer);
      if (!effect) continue;
      effect->SetActive(false);
      effect->SetWorldPosition({place.x, place.y, effect->WorldPosition().z});
      (*effects)[index] = {.ReelPos = place, .go = effect};
    }
  }
  m_stars.emplace([this] { return NextStar(); }, [](const Ref<Node>& /*star*/) {},
                  WildTransEffcetLayer,
                  FlightPlan{.delay = kStarDelay,
                             .seconds = kStarSeconds,
                             .ease = Ease::InOutCubic,
                             .stayAfterLanding = kLitFor + kChangedFor});
}

Ref<Node> Slot43::NextStar() {
  const Ref<Node> star = m_starsToFly.front();
  m_starsToFly.pop_front();
  return star;
}

int64_t Slot43::CellValueOf(const Symbol& symbol) const {
  if (!m_CurrentSpinResult) return 0;
  const int reel = symbol.reelIndex();
  if (reel < 0 || reel >= m_ReelController->GetCount()) return 0;
  const int row = m_ReelController->GetReel(reel).GetSymbolIndex(symbol);
  if (row < 0) return 0;
  return TableValue(m_CurrentSpinResult->extras, model->board(), {reel, row});
}

// ---- Sounds and the board of spins

void Slot43::PlayIntroSFX() {
  VeskSlotMachine::PlayIntroSFX();
  PlaySound("initVoice");
}

void Slot43::PlaySpinSFX() { PlaySFX(RandomSound(Sounds("ReelSpinStart"))); }

void Slot43::OnStartReelAccHandler(int /*reelIndex*/) {
  StopSound("ReelAcc");
  PlaySound("ReelAcc");
}

// A count that the board has no place for shows none, rather than another.
void Slot43::setFreeSpinCnt(int count) {
  for (int i = 0; i < static_cast<int>(FreeSpinCnt.size()); ++i) {
    if (FreeSpinCnt[i]) FreeSpinCnt[i]->SetActive(i == count);
  }
}

void Slot43::ShowFreeSpinBackdrop(bool isFreeSpin) { ShowEither(isFreeSpin, FreeSpinBg, normalBg); }

ReelStrips Slot43::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  if (model->isFreeSpin.Get()) setFreeSpinCnt(model->remainFreeSpins());
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

void Slot43::HandlingReentryFreespins() {
  ShowFreeSpinBackdrop(true);
  setFreeSpinCnt(model->freeSpins.Get() - model->freeSpinCount.Get());
  VeskSlotMachine::HandlingReentryFreespins();
}

// ---- The result

// The cells change before the win is shown; a big win opens the shared jackpot popup in the big
// win's place when the spin is a jackpot, and a jackpot without a big win opens none.
Routine Slot43::ResultState() {
  const SpinResult result = MakeResultCurrent();
  AddWildVariants(result);
  RemoveSpentStickySymbols();
  ResetSymbolsForResult();
  IsChangWild = static_cast<bool>(result.extras);
  if (IsChangWild) co_await setTransWild();

  const Coins win = WinOf(result);
  WeighWin(win);
  if (_isBigwin) {
    StartBeside(result.jackpot == 1 ? OpenJackpotPopup(win) : OpenBigwinPopup(win));
  }
  co_await Inline(ShowWins(result));
  co_await Inline(AwaitBigWin());
  EndWinDisplay();
  if (model->isFreeSpinStart.Get()) PlaySound("FreegameAlarm", {.endTime = kAlarmSeconds});
  co_await Inline(SettleResult(result, result.totalEarnCoin));
  ForgetCellLooks();
}

// The looks belong to this result. A symbol keeps its rules in its pool, so one that leaves the
// board before the result ends must drop them first, or it shows them on a later spin.
void Slot43::ForgetCellLooks() {
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    symbol->RemoveAllOverwriteState();
  }
}

void Slot43::AddWildVariants(const SpinResult& result) {
  const Board board = model->board();
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    const int64_t value = TableValue(result.extras, board, cell);
    if (symbol->wild && value > 0) {
      const int variant = static_cast<int>(std::min<int64_t>(value - 1, kMostTransformId));
      for (const SymbolState state : {SymbolState::HIT, SymbolState::NO_HIT, SymbolState::ETC_1}) {
        symbol->AddOverwriteState(state, state, variant, 0);
      }
    } else if (!symbol->wild && symbol->ID() == kTransformingSymbol) {
      symbol->AddOverwriteState(SymbolState::HIT, SymbolState::HIT, 1, 0);
    }
  }
}

Routine Slot43::setTransWild() {
  const SpinResult result = *m_CurrentSpinResult;  // Its own copy.
  const Board board = model->board();
  startTransIndex.clear();
  PlaySFX(RandomSound(Sounds("TransWildVoice")));

  // Cells without a value stand back; a list that ends early leaves the rest without one.
  const auto valueAt = [&](int index) { return result.extras.Get(index, 0); };
  for (int index = 0; index < kCells && index < board.CellCount(); ++index) {
    if (valueAt(index) != 0) continue;
    const SymbolCoord cell = board.FromServerIndex(index);
    m_ReelController->GetReel(cell.col).GetSymbol(cell.row).SetState(SymbolState::ETC_1);
  }
  for (int reel = 0; reel < result.symbols.size() && reel < board.columns; ++reel) {
    const SharedList<int> column = result.symbols[reel];
    for (int row = 0; row < column.size() && row < board.rows; ++row) {
      if (IsTransformId(column[row]))
        startTransIndex.push_back({reel + board.columns * row, column[row]});
    }
  }
  // A star from each such symbol to each cell that takes its id.
  for (const StarTransEffcet& source : startTransIndex) {
    for (int index = 0; index < static_cast<int>(TransStarEffcetArray.size()); ++index) {
      const WildTransEffcet& star = TransStarEffcetArray[index];
      if (valueAt(index) != source.sym || !star.go) continue;
      m_starsToFly.push_back(star.go);
      m_stars->Add(TransStarEffcetArray[source.index].ReelPos, star.ReelPos);
    }
  }
  StartRoutine(m_stars->FlyAll(m_ReelController, {}, {}));
  for (int index = 0; index < static_cast<int>(WildTransEffcetArray.size()); ++index) {
    const Ref<Node>& effect = WildTransEffcetArray[index].go;
    if (valueAt(index) <= 0 || !effect) continue;
    effect->SetActive(true);
    if (const Ref<Skeleton> skeleton = effect->Get<Skeleton>()) skeleton->Loop("win");
  }
  co_await Seconds(kLitFor);

  PlaySound("TransWildStart");
  for (const StarTransEffcet& source : startTransIndex) {
    const SymbolCoord cell = board.FromServerIndex(source.index);
    m_ReelController->GetReel(cell.col).GetSymbol(cell.row).SetState(SymbolState::ETC_1);
  }
  for (const WildTransEffcet& effect : WildTransEffcetArray) {
    if (effect.go) effect.go->SetActive(false);
  }
  m_stars->Clear();
  // A value that names no symbol of the game can only be damage: that cell keeps its symbol.
  for (const TableCell& each : CellsOfTable(result.extras, board, IsAbove(kLeastTransformId - 1))) {
    if (!IsTransformId(each.value) || !model->DefinesSymbol(static_cast<int>(each.value))) continue;
    Reel& reel = m_ReelController->GetReel(each.cell.col);
    reel.GetSymbol(each.cell.row).RemoveAllOverwriteState();
    reel.SetSymbol(each.cell.row, static_cast<int>(each.value)).SetState(SymbolState::ETC_1);
  }
  co_await Seconds(kChangedFor);

  const Coins bet = model->totalBet.Get();
  const Coins won = result.totalWinCoin;
  if (won > kGreatWinBets * bet || won > kGoodWinBets * bet) {
    PlaySFX(SoundAt(Sounds("TransWildEndVoice"), won > kGreatWinBets * bet ? 1 : 0));
    PlaySound("TransWildEnd");
    co_await Seconds(kVoiceFor);
  }
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, /*ignoreStickySymbols=*/true);
}

// The win display counts as the engine's does, but a skip ends it without completing the counts.
Routine Slot43::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  m_isInWinDisplay = true;
  co_await Inline(VeskSlotMachine::HitSymbolsAndDrawPaylinesCoroutine(std::move(spinData)));
  m_isInWinDisplay = false;
}

void Slot43::DoSkipHitAllSymbols() {
  if (!m_isInWinDisplay) VeskSlotMachine::DoSkipHitAllSymbols();
}

// ---- Free spins

// The scatters light again, with their sound, and are waited for.
Routine Slot43::EndFreeSpins() {
  co_await OpenFreespinsResultPopup();
  CloseFreeSpinRun();
  if (saveBeforeFreespinSymbols) {
    ForgetCellLooks();
    LoadSymbols();
    HideHighlightPanel();
    co_await ShowScatterSymbols();
  }
  co_await Seconds(freeSpinEndDelay);
}

Routine Slot43::OpenFreeGamePopup() {
  co_await ShowRunPopup(RunPopupKind::Start);
  co_await NextFrame();
}

RunPopups Slot43::GetRunPopups() const {
  return {
      .start = {.templateName = "FreeSpinPopup",
                .cached = false,
                .keepsCount = true,
                .sound = "FreeSpininit"},
      .result = {.templateName = "FreeSpinResultPopup", .cached = false, .sound = "FreeSpinEnd"}};
}

// The garden turns to its free look, and the board starts at 5.
void Slot43::OnRunPopupOpening(RunPopupKind kind) {
  if (kind != RunPopupKind::Start) return;
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, /*ignoreStickySymbols=*/true);
  ShowFreeSpinBackdrop(true);
  setFreeSpinCnt(kStartingSpins);
  PlaySound("FreeSpininitVoice");
}

void Slot43::OnRunPopupClosed(RunPopupKind kind) {
  if (kind == RunPopupKind::Result) ShowFreeSpinBackdrop(false);
}

}  // namespace lumora
