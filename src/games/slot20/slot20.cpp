#include "games/slot20/slot20.h"

#include <algorithm>
#include <string>

#include "framework/sound/sound_manager.h"
#include "games/slot20/slot20_popups.h"
#include "platform/routines/signal.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel_acc_symbol_trigger.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kMaskBits = 16;  // The mask names ids 1 to 32768.
constexpr int64_t kFirstGoal = 10;
constexpr int64_t kSecondGoal = 25;
constexpr int64_t kLastGoal = 50;
constexpr float kScatterPause = 0.3f;
constexpr float kWildCountSeconds = 0.5f;
constexpr float kBeforePickBoard = 1;
constexpr float kRunStartPause = 1.5f;
constexpr float kFreeGamePopupDim = 0.4f;
constexpr float kExtraPopupDim = 0.3f;
constexpr float kResultPopupDim = 0.4f;
constexpr float kExtraPopupSeconds = 1.6f;

}  // namespace

LUMORA_COMPONENT(Slot20);

void Slot20::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_freespinStatus", _freespinStatus);
  b.Field("_freespinCurNum", _freespinCurNum);
  b.Field("_freespinTotalNum", _freespinTotalNum);
  b.Field("_wildGoalCenter", _wildGoalCenter);
  b.Field("_wildGoal10", _wildGoal10);
  b.Field("_wildGoal25", _wildGoal25);
  b.Field("_wildGoal50", _wildGoal50);
  b.Field("_wildCollectedNum", _wildCollectedNum);
  b.Field("_miniGameBoard", _miniGameBoard);
  b.Handler("Skip", &Slot20::Skip);
  b.Handler("OnStartReelAcc", &Slot20::OnStartReelAcc);
  b.Handler("OnEndReelAcc", &Slot20::OnEndReelAcc);
}

void Slot20::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  for (const char* sound : {"_reelSpin1", "_reelSpin2", "_reelSpin3", "_reelAccel",
                            "_freegameWildCount", "_scatterSymbol", "_symbolPayline"}) {
    SoundManager::Instance().AddCachedAudioClip(Sound(sound));
  }
  // The scatter trigger's landing events take two arguments, more than a template can bind.
  for (const Ref<ReelAccSymbolTrigger>& trigger :
       m_ReelController->GetNode().GetAll<ReelAccSymbolTrigger>()) {
    trigger->onSlowdownEnd.Unsubscribe(this);
    trigger->onSlowdownEnd.Subscribe(
        this, [this](int reelIndex, int symbolId) { OnSlowDownEnd(reelIndex, symbolId); });
  }
  ResetFreespinWildData();
  SetFreespinCollectedWild(/*fromEnter=*/true);
  ShowCollectedWildGoal(_wildCollectedCount);
}

// ---- The collection

void Slot20::ResetFreespinWildData() {
  _wildCollectedCount = 0;
  _wildCollectedSymbol = 0;
  _wildCollectedAddList.clear();
  _wildCollectedAddNewList->clear();
  _pickGameWildCount = 0;
}

// The server's count and mask, from the answer on entry or from the current result. What the list
// lacks stays 0. Each symbol of the mask that the client did not know yet joins the reveal queue,
// the lowest first.
void Slot20::SetFreespinCollectedWild(bool fromEnter) {
  _wildCollectedCount = 0;
  _wildCollectedSymbol = 0;
  Extras source;
  if (fromEnter) {
    source = model->enterExtras;
  } else if (model->spinResult) {
    source = model->spinResult->extras;
  }
  _wildCollectedCount = source.Get(0, 0);
  _wildCollectedSymbol = source.Get(1, 0);
  for (int bit = 0; bit < kMaskBits; ++bit) {
    const int64_t id = int64_t{1} << bit;
    if ((_wildCollectedSymbol & id) == 0 ||
        std::ranges::find(_wildCollectedAddList, id) != _wildCollectedAddList.end()) {
      continue;
    }
    _wildCollectedAddList.push_back(id);
    _wildCollectedAddNewList->push_back(id);
  }
  ShowCollectedCount();
}

void Slot20::ShowCollectedCount() {
  if (_wildCollectedNum) _wildCollectedNum->SetText(std::to_string(_wildCollectedCount));
}

void Slot20::ShowCollectedWildGoal(int64_t count) {
  if (count >= kLastGoal) {
    HideNodes({_wildGoalCenter});
    return;
  }
  ShowNodes({_wildGoalCenter});
  ShowNodes({_wildGoal10}, count < kFirstGoal);
  ShowNodes({_wildGoal25}, count >= kFirstGoal && count < kSecondGoal);
  ShowNodes({_wildGoal50}, count >= kSecondGoal);
}

bool Slot20::IsPickGameCount(int64_t count) {
  return count == kFirstGoal || count == kSecondGoal || count == kLastGoal;
}

int Slot20::WildFormOf(int id, int64_t mask) {
  // A wild form is no single bit, and never changes again.
  if (IsWildSymbol(id)) return id;
  const int wild = id & static_cast<int>(static_cast<uint32_t>(mask));
  return wild == 0 ? id : wild + SYMBOL_WILD_SUFIX;
}

// ---- A spin

Routine Slot20::SpinState() {
  _forceStop = false;
  co_await VeskSlotMachine::SpinState();
}

void Slot20::StopSpin(bool forceStop) {
  _forceStop = forceStop;
  _skipable = true;
  VeskSlotMachine::StopSpin(forceStop);
}

// In free spins the symbols of the mask stop in their wild forms.
ReelStrips Slot20::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  if (!model->isFreeSpin.Get()) return VeskSlotMachine::OnSpinHandler(reelIndex, reelStrips);
  ReelStrips strip = OwnCopy(reelStrips);
  for (int i = 0; i < strip.length(); ++i) {
    ReelStripsSymbolInfo entry = strip.GetInfo(i);
    const int form = WildFormOf(entry.id, _wildCollectedSymbol);
    if (form == entry.id || !model->DefinesSymbol(form)) continue;
    entry.id = form;
    strip.SetInfo(i, entry);
  }
  return VeskSlotMachine::OnSpinHandler(reelIndex, strip);
}

// After every free spin but the one that starts the run, its wilds are counted before the result.
Routine Slot20::EndSpinState() {
  StopSpinSFX();
  co_await Seconds(resultDelayTime);
  m_State = SlotState::ResultState;
  if (model->isFreeSpin.Get() && !model->isFreeSpinStart.Get()) co_await ShowWildCollectAni();
}

// Reel after reel, from the top row down; a stop press hurries the wild being counted. Passing
// several goals in one count opens one board, for the last of them.
Routine Slot20::ShowWildCollectAni() {
  bool reachedGoal = false;
  if (model->spinResult &&
      !ReelsOfSymbol(*model->spinResult, static_cast<int>(Slot20_Minigame::SYMBOL_SCA)).empty()) {
    co_await Seconds(kScatterPause);
  }
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int row = reel->activeSymbolCount() - 1; row >= 0; --row) {
      Symbol& symbol = reel->GetSymbol(row);
      if (!symbol.wild && !IsWildSymbol(symbol.ID())) continue;
      _skipable = false;
      symbol.SetState(SymbolState::WILD);
      ++_wildCollectedCount;
      ShowCollectedCount();
      PlaySound("_freegameWildCount");
      if (IsPickGameCount(_wildCollectedCount)) {
        reachedGoal = true;
        _pickGameWildCount = _wildCollectedCount;
      }
      const double start = Clock::Time();
      co_await Until(
          [this, start] { return _skipable || Clock::Time() - start >= kWildCountSeconds; });
    }
  }
  if (_wildCollectedCount > 0 && reachedGoal) {
    co_await Seconds(kBeforePickBoard);
    co_await MinigameStart();
  }
}

// The server's values replace the count. A board with no new symbol to reveal is not shown.
Routine Slot20::MinigameStart() {
  SetFreespinCollectedWild(/*fromEnter=*/false);
  if (_wildCollectedAddNewList->empty() || !_miniGameBoard) {
    ShowCollectedWildGoal(_wildCollectedCount);
    co_return;
  }
  SoundManager::Instance().StopBGM(/*fadeOut=*/false);
  _miniGameBoard->GetNode().SetActive(true);
  const Signal closed;
  _miniGameBoard->Init(_pickGameWildCount, _wildCollectedAddNewList, kPickBoardAutoClose,
                       {this, [this, closed](AutoClosePopup::CloseType) {
                          PlayFreespinBGM();
                          ShowCollectedWildGoal(_wildCollectedCount);
                          closed();
                        }});
  co_await closed;
  _miniGameBoard->GetNode().SetActive(false);
  _miniGameBoard->InitPickBoxAni();
}

// ---- Free spins

void Slot20::SetFreespins(bool active, int cnt, int totalCnt) {
  VeskSlotMachine::SetFreespins(active, cnt, totalCnt);
  if (_freespinCurNum) _freespinCurNum->SetText(std::to_string(cnt));
  if (_freespinTotalNum) _freespinTotalNum->SetText(std::to_string(totalCnt));
  // The start shows the panel once its popup has closed.
  if (!model->isFreeSpinStart.Get()) ShowNodes({_freespinStatus}, active);
}

Routine Slot20::StartFreeSpins() {
  if (saveBeforeFreespinSymbols) SaveSymbols();
  PlaySound("_freegameAlarm");
  co_await ShowScatterSymbols();
  co_await Seconds(kRunStartPause);
  ShowFreeSpinCounts();
  SetMode(freespinMode);
  ResetFreespinWildData();
  SetFreespinCollectedWild(/*fromEnter=*/false);
  ShowCollectedWildGoal(_wildCollectedCount);
  co_await OpenFreeGamePopup();
}

Routine Slot20::AddFreeSpins() {
  PlaySound("_freegameExtra");
  co_await Inline(VeskSlotMachine::AddFreeSpins());
}

void Slot20::CloseFreeSpinRun() {
  VeskSlotMachine::CloseFreeSpinRun();
  ResetFreespinWildData();
  HideNodes({_freespinStatus});
}

void Slot20::RestoreSymbolsAfterFreeSpins() {
  LoadSymbols();
  HideHighlightPanel();
  StartRoutine(ShowScatterSymbols());
}

// ---- The popups, made from the bundle for each showing

// The start and the result sound once they are open, and a popup takes a few frames to be made.
RunPopups Slot20::GetRunPopups() const {
  return {.start = {.templateName = "FreespinPopup",
                    .cached = false,
                    .dim = kFreeGamePopupDim,
                    .closeAfter = SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME,
                    .sound = "_freegamePopup",
                    .soundAsItShows = true},
          .extra = {.templateName = "FreespinPopup",
                    .cached = false,
                    .dim = kExtraPopupDim,
                    .closeAfter = kExtraPopupSeconds},
          .result = {.templateName = "FreespinResultPopup",
                     .cached = false,
                     .dim = kResultPopupDim,
                     .sound = "_totalWinPopup",
                     .soundAsItShows = true}};
}

void Slot20::OnRunPopupClosed(RunPopupKind kind) {
  if (kind == RunPopupKind::Start) {
    ShowNodes({_freespinStatus});
  } else if (kind == RunPopupKind::Result) {
    ResetFreespinWildData();
    HideNodes({_freespinStatus});
  }
}

// ---- Sounds

// Three spin sounds; the same one twice running only when the second draw repeats it.
void Slot20::PlaySpinSFX() {
  int draw = Random::Range(0, 3);
  if (draw == _reelSpinIndex) draw = Random::Range(0, 3);
  const char* sounds[] = {"_reelSpin3", "_reelSpin1", "_reelSpin2"};
  PlaySound(sounds[draw]);
  _reelSpinIndex = draw;
}

void Slot20::OnSlowDownEnd(int /*reelIndex*/, int symbolId) {
  if (symbolId == Slot20_Minigame::SYMBOL_SCA && !_forceStop) PlaySound("_scatterSymbol");
}

void Slot20::OnStartReelAcc(int /*reelIndex*/) {
  if (!_forceStop) PlaySound("_reelAccel");
}

void Slot20::OnEndReelAcc(int /*reelIndex*/) { StopSound("_reelAccel"); }

}  // namespace lumora
