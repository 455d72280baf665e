/*
 * Runs a five-reel, three-row slot whose reels 1 to 3 land as one big block, and whose respins use
 * a second set of reels standing over the cells of the two side columns. SpinHandler parses an
 * answer, has CanShow test its ids and writes it into the strips; once the reels have stopped,
 * ResultState reveals, shows wins and leads on to a respin or free spins. isChangeReel tells which
 * set is in play and reSpinSymbolID carries the respin's symbol, so both must be set before the
 * steps that read them. Server rows count from the top, reel rows from the bottom.
 */
#include "games/slot105/slot105.h"

#include <algorithm>
#include <limits>

#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "games/slot105/slot105_popups.h"
#include "platform/routines/signal.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/result_rules.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/runs/choice.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr char SLOT_FREESPIN_POPUP_ID[] = "Slot105_Freespin";
constexpr char SLOT_FREESPINRESULT_POPUP_ID[] = "Slot105_FreespinResult";
constexpr char SLOT_RESPIN_POPUP_ID[] = "Slot105_RespinIntro";
constexpr float kResultDim = 0.5f;
constexpr float kPopupSeconds = 30;

constexpr int kRows = 3;
constexpr int kReels = 5;
constexpr int kCentreReel = 2;
constexpr int kAboveTop = 3;  // Reel row of the extra cell above the top row.
// Reel rows on the board run from 0 at the bottom to 2 at the top, so the extra cell below is -1.
constexpr int kBelowBottom = -1;
constexpr int kRespinFillerCell = 3;   // extras: reel 1, top.
constexpr int kReentrySymbolCell = 9;  // extras: reel 2, middle.
// The first two extras name what the placeholders stand for; the board's cells follow from here,
// row by row from the top. Reel 2 in the middle row is 2 + 2 + 5 = 9.
constexpr int kGridStart = 2;

constexpr float kAccelDelay = 3;
constexpr float kRevealWait = 2;
constexpr float kCentreAfter = 1.5f;
constexpr float kWildCentreStep = 1;
constexpr float kFillAfter = 1;
constexpr float kFirstNormalMusicAfter = 2.8f;
constexpr float kMusicFade = 0.3f;
constexpr float kRespinReelsAfter = 1.5f;
constexpr float kRespinSetAfter = 1;
constexpr float kSoundDelay = 0.3f;
constexpr float kBeforeChoice = 1;
constexpr float kBeforeAnswerSpin = 0.5f;
constexpr float kWideOffset = 0.9f;

constexpr std::array kNormalPool = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024};
// Entry for entry the normal pool plus 100, so 128 becomes 228. changeNormalReel looks ids up here
// to recognise a dimmed filler, so the two pools must stay in step.
constexpr std::array kDimmedPool = {101, 102, 104, 108, 116, 132, 164, 228, 356, 612, 1124};

// The intro sound of a respin's big symbol, by its id.
constexpr std::pair<int, const char*> kIntroSounds[] = {{32, "sfxIntroHorseSymbol"},
                                                        {64, "sfxIntroLeopardSymbol"},
                                                        {128, "sfxIntroTorvaneSymbol"},
                                                        {256, "sfxIntroBearSymbol"},
                                                        {512, "sfxIntroGoddesSymbol"}};

int GridIndex(int reel, int serverRow) { return kGridStart + reel + kReels * serverRow; }
// Turns the answer's top-first row into the reel's bottom-first row: 0 becomes 2 and 1 stays 1.
// The mapping is its own inverse.
int ReelRowOf(int serverRow) { return kRows - 1 - serverRow; }

// The board cell over which respin reel k stands: reel 0's top, middle, bottom, then reel 4's.
int BoardReelOf(int k) { return k < kRows ? 0 : kReels - 1; }
// Together with BoardReelOf, k = 5 gives reel 4 and server row 2, the bottom cell of the right
// column.
int ServerRowOf(int k) { return k % kRows; }

// A missing reel or row reads as 0, so the tests built on this need no size checks of their own.
int Cell(const SpinResult& result, int reel, int serverRow) {
  return result.symbols.Get(reel, {}).Get(serverRow, 0);
}
int Extra(const SpinResult& result, int index) {
  // Narrows the extra to int. CanShow tests the 64-bit value first where a cell uses it, so a
  // number too large for int is refused there and not cut down here.
  return static_cast<int>(result.extras.Get(index, 0));
}

// The idol that ends a respin: four reels wide where one side column is full, five where both are.
struct EndForm {
  int form = Slot105::kBigForm;
  float x = 0;
};
// A side column is full when its three cells hold one id that is not the empty marker. With the
// left full and the right mixed, the result is kWideForm at x = -0.9; with both full it is
// kWidestForm at x = 0.
EndForm EndFormOf(const SpinResult& result) {
  const auto full = [&result](int reel) {
    const int id = Cell(result, reel, 0);
    return id != Slot105::kEmptyRespinCell && Cell(result, reel, 1) == id &&
           Cell(result, reel, 2) == id;
  };
  const bool left = full(0);
  const bool right = full(kReels - 1);
  return {.form = left && right   ? Slot105::kWidestForm
                  : left || right ? Slot105::kWideForm
                                  : Slot105::kBigForm,
          .x = left == right ? 0
               : left        ? -kWideOffset
                             : kWideOffset};
}

}  // namespace

LUMORA_COMPONENT(Slot105);

void Slot105::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_reelControllerNormal", _reelControllerNormal);
  b.Field("_reelControllerRespin", _reelControllerRespin);
  b.Field("_reelControllerBigSymbol", _reelControllerBigSymbol);
  b.Field("goRespinHUD", goRespinHUD);
  b.Field("txtRespinCnt", txtRespinCnt);
  b.Field("sgAccel", sgAccel);
  b.Field("respinBGM", respinBGM);
}

void Slot105::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                   const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  if (!_reelControllerNormal) _reelControllerNormal = m_ReelController;
  if (model->isRespinTrigger()) {
    PlayRespinBGM();
    // With a respin pending on entry, the first Spin must take the respin reels and CanShow must
    // read the answer as respin cells; both go by this flag.
    isChangeReel = true;
  }
}

// ---- Entering

void Slot105::OnSlotMachineEnter() {
  activeFreespinHudAfterPopup = true;
  static constexpr PopupEntry kPopups[] = {
      {SLOT_FREESPIN_POPUP_ID, SLOT_FREESPIN_POPUP_ID, 0},
      {SLOT_FREESPINRESULT_POPUP_ID, SLOT_FREESPINRESULT_POPUP_ID, kResultDim},
      {SLOT_RESPIN_POPUP_ID, SLOT_RESPIN_POPUP_ID, kResultDim}};
  CachePopups(*this, kPopups);
  // m_ReelController must still be the normal set at this point, because this reference is what
  // Spin and changeNormalReel later switch back to.
  _reelControllerNormal = m_ReelController;
  InitRespinReel();
  bIsNormalEnter = !model->isFreeSpin.Get() && !model->isRespinTrigger();
  VeskSlotMachine::OnSlotMachineEnter();
}

// Gives the respin and big-symbol reels strips to start from, then hides the respin cells by
// scale. If either set is missing, the sets that exist are still activated and the rest is
// skipped.
void Slot105::InitRespinReel() {
  for (const Ref<ReelController>& reels :
       {_reelControllerNormal, _reelControllerRespin, _reelControllerBigSymbol}) {
    if (reels) reels->GetNode().SetActive(true);
  }
  if (!_reelControllerRespin || !_reelControllerBigSymbol) return;
  ReelStripsHelper strips(model->reelStripList(), model->mysterySymbolsList(), "normal");
  strips.mode = "respin";
  strips.SetRandomMysterySymbols();
  for (const Ref<ReelController>& reels : {_reelControllerRespin, _reelControllerBigSymbol}) {
    for (int k = 0; k < reels->GetCount(); ++k) {
      ReelStrips strip = strips.CreateReelStrips(k);
      // The max keeps the range from being empty when a strip has length 0.
      strip.Jump(Random::Range(0, std::max(strip.length(), 1)));
      reels->GetReel(k).SetReelStrips(strip);
    }
  }
  _reelControllerBigSymbol->Init();
  _reelControllerRespin->Init();
  // The reel handlers below serve both sets and tell them apart by m_ReelController, so the respin
  // reels are hooked up as well.
  SubscribeReelHooks(*_reelControllerRespin);
  ScaleReels(*_reelControllerRespin, false);
}

// Hides reels by scaling x and y to 0 while their nodes stay active. The reel at index except
// keeps the scale it has, which is how the centre of the block stays in view during a respin.
void Slot105::ScaleReels(ReelController& reels, bool shown, int except) {
  for (int i = 0; i < reels.GetCount(); ++i) {
    if (i == except) continue;
    reels.GetReel(i).GetNode().SetLocalScale(shown ? Vec3(1) : Vec3{0, 0, 1});
  }
}

void Slot105::PlayNormalBGM() {
  // The exchange clears the flag as it reads it, so the wait of 2.8 seconds applies once, to the
  // first call after a plain entry. Later calls pass 0, which skips the wait altogether.
  const bool first = std::exchange(bIsNormalEnter, false);
  StartRoutine(DelayedNormalBGM(first ? kFirstNormalMusicAfter : 0));
}

Routine Slot105::DelayedNormalBGM(float delay) {
  if (delay > 0) co_await Seconds(delay);
  SoundManager::Instance().PlayBGM(normalBGM, {.fadeIn = true, .fadeInTime = kMusicFade});
}

void Slot105::PlayRespinBGM() {
  SoundManager::Instance().PlayBGM(respinBGM, {.fadeIn = true, .fadeInTime = kMusicFade});
}

// ---- Fillers and the block

int Slot105::GetRandomSymbol(bool isDimmed, int nSymbolID) const {
  // A non-zero nSymbolID comes back about half the time, since the range yields 0 or 1; passing 0
  // means no favourite.
  if (nSymbolID != 0 && Random::Range(0, 2) == 1) return nSymbolID;
  if (!isDimmed) return kNormalPool[Random::Range(0, std::ssize(kNormalPool))];
  std::vector<int> pool;
  for (const int id : kDimmedPool) {
    // Leaves out the dimmed twin of the respin's symbol: while 64 is being collected, 164 cannot
    // come up as a filler. At most one of the eleven entries drops, so the pool is never empty.
    if (id != reSpinSymbolID + kDimmed) pool.push_back(id);
  }
  return pool[Random::Range(0, std::ssize(pool))];
}

// Tells whether the block stands for symbolID. It compares the three cells of reel 1 and the top
// cells of reels 2 and 3, then looks up the placeholder: extra 0 for kBlank, extra 1 for
// kPlaceholderB.
bool Slot105::IsIncludedSymbol(int symbolID) const {
  if (!model->spinResult) return false;
  const SpinResult& result = *model->spinResult;
  const int id = Cell(result, 1, 0);
  if (Cell(result, 1, 1) != id || Cell(result, 1, 2) != id || Cell(result, 2, 0) != id ||
      Cell(result, 3, 0) != id) {
    return false;
  }
  return (id == kBlank && Extra(result, 0) == symbolID) ||
         (id == kPlaceholderB && Extra(result, 1) == symbolID);
}

// The row counts from the top, as in the answer. Reels 0 and 4 take no part, because the block
// spans reels 1 to 3.
bool Slot105::checkSameRow(int row, int symbolid) const {
  if (!model->spinResult) return false;
  for (int reel = 1; reel <= 3; ++reel) {
    if (Cell(*model->spinResult, reel, row) != symbolid) return false;
  }
  return true;
}

// ---- The answer's ids

bool Slot105::IsShown(int64_t id, int form) const {
  // Keeping kWidestForm below the limit lets a form be added to the symbol without overflow, and
  // testing the 64-bit id before the cast keeps a huge value from being cut to a valid one.
  if (id <= 0 || id > std::numeric_limits<int32_t>::max() - kWidestForm) return false;
  const int symbol = static_cast<int>(id);
  return model->DefinesSymbol(symbol) && (form == 0 || model->DefinesSymbol(form + symbol));
}

// An answer that would make the game show an id that is none of its symbols fails as one that
// could not be read. A value that the answer leaves out, or gives as 0, names no symbol: the game
// shows a filler in its place.
bool Slot105::CanShow(const SpinResult& result) const {
  const auto extra = [&result](int index) { return result.extras.Get(index, 0); };
  const auto noneOrShown = [this](int64_t id, int form) { return id == 0 || IsShown(id, form); };
  const auto boardShown = [this, &result] {
    return std::ranges::all_of(result.symbols, [this](const SharedList<int>& column) {
      return std::ranges::all_of(column, [this](int id) { return IsShown(id); });
    });
  };
  // The flag still holds the state in which the spin was sent, so it tells which layout the answer
  // must have: a board with placeholders, or the cells of a respin.
  if (!isChangeReel) {
    if (!boardShown()) return false;
    for (int reel = 1; reel <= 3; ++reel) {
      for (int row = 0; row < kRows; ++row) {
        const int id = Cell(result, reel, row);
        // The block is drawn as kBigForm plus the symbol, so that form must be defined too, not
        // just the plain id. The extra is tested where a cell refers to it.
        if (id == kBlank && !noneOrShown(extra(0), kBigForm)) return false;
        if (id == kPlaceholderB && !noneOrShown(extra(1), kBigForm)) return false;
      }
    }
    if (!model->isRespinStart) return true;
    // This is the same choice of extra that ResultState makes for reSpinSymbolID. The two must
    // stay alike, or an id that was not tested here could become the respin's symbol.
    const bool second = Cell(result, kCentreReel, 1) == kPlaceholderB;
    return noneOrShown(extra(second ? 1 : 0), kBigForm);
  }
  for (int k = 0; k < kRespinReels; ++k) {
    const int64_t cell = extra(RespinCellIndex(k));
    if (cell != kEmptyRespinCell && !noneOrShown(cell, 0)) return false;
  }
  if (!noneOrShown(extra(kRespinFillerCell), 0)) return false;
  if (!model->isRespinEnd) return true;
  // The board comes back with the idol in its centre.
  const int centre = Cell(result, kCentreReel, 1);
  // The centre id is needed in two forms: changeNormalReel puts kBigForm on the board, and
  // RespinEndBigSymbol shows the form that EndFormOf picks.
  return boardShown() && IsShown(centre, kBigForm) && IsShown(centre, EndFormOf(result).form);
}

// ---- A spin

ReelFlags Slot105::RespinFlags() const {
  // Gathers one bit for each cell that does not yet show the respin's symbol; the others are left
  // out and so keep it. With six cells and the symbol in cells 0 and 4, bits 1, 2, 3 and 5 are
  // set.
  ReelFlags flags = kNoReels;
  for (int k = 0; k < _reelControllerRespin->GetCount(); ++k) {
    if (_reelControllerRespin->GetReel(k).GetSymbol(0).ID() != reSpinSymbolID) flags |= 1 << k;
  }
  return flags;
}

// Chooses the set of reels before the base class spins it. A call made while the current set still
// turns is answered with false and changes nothing.
void Slot105::Spin(SpinOptions options) {
  if (m_ReelController->IsSpin()) {
    options.onCompleteCallback(false);
    return;
  }
  // PartialReveal has blanked the cells just above and below the board; they get fillers here, or
  // the reels would start by rolling blanks into view. On a respin the normal reels do not move,
  // so the refill can wait.
  if (bRemoved && !isChangeReel) {
    for (int reel = 0; reel < _reelControllerNormal->GetCount(); ++reel) {
      Reel& shown = _reelControllerNormal->GetReel(reel);
      shown.SetSymbol(kAboveTop, GetRandomSymbol(false, 0));
      shown.SetSymbol(kBelowBottom, GetRandomSymbol(false, 0));
    }
  }
  if (isChangeReel && _reelControllerRespin) {
    m_ReelController = _reelControllerRespin;
    options.reelIndexFlag = RespinFlags();
  } else {
    m_ReelController = _reelControllerNormal;
  }
  VeskSlotMachine::Spin(std::move(options));
}

Routine Slot105::SpinState() {
  // The first spin after a respin always lets the idol go, so that it cannot outlive the board it
  // stood on: kept into a respin that starts next, it would write rows the respin cells lack.
  if (objBigSymbol) {
    // With the reference gone, OnReplayPayHit no longer drives the idol. Its symbol is then
    // blanked, and the big form of the same symbol goes into the centre of the reels, so the block
    // is not left empty before they move.
    objBigSymbol = nullptr;
    if (_reelControllerBigSymbol)
      _reelControllerBigSymbol->GetReel(kCentreReel).SetSymbol(1, kBlank);
    Reel& left = m_ReelController->GetReel(0);
    Reel& right = m_ReelController->GetReel(m_ReelController->GetCount() - 1);
    left.SetSymbol(kAboveTop, GetRandomSymbol(false, 0));
    right.SetSymbol(kAboveTop, GetRandomSymbol(false, 0));
    // An answer that left out the respin's symbol leaves no big form to show.
    if (reSpinSymbolID > 0 && m_ReelController->GetCount() > kCentreReel) {
      m_ReelController->GetReel(kCentreReel).SetSymbol(1, reSpinSymbolID + kBigForm);
    }
  }
  // Shows nRespinCnt and not model->respin, because ResultState has already lowered it for the
  // spin that starts now.
  if (txtRespinCnt) txtRespinCnt->SetText(std::to_string(nRespinCnt));
  m_accelerated = false;
  co_await Inline(VeskSlotMachine::SpinState());
}

void Slot105::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  bool parsed = model->ParseSpinData(jsonData);
  // A readable answer with an unfit id is also removed from the model, so that StopSpin and the
  // reel handlers, which test spinResult, do not act on it.
  if (parsed && (!model->spinResult || !CanShow(*model->spinResult))) {
    model->spinResult.reset();
    parsed = false;
  }
  if (parsed) {
    if (isChangeReel) {
      RewriteRespinStrips(*model->spinResult);
    } else {
      RewriteStrips(*model->spinResult);
    }
  }
  // Comes last, so the strips already hold the answer when the caller hears that it is good.
  onCompleteCallback(parsed);
}

// A big symbol is anchored on reel 2, on the strip index of the block's centre; the rest of the
// block's cells take fillers that it covers.
void Slot105::RewriteStrips(const SpinResult& result) {
  const std::string mode = model->isFreeSpin.Get() ? "freespin" : "normal";
  model->mode.Set(mode);
  ReelStripsHelper strips(model->reelStripList(), model->mysterySymbolsList(), mode);
  constexpr int kFamilies[] = {kScatter, kBlank, kPlaceholderB};
  std::array<std::array<bool, kRows>, 3> rows{};
  for (int f = 0; f < 3; ++f) {
    // Notes for each family which rows are filled across reels 1 to 3. Fewer than three rows means
    // that the block is cut by the top or bottom edge of the board.
    for (int r = 0; r < kRows; ++r) rows[f][r] = checkSameRow(r, kFamilies[f]);
  }
  // Strip index 0 is the bottom row, so a whole block centres on 1. With top and middle in view
  // the centre is the top row, 2; with the top alone it is 3, above the board; with middle and
  // bottom it is 0. The bottom alone puts it one below 0, which wraps round to length - 1.
  const auto anchorOf = [](const std::array<bool, kRows>& flags, int length) {
    const auto [top, middle, bottom] = flags;
    if (top && middle && bottom) return 1;
    if (top && middle) return 2;
    if (top && !bottom) return 3;
    if (middle && bottom) return 0;
    if (bottom && !top && !middle) return length - 1;
    return -1;
  };
  for (int c = 0; c < m_ReelController->GetCount(); ++c) {
    ReelStrips strip = strips.CreateReelStrips(c, result.symbols.Get(c, {}));
    if (c >= 1 && c <= 3) {
      for (ReelStripsSymbolInfo& entry : strip.reelStripsSymbolInfoList) {
        // Clears the ids of all three families before the anchor is set. In the other order this
        // sweep would replace a scatter anchor with a filler.
        if (entry.id == kPlaceholderB || entry.id == kBlank || entry.id == kScatter) {
          const int filler = GetRandomSymbol(false, 0);
          entry = {.id = filler, .originID = filler, .value = 0};
        }
      }
    }
    if (c == kCentreReel) {
      for (int f = 0; f < 3; ++f) {
        if (!rows[f][0] && !rows[f][1] && !rows[f][2]) continue;
        const int stands = kFamilies[f] == kBlank ? Extra(result, 0) : Extra(result, 1);
        // An answer that names no symbol for the placeholder leaves its block to the fillers.
        if (kFamilies[f] != kScatter && stands <= 0) continue;
        // The scatter is anchored under its own id. The placeholders use the big form of what they
        // stand for, such as kBigForm + 64 when the extra holds 64.
        const int anchor = kFamilies[f] == kScatter ? kScatter : kBigForm + stands;
        strip.SetInfo(anchorOf(rows[f], strip.length()),
                      {.id = anchor, .originID = anchor, .value = 0});
      }
    }
    strip = OnSpinHandler(c, strip);
    // Offsets are multiples of three rows: a strip of length 32 has 32 / 3 = 10 choices, 0 to 27.
    // The max covers strips shorter than 3, which stay at 0.
    strip.Jump(3 * Random::Range(0, std::max(strip.length() / 3, 1)));
    // This second sweep also covers the side reels, and it runs after OnSpinHandler has had the
    // strip.
    for (ReelStripsSymbolInfo& entry : strip.reelStripsSymbolInfoList) {
      if (entry.id == kBlank || entry.id == kPlaceholderB) {
        const int filler = GetRandomSymbol(false, 0);
        entry = {.id = filler, .originID = filler, .value = 0};
      }
    }
    m_ReelController->GetReel(c).SetReelStrips(strip);
  }
}

// For k = 4 this is reel 4, server row 1, so 2 + 4 + 5 = 11. CanShow and RewriteRespinStrips both
// use it, which makes the cells tested the same as the cells landed.
int Slot105::RespinCellIndex(int k) const { return GridIndex(BoardReelOf(k), ServerRowOf(k)); }

void Slot105::RewriteRespinStrips(const SpinResult& result) {
  m_ReelController = _reelControllerRespin;
  model->mode.Set("respin");
  ReelStripsHelper strips(model->reelStripList(), model->mysterySymbolsList(), "respin");
  const int filler = Extra(result, kRespinFillerCell);
  for (int k = 0; k < _reelControllerRespin->GetCount(); ++k) {
    const int cell = Extra(result, RespinCellIndex(k));
    // A cell that is empty or left out lands on a dimmed filler, drawn without a favourite; a
    // filled cell lands on its own id.
    const int landing = cell == 0 || cell == kEmptyRespinCell ? GetRandomSymbol(true, 0) : cell;
    // The column runs from top to bottom, so its third entry lands in reel row 0, the row that
    // RespinFlags and changeNormalReel read.
    const SharedList<int> column{GetRandomSymbol(true, filler), GetRandomSymbol(true, filler),
                                 landing};
    ReelStrips strip = OnSpinHandler(k, strips.CreateReelStrips(k, column));
    for (ReelStripsSymbolInfo& entry : strip.reelStripsSymbolInfoList) {
      if (entry.id == kEmptyRespinCell) {
        const int id = GetRandomSymbol(true, filler);
        entry = {.id = id, .originID = id, .value = 0};
      }
    }
    strip.Jump(0);
    _reelControllerRespin->GetReel(k).SetReelStrips(strip);
  }
}

// Reels 1 to 3 stop together outside respins; respin cells stop one by one.
void Slot105::StopSpin(ReelStop stop) {
  // Noted even for a stop that the next line drops for want of an answer or because stops are
  // being ignored.
  m_IsStepSkip = stop.forceStop;
  if (!model->spinResult || ignoreStop) return;
  if (!isChangeReel || model->isRespinStart) {
    stop.asyncStartIdx = 1;
    stop.asyncEndIdx = 3;
  }
  VeskSlotMachine::StopSpin(stop);
}

// ---- Reel events

void Slot105::OnReelSlowdownStartHandler(int reelIndex, Reel& reel) {
  if (m_ReelController == _reelControllerNormal) {
    // The extra times are cleared before reel 1 gets its delay below; in the other order the delay
    // would be wiped at once.
    for (int i = 1; i <= 3 && i < m_ReelController->GetCount(); ++i) {
      m_ReelController->SetAdditionalDurationTimeOnce(i, 0);
    }
    if (reelIndex == 0 && !isChangeReel && !m_accelerated && model->spinResult) {
      for (int r = 0; r < kRows; ++r) {
        // One row of a single placeholder across reels 1 to 3 is enough to announce a block. Those
        // reels stop together, so the extra 3 seconds are given to reel 1 alone.
        if (checkSameRow(r, kBlank) || checkSameRow(r, kPlaceholderB)) {
          if (sgAccel) sgAccel->SetActive(true);
          m_ReelController->SetAdditionalDurationTimeOnce(1, kAccelDelay);
          m_accelerated = true;
          break;
        }
      }
    }
  }
  VeskSlotMachine::OnReelSlowdownStartHandler(reelIndex, reel);
}

void Slot105::OnReelSlowdownEndHandler(int reelIndex, Reel& /*reel*/) {
  if (m_ReelController == _reelControllerRespin) {
    PlayStopSFX();
    return;
  }
  // The side reels sound for themselves, while reel 1 speaks for the whole block: reels 2 and 3
  // stop with it and stay silent.
  if (reelIndex == 0 || reelIndex == kReels - 1) PlayStopSFX();
  if (reelIndex != 1) return;
  // The scatter and wild tests come first because they look at what the placeholder stands for.
  // The general test further down would match those blocks as well and play the plain sound.
  if (IsIncludedSymbol(kScatter)) {
    PlaySound("sfxScatterSymbol");
  } else if (IsIncludedSymbol(kWild)) {
    PlaySound("sfxMegaWildSymbol");
  } else if (model->spinResult) {
    const SpinResult& result = *model->spinResult;
    const int id = Cell(result, 1, 0);
    if (Cell(result, 1, 1) == id && Cell(result, 1, 2) == id && Cell(result, 2, 0) == id &&
        Cell(result, 3, 0) == id) {
      PlaySound("sfxMegaSymbol");
    }
  }
  PlayStopSFX();
}

void Slot105::OnReelSlowdownReachedStopLine(Reel& reel) {
  if (model->isRespinStart && m_ReelController == _reelControllerNormal) {
    for (int c = 1; c <= 3; ++c) {
      // The handler is given no index, so the reel is found by its address. In the centre reel the
      // middle cell is kept, because the big symbol that fills the block is anchored there.
      if (&m_ReelController->GetReel(c) != &reel) continue;
      reel.SetSymbol(0, kBlank);
      reel.SetSymbol(2, kBlank);
      if (c != kCentreReel) reel.SetSymbol(1, kBlank);
    }
  }
  VeskSlotMachine::OnReelSlowdownReachedStopLine(reel);
}

void Slot105::OnReelEndHandler(int reelIndex, Reel& reel) {
  if (m_ReelController == _reelControllerNormal) {
    // Reel 3 is the last of the block, so its end puts out the effect that was lit when reel 0
    // slowed down.
    if (reelIndex == 3 && sgAccel) sgAccel->SetActive(false);
    if (reelIndex == 1 && (!isChangeReel || model->isRespinStart)) {
      Symbol& centre = m_ReelController->GetReel(kCentreReel).GetSymbol(1);
      if (centre.ID() == kEndScatter) centre.SetState(SymbolState::ETC_1);
    }
  }
  VeskSlotMachine::OnReelEndHandler(reelIndex, reel);
}

// ---- The result

int Slot105::PartialTypeOf() const {
  // Codes the part of a cut block that is in view: 10 and 20 for the top two rows, 11 and 21 for
  // the bottom two, 40 and 50 for the bottom row, 41 and 51 for the top row; the first of each
  // pair is kBlank, the second kPlaceholderB. A whole block is tested first, since it would also
  // match the two-row tests, and gives -1 like no block at all.
  const auto whole = [this](int row, int id) { return checkSameRow(row, id); };
  if (whole(0, kBlank) && whole(1, kBlank) && whole(2, kBlank)) return -1;
  if (whole(0, kPlaceholderB) && whole(1, kPlaceholderB) && whole(2, kPlaceholderB)) return -1;
  if (whole(0, kBlank) && whole(1, kBlank)) return 10;
  if (whole(1, kBlank) && whole(2, kBlank)) return 11;
  if (whole(0, kPlaceholderB) && whole(1, kPlaceholderB)) return 20;
  if (whole(1, kPlaceholderB) && whole(2, kPlaceholderB)) return 21;
  if (whole(2, kBlank) && !whole(1, kBlank)) return 40;
  if (whole(0, kBlank) && !whole(1, kBlank)) return 41;
  if (whole(2, kPlaceholderB) && !whole(1, kPlaceholderB)) return 50;
  if (whole(0, kPlaceholderB) && !whole(1, kPlaceholderB)) return 51;
  return -1;
}

Routine Slot105::ResultState() {
  if (sgAccel && sgAccel->IsActiveSelf()) sgAccel->SetActive(false);
  // Takes a copy, so the waits below do not depend on model->spinResult staying in place.
  const SpinResult fresh = model->spinResult.value();
  const bool respinEnded = model->isRespinEnd;
  // Comes first because it points m_ReelController back at the normal reels, which the rest of the
  // result works on.
  if (respinEnded) changeNormalReel(fresh);
  m_nType = -1;
  if (!model->isRespin()) m_nType = PartialTypeOf();
  if (model->isRespinStart) {
    // Fixes the symbol for the whole respin: RespinFlags, GetRandomSymbol and makeReelClean
    // compare against it, and the idol's removal in SpinState still needs it afterwards.
    reSpinSymbolID =
        Cell(fresh, kCentreReel, 1) == kPlaceholderB ? Extra(fresh, 1) : Extra(fresh, 0);
    for (int c = 1; c <= 3; ++c) {
      for (int row = 0; row < kRows; ++row) {
        if (c == kCentreReel && row == 1) continue;
        m_ReelController->GetReel(c).SetSymbol(row, kBlank);
      }
    }
  }
  if (respinEnded) {
    co_await RespinEndBigSymbol(fresh);
  } else if (m_nType >= 1 && !fresh.paylineHitDataList.empty()) {
    co_await PartialReveal(fresh);
  }

  // Lowered ahead of the next SpinState, which displays it: with model->respin at 3 the label will
  // read 2. The max stops it at 0 when no respins are left.
  nRespinCnt = std::max(model->respin - 1, 0);
  const SpinResult result = MakeResultCurrent();
  ResetSymbolsForResult();
  StartBigWin(result);
  co_await Inline(ShowWins(result));
  co_await Inline(AwaitBigWin());
  EndWinDisplay();
  const bool respinPending = model->isRespinTrigger();
  if (respinPending && model->isRespinStart) co_await RespinCoroutine(result);
  if (model->isFreeSpin.Get() || IsChoicePending(*this)) {
    co_await FreespinCoroutine(result);
  } else {
    EarnCoin(result.totalEarnCoin);
  }
  // While a respin is pending, the mode that RespinCoroutine has set must stay, and the wins are
  // not replayed.
  if (!model->isRespinTrigger()) {
    SetModeForNextSpin();
    if (!HasFreshResult()) ReplayWinsIfAtRest();
  }
  m_State = SlotState::EndResultState;
}

// A pay runs through a row of the block when its first cell on each of reels 1 to 3 lies in it.
Routine Slot105::PartialReveal(SpinResult result) {
  std::array<bool, kRows> through{};  // By reel row: bottom, middle, top.
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    const RowsByReel& cells = pay.reelPositionList;
    // List 0 belongs to the left side reel, so a pay with fewer than four lists does not reach
    // reel 3 and cannot run through the block.
    if (cells.size() < 4 || cells[1].empty() || cells[2].empty() || cells[3].empty()) continue;
    const int row = cells[1][0];
    if (cells[2][0] == row && cells[3][0] == row && row >= 0 && row < kRows) through[row] = true;
  }
  const bool top = through[2];
  const bool middle = through[1];
  const bool bottom = through[0];
  // The rows of the block that are in view must all be paid through. Type 10 needs both top and
  // middle, so a pay through the middle alone leaves the block closed; type 41 needs just the top.
  const bool reveals = (top && middle && (m_nType == 10 || m_nType == 20)) ||
                       (top && (m_nType == 41 || m_nType == 51)) ||
                       (middle && bottom && (m_nType == 11 || m_nType == 21)) ||
                       (bottom && (m_nType == 40 || m_nType == 50));
  if (!reveals) co_return;
  bool revealed = false;
  for (int c = 1; c <= 3; ++c) {
    Reel& reel = m_ReelController->GetReel(c);
    bRemoved = false;
    for (int r = 0; r < kRows; ++r) {
      const int id = Cell(result, c, r);
      if (id != kBlank && id != kPlaceholderB) continue;
      if (!bRemoved) {
        // A one-row block has its anchor in one of these two cells, outside the board, so blanking
        // them takes the big symbol away. The anchor of a two-row block lies on the board and is
        // overwritten when its row is revealed. bRemoved makes Spin refill both cells.
        reel.SetSymbol(kAboveTop, kBlank);
        reel.SetSymbol(kBelowBottom, kBlank);
        bRemoved = true;
      }
      // A scatter that stands for placeholder A puts off every reveal of the spin.
      if (Extra(result, 0) == kScatter) continue;
      const int shown = id == kPlaceholderB ? Extra(result, 1) : Extra(result, 0);
      reel.SetSymbol(ReelRowOf(r), shown).SetState(SymbolState::ETC_1);
      revealed = true;
    }
  }
  // Skips the pause when nothing was turned over, as when the scatter held the reveal back.
  if (revealed) co_await Seconds(kRevealWait);
}

Routine Slot105::RespinEndBigSymbol(SpinResult result) {
  const int c = Cell(result, kCentreReel, 1);
  const auto [form, x] = EndFormOf(result);
  if (_reelControllerBigSymbol) {
    Symbol& big = _reelControllerBigSymbol->GetReel(kCentreReel).SetSymbol(1, form + c);
    Vec3 at = big.GetNode().WorldPosition();
    // Replaces the x that the reel gave the symbol, so a wide idol leans towards the side column
    // it has taken in, and the other forms stand at 0.
    at.x = x;
    big.GetNode().SetWorldPosition(at);
    objBigSymbol = Ref<Symbol>(big);
  }
  // Runs alongside this method. Without the wild, putOriginalSymbol fills the nine cells at 1
  // second and changeCenter writes the same id to the centre at 1.5. With the wild, its two waits
  // of 1 second move the fill to 3 seconds, after the centre.
  StartRoutine(changeCenter(c));
  if (objBigSymbol) objBigSymbol->SetState(SymbolState::ETC_1);
  for (const auto& [id, sound] : kIntroSounds) {
    if (id == c) PlaySound(sound);
  }
  if (c == kWild) {
    co_await Seconds(kWildCentreStep);
    if (objBigSymbol) objBigSymbol->SetState(SymbolState::ETC_2);
    co_await Seconds(kWildCentreStep);
  }
  StartRoutine(putOriginalSymbol(c));
  co_await Seconds(kFillAfter);
  if (objBigSymbol) objBigSymbol->SetState(SymbolState::HIT);
  if (model->FreeSpinsContinue()) {
    PlayFreespinBGM();
  } else {
    PlayNormalBGM();
  }
}

Routine Slot105::changeCenter(int id) {
  co_await Seconds(kCentreAfter);
  _reelControllerNormal->GetReel(kCentreReel).SetSymbol(1, id);
}

Routine Slot105::putOriginalSymbol(int id) {
  co_await Seconds(kFillAfter);
  for (int c = 1; c <= 3; ++c) {
    for (int row = 0; row < kRows; ++row) {
      _reelControllerNormal->GetReel(c).SetSymbol(row, id).SetState(SymbolState::NORMAL);
    }
  }
}

void Slot105::OnReplayPayHit(const PaylineHitInfo& /*pay*/) {
  // The idol stands over the board's cells, so it has to play along with a replayed pay. The
  // reference is null once SpinState has let it go.
  if (objBigSymbol) objBigSymbol->SetState(SymbolState::HIT);
}

// A whole scatter idol starts free spins.
Routine Slot105::ShowScatterSymbols() {
  ResetSymbols(false);
  // Runs before the blanks are written, so the board is saved with its symbols still in place.
  SaveSymbols();
  ShowHighlightPanel();
  for (int c = 1; c <= 3; ++c) {
    for (int row = 0; row < kRows; ++row) {
      if (c != kCentreReel || row != 1) m_ReelController->GetReel(c).SetSymbol(row, kBlank);
    }
  }
  m_ReelController->GetReel(kCentreReel).GetSymbol(1).SetState(SymbolState::HIT);
  PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime + kCentreAfter);
}

void Slot105::LoadSymbols() {
  if (_reelControllerBigSymbol) {
    for (int row = 0; row < kRows; ++row) {
      _reelControllerBigSymbol->GetReel(kCentreReel).SetSymbol(row, kBlank);
    }
  }
  VeskSlotMachine::LoadSymbols();
  // Started after the base class has loaded the board, and waits one more frame, so the end
  // scatter is written over the loaded symbols.
  StartRoutine(ShowEndScatter());
}

Routine Slot105::ShowEndScatter() {
  co_await NextFrame();
  if (!model->isFreeSpinEnd.Get()) co_return;
  for (const int c : {1, 3}) {
    for (int row = 0; row < kRows; ++row) m_ReelController->GetReel(c).SetSymbol(row, kBlank);
  }
  Reel& centre = m_ReelController->GetReel(kCentreReel);
  centre.SetSymbol(0, kBlank);
  centre.SetSymbol(1, kEndScatter).SetState(SymbolState::HIT);
  centre.SetSymbol(2, kBlank);
}

// ---- The respin

Routine Slot105::RespinCoroutine(SpinResult spinData) {
  SetMode(model->isFreeSpin.Get() ? freespinRespinMode : normalRespinMode);
  ResetSymbols(true);
  PlayRespinSFX();
  co_await OpenRespinPopup();
  if (respinType == ResultRespinSymbolsType::STICKY_SYMBOLS) {
    StartRoutine(ShowStickySymbolsForRespin(spinData.extras, respinDataStartIndex, true));
  }
}

Routine Slot105::OpenRespinPopup() {
  SoundManager::Instance().StopBGM();
  // Started and not awaited, so the reels change 1.5 seconds in while the popup is being shown.
  // Awaiting it here would hold the popup back by that time.
  StartRoutine(ChangeReelsAfter(kRespinReelsAfter));
  PlaySound("sfxFreegamePopup", {.delay = kSoundDelay});
  co_await ShowNewPopupWith<Slot105_RespinPopup>(
      *this, PopupEntry{.templateName = SLOT_RESPIN_POPUP_ID, .dim = kResultDim},
      [](Slot105_RespinPopup& popup) { popup.Init(kPopupSeconds); });
  PlayRespinBGM();
}

Routine Slot105::ChangeReelsAfter(float seconds) {
  co_await Seconds(seconds);
  StartRoutine(changeRespinReel());
  makeReelClean();
}

Routine Slot105::changeRespinReel() {
  // Raised at once, while m_ReelController follows a second later. A Spin in between still gets
  // the right reels, because it picks them by this flag.
  isChangeReel = true;
  setTitleObject(true);
  if (txtRespinCnt) txtRespinCnt->SetText(std::to_string(model->respin));
  // Stores the full number for the first respin, in place of the one lowered by ResultState.
  nRespinCnt = model->respin;
  if (const Ref<Node> mask = _reelControllerNormal->GetNode().Find("Mask")) mask->SetActive(false);
  _reelControllerNormal->GetReel(kCentreReel).GetSymbol(1).SetState(SymbolState::ETC_5);
  if (!model->isRespinTrigger() && _reelControllerBigSymbol && reSpinSymbolID > 0) {
    _reelControllerBigSymbol->GetReel(kCentreReel)
        .SetSymbol(1, reSpinSymbolID + kBigForm)
        .SetState(SymbolState::ETC_5);
  }
  // The centre reel keeps its scale, because its middle cell shows the big symbol that the respin
  // collects.
  ScaleReels(*_reelControllerNormal, false, kCentreReel);
  ScaleReels(*_reelControllerRespin, true);
  co_await Seconds(kRespinSetAfter);
  // The flag is tested again after the wait: if changeNormalReel has cleared it meanwhile, the
  // normal reels must stay current.
  if (isChangeReel) m_ReelController = _reelControllerRespin;
}

// Copies before it clears. A respin cell takes the respin's symbol if the board cell under it
// shows that symbol, otherwise a dimmed filler, and then the side reels are blanked. Cells copied
// this way sit out the first respin, since RespinFlags leaves them out.
void Slot105::makeReelClean() {
  for (int k = 0; k < _reelControllerRespin->GetCount(); ++k) {
    Reel& cell = _reelControllerRespin->GetReel(k);
    cell.SetSymbol(0, GetRandomSymbol(true, 0));
    const Reel& board = _reelControllerNormal->GetReel(BoardReelOf(k));
    if (board.GetSymbol(ReelRowOf(ServerRowOf(k))).ID() == reSpinSymbolID) {
      cell.SetSymbol(0, reSpinSymbolID);
    }
  }
  for (const int c : {0, kReels - 1}) {
    for (int row = 0; row < kRows; ++row) _reelControllerNormal->GetReel(c).SetSymbol(row, kBlank);
  }
}

void Slot105::setTitleObject(bool value) {
  if (goRespinHUD) goRespinHUD->SetActive(value);
}

// The respin's cells go back onto the side reels, undimmed where they were dimmed.
void Slot105::changeNormalReel(const SpinResult& result) {
  setTitleObject(false);
  if (const Ref<Node> mask = _reelControllerNormal->GetNode().Find("Mask")) mask->SetActive(true);
  ScaleReels(*_reelControllerNormal, true);
  ScaleReels(*_reelControllerRespin, false);
  for (int c = 0; c < _reelControllerNormal->GetCount(); ++c) {
    for (int r = 0; r < kRows; ++r) {
      const int id = Cell(result, c, r);
      Reel& reel = _reelControllerNormal->GetReel(c);
      // The reel keeps each symbol in its cell.
      reel.SetSymbol(ReelRowOf(r), c == kCentreReel && r == 1 ? kBigForm + id : id);
    }
  }
  model->mode.Set("normal");
  m_ReelController = _reelControllerNormal;
  for (int c = 1; c <= 3; ++c) {
    _reelControllerNormal->GetReel(c).SetSymbol(kAboveTop, GetRandomSymbol(false, 0));
  }
  // Replaces the side columns just written from the answer with what the respin cells show. Cell k
  // = 1 goes to reel 0, server row 1, which is reel row 1.
  for (int k = 0; k < _reelControllerRespin->GetCount(); ++k) {
    const int id = _reelControllerRespin->GetReel(k).GetSymbol(0).ID();
    // Only a dimmed filler loses its 100.
    const bool dimmed = std::ranges::count(kDimmedPool, id) > 0;
    // 228 is in the dimmed pool and becomes 128, while a plain 128 is not in it and stays. Going
    // by size instead would turn that 128 into 28.
    const int shown = id == reSpinSymbolID || !dimmed ? id : id - kDimmed;
    const int row = ReelRowOf(ServerRowOf(k));
    _reelControllerNormal->GetReel(BoardReelOf(k))
        .SetSymbol(row, shown)
        .SetState(SymbolState::NORMAL);
  }
  // From here Spin takes the normal reels again, and SpinHandler and CanShow read the next answer
  // as a board.
  isChangeReel = false;
}

void Slot105::HandlingReentryRespin() {
  StartRoutine(changeRespinReel());
  const Extras& enter = model->enterExtras;
  // The enter answer cannot be refused: an id that the game cannot show is left out.
  const int64_t symbol = enter.Get(kReentrySymbolCell, 0);
  // Asked with kBigForm because the centre is drawn in that form below. A refused id becomes 0,
  // and the method then ends with the centre left blank.
  reSpinSymbolID = IsShown(symbol, kBigForm) ? static_cast<int>(symbol) : 0;
  for (const int c : {0, kReels - 1}) {
    Reel& reel = _reelControllerNormal->GetReel(c);
    for (int r = 0; r < kRows; ++r) {
      const int64_t id = enter.Get(GridIndex(c, r), 0);
      reel.SetSymbol(ReelRowOf(r), IsShown(id) ? static_cast<int>(id) : 0);
    }
  }
  // Needs reSpinSymbolID and the side reels in place: it compares the two to find the cells
  // already won, then blanks the side reels.
  makeReelClean();
  for (const int c : {1, 3}) {
    for (int row = 0; row < kRows; ++row) _reelControllerNormal->GetReel(c).SetSymbol(row, kBlank);
  }
  Reel& centre = _reelControllerNormal->GetReel(kCentreReel);
  centre.SetSymbol(0, kBlank);
  centre.SetSymbol(2, kBlank);
  if (reSpinSymbolID <= 0) return;  // An enter answer without the respin's symbol.
  centre.SetSymbol(1, reSpinSymbolID + kBigForm);
  if (_reelControllerBigSymbol) {
    _reelControllerBigSymbol->GetReel(kCentreReel)
        .SetSymbol(1, reSpinSymbolID + kBigForm)
        .SetState(SymbolState::ETC_5);
  }
  if (txtRespinCnt) txtRespinCnt->SetText(std::to_string(model->respin));
}

// ---- Free spins

// The pick and the server's answer to it, which the popup waits for as well as the machine.
struct Slot105::FreeGameChoice {
  // Raised by the first pick, after which further calls of onChoice do nothing.
  bool sent = false;
  // Raised once reply is filled; it releases the wait in OpenFreeGamePopup.
  bool answered = false;
  Json reply;
  Ref<Slot105_FreespinPopup> popup;
};

// The player picks one of five kinds; the answer to the pick is the run's first spin. A popup that
// could not be made picks nothing, and the default kind is sent instead.
Routine Slot105::OpenFreeGamePopup() {
  co_await Seconds(kBeforeChoice);
  SoundManager::Instance().StopBGM();
  defaultMiniGameChoice = Random::Range(1, 5);
  PlaySound("sfxFreegamePopup", {.delay = kSoundDelay});
  // Shared by the callback, the popup's setup and the sending routine, so it lives until the last
  // of them is done with it.
  const auto choice = std::make_shared<FreeGameChoice>();
  const Callback<int> onChoice(this, [this, choice](int kind) {
    if (!std::exchange(choice->sent, true)) StartRoutine(SendFreeGameChoice(kind, choice));
  });
  co_await ShowNewPopupWith<Slot105_FreespinPopup>(
      *this, PopupEntry{.templateName = SLOT_FREESPIN_POPUP_ID, .dim = kResultDim},
      [this, choice, onChoice](Slot105_FreespinPopup& popup) {
        choice->popup = popup;
        popup.Reset(defaultMiniGameChoice, onChoice, kPopupSeconds);
      });
  // If the player has picked, sent is already true and this call does nothing. If no popup was
  // made, it sends the default.
  onChoice(defaultMiniGameChoice);
  co_await Until([choice] { return choice->answered; });
  OnFreespinDisplayActive(false);
  m_ReelController->GetReel(kCentreReel).GetSymbol(1).SetState(SymbolState::SPIN);
  co_await Seconds(kBeforeAnswerSpin);
  // A choice opened during entry finds the machine still in EnterState, so it is made idle before
  // the answer is spun.
  if (m_State == SlotState::EnterState) m_State = SlotState::IdleState;
  SpinAnswer(*this, choice->reply);
  SoundManager::Instance().PlayBGM(freespinBGM, {.fadeIn = true, .fadeInTime = kMusicFade});
  co_await NextFrame();
}

// An answer that holds no spin is reported, and the game is left: the server has dealt the run's
// first spin already, and only entering again resumes the run with it.
Routine Slot105::SendFreeGameChoice(int kind, std::shared_ptr<FreeGameChoice> choice) {
  // The routine holds its own shared pointer, so the reply has a place to land whatever the popup
  // does meanwhile. It is stored before answered is raised, because the waiting routine goes on to
  // read it.
  choice->reply = co_await SendChoice(this, kind);
  choice->answered = true;
  if (choice->popup) choice->popup->ReceiveChoiceResult();
}

Routine Slot105::FreeSpinsResultPopupCoroutine(Coins /*winCoins*/) {
  SoundManager::Instance().StopBGM();
  const Coins win = model->totalFreespinWinCoin.Get();
  // The same total, weighed against the bet, picks the buttons and is then the figure given to the
  // popup, so the two cannot disagree.
  const ResultButtons type = ResultButtonsFor(win, model->totalBet.Get());
  co_await ShowPopupWith<Slot105_FreespinsResultPopup>(
      SLOT_FREESPINRESULT_POPUP_ID,
      [win, type](Slot105_FreespinsResultPopup& popup) { popup.Init(win, type, kPopupSeconds); });
  SoundManager::Instance().ResumeBGM();
}

}  // namespace lumora
