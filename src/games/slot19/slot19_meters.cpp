// The gold meters of the free spins: gold animals light their lamps, a full meter turns its animal
// into the pig, and the server's full meters keep that animal off the free-spin strips.

#include <algorithm>

#include "framework/text/string_util.h"
#include "games/slot19/slot19.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kFullLevel = 4;
constexpr float kGoldShownSeconds = 1;
constexpr float kFaceSeconds = 0.5f;
constexpr float kAfterGoldSeconds = 0.5f;
constexpr float kPigTurnSeconds = 1.5f;
constexpr float kAfterPigSeconds = 0.5f;
constexpr float kPigSoundAfter = 1;
constexpr float kPigSoundHeld = 1;
constexpr float kFaceStagger = 0.01f;
constexpr float kFacesSettle = 1;
constexpr float kAtItsEnd = 100;  // A time scale that plays an animation through at once.
// The strips keep the result's column in their first entries.
constexpr int kResultEntries = 4;
// Five of the six low symbols stand in for a removed animal.
constexpr int kReplacementCount = 5;

}  // namespace

int Slot19::MeterOfGold(int id) {
  for (int k = 0; k < kMeterCount; ++k) {
    if (id == kMeterMids[k] + GOLD_BIT) return k;
  }
  return -1;
}

int Slot19::MeterOfMid(int id) {
  const int plain = id >= FIRST_GOLD_ID ? id - GOLD_BIT : id;
  const auto found = std::ranges::find(kMeterMids, plain);
  return found == kMeterMids.end() ? -1 : static_cast<int>(found - kMeterMids.begin());
}

std::vector<int> Slot19::FullMids(const Extras& levels) {
  std::vector<int> mids;
  if (levels.size() < kMeterCount) return mids;
  for (int k = 0; k < kMeterCount; ++k) {
    if (static_cast<int32_t>(levels[k]) == kFullLevel) mids.push_back(kMeterMids[k]);
  }
  return mids;
}

// ---- Entering in the middle of a run

// The meters stand as the server has them; a full one is not changed again. The animals of full
// meters stay off the strips for this run only.
void Slot19::RestoreMeters() {
  bExistsLastFreeSpin = true;
  showFreeUI();
  const Extras& levels = model->enterExtras;
  if (levels.size() < kMeterCount) return;
  for (int k = 0; k < kMeterCount; ++k) {
    const int level = static_cast<int32_t>(levels[k]);
    m_meters[k].Set(std::clamp(level, 0, kLampCount));
    if (level > 0) setFreeSpinPannel(k, level);
  }
  const std::vector<int> full = FullMids(levels);
  m_removals.SetForRun(full);
}

// ---- The display

void Slot19::showFreeUI() {
  ShowNodes({freeUI});
  HideNodes({titleUI});
  m_faces.Stop();
  if (bExistsLastFreeSpin) {
    for (const MeterView& view : m_views) {
      if (!view.face) continue;
      view.face->GetNode().SetActive(true);
      view.face->timeScale = 0;
    }
    return;
  }
  m_faces = StartRoutine(ShowFaces());
}

Routine Slot19::ShowFaces() {
  for (const MeterView& view : m_views) {
    co_await Seconds(kFaceStagger);
    if (!view.face) continue;
    view.face->GetNode().SetActive(true);
    view.face->timeScale = kAtItsEnd;
    view.face->Play("win_gold");
  }
  co_await Seconds(kFacesSettle);
}

void Slot19::hideFreeUI() {
  ShowNodes({titleUI});
  HideNodes({freeUI});
  m_faces.Stop();
  for (const MeterView& view : m_views) {
    if (view.face) view.face->GetNode().SetActive(false);
    for (const Ref<Skeleton>& lamp : view.lamps) {
      if (lamp) lamp->GetNode().SetActive(false);
    }
  }
  bExistsLastFreeSpin = false;
}

void Slot19::setFreeSpinPannel(int meter, int level) {
  if (meter < 0 || meter >= kMeterCount || level < 1 || level > kLampCount) return;
  const MeterView& view = m_views[meter];
  for (int lamp = 0; lamp < level; ++lamp) setGoldSymbolCountingAni(view.lamps[lamp]);
  if (level == kLampCount && view.face) {
    view.face->timeScale = kAtItsEnd;
    view.face->Play("complit");
  }
}

void Slot19::InitMidGoldCnt() {
  for (Meter& meter : m_meters) meter.Reset();
}

void Slot19::setGoldSymbolCountingAni(const Ref<Skeleton>& lamp) {
  if (!lamp) return;  // A lamp that the template leaves out; the step goes on.
  lamp->GetNode().SetActive(true);
  lamp->Play("animation");
}

// ---- Gold

Routine Slot19::GoldSymbolsCoroutine() {
  for (int reelIndex = 0; reelIndex < m_ReelController->GetCount(); ++reelIndex) {
    const Reel& reel = m_ReelController->GetReel(reelIndex);
    for (int row = reel.activeSymbolCount() - 1; row >= 0; --row) {
      const Ref<Symbol> symbol = reel.FindSymbol(row);
      if (!symbol || symbol->ID() < FIRST_GOLD_ID) continue;
      co_await startWildAnimation1(symbol, reelIndex, row);
    }
  }
  co_await Seconds(kAfterGoldSeconds);
}

// One gold animal: it shines, turns plain, and lights the next lamp of its meter. More gold on a
// full meter lights nothing, and neither repeats nor cancels its change.
Routine Slot19::startWildAnimation1(Ref<Symbol> symbol, int reelIndex, int row) {
  const int goldId = symbol->ID();
  const int k = MeterOfGold(goldId);
  PlaySound("sndGoldSymbol");
  symbol->SetState(SymbolState::ETC_2);
  co_await Seconds(kGoldShownSeconds);
  m_ReelController->GetReel(reelIndex).SetSymbol(row, goldId - GOLD_BIT);
  PlaySound("sndLightOn");

  if (k < 0) co_return;
  Meter& meter = m_meters[k];
  const int lamp = meter.Add();
  const MeterView& view = m_views[k];
  if (view.face) {
    view.face->GetNode().SetActive(true);
    view.face->timeScale = 1;
    view.face->Play("win_gold");
  }
  co_await Seconds(kFaceSeconds);
  if (lamp >= 1) setGoldSymbolCountingAni(view.lamps[lamp - 1]);
  if (lamp == kLampCount) {
    if (view.face) view.face->Play("complit");
    PlaySound("sndGoldChange");
  }
}

// ---- The pig

bool Slot19::HasChangePending() const {
  return std::ranges::any_of(m_meters, &Meter::ChangePending);
}

Routine Slot19::ChangeToPigsCalling() {
  for (int reelIndex = 0; reelIndex < m_ReelController->GetCount(); ++reelIndex) {
    const Reel& reel = m_ReelController->GetReel(reelIndex);
    for (int row = reel.activeSymbolCount() - 1; row >= 0; --row) {
      const Ref<Symbol> symbol = reel.FindSymbol(row);
      if (!symbol) continue;
      const int k = MeterOfMid(symbol->ID());
      if (k >= 0 && m_meters[k].ChangePending()) StartRoutine(ChangeToPigs(reelIndex, row));
    }
  }
  for (Meter& meter : m_meters) meter.MarkChanged();
  co_await Seconds(kPigSoundAfter);
  PlaySound("sndPigTransForm");
  co_await Seconds(kPigSoundHeld);
}

Routine Slot19::ChangeToPigs(int reelIndex, int row) {
  const Ref<Symbol> symbol = m_ReelController->GetReel(reelIndex).FindSymbol(row);
  if (symbol) symbol->SetState(SymbolState::ETC_1);
  co_await Seconds(kPigTurnSeconds);
  m_ReelController->GetReel(reelIndex).SetSymbol(row, HIGH_SYMBOL_ID);
  co_await Seconds(kAfterPigSeconds);
}

// ---- The strips

// A full meter's animal gives way to low symbols on the free-spin strip, past the result.
ReelStrips Slot19::replaceGoldenSymbolInReelstrip(int reelIndex, ReelStrips reelStrips) {
  if (m_removals.empty()) return reelStrips;
  const SharedList<SlotDataReelStrips>& sets = model->reelStripList();
  if (!sets.Has(1) || reelIndex >= static_cast<int>(sets[1].symbolIdList.size())) {
    return reelStrips;
  }
  std::vector<int> ids;
  for (const std::string_view entry : StringUtil::Split(sets[1].symbolIdList[reelIndex], ',')) {
    ids.push_back(StringUtil::ParseInt(entry));
  }
  static constexpr std::span<const int> kReplacements(kLowSymbols.data(), kReplacementCount);
  if (!ReplaceRemoved(ids, m_removals, kReplacements)) return reelStrips;
  ReelStrips strip = OwnCopy(reelStrips);
  Overwrite(strip, kResultEntries, ids);
  return strip;
}

}  // namespace lumora
