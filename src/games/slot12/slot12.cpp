#include "games/slot12/slot12.h"

#include <limits>

#include "games/slot12/slot12_popups.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// The bonus reels' strips follow the five main reels' in each table.
constexpr int kBonusStripOffset = 5;
constexpr int kTableCount = 2;
constexpr int kJackpotStep = 1;
constexpr int kLastMainReel = Slot12::MAIN_REEL_COUNT - 1;
constexpr int kLastBonusReel = 4;
// Two scatters by the third reel hold the last bonus reel back for a while.
constexpr int kAnticipationReel = 2;
constexpr float kAnticipationSeconds = 2.5f;
constexpr float kBeforeRunPopupSeconds = 3;
constexpr float kScatterSoundSeconds = 1;
constexpr float kJackpotLinesSeconds = 1;
// A spin starts with one of these, drawn at random.
constexpr const char* kSpinSounds[] = {"spinSFX_0", "spinSFX_1", "spinSFX_2"};

// By table, then by bonus reel.
constexpr const char* kBonusStrips[kTableCount][2] = {
    {"4096,8192,4096,65536,4096,16384,4096,32768,4096,4194304",
     "4096,8192,4096,65536,4096,16384,4096,32768"},
    {"4096,8192,4096,65536,4096,16384,4096,32768,4096,8192",
     "4096,8192,4096,65536,4096,16384,4096,32768,4096,8192"}};

const char* BonusStrip(int table, int bonusReel) {
  return kBonusStrips[table][bonusReel % 2 == 0 ? 0 : 1];
}

}  // namespace

LUMORA_COMPONENT(Slot12);
LUMORA_COMPONENT(Slot12_ReelController);

void Slot12::Bind(Binder& b) {
  SlotMachine::Bind(b);
  b.Field("reelBG_freegame", reelBG_freegame);
  b.Field("nAutoCloseTimeForPopup", nAutoCloseTimeForPopup);
}

// The game sets itself up before the engine's enter, so that coming back into a run finds the
// bonus row and the popups ready.
void Slot12::OnSlotMachineEnter() {
  m_slot12_ReelController = GetNode().GetInChildren<Slot12_ReelController>();
  activeFreespinHudAfterPopup = true;
  initReelStrip();
  InitReels_slot12();

  CachePopup(*this, {JACKPOT_POPUP_ID});

  // A scatter lights on the first three reels, and on the last two once two have landed. The
  // sound comes with the first reel's, and with the third and fifth when the run is still on.
  m_scatters = LandingCue({
      .symbol = OfRole(*this, SymbolRole::Scatter),
      .lights = CountBefore({0, 0, 0, 2, 2}),
      .countsUnlit = true,
      .sounds = Sounds("symbolScatter"),
      .soundIndex =
          [](const LandingTally& t) {
            const bool sounds = t.reel == 0 || (t.reel == 2 && t.symbols >= 2) ||
                                (t.reel == kLastMainReel && t.symbols >= 3);
            return sounds ? 0 : -1;
          },
      .quietOnForcedStop = false,
  });

  const bool inRun = model->isFreeSpin.Get();
  if (inRun) SetMode(freespinMode);
  SlotMachine::OnSlotMachineEnter();
  // The engine's enter ends in the normal mode when it found the mode set already; a run that goes
  // on keeps its own.
  if (inRun) SetMode(freespinMode);
}

void Slot12::initReelStrip() {
  // The data asset is shared by every visit, so the bonus strips go into a copy.
  const SharedList<SlotDataReelStrips> strips = model->reelStripList().Clone();
  const int bonusCount = m_slot12_ReelController ? m_slot12_ReelController->GetCount() : 0;
  for (int table = 0; table < kTableCount && strips.Has(table); ++table) {
    std::vector<std::string>& texts = strips[table].symbolIdList;
    if (std::ssize(texts) < kBonusStripOffset + bonusCount) {
      texts.resize(kBonusStripOffset + bonusCount);
    }
    for (int bonus = 0; bonus < bonusCount; ++bonus) {
      texts[kBonusStripOffset + bonus] = BonusStrip(table, bonus);
    }
  }
  m_normalStrips.Init(strips, model->mysterySymbolsList(), normalMode);
}

void Slot12::InitReels_slot12() {
  if (!m_slot12_ReelController) throw Fault("the machine has no bonus reels");
  Slot12_ReelController& bonusReels = *m_slot12_ReelController;
  for (int bonus = 0; bonus < bonusReels.GetCount(); ++bonus) {
    ReelStrips strips = m_normalStrips.CreateReelStrips(kBonusStripOffset + bonus);
    // The draw reaches the length, which is position 0 again: that one comes up twice as often.
    strips.Jump(Random::Range(0, strips.length() + 1));
    bonusReels.GetReel(bonus).SetReelStrips(strips);
  }
  bonusReels.Init();
}

// ---- A spin

void Slot12::Spin(SpinOptions options) {
  const bool entering = m_State == SlotState::EnterState;
  if (entering) m_State = SlotState::IdleState;
  SlotMachine::Spin(std::move(options));
  if (entering) m_State = SlotState::EnterState;
}

Routine Slot12::SpinState() {
  nScatterCnt = 0;
  m_scatters.Reset();
  PlaySound(kSpinSounds[Random::Range(0, std::ssize(kSpinSounds))]);
  co_await SlotMachine::SpinState();
}

void Slot12::OnReelsStarted(ReelFlags reelIndexFlag) {
  m_slot12_ReelController->StartSpin(reelIndexFlag);
}

void Slot12::RequestSpin(const SpinDebug& /*developer*/, Callback<bool> onCompleteCallback) {
  SlotMachine::RequestSpin({}, std::move(onCompleteCallback));
}

std::optional<std::vector<int>> Slot12::BonusSymbolsOf(const Extras& extras, int bonusReelCount,
                                                       const BaseSlotModel& model) {
  if (extras.size() < bonusReelCount) return std::nullopt;
  std::vector<int> symbols;
  for (int bonus = 0; bonus < bonusReelCount; ++bonus) {
    const int64_t id = extras[bonus];
    if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max() ||
        !model.DefinesSymbol(static_cast<int>(id))) {
      return std::nullopt;
    }
    symbols.push_back(static_cast<int>(id));
  }
  return symbols;
}

void Slot12::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  SetBonusSymbolsSpinning();
  bool parsed = model->ParseSpinData(jsonData);
  std::optional<std::vector<int>> bonusSymbols;
  if (parsed) {
    bonusSymbols =
        BonusSymbolsOf(model->spinResult->extras, m_slot12_ReelController->GetCount(), *model);
  }
  if (parsed && !bonusSymbols) {
    // An answer without a symbol for every bonus reel cannot be shown: it fails as one that could
    // not be read, and the reels are never stopped on it.
    model->spinResult.reset();
    parsed = false;
  }
  if (parsed) {
    SetResultStrips(m_normalStrips);
    SetBonusResultStrips(*bonusSymbols);
  }
  onCompleteCallback(parsed);
}

void Slot12::SetBonusResultStrips(const std::vector<int>& bonusSymbols) {
  Slot12_ReelController& bonusReels = *m_slot12_ReelController;
  for (int bonus = 0; bonus < bonusReels.GetCount(); ++bonus) {
    const ReelStrips strips = OnSpinHandler(
        bonus, m_normalStrips.CreateReelStrips(kBonusStripOffset + bonus, {bonusSymbols[bonus]}));
    bonusReels.GetReel(bonus).SetReelStrips(strips);
  }
}

void Slot12::SetBonusSymbolsSpinning() {
  m_slot12_ReelController->SetSymbolsStateOnAllReels(SymbolState::SPIN, false, 0);
}

// The bonus row starts with the main reels and begins to stop as the first main reel slows down;
// what still turns when the last main reel has landed stops at once.
void Slot12::OnReelSpinHandler(int reelIndex, Reel& reel) {
  if (reelIndex == 0) {
    SetBonusSymbolsSpinning();
    m_slot12_ReelController->StartSpin();
  }
  SlotMachine::OnReelSpinHandler(reelIndex, reel);
}

void Slot12::OnReelSlowdownStartHandler(int reelIndex, Reel& reel) {
  m_slot12_ReelController->StopSpin(false);
  SlotMachine::OnReelSlowdownStartHandler(reelIndex, reel);
}

void Slot12::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  m_scatters.Land(reel, m_ReelController->IsForceStop());
  nScatterCnt = m_scatters.tally().symbols;
  if (reelIndex == kAnticipationReel && nScatterCnt >= 2) {
    m_slot12_ReelController->SetAdditionalDurationTimeOnce(kLastBonusReel, kAnticipationSeconds);
  }
  if (reelIndex == kLastMainReel) {
    for (const char* sound : kSpinSounds) StopSound(sound);
    if (nScatterCnt == 3) {
      m_slot12_ReelController->SetAdditionalDurationTimeOnce(kLastBonusReel, kAnticipationSeconds);
    }
  }
}

void Slot12::OnReelEndHandler(int reelIndex, Reel& reel) {
  if (reelIndex == kLastMainReel) {
    PlaySound("stopLast");
    m_slot12_ReelController->StopSpin(true);
  } else {
    PlaySFX(stopSFX);
  }
  SlotMachine::OnReelEndHandler(reelIndex, reel);
}

void Slot12::OnForceStopHandler() {
  m_slot12_ReelController->StopSpin(true);
  SlotMachine::OnForceStopHandler();
}

// ---- The result

// The big-win popup opens beside the win display; a jackpot takes the place of both.
Routine Slot12::ResultState() {
  const SpinResult result = TakeResult();
  const Coins win = WinOf(result);
  if (result.jackpot == 0) {
    co_await Inline(ShowWinsBesideBigWin(result));
  } else if (result.jackpot == kJackpotStep && win != 0) {
    co_await Inline(JackpotStep(result));
  } else {
    co_await Inline(ShowWins(result));
  }
  EndWinDisplay();
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

Routine Slot12::JackpotStep(SpinResult result) {
  if (const RowsByReel hits = HitCellsOf(result)) {
    HitSymbols(hits, true, 0, 0, false);
    DrawPaylinesAll();
  }
  co_await Seconds(kJackpotLinesSeconds);
  co_await OpenBucksPopup(0);
}

Routine Slot12::OpenBucksPopup(int /*bucks*/) {
  StartRoutine(callHitPayline());
  const Coins win = m_CurrentSpinResult ? m_CurrentSpinResult->totalWinCoin : 0;
  co_await OpenJackpotPopup(win);
}

Routine Slot12::callHitPayline() {
  co_await Seconds(kJackpotLinesSeconds);
  StartLoopHitSymbolsAndDrawPaylines();
}

// A bonus reel lights when the win uses its column, unless it shows a blank.
void Slot12::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                        int otherIndex, bool ignoreStickySymbols) {
  SlotMachine::HitSymbols(hitIndexList, showHighlightSymbols, stateIndex, otherIndex,
                          ignoreStickySymbols);
  for (int bonus = 0; bonus < m_slot12_ReelController->GetCount(); ++bonus) {
    if (hitIndexList.Get(bonus).empty()) continue;
    Symbol& symbol = m_slot12_ReelController->GetReel(bonus).GetSymbol(0);
    if (symbol.ID() == BONUS_BLANK_SYMBOL_INDEX) continue;
    if (symbol.ID() == BONUS_SCATTER_SYMBOL_INDEX) ++nScatterCnt;
    symbol.SetState(SymbolState::HIT);
  }
}

// ---- Free spins

Routine Slot12::OpenFreeGamePopup() {
  SaveSymbols();
  co_await Seconds(kBeforeRunPopupSeconds);
  StartRoutine(reduceScatterSound());
  co_await ShowRunPopup(RunPopupKind::Start);
}

Routine Slot12::OpenExtraPopup() {
  co_await Seconds(kBeforeRunPopupSeconds);
  StartRoutine(reduceScatterSound());
  co_await ShowRunPopup(RunPopupKind::Extra);
}

Routine Slot12::reduceScatterSound() {
  co_await Seconds(kScatterSoundSeconds);
  StopScatterSFX();
}

RunPopups Slot12::GetRunPopups() const {
  return {
      .start = {.templateName = "FreespinsPopup", .closeAfter = nAutoCloseTimeForPopup},
      .extra = {.templateName = "FreespinsRetriggerPopup", .closeAfter = nAutoCloseTimeForPopup},
      .result = {.templateName = "FreespinsResultPopup", .closeAfter = nAutoCloseTimeForPopup}};
}

void Slot12::OnRunPopupClosed(RunPopupKind kind) {
  if (kind == RunPopupKind::Start && reelBG_freegame) reelBG_freegame->SetActive(true);
  if (kind == RunPopupKind::Result) LoadSymbols();
}

ResultButtons Slot12::GetResultPopupType() const {
  return ResultButtonsFor(model->totalFreespinWinCoin.Get(), model->totalBet.Get());
}

void Slot12::LoadSymbols() {
  SlotMachine::LoadSymbols();
  LightScatters(*m_ReelController);
}

// The normal mode changes nothing while a run is under way.
void Slot12::OnChangeMode(const std::string& mode) {
  if (mode == normalMode) {
    if (model->isFreeSpin.Get() && !model->isFreeSpinEnd.Get()) return;
    PlayNormalBGM();
    if (reelBG_freegame) reelBG_freegame->SetActive(false);
    SetBonusSymbolsSpinning();
  } else if (mode == freespinMode) {
    if (reelBG_freegame) reelBG_freegame->SetActive(true);
    PlayFreespinBGM();
  }
}

}  // namespace lumora
