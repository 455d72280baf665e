/*
 * Runs the machine from entering it, through the spin request and its answer, to the landing of
 * the reels, on top of VeskSlotMachine. Entering either plays the intro or restores a run of free
 * spins, and both overloads of Spin refuse until _isCompleteIntro and _isCompleteReEntryCheck are
 * set. SpinHandler turns the server's answer into the bonus info, the rows to light and the
 * scatter count before it reports completion. As the reels land, the symbols on them are checked
 * for anticipation sounds. The rules near the top are static functions that work from their
 * arguments alone.
 */
#include "games/slot80/slot80.h"

#include <algorithm>

#include "framework/screen/resolution_detecter.h"
#include "framework/sound/sound_manager.h"
#include "games/slot80/slot80_displays.h"
#include "games/slot80/slot80_pick.h"
#include "games/slot80/slot80_reels.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "slot/engine/paylines/paylines_interface.h"
#include "slot/kit/effects/animator_once.h"
#include "slot/kit/wins/win_tiers.h"

namespace lumora {

LUMORA_COMPONENT(Slot80);

namespace {

// The skeleton of the intro is moved on by this much when a run is re-entered, so that it shows
// its last pose at once.
constexpr float kIntroEndSeconds = 1.517f;
constexpr float kTransitionSeconds = 2.3f;
constexpr float kReentryTransitionDelay = 1;

bool Contains(const std::vector<int>& ids, int id) { return std::ranges::count(ids, id) > 0; }

}  // namespace

Slot80::Slot80() : SYMBOL_SCATTER(256), SYMBOL_BUCKS(512), CHOICE_AUTO_CLOSE_TIME(30) {}

void Slot80::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_topUI", _topUI);
  b.Field("_jackpotUI", _jackpotUI);
  b.Field("_transitionObj", _transitionObj);
  b.Field("_introAnimator", _introAnimator);
  b.Field("_skelIntro", _skelIntro);
  b.Field("_dimmed", _dimmed);
}

// ---- Rules

Slot80::BonusInfo Slot80::BonusInfo::FromPays(const Json& pays) {
  BonusInfo info;
  if (!pays.IsArray()) return info;
  for (const Json& pay : pays.Items()) {
    // A negative pay is raised to 0 before the cast, so it can neither lower the sum nor turn into
    // a huge amount.
    const auto coins = static_cast<Coins>(std::max<int64_t>(pay["pay"].AsInt(), 0));
    switch (pay["line"].AsInt()) {
      case kBonusLine:
        info.HasBonus = true;
        // Coins of several bonus pays add up, while the prize index is that of the last one.
        info.BonusIndex = static_cast<int>(pay["pos"].AsInt(-1));
        info.BonusPay += coins;
        break;
      case kBucksLine:
        info.HasBucks = true;
        info.BucksPay += coins;
        info.BucksCount = static_cast<int>(pay["bucks"].AsInt(-1));
        break;
      default: break;
    }
  }
  // The test is for more than 5, so six bucks are the first to count as a jackpot, and a count of
  // -1 does not.
  info.IsJackpot = info.HasBucks && info.BucksCount > kLeastJackpotBucks - 1;
  return info;
}

Coins Slot80::BonusInfo::GetBonusPayByIndex(int index, Coins bet) {
  // The index is checked before the table is read, and the multiple before the cast, so the -1 at
  // index 0 never becomes a large factor. With a bet of 200, index 3 has the multiple 5 and pays
  // 1000, while index 1 has 0 and pays nothing.
  if (index < 0 || index >= std::ssize(BONUS_MULTIPLIER) || BONUS_MULTIPLIER[index] <= 0) return 0;
  return bet * static_cast<Coins>(BONUS_MULTIPLIER[index]);
}

// Below the total bet, up to three times it, and from three times it on.
Slot80::WinStep Slot80::Slot80WinStep(Coins win, Coins totalBet, bool hasResult) {
  // The lower bounds belong to their step: with a total bet of 100, a win of 99 is step 0, 100 to
  // 299 is step 1, and 300 or more is step 2.
  static constexpr std::array<BetMultipleRange, 3> kSteps{
      {{.atLeast = 0, .below = 1}, {.atLeast = 1, .below = 3}, {.atLeast = 3}}};
  static constexpr std::array<float, 3> kDurations{2, 2, 3};
  const std::optional<std::size_t> step =
      hasResult ? WinTierByBet(win, totalBet, kSteps) : std::nullopt;
  // Without a result or a matching tier, the win falls back to step 0 and its 2 s.
  const std::size_t index = step.value_or(0);
  return {.step = static_cast<int>(index), .duration = kDurations[index]};
}

PaylineList Slot80::WithFreeBoardPaylines(const PaylineList& paylines) {
  const bool reachesFreeBoard = std::ranges::any_of(paylines, [](const SharedList<int>& line) {
    return std::ranges::any_of(line, [](int cell) { return cell >= kFreeBoardOffset; });
  });
  // This makes repeated calls harmless: OnSlotMachineEnter calls InitPayliens itself, and a list
  // already extended must not be doubled again.
  if (reachesFreeBoard) return paylines;
  auto extended = PaylineList::OfSize(0);
  for (const SharedList<int>& line : paylines) extended.push_back(line);
  for (const SharedList<int>& line : paylines) {
    auto copy = SharedList<int>::OfSize(0);
    // A line over cells 0, 1, 2 gets a copy over 9, 10, 11. With n base lines, the copy of line i
    // stands at index n + i.
    for (const int cell : line) copy.push_back(cell + kFreeBoardOffset);
    extended.push_back(copy);
  }
  return extended;
}

// A scatter calls for anticipation while three on the base board are still within reach. Reel 8 is
// its last, so three must be there by then; on reel 7 two are enough, as one reel follows. On the
// reels before, the scatter that landed is enough by itself.
bool Slot80::CallsForScatterWait(int reel, int count) {
  constexpr int kLastBaseReel = NORMAL_COLUMN - 1;
  if (reel == kLastBaseReel) return count >= 3;
  if (reel == kLastBaseReel - 1) return count >= 2;
  return count >= 1;
}

// ---- Creation, entering and the intro

void Slot80::OnCreate() {
  VeskSlotMachine::OnCreate();
  if (_transitionObj) _skelTransition = _transitionObj->GetInChildren<Skeleton>();
}

void Slot80::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  _reelController = m_ReelController.As<Slot80_ReelController>();
  if (_reelController) _reelController->HideFreeReel();
  // These are cleared on every Init, and the first two lock the spins until the intro and the
  // re-entry check are done.
  _isCompleteIntro = false;
  _isCompleteReEntryCheck = false;
  _isCompleteEntry = false;
  if (model->isFreeSpin.Get()) {
    if (_skelIntro) _skelIntro->AdvanceBy(kIntroEndSeconds);
    _isCompleteIntro = true;
  }
}

// The free-spin board has the base board's lines too, each on its own index after them. The model
// gets a new list, so that the one it read stays as the server sent it.
void Slot80::InitPayliens() {
  model->paylines = WithFreeBoardPaylines(model->paylines);
  VeskSlotMachine::InitPayliens();
}

void Slot80::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  // The enter answer has been read again, lines included.
  InitPayliens();
  _loopScatterCoroutine.Stop();
  PlayIntroSFX();
  if (_reelController) _reelController->InitSlotInfo(*model, *this);
  if (!model->isFreeSpin.Get()) {
    if (_reelController) _reelController->HideFreeReel();
    // A fresh entry has no run to restore. In free spins the flag stays down until
    // HandlingReentryFreespins or its routine raises it.
    _isCompleteReEntryCheck = true;
  }
  if (m_ReelController) {
    if (const Ref<Slot80_ReelLayout> layout =
            m_ReelController->GetNode().Get<Slot80_ReelLayout>()) {
      layout->SetEnabled(false);
    }
  }
  if (model->isFreeSpin.Get()) {
    _isCompleteIntro = true;
  } else {
    _isCompleteEntry = true;
  }
}

void Slot80::OnSlotMachineExit() {
  _loopScatterCoroutine.Stop();
  VeskSlotMachine::OnSlotMachineExit();
  _slotWinDurationTime = winDurationTime;
}

// The intro plays once on a fresh entry; spins wait for it. Its clip must be played through and
// long enough to count, or it ends at once: a state without a clip never locks the spins.
Routine Slot80::EnterState() {
  if (!model->isFreeSpin.Get()) {
    if (_skelIntro) {
      _skelIntro->GetNode().SetActive(true);
      _skelIntro->Play("Intro");
    }
    if (_introAnimator) {
      _introAnimator->SetEnabled(true);
      const bool narrow = ResolutionDetecter::Instance().CheckResolution(
          ScreenResolution::RESOLUTION_16_9, ResolutionDetecter::Comparison::Less);
      _introAnimator->SetBool("Resolution16_9", !narrow);
    }
    // The animator was enabled and given its flag just above; the frame lets it settle in a state
    // before PlayCurrentStateOnce looks at the current one.
    co_await NextFrame();
    PlaySound("sfxIntro");
    co_await Inline(PlayCurrentStateOnce(_introAnimator));
    // Set before the base state runs, so that a spin asked for from there is not refused on
    // account of the intro.
    _isCompleteIntro = true;
  }
  co_await Inline(VeskSlotMachine::EnterState());
}

void Slot80::PlayTransitionAnim() {
  if (!_transitionObj) return;
  _transitionObj->SetActive(true);
  PlaySound("sfxTransition");
  if (_skelTransition) _skelTransition->Play("animation");
}

void Slot80::ResetTransitionAnim() {
  if (_skelTransition) {
    // Clearing the tracks stops the animation but would leave the skeleton in its last pose, so
    // the setup pose follows. The next transition then does not open on an old frame.
    _skelTransition->ClearTracks();
    _skelTransition->SetToSetupPose();
  }
  if (_transitionObj) _transitionObj->SetActive(false);
}

// Only a run that goes on is restored with the transition; any other kind of re-entry completes
// the check at once, so that spins are never refused for good.
void Slot80::HandlingReentryFreespins() {
  if (prevFreespinsHandleType != ReentryFreespinsType::CONTINUE) {
    _isCompleteReEntryCheck = true;
    return;
  }
  StartRoutine(ReentryCoroutine());
}

Routine Slot80::ReentryCoroutine() {
  PlayTransitionAnim();
  co_await Seconds(kReentryTransitionDelay);
  SetMode(freespinMode, /*force=*/true);
  // Activation goes before progress, since a display such as Slot80_TopUI chooses its face on
  // progress by the free-spin state it was last given.
  OnFreespinDisplayActive(true);
  OnFreespinProgress(model->freeSpinCount.Get(), model->freeSpins.Get());
  OnWinSpin(model->totalFreespinWinCoin.Get(), winDurationTime);
  // Spins stay locked until the transition is cleared, 1 + 2.3 = 3.3 s after it began.
  co_await Seconds(kTransitionSeconds);
  ResetTransitionAnim();
  _isCompleteReEntryCheck = true;
}

// ---- The spin

void Slot80::Spin() {
  if (_isCompleteReEntryCheck && _isCompleteIntro) VeskSlotMachine::Spin();
}

void Slot80::Spin(SpinOptions options) {
  // The dimming is taken off even if the spin is then refused.
  DimmedOff();
  if (!_isCompleteReEntryCheck || !_isCompleteIntro) return;
  _loopScatterCoroutine.Stop();
  if (_jackpotUI) _jackpotUI->StopJackpot();
  // _bonusInfo still belongs to the previous answer here, as SpinHandler replaces it only when the
  // new one arrives. The banner is left alone when free spins are about to start.
  if (_bonusInfo.HasBonus && !model->isFreeSpinStart.Get() && _topUI) _topUI->ShowDefault();
  _isSpinBefore = true;
  // 511 is 2^9 - 1, one bit for each of the nine base reels, so the second board stays out of a
  // normal spin. In free spins, and on the spin that starts them, the caller's flags are kept.
  constexpr ReelFlags kBaseBoard = 511;
  if (!model->isFreeSpin.Get() && !model->isFreeSpinStart.Get()) options.reelIndexFlag = kBaseBoard;
  VeskSlotMachine::Spin(std::move(options));
}

void Slot80::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  _isSpinBefore = false;
  const bool parsed = model->ParseSpinData(jsonData);
  if (parsed) {
    _bonusInfo = BonusInfo::FromPays(jsonData["pays"]);
    UpdatePaylineInfo(jsonData);
    _scatterCount = 0;
    for (const SharedList<int>& column : model->spinResult->symbols) {
      _scatterCount += static_cast<int>(std::ranges::count(column, SYMBOL_SCATTER));
    }
    SetResultStrips();
  }
  // The callback comes last, so that whoever it wakes finds the bonus info, lit rows, scatter
  // count and strips in place. If parsing failed, it gets false and none of those steps has run.
  onCompleteCallback(parsed);
}

// Scatter pays and the pick's pay light nothing; a bucks pay lights its lanterns.
void Slot80::UpdatePaylineInfo(const Json& json) {
  if (json.IsNull() || !model->spinResult) return;
  SpinResult& result = *model->spinResult;
  const int columns = model->reelColumn();
  auto all = RowsByReel::OfSize(columns);
  auto onLines = RowsByReel::OfSize(columns);
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    if (pay.line == kScatterLine || pay.line == kBonusLine) continue;
    for (int reel = 0; reel < std::min(columns, pay.reelPositionList.size()); ++reel) {
      for (const int row : pay.reelPositionList[reel]) {
        // A cell shared by several pays is listed once, by the first pay that brings it.
        if (std::ranges::count(all[reel], row) > 0) continue;
        all[reel].push_back(row);
        // A bucks pay has line -2 and passes the filter above, so its rows enter `all` but not the
        // list kept for real paylines.
        if (pay.line >= 0) onLines[reel].push_back(row);
      }
    }
  }
  result.hitReelIndexList = all;
  result.hitReelIndexListExceptNotExistLine = onLines;
}

int Slot80::CountedReels() const { return m_ReelController ? m_ReelController->GetCount() : 0; }

// The second board comes and goes with the mode. A mode that is neither of the two changes nothing
// here.
void Slot80::OnChangeMode(const std::string& mode) {
  if (mode == normalMode) {
    PlayNormalBGM();
    if (_reelController) _reelController->HideFreeReel();
  } else if (mode == freespinMode) {
    if (_reelController) _reelController->ShowFreeReel();
    PlayFreespinBGM();
  }
}

// ---- The reels as they land

void Slot80::OnReelSlowdownReachedStopLine(Reel& reel) {
  VeskSlotMachine::OnReelSlowdownReachedStopLine(reel);
  if (!m_ReelController) return;
  // The event hands over the reel but not its index, so the index is found by comparing addresses.
  for (int i = 0; i < m_ReelController->m_ReelInfoArray.size(); ++i) {
    if (m_ReelController->m_ReelInfoArray[i].reel.Get() == &reel) CheckScatter(i);
  }
}

void Slot80::CheckScatter(int reelIndex) {
  if (!m_ReelController || reelIndex < 0 || reelIndex >= CountedReels()) return;
  const std::vector<int> scatters = SymbolIdsOf(SymbolRole::Scatter);
  int count = 0;
  Ref<Symbol> onReel;
  for (int r = 0; r <= reelIndex; ++r) {
    const Reel& reel = m_ReelController->GetReel(r);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      Symbol& symbol = reel.GetSymbol(row);
      if (!Contains(scatters, symbol.ID())) continue;
      ++count;
      if (r == reelIndex) onReel = symbol;
    }
  }
  // onReel is null unless the landing reel itself shows a scatter, so earlier ones alone start
  // nothing. With scatters on reels 0 and 3 and one landing on reel 7, the count is 3, above the 2
  // needed there.
  if (onReel && CallsForScatterWait(reelIndex, count)) {
    onReel->SetState(SymbolState::ETC_1);
    PlaySound("sfxScatterWait");
  }
}

void Slot80::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  CheckBucks(reelIndex);
}

void Slot80::CheckBucks(int reelIndex) {
  if (!m_ReelController || reelIndex < 0 || reelIndex >= m_ReelController->m_ReelInfoArray.size())
    return;
  // The reels have one cell each, so row 0 is all that shows. The index has been checked before
  // GetReel is called.
  const Symbol& symbol = m_ReelController->GetReel(reelIndex).GetSymbol(0);
  if (Contains(SymbolIdsOf(SymbolRole::Jackpot), symbol.ID())) PlaySound("sfxBucksWait");
}

}  // namespace lumora
