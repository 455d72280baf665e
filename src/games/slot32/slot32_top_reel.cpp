// The top rows: their spin, and the sequence that the machine runs with them after the reels stop.

#include "games/slot32/slot32_top_reel.h"

#include <algorithm>

#include "games/slot32/slot32.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kFramesPerSecond = 60;
constexpr float kSmallScale = 0.83f;  // Of a disc and the free-spin lanterns.

bool IsSmall(int id) {
  return id == Slot32::QUILLANDER_TOP_DSK || id == Slot32::QUILLANDER_TOP_FS3 ||
         id == Slot32::QUILLANDER_TOP_FS5;
}

}  // namespace

LUMORA_COMPONENT(Slot32_TopReelSpin);
LUMORA_COMPONENT(Slot32_HorizontalSpin);

// ---- The spin of a row

void Slot32_TopReelSpin::Bind(Binder& b) {
  VerticalSpin::Bind(b);
  b.Field("rampSeconds", rampSeconds);
}

void Slot32_TopReelSpin::SetPos(Symbol& symbol, float dist) {
  // The inverse of `CalcDist`. The direction has to stay +1 or -1, or a placed symbol would read
  // back wrong: at +1, distance 3 gives x = -3, which reads as 3 again.
  symbol.GetNode().SetLocalPosition({-static_cast<float>(reelDirection) * dist, 0, 0});
}

float Slot32_TopReelSpin::FullSpinSpeed(float elapsed) const {
  // The cap keeps the row at full speed once the ramp is over, and a ramp of no seconds skips the
  // division. From a share of 0.5 over 0.25 s, the row has 0.5 + 0.5 * 0.75 = 0.875 of full speed
  // after 0.125 s.
  const float ramped =
      rampSeconds > 0 ? Curve(Ease::OutQuad).Evaluate(std::min(1.0f, elapsed / rampSeconds)) : 1.0f;
  return VerticalSpin::FullSpinSpeed(elapsed) * (rampFromShare + (1 - rampFromShare) * ramped);
}

// One frame further into the end phase, and the signed speed there.
float Slot32_TopReelSpin::EndPhaseSpeed() {
  // Each call adds a frame's time, so call it once a frame, as `Land` does. After 0.5 s the ease
  // is at 0.75 and the speed at 1 - 0.5 * 0.75 = 0.625 of full; from 1 s on it stays at half.
  m_endPhaseSeconds += Clock::SmoothDelta();
  const float slowed =
      Curve(Ease::OutQuad).Evaluate(std::min(1.0f, m_endPhaseSeconds / kSlowingSeconds));
  return FullSpinSpeed(m_FullSpinTime) * (1 - (1 - kEndSpeedShare) * slowed);
}

// Runs on at full speed until the first stop comes in; the end phase begins with it.
Task<std::optional<VerticalSpin::Landing>> Slot32_TopReelSpin::SeekTarget() {
  const int subIndex = GetSubIndex(SymbolState::SPIN);
  // The scroll comes first in the test, so the row keeps moving while its target cannot be placed
  // yet. Leaving the slowdown state before then ends the search with no landing.
  while (m_SpinState == SpinState::SlowdownState) {
    if (Scroll(FullSpinSpeed(m_FullSpinTime), subIndex) > 0 && MayPlaceTarget()) {
      // Cleared for each landing, or the next one would begin already slowed.
      m_endPhaseSeconds = 0;
      co_return Landing{PlaceTarget(), m_SlowdownSpinDuration};
    }
    co_await NextFrame();
  }
  co_return std::nullopt;
}

// The other four stops come in behind the first, the row still slowing; on the frame after the
// last is in, every symbol settles into its place.
Routine Slot32_TopReelSpin::Land(Landing landing) {
  const float toward = landing.distance < 0 ? -1.0f : 1.0f;
  // The row covers four symbol lengths at the slowing speed and leaves the rest to the curve. With
  // symbols 1.5 wide this is 6, so a landing distance of -7.5 leaves -1.5 for the last move.
  const float behind = static_cast<float>(kStops - 1) * SymbolLength();
  const int subIndex = GetSubIndex(SymbolState::SPIN);
  for (float run = 0; run < behind;) {
    co_await NextFrame();
    // The last step is cut to what is left, as a long frame would otherwise overshoot and spoil
    // the remainder worked out below.
    const float step = std::min(behind - run, std::abs(EndPhaseSpeed()) * Clock::SmoothDelta());
    StepSymbols(toward * step, SymbolState::SPIN, subIndex);
    run += step;
  }
  co_await NextFrame();
  co_await MoveSymbolsRelativeCoroutine(
      landing.distance - toward * behind + m_SlowdownSpinRelativePosY, landing.duration,
      m_SlowdownSpinCurve);
}

void Slot32_TopReelSpin::OnSymbolPlaced(Symbol& symbol) {
  // Full-size symbols are written too, so a node that showed a small one before does not keep its
  // scale.
  const float scale = IsSmall(symbol.ID()) ? kSmallScale : 1;
  symbol.GetNode().SetLocalScale({scale, scale, 1});
}

// ---- The rows

void Slot32_HorizontalSpin::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("SpinReel", SpinReel);
  b.Field("EndTopSpin", EndTopSpin);
  b.Field("Reel_Direction", Reel_Direction);
  b.Field("column", column);
  b.Field("reelWidth", reelWidth);
  b.Field("reels", m_reels);
}

int Slot32_HorizontalSpin::getMysterySymbol1() {
  return Random::Value() < 0.34f ? Slot32::QUILLANDER_TOP_BLK : Slot32::QUILLANDER_TOP_WILD1;
}

int Slot32_HorizontalSpin::getMysterySymbol2() {
  // One draw serves both tests: 0.5 fails the first and passes the second, which gives a disc. A
  // fresh draw for the second would shift the shares.
  const float r = Random::Value();
  if (r < 0.34f) return Slot32::QUILLANDER_TOP_BLK;
  if (r < 0.67f) return Slot32::QUILLANDER_TOP_DSK;
  return Slot32::QUILLANDER_TOP_WILD1;
}

int Slot32_HorizontalSpin::getMysterySymbol3() {
  const float r = Random::Value();
  if (r < 0.2f) return Slot32::QUILLANDER_TOP_WILD2;
  if (r < 0.4f) return Slot32::QUILLANDER_TOP_WILD3;
  if (r < 0.6f) return Slot32::QUILLANDER_TOP_WILD5;
  if (r < 0.8f) return Slot32::QUILLANDER_TOP_FS3;
  return Slot32::QUILLANDER_TOP_FS5;
}

// Redraws the fillers of both rows, whichever is about to spin; the resting row keeps the strip
// copied to it earlier. In a spin the fillers only pass by, since the row lands on its stops.
void Slot32_HorizontalSpin::SetupTopReelStrips(bool isFreespin) {
  for (int& id : TopNormalReelStrip) id = isFreespin ? getMysterySymbol2() : getMysterySymbol1();
  for (int& id : TopFreeReelStrip) id = getMysterySymbol3();
}

std::vector<int> Slot32_HorizontalSpin::StripOf(const std::array<int, 5>& stops,
                                                const std::array<int, 10>& fillers,
                                                bool toTheRight) {
  // The lowest row of a reel is the first to arrive: on the right for a row that runs right.
  std::vector<int> ids;
  // Running right, row 0 stands over column 4 and takes entry 0, so the stops go in as given.
  // Running left, it stands over column 0 and takes entry 4, so they go in reversed. `RowOfColumn`
  // relies on the same layout and has to change with it.
  for (int row = 0; row < std::ssize(stops); ++row) {
    const int columnOfRow = toTheRight ? std::ssize(stops) - 1 - row : row;
    ids.push_back(stops[std::ssize(stops) - 1 - columnOfRow]);
  }
  // Enough fillers that the stops come round only as the row lands.
  for (int lap = 0; lap * std::ssize(fillers) < kFillerLaps; ++lap) {
    // Whole laps of ten go in until there are at least 51 fillers: six laps, so 60 fillers and a
    // strip of 65 with the stops.
    ids.insert(ids.end(), fillers.begin(), fillers.end());
  }
  return ids;
}

void Slot32_HorizontalSpin::GiveStrip(int reelIndex, std::vector<int> ids) {
  SharedList<ReelStripsSymbolInfo> entries;
  for (const int id : ids) entries.push_back({.id = id, .originID = id});
  m_reels->GetReel(reelIndex).SetReelStrips({reelIndex, 0, entries});
}

// Before the first spin the rows show fillers over every column.
void Slot32_HorizontalSpin::Init() {
  // Set first, since the strips laid below and later `RowOfColumn` go by it.
  reelDirection = Reel_Direction == ReelDirection::RIGHT ? 1 : -1;
  if (!m_reels) return;
  SetupTopReelStrips(false);
  const std::array<int, 10>* fillers[] = {&TopNormalReelStrip, &TopFreeReelStrip};
  for (int i = 0; i < m_reels->GetCount() && i < 2; ++i) {
    // The settle follows the row's own curve, and the row runs the way that its stops are laid.
    if (const Ref<Slot32_TopReelSpin> spin =
            m_reels->GetReel(i).GetNode().Get<Slot32_TopReelSpin>()) {
      spin->m_SlowdownSpinCurve = EndTopSpin;
      spin->reelDirection = reelDirection;
    }
    std::array<int, 5> shown{};
    std::copy_n(fillers[i]->begin(), shown.size(), shown.begin());
    GiveStrip(i, StripOf(shown, *fillers[i], reelDirection > 0));
  }
  m_reels->Init();
}

// Gives the symbols in column order whichever way the row runs: to the right, column 0 is row 4 of
// the reel. A missing row gives an empty list, which callers read as no wilds and no free spins.
std::vector<Ref<Symbol>> Slot32_HorizontalSpin::GetSymbolReel(int i) const {
  std::vector<Ref<Symbol>> symbols;
  if (!m_reels || i >= m_reels->GetCount()) return symbols;
  const Reel& reel = m_reels->GetReel(i);
  for (int c = 0; c < column && c < reel.activeSymbolCount(); ++c) {
    symbols.emplace_back(&reel.GetSymbol(RowOfColumn(c)));
  }
  return symbols;
}

Ref<Node> Slot32_HorizontalSpin::GetReelObject(int i) const {
  return i < std::ssize(SpinReel) ? SpinReel[i] : Ref<Node>();
}

// The row runs up to its top speed, lets 51 fillers pass, and then lands its stops along the
// settle's curve.
Routine Slot32_HorizontalSpin::ReelSpin(int selectReelIndex, std::array<int, 5> StopReelSymbols,
                                        bool isFreespin) {
  if (!m_reels || selectReelIndex >= m_reels->GetCount()) co_return;
  SetupTopReelStrips(isFreespin);
  const std::array<int, 10>& fillers =
      selectReelIndex == Slot32::TOP_MORE_REEL ? TopFreeReelStrip : TopNormalReelStrip;
  GiveStrip(selectReelIndex, StripOf(StopReelSymbols, fillers, reelDirection > 0));

  // The rows share one speed, which the last end phase left at `EndSpeed`.
  if (const Ref<Slot32_TopReelSpin> spin =
          m_reels->GetReel(selectReelIndex).GetNode().Get<Slot32_TopReelSpin>()) {
    // 0.15 / 0.3 = 0.5: once either row has landed, the next spin of both starts from half speed
    // and not from rest.
    spin->rampFromShare = m_hasSlowed ? EndSpeed / SlowdownSpeed : 0;
  }
  const ReelFlags flag = ReelFlags{1} << selectReelIndex;
  m_reels->StartSpin(flag);
  const float fullSpeed = SlowdownSpeed * kFramesPerSecond;
  // With the default width of 1.57, 51 fillers at 0.3 * 60 = 18 units a second take about 4.45 s
  // before the stop is asked for.
  co_await Seconds(static_cast<float>(kFillerLaps) * reelWidth / fullSpeed);
  m_reels->StopSpin(ReelStop{.reelIndexFlag = flag});
  // Holds the caller until the rows are at rest, since `DoChangeWild` and `DoMoreFreespin` read
  // the landed symbols.
  co_await While([this] { return m_reels->IsSpin(); });
  m_hasSlowed = true;
}

// ---- The sequence on the machine

void Slot32::SetTopDim(Top_Dim_State state) {
  if (TopReel_Dim) {
    for (Node* child : TopReel_Dim->Children()) child->SetActive(false);
    const int shown = static_cast<int>(state);
    if (shown < TopReel_Dim->ChildCount()) TopReel_Dim->Child(shown).SetActive(true);
  }
  if (!TopReels || TopReels->GetNode().ChildCount() < 3) return;
  Node& window = TopReels->GetNode().Child(1);
  Node& frame = TopReels->GetNode().Child(2);
  const bool bottom = state == Top_Dim_State::BOTTOM;
  window.SetLocalPosition(bottom ? Vec3{0, 0.6f, 0} : Vec3{0, 0, 0});
  frame.SetLocalPosition(bottom ? Vec3{0, -0.315f, 0} : Vec3{0, 0.93f, 0});
}

std::optional<std::array<int, Slot32::kColumns>> Slot32::TopStopsOf(const Extras& extras,
                                                                    int first) {
  std::array<int, kColumns> stops{};
  for (int c = 0; c < kColumns; ++c) {
    if (!extras.Has(first + c)) return std::nullopt;
    const int64_t id = extras[first + c];
    // Checked before the narrowing to `int`, which would cut 4294969344 to 2048 and let it pass as
    // a wild. One bad cell rejects the whole row. The empty cell is tested apart because
    // `IsTopSymbol` refuses it.
    if (id != QUILLANDER_TOP_NON && !IsTopSymbol(id)) return std::nullopt;
    stops[c] = static_cast<int>(id);
  }
  return stops;
}

bool Slot32::IsTopSymbol(int64_t id) {
  // `TopStopsOf` refuses a row that holds an id left out of this list, so a new top symbol has to
  // be added here as well.
  static constexpr int64_t kTopSymbols[] = {
      QUILLANDER_TOP_WILD1, QUILLANDER_TOP_WILD2, QUILLANDER_TOP_WILD3, QUILLANDER_TOP_WILD5,
      QUILLANDER_TOP_DSK,   QUILLANDER_TOP_FS3,   QUILLANDER_TOP_FS5,   QUILLANDER_TOP_BLK};
  return std::ranges::find(kTopSymbols, id) != std::end(kTopSymbols);
}

int Slot32::ExtraSpinsOf(const std::array<int, kColumns>& moreStops,
                         const std::array<int, kColumns>& checkReelSymbols) {
  int count = 0;
  // `moreStops` is in column order, `checkReelSymbols` is mirrored. Discs above columns 1 and 3
  // set entries 3 and 1; a 3-spin lantern over column 1 and a 5-spin one over column 3 then give
  // 8, while one over column 0 adds nothing.
  for (int c = 0; c < kColumns; ++c) {
    if (checkReelSymbols[kColumns - 1 - c] != QUILLANDER_TOP_DSK) continue;
    if (moreStops[c] == QUILLANDER_TOP_FS3) count += 3;
    if (moreStops[c] == QUILLANDER_TOP_FS5) count += 5;
  }
  return count;
}

// An answer whose `extras` are too short for a row, or hold an id there that is no top symbol,
// shows no top rows; `QUILLANDER_TOP_NON` is an empty cell of a row that is shown. The spin's coins
// are credited either way.
Routine Slot32::StartSpinTopReel() {
  // Cleared before the early return, so a spin without top rows does not inherit the last one's
  // second row.
  isMoreSpin = false;
  const Extras extras = model->spinResult->extras;
  const std::optional<std::array<int, kColumns>> first = TopStopsOf(extras, 0);
  if (!first || !TopReels) co_return;

  Reel& lastReel = m_ReelController->GetReel(kColumns - 1);
  for (int row = 0; row < kRows; ++row) {
    Symbol& symbol = lastReel.GetSymbol(row);
    if (symbol.ID() != QUILLANDER_DSK) continue;
    symbol.SetState(SymbolState::HIT);
    PlaySound("DiscSpinOnSFX");
    co_await Seconds(2);
    symbol.SetState(SymbolState::APPEAR);
    break;
  }

  for (int c = 0; c < kColumns; ++c) {
    // Both arrays are mirrored: the cell for column 0 goes to entry 4, which `ReelSpin` lands
    // above column 0. `CheckReelSymbols` keeps the first row's discs while the second row reuses
    // `StopReelSymbols`.
    StopReelSymbols[kColumns - 1 - c] = (*first)[c];
    const bool disc = (*first)[c] == QUILLANDER_TOP_DSK;
    CheckReelSymbols[kColumns - 1 - c] = disc ? QUILLANDER_TOP_DSK : 0;
    if (disc) isMoreSpin = true;
  }
  std::optional<std::array<int, kColumns>> more;
  if (isMoreSpin) more = TopStopsOf(extras, kMoreStopsAt);
  if (isMoreSpin && !more) {
    // Without its stops the second row cannot be raised.
    isMoreSpin = false;
    // The first row still spins and shows its discs, but nothing acts on them later.
    CheckReelSymbols.fill(0);
  }

  SetTopDim(Top_Dim_State::TOP);
  if (TopEffect) TopEffect->Play("down_Eff", /*loop=*/true);
  PlaySound("DiscSpinSFX");
  co_await Inline(TopReels->ReelSpin(TOP_SPIN_REEL, StopReelSymbols, model->isFreeSpin.Get()));
  co_await Seconds(1.2f);
  StopSound("DiscSpinSFX");
  PlaySound("DiscSpinStopSFX");
  co_await Seconds(0.3f);

  if (TopEffect) TopEffect->ClearTracks();
  co_await Inline(DoChangeWild(TOP_SPIN_REEL));
  if (!isMoreSpin) co_return;

  for (int c = 0; c < kColumns; ++c) {
    if (CheckReelSymbols[kColumns - 1 - c] == QUILLANDER_TOP_DSK && c < std::ssize(TopUpEffect)) {
      PlayEffect(TopUpEffect[c], "eff3", false);
    }
    StopReelSymbols[kColumns - 1 - c] = (*more)[c];
  }
  PlaySound("ExpandWildSymbolSFX");
  co_await Seconds(1.6f);

  for (int c = 0; c < kColumns; ++c) {
    if (CheckReelSymbols[kColumns - 1 - c] != QUILLANDER_TOP_DSK) continue;
    if (c < std::ssize(TopUpEffect) && TopUpEffect[c]) TopUpEffect[c]->SetNodeActive(false);
    if (TopMoreEffect && c < TopMoreEffect->ChildCount()) TopMoreEffect->Child(c).SetActive(true);
  }
  if (const Ref<Node> row = TopReels->GetReelObject(TOP_SPIN_REEL)) {
    row->SetLocalPosition({0, -0.7f, -11});
  }
  if (const Ref<Node> row = TopReels->GetReelObject(TOP_MORE_REEL)) {
    row->SetActive(true);
    row->SetLocalPosition({0, 0.53f, -10});
  }
  if (TopUpBG) TopUpBG->SetActive(true);
  if (TopEffect) TopEffect->Play("up");
  co_await Seconds(0.1f);

  PlaySound("DiscChangeSFX");
  SetTopDim(Top_Dim_State::BOTTOM);
  co_await Seconds(0.3f);

  if (TopEffect) TopEffect->Play("up_Eff", /*loop=*/true);
  PlaySound("DiscSpinSFX");
  co_await Inline(TopReels->ReelSpin(TOP_MORE_REEL, StopReelSymbols, model->isFreeSpin.Get()));
  co_await Seconds(1.2f);
  StopSound("DiscSpinSFX");
  PlaySound("DiscSpinStopSFX");
  co_await Seconds(0.3f);

  // Wilds come before the free spins, so the reels have already changed when the extra popup
  // opens.
  co_await Inline(DoChangeWild(TOP_MORE_REEL));
  co_await Inline(DoMoreFreespin());
}

Routine Slot32::DoChangeWild(int selectReelIndex) {
  const std::vector<Ref<Symbol>> top = TopReels->GetSymbolReel(selectReelIndex);
  std::array<bool, kColumns> changes{};
  std::array<int, kColumns> ids{};
  bool anyWild = false;
  for (int c = 0; c < kColumns && c < std::ssize(top); ++c) {
    const int id = top[c]->ID();
    if (!IsTopWild(id)) continue;
    anyWild = true;
    // A wild in the first row acts on its column in any case, one in the second row only over a
    // disc of the first. Above column 1, that disc is entry 3 of `CheckReelSymbols`.
    const bool qualifies = selectReelIndex == TOP_SPIN_REEL ||
                           CheckReelSymbols[kColumns - 1 - c] == QUILLANDER_TOP_DSK;
    if (!qualifies) continue;
    changes[c] = true;
    ids[c] = id;
    if (c < std::ssize(TopUpEffect)) {
      PlayEffect(TopUpEffect[c], selectReelIndex == TOP_SPIN_REEL ? "eff1" : "eff2", false);
    }
  }
  // A wild that changes no column counts here too, so its row still takes the sound and the waits:
  // 0.88 + 3 * 0.12 + 1.5 = 2.74 s.
  if (!anyWild) co_return;

  PlaySound("ExpandWildSymbolSFX");
  co_await Seconds(0.88f);
  co_await Inline(ChangeColumnsToWild(changes, ids));
  co_await Seconds(1.5f);
}

// Row by row from the top, the columns under a wild take its id.
Routine Slot32::ChangeColumnsToWild(std::array<bool, kColumns> changes,
                                    std::array<int, kColumns> ids) {
  for (int row = kRows - 1; row >= 0; --row) {
    for (int c = 0; c < kColumns; ++c) {
      if (!changes[c]) continue;
      // The reel symbol takes the lantern's own id, so the different wilds stay distinct on the
      // reels.
      m_ReelController->GetReel(c).SetSymbol(row, ids[c]).SetState(SymbolState::ETC_1);
    }
    co_await Seconds(0.12f);
  }
}

Routine Slot32::DoMoreFreespin() {
  const std::vector<Ref<Symbol>> top = TopReels->GetSymbolReel(TOP_MORE_REEL);
  std::array<int, kColumns> shown{};
  for (int c = 0; c < kColumns && c < std::ssize(top); ++c) shown[c] = top[c]->ID();
  const int count = ExtraSpinsOf(shown, CheckReelSymbols);
  if (count == 0) {
    co_await NextFrame();
    co_return;
  }
  // Set before the popup opens and held until `OpenExtraPopup` returns, so it marks the whole time
  // in which the added spins are announced.
  isExtra = true;
  for (int c = 0; c < kColumns; ++c) {
    const bool award = shown[c] == QUILLANDER_TOP_FS3 || shown[c] == QUILLANDER_TOP_FS5;
    // The same test as in `ExtraSpinsOf`, so no effect plays for a lantern that was not counted.
    if (award && CheckReelSymbols[kColumns - 1 - c] == QUILLANDER_TOP_DSK &&
        c < std::ssize(TopUpEffect)) {
      PlayEffect(TopUpEffect[c], "eff4", false);
    }
  }
  _freespinCount = count;
  PlaySound("MorePopupSFX");
  co_await Seconds(1.4f);
  co_await Inline(OpenExtraPopup());
  isExtra = false;
  co_await NextFrame();
}

// Puts the rows back after `StartSpinTopReel` has raised the second: the first goes from y -0.7 to
// 0, the second from 0.53 to 1.23 and off. The "down" animation gets 0.4 s before the loop takes
// over.
Routine Slot32::DoDownReel() {
  isMoreSpin = false;
  if (TopReels) {
    if (const Ref<Node> row = TopReels->GetReelObject(TOP_SPIN_REEL)) {
      row->SetLocalPosition({0, 0, -10});
    }
    if (const Ref<Node> row = TopReels->GetReelObject(TOP_MORE_REEL)) {
      row->SetLocalPosition({0, 1.23f, -9});
      row->SetActive(false);
    }
  }
  if (TopUpBG) TopUpBG->SetActive(false);
  if (TopEffect) TopEffect->Play("down");
  co_await Seconds(0.4f);
  if (TopEffect) TopEffect->Play("Eff", /*loop=*/true);
}

}  // namespace lumora
