// The falling wilds. They fall either while the reels turn, and then take their cells as each reel
// lands, or after the stop.

#include <algorithm>

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/extensions/list_extensions.h"
#include "games/slot02/slot2.h"
#include "games/slot02/slot2_volcano_hud.h"
#include "platform/animation/skeleton.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kPooledFigures = 15;
constexpr Color kFigureTint = kWhite.WithAlpha(200 / 255.0f);
constexpr float kDropFromY = 3.3f;
constexpr float kDropZ = -10;
constexpr float kDropSeconds = 0.07f;

// How much longer the first reel turns for a fall during the spin.
constexpr float kHoldSeconds = 1;
// Added for each wild in the list: four wilds make 1 + 4 * 0.6 = 3.4 seconds.
constexpr float kHoldSecondsPerWild = 0.6f;

constexpr float kBeat = 0.2f;
constexpr float kPauseBeforeFire = 0.3f;
constexpr float kPauseBeforeTurning = 0.1f;
constexpr float kPauseAfterFallDuringSpin = 0.5f;

Wait RandomPause() { return Seconds(Random::Range(0.05f, 0.2f)); }

// Levels 0 and 1 give one wild at a time, level 2 two, and levels 3 to 5 three.
int WildsAtATime(int meterLevel) { return std::clamp(meterLevel, 1, 3); }

}  // namespace

// Notes where the symbols rest, by reel. DropWild looks positions up as [reel][row], so this
// relies on VisibleSymbols giving the rows of a reel in order from 0, and it must run before the
// first drop.
void Slot2::PrepareWilds() {
  m_WildObjectPool.emplace(kPooledFigures, [bundle = model->assetBundleName] {
    return AssetBundleManager::Instance().GetSceneObject(bundle, "RainingWild")->Get<Skeleton>();
  });
  m_SymbolPos.assign(m_ReelController->GetCount(), {});
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    m_SymbolPos[cell.col].push_back(symbol->GetNode().LocalPosition());
  }
}

// An entry is either the wild's id, whose place in the list is then a server index of the board,
// or a multiplier. Of several multipliers the last one counts; values below 1 leave it as it was,
// and a wild beyond the board's cells is ignored.
void Slot2::ReadExtras(const Extras& extras) {
  const Board board = model->board();
  for (int index = 0; index < extras.size(); ++index) {
    if (extras[index] != m_wild) {
      if (extras[index] >= 1) m_multiPlier = extras[index];
    } else if (index < board.CellCount()) {
      OnRainingWild(board.FromServerIndex(index));
    }
  }
}

// Needs the list of wilds to be complete, since its size sets how long the first reel is held. For
// a fall after the stop nothing is started here.
void Slot2::ChooseWhenWildsFall() {
  m_SwapWildPostType = Random::Range(0, 2) == 1;
  if (m_SwapWildPostType) return;
  const auto wildCount = static_cast<float>(m_WildSymbolList.size());
  m_ReelController->SetAdditionalDurationTimeOnce(0,
                                                  kHoldSeconds + kHoldSecondsPerWild * wildCount);
  StartRoutine(RainingWildAni());
}

void Slot2::OnRainingWild(SymbolCoord cell) {
  const Ref<Skeleton> figure = m_WildObjectPool->Get();
  figure->SetNodeActive(false);
  m_WildSymbolList.push_back(
      {.reel = cell.col, .row = cell.row, .rainingSymbol = figure, .list = m_clearedWildLists});
}

bool Slot2::IsWildSymbolIndex(int reel, int row) const {
  return std::ranges::any_of(m_WildSymbolList, [=](const RainingWild& wild) {
    return wild.reel == reel && wild.row == row;
  });
}

// The cell alone is not enough: a later list may have a wild in the same cell. A copy from list 4
// is out of date once the counter is 5, even if its cell is listed again.
bool Slot2::IsStillFalling(const RainingWild& wild) const {
  return wild.list == m_clearedWildLists && IsWildSymbolIndex(wild.reel, wild.row);
}

void Slot2::RemoveWildSymbolIndex(int reel, int row) {
  std::erase_if(m_WildSymbolList, [&](const RainingWild& wild) {
    if (wild.reel != reel || wild.row != row) return false;
    // The drop must end before the figure goes back, or it would go on moving a figure that the
    // pool may have handed out again.
    KillTweens(wild.rainingSymbol->GetNode());
    m_WildObjectPool->Return(wild.rainingSymbol);
    return true;
  });
}

void Slot2::ClearAllWildSymbolList() {
  ++m_clearedWildLists;
  // Goes through a copy, because each removal erases from the list itself. The counter has gone up
  // already, so routines that are still waiting see the clearing.
  for (const RainingWild& wild : std::vector(m_WildSymbolList)) {
    RemoveWildSymbolIndex(wild.reel, wild.row);
  }
}

// A forced stop can bring the result phase during a fall while the reels spin. The result clears
// the list, and the fall plays on to its end without it: the eruption under way, the last flame and
// the pauses.
Routine Slot2::RainingWildAni() {
  if (m_WildSymbolList.empty()) co_return;
  const int list = m_clearedWildLists;
  const auto isCleared = [this, list] { return m_clearedWildLists != list; };
  // Copied now, because the member may be chosen anew while this routine waits.
  const bool fallsAfterStop = m_SwapWildPostType;
  IListExtensions::Shuffle(m_WildSymbolList);
  co_await Seconds(kPauseBeforeFire + (fallsAfterStop ? 0 : kBeat));

  const int groupSize = WildsAtATime(_volcanoHUD->GetVolcanoState());
  co_await _volcanoHUD->VolcanoFire();
  while (!isCleared()) {
    const std::vector<RainingWild> group = TakeNextGroup(groupSize);
    if (group.empty()) break;
    co_await VolcanoAniStart(group);
  }

  co_await Seconds(kBeat);
  PlaySound("_wildLastFlameSFX");
  co_await Seconds(kBeat);
  if (!isCleared()) {
    for (const RainingWild& wild : m_WildSymbolList) wild.rainingSymbol->Play("loop");
  }
  // During the spin each reel turns its own wilds as it lands, in OnReelSlowdownReachedStopLine,
  // so the turning below is left out.
  if (!fallsAfterStop) {
    co_await Seconds(kPauseAfterFallDuringSpin);
    co_return;
  }

  co_await Seconds(kPauseBeforeTurning);
  if (!isCleared()) {
    for (const RainingWild& wild : m_WildSymbolList) TurnWild(wild.reel, wild.row);
  }
  co_await Seconds(kBeat);
}

std::vector<Slot2::RainingWild> Slot2::TakeNextGroup(int size) {
  std::vector<RainingWild> group;
  for (RainingWild& wild : m_WildSymbolList) {
    // The size must be tested first: the exchange marks the wild as thrown, and a wild beyond the
    // group's size would otherwise be marked and never dropped. Five wilds in groups of two come
    // out as 2, 2 and 1, then an empty group ends the fall.
    if (std::ssize(group) < size && !std::exchange(wild.isThrown, true)) group.push_back(wild);
  }
  return group;
}

// Holds the group by value, since the list may lose these wilds during the waits. The volcanoes
// throw for the whole group before the first wild drops, and the wilds then drop one after
// another.
Routine Slot2::VolcanoAniStart(std::vector<RainingWild> group) {
  PlaySound("_wildExpoldeSFX");
  std::vector<int> reels;
  for (const RainingWild& wild : group) reels.push_back(wild.reel);
  co_await _volcanoHUD->VolcanoExplosionWild(reels);
  co_await RandomPause();
  for (const RainingWild& wild : group) co_await Inline(DropWild(wild));
  _volcanoHUD->VolcanoState();
}

// Its reel may land at any moment, and take the figure away.
Routine Slot2::DropWild(RainingWild wild) {
  if (!IsStillFalling(wild)) co_return;
  const Ref<Skeleton> figure = wild.rainingSymbol;
  const Vec3 target = m_SymbolPos[wild.reel][wild.row];
  Node& node = figure->GetNode();
  figure->SetColor(kFigureTint);
  // The parent comes first, because the position set below is relative to the reel.
  node.SetParent(m_ReelController->GetReel(wild.reel).GetNode());
  node.SetActive(true);
  node.SetLocalPosition({target.x, kDropFromY, kDropZ});
  figure->Play("down");
  MoveYTo(node, target.y, kDropSeconds);
  co_await RandomPause();

  // The figure may have gone back to the pool during the pause, and must not be played then.
  if (!IsStillFalling(wild)) co_return;
  figure->Play("downEnd");
  PlaySound("_wildStuckSFX");
  co_await RandomPause();
}

// Turns the listed cells of the landing reel into wilds, including those whose figure has not
// dropped yet. Removing them from the list makes DropWild and TakeNextGroup pass them over. For a
// fall after the stop the list is left whole for RainingWildAni.
void Slot2::OnReelSlowdownReachedStopLine(Reel& reel) {
  if (m_SwapWildPostType) return;
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    if (!IsWildSymbolIndex(reel.index(), row)) continue;
    TurnWild(reel.index(), row);
    RemoveWildSymbolIndex(reel.index(), row);
  }
}

void Slot2::TurnWild(int reel, int row) {
  m_ReelController->GetReel(reel).SetSymbol(row, m_wild).SetState(SymbolState::WILD);
}

}  // namespace lumora
