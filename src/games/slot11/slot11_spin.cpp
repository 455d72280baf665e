// The spin's side of the game: the strips that the reels land on, the wilds that rain onto the
// result in free spins, and the moons that fly up to the big moon.

#include "framework/extensions/list_extensions.h"
#include "games/slot11/slot11.h"
#include "platform/animation/skeleton.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kMoonCarrier = Slot11::JACKPOT_SYMBOL_INDEX;
constexpr int kWithoutMoon = 2;  // The sub-index of a symbol whose moon has flown.

// Each drop comes this long after the one before, and the last well before the reels go.
constexpr float kDropSeconds = 0.15f;
constexpr float kLastDropBeforeStop = 0.4f;

constexpr float kBeforeMoons = 0.3f;
constexpr float kMoonsToTake = 0.5f;
constexpr float kTakeToMoon = 1.5f;
constexpr float kAfterMoon = 0.5f;

}  // namespace

void Slot11::MakeRandomList() {
  IListExtensions::Shuffle(RandomSymbolList);
  IListExtensions::Shuffle(RandomLowSymbolList);
  MysteryLowSymbol_00 = RandomLowSymbolList[0];
  MysteryLowSymbol_01 = RandomLowSymbolList[1];
}

ReelStrips Slot11::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  const bool inRun = model->isFreeSpin.Get() && !model->isFreeSpinStart.Get();
  if (reelIndex == 0) {
    MakeRandomList();
    if (inRun) ScheduleRainingWilds();
  }
  ReelStrips strip = OwnCopy(reelStrips);
  RewriteStrip(strip);
  if (inRun) {
    // The result's rows are spared, however short the strip.
    const StackBand bands[] = {{0.70f, 0.85f, RandomSymbolList[0]},
                               {0.55f, 0.70f, RandomSymbolList[1]},
                               {0.30f, 0.45f, RandomSymbolList[2]},
                               {0.10f, 0.20f, RandomSymbolList[3]}};
    WriteStacks(strip, bands, model->reelRow());
  }
  return strip;
}

// A moon is never a mystery: a moon carrier shows its symbol with the moon, and the mysteries that
// the engine's own definitions left show this spin's pair.
void Slot11::RewriteStrip(ReelStrips& strip) const {
  for (int i = 0; i < strip.length(); ++i) {
    const ReelStripsSymbolInfo info = strip.GetInfo(i);
    if ((info.id & JACKPOT_SYMBOL_INDEX) != 0) {
      const int id = info.id - JACKPOT_SYMBOL_INDEX;
      strip.SetInfo(i, info.id == JACKPOT_SYMBOL_INDEX
                           ? ReelStripsSymbolInfo{info.id, info.originID, 0}
                           : ReelStripsSymbolInfo{id, id, kMoonCarrier});
    } else if (info.id == KESTRAVOX_MYSTERY00_INDEX) {
      strip.SetInfo(i, {MysteryLowSymbol_00, MysteryLowSymbol_00, 0});
    } else if (info.id == KESTRAVOX_MYSTERY01_INDEX) {
      strip.SetInfo(i, {MysteryLowSymbol_01, MysteryLowSymbol_01, 0});
    } else {
      strip.SetInfo(i, {info.id, info.originID, 0});
    }
  }
}

// ---- Raining wilds: the reels are held while the wilds of the result drop onto their cells.

void Slot11::ScheduleRainingWilds() {
  m_ReelController->SetAdditionalDurationTimeOnce(0, RAINING_WILD_DURATION);
  const SpinResult& result = *model->spinResult;
  for (int reel = 0; reel < std::ssize(result.symbols) && reel < std::ssize(m_SymbolPos); ++reel) {
    const SharedList<int>& column = result.symbols[reel];
    for (int row = 0; row < column.size() && row < std::ssize(m_SymbolPos[reel]); ++row) {
      const int id = column[row];
      if (id == FREESPINWILD_SYMBOL_INDEX || id == FREESPINEXTRA_SYMBOL_INDEX) {
        const Vec3 cell = m_SymbolPos[reel][row];
        OnRainingWild(reel, id, {cell.x, cell.y, 0});
      }
    }
  }
  m_RainingWildCoroutine.Stop();
  m_IsDoneSpinResult = true;
  m_RainingWildCoroutine = StartRoutine(RainingWildAni());
}

void Slot11::OnRainingWild(int reel, int symbolId, Vec3 pos) {
  ObjectPool<Skeleton>& pool =
      symbolId == FREESPINWILD_SYMBOL_INDEX ? *m_WildObjectPool : *m_ExtraObjectPool;
  const Ref<Skeleton> object = pool.Get();
  object->SetNodeActive(false);
  m_WildSymbolList.push_back(
      {.reel = reel, .rainingPos = pos, .symbolId = symbolId, .rainingSymbol = object});
}

Routine Slot11::RainingWildAni() {
  if (m_WildSymbolList.empty()) co_return;
  IListExtensions::Shuffle(m_WildSymbolList);
  const auto count = static_cast<float>(m_WildSymbolList.size());
  co_await Seconds(RAINING_WILD_DURATION - kLastDropBeforeStop - kDropSeconds * count);
  for (const RainingWild& wild : std::vector(m_WildSymbolList)) {
    if (!m_IsDoneSpinResult) co_return;
    const bool isWild = wild.symbolId == FREESPINWILD_SYMBOL_INDEX;
    Node& node = wild.rainingSymbol->GetNode();
    const float z = node.WorldPosition().z;
    node.SetParent(m_ReelController->GetReel(wild.reel).GetNode());
    node.SetLocalPosition({wild.rainingPos.x, wild.rainingPos.y, z});
    node.SetActive(true);
    wild.rainingSymbol->SetAlpha(1);
    wild.rainingSymbol->Play(isWild ? "raining" : "win");
    PlaySound(isWild ? "WildLandOnSFX" : "BonusLandOnSFX");
    co_await Seconds(kDropSeconds);
  }
}

void Slot11::ReturnRainingWilds() {
  m_IsDoneSpinResult = false;
  m_RainingWildCoroutine.Stop();
  for (const RainingWild& wild : m_WildSymbolList) {
    wild.rainingSymbol->SetNodeActive(false);
    if (wild.symbolId == FREESPINEXTRA_SYMBOL_INDEX) {
      if (m_ExtraObjectPool) m_ExtraObjectPool->Return(wild.rainingSymbol);
    } else if (m_WildObjectPool) {
      m_WildObjectPool->Return(wild.rainingSymbol);
    }
  }
  m_WildSymbolList.clear();
}

// The landed symbols take the cells over.
Routine Slot11::EndSpinState() {
  ReturnRainingWilds();
  co_await Inline(StepSkipSlotMachine::EndSpinState());
}

// ---- Floating moons

void Slot11::OnJackpotSymbol(Symbol& symbol) {
  if (m_moons) m_moons->Add(Ref<Symbol>(&symbol));
}

// Only the moons that are still on the board when the reels rest fly, each as a copy from the
// pool, while their symbols stay behind without them.
Routine Slot11::MoveJackpot(Vec3 toPos) {
  if (!m_moons || m_moons->Count() == 0) co_return;
  co_await Seconds(kBeforeMoons);
  PlaySound("JackpotSymbolSFX");
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    if (symbol->value() == kMoonCarrier) symbol->SetState(SymbolState::NORMAL, kWithoutMoon);
  }
  StartRoutine(m_moons->FlyAll(m_ReelController, toPos, {}));
  co_await Seconds(kMoonsToTake);
  PlaySound("JackpotSymbolTakeSFX");
  co_await Seconds(kTakeToMoon);

  const float length = m_JackpotMoon->Play("addmoon")->Length();
  m_JackpotMoon->Queue("wating", /*loop=*/true);
  m_moons->Clear();
  co_await Seconds(length + kAfterMoon);
}

}  // namespace lumora
