/*
 * Plays the bonus game in its popup, from the intro to the result. Init resets the state and
 * starts Begin, which puts up the first symbols; StartGame then drops more, step by step, and
 * starts itself again until the board is full or a step has nothing left to place. EndGame reveals
 * the server's values, opens the jackpot or result popup, gives the symbols back to the machine's
 * pool and closes. Chance picks only the cells, as the number of symbols and their values come
 * with the result. _showCount, measured against _totalCount, decides when the drops end.
 */
#include "games/slot40/slot40_minigame.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/counting/animated_number_count.h"
#include "games/slot40/slot40.h"
#include "games/slot40/slot40_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kIntroSoundAt = 0.3f;
constexpr float kBoardOpensAt = 1;
constexpr float kResolutionCheck = 0.3f;
constexpr float kSpinSoundAt = 0.2f;
// Each reel's symbols land after its sweep has started: 0.4 s after on the first reel, 0.2 s on
// the others.
constexpr float kSweepStarts[] = {0.3f, 1.0f, 1.5f, 2.0f, 2.5f};
constexpr float kLandingAt[] = {0.7f, 1.2f, 1.7f, 2.2f, 2.7f};  // By reel.
constexpr float kLandingStagger = 0.03f;                        // By place in the step's picks.
constexpr float kDrawPause = 0.01f;
// Must outlast the slowest landing, since StartGame reads _showCount after it. A fifth pick on the
// last reel lands at 2.7 + 4 * 0.03 = 2.82 s.
constexpr float kStepSeconds = 4;
constexpr float kAfterStepSeconds = 1;
constexpr float kRespinBannerSeconds = 1;
constexpr float kCountBannerSeconds = 1.5f;
constexpr float kValueSeconds = 1.3f;
constexpr float kCountUpSeconds = 0.7f;
constexpr float kAfterRevealSeconds = 0.5f;
constexpr float kBeforeJackpotSeconds = 0.5f;
constexpr float kResultPopupSeconds = 30;
constexpr Vec3 kPunch{0.5f, 0.5f, 0};
constexpr float kPunchSeconds = 0.5f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1;
constexpr float kTableZ = -1;
constexpr float kSymbolZ = 1;
// The board's table is in the units of the game's stage, a hundred design pixels each.
constexpr float kPixelsPerUnit = 100;
// The first symbols of every game: the top row of the first, third and fifth reel.
constexpr Slot40_MinigamePopup::BonusPos kStartingCells[] = {{0, 0}, {2, 0}, {4, 0}};

// Cell centres by reel and by row, with the row of index 0 at the top.
struct Table {
  float x[Slot40_MinigamePopup::kReels];
  float y[Slot40_MinigamePopup::kRows];
  float lift;  // Of a symbol over its cell.
  Vec3 scale;
};
// The cells are those of the wide table times 0.85: 3.77 becomes 3.2045 and 0.29 becomes 0.2465. A
// change to one table needs the same in the other.
constexpr Table kTable4To3{
    {-3.2045f, -1.598f, 0, 1.598f, 3.2045f}, {0.2465f, -0.816f, -1.887f}, 0.2f, {0.92f, 0.85f, 1}};
constexpr Table kTableWide{
    {-3.77f, -1.88f, 0, 1.88f, 3.77f}, {0.29f, -0.96f, -2.22f}, 0.23f, {1.1f, 1, 1}};
constexpr float kRestoredScale4To3 = 0.85f;

// An unknown resolution gets the wide table too.
const Table& TableFor(ScreenResolution resolution) {
  return resolution == ScreenResolution::RESOLUTION_4_3 ? kTable4To3 : kTableWide;
}

// The z is left unscaled, as it orders depth: {3.77, 0.29, 1} becomes {377, 29, 1}.
Vec3 InPixels(Vec3 units) { return {units.x * kPixelsPerUnit, units.y * kPixelsPerUnit, units.z}; }

// Plays "num<value>", and writes the value where the art has a place for it.
void PlayNumbered(const Ref<Skeleton>& skeleton, int64_t value) {
  // A missing skeleton is passed over, so the caller need not test what Get returns.
  if (!skeleton) return;
  if (const Ref<Node> number = skeleton->GetNode().Find("Number")) {
    number->SetActive(true);
    if (const Ref<Text> text = number->Get<Text>()) text->SetText(std::to_string(value));
  }
  // The value is part of the animation's name: 50 plays "num50".
  skeleton->Play(fmt::format("num{}", value));
}

}  // namespace

LUMORA_COMPONENT(Slot40_MinigamePopup);

void Slot40_MinigamePopup::Bind(Binder& b) {
  AutoClosePopup::Bind(b);
  b.Field("_intro", _intro);
  b.Field("_bonus0", _bonus0);
  b.Field("_bonus1", _bonus1);
  b.Field("_bonus2", _bonus2);
  b.Field("_bonus3", _bonus3);
  b.Field("_bonus4", _bonus4);
  b.Field("_respin", _respin);
  b.Field("_bonusWinText", _bonusWinText);
  b.Field("_endObject", _endObject);
  b.Field("_skipButton", _skipButton);
  b.Field("_board", _board);
  b.Field("_infroSFX", _infroSFX);
  b.Field("_bgm1SFX", _bgm1SFX);
  b.Field("_bgm2SFX", _bgm2SFX);
  b.Field("_reelSpinSFX", _reelSpinSFX);
  b.Field("_reelStopSFX", _reelStopSFX);
  b.Field("_reelRespinSFX", _reelRespinSFX);
  b.Field("_chilliSFX", _chilliSFX);
  b.Field("_winSFX", _winSFX);
  b.Field("_winCoinSFX", _winCoinSFX);
  b.Field("_bonusResultSFX", _bonusResultSFX);
  b.Field("_jackpotSymbolSFX", _jackpotSymbolSFX);
  b.Field("_jackpotSFX", _jackpotSFX);
  b.Field("_jackpotBgmSFX", _jackpotBgmSFX);
}

void Slot40_MinigamePopup::OnDestroy() {
  // The detecter is shared and outlives the popup, so it must not keep a listener into it.
  ResolutionDetecter::Instance().RemoveListener(this);
  AutoClosePopup::OnDestroy();
}

// ---- Opening

void Slot40_MinigamePopup::Init(BaseSlotModel& model, SlotMachine& machine, SpinResult spinData,
                                ObjectPool<Skeleton>& bonusSymbolPool, float autoCloseDelay,
                                CloseCallback onCloseCallback) {
  AutoClosePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  // Init runs for each game on the same popup. Without the cancel, every game would add one more
  // subscription to the button.
  m_skipClick.Cancel();
  if (_skipButton) m_skipClick = _skipButton->onClick.Subscribe(this, [this] { Skip(); });
  // The popup is kept for the visit, so its intro is shown again for each game.
  ShowNodes({_intro});
  HideNodes({_respin->GetNode(), _endObject});
  _bonusWinText->SetNumber(0, /*animation=*/false);
  // Hidden until RevealValue shows the first total.
  _bonusWinText->SetNodeActive(false);

  _model = model;
  _machine = machine;
  _spinData = std::move(spinData);
  _bonusSymbolPool = &bonusSymbolPool;
  // Read from the member, as the parameter has been moved from by now.
  _extraSymbolList = _spinData.extras;
  _bonusSymbolList.clear();
  _bonusPosList.clear();
  _showCount = 0;
  // One value a cell: a longer list would look for more free cells than the board has.
  _totalCount = std::min(_extraSymbolList.size(), kCells);
  _skipable = false;
  m_stepCount = 0;
  m_revealed.clear();
  m_revealedCells.clear();

  // Loops through the drops and the reveal, until EndGame stops it.
  PlaySFX(_bgm2SFX, {.repeat = kEndlessRepeat});
  StartRoutine(Begin());
}

Routine Slot40_MinigamePopup::Begin() {
  co_await Seconds(kIntroSoundAt);
  PlaySFX(_infroSFX);
  // The wait is the rest of the first second, 0.7 s after the 0.3 s already spent, so the board
  // opens at 1 s.
  co_await Seconds(kBoardOpensAt - kIntroSoundAt);
  HideNodes({_intro});
  ResolutionDetecter& detecter = ResolutionDetecter::Instance();
  detecter.StartDetect(kResolutionCheck);
  // The listener of the game before is still there when the popup is shown again, and is taken off
  // so that only one is registered.
  detecter.RemoveListener(this);
  detecter.AddListener({this, &Slot40_MinigamePopup::HandleResolutionListener},
                       /*notifyImmediately=*/true);
  // Set before the positions are built, since BuildSymbolPositions picks its table by it.
  _resolution = detecter.Current();
  BuildSymbolPositions();
  PlaySFX(_chilliSFX);
  // A list of fewer values than three starts with as many symbols, so that each has a value.
  const int starting = std::min(kStartingSymbols, _totalCount);
  for (int i = 0; i < starting; ++i) {
    const BonusPos cell = kStartingCells[i];
    ShowBonusSymbol(_board, _symbolPos[cell.row][cell.reel], cell.row, cell.reel);
  }
  StartRoutine(StartGame());
}

void Slot40_MinigamePopup::BuildSymbolPositions() {
  const Table& table = TableFor(_resolution);
  for (int row = 0; row < kRows; ++row) {
    for (int reel = 0; reel < kReels; ++reel)
      _symbolPos[row][reel] = {table.x[reel], table.y[row], kTableZ};
  }
}

// A press is kept as a flag and not counted, so several presses before the next wait act as one.
// One made during the drops stays until the reveal.
void Slot40_MinigamePopup::Skip() {
  if (!_skipable) _skipable = true;
}

// ---- The board

void Slot40_MinigamePopup::ShowBonusSymbol(const Ref<Node>& parent, Vec3 pos, int rowIndex,
                                           int reelIndex) {
  // Borrowed from the machine's pool, and returned by EndGame.
  const Ref<Skeleton> symbol = _bonusSymbolPool->Get();
  Node& node = symbol->GetNode();
  node.SetParent(parent);
  symbol->Play("waiting", /*loop=*/true);
  if (_resolution != ScreenResolution::UNKNOWN) {
    const Table& table = TableFor(_resolution);
    // The lift goes into the node's position only; the record keeps the bare cell position. In the
    // wide table the top row lands at (0.29 + 0.23) * 100 = 52 pixels.
    node.SetLocalPosition(InPixels({pos.x, pos.y + table.lift, kSymbolZ}));
    node.SetLocalScale(table.scale);
  }
  _bonusSymbolList.push_back(
      {.parent = parent, .pos = pos, .symbol = symbol, .reel = reelIndex, .row = rowIndex});
  // Counted when the symbol appears and not when its cell is drawn, so the count lags until the
  // step's landings are over.
  ++_showCount;
}

bool Slot40_MinigamePopup::HasBonusSymbol(int reel, int row) const {
  // A cell past the last reel or row counts as taken, so a draw of it is rejected.
  if (reel >= kReels || row >= kRows) return true;
  return static_cast<bool>(GetBonusSymbol(reel, row));
}

// Gives a copy, which stays valid across a routine's waits even if the list changes. An empty
// record, which tests false, means a free cell.
Slot40_MinigamePopup::BonusSymbol Slot40_MinigamePopup::GetBonusSymbol(int reel, int row) const {
  const auto found = std::ranges::find_if(
      _bonusSymbolList, [&](const BonusSymbol& s) { return s.reel == reel && s.row == row; });
  return found == _bonusSymbolList.end() ? BonusSymbol{} : *found;
}

// Looks only at the cells drawn in this step, whose symbols have not landed yet.
bool Slot40_MinigamePopup::IsExistSymbolPos(int reel, int row) const {
  return std::ranges::find(_bonusPosList, BonusPos{reel, row}) != _bonusPosList.end();
}

void Slot40_MinigamePopup::AddSymbolPos(int reel, int row) { _bonusPosList.push_back({reel, row}); }

// Right only while no cell is in both lists, so AddShowBonusSymbol clears the picks of the last
// step before it asks.
int Slot40_MinigamePopup::FreeCellCount() const {
  return kCells - static_cast<int>(_bonusSymbolList.size()) -
         static_cast<int>(_bonusPosList.size());
}

std::array<Ref<Node>, Slot40_MinigamePopup::kReels> Slot40_MinigamePopup::Sweeps() const {
  return {_bonus0, _bonus1, _bonus2, _bonus3, _bonus4};
}

void Slot40_MinigamePopup::ResetBonusSymbolPos() {
  for (const Ref<Node>& sweep : Sweeps()) {
    // A move still running would carry the sweep away from its start again, so it is ended first.
    // The x is kept as the template set it.
    KillTweens(sweep);
    sweep->SetLocalPosition({sweep->LocalPosition().x, _startPosY, kTableZ});
  }
}

// Only starts the routines and returns, so the sweeps run beside the drawing of cells.
void Slot40_MinigamePopup::DownBonusSymbols() {
  StartRoutine(PlaySpinSoundLater());
  const auto sweeps = Sweeps();
  for (int reel = 0; reel < kReels; ++reel)
    StartRoutine(SweepDown(sweeps[reel], kSweepStarts[reel]));
}

Routine Slot40_MinigamePopup::PlaySpinSoundLater() {
  co_await Seconds(kSpinSoundAt);
  PlaySFX(_reelSpinSFX);
}

Routine Slot40_MinigamePopup::SweepDown(Ref<Node> sweep, float delay) {
  co_await Seconds(delay);
  MoveYTo(sweep, _endPosY, _downDelayTime);
}

bool Slot40_MinigamePopup::IsJackpot(const SpinResult& spinData) {
  return Slot40::IsJackpot(spinData);
}

void Slot40_MinigamePopup::HandleResolutionListener(ScreenResolution resolution, float /*ratio*/) {
  if (resolution == _resolution) return;
  _resolution = resolution;
  // An unknown resolution is stored, but the symbols stay where they are.
  if (resolution == ScreenResolution::UNKNOWN) return;
  const bool is4To3 = resolution == ScreenResolution::RESOLUTION_4_3;
  for (const BonusSymbol& shown : _bonusSymbolList) {
    Node& node = shown.symbol->GetNode();
    if (is4To3) {
      node.SetLocalPosition(
          InPixels({shown.pos.x * kRestoredScale4To3, shown.pos.y * kRestoredScale4To3, kSymbolZ}));
      node.SetLocalScale(kRestoredScale4To3);
    } else {
      node.SetLocalPosition(InPixels({shown.pos.x, shown.pos.y, kSymbolZ}));
      node.SetLocalScale(1);
    }
  }
}

// ---- The drops

int Slot40_MinigamePopup::SymbolsForStep(int remaining) {
  // Takes at most what remains. A full list of 15 has 12 left after the first three and goes 5, 5,
  // 2; with 4 left it goes 3, then 1.
  if (remaining > 4) return 5;
  if (remaining >= 3) return 3;
  return std::max(remaining, 0);
}

Routine Slot40_MinigamePopup::StartGame() {
  ++m_stepCount;
  ResetBonusSymbolPos();
  DownBonusSymbols();
  co_await AddShowBonusSymbol();
  co_await Seconds(kStepSeconds);
  StopSFX(_reelSpinSFX);
  co_await Seconds(kAfterStepSeconds);
  // Two ways to end. A full board ends at once; otherwise a step with nothing to place has raised
  // the count to one past the total. With 6 values, three start and three drop, and the next step
  // makes the count 7.
  if (_showCount == kCells || _showCount >= _totalCount + 1) {
    StartRoutine(EndGame());
    co_await NextFrame();
    co_return;
  }
  _respin->SetNodeActive(true);
  _respin->Play("win");
  PlaySFX(_reelRespinSFX);
  co_await Seconds(kRespinBannerSeconds);
  _respin->SetNodeActive(false);
  // The next step is a routine of its own, so this one can finish rather than wait for the whole
  // game.
  StartRoutine(StartGame());
  co_await NextFrame();
}

// Draws the step's cells among the free ones, and drops a symbol on each, reel by reel.
Routine Slot40_MinigamePopup::AddShowBonusSymbol() {
  // Relies on the symbols of the last step having landed, as only those are counted.
  const int remaining = _totalCount - _showCount;
  if (remaining < 1) {
    ++_showCount;  // Nothing is placed, and the step ends the game.
    co_return;
  }
  _bonusPosList.clear();
  // Capped at the free cells, so that the loop below has a free cell to find for each pick;
  // without one it would not end.
  int needed = std::min(SymbolsForStep(remaining), FreeCellCount());
  const auto draw = [] { return BonusPos{Random::Range(0, kReels), Random::Range(0, kRows)}; };
  BonusPos cell = draw();
  while (needed > 0) {
    // Also what moves the loop on after a pick: the cell just added is found among the picks, and
    // a new one is drawn.
    if (HasBonusSymbol(cell.reel, cell.row) || IsExistSymbolPos(cell.reel, cell.row)) {
      cell = draw();
      co_await Seconds(kDrawPause);
      continue;
    }
    AddSymbolPos(cell.reel, cell.row);
    --needed;
    if (needed > 0) co_await Seconds(kDrawPause);
  }
  // The landings are started only when all cells are drawn, so their delays share one starting
  // point. The third pick on reel 4 lands after 2 * 0.03 + 2.7 = 2.76 s.
  for (int i = 0; i < static_cast<int>(_bonusPosList.size()); ++i) {
    const BonusPos picked = _bonusPosList[i];
    StartRoutine(PlaceBonusSymbol(kLandingStagger * static_cast<float>(i) + kLandingAt[picked.reel],
                                  picked));
  }
}

Routine Slot40_MinigamePopup::PlaceBonusSymbol(float delay, BonusPos cell) {
  co_await Seconds(delay);
  PlaySFX(_chilliSFX);
  ShowBonusSymbol(_board, _symbolPos[cell.row][cell.reel], cell.row, cell.reel);
}

// ---- The reveal

Routine Slot40_MinigamePopup::EndGame() {
  _endObject->SetActive(true);
  PlayNumbered(_endObject->Get<Skeleton>(), _totalCount);
  PlaySFX(_reelStopSFX);
  co_await Seconds(kCountBannerSeconds);
  _endObject->SetActive(false);

  int64_t total = 0;
  int valueIndex = 0;
  // Symbols whose value has been counted up; WaitOrSkip compares it with the number on the board.
  m_counted = 0;
  const int onBoard = static_cast<int>(_bonusSymbolList.size());
  // Reel by reel and from the top. After the jackpot the scan goes on down the same reel, so that
  // every symbol takes the value of its place.
  for (int reel = 0; reel < kReels; ++reel) {
    for (int row = 0; row < kRows; ++row) {
      const BonusSymbol record = GetBonusSymbol(reel, row);
      if (!record) continue;
      // The index moves only on cells that hold a symbol. With 50, -2 and 100 on the three
      // starting cells, reel 0 shows 50, reel 2 the jackpot and reel 4 100, for a total of 150. A
      // dropped or absent value counts as 0.
      const int64_t value = Slot40::BonusValue(_extraSymbolList.Get(valueIndex++, 0)).value_or(0);
      m_revealed.push_back(value);
      m_revealedCells.push_back({reel, row});
      if (value == Slot40::kJackpotValue) {
        PlaySFX(_jackpotSymbolSFX);
        record.symbol->Play("jackpot");
        // The jackpot adds nothing to the total and has no wait, so the scan goes straight to the
        // next cell.
        continue;
      }
      total += value;
      co_await RevealValue(record, value, total, onBoard);
    }
  }

  co_await Seconds(kAfterRevealSeconds);
  StopSFX(_bgm2SFX);
  if (IsJackpot(_spinData)) {
    co_await Seconds(kBeforeJackpotSeconds);
    co_await OpenJackpotPopup(_spinData);
  } else {
    co_await OpenMinigameResultPopup(_spinData);
  }

  // Done after the popup above has closed, so the board stays filled behind it. Each symbol goes
  // back in its waiting animation, and the list is cleared because the pool may hand them out
  // again.
  for (const BonusSymbol& shown : _bonusSymbolList) {
    shown.symbol->Play("waiting");
    _bonusSymbolPool->Return(shown.symbol);
  }
  _bonusSymbolList.clear();
  // Comes last, as the close lets the machine's OpenMinigamePopup go on and show the reels.
  AutoClosePopup::Close();
}

Routine Slot40_MinigamePopup::RevealValue(BonusSymbol record, int64_t value, int64_t total,
                                          int onBoard) {
  PlayNumbered(record.symbol, value);
  PlaySFX(_winSFX);
  co_await WaitOrSkip(kValueSeconds, onBoard);

  Node& text = _bonusWinText->GetNode();
  text.SetActive(true);
  _bonusWinText->SetNumber(total, /*animation=*/true);
  PunchScale(_bonusWinText->GetNode(), kPunch, kPunchSeconds, kPunchVibrato, kPunchElasticity);
  PlaySFX(_winCoinSFX);
  co_await WaitOrSkip(kCountUpSeconds, onBoard);

  // A skip may cut the count-up and the punch short, so the tweens are ended and the exact total
  // and normal scale are set by hand.
  KillTweens(_bonusWinText->GetNode());
  _bonusWinText->SetNumber(total, /*animation=*/false);
  text.SetLocalScale(1);
  StopSFX(_winCoinSFX);
  ++m_counted;
}

// A press of the skip button ends one wait, unless the last symbol is being counted: then it
// stays pending.
Routine Slot40_MinigamePopup::WaitOrSkip(float seconds, int onBoard) {
  for (float elapsed = 0; elapsed < seconds; elapsed += Clock::Delta()) {
    // Tested before the first frame passes, so a pending press ends the wait at once. With three
    // symbols on the board, a count of 0 or 1 lets a press through and 2 does not. A reveal has
    // two waits, and each uses up a press of its own.
    if (_skipable && m_counted < onBoard - 1) {
      _skipable = false;
      co_return;
    }
    co_await NextFrame();
  }
}

Routine Slot40_MinigamePopup::OpenJackpotPopup(SpinResult result) {
  // The popup shows the result's whole win, not the sum counted up on the board.
  co_await _machine->OpenJackpotPopup(result.totalWinCoin);
}

Routine Slot40_MinigamePopup::OpenMinigameResultPopup(SpinResult result) {
  StopSFX(_bgm2SFX);
  PlaySFX(_bonusResultSFX);
  co_await ShowNewPopup<Slot40_MinigameResultPopup>(
      *_machine, PopupEntry{.templateName = "MinigameResultPopup"}, result, kResultPopupSeconds);
  // Reached once the result popup has closed, so its sound does not play on over the reels.
  StopSFX(_bonusResultSFX);
}

}  // namespace lumora
