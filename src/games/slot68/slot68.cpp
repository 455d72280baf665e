#include "games/slot68/slot68.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/framework/scenes/vesk_scene.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "games/slot68/slot68_displays.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/input/input.h"
#include "platform/render/world_text.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr char kIntroClip[] = "Slot68_Intro";
constexpr char kIntroState[] = "Intro";
constexpr float kAtItsEnd = 1;
// The jewels that a mystery bag of a strip shows, each as likely.
constexpr int kJewelDecoys[] = {Slot68::BUCKS_SYMBOL_MINI, Slot68::BUCKS_SYMBOL_MINOR,
                                Slot68::BUCKS_SYMBOL_MAJOR};
// An alarm sounds as it lands while free spins are within reach: the alarms needed before it,
// reel by reel. Every alarm shown counts, also one that landed too early to sound.
const std::vector<int> kAlarmsBefore = {0, 0, 0, 1, 2};

// A cell reel spins again unless it shows a bag, a jewel or another symbol of the board.
bool HoldsItsCell(int64_t id) {
  return id >= Slot68::BUCKS_SYMBOL_ID && id != Slot68::BLANK_SYMBOL_ID;
}

// Answers the one who asked for a spin that is not made.
void Refuse(SpinOptions& options) {
  if (options.onCompleteCallback) options.onCompleteCallback(false);
}

}  // namespace

LUMORA_COMPONENT(Slot68);

Slot68::Slot68()
    : m_held({.cellCount = kCells,
              .holds = [](int64_t id) { return IsHeldType(static_cast<int>(id)); }}) {}

Slot68::JackpotType Slot68::GetJackpotTypeOfSymbol(int symbolID) {
  switch (symbolID) {
    case BUCKS_SYMBOL_GRAND: return JackpotType::GRAND;
    case BUCKS_SYMBOL_MAJOR: return JackpotType::MAJOR;
    case BUCKS_SYMBOL_MINOR: return JackpotType::MINOR;
    case BUCKS_SYMBOL_MINI: return JackpotType::MINI;
    default: return JackpotType::NONE;
  }
}

int Slot68::BucksGrade(const std::vector<int>& ids, const std::vector<int64_t>& multipliers) {
  int grade = 0;
  for (size_t i = 0; i < ids.size(); ++i) {
    const int id = ids[i];
    const JackpotType jewel = GetJackpotTypeOfSymbol(id);
    const bool smallJewel =
        jewel == JackpotType::MAJOR || jewel == JackpotType::MINOR || jewel == JackpotType::MINI;
    const int64_t multiplier = i < multipliers.size() ? multipliers[i] : 0;
    if (smallJewel || (id == BUCKS_SYMBOL_ID && multiplier >= kHighMultiplier)) return 2;
    if (id == BUCKS_SYMBOL_ID) grade = 1;
  }
  return grade;
}

Coins Slot68::BottomWinCoin(Coins winCoin, Coins runTotal, Coins resultWin, Coins resultJackpot,
                            Coins prevWin) {
  using Wide = __int128;
  const Wide shown = static_cast<Wide>(winCoin) + static_cast<Wide>(runTotal) -
                     static_cast<Wide>(resultWin) - static_cast<Wide>(resultJackpot) -
                     static_cast<Wide>(prevWin);
  return shown > 0 ? static_cast<Coins>(shown) : 0;
}

int64_t Slot68::GetRandomMultiplierValue() {
  return DrawDecoy(std::span<const int64_t>(MULTIPLIER_ARRAY));
}

void Slot68::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_reelControllerNormal", _reelControllerNormal);
  b.Field("_reelControllerRespin", _reelControllerRespin);
  b.Field("_topBoard", _topBoard);
  b.Field("_particleLayer", _particleLayer);
  b.Field("_wildMoveLayer", _wildMoveLayer);
  b.Field("_wildSkel", _wildSkel);
  b.Field("_highPrizeFont", _highPrizeFont);
  b.Field("_lowPrizeFont", _lowPrizeFont);
}

void Slot68::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  if (!_reelControllerNormal) _reelControllerNormal = m_ReelController;
  _scene = VeskScene::runningScene();
}

// ---- Entering, the intro and leaving

void Slot68::OnSlotMachineEnter() {
  _isWait = false;
  _isIntro = true;
  activeFreespinHudAfterPopup = true;
  _isRespinSection = false;
  InitRespinReel();
  if (_topBoard) _topBoard->Init(*model);
  _particleMoveList.clear();
  _wildMoveObjectList.clear();
  _loopSymolList.clear();
  if (_wildMoveLayer) _wildMoveLayer->SetActive(false);
  _animator = GetNode().Get<Animator>();
  // What an interrupted respin run has won is paid at its end. The model took it for free spins'.
  if (model->isRespinTrigger() && !model->isFreeSpin.Get()) {
    model->totalRespinWinCoin.Set(model->totalFreespinWinCoin.Get());
  }
  m_scatter = LandingCue({.symbol = OfRole(*this, SymbolRole::Scatter),
                          .lights = CountBefore(kAlarmsBefore),
                          .countsUnlit = true,
                          .state = std::nullopt,
                          .sounds = Sounds("sfxScatter"),
                          .soundIndex = [](const LandingTally& t) { return t.symbols - 1; },
                          .quietOnForcedStop = false});
  VeskSlotMachine::OnSlotMachineEnter();
  if (_isIntro) _delayAnimCoroutine = StartRoutine(DelayToAnimationCoroutine());
}

// The cell reels, each with a strip of the board's own, its mystery bags shown as one jewel.
void Slot68::InitRespinReel() {
  if (!_reelControllerRespin) return;
  _reelControllerNormal->GetNode().SetActive(true);
  _reelControllerRespin->GetNode().SetActive(true);
  ReelStripsHelper strips(model->reelStripList(), model->mysterySymbolsList(), normalMode);
  strips.mode = normalRespinMode;
  for (int reel = 0; reel < _reelControllerRespin->GetCount(); ++reel) {
    ReelStrips strip = OwnCopy(strips.CreateReelStrips(reel));
    Substitute(strip, {{BUCKS_SYMBOL_MYSTERY, DrawDecoy(std::span<const int>(kJewelDecoys))}}, 0);
    strip.Jump(Random::Range(0, std::max(strip.length(), 1)));
    _reelControllerRespin->GetReel(reel).SetReelStrips(strip);
  }
  _reelControllerRespin->Init();
  SubscribeReelHooks(*_reelControllerRespin);
  _reelControllerRespin->GetNode().SetActive(false);
}

void Slot68::OnSlotMachineExit() {
  StopLoopHitBucks();
  StopLoopRespinBucks();
  ClearParticleMoveLayer();
  if (_topBoard) _topBoard->Dispose();
  VeskSlotMachine::OnSlotMachineExit();
  for (const Ref<ReelController>& reels : {_reelControllerNormal, _reelControllerRespin}) {
    if (reels) UnsubscribeReelHooks(*reels);
  }
}

// Spins wait while the machine's intro plays.
Routine Slot68::DelayToAnimationCoroutine() {
  _isWait = true;
  co_await Seconds(_animator ? _animator->ClipLength(kIntroClip) : 0);
  _isWait = false;
  _isIntro = false;
}

void Slot68::OnFrame() {
  if (!_isWait || !_scene || m_State != SlotState::IdleState) return;
  if (Input::KeyHeld(Key::Space)) SkipIntro();
}

// The first spin asked for after a skip only ends the intro (`_isIntro` stays set).
void Slot68::SkipIntro() {
  _delayAnimCoroutine.Stop();
  if (_animator) _animator->Play(kIntroState, kAtItsEnd);
  _isWait = false;
}

void Slot68::DisableIntroAnimation() {
  _isIntro = false;
  if (_animator) _animator->Play(kIntroState, kAtItsEnd);
}

void Slot68::HandlingReentryFreespins() {
  DisableIntroAnimation();
  if (_wildMoveLayer) _wildMoveLayer->SetActive(false);
  VeskSlotMachine::HandlingReentryFreespins();
}

// Back into running respins: the board as `enterExtras` leave it, every other cell empty. Here an
// id of 1 or less is an empty cell, which holds nothing, and so is one that the game does not have.
void Slot68::HandlingReentryRespin() {
  DisableIntroAnimation();
  Extras extras = model->enterExtras.Clone();
  const Coins totalBet = model->totalBet.Get();
  for (int cell = 0; cell < kCells; ++cell) {
    Reel* reel = CellReel(CellReelOf(cell));
    if (!reel) continue;
    const int64_t id = extras.Get(cell, 0);
    if (id > 1 && std::in_range<int>(id) && model->DefinesSymbol(static_cast<int>(id))) {
      Symbol& shown = reel->SetSymbol(0, static_cast<int>(id));
      if (id == BUCKS_SYMBOL_ID) {
        if (const Ref<Slot68_BucksSymbol> bag = shown.GetNode().Get<Slot68_BucksSymbol>()) {
          bag->UpdateServerPrize(extras.Get(BUCKS_VALUE_INDEX + cell, 0),
                                 static_cast<int64_t>(totalBet));
        }
      }
    } else {
      reel->SetSymbol(0, BLANK_SYMBOL_ID);
      if (extras.Has(cell)) extras[cell] = 0;
    }
  }
  ShowReels(/*respin=*/true);
  if (_topBoard) _topBoard->OnRespinActive(true);
  SetMode(model->isFreeSpin.Get() ? freespinRespinMode : normalRespinMode);
  if (_topBoard) _topBoard->StartRespinCount(model->respin);
  PlayRespinBGM();
  _isRespinSection = true;
  StartRoutine(ShowStickySymbolsForRespin(extras, 0, true));
}

void Slot68::ShowReels(bool respin) {
  if (!_reelControllerRespin) return;
  _reelControllerRespin->GetNode().SetActive(respin);
  _reelControllerNormal->GetNode().SetActive(!respin);
  m_ReelController = respin ? _reelControllerRespin : _reelControllerNormal;
}

void Slot68::PlayRespinBGM() { SoundManager::Instance().PlayBGM(Sound("bgmRespin").audioClip); }

void Slot68::OnChangeMode(const std::string& mode) {
  VeskSlotMachine::OnChangeMode(mode);
  const bool respinMode = mode == normalRespinMode || mode == freespinRespinMode;
  if (respinMode && !SoundManager::Instance().HasBGM()) PlayRespinBGM();
}

void Slot68::SaveSymbols() {
  const bool boardShown = _reelControllerRespin && _reelControllerRespin->GetNode().IsActiveSelf();
  if (!boardShown && !model->isRespinEnd) VeskSlotMachine::SaveSymbols();
}

void Slot68::DevDebugFunc_0() { StartRoutine(OpenRespinPopup()); }

// ---- The spin

void Slot68::Spin(SpinOptions options) {
  if (_isWait) {
    Refuse(options);
    return;
  }
  if (_isIntro) {
    _isIntro = false;
    Refuse(options);
    return;
  }
  if (_reelControllerRespin && _reelControllerRespin->IsSpin()) {
    Refuse(options);
    return;
  }
  if (_topBoard) _topBoard->StartJackpotBoard();
  if (_isRespinSection && _reelControllerRespin) {
    _loopSymolList.clear();
    const Extras ids = CellReelIds();
    for (int reel = 0; reel < ids.size(); ++reel) {
      if (!HoldsItsCell(ids[reel])) continue;
      _loopSymolList.push_back(
          Ref<Symbol>(_reelControllerRespin->GetReel(reel).GetSymbol(0, /*includeSticky=*/true)));
    }
    options.reelIndexFlag = m_held.AllCells() & ~m_held.MaskOf(ids, HoldsItsCell);
    StartLoopRespinBucks();
  }
  m_scatter.Reset();
  VeskSlotMachine::Spin(std::move(options));
}

Extras Slot68::CellReelIds() const {
  auto ids = Extras::OfSize(kCells);
  for (int reel = 0; reel < kCells; ++reel) {
    const Reel* shown = CellReel(reel);
    ids[reel] = shown ? shown->GetSymbol(0, /*includeSticky=*/true).ID() : 0;
  }
  return ids;
}

Reel* Slot68::CellReel(int reelIndex) const {
  if (!_reelControllerRespin || reelIndex < 0 || reelIndex >= _reelControllerRespin->GetCount()) {
    return nullptr;
  }
  return &_reelControllerRespin->GetReel(reelIndex);
}

Routine Slot68::SpinState() {
  StopLoopHitBucks();
  co_await Inline(VeskSlotMachine::SpinState());
}

bool Slot68::NamesKnownSymbols(const Json& answer) const {
  if (answer.Has("extras") && !answer["extras"].IsArray()) return false;
  const JsonArray& extras = answer["extras"].Items();
  for (int cell = 0; cell < std::min<int>(kCells, std::ssize(extras)); ++cell) {
    const int64_t id = JsonWrapper::GetLong(extras[cell]);
    if (id != 0 && !(std::in_range<int>(id) && model->DefinesSymbol(static_cast<int>(id)))) {
      return false;
    }
  }
  // A mystery bag of the result is what its cell's entry names, so it needs one.
  const JsonArray& symbols = answer["syms"].Items();
  for (int cell = 0; cell < std::min<int>(kCells, std::ssize(symbols)); ++cell) {
    if (JsonWrapper::GetLong(symbols[cell]) != BUCKS_SYMBOL_MYSTERY) continue;
    if (cell >= std::ssize(extras) || JsonWrapper::GetLong(extras[cell]) == 0) return false;
  }
  return true;
}

// Respins outside free spins are paid together at their end, from what the model summed, which
// re-entry began from the enter answer's "totwin"; the server's sum must be the same.
bool Slot68::CarriesTheRunsWin(const Json& answer) const {
  if (!model->isRespinTrigger() || model->isFreeSpin.Get() || !answer.Has("totwin")) return true;
  const int64_t totwin = JsonWrapper::GetLong(answer, "totwin", -1);
  return totwin >= 0 && static_cast<Coins>(totwin) == model->totalRespinWinCoin.Get();
}

// A mystery bag in the answer shows what `extras` says of its cell, in the model's result too.
// An answer whose cells name a symbol that the game does not have, as a list that lost an entry
// does, fails as a lost answer.
void Slot68::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  const bool parsed =
      NamesKnownSymbols(jsonData) && CarriesTheRunsWin(jsonData) && model->ParseSpinData(jsonData);
  if (!parsed || !model->spinResult) {
    if (onCompleteCallback) onCompleteCallback(false);
    return;
  }
  ReelStripsHelper strips(model->reelStripList(), model->mysterySymbolsList(), normalMode);
  strips.SetRandomMysterySymbols();
  if (model->isRespin() && _topBoard) _topBoard->OnRespinProgress(model->respin);

  SpinResult& result = *model->spinResult;
  const Extras& extras = result.extras;
  const auto revealed = [&](int column, int row) {
    int& id = result.symbols[column][row];
    if (id == BUCKS_SYMBOL_MYSTERY) id = static_cast<int>(extras.Get(column + kColumns * row, 0));
    return id;
  };
  const bool boardShown = _reelControllerRespin && m_ReelController == _reelControllerRespin;
  if (boardShown) {
    const std::string& mode = model->isFreeSpin.Get() ? freespinRespinMode : normalRespinMode;
    SetMode(mode);
    strips.mode = mode;
    for (int column = 0; column < std::min(kColumns, result.symbols.size()); ++column) {
      for (int row = 0; row < std::min(kRows, result.symbols[column].size()); ++row) {
        const int reel = row + kRows * column;
        ReelStrips strip = OnSpinHandler(
            reel, strips.CreateReelStrips(reel, SharedList<int>{revealed(column, row)}));
        strip.Jump(Random::Range(0, std::max(strip.length(), 1)));
        _reelControllerRespin->GetReel(reel).SetReelStrips(strip);
      }
    }
  } else {
    strips.mode = model->isFreeSpin.Get() ? freespinMode : normalMode;
    for (int column = 0; column < result.symbols.size(); ++column) {
      for (int row = 0; row < result.symbols[column].size(); ++row) revealed(column, row);
    }
    SetResultStrips(strips);
    _prevWinCoin =
        static_cast<Coins>(std::max<int64_t>(JsonWrapper::GetLong(jsonData, "totwin"), 0));
  }
  if (onCompleteCallback) onCompleteCallback(true);
}

// Mystery bags and empty entries pass by as jewels. A marked spin holds the reels for the thief's
// sweep, which stops them itself.
ReelStrips Slot68::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  ReelStrips strip = OwnCopy(reelStrips);
  FillPlaceholders(strip, BUCKS_SYMBOL_MYSTERY, kJewelDecoys, 0);
  FillPlaceholders(strip, 0, kJewelDecoys, 0);
  if (reelIndex == 0 && model->spinResult && model->spinResult->freeIndex == 1 &&
      !model->isRespin()) {
    ignoreStop = true;
    StartRoutine(ShowWildSymbolsIntro());
  }
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(strip));
}

Routine Slot68::ShowWildSymbolsIntro() {
  if (_wildMoveLayer) _wildMoveLayer->SetActive(true);
  if (_wildSkel) _wildSkel->Reset();
  co_await NextFrame();
  ShowHighlightPanel();
  if (_wildSkel) _wildSkel->Play("appear");
  PlaySound("sfxWild");
  co_await Seconds(_addWildAnimateTime);
  if (_wildMoveLayer) _wildMoveLayer->SetActive(false);
  HideHighlightPanel();
  ignoreStop = false;
  StopSpin(false);
  OnStopHandler();
}

// ---- Reel events

void Slot68::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  if (m_ReelController == _reelControllerNormal) m_scatter.Land(reel, /*forcedStop=*/false);

  std::vector<int> ids;
  std::vector<int64_t> multipliers;
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    const Symbol& symbol = reel.GetSymbol(row);
    ids.push_back(symbol.ID());
    const Ref<Slot68_BucksSymbol> bag = symbol.GetNode().Get<Slot68_BucksSymbol>();
    multipliers.push_back(bag ? bag->Multiplier() : 0);
  }
  const int grade = BucksGrade(ids, multipliers);
  if (grade == 2) PlaySound("sfxBucksHigh");
  if (grade == 1) PlaySound("sfxBucks");
}

// ---- Prizes

void Slot68::OnPrizeSymbolPlaced(PrizeSymbol& prize, Symbol& symbol, int reelIndex) {
  if (auto* bag = dynamic_cast<Slot68_BucksSymbol*>(&prize)) {
    bag->UpdateBukcsPrize(static_cast<int64_t>(model->totalBet.Get()));
  }
  OnChangeSymbolReel(symbol, reelIndex);
}

void Slot68::OnChangeSymbolReel(Symbol& symbol, int reelIndex) {
  if (symbol.ID() != BUCKS_SYMBOL_ID) return;
  const Ref<Slot68_BucksSymbol> bag = symbol.GetNode().Get<Slot68_BucksSymbol>();
  if (!bag) return;
  const int64_t multiplier = GetRandomMultiplierValue();
  const Ref<ReelController>& reels = m_ReelController;
  if (!reels || reelIndex < 0 || reelIndex >= reels->GetCount() || !model->spinResult ||
      !model->spinResult->extras) {
    return;
  }
  const bool cellReels = reels == _reelControllerRespin;
  const Reel& reel = reels->GetReel(reelIndex);
  const std::optional<int> cell = StopWindowCell(reel, symbol, cellReels ? 1 : kColumns);
  const int64_t totalBet = static_cast<int64_t>(model->totalBet.Get());
  if (!cell) {
    bag->UpdateBukcsPrize(multiplier, totalBet);
    return;
  }
  const int server = cellReels ? CellOfCellReel(reelIndex) : *cell;
  bag->UpdateServerPrize(model->spinResult->extras.Get(BUCKS_VALUE_INDEX + server, 0), totalBet);
}

// A bag keeps its prize, now at the new bet; one that never had any draws a multiplier.
void Slot68::UpdateSymbolPrize(Symbol& symbol) {
  if (const Ref<Slot68_BucksSymbol> bag = symbol.GetNode().Get<Slot68_BucksSymbol>()) {
    bag->ShowAtBet(model->totalBet.Get());
  }
}

void Slot68::SetServerPrize(Symbol& symbol, int64_t coins) {
  if (const Ref<Slot68_BucksSymbol> bag = symbol.GetNode().Get<Slot68_BucksSymbol>()) {
    bag->UpdateServerPrize(coins, static_cast<int64_t>(model->totalBet.Get()));
  }
}

// Every bag of the reels in play, hidden rows included, shows its prize at the new bet.
void Slot68::OnBetChange(Coins value) {
  ShowPrizesAtBet(*m_ReelController, model->totalBet.Get(),
                  {.hiddenRows = true, .backToNormal = false});
  VeskSlotMachine::OnBetChange(value);
}

}  // namespace lumora
