// The bonus spin's reels: their strips, their spin and the module that carries them.

#include "games/slot41/slot41_bonus_reel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "games/slot41/slot41.h"
#include "platform/animation/skeleton.h"
#include "platform/render/renderer.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/engine/displays/highlight_panel.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kUp = 1;
constexpr int kBlock = Slot41_BonuspinReelStripsHelper::kBlock;
constexpr int kMiddleReel = 1;      // Of the bonus reels; it stands over main reel 2.
constexpr int kHitsOfMainReel = 1;  // Bonus reel k shows the cells of main reel k + 1.

constexpr float kLayerUpAfter = 0.1f;
// The bonus layer is drawn over the main reels during a bonus spin, and behind them otherwise.
constexpr int kInFrontOrder = 50;
constexpr int kBehindOrder = -300;
constexpr float kMegaHitHold = 2.3f;
constexpr float kNoMegaHitHold = 0.3f;
constexpr int kLandedMegaSubIndex = 1;

int BaseOf(int id) { return id & Slot41::MORVANTH_MEGABASE; }
bool IsTopPiece(int id) { return (id & Slot41::MORVANTH_MEGAROW_0) != 0; }
// Low symbols are never mega: their pieces are plain ids.
int PieceOf(int base, int row) {
  return base >= Slot41::MORVANTH_MID1 ? base | (Slot41::MORVANTH_MEGAROW_0 << row) : base;
}

}  // namespace

LUMORA_COMPONENT(Slot41_VerticalBonuspin);
LUMORA_COMPONENT(Slot41_BonuspinReel);

// ---- Strips

void Slot41_BonuspinReelStripsHelper::Init(
    const SharedList<SlotDataReelStrips>& reelStripsList,
    const SharedList<SlotDataMysterySymbols>& mysterySymbolsList, std::string defaultMode) {
  m_strips.Init(reelStripsList, mysterySymbolsList, std::move(defaultMode));
}

ReelStrips Slot41_BonuspinReelStripsHelper::CreateReelStrips(int reelIndex) const {
  return AppendReelStrips({reelIndex, 0, {}}, /*findAndMerge=*/true);
}

ReelStrips Slot41_BonuspinReelStripsHelper::CreateReelStrips(
    int reelIndex, const SharedList<int>& symbolIdList) const {
  std::vector<ReelStripsSymbolInfo> column;
  for (const int id : symbolIdList) column.insert(column.begin(), EntryOf(id));
  return AppendReelStrips({reelIndex, 0, column}, /*findAndMerge=*/true);
}

// The column R stands at the front, bottom row first. Where the mode's strip E holds it, the strip
// goes on as E does after it. Elsewhere a random block follows, and the mega symbols that R cuts
// at its top and at its foot are finished above and below it.
ReelStrips Slot41_BonuspinReelStripsHelper::AppendReelStrips(ReelStrips reelStrips,
                                                             bool findAndMerge) const {
  const SharedList<SharedList<int>> modeStrips = GetReelStripIdListWithMode(mode());
  const SharedList<int> strip = modeStrips.Get(reelStrips.reelIndex);
  SharedList<ReelStripsSymbolInfo>& entries = reelStrips.reelStripsSymbolInfoList;
  const int length = strip.size();
  if (length == 0) return reelStrips;
  const auto append = [&](int id) { entries.push_back(EntryOf(id)); };
  const auto appendFrom = [&](int first, int count) {
    for (int i = 0; i < count; ++i) append(strip[(first + i) % length]);
  };
  if (!findAndMerge) {
    appendFrom(0, length);
    return reelStrips;
  }

  const int size = entries.size();
  std::optional<int> start;
  if (size > 0) {
    int matched = 0;
    for (int i = 0; i < length && !start; ++i) {
      if (strip[i] == entries[matched].id) {
        if (++matched == size) start = (i + 1) % length;
      } else {
        matched = 0;
      }
    }
    if (!start && matched > 0) {
      bool wraps = true;
      for (int i = 0; i < size - matched && wraps; ++i) {
        wraps = i < length && strip[i] == entries[matched + i].id;
      }
      if (wraps) start = size - matched;
    }
  }

  // The run at the top of the column, and the symbol below it.
  int run = 0;
  int runBase = 0;
  int belowBase = 0;
  for (int i = size - 1; i >= 0; --i) {
    const int id = entries[i].id;
    if (run == 0) {
      runBase = BaseOf(id);
      run = 1;
    } else if (BaseOf(id) == runBase && !IsTopPiece(id)) {
      ++run;
    } else {
      belowBase = BaseOf(id);
      break;
    }
  }

  if (start) {
    appendFrom(*start, std::max(length - size, 0));
    return reelStrips;
  }
  const int block = Random::Range(0, length / kBlock);
  for (int k = size - run - 1; k >= 0; --k) append(PieceOf(runBase, k));
  appendFrom(kBlock * block, std::max(length - size, 0));
  const int cut = run % kBlock;
  if (belowBase != 0 && cut != 0 && cut != size) {
    for (int k = size - 1; k >= size - cut; --k) append(PieceOf(belowBase, k));
  }
  return reelStrips;
}

// ---- The spin of a bonus reel

void Slot41_VerticalBonuspin::Bind(Binder& b) {
  VerticalSpin::Bind(b);
  b.Field("m_ReduceDuration", m_ReduceDuration);
  b.Field("m_EndSpeed", m_EndSpeed);
  b.Field("m_ReduceCurve", m_ReduceCurve);
}

void Slot41_VerticalBonuspin::CreateDefaultSymbols() {
  ReelStrips strip = m_Reel->GetReelStrips();
  for (int i = 0; i < strip.length(); ++i) {
    ReelStripsSymbolInfo entry = strip.GetInfo(i);
    if (!Slot41::IsMegaPiece(entry.id)) continue;
    entry.id = BaseOf(entry.id);
    strip.SetInfo(i, entry);
  }
  VerticalSpin::CreateDefaultSymbols();
}

// From full speed to the end speed over `m_ReduceDuration`.
float Slot41_VerticalBonuspin::FullSpinSpeed(float elapsed) const {
  const float share =
      m_ReduceDuration > 0 ? std::clamp(elapsed / m_ReduceDuration, 0.0f, 1.0f) : 1.0f;
  const float full = std::abs(m_SpinSpeed);
  const float speed = full - m_ReduceCurve.Evaluate(share) * (full - m_EndSpeed);
  return m_GlobalDir == kUp ? speed : -speed;
}

SymbolState Slot41_VerticalBonuspin::MegaStateOf(int stripIndex, SymbolState state) const {
  const int origin = m_Reel->GetReelStrips().GetInfo(stripIndex).originID;
  if (origin <= Slot41::MORVANTH_MEGABASE) return state;
  const bool bottom = (origin & Slot41::MORVANTH_MEGAROW_3) != 0;
  return bottom && m_Reel->index() == kMiddleReel ? SymbolState::ETC_2 : SymbolState::ETC_1;
}

SymbolState Slot41_VerticalBonuspin::IncomingState(const Symbol& symbol, SymbolState state) const {
  return MegaStateOf(symbol.reelStripsIndex, state);
}

void Slot41_VerticalBonuspin::SetMegaSymbolState(Symbol& symbol, SymbolState state, int subIndex) {
  symbol.SetState(MegaStateOf(symbol.reelStripsIndex, state), subIndex);
}

// The symbols keep their looks; the run of the stop's symbol is counted for the landing.
void Slot41_VerticalBonuspin::BeginSlowdown() {
  const ReelStrips strip = m_Reel->GetReelStrips();
  m_runLength = 0;
  int base = 0;
  for (int i = strip.stopSymbolIndex; i < strip.length(); ++i) {
    const int origin = strip.GetInfo(i).originID;
    if (m_runLength == 0) {
      base = BaseOf(origin);
    } else if (BaseOf(origin) != base || (origin & Slot41::MORVANTH_MEGAROW_3) != 0) {
      break;
    }
    ++m_runLength;
  }
}

// Runs on at the last speed until a block of the strip begins, then places the target there. A stop
// inside a mega symbol first takes, below the answer's rows, the entries that stand level with it
// at the current block, so that what comes in before the target matches what follows it.
Task<std::optional<VerticalSpin::Landing>> Slot41_VerticalBonuspin::SeekTarget() {
  const int subIndex = GetSubIndex(SymbolState::SPIN);
  // A spin that has slowed to nothing searches at full speed: at none it would never stop.
  float speed = FullSpinSpeed(m_FullSpinTime);
  if (speed * static_cast<float>(m_GlobalDir) <= 0) speed = CalcSpinSpeed(m_GlobalDir);
  const int rows = m_Reel->activeSymbolCount();
  float searchTime = 0;
  std::optional<float> distance;
  while (m_SpinState == SpinState::SlowdownState) {
    if (distance) {
      const float duration = CalcDurationForForceStop(m_SlowdownSpinDuration);
      co_return Landing{*distance, duration - m_OverTime - searchTime};
    }
    for (int moves = 0; moves <= m_Reel->symbolCount(); ++moves) {
      if (Scroll(speed, subIndex) == 0) break;
      if (m_Reel->GetReelStripsCurrentIndex() % rows != 0) {
        // A pass repeated within the frame takes a frame's time from the landing, as every pass.
        searchTime += Clock::SmoothDelta();
        continue;
      }
      if (m_runLength != 0 && m_runLength != rows) {
        ReelStrips strip = m_Reel->GetReelStrips();
        const int current = strip.GetCurrentIndex();
        const int target = TargetStripIndex();
        for (int i = m_runLength - rows; i < m_runLength; ++i) {
          // The answer's own rows are what the reel lands on: the copy never writes over them.
          if (strip.CalcIndex(target + i - strip.stopSymbolIndex) < rows) continue;
          ReelStripsSymbolInfo entry = strip.GetInfo(target + i);
          const ReelStripsSymbolInfo source = strip.GetInfo(current + i);
          entry.id = source.id;
          entry.originID = source.originID;
          strip.SetInfo(target + i, entry);
        }
      }
      distance = PlaceTarget();
      Symbol& placed = m_Reel->GetSymbolIncludeExtraSymbols(
          m_GlobalDir == kUp ? 0 : m_Reel->SymbolListCount() - 1);
      SetMegaSymbolState(placed, SymbolState::SPIN, subIndex);
      break;
    }
    searchTime += Clock::SmoothDelta();
    co_await NextFrame();
  }
  co_return std::nullopt;
}

int Slot41_VerticalBonuspin::TargetStripIndex() const {
  const int stop = m_Reel->GetReelStripsStopSymbolIndex();
  const int extra = m_Reel->extraSymbolCount();
  const int first = m_GlobalDir == kUp ? stop + extra - 1 : stop - extra;
  return first + (m_IsNudge ? m_NudgeIndex : 0);
}

Routine Slot41_VerticalBonuspin::Land(Landing landing) {
  return ApproachAndOvershoot(landing, m_SlowdownSpinCurve);
}

// ---- The module

void Slot41_BonuspinReel::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("NormalReelBG", NormalReelBG);
  b.Field("RespinBG", RespinBG);
  b.Field("RespinIntro", RespinIntro);
  b.Field("RespinReel", RespinReel);
  b.Field("WildSymbolL", WildSymbolL);
  b.Field("WildSymbolR", WildSymbolR);
  b.Field("RespinReelController", RespinReelController);
  b.Field("BonusReelStrip", BonusReelStrip);
  b.Field("SuperBonusReelStrip", SuperBonusReelStrip);
  b.Field("BonusIntroSFX", BonusIntroSFX);
  b.Field("SuperBonusIntroSFX", SuperBonusIntroSFX);
  b.Field("BonusSpinReelSFX", BonusSpinReelSFX);
  b.Field("BonusSpinStopReelSFX", BonusSpinStopReelSFX);
  b.Field("MegaSymbolHit_HIGH1_SFX", MegaSymbolHit_HIGH1_SFX);
  b.Field("MegaSymbolHit_HIGH2_SFX", MegaSymbolHit_HIGH2_SFX);
  b.Field("MegaSymbolHit_HIGH3_SFX", MegaSymbolHit_HIGH3_SFX);
  b.Field("MegaSymbolHit_HIGH4_SFX", MegaSymbolHit_HIGH4_SFX);
}

void Slot41_BonuspinReel::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  if (const Ref<Slot41> machine = slot.As<Slot41>()) SetUp(*machine);
}

void Slot41_BonuspinReel::SetUp(Slot41& machine) {
  m_machine = machine;
  if (m_isSetUp || !RespinReelController) return;
  m_isSetUp = true;
  reelPosition = GetNode().LocalPosition().z;
  if (NormalReelBG) normalReelBGPosition = NormalReelBG->LocalPosition().z;
  if (RespinBG) respinBGPosition = RespinBG->LocalPosition().z;
  if (WildSymbolL) wildSymbolPosY_left = WildSymbolL->GetNode().LocalPosition().y;
  if (WildSymbolR) wildSymbolPosY_right = WildSymbolR->GetNode().LocalPosition().y;
  m_HighlightPanelArray = GetNode().GetAllInChildren<HighlightPanel>(Inactive::Include);

  SharedList<SlotDataReelStrips> definitions;
  definitions.push_back({.id = "bonus", .symbolIdList = {BonusReelStrip}});
  definitions.push_back({.id = "superbonus", .symbolIdList = {SuperBonusReelStrip}});
  m_ReelStripsHelper.Init(definitions, {}, "bonus");
  ReelStrips strip = m_ReelStripsHelper.CreateReelStrips(0);
  strip.Jump(kBlock * Random::Range(0, strip.length() / kBlock));
  // Until the first bonus result the three reels share this one strip.
  for (int i = 0; i < RespinReelController->GetCount(); ++i) {
    ReelStrips shared = strip;
    shared.reelIndex = i;
    RespinReelController->GetReel(i).SetReelStrips(shared);
  }
  RespinReelController->Init();
  RespinReelController->onEnd.Subscribe(this, &Slot41_BonuspinReel::OnReelEndHandler);
  Hide();
}

void Slot41_BonuspinReel::OnDestroy() {
  if (RespinReelController) RespinReelController->onEnd.Unsubscribe(this);
  SlotUIModule::OnDestroy();
}

void Slot41_BonuspinReel::Reset(Vec2 leftWildPos, Vec2 rightWildPos,
                                const std::optional<SpinResult>& spinResult) {
  for (const Ref<Skeleton>& part : {RespinIntro, RespinReel, WildSymbolL, WildSymbolR}) {
    if (part) part->GetNode().SetActive(true);
  }
  SetActiveBG(true);
  wildSymbolCount = GetWildSymbol(spinResult);
  if (RespinIntro) RespinIntro->Play(IsSuper() ? "win1" : "win2");
  reelIntroAniTime = 0;
  if (RespinReel) {
    RespinReel->Play("win");
    RespinReel->QueueLoop("loop");
    reelIntroAniTime = RespinReel->LengthOf("win");
    RespinReel->SetAlpha(0);
  }
  // The figures rise from the wilds of the outer reels to where they rest beside the bonus reels.
  const auto raise = [this](const Ref<Skeleton>& wild, float wildY, float restY) {
    if (!wild) return;
    Node& node = wild->GetNode();
    KillTweens(node);
    const Vec3 at = node.LocalPosition();
    node.SetLocalPosition({at.x, wildY + restY, at.z});
    MoveYTo(node, restY, reelIntroAniTime);
  };
  raise(WildSymbolL, leftWildPos.y, wildSymbolPosY_left);
  raise(WildSymbolR, rightWildPos.y, wildSymbolPosY_right);
  MatchMainReelSymbols(spinResult);
  ResetSymbols(true);
}

void Slot41_BonuspinReel::StartSpin() {
  m_spin.Stop();
  m_spin = StartRoutine(SpinCoroutine());
}

// The reels run for five seconds and stop together. They wait past that for the answer's strip, so
// that they never land on the strip of an earlier spin.
Routine Slot41_BonuspinReel::SpinCoroutine() {
  m_hasResultStrip = false;
  SetDepths(/*inFront=*/true);
  PlaySFX(IsSuper() ? SuperBonusIntroSFX : BonusIntroSFX);
  PlaySFX(BonusSpinReelSFX);
  RespinReelController->StartSpin();

  co_await Seconds(kLayerUpAfter);
  if (RespinReel) RespinReel->SetAlpha(1);
  SetDepth(NormalReelBG, normalReelBGPosition);
  if (NormalReelBG) NormalReelBG->SetActive(false);
  co_await Seconds(reelIntroAniTime - kLayerUpAfter);
  for (const Ref<Skeleton>& wild : {WildSymbolL, WildSymbolR}) {
    if (!wild) continue;
    wild->Play("bonusIntro");
    wild->QueueLoop("bonusLoop");
  }
  co_await Seconds(kBonusSpinSeconds - reelIntroAniTime);
  co_await Until([this] { return m_hasResultStrip; });
  RespinReelController->StopSpin(/*forceStop=*/true);
  co_await NextFrame();
}

void Slot41_BonuspinReel::OnSpinHandler(const SpinResult& result) {
  SetReelStrip(result.symbols.Get(kHitsOfMainReel), IsSuper() ? "superbonus" : "bonus");
}

void Slot41_BonuspinReel::SetReelStrip(const SharedList<int>& symbols, const std::string& mode) {
  m_ReelStripsHelper.SetMode(mode);
  ReelStrips built = m_ReelStripsHelper.CreateReelStrips(0, symbols);
  for (ReelStripsSymbolInfo& entry : built.reelStripsSymbolInfoList) {
    if (Slot41::IsMegaPiece(entry.id)) entry.id = BaseOf(entry.id);
  }
  // Each reel has its own copy of the entries, and all three stop on the same one.
  for (int i = 0; i < RespinReelController->GetCount(); ++i) {
    SharedList<ReelStripsSymbolInfo> own;
    for (const ReelStripsSymbolInfo& entry : built.reelStripsSymbolInfoList) own.push_back(entry);
    ReelStrips strip(i, built.stopSymbolIndex, own);
    strip.Jump(RespinReelController->GetReel(i).GetReelStripsCurrentIndex());
    RespinReelController->GetReel(i).SetReelStrips(strip);
  }
  m_hasResultStrip = true;
}

void Slot41_BonuspinReel::Hide() {
  SetActiveBG(false);
  SetDepths(/*inFront=*/false);
  if (NormalReelBG) NormalReelBG->SetActive(true);
  ResetSymbols(true);
  for (const Ref<Skeleton>& part : {RespinIntro, RespinReel, WildSymbolL, WildSymbolR}) {
    if (!part) continue;
    part->ClearTracks();
    part->SetToSetupPose();
    part->GetNode().SetActive(false);
  }
}

void Slot41_BonuspinReel::SetDepth(const Ref<Node>& node, float z) {
  if (!node) return;
  const Vec3 at = node->LocalPosition();
  node->SetLocalPosition({at.x, at.y, z});
}

// Brought to the front, the layer is also drawn over the main reels.
void Slot41_BonuspinReel::SetDepths(bool inFront) {
  SetDepth(RespinBG, inFront ? -respinBGPosition : respinBGPosition);
  SetDepth(GetNode(), inFront ? -reelPosition : reelPosition);
  SetDepth(NormalReelBG, inFront ? -2 - reelPosition : normalReelBGPosition);
  if (const Ref<SortingGroup> group = GetNode().Get<SortingGroup>()) {
    group->sortingOrder = inFront ? kInFrontOrder : kBehindOrder;
  }
}

bool Slot41_BonuspinReel::IsInFront() const {
  const Ref<SortingGroup> group = GetNode().Get<SortingGroup>();
  return group && group->sortingOrder == kInFrontOrder;
}

void Slot41_BonuspinReel::SetActiveBG(bool bActive) {
  if (RespinBG && RespinBG->IsActiveSelf() != bActive) RespinBG->SetActive(bActive);
}

void Slot41_BonuspinReel::MatchMainReelSymbols(const std::optional<SpinResult>& spinResult) {
  if (!spinResult || !RespinReelController) return;
  const SharedList<SharedList<int>> columns = spinResult->symbols;
  for (int main = 1; main + 1 < columns.size(); ++main) {
    const int bonus = main - 1;
    if (bonus >= RespinReelController->GetCount()) break;
    Reel& reel = RespinReelController->GetReel(bonus);
    const SharedList<int> column = columns[main];
    for (int j = 0; j < column.size(); ++j) {
      const int row = column.size() - 1 - j;
      if (row < 0 || row >= reel.activeSymbolCount()) continue;
      int id = BaseOf(column[j]);
      // A placeholder shows what the main reel drew for it.
      if (id == 0 || column[j] == Slot41::MORVANTH_QM2) {
        id = m_machine ? m_machine->reelController()->GetReel(main).GetSymbol(row).ID() : id;
      }
      reel.SetSymbol(row, id);
    }
  }
  for (const Ref<Reel>& reel : RespinReelController->Reels()) reel->spin()->ForceUpdateSymbolsPos();
}

int Slot41_BonuspinReel::GetWildSymbol(const std::optional<SpinResult>& spinResult) {
  if (!spinResult) return 0;
  int wilds = 0;
  for (const SharedList<int>& column : spinResult->symbols) {
    wilds += static_cast<int>(std::ranges::count(column, Slot41::MORVANTH_WILD));
  }
  return wilds;
}

void Slot41_BonuspinReel::ResetSymbols(bool hideHighlightSymbols) {
  if (RespinReelController) {
    RespinReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL,
                                                    /*ignoreStickySymbols=*/true);
  }
  if (hideHighlightSymbols) HideHighlightPanel();
}

void Slot41_BonuspinReel::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols,
                                     int stateIndex, int otherIndex, bool ignoreStickySymbols) {
  if (!hitIndexList || IsSpin()) return;
  bool anyHit = false;
  for (int k = 0; k < RespinReelController->GetCount(); ++k) {
    const std::vector<int> rows = hitIndexList.Get(k + kHitsOfMainReel);
    anyHit = anyHit || !rows.empty();
    RespinReelController->GetReel(k).SetAllSymbolsState(
        rows, SymbolState::HIT, SymbolState::NO_HIT, ignoreStickySymbols, stateIndex, otherIndex);
  }
  if (anyHit) {
    PlayWildAnimation(WildSymbolL, "bonusWin", true);
    PlayWildAnimation(WildSymbolR, "bonusWin", true);
  }
  if (showHighlightSymbols) ShowHighlightPanel();
}

void Slot41_BonuspinReel::PlayWildAnimation(const Ref<Skeleton>& wild, std::string_view name,
                                            bool loop) {
  if (wild && wild->GetNode().IsActiveSelf()) wild->Play(name, loop);
}

void Slot41_BonuspinReel::OnReelEndHandler(int reelIndex, Reel& /*reel*/) {
  if (reelIndex != kMiddleReel) return;
  StopSFX(BonusSpinReelSFX);
  PlaySFX(BonusSpinStopReelSFX);
  if (const Ref<Symbol> mega = GetHitHighMegaSymbol()) mega->SetState(SymbolState::ETC_3, 0);
}

Ref<Symbol> Slot41_BonuspinReel::GetHitHighMegaSymbol() const {
  if (!m_machine || !m_machine->model->spinResult || !RespinReelController ||
      RespinReelController->GetCount() <= kMiddleReel) {
    return {};
  }
  const Reel& reel = RespinReelController->GetReel(kMiddleReel);
  Symbol& bottom = reel.GetSymbol(0);
  const int origin = reel.GetReelStrips().GetInfo(bottom.reelStripsIndex).originID;
  if (origin < (Slot41::MORVANTH_HIGH1 | Slot41::MORVANTH_MEGAROW_3)) return {};
  return bottom;
}

// A whole high mega symbol on the middle reel sounds and shines before the pays are shown.
Routine Slot41_BonuspinReel::HitMegaSymbol() {
  if (const Ref<Symbol> mega = GetHitHighMegaSymbol()) {
    const int id = mega->ID();
    if (id & Slot41::MORVANTH_HIGH1) {
      PlaySFX(MegaSymbolHit_HIGH1_SFX);
    } else if (id & Slot41::MORVANTH_HIGH2) {
      PlaySFX(MegaSymbolHit_HIGH2_SFX);
    } else if (id & Slot41::MORVANTH_HIGH3) {
      PlaySFX(MegaSymbolHit_HIGH3_SFX);
    } else if (id & Slot41::MORVANTH_HIGH4) {
      PlaySFX(MegaSymbolHit_HIGH4_SFX);
    }
    mega->SetState(SymbolState::ETC_3, kLandedMegaSubIndex);
    co_await Seconds(kMegaHitHold);
    co_return;
  }
  co_await Seconds(kNoMegaHitHold);
  ResetSymbols(false);
}

void Slot41_BonuspinReel::StartLoopHitSymbolsAndDrawPaylines() {
  if (!m_machine || !m_machine->model->spinResult) return;
  StopLoopHitSymbolsAndDrawPaylines();
  m_HitSymbolsAndDrawPaylinesSeq = StartRoutine(HitSymbolsAndDrawPaylinesSequence(
      m_machine->symbolAnimationTime,
      m_machine->hitSymbolsAllType == ResultHitSymbolsAllType::PAYLINES,
      /*showHighlightPanel=*/true));
}

Routine Slot41_BonuspinReel::StartLoopHitSymbolsAndDrawPaylinesDelay(float delay) {
  co_await Seconds(delay);
  StartLoopHitSymbolsAndDrawPaylines();
}

void Slot41_BonuspinReel::StopLoopHitSymbolsAndDrawPaylines() {
  std::exchange(m_HitSymbolsAndDrawPaylinesSeq, {}).Stop();
}

// Each pay of the result in turn, over and over; a pass over a pay that is not shown still takes a
// frame.
Routine Slot41_BonuspinReel::HitSymbolsAndDrawPaylinesSequence(float delay,
                                                               bool ignoreNotExistLines,
                                                               bool showHighlightPanel) {
  for (int next = 0;; ++next) {
    if (!m_machine || !m_machine->model->spinResult) co_return;
    const SharedList<PaylineHitInfo> pays = m_machine->model->spinResult->paylineHitDataList;
    if (pays.empty()) co_return;
    if (!pays.Has(next)) next = 0;
    const PaylineHitInfo pay = pays[next];
    if (pay.line < 0 && ignoreNotExistLines) {
      co_await NextFrame();
      continue;
    }
    ResetSymbols(false);
    HitSymbols(pay.reelPositionList, showHighlightPanel, 0, 0, /*ignoreStickySymbols=*/false);
    co_await Seconds(delay);
  }
}

void Slot41_BonuspinReel::ShowHighlightPanel() {
  for (const Ref<HighlightPanel>& panel : m_HighlightPanelArray) {
    if (panel) panel->Show();
  }
}

void Slot41_BonuspinReel::HideHighlightPanel() {
  for (const Ref<HighlightPanel>& panel : m_HighlightPanelArray) {
    if (panel) panel->Hide();
  }
}

bool Slot41_BonuspinReel::IsSpin() const {
  return RespinReelController && RespinReelController->IsSpin();
}

}  // namespace lumora
