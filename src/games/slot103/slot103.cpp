#include "games/slot103/slot103.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/strip_rewrite.h"

namespace lumora {
namespace {

constexpr char kColossalMode[] = "colossal";
constexpr int kLastColossalId = 2048;

bool IsTall(int id) { return id == Slot103::TALL_SYMBOL_A || id == Slot103::TALL_SYMBOL_B; }

// Walks `count` entries as the rule says, reading each id with `idAt` and blanking with `blank`.
template <class IdAt, class Blank>
void BlankTallRuns(int count, IdAt idAt, Blank blank) {
  int previous = 0;
  int runA = 0;  // Repeats of 256 just before the entry.
  int runB = 0;  // Repeats of 512.
  const auto blankBefore = [&blank](int index, int run) {
    for (int i = 1; i <= run; ++i) blank(index - i);
  };
  for (int i = 0; i < count; ++i) {
    const int id = idAt(i);
    if (id == previous) {
      if (id == Slot103::TALL_SYMBOL_B) ++runB;
      if (id == Slot103::TALL_SYMBOL_A) ++runA;
      if (i == count - 1) {
        // A run that reaches the end stands in its last entry.
        blankBefore(i, runA);
        blankBefore(i, runB);
      }
    } else {
      // A run that ends here stands in its first entry.
      blankBefore(i, runA);
      blankBefore(i, runB);
      runA = runB = 0;
    }
    previous = id;
  }
}

// The first `rows` entries of a strip are those of the answer, on which its reel lands.
bool LandsOnKnownSymbols(const BaseSlotModel& model, const ReelStrips& strip, int rows) {
  for (int row = 0; row < rows && row < strip.length(); ++row) {
    if (!model.DefinesSymbol(strip.GetInfo(row).id)) return false;
  }
  return true;
}

}  // namespace

LUMORA_COMPONENT(Slot103);
LUMORA_COMPONENT(Slot103_ColossalReelController);

void Slot103::Bind(Binder& b) {
  SlotMachine::Bind(b);
  b.Field("_colossalReel", _colossalReel);
}

// ---- Rules

int Slot103::ColossalIdOf(int id) {
  return id > 0 && id <= kLastColossalId && std::has_single_bit(static_cast<unsigned>(id))
             ? id + COLOSSAL_ID_OFFSET
             : id;
}

void Slot103::ChangeSymbol(std::vector<int>& ids) {
  BlankTallRuns(
      static_cast<int>(ids.size()), [&ids](int i) { return ids[i]; },
      [&ids](int i) { ids[i] = BLANK_SYMBOL; });
}

void Slot103::ChangeSymbol(SharedList<SharedList<int>>& columns) {
  for (SharedList<int>& column : columns) {
    std::vector<int> ids(column.begin(), column.end());
    if (!std::ranges::any_of(ids, IsTall)) continue;
    ChangeSymbol(ids);
    column = SharedList<int>(ids);
  }
}

void Slot103::ChangeSymbol(int /*reelIndex*/, ReelStrips& strip) {
  BlankTallRuns(
      strip.length(), [&strip](int i) { return strip.GetInfo(i).id; },
      [&strip](int i) {
        ReelStripsSymbolInfo entry = strip.GetInfo(i);
        entry.id = entry.originID = BLANK_SYMBOL;  // The value stays.
        strip.SetInfo(i, entry);
      });
}

void Slot103::ConvertToColossal(ReelStrips& strip) {
  for (int i = 0; i < strip.length(); ++i) {
    ReelStripsSymbolInfo entry = strip.GetInfo(i);
    entry.id = ColossalIdOf(entry.id);
    entry.originID = ColossalIdOf(entry.originID);
    strip.SetInfo(i, entry);
  }
}

SharedList<SharedList<int>> Slot103::ColumnsOf(const std::vector<int>& syms, int first, int last,
                                               int columns, int listCount) {
  SharedList<SharedList<int>> lists = SharedList<SharedList<int>>::OfSize(listCount);
  for (SharedList<int>& list : lists) list.Edit();
  for (int k = first; k < last && k < static_cast<int>(syms.size()); ++k) {
    if (columns > 0 && lists.Has(k % columns)) lists[k % columns].push_back(syms[k]);
  }
  return lists;
}

// ---- The colossal reels

void Slot103_ColossalReelController::Init(Slot103& slot) {
  m_Slot = Ref<Slot103>(&slot);
  const BaseSlotModel& model = *slot.model;
  m_ReelStripsHelper =
      ReelStripsHelper(model.reelStripList(), model.mysterySymbolsList(), kColossalMode);
  for (int reel = 0; reel < GetCount(); ++reel) {
    ReelStrips strip = OwnCopy(m_ReelStripsHelper.CreateReelStrips(reel));
    strip.Jump(Random::Range(0, strip.length()));
    Slot103::ConvertToColossal(strip);
    GetReel(reel).SetReelStrips(strip);
  }
  ReelController::Init();
}

// ---- Entering and spinning

void Slot103::OnSlotMachineEnter() {
  // The colossal reels' cells follow the main board's in each answer.
  model->boardHasOnlyItsCells = false;
  SlotMachine::OnSlotMachineEnter();
  if (!_colossalReel) throw Fault("the machine has no colossal reels");
  _colossalReel->Init(*this);
}

void Slot103::OnReelsStarted(ReelFlags reelIndexFlag) { _colossalReel->StartSpin(reelIndexFlag); }

void Slot103::StopSpin(bool forceStop) {
  _isForceStop = forceStop;
  SlotMachine::StopSpin(forceStop);
}

void Slot103::OnForceStopHandler() { _colossalReel->StopSpin(true); }

Routine Slot103::SpinState() {
  _isForceStop = false;
  co_await SlotMachine::SpinState();
}

// An answer whose board names a symbol that the game lacks fails, as the engine's own strips do,
// and leaves both sets on the strips they had.
void Slot103::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  if (!model->ParseSpinData(jsonData)) {
    onCompleteCallback(false);
    return;
  }
  std::vector<int> syms;
  for (const Json& id : jsonData["syms"].Items()) syms.push_back(static_cast<int>(id.AsInt()));
  const std::optional<std::vector<ReelStrips>> main = MainSpinHandler(syms);
  const std::optional<std::vector<ReelStrips>> colossal = ColossalSpinHandler(syms);
  if (!main || !colossal) {
    model->spinResult.reset();  // The spin is then reported as one that could not be read.
    onCompleteCallback(false);
    return;
  }
  for (int reel = 0; reel < std::ssize(*main); ++reel) {
    m_ReelController->GetReel(reel).SetReelStrips((*main)[reel]);
  }
  for (int reel = 0; reel < std::ssize(*colossal); ++reel) {
    _colossalReel->GetReel(reel).SetReelStrips((*colossal)[reel]);
  }
  onCompleteCallback(true);
}

std::optional<std::vector<ReelStrips>> Slot103::MainSpinHandler(const std::vector<int>& syms) {
  const int columns = model->reelColumn();
  SharedList<SharedList<int>> lists = ColumnsOf(syms, 0, MAIN_CELL_COUNT, columns,
                                                static_cast<int>(syms.size()) / model->reelRow());
  ChangeSymbol(lists);
  std::vector<ReelStrips> strips;
  for (int reel = 0; reel < m_ReelController->GetCount(); ++reel) {
    const SharedList<int> column = lists.Get(reel);
    ReelStrips strip = OwnCopy(m_ReelStripsHelper.CreateReelStrips(reel, column));
    ChangeSymbol(reel, strip);
    strips.push_back(OnSpinHandler(reel, strip));
    if (!LandsOnKnownSymbols(*model, strips.back(), column.size())) return std::nullopt;
  }
  return strips;
}

// The colossal reels stop on strips of the main reels' current mode, carved large.
std::optional<std::vector<ReelStrips>> Slot103::ColossalSpinHandler(const std::vector<int>& syms) {
  const int columns = model->reelColumn();
  SharedList<SharedList<int>> lists =
      ColumnsOf(syms, MAIN_CELL_COUNT, static_cast<int>(syms.size()), columns,
                static_cast<int>(syms.size()) / model->reelRow());
  ChangeSymbol(lists);
  std::vector<ReelStrips> strips;
  for (int reel = 0; reel < _colossalReel->GetCount(); ++reel) {
    const SharedList<int> column = lists.Get(reel);
    ReelStrips strip = OwnCopy(m_ReelStripsHelper.CreateReelStrips(reel, column));
    ChangeSymbol(reel, strip);
    ConvertToColossal(strip);
    strips.push_back(OnSpinHandler(reel, strip));
    if (!LandsOnKnownSymbols(*model, strips.back(), column.size())) return std::nullopt;
  }
  return strips;
}

// ---- The stop of both sets

// The main reels rest: the state goes back to the spin while the colossal reels stop, and the
// result begins once they rest too.
Routine Slot103::EndSpinState() {
  m_State = SlotState::SpinState;
  co_await ColossalReelStopCourotine();
  StopSpinSFX();
  co_await Seconds(resultDelayTime);
  m_State = SlotState::ResultState;
}

Routine Slot103::ColossalReelStopCourotine() {
  bool isStop = false;
  while (m_State == SlotState::SpinState) {
    if (_isForceStop) _colossalReel->StopSpin(true);
    if (!_colossalReel->IsSpin()) {
      m_State = SlotState::EndSpinState;
      co_return;
    }
    if (!isStop && HasFreshResult()) {
      isStop = true;
      _colossalReel->StopSpin(false);
      OnStopHandler();
    }
    co_await NextFrame();
  }
}

}  // namespace lumora
