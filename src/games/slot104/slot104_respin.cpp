// The respin board: fifteen one-cell reels, column by column, that collect one symbol kind; the
// start of a run with its map and intro, the held cells and the columns that stop together, the
// end that copies the board back, and the return into a run left unfinished.

#include <limits>
#include <string>

#include "framework/sound/sound_manager.h"
#include "games/slot104/slot104.h"
#include "games/slot104/slot104_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr char kFirstLookMode[] = "respin64";
constexpr float kBeforeTheMap = 0.5f;
// The map runs beside this wait with a delay of its own, kMapAtRespinSeconds, which is a second
// longer.
constexpr float kMapShows = 4;
constexpr int kFirstCount = 3;
constexpr float kCountDropsAfter = 0.4f;
constexpr float kRespinPopupSeconds = 2;
constexpr float kMapSeconds = 30;
constexpr float kMapAtRespinSeconds = 5;
// Entries 0, 1 and 2 hold the station, the gauge and the run's symbol. The cells follow row by
// row, five to a row, so cell 6 (row 1, column 1) is entry 9.
constexpr int kFirstCellExtra = 3;  // extras[3 + cell]
constexpr float kGaugeFull = 1000;

// Switches the parent node, so what else hangs under it is shown and hidden with the reels. Reels
// without a parent are left as they are.
void SetBoardShown(const Ref<ReelController>& reels, bool shown) {
  if (reels && reels->GetNode().Parent()) reels->GetNode().Parent()->SetActive(shown);
}

}  // namespace

// Gives the place in the end sounds' list for the run's symbol; a symbol without a case of its own
// shares index 4.
int Slot104::EndSoundIndexOf(int symbolId) {
  switch (symbolId) {
    case 64: return 0;
    case 128: return 1;
    case H1SYBOL_ID: return 2;
    case H2SYBOL_ID: return 3;
    default: return 4;
  }
}

// ---- The board

void Slot104::InitRespinReel() {
  if (!_reelControllerRespin) return;
  SetBoardShown(_reelControllerNormal, true);
  SetBoardShown(_reelControllerRespin, true);
  ReelStripsHelper strips(model->reelStripList(), model->mysterySymbolsList(),
                          ReelStripsHelper::kDefaultMode);
  strips.mode = kFirstLookMode;
  strips.SetRandomMysterySymbols();
  // Each reel gets its strip, turned to a random place, before the controller's Init runs.
  for (int reel = 0; reel < _reelControllerRespin->GetCount(); ++reel) {
    ReelStrips strip = strips.CreateReelStrips(reel);
    strip.Jump(Random::Range(0, strip.length()));
    _reelControllerRespin->GetReel(reel).SetReelStrips(strip);
  }
  _reelControllerRespin->Init();
  m_respinSlowdownStart = _reelControllerRespin->onSlowdownStart.Subscribe(
      this, [this](int reelIndex, Reel& reel) { OnReelSlowdownStartHandler1(reelIndex, reel); });
  m_respinSlowdownEnd = _reelControllerRespin->onSlowdownEnd.Subscribe(
      this, [this](int reelIndex, Reel& reel) { OnReelSlowdownEndHandler1(reelIndex, reel); });
  m_respinEnd = _reelControllerRespin->onEnd.Subscribe(
      this, [this](int reelIndex, Reel& reel) { OnReelEndHandler1(reelIndex, reel); });
  // The board was shown just for the set-up; ShowRespinBoard brings it back when a run starts or
  // is re-entered.
  SetBoardShown(_reelControllerRespin, false);
}

void Slot104::initReSpinReel1() {
  if (!_reelControllerRespin) return;
  // Each reel has one visible cell, row 0, so this empties the whole board.
  for (const Ref<Reel>& reel : _reelControllerRespin->Reels())
    reel->ReplaceSymbol(0, EMPTY_SYMBOL_ID);
}

void Slot104::ShowRespinBoard() {
  SetBoardShown(_reelControllerNormal, false);
  SetBoardShown(_reelControllerRespin, true);
  // From here on, code that goes through m_ReelController, such as HitSymbols, works on the
  // one-cell reels until changeNormalReel points it back.
  m_ReelController = _reelControllerRespin;
}

void Slot104::setRespinCnt(int value) {
  if (!reSpinCountObject) return;
  if (const Ref<Node> count = reSpinCountObject->Find("respinCount")) {
    if (const Ref<Text> text = count->Get<Text>()) text->SetText(std::to_string(value));
  }
}

Routine Slot104::delayRespinCount() {
  co_await Seconds(kCountDropsAfter);
  // The result is read after the wait, so it must be tested here. A respin value of 3 shows as 2.
  if (m_CurrentSpinResult) setRespinCnt(m_CurrentSpinResult->respin - 1);
}

// ---- The start of a run

Routine Slot104::RespinCoroutine(SpinResult spinData) {
  SetRespinMode();
  ResetSymbols(true);
  PlayTopIcon(CompletedStation(spinData.extras.Get(0)), "_win");
  // Started without waiting for it, so the bar fills while the routine goes on to the map.
  StartRoutine(updateTopGauge(kGaugeFull));
  co_await Seconds(kBeforeTheMap);
  PlayRespinSFX();
  StartRoutine(MapPopupCoroutine(true));
  co_await Seconds(kMapShows);
  if (reSpinCountObject) reSpinCountObject->SetActive(true);
  setRespinCnt(kFirstCount);
  co_await RespinPopupCoroutine(true);
}

// The board switches as the intro closes; also where it could not be shown.
Routine Slot104::RespinPopupCoroutine(bool /*isRespinStart*/) {
  const auto switchBoards = [this] {
    // Called from the close callback and again after the wait. Without this test the second call
    // would empty the cells again and restart the music.
    if (IsRespinBoardShown()) return;
    // The cells are emptied before the board appears, so the random strips from InitRespinReel are
    // not seen.
    initReSpinReel1();
    ShowRespinBoard();
    SoundManager::Instance().PlayBGM(Sound("ReSpinNormalBGM").audioClip);
  };
  co_await ShowNewPopup<Slot104_RespinPopup>(
      *this, "Quorrel", kRespinPopupSeconds,
      AutoClosePopup::CloseCallback(this,
                                    [switchBoards](AutoClosePopup::CloseType) { switchBoards(); }));
  switchBoards();
}

void Slot104::showMapPopup() { StartRoutine(MapPopupCoroutine(false)); }

Routine Slot104::MapPopupCoroutine(bool isRespinStart) {
  const float delay = isRespinStart ? kMapAtRespinSeconds : kMapSeconds;
  const auto [station, gauge] = MapProgress();
  co_await ShowNewPopupWith<Slot104_MapPopup>(
      *this, PopupEntry{.templateName = "MapsPopup", .dim = 0.5f},
      [station, gauge, isRespinStart, delay](Slot104_MapPopup& popup) {
        popup.Init(station, gauge, isRespinStart, delay);
      });
}

// ---- Each respin

void Slot104::OnReelSlowdownStartHandler1(int reelIndex, Reel& /*reel*/) {
  const int column = reelIndex / kRows;
  if (column >= kReels) return;
  // The first cell of a column to slow down makes the sound and the effect for the whole column;
  // the flag keeps the others quiet.
  if (!isPlayStopSFX[column]) {
    PlayStopSFX();
    isPlayStopSFX[column] = true;
    // Has to come before the loop below: it lights just the cells that still spin, and the loop
    // stops them.
    showReelStopEffect(reelIndex);
  }
  // A column stops together.
  for (int i = reelIndex; i < _reelControllerRespin->GetCount() && i / kRows == column; ++i) {
    // Goes from reelIndex down to the column's last cell and passes over held cells, which do not
    // spin. From reel 7 it looks at 7 and 8, not at 6.
    Reel& other = _reelControllerRespin->GetReel(i);
    if (other.isSpin()) other.StopSpin(/*forceStop=*/false, 0);
  }
}

void Slot104::OnReelSlowdownEndHandler1(int reelIndex, Reel& reel) {
  const int column = reelIndex / kRows;
  if (column < kReels && !isPlayHighSFX[column]) showRespinReelStopSymbolEffect(reelIndex, &reel);
}

void Slot104::showRespinReelStopSymbolEffect(int reelIndex, Reel* reel) {
  // A negative index or a null reel is the call to hide the effects; the reel is not used
  // otherwise.
  if (reelIndex < 0 || !reel) {
    for (const Ref<Node>& effect : respinStopSymolEff) {
      if (effect) effect->SetActive(false);
    }
    return;
  }
  const int column = reelIndex / kRows;
  const Extras extras =
      m_CurrentSpinResult && model->spinResult ? model->spinResult->extras : Extras{};
  bool shown = false;
  for (int i = reelIndex; i < kCells && i / kRows == column; ++i) {
    if (i >= _reelControllerRespin->GetCount() || !_reelControllerRespin->GetReel(i).isSpin()) {
      continue;
    }
    // Reels count down the columns, the result's cells along the rows. Reel 4 is column 1, row 1,
    // so its cell is 1 + 5 * 1 = 6.
    const int cell = column + kReels * (i % kRows);
    if (extras.Get(kFirstCellExtra + cell) == 0 || !respinStopSymolEff[i]) continue;
    respinStopSymolEff[i]->SetActive(true);
    if (const Ref<Skeleton> skeleton = respinStopSymolEff[i]->Get<Skeleton>()) {
      skeleton->Play("win", /*loop=*/true);
    }
    shown = true;
  }
  // Sounds once for a column, and just when one of its cells was lit. The flag also keeps
  // OnReelSlowdownEndHandler1 from coming back for that column.
  if (shown && !isPlayHighSFX[column]) {
    PlaySound("RespinHighSymbolSFSX");
    isPlayHighSFX[column] = true;
  }
}

// What the reel keeps out of sight above and below its cell is empty.
void Slot104::OnReelEndHandler1(int /*reelIndex*/, Reel& reel) {
  // Index 1 is the visible cell; 0 and 2 are its hidden neighbours.
  for (const int index : {0, 2}) {
    if (index < reel.SymbolListCount() && reel.GetSymbolIncludeExtraSymbols(index).ID() != 0) {
      reel.SetSymbolIncludeExtraSymbols(index, EMPTY_SYMBOL_ID);
    }
  }
}

// ---- The end of a run

void Slot104::changeNormalReel() {
  SetBoardShown(_reelControllerRespin, false);
  SetBoardShown(_reelControllerNormal, true);
  if (m_CurrentSpinResult && _reelControllerNormal) {
    for (int column = 0; column < std::min(kReels, _reelControllerNormal->GetCount()); ++column) {
      const SharedList<int> ids = m_CurrentSpinResult->symbols.Get(column);
      Reel& reel = _reelControllerNormal->GetReel(column);
      for (int row = 0; row < std::min(kRows, ids.size()); ++row) {
        // The result lists a column from the top, the reel counts its rows from the bottom: ids[0]
        // goes to row 2.
        reel.ReplaceSymbol(kRows - 1 - row, ids[row]);
      }
    }
  }
  m_ReelController = _reelControllerNormal;
}

void Slot104::playReSpinEndSymbolSFX() {
  PlaySFX(SoundAt(Sounds("ReSpinEndSymbolSFX"), EndSoundIndexOf(reSpinSymbolID)));
}

// ---- Coming back into a run

void Slot104::HandlingReentryRespin() {
  isReSpin = true;
  setTopGauge(static_cast<int64_t>(kGaugeFull), CompletedStation(model->enterExtras.Get(0)));
  setRespinCnt(model->respin);
  if (reSpinCountObject) reSpinCountObject->SetActive(true);
  reSpinSymbolID = static_cast<int>(model->enterExtras.Get(2));
  for (int a = 0; kFirstCellExtra + a < model->enterExtras.size(); ++a) {
    // The reverse of the mapping in showRespinReelStopSymbolEffect: cell 6 is column 1, row 1, so
    // reel 1 * 3 + 1 = 4.
    const int reel = (a % kReels) * kRows + a / kReels;
    if (!_reelControllerRespin || reel >= _reelControllerRespin->GetCount()) continue;
    // A cell that names no symbol of the game shows as empty.
    const int64_t id = model->enterExtras[kFirstCellExtra + a];
    // The range is tested before the cast, so a 64-bit value too large for an int cannot wrap
    // round to the id of a real symbol.
    const bool known = id >= 1 && id <= std::numeric_limits<int>::max() &&
                       model->DefinesSymbol(static_cast<int>(id));
    _reelControllerRespin->GetReel(reel).ReplaceSymbol(
        0, known ? static_cast<int>(id) : EMPTY_SYMBOL_ID);
  }
  // The run's win so far, which its end pays with its own: for a run of the base game the server
  // tells it with the run's total, also where free spins were won with its start.
  m_respinPaysItsStart = IsBaseGameRespin();
  if (m_respinPaysItsStart) _respinWinCoin = model->totalFreespinWinCoin.Get();
  // Shown once the held cells are in place.
  ShowRespinBoard();
}

}  // namespace lumora
