#include "games/slot51/slot51.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "games/slot51/slot51_displays.h"
#include "games/slot51/slot51_popups.h"
#include "platform/routines/signal.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/runs/choice.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kChoiceSeconds = 30;
constexpr float kReentryPause = 0.3f;
constexpr float kExtraPopupSeconds = 2;
constexpr float kScatterHitSoundEnd = 2.3f;
constexpr int kSpinSoundCount = 3;

int RandomMysteryId() {
  return Slot51::kMysteryIds[Random::Range(0, std::ssize(Slot51::kMysteryIds))];
}

Extras ExtrasOf(const Json& answer) { return JsonWrapper::GetLongArray(answer, "extras"); }

bool IsCount(int64_t value, int64_t least = 0) {
  return value >= least && value <= std::numeric_limits<int>::max();
}

// The six values of the choice are counts and multipliers, the golden pot's spins among those
// after the choice; the run's spins and the number of the next are counts too.
bool CanBeRevealed(const Extras& extras, const Json& answer) {
  constexpr int kAdded = 4;
  constexpr int kAfter = 5;
  constexpr int kFirstSpin = 1;
  if (extras.size() < Slot51::kChoiceExtras) return false;
  for (int i = 0; i < Slot51::kChoiceExtras; ++i) {
    if (!IsCount(extras[i])) return false;
  }
  return extras[kAdded] <= extras[kAfter] &&
         IsCount(JsonWrapper::GetLong(answer, "freespin", -1)) &&
         IsCount(JsonWrapper::GetLong(answer, "freeindx", -1), kFirstSpin);
}

}  // namespace

LUMORA_COMPONENT(Slot51);

void Slot51::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_multiplyBox", _multiplyBox);
  b.Field("_objNormalTitla", _objNormalTitla);
  b.Field("_objReelBG", _objReelBG);
}

// ---- Entering

void Slot51::OnSlotMachineEnter() {
  m_isScatter = OfRole(*this, SymbolRole::Scatter);
  // A pot lands lit only on reels that follow one with a pot, from the first on.
  m_bonusPots = LandingCue({
      .symbol = m_isScatter,
      .lights = Chain(),
      .state = SymbolState::APPEAR,
      .sounds = {Sound("appearBonus"), Sound("appearGoldenBonus")},
      .soundIndex = [](const LandingTally& t) { return t.id == kGoldenBonus ? 1 : 0; },
      .soundPerSymbol = true,
      .quietOnForcedStop = false,
  });
  Watch(m_bonusPots);
  VeskSlotMachine::OnSlotMachineEnter();
  activeFreespinHudAfterPopup = true;
}

// The strips and the symbols on show take the run's colour, and the mysteries a symbol each. A
// choice that was left open when the player went is offered again.
Routine Slot51::EnterState() {
  // The engine sets the mode of a run that goes on once this state has begun.
  co_await NextFrame();
  const int colour = ColourId();
  for (int i = 0; i < m_ReelController->GetCount(); ++i) {
    Reel& reel = m_ReelController->GetReel(i);
    reel.SetReelStrips(Painted(m_ReelStripsHelper.CreateReelStrips(i), colour));
    // The visible rows and the one above them.
    for (int row = 0; row <= reel.activeSymbolCount(); ++row) {
      const Ref<Symbol> symbol = reel.FindSymbol(row);
      if (!symbol) continue;
      if (symbol->ID() == kColourPlaceholder && colour != kColourPlaceholder) {
        reel.SetSymbol(row, colour);
      } else if (symbol->ID() == kMysteryPlaceholder) {
        reel.SetSymbol(row, RandomMysteryId());
      }
    }
  }
  if (IsChoicePending(*this)) {
    // The spin that started the run tells whether its pot was golden. The model has no run yet,
    // so the answer is spun from here.
    _isGoldenBonus = model->enterExtras.Get(0) == 1;
    co_await AnnounceFreeSpins();
    Spin();
  } else if (model->isFreeSpin.Get()) {
    co_await Seconds(kReentryPause);
  }
  co_await NextFrame();
  if (m_State == SlotState::EnterState) m_State = SlotState::IdleState;
}

// A run that goes on gets its boxes back, in the place of the title, as its choice had left them.
void Slot51::HandlingReentryFreespins() {
  VeskSlotMachine::HandlingReentryFreespins();
  if (prevFreespinsHandleType != ReentryFreespinsType::CONTINUE) return;
  SetMultiplyBox(model->enterExtras);
  HideNodes({_objNormalTitla});
}

// ---- Spinning

void Slot51::Spin(SpinOptions options) {
  if (!_freespinChoiceData.IsNull() && !m_ReelController->IsSpin()) {
    options.jsonData = std::exchange(_freespinChoiceData, Json());
    options.enableAutoPay = false;
  }
  const bool entering = m_State == SlotState::EnterState;
  if (entering) m_State = SlotState::IdleState;
  VeskSlotMachine::Spin(std::move(options));
  if (entering) m_State = SlotState::EnterState;
}

int Slot51::ColourId() const {
  const int kind = model->freekind.Get();
  const bool painted = model->isFreeSpin.Get() && !model->isFreeSpinStart.Get() && kind >= 1 &&
                       kind <= std::ssize(kColourOfKind);
  return painted ? kColourOfKind[kind - 1] : kColourPlaceholder;
}

ReelStrips Slot51::Painted(ReelStrips strip, int colour) const {
  strip = OwnCopy(strip);
  for (int i = 0; i < strip.length(); ++i) {
    ReelStripsSymbolInfo info = strip.GetInfo(i);
    if (info.originID == kColourPlaceholder) {
      info.id = colour;
    } else if (info.originID == kMysteryPlaceholder) {
      info.id = RandomMysteryId();
    } else {
      continue;
    }
    strip.SetInfo(i, info);
  }
  return strip;
}

ReelStrips Slot51::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  return VeskSlotMachine::OnSpinHandler(reelIndex, Painted(std::move(reelStrips), ColourId()));
}

void Slot51::PlaySpinSFX() {
  PlaySFX(SoundAt(Sounds("spinStart"), Random::Range(0, kSpinSoundCount)));
}

void Slot51::PlayScatterHitSFX() { PlaySFX(scatterHitSFX, {.endTime = kScatterHitSoundEnd}); }

// ---- The result

// Spins that the choice gave beyond its colour's count are announced as spins added, with the
// run's first result. A paying free spin first lights the box of its multiplier.
Routine Slot51::ResultState() {
  if (std::exchange(_hasExtraFSAfterFSChoice, false)) {
    model->isExtraFreeSpinStart.Set(true);
    model->extraFreeSpins.Set(_extraFSCount);
  }
  const SpinResult fresh = model->spinResult.value();
  if (model->isFreeSpinStart.Get()) _isGoldenBonus = fresh.extras.Get(0) == 1;
  if (model->isFreeSpin.Get() && !model->isFreeSpinStart.Get() && _multiplyBox) {
    const auto pay = std::ranges::find_if(
        fresh.paylineHitDataList, [](const PaylineHitInfo& each) { return each.multiply > 1; });
    if (pay != fresh.paylineHitDataList.end()) {
      co_await _multiplyBox->PickMultiply(BoxOfMultiplier(pay->multiply, fresh.extras));
    }
  }
  co_await Inline(VeskSlotMachine::ResultState());
}

int Slot51::BoxOfMultiplier(int multiply, const Extras& extras) const {
  if (multiply == extras.Get(1)) return 0;
  if (multiply == extras.Get(2)) return 1;
  return 2;
}

Routine Slot51::EndResultState() {
  if (model->isFreeSpin.Get() && _multiplyBox) _multiplyBox->OnSpin();
  co_await Inline(VeskSlotMachine::EndResultState());
}

// At the start of a run and where spins are added, a win display without pays shows the cells of
// the pots.
Routine Slot51::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  const bool announces = model->isFreeSpinStart.Get() || model->isExtraFreeSpinStart.Get();
  if (announces && !HitCellsOf(spinData)) {
    spinData.hitReelIndexListExceptNotExistLine = spinData.hitReelIndexList;
  }
  co_await Inline(VeskSlotMachine::HitSymbolsAndDrawPaylinesCoroutine(spinData));
}

// ---- Free spins

RowsByReel Slot51::ScatterCells() const {
  const auto cells = RowsByReel::OfSize(m_ReelController->GetCount());
  for (int i = 0; i < cells.size(); ++i) {
    const Reel& reel = m_ReelController->GetReel(i);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      if (reel.GetSymbol(row, /*includeSticky=*/true).scatter) cells[i].push_back(row);
    }
    if (cells[i].empty()) break;  // Pots count on an unbroken run of reels from the first.
  }
  return cells;
}

Routine Slot51::StartFreeSpins() {
  if (saveBeforeFreespinSymbols) SaveSymbols();
  PlaySound("freegameAlarm");
  co_await ShowScatterSymbols();
  co_await AnnounceFreeSpins();
  co_await Seconds(freeSpinStartDelay);
}

Routine Slot51::AddFreeSpins() {
  PlaySound("freegameAlarm");
  co_await Inline(VeskSlotMachine::AddFreeSpins());
}

// The pots that started the run come back lit, and heard.
void Slot51::RestoreSymbolsAfterFreeSpins() {
  LoadSymbols();
  if (HasSavedSymbols()) StartRoutine(ShowScatterSymbols());
  HideHighlightPanel();
}

RunPopups Slot51::GetRunPopups() const {
  return {.extra = {.templateName = SLOT_FREESPIN_EXTRA_POPUP_ID,
                    .cached = false,
                    .closeAfter = kExtraPopupSeconds,
                    .sound = "popupFSExtra",
                    .stopsSound = "freegameAlarm"},
          .result = {.templateName = SLOT_FREESPIN_RESULT_POPUP_ID,
                     .cached = false,
                     .sound = "popupFSResult",
                     .music = PopupMusic::Pause}};
}

void Slot51::OnRunPopupClosed(RunPopupKind kind) {
  if (kind == RunPopupKind::Result) ShowNodes({_objNormalTitla});
}

// The player picks a colour; the server's answer is revealed in the popup and kept as the run's
// first spin. That spin may start while the popup still plays its intro, and lands once it has
// closed.
Routine Slot51::OpenFreeGamePopup() {
  m_choice = {};
  _freespinChoiceData = Json();
  _hasExtraFSAfterFSChoice = false;
  _extraFSCount = 0;
  StopSound("freegameAlarm");
  SoundManager::Instance().PauseBGM();

  const RoutineHandle popup = StartRoutine(ShowNewPopupWith<Slot51_FreespinPopup>(
      *this, SLOT_FREESPIN_POPUP_ID, [this](Slot51_FreespinPopup& shown) {
        m_choicePopup = &shown;
        shown.Init(
            _isGoldenBonus, kChoiceSeconds,
            {this, [this](int colour) { StartRoutine(AnswerChoice(colour)); }},
            {this,
             [this] {
               m_ReelController->delaySpinStop = true;
               m_choice.done = true;
             }},
            {this, [this](AutoClosePopup::CloseType) { m_ReelController->delaySpinStop = false; }});
        PlaySound("popupFSChoice");
        HideNodes({_objNormalTitla});
      }));
  co_await While([this, popup] { return !m_choice.done && popup.IsRunning(); });
  SoundManager::Instance().ResumeBGM();
  if (!m_choice.done) {
    // Without its popup the run cannot be chosen; it waits for the next visit.
    slotHandler->OnSlotFailure("The choice of free spins could not be shown.");
    co_await Reply<Json>{};
  }
  model->freeSpinCount.Set(m_choice.freeindx - 1);
  model->freeSpins.Set(m_choice.afterCount);
  SetMultiplyBox(m_choice.extras);
}

// A failed answer, one without a spin or one that lacks the six values of the choice, or gives a
// count or multiplier that none can be, leaves the game, whose run is offered again at the next
// visit.
Routine Slot51::AnswerChoice(int choice) {
  const Json answer = co_await SendChoice(this, choice);
  const Extras extras = ExtrasOf(answer);
  if (!CanBeRevealed(extras, answer)) {
    slotHandler->OnSlotFailure("The answer to the choice could not be read.");
    co_return;
  }
  _freespinChoiceData = answer;
  m_choice.extras = extras;
  m_choice.afterCount = static_cast<int>(extras[5]);
  _extraFSCount = JsonWrapper::GetInt(answer, "freespin") - m_choice.afterCount;
  _hasExtraFSAfterFSChoice = _extraFSCount > 0;
  m_choice.freeindx = JsonWrapper::GetInt(answer, "freeindx");
  if (!m_choicePopup) co_return;
  m_choicePopup->ReceiveChoiceResult(extras[1], _isGoldenBonus, m_choice.afterCount,
                                     m_choice.afterCount - static_cast<int>(extras[4]), extras[2],
                                     extras[3]);
}

// A value that no multiplier can be has no box.
void Slot51::SetMultiplyBox(const Extras& extras) {
  if (!_multiplyBox || extras.size() < 2) return;
  const auto multiplier = [&extras](int i) {
    return std::in_range<int>(extras.Get(i)) ? static_cast<int>(extras.Get(i)) : 0;
  };
  _multiplyBox->SetMultiplys(multiplier(1), extras.size() >= 3 ? multiplier(2) : 0,
                             extras.size() >= 4 ? multiplier(3) : 0);
}

}  // namespace lumora
