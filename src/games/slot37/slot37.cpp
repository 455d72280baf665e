/*
 * Turns server-marked cells wild during a spin: clovers gather over the reels, fly to the cells
 * and leave wild symbols there. The event starts from OnSpinHandler while the reels turn, or from
 * ResultState once they have stopped, and both go through PlayWildAnimation. While
 * _isPlayingCloverEvent is set, StopSpin holds the reels back, so the flag has to be cleared
 * before the event stops them. Laid wilds sit on the clover layer until their reel slows down or
 * ResultState has written the wilds into the reels. Clovers move from a free pool into flights and
 * back, and the per-column counts last until the next spin.
 */
#include "games/slot37/slot37.h"

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot37/slot37_popups.h"
#include "games/slot37/slot37_reel_acc_effect.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/engine/symbols/symbol_manager.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kSpinSounds = 3;
constexpr float kResolutionCheckSeconds = 0.3f;
constexpr float kSmallScreenSize = 0.85f;  // Of the event on a 4:3 screen.

// The character that may open the event.
constexpr float kWhistleAfter = 0.66f;
constexpr float kCharacterAfterWhistle = 1.24f;
// The intro, and the shine over it.
constexpr float kShineAfter = 0.6f;
// Together with the wait before the shine this makes one second from the start of the intro to the
// first clover; both animations stay up until the clovers fly off.
constexpr float kIntroAfterShine = 0.4f;

// The clovers come in small from above the reels and gather there, a column of cells to a group,
// each row of the group as the cells' rows; then each flies to its cell.
constexpr Vec3 kCloverEntry{0, 4.4f, -10};
constexpr float kCloverEntryScale = 0.3f;
constexpr float kGroupSpacing = 1.13f;
constexpr float kGroupNudge = 0.02f;
constexpr float kGroupRowsDrop = 0.36f;
constexpr float kGatherSeconds = 0.5f;
constexpr float kGatherShrink = 0.2f;
constexpr float kCloverStagger = 0.02f;
constexpr float kGatheredFor = 1.5f;
constexpr float kLandSeconds = 0.3f;
constexpr float kAfterLandingStart = 0.85f;
constexpr float kAfterLandingSound = 1.2f;
// Far longer than the 2.05 seconds (0.85 + 1.2) that AnimateClover waits after starting the
// flights, so the landed clovers are still out when ApearWildSymbols clears them.
constexpr float kCloversStayUntilReturned = 60;
constexpr float kWildLaidAfter = 0.2f;
constexpr float kCloverZ = -10;

constexpr int kJackpotBucks = 5;  // Passed to the jackpot's popup, which does not read it.

}  // namespace

LUMORA_COMPONENT(Slot37);

void Slot37::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_reelAccEff", _reelAccEff);
  b.Field("_animLeftChar", _animLeftChar);
  b.Field("_animRightChar", _animRightChar);
  b.Field("_animShine", _animShine);
  b.Field("_animIntro", _animIntro);
  b.Field("_cloversPool", _cloversPool);
  b.Field("_cloverLayer", _cloverLayer);
  b.Field("_freespinCountUI", _freespinCountUI);
  b.Handler("OnStartReelAcc", &Slot37::OnStartReelAcc);
  b.Handler("OnEndReelAcc", &Slot37::OnEndReelAcc);
}

// ---- Life cycle

void Slot37::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  for (const Ref<Skeleton>& each : {_animLeftChar, _animRightChar, _animShine, _animIntro}) {
    if (each) each->SetNodeActive(false);
  }
  // Taking the list out of the field leaves it empty, so a second Init cannot push the same clover
  // into the free pool twice.
  for (const Ref<Skeleton>& clover : std::exchange(_cloversPool, {})) {
    if (!clover) continue;
    clover->SetNodeActive(false);
    _cloverPool.push_back(clover);
  }
  _usedCloverInfoList.clear();
  _stickySymbolList.clear();
  _isPlayingCloverEvent = false;
  if (_reelAccEff) _reelAccEff->SetMachine(*this);
}

void Slot37::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  CachePopup(*this, {.id = POPUP_JACKPOT});
  if (_freespinCountUI) {
    // Any mode but the normal one counts as a run, so entering in the middle of free spins shows
    // the counter at once, blank until progress is reported.
    const bool inRun = GetMode() != normalMode;
    if (!inRun) OnFreespinDisplayActive(false);
    _freespinCountUI->ShowFreespinCount(inRun);
  }
  ResolutionDetecter& detecter = ResolutionDetecter::Instance();
  detecter.StartDetect(kResolutionCheckSeconds);
  detecter.AddListener({this, &Slot37::HandleResolutionListener}, /*notifyImmediately=*/true);
  _resolution = detecter.Current();
}

void Slot37::OnSlotMachineExit() {
  // The detecter is shared and outlives this visit, so the listener added on entry must come off
  // here or it would go on calling this machine.
  ResolutionDetecter::Instance().RemoveListener(this);
  VeskSlotMachine::OnSlotMachineExit();
}

void Slot37::HandleResolutionListener(ScreenResolution resolution, float /*ratio*/) {
  _resolution = resolution;
}

float Slot37::SizeFactor() const {
  return _resolution == ScreenResolution::RESOLUTION_4_3 ? kSmallScreenSize : 1;
}

// ---- The spin

Routine Slot37::SpinState() {
  // Cleared for each spin, since a forced stop left over from the last one would mute PlaySpinSFX.
  // The column counts go too, so GetWildCountInColumn answers 0 until AnimateClover has counted
  // again.
  _forceStop = false;
  _colList.reset();
  _colCountList.reset();
  co_await Inline(VeskSlotMachine::SpinState());
}

void Slot37::PlaySpinSFX() {
  if (_forceStop) return;
  int index = Random::Range(0, kSpinSounds);
  // A repeat is drawn again a single time, so the same sound can still follow itself, just less
  // often. The index starts at -1, which no draw matches.
  if (index == _reelSpinIndex) index = Random::Range(0, kSpinSounds);  // Once only.
  PlaySFX(SoundAt(Sounds("sfxSpinStart"), index));
  _reelSpinIndex = index;
}

bool Slot37::HasClovers(const SpinResult& result, int mode) const {
  // A missing mode entry reads as 0, which is neither of the two event modes, so such a result
  // starts no clovers.
  return result.extras && result.extras.Get(kModeEntry, 0) == mode;
}

// An even toss: the draw is cut to a whole number, so 0.7 becomes 0 and gives false, 1.3 becomes 1
// and gives true. AnimateChar uses the same toss to pick the side.
bool Slot37::IsCharacterShown() { return static_cast<int>(Random::Range(0.0f, 2.0f)) > 0; }

ReelStrips Slot37::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  const SpinResult& result = *model->spinResult;
  if (HasClovers(result, WILD_INTRO_ANIM_IN_SPINNING)) {
    // The handler runs per reel, but the event belongs to the whole spin, so the first reel alone
    // starts it. It is not awaited: the strips must be handed on at once.
    if (reelIndex == 0) {
      _isPlayingCloverEvent = true;
      StartRoutine(PlayWildAnimation(IsCharacterShown()));
    }
    // The reel lands on the wilds that the clovers bring.
    reelStrips = OwnCopy(reelStrips);
    const Board board = model->board();
    for (int row = 0; row < board.rows; ++row) {
      if (TableValue(result.extras, board, {reelIndex, board.RowFromBottom(row)}) <= 0) continue;
      // Rows run from the top here while the strip runs upward from the stop. With three rows and
      // a stop at 10, the top row 0 is entry 12 and the bottom row 2 is entry 10.
      const int position = reelStrips.stopSymbolIndex + board.rows - 1 - row;
      ReelStripsSymbolInfo entry = reelStrips.GetInfo(position);
      entry.id = entry.id == SYMBOL_SCATTER_INDEX ? SYMBOL_WILD_SCATTER_INDEX : SYMBOL_WILD_INDEX;
      // Both ids are replaced, so nothing in the entry still names the symbol that the wild
      // covers.
      entry.originID = entry.id;
      reelStrips.SetInfo(position, entry);
    }
  }
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

void Slot37::StopSpin(bool forceStop) {
  // Noted even while the event holds the reels, which silences further spin sounds. The held
  // request is not queued: PlayWildAnimation makes its own, unforced, at the end.
  _forceStop = forceStop;
  if (!_isPlayingCloverEvent) VeskSlotMachine::StopSpin(forceStop);
}

// One call of RemoveWildSymbolInReelLayer takes off at most one wild, so it is repeated for as
// many rows as the reel shows; calls beyond the last wild do nothing.
void Slot37::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  // The reel shows the wilds itself now.
  for (int row = 0; row < reel.activeSymbolCount(); ++row) RemoveWildSymbolInReelLayer(reelIndex);
  checkWaitSymbols(reelIndex, reel);
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
}

// Counts reels, not symbols: two scatters on one reel add 1. The reel asked about is included.
int Slot37::getScatterCountUntil(int reelIndex) const {
  int reels = 0;
  for (int i = 0; i <= reelIndex && i < m_ReelController->GetCount(); ++i) {
    if (ShowsSymbol(m_ReelController->GetReel(i), SYMBOL_SCATTER_INDEX)) ++reels;
  }
  return reels;
}

// The scatters so far must still be able to reach three: one by the first reel, two by the fourth
// and three by the last.
void Slot37::checkWaitSymbols(int reelIndex, Reel& reel) {
  static constexpr int kNeeded[] = {1, 2, 2, 2, 3};
  if (reelIndex >= static_cast<int>(std::size(kNeeded))) return;
  // With scatters on reels 0 and 2, reel 0 passes with 1 of 1, reel 1 fails with 1 of 2, and reel
  // 2 passes with 2 of 2. Reel 3 passes as well but has no scatter to light, so it stays silent.
  if (getScatterCountUntil(reelIndex) < kNeeded[reelIndex]) return;
  for (const auto& [cell, symbol] : VisibleSymbols(reel)) {
    if (symbol->ID() != SYMBOL_SCATTER_INDEX) continue;
    PlaySound("sfxScatter");
    symbol->SetState(SymbolState::ETC_1);
  }
}

void Slot37::OnSlowDownEnd(int /*reelIndex*/, int symbolID) {
  if (symbolID == SYMBOL_SCATTER_INDEX) PlaySound("sfxScatter");
}

void Slot37::OnStartReelAcc(int /*reelIndex*/) { PlaySound("sfxReelAccel"); }
void Slot37::OnEndReelAcc(int /*reelIndex*/) { StopSound("sfxReelAccel"); }

int Slot37::GetWildCountInColumn(int reel) const {
  if (!_colCountList || reel < 0 || reel >= static_cast<int>(_colCountList->size())) return 0;
  return (*_colCountList)[reel];
}

bool Slot37::IsJackpot() const { return model->spinResult && model->spinResult->jackpot == 1; }

// ---- The clover event

Routine Slot37::PlayWildAnimation(bool isPlayingChar) {
  if (isPlayingChar) co_await AnimateChar();
  co_await AnimateIntro();
  co_await AnimateClover();
  co_await ApearWildSymbols();
  // The flag must fall before StopSpin, which passes nothing on while it is set. The state check
  // keeps the event that ResultState awaits from stopping reels that already stand still.
  _isPlayingCloverEvent = false;
  if (m_State == SlotState::SpinState) StopSpin(false);
  co_await NextFrame();
}

Routine Slot37::AnimateChar() {
  // A template without this character still plays both sounds and takes the full 1.9 seconds (0.66
  // + 1.24), so the timing of the event does not depend on it.
  const Ref<Skeleton> character = IsCharacterShown() ? _animRightChar : _animLeftChar;
  if (character) {
    character->SetNodeActive(true);
    character->Play("win");
  }
  PlaySound("sfxWildOutHole");
  co_await Seconds(kWhistleAfter);
  PlaySound("sfxWildOutWhistle");
  co_await Seconds(kCharacterAfterWhistle);
  if (character) character->SetNodeActive(false);
}

Routine Slot37::AnimateIntro() {
  if (_animIntro) {
    _animIntro->SetNodeActive(true);
    _animIntro->Play("win");
  }
  PlaySound("sfxWildInShow");
  co_await Seconds(kShineAfter);
  if (_animShine) {
    _animShine->SetNodeActive(true);
    _animShine->Play("win");
  }
  co_await Seconds(kIntroAfterShine);
}

Ref<Node> Slot37::TakeClover() {
  // The pool must not be empty here; AnimateClover checks that before it adds a flight.
  const Ref<Skeleton> clover = _cloverPool.back();
  _cloverPool.pop_back();
  return &clover->GetNode();
}

void Slot37::returnClover(const Ref<Node>& clover) {
  const Ref<Skeleton> anim = clover->Get<Skeleton>();
  // Dropped from the used list before it is pushed back, so a clover is not listed as flying and
  // free at once. Being last in the pool, it is the next one taken.
  std::erase_if(_usedCloverInfoList, [&](const CloverInfo& used) { return used.anim == anim; });
  clover->SetActive(false);
  _cloverPool.push_back(anim);
}

Routine Slot37::AnimateClover() {
  const SpinResult result = *model->spinResult;  // Its own copy: the model moves on.
  const Board board = model->board();
  std::array<int, 5> groups{};
  groups.fill(-1);
  _colList = groups;
  _colCountList = std::array<int, 5>{};
  const std::vector<TableCell> marked = CellsOfTable(result.extras, board, IsAbove(0));
  int groupCount = 0;
  for (const TableCell& each : marked) {
    const int column = each.cell.col;
    if (column >= static_cast<int>(groups.size())) continue;
    // Groups are numbered as their columns first turn up. Marked cells in columns 1, 1 and 3 give
    // the groups {-1, 0, -1, 1, -1} and the counts {0, 2, 0, 1, 0}.
    if ((*_colList)[column] == -1) (*_colList)[column] = groupCount++;
    ++(*_colCountList)[column];
  }

  const float s = SizeFactor();
  // Half the width of the row of groups, which centres it. Two groups give 0.565, so they stand at
  // -0.585 and 0.545 after the nudge; a single group stands at -0.02.
  const float offset = static_cast<float>(groupCount - 1) * (kGroupSpacing / 2);
  m_landings.emplace(
      [this] { return TakeClover(); }, [this](const Ref<Node>& clover) { returnClover(clover); },
      _cloverLayer,
      FlightPlan{.delay = kCloverStagger * static_cast<float>(marked.size()),
                 .stagger = kCloverStagger,
                 .seconds = kLandSeconds,
                 .ease = Ease::OutCubic,
                 .stayAfterLanding = kCloversStayUntilReturned,
                 .decorate = [s](const Ref<Node>& clover, float movesAt) {
                   // The clovers wait shrunk by 0.2 and grow back as they fly: from 0.8 to 1, or
                   // from 0.65 to 0.85 on a 4:3 screen.
                   ScaleTo(clover, s, kLandSeconds).Delay(movesAt).Ease(Ease::OutCubic);
                 }});
  // A clover a cell, pushed in the server's order; the newest gathers first, and lands first.
  struct Gathering {
    Ref<Skeleton> clover;
    Vec3 at;
  };
  std::vector<Gathering> gatherings;
  for (auto each = marked.rbegin(); each != marked.rend(); ++each) {
    if (_cloverPool.empty()) break;  // The template has a clover for every cell.
    const int row = board.RowFromTop(each->cell.row);
    const float group = static_cast<float>((*_colList)[each->cell.col]);
    // Rows count from the top here, so at full size rows 0, 1 and 2 come to the heights 0.77,
    // -0.36 and -1.49. The place is worked out on the layer and turned into world space, which the
    // later move uses.
    const Vec3 at = _cloverLayer->ToWorld(
        {s * (group * kGroupSpacing - offset - kGroupNudge),
         s * (static_cast<float>(1 - row) * kGroupSpacing - kGroupRowsDrop), kCloverZ});
    const Ref<Skeleton> clover =
        m_landings->Add(at, CellCentre(*m_ReelController, each->cell))->Get<Skeleton>();
    // The loop runs backwards and inserts at the front, so the list ends up in the server's order
    // again.
    _usedCloverInfoList.insert(_usedCloverInfoList.begin(), {clover, row, each->cell.col});
    gatherings.push_back({clover, at});
  }
  PlaySound("sfxWildInSpread");
  int n = 0;
  for (const Gathering& gathering : gatherings) {
    Node& node = gathering.clover->GetNode();
    // The parent comes first because the position and scale that follow are local to it, and the
    // node is switched on last so that it does not show at its old place.
    node.SetParent(_cloverLayer);
    node.SetLocalPosition(kCloverEntry);
    node.SetLocalScale(kCloverEntryScale);
    node.SetActive(true);
    const float delay = static_cast<float>(n) * kCloverStagger;
    MoveTo(&node, gathering.at, kGatherSeconds, Space::World).Delay(delay).Ease(Ease::OutCubic);
    ScaleTo(&node, s - kGatherShrink, kGatherSeconds).Delay(delay).Ease(Ease::OutCubic);
    gathering.clover->Loop("loop");
    ++n;
  }
  // Six clovers wait 0.12 + 1.5 = 1.62 seconds. The last one sets off at 0.1 and arrives at 0.6,
  // so the full gathering holds for about a second.
  co_await Seconds(static_cast<float>(n) * kCloverStagger + kGatheredFor);

  // Started without waiting, so the intro can be hidden and the landing sound timed while the
  // clovers are in the air. A landing gives just the node, so its cell is looked up by the
  // skeleton.
  StartRoutine(m_landings->FlyAll(m_ReelController, {}, [this](const Flights::Landing& landing) {
    const Ref<Skeleton> anim = landing.object->Get<Skeleton>();
    for (const CloverInfo& clover : _usedCloverInfoList) {
      if (clover.anim == anim) return onCompleteMove(clover);
    }
  }));
  if (_animIntro) _animIntro->SetNodeActive(false);
  if (_animShine) _animShine->SetNodeActive(false);
  co_await Seconds(kAfterLandingStart);
  PlaySound("sfxWildInEnter");
  co_await Seconds(kAfterLandingSound);
}

void Slot37::onCompleteMove(const CloverInfo& clover) {
  clover.anim->Play("end");
  // The column and row go as plain numbers because the routine waits before using them, and the
  // clover's record may be gone by then.
  StartRoutine(AddWildSymbolOnLayer(clover.column, clover.row));
}

Routine Slot37::AddWildSymbolOnLayer(int col, int row) {
  co_await Seconds(kWildLaidAfter);
  const Board board = model->board();
  const SymbolCoord cell{col, board.RowFromBottom(row)};
  int id = SYMBOL_WILD_INDEX;
  // During the spin a plain wild is laid whatever lies below; the strip changed in OnSpinHandler
  // brings the wild scatter. After the spin the result tells, read with the row counted from the
  // top.
  if (m_State != SlotState::SpinState && model->spinResult &&
      model->spinResult->symbols.Get(col).Get(row) == SYMBOL_SCATTER_INDEX) {
    id = SYMBOL_WILD_SCATTER_INDEX;
  }
  Symbol& wild = SymbolManager::Instance().Get(id);
  Node& node = wild.GetNode();
  node.SetParent(_cloverLayer);
  node.SetWorldPosition(CellCentre(*m_ReelController, cell));
  node.SetLocalScale(1);
  // RemoveWildSymbolInReelLayer finds the wild by this index, so without it the symbol would stay
  // on the layer when its reel slows down.
  wild.SetReelIndex(col);
  _stickySymbolList.push_back(&wild);
  co_await NextFrame();
}

Routine Slot37::ApearWildSymbols() {
  if (m_landings) m_landings->Clear();  // Every clover goes back, through `returnClover`.
  _usedCloverInfoList.clear();
  co_await NextFrame();
}

void Slot37::RemoveWildSymbolInReelLayer(int reelIndex) {
  const auto found = std::ranges::find_if(_stickySymbolList, [&](const Ref<Symbol>& wild) {
    return wild && wild->reelIndex() == reelIndex;
  });
  if (found == _stickySymbolList.end()) return;
  // Handed back before the erase, which makes the iterator invalid.
  SymbolManager::Instance().Return(*found);
  _stickySymbolList.erase(found);
}

void Slot37::RemoveAllWildSymbolOnLayer() {
  for (const Ref<Symbol>& wild : std::exchange(_stickySymbolList, {})) {
    if (wild) SymbolManager::Instance().Return(wild);
  }
}

// Every marked cell shows a wild now, a wild scatter where a scatter stood.
void Slot37::ChangeWildSymbols() {
  const Board board = model->board();
  for (const TableCell& each : CellsOfTable(m_CurrentSpinResult->extras, board, IsAbove(0))) {
    Reel& reel = m_ReelController->GetReel(each.cell.col);
    const int id = reel.GetSymbol(each.cell.row).ID();
    // Either id may stand here: the wild scatter if the strip was changed during the spin, the
    // plain scatter if the clovers came after it. Accepting both makes a second pass harmless.
    const bool scatter = id == SYMBOL_WILD_SCATTER_INDEX || id == SYMBOL_SCATTER_INDEX;
    reel.SetSymbol(each.cell.row, scatter ? SYMBOL_WILD_SCATTER_INDEX : SYMBOL_WILD_INDEX);
  }
}

// ---- The result

// A jackpot takes the big win's place beside the win display, and a big win shows only its cells
// there: the popup tells the amount.
Routine Slot37::ResultState() {
  const SpinResult result = TakeResult();
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    symbol->GetNode().SetLocalScale(1);
  }
  // Unlike the event during the spin, this one is awaited, so the win display starts after the
  // wilds are laid.
  if (HasClovers(result, WILD_INTRO_ANIM_AFTER_SPIN)) {
    _isPlayingCloverEvent = true;
    co_await PlayWildAnimation(IsCharacterShown());
  }
  if (result.extras) {
    // The reels take the wilds before the laid ones leave, with no wait between, so the symbols
    // underneath never show through.
    ChangeWildSymbols();
    RemoveAllWildSymbolOnLayer();
  }
  if (IsJackpot()) {
    WeighWin(WinOf(result));
    co_await Inline(ShowWinsBeside(result, OpenBucksPopup(kJackpotBucks)));
  } else {
    co_await Inline(ShowWinsBesideBigWin(result));
  }
  co_await Inline(EndResult(result, result.totalEarnCoin));
}

WinDisplay Slot37::WinDisplayFor(const SpinResult& /*result*/) {
  return _isBigwin ? WinDisplay::HitsOnly : WinDisplay::Full;
}

// The framework's jackpot popup, and then the music of the mode at once.
Routine Slot37::OpenBucksPopup(int /*bucks*/) {
  co_await OpenJackpotPopup(m_CurrentSpinResult->totalEarnCoin);
  SoundManager::Instance().StopBGM();
  // A jackpot can fall inside a run, so the music follows the mode rather than going back to the
  // normal tune.
  if (model->isFreeSpin.Get()) {
    PlayFreespinBGM();
  } else {
    PlayNormalBGM();
  }
}

void Slot37::LoadSymbols() {
  VeskSlotMachine::LoadSymbols();
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    if (symbol->ID() == SYMBOL_SCATTER_INDEX) symbol->SetState(SymbolState::HIT);
  }
}

// ---- Free spins

// An alarm, the scatters, and a second's pause before the popup.
Routine Slot37::StartFreeSpins() {
  // Saved before the scatters are animated and the run replaces the board;
  // RestoreSymbolsAfterFreeSpins loads symbols again when it is over.
  if (saveBeforeFreespinSymbols) SaveSymbols();
  // Nothing in this routine stops the alarm: the popup's entry in GetRunPopups names it as the
  // sound to stop.
  PlaySound("sfxFSAlarm");
  co_await ShowScatterSymbols();
  co_await Seconds(1);
  co_await Inline(AnnounceFreeSpins());
  co_await Seconds(freeSpinStartDelay);
}

// The same before the spins added; the counter stays as it is.
Routine Slot37::AddFreeSpins() {
  ResetSymbols(true);
  PlaySound("sfxFSAlarm");
  co_await ShowScatterSymbols();
  co_await Seconds(1);
  co_await OpenExtraPopup();
}

void Slot37::RestoreSymbolsAfterFreeSpins() {
  LoadSymbols();
  HideHighlightPanel();
  // Started rather than awaited, since this method is no routine; the caller goes on while the
  // scatters play.
  StartRoutine(ShowScatterSymbols());
}

void Slot37::HandlingReentryFreespins() {
  VeskSlotMachine::HandlingReentryFreespins();
  if (_freespinCountUI) _freespinCountUI->ShowFreespinCount(true);
}

RunPopups Slot37::GetRunPopups() const {
  // The start and result popups pause the music. The extra one sets no music rule, is not cached
  // and closes by itself after a second, as it comes in the middle of a run.
  return {.start = {.templateName = POPUP_FREESPIN,
                    .sound = "sfxFSstart",
                    .stopsSound = "sfxFSAlarm",
                    .music = PopupMusic::Pause},
          .extra = {.templateName = POPUP_EXTRASPIN,
                    .cached = false,
                    .closeAfter = 1,
                    .sound = "sfxFSstart",
                    .stopsSound = "sfxFSAlarm",
                    .soundAsItShows = true},
          .result = {.templateName = POPUP_FREESPIN_RESULT,
                     .sound = "sfxFScongratul",
                     .noWinSound = "sfxFScomplete",
                     .music = PopupMusic::Pause}};
}

void Slot37::OnRunPopupClosed(RunPopupKind kind) {
  // Added spins leave the display alone, since the run goes on; the start popup turns it on and
  // the result popup turns it off.
  if (kind == RunPopupKind::Extra) return;
  const bool started = kind == RunPopupKind::Start;
  OnFreespinDisplayActive(started);
  if (_freespinCountUI) _freespinCountUI->ShowFreespinCount(started);
}

}  // namespace lumora
