/*
 * Takes one slot game from a spin's JSON answer to its paid result, on top of the VeskSlotMachine
 * flow. SpinHandler decodes the answer's extras into m_bonusInfo, plus m_wildInfo when wilds
 * spread, and lists the symbols that will fly; the strip and symbol callbacks then read gold and
 * coin values from m_bonusInfo. ResultState plays the features one after another before it shows
 * and pays the wins. Rows in the extras and in the result's symbols run opposite to the visible
 * rows of a reel, hence the many ROW - 1 - row flips. Flying objects come from three pools filled
 * on entry and released on exit.
 */
#include "games/slot89/slot89.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "app/framework/scenes/vesk_scene.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot89/slot89_parts.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/fault.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"
#include "slot/app/controls/slot_win_ui.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr int kWildPoolSize = 6;
constexpr int kCoinPoolSize = 3;
constexpr int kJackpotPoolSize = 3;
// Negative line numbers in the payline list are not lines on the board: an entry at -3 carries the
// jackpot's coins, and one at -2 a pay that GetJackpotType compares with the progressives.
constexpr int kJackpotLine = -3;
constexpr int kJackpotLineOfProgs = -2;
constexpr int kWonMark = 2;
constexpr float kWildFlight = 2;
constexpr float kWildTurned = 1;
constexpr float kJackpotHit = 2;
constexpr float kJackpotFlights = 2;
constexpr float kCoinFlights = 1;
constexpr float kJarLift = 1;
constexpr float kJarShrink = 0.5f;
constexpr float kJarScale = 0.15f;
constexpr float kCoinFlight = 0.5f;
constexpr float kCoinFade = 0.5f;
constexpr float kMusicFade = 0.5f;
constexpr float kPopupSeconds = 30;
constexpr float kCoinUpSeconds = 12;
constexpr Coins kTestJackpotWin = 1234556789;

// The reels that a target's source is looked for on, in order: never the first reel.
constexpr std::array<std::array<int, 4>, Slot89::COL> kColumnOrders{
    {{1, 2, 3, 4}, {2, 3, 4, 1}, {1, 3, 4, 2}, {2, 4, 1, 3}, {3, 2, 1, 4}}};

// Id 0 and ids above the wild never carry a golden value, so coins and jackpots that lie above it
// keep their own value untouched.
bool CanWearGold(int id) { return id > 0 && id <= Slot89::SYMBOL_WILD_ID; }

// An index outside the list reads as 0, so a list that the extras did not fill acts as "no gold"
// or "no coin" without a check by the caller.
int64_t ValueAt(const std::vector<int64_t>& values, int index) {
  return index >= 0 && index < std::ssize(values) ? values[index] : 0;
}

}  // namespace

LUMORA_COMPONENT(Slot89);

void Slot89::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_goldenBG", _goldenBG);
  b.Field("_jackpotUI", _jackpotUI);
}

// ---- The extras

Slot89::FeatureInfo::FeatureInfo(const Extras& extras) {
  // Without extras the lists stay empty and each later lookup gives 0.
  if (!extras || extras.empty()) return;
  for (int cell = 0; cell < kCells; ++cell) goldenArr.push_back(extras.Get(cell, 0));
  // The mask has its place only in the short layout: in the long one that place is a coin.
  const int64_t mask = extras.Get(kMaskIndex, 0);
  if (extras.size() == kMaskLayout && mask != 0) {
    hasWildExtends = true;
    // The cast to unsigned makes the shift and the leading zero count well defined for a negative
    // mask too. Bit n stands for cell n: a mask of 5 is binary 101, which marks cells 0 and 2.
    const auto bits = static_cast<uint64_t>(mask);
    // The list is at least kCells long, so a small mask is padded with zeros. A higher set bit
    // only lengthens the list, and the wild spread reads no further than kCells.
    const int digits = std::max(kCells, 64 - std::countl_zero(bits));
    for (int bit = 0; bit < digits; ++bit) wildPosList.push_back((bits >> bit) & 1 ? 1 : 0);
  }
  if (extras.size() > kMaskLayout) {
    for (int cell = 0; cell < kCells; ++cell) coinArr.push_back(extras.Get(kCoinsFrom + cell, 0));
    for (int mark = 0; mark < kMarks; ++mark)
      jackpotArr.push_back(extras.Get(kMarksFrom + mark, 0));
  }
}

// Cells are numbered row by row: with COL at 5, column 2 of row 1 is 2 + 5 * 1 = 7. The row is the
// extras' own, so callers that hold a visible row must flip it first.
int64_t Slot89::FeatureInfo::GetGoldenValueInExtra(int col, int row) const {
  return ValueAt(goldenArr, col + COL * row);
}

int64_t Slot89::FeatureInfo::GetCoinValueInExtra(int col, int row) const {
  return ValueAt(coinArr, col + COL * row);
}

// Gives a drawn value to pots that have no cell in the stop window; pots inside it show the value
// from the extras.
Coins Slot89::FeatureInfo::GetRandCoinValue(Coins totalBet) {
  return Prize{.times = DrawDecoy(std::span<const int64_t>(COIN_MULTIPLIER)), .per = 10}.At(
      totalBet);
}

// ---- The wild spread

std::array<int, 4> Slot89::WildTriggerInfo::GetColumnOrder(int col) {
  // A column outside the board falls back to the order of the first reel, so the lookup cannot
  // leave the table.
  return col >= 0 && col < COL ? kColumnOrders[col] : kColumnOrders[0];
}

Slot89::WildTriggerInfo::WildTriggerInfo(const std::vector<int>& wildPosList,
                                         const SharedList<SharedList<int>>& syms,
                                         std::optional<bool> visitFromLeft)
    : m_syms(syms) {
  // The marks must be in place before the directions are made, because only cells in state Idle
  // are given a source.
  InitWildTriggerList(wildPosList);
  // A caller can fix the visiting side by passing a value; with nullopt it is drawn at random.
  MakeWildRandomDirection(visitFromLeft ? *visitFromLeft : Random::Range(0, 2) == 1);
}

void Slot89::WildTriggerInfo::InitWildTriggerList(const std::vector<int>& wildPosList) {
  for (int cell = 0; cell < kCells; ++cell) {
    const bool marked = cell < std::ssize(wildPosList) && wildPosList[cell] > 0;
    m_wildExtendArr[cell] = marked ? WildTriggerType::Idle : WildTriggerType::None;
  }
}

// Pairs each marked cell with a source wild. The visiting order decides who gets one when wilds
// are scarce: with a single wild and three other cells marked, the first two visited take it and
// the third is left without. Going from the right also turns the rows around, so it is the exact
// reverse of going from the left.
void Slot89::WildTriggerInfo::MakeWildRandomDirection(bool visitFromLeft) {
  m_directionList.clear();
  for (int i = 0; i < COL; ++i) {
    const int col = visitFromLeft ? i : COL - 1 - i;
    for (int j = 0; j < ROW; ++j) {
      const int row = visitFromLeft ? j : ROW - 1 - j;
      // A reference, so that the change of state below is written back to the array.
      WildTriggerType& state = m_wildExtendArr[GetExtraIndex(col, row)];
      if (state != WildTriggerType::Idle) continue;
      if (std::optional<WildTriggerDirection> found = MarkWildExtend(col, row)) {
        m_directionList.push_back(*found);
      }
      // The cell counts as handled whether or not a source was found. One without a source has no
      // entry in m_directionList, so it gets no flight and is not turned wild.
      state = WildTriggerType::Reserved;
    }
  }
}

// A wild serves two targets at most, and never itself.
std::optional<Slot89::WildTriggerDirection> Slot89::WildTriggerInfo::MarkWildExtend(int col,
                                                                                    int row) {
  // For reels 1 to 4 the target's own reel comes last in its order, so a wild in the same column
  // is used only when the other reels offer none.
  for (const int source : GetColumnOrder(col)) {
    if (!m_syms.Has(source)) continue;
    for (int j = 0; j < ROW; ++j) {
      if (m_syms[source].Get(j, 0) != SYMBOL_WILD_ID) continue;
      int& uses = m_wildSymCountArr[GetExtraIndex(source, j)];
      // The count is tested before it is raised: a wild with 0 or 1 uses can still be taken, and
      // one with 2 is passed over. The search then goes on to the next row or reel.
      if (uses > 1 || (source == col && j == row)) continue;
      ++uses;
      return WildTriggerDirection{.source = {source, j}, .target = {col, row}};
    }
  }
  return std::nullopt;
}

// ---- Jackpots

Slot89::JackpotType Slot89::GetJackpotSymbolType(int id) {
  // The four ids are the powers of two from 1 << 16 to 1 << 19, one for each tier in rising order.
  // Any other id gives NONE.
  switch (id) {
    case 65536: return JackpotType::mini;
    case 131072: return JackpotType::minor;
    case 262144: return JackpotType::major;
    case 524288: return JackpotType::grand;
    default: return JackpotType::NONE;
  }
}

// The position of a mark is cast straight to JackpotType, so the order of the marks in the extras
// and the enum's order must agree. The first mark equal to kWonMark decides; a short layout has no
// marks and gives NONE.
Slot89::JackpotType Slot89::GetJackpotTypeInExtra() const {
  if (!m_bonusInfo) return JackpotType::NONE;
  for (int mark = 0; mark < std::ssize(m_bonusInfo->jackpotArr); ++mark) {
    if (m_bonusInfo->jackpotArr[mark] == kWonMark) return static_cast<JackpotType>(mark);
  }
  return JackpotType::NONE;
}

// Takes the first matching entry only, and gives 0 when there is no result or no jackpot entry.
Coins Slot89::GetJackpotCoin() const {
  if (!m_CurrentSpinResult) return 0;
  for (const PaylineHitInfo& pay : m_CurrentSpinResult->paylineHitDataList) {
    if (pay.line == kJackpotLine) return pay.pay;
  }
  return 0;
}

// Finds the tier by amount: the entry's pay must equal a progressive's current value exactly. If
// several tiers or entries match, the last one found wins.
Slot89::JackpotType Slot89::GetJackpotType() const {
  JackpotType type = JackpotType::NONE;
  if (!m_CurrentSpinResult) return type;
  const Progs& progs = model->progs.Get();
  for (const PaylineHitInfo& pay : m_CurrentSpinResult->paylineHitDataList) {
    if (pay.line != kJackpotLineOfProgs) continue;
    // Bounded by the shorter of the two lists, so a tier always has both a progressive value and a
    // name.
    for (int tier = 0; tier < std::min<int>(progs.size(), kJackpotNames.size()); ++tier) {
      if (progs[tier] == pay.pay) type = static_cast<JackpotType>(tier);
    }
  }
  return type;
}

// ---- Entering

std::optional<ObjectPool<Slot89_CurveMotion>> Slot89::MakeMovers(const std::string& bundle,
                                                                 const std::string& name,
                                                                 int size) {
  // Loaded without an instance, just to prove that the object exists and has the motion component.
  // On failure the pool stays nullopt, which is why each flight tests its pool before use.
  const Ref<Node> original =
      AssetBundleManager::Instance().GetSceneObject(bundle, name, /*instantiate=*/false);
  if (!original || !original->Get<Slot89_CurveMotion>()) {
    ReportFault("The movers \"" + name + "\" cannot be made from the bundle " + bundle);
    return std::nullopt;
  }
  // The bundle and name are captured by value, since the pool can call this after MakeMovers has
  // returned and its reference parameters are gone.
  return ObjectPool<Slot89_CurveMotion>(size, [bundle, name]() -> Ref<Slot89_CurveMotion> {
    const Ref<Node> made = AssetBundleManager::Instance().GetSceneObject(bundle, name);
    return made ? made->Get<Slot89_CurveMotion>() : nullptr;
  });
}

void Slot89::InitObjPool() {
  m_moveWildPool = MakeMovers(model->assetBundleName, MOVE_WILD, kWildPoolSize);
  m_moveCoinPool = MakeMovers(model->assetBundleName, MOVE_COIN, kCoinPoolSize);
  m_moveJackpotPool = MakeMovers(model->assetBundleName, MOVE_JACKPOT, kJackpotPoolSize);
}

void Slot89::OnSlotMachineEnter() {
  InitObjPool();
  if (const Ref<VeskScene> scene = VeskScene::runningScene()) {
    // Inactive objects are searched too, so a hidden win display is still found. Coins fly to its
    // text, or to the display itself if it has no text.
    if (const Ref<SlotWinUI> win = scene->GetNode().GetInChildren<SlotWinUI>(Inactive::Include)) {
      const Ref<Text> text = win->GetNode().GetInChildren<Text>(Inactive::Include);
      m_winUITransform = text ? Ref<Node>(&text->GetNode()) : Ref<Node>(&win->GetNode());
    }
  }
  // A scatter lights on the first three reels, on the fourth with two and on the fifth with three
  // counted so far, this reel's own included; a reel lights its highest one.
  m_scatters = LandingCue({.symbol = OfRole(*this, SymbolRole::Scatter),
                           .lights = ReelMinimum({0, 0, 0, 2, 3}),
                           .countsUnlit = true,
                           .onEachReel = LandingRule::OnEachReel::Last,
                           .quietOnForcedStop = false});
  VeskSlotMachine::OnSlotMachineEnter();
}

// The movers go with the game, rather than outlive it.
void Slot89::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  // A pool that could not be made is nullopt and has nothing to release.
  for (auto* pool : {&m_moveWildPool, &m_moveCoinPool, &m_moveJackpotPool}) {
    if (*pool) (*pool)->Release();
  }
}

void Slot89::DevDebugFunc_0() { StartRoutine(OpenRespinPopup()); }

void Slot89::DevDebugFunc_1() { StartRoutine(OpenTestJackpotPopup()); }

// ---- The spin's answer and the strips

void Slot89::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  // The order below matters: UpdateMoveList needs the fresh m_bonusInfo, as does GetRandomBrisdel
  // when strips are filled. If parsing fails, the previous spin's data stays as it was and the
  // callback gets false.
  const bool parsed = model->ParseSpinData(jsonData);
  if (parsed) {
    CreateFeaturedInfo();
    UpdateMoveList();
    SetResultStrips();
  }
  onCompleteCallback(parsed);
}

void Slot89::CreateFeaturedInfo() {
  const SpinResult& result = *model->spinResult;
  m_bonusInfo.emplace(result.extras);
  // Without spreading wilds the m_wildInfo of an earlier spin is kept, so test hasWildExtends
  // before using it, as ResultState does.
  if (m_bonusInfo->hasWildExtends) m_wildInfo.emplace(m_bonusInfo->wildPosList, result.symbols);
}

// The spin that starts the run does not count: its gold becomes combs, and nothing is collected
// yet.
bool Slot89::IsBonusSpin() const {
  return model->isFreeSpin.Get() && !model->isFreeSpinStart.Get() &&
         model->freekind.Get() == kBonusKind;
}

// The jars of the golden cells fly first, whatever their cells; then the honey pots.
void Slot89::UpdateMoveList() {
  const SpinResult& result = *model->spinResult;
  // These spins keep the previous list. That does no harm as long as ResultState flies the list
  // only on bonus spins whose result is of kBonusKind.
  if (model->isFreeSpinStart.Get() || result.freeKind < kBonusKind) return;
  m_moveList.clear();
  if (!m_bonusInfo) return;
  for (int col = 0; col < result.symbols.size(); ++col) {
    const SharedList<int>& column = result.symbols[col];
    for (int row = 0; row < column.size(); ++row) {
      if (!m_bonusInfo->IsGolden(col, row)) continue;
      // The symbol is read at the result's row, but the entry stores the flipped row, ready for
      // SymbolAt.
      const MoveType entry{.id = column[row], .row = ROW - 1 - row, .col = col};
      if (entry.id == SYMBOL_COIN_ID) {
        m_moveList.push_back(entry);
      } else if (entry.id >= SYMBOL_JACKPOT_ID) {
        // Inserting at the front puts jackpots ahead of coins and also reverses them: jackpots A
        // then B with a coin between give B, A, coin.
        m_moveList.insert(m_moveList.begin(), entry);
      }
    }
  }
}

ReelStrips Slot89::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  return GetRandomBrisdel(reelIndex,
                          VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips)));
}

// The result's rows take their cells' golden values; the symbols that pass by wear gold at random.
ReelStrips Slot89::GetRandomBrisdel(int reelIndex, ReelStrips strip) const {
  // The entries are changed below, so the work is done on a copy of the strip's own and not on one
  // that others may share.
  strip = OwnCopy(strip);
  const int rows = m_ReelController->GetReel(0).activeSymbolCount();
  for (int position = 0; position < strip.length(); ++position) {
    ReelStripsSymbolInfo entry = strip.GetInfo(position);
    if (!CanWearGold(entry.id)) continue;
    // The first positions hold the result in visible order, so the row is flipped: with three
    // rows, position 0 takes row 2 of the extras and position 2 takes row 0.
    if (position < rows) {
      const int64_t golden =
          m_bonusInfo ? m_bonusInfo->GetGoldenValueInExtra(reelIndex, rows - 1 - position) : 0;
      // The extras hold 64-bit values and a symbol holds an int; clamping keeps the narrowing from
      // wrapping or going negative.
      entry.value = static_cast<int>(std::clamp<int64_t>(golden, 0, INT_MAX));
    } else {
      entry.value = Random::Range(0, 2);
    }
    strip.SetInfo(position, entry);
  }
  return strip;
}

void Slot89::OnPrizeSymbolPlaced(PrizeSymbol& prize, Symbol& symbol, int reelIndex) {
  if (auto* pot = dynamic_cast<Slot89_CoinTrigger*>(&prize)) {
    // A first value for the case where OnChangeSymbolReel returns early, for instance before any
    // spin has a result. Otherwise that call replaces it.
    pot->UpdateCoin(static_cast<int64_t>(FeatureInfo::GetRandCoinValue(model->totalBet.Get())));
  }
  OnChangeSymbolReel(symbol, reelIndex);
}

void Slot89::OnChangeSymbolReel(Symbol& symbol, int reelIndex) {
  if (reelIndex < 0 || reelIndex >= m_ReelController->GetCount()) return;
  if (!model->spinResult || model->spinResult->extras.empty() || !m_bonusInfo) return;
  const Reel& reel = m_ReelController->GetReel(reelIndex);
  // The cell is empty when the symbol lies outside the stop window. Its number splits back into
  // column and row: with COL at 5, cell 7 is column 2, row 1. It counts rows as the extras do, so
  // no flip is needed.
  const std::optional<int> cell = StopWindowCell(reel, symbol, COL);
  if (symbol.ID() == SYMBOL_COIN_ID) {
    const Ref<Slot89_CoinTrigger> pot = symbol.GetNode().Get<Slot89_CoinTrigger>();
    if (!pot) return;
    pot->UpdateCoin(
        cell ? m_bonusInfo->GetCoinValueInExtra(*cell % COL, *cell / COL)
             : static_cast<int64_t>(FeatureInfo::GetRandCoinValue(model->totalBet.Get())));
  } else if (CanWearGold(symbol.ID()) && cell) {
    // Only symbols inside the window are set here; one outside keeps the value it got from the
    // strip.
    const int64_t golden = m_bonusInfo->GetGoldenValueInExtra(*cell % COL, *cell / COL);
    symbol.SetValue(static_cast<int>(std::clamp<int64_t>(golden, 0, INT_MAX)));
  }
}

// ---- Reel stops

// No stop sound: the scatters light, and in bonus spins the combs.
void Slot89::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  m_scatters.Land(reel, m_ReelController->IsForceStop());
  CheckBucks(reelIndex);
}

void Slot89::CheckBucks(int reelIndex) {
  if (!IsBonusSpin() || !m_bonusInfo) return;
  const Reel& reel = m_ReelController->GetReel(reelIndex);
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    if (m_bonusInfo->IsGolden(reelIndex, ROW - 1 - row)) {
      reel.GetSymbol(row).SetState(SymbolState::ETC_1);
    }
  }
}

// Takes a visible row, not a row of the extras, and gives null for a cell off the reels, so
// callers must test the pointer.
Symbol* Slot89::SymbolAt(int col, int visibleRow) const {
  if (col < 0 || col >= m_ReelController->GetCount()) return nullptr;
  const Reel& reel = m_ReelController->GetReel(col);
  if (visibleRow < 0 || visibleRow >= reel.activeSymbolCount()) return nullptr;
  return &reel.GetSymbol(visibleRow);
}

// ---- The result

Routine Slot89::ResultState() {
  // Held by value, so the result stays the same across all the waits below.
  const SpinResult result = BeginResult();
  // The spread is awaited first, so the new wilds are on the reels before hits are lit and wins
  // shown.
  if (m_bonusInfo && m_bonusInfo->hasWildExtends) co_await StartWildFeatureCoroutine();
  // Both the run's state and this result's own kind must say bonus. In that case the jackpots are
  // lit first and the symbols fly afterwards.
  const bool bonusSpin = IsBonusSpin() && result.freeKind == kBonusKind;
  winCoinsType = bonusSpin ? ResultWincoinsType::ALL : ResultWincoinsType::PAYLINES;
  if (bonusSpin) {
    co_await StartHitJackpotSymbols();
    co_await StartMoveObjCoroutineInBonus();
  }
  if (GetJackpotTypeInExtra() != JackpotType::NONE) {
    co_await OpenJackpotPopupSequence();
    // The jackpot has already had its own count and popup, so the big win flag is cleared and the
    // wins are shown without a big win beside them.
    _isBigwin = false;
    co_await Inline(ShowWins(result));
  } else {
    co_await Inline(ShowWinsBesideBigWin(result));
  }
  EndWinDisplay();
  co_await Inline(PayResult(result));
  co_await Inline(FinishResult(result));
  // Full pot rows empty at the end of every result, after a respin's step too.
  if (_jackpotUI) _jackpotUI->CheckFullCount();
}

// Works in two passes with a wait between: first a mover flies from each source to its target,
// then the targets turn wild. The second pass reads the directions and not the movers, so a cell
// turns wild even if no mover was free for it.
Routine Slot89::StartWildFeatureCoroutine() {
  std::vector<Ref<Slot89_CurveMotion>> movers;
  if (m_wildInfo && m_moveWildPool) {
    for (const WildTriggerDirection& flight : m_wildInfo->directionList()) {
      Symbol* from = SymbolAt(flight.source.column, ROW - 1 - flight.source.row);
      Symbol* to = SymbolAt(flight.target.column, ROW - 1 - flight.target.row);
      if (!from || !to) continue;
      const Ref<Slot89_CurveMotion> mover = m_moveWildPool->Get();
      if (!mover) continue;
      Node& node = mover->GetNode();
      const Vec3 start = from->GetNode().WorldPosition();
      node.SetParent(GetNode(), Placement::KeepLocal);
      // Only x and y come from the symbol; the mover keeps its own depth. The parent is set first,
      // since KeepLocal would shift a world position set before it.
      node.SetWorldPosition({start.x, start.y, node.WorldPosition().z});
      const Vec3 end = to->GetNode().WorldPosition();
      mover->Play({end.x, end.y, node.WorldPosition().z});
      if (const Ref<Skeleton> art = node.Get<Skeleton>()) art->Play("win");
      movers.push_back(mover);
    }
  }
  co_await Seconds(kWildFlight);
  if (m_wildInfo) {
    for (const WildTriggerDirection& flight : m_wildInfo->directionList()) {
      const int row = ROW - 1 - flight.target.row;
      if (!SymbolAt(flight.target.column, row)) continue;
      Reel& reel = m_ReelController->GetReel(flight.target.column);
      // The symbol is looked up again after this, because the replacement need not be the object
      // that stood there before.
      reel.ReplaceSymbol(row, SYMBOL_WILD_ID);
      // The new wild takes the golden value of its cell.
      if (Symbol* wild = SymbolAt(flight.target.column, row)) {
        OnChangeSymbolReel(*wild, flight.target.column);
        if (m_bonusInfo) {
          // OnChangeSymbolReel sets the value only if the symbol is found in the stop window; here
          // the cell is known, so it is set either way.
          wild->SetValue(static_cast<int>(std::clamp<int64_t>(
              m_bonusInfo->GetGoldenValueInExtra(flight.target.column, flight.target.row), 0,
              INT_MAX)));
        }
      }
    }
  }
  for (const Ref<Slot89_CurveMotion>& mover : movers) {
    // Only valid movers were stored, so an empty one here was destroyed during the wait.
    if (!mover) continue;
    mover->Stop();
    m_moveWildPool->Return(mover);
  }
  co_await Seconds(kWildTurned);
}

Routine Slot89::StartHitJackpotSymbols() {
  bool hit = false;
  if (m_bonusInfo) {
    for (const SymbolInCell& shown : VisibleSymbols(*m_ReelController)) {
      if (!shown.symbol->jackpot) continue;
      // A jackpot symbol counts only on a golden cell; the visible row is flipped to look that up.
      if (!m_bonusInfo->IsGolden(shown.cell.col, ROW - 1 - shown.cell.row)) continue;
      shown.symbol->SetState(SymbolState::HIT);
      hit = true;
    }
  }
  // No pause when nothing was lit.
  if (hit) co_await Seconds(kJackpotHit);
}

// The flights of a group run side by side, and the waits here are fixed rather than tied to their
// end. A jar takes 1 + 0.5 = 1.5 seconds, within the 2 allowed, so pots fill before coins leave. A
// coin takes 0.5 + 0.5 = 1 second, exactly its wait. Lengthening a flight means lengthening the
// matching wait.
Routine Slot89::StartMoveObjCoroutineInBonus() {
  bool jars = false;
  for (const MoveType& entry : m_moveList) {
    if (entry.id < SYMBOL_JACKPOT_ID) continue;
    StartRoutine(MoveJackpotSymbolCoroutine(entry));
    jars = true;
  }
  if (jars) co_await Seconds(kJackpotFlights);
  bool pots = false;
  for (const MoveType& entry : m_moveList) {
    if (entry.id != SYMBOL_COIN_ID) continue;
    StartRoutine(MoveCoinSymbolCoroutine(entry));
    pots = true;
  }
  if (pots) co_await Seconds(kCoinFlights);
}

// Without a mover the jar's pot still fills.
Routine Slot89::MoveJackpotSymbolCoroutine(MoveType entry) {
  // Passing the entry by value lets the routine outlive the list it came from. The symbol is held
  // by Ref and tested again after the wait. If the cell is off the reels, the routine ends before
  // any pot fills.
  const Ref<Symbol> symbol(SymbolAt(entry.col, entry.row));
  if (!symbol) co_return;
  symbol->SetState(SymbolState::ETC_4);
  co_await Seconds(kJarLift);
  const Ref<Slot89_CurveMotion> mover = m_moveJackpotPool ? m_moveJackpotPool->Get() : nullptr;
  const JackpotType type = GetJackpotSymbolType(entry.id);
  const Vec3 pot = _jackpotUI ? _jackpotUI->GetNextPotPosition(static_cast<int>(type)) : Vec3{};
  if (mover && symbol) {
    Node& node = mover->GetNode();
    if (const Ref<Skeleton> art = node.Get<Skeleton>()) {
      // NONE must not be used as an index into the names, so it takes the default skin.
      art->SetSkin(type == JackpotType::NONE ? "default" : kJackpotNames[static_cast<int>(type)]);
      art->Play("collect_coin", /*loop=*/true);
    }
    const Vec3 start = symbol->GetNode().WorldPosition();
    node.SetWorldPosition({start.x, start.y, node.WorldPosition().z});
    // Here the parent changes after the position is set, and KeepWorld holds the mover at that
    // spot.
    node.SetParent(GetNode(), Placement::KeepWorld);
    ScaleTo(Ref<Node>(&node), kJarScale, kJarShrink).Ease(Ease::InSine);
    mover->Play({pot.x, pot.y, node.WorldPosition().z});
  }
  // As long as the shrinking lasts, so the pot's count rises just when the jar has reached its
  // smallest size.
  co_await Seconds(kJarShrink);
  if (_jackpotUI) _jackpotUI->UpdateItemCount(static_cast<int>(type));
  if (!mover) co_return;
  Node& node = mover->GetNode();
  mover->Stop();
  // The mover goes back to the pool as it came; otherwise the next jar would start at the shrunken
  // 0.15 scale.
  node.SetLocalScale(1);
  node.SetLocalPosition({});
  if (const Ref<Skeleton> art = node.Get<Skeleton>()) art->ClearTracks();
  m_moveJackpotPool->Return(mover);
}

// Falls back to the world origin when no win display was found on entry.
Vec3 Slot89::WinDisplayPoint() const {
  return m_winUITransform ? m_winUITransform->WorldPosition() : Vec3{};
}

// The pots' coins are in the spin's win already: their flight changes no amount.
Routine Slot89::MoveCoinSymbolCoroutine(MoveType entry) {
  Symbol* symbol = SymbolAt(entry.col, entry.row);
  if (!symbol || !m_moveCoinPool) co_return;
  const Ref<Slot89_CurveMotion> mover = m_moveCoinPool->Get();
  if (!mover) co_return;
  Node& node = mover->GetNode();
  const Vec3 start = symbol->GetNode().WorldPosition();
  node.SetWorldPosition({start.x, start.y, node.WorldPosition().z});
  node.SetParent(GetNode(), Placement::KeepWorld);
  const Vec3 target = WinDisplayPoint();
  mover->Play({target.x, target.y, node.WorldPosition().z});
  co_await Seconds(kCoinFlight);
  if (!mover) co_return;
  // The trails are cleared on arrival, and the mover goes back only after the fade time, so its
  // next flight does not drag old particles along.
  for (const Ref<ParticleEmitter>& trail : node.GetAllInChildren<ParticleEmitter>()) {
    trail->StopAndClear();
  }
  co_await Seconds(kCoinFade);
  if (!mover) co_return;
  mover->Stop();
  m_moveCoinPool->Return(mover);
}

// ---- Golden backgrounds

// The cells gilded by the spin that started the bonus become combs, and their symbols drop the
// gold that the combs now show.
void Slot89::ChangeGoldenSkinToSprite() {
  if (!m_bonusInfo) return;
  for (int col = 0; col < COL; ++col) {
    for (int row = 0; row < ROW; ++row) {
      if (!m_bonusInfo->IsGolden(col, row)) continue;
      // The combs are numbered column by column, unlike the extras: column 1, row 0 is comb ROW
      // but golden value 1. A comb missing from the list is skipped, yet its symbol still drops
      // the gold.
      const int index = col * ROW + row;
      if (index < std::ssize(_goldenBG) && _goldenBG[index]) _goldenBG[index]->SetActive(true);
      if (Symbol* symbol = SymbolAt(col, ROW - 1 - row)) symbol->SetValue(0);
    }
  }
}

void Slot89::EnableGoldenBG() {
  for (const Ref<Node>& comb : _goldenBG) {
    if (comb) comb->SetActive(true);
  }
}

void Slot89::DisableGoldenBG() {
  for (const Ref<Node>& comb : _goldenBG) {
    if (comb) comb->SetActive(false);
  }
}

// ---- The jackpot

Routine Slot89::OpenJackpotPopupSequence() {
  // The music stays paused for the coin count alone and resumes before the popup opens.
  SoundManager::Instance().PauseBGM();
  const Coins win = GetJackpotCoin();
  const JackpotType type = GetJackpotTypeInExtra();
  if (_jackpotUI) _jackpotUI->StartJackpotAnimation(static_cast<int>(type));
  // Its count shows the run's total on the win display while a run goes on, else the jackpot.
  co_await OpenCoinUpPopup(win, /*sound=*/true, {}, {}, kCoinUpSeconds);
  SoundManager::Instance().ResumeBGM();
  co_await ShowJackpotPopup(type, win);
}

Routine Slot89::ShowJackpotPopup(JackpotType type, Coins win) {
  co_await ShowNewPopupWith<Slot89_JackpotPopup>(
      *this, PopupEntry{POPUP_JACKPOT, POPUP_JACKPOT, 0.5f},
      [type, win](Slot89_JackpotPopup& popup) {
        popup.Init(static_cast<int>(type), win, kPopupSeconds);
      });
  // The hit stays lit, but for a jackpot on the spin that starts a run.
  if (model->isFreeSpinStart.Get() && _jackpotUI) _jackpotUI->StopJackpotAnimation();
  // Runs after the wait for the popup, for a real jackpot and for the test one alike.
  UpdateJackpotProgress();
}

// Goes straight to the popup with a fixed tier and amount, without the coin count and the music
// pause of the real sequence.
Routine Slot89::OpenTestJackpotPopup() {
  co_await ShowJackpotPopup(JackpotType::grand, kTestJackpotWin);
}

// ---- The run's popups

RunPopups Slot89::GetRunPopups() const {
  return {.start = {.templateName = POPUP_FREE_START, .cached = false},
          .result = {.templateName = POPUP_FREE_END, .cached = false}};
}

// Both fade the music out over half a second as they open.
void Slot89::OnRunPopupOpening(RunPopupKind kind) {
  if (kind == RunPopupKind::Start) {
    m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, false);
  } else if (kind == RunPopupKind::Result && _jackpotUI) {
    _jackpotUI->SetBonusTrigger(false);
  }
  if (kind != RunPopupKind::Extra) SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
}

// Free spins and bonus spins each have a popup of their own; a run of another kind has none.
Routine Slot89::OpenFreeGamePopup() {
  // The latest result says which run is starting; the model's own kind serves only when there is
  // no result.
  const int kind = model->spinResult ? model->spinResult->freeKind : model->freekind.Get();
  if (kind == kFreeKind) {
    co_await Inline(ShowRunPopup(RunPopupKind::Start));
  } else if (kind == kBonusKind) {
    co_await OpenBonusGamePopup();
  }
}

// This popup does not go through ShowRunPopup, so the steps that OnRunPopupOpening takes for a
// start, resetting the symbols and fading the music, are done here by hand.
Routine Slot89::OpenBonusGamePopup() {
  if (_jackpotUI) _jackpotUI->SetBonusTrigger(true);
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, false);
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
  const int spins = model->freeSpins.Get();
  co_await ShowNewPopupWith<Slot89_RespinStartPopup>(
      *this, PopupEntry{POPUP_RESPIN_START, POPUP_RESPIN_START, 0.5f},
      [spins](Slot89_RespinStartPopup& popup) { popup.Init(spins, kPopupSeconds); });
  // Must follow the popup and use the m_bonusInfo of the starting spin, since the next spin's
  // answer replaces it.
  ChangeGoldenSkinToSprite();
}

Routine Slot89::OpenRespinPopup() {
  const int spins = model->freeSpins.Get();
  co_await ShowNewPopupWith<Slot89_RespinStartPopup>(
      *this, PopupEntry{POPUP_RESPIN_START, POPUP_RESPIN_START, 0.5f},
      [spins](Slot89_RespinStartPopup& popup) { popup.Init(spins, kPopupSeconds); });
  // The mode is chosen after the popup, by whether a run is going on at that moment.
  SetMode(model->isFreeSpin.Get() ? freespinRespinMode : normalRespinMode);
}

void Slot89::CloseFreeSpinRun() {
  VeskSlotMachine::CloseFreeSpinRun();
  // The combs stay lit through the whole run and go dark only when it closes.
  DisableGoldenBG();
}

}  // namespace lumora
