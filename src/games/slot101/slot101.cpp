#include "games/slot101/slot101.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "framework/sound/sound_manager.h"
#include "games/slot101/slot101_popups.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/routines/signal.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/popups/result_rules.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/runs/choice.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr char SLOT_FREESPIN_POPUP_ID[] = "Slot101FreespinPopup";
constexpr char SLOT_FREESPINMORE_POPUP_ID[] = "Slot101FreespinMorePopup";
constexpr char SLOT_FREESPINRESULT_POPUP_ID[] = "Slot101FreespinResultPopup";
constexpr float kExtraPopupSeconds = 3.5f;
constexpr float kDim = 0.5f;
constexpr int kDefaultChoice = 1;  // 15 spins.

constexpr char kFreeSpinModePrefix[] = "freespin";
constexpr char freespinMode_15[] = "freespin15";
constexpr char freespinMode_8[] = "freespin8";
constexpr char freespinMode_5[] = "freespin5";
constexpr char ANIMATION_SKINNAME_WILD[] = "Wild";
constexpr char ANIMATION_SKINNAME_SACTTER[] = "Scatter";
constexpr char ANIMATION_SKINNAME_HIGH[] = "High";
constexpr char kTeaserAnimation[] = "change_Win";
constexpr char kReelAnimation[] = "Win";

constexpr float kTeaserSoundDelay = 1.5f;
constexpr float kTeaserFadeIn = 1.5f;
constexpr float kWildStripAfter = 1.5f;
constexpr float kWildTeaserHold = 1.8f;
constexpr float kStackedWildLitAfter = 2;
constexpr float kAfterStackedReel = 2;
constexpr float kAfterStackedWilds = 0.1f;
constexpr float kBeforeRunAfterBigWin = 1;
constexpr float kRunSpinRest = 0.3f;
constexpr float kScatterSoundEnd = 2;
constexpr int kScatterChanceDraws = 10;  // 0 to 9; the teaser plays on 0 to 4.
constexpr int kScatterChanceAtMost = 4;
constexpr int kH1TeaserCount = 5;  // More than this many.
constexpr int kLastReel = 4;
constexpr int kRowCount = 3;

bool IsWild(int id) { return (id & Slot101::WILD_ALLSYMBOL_INDEX) != 0; }

// The reel's visible rows take the result's column, which lists the top row first.
void LandColumn(Reel& reel, const SharedList<int>& column) {
  for (int row = 0; row < kRowCount; ++row) {
    reel.SetSymbol(row, column.Get(kRowCount - 1 - row, 0));
  }
}

// A strip whose only entry is `id`: the reel spins on it and lands on it. Its entries are those of
// the reel's own strip, so the turning reel takes it at once.
ReelStrips OnlySymbol(ReelStrips strips, int id) {
  strips.reelStripsSymbolInfoList.Edit().clear();
  strips.reelStripsSymbolInfoList.push_back({.id = id, .originID = 0, .value = 0});
  return strips;
}

// A count of the answer as the slot model takes one: a whole number from 0 on, sent as a number or
// as text. None where it is missing or is no count, for which the model refuses the answer.
std::optional<int> CountIn(const Json& answer, std::string_view key) {
  const Json& value = answer[key];
  int64_t number = -1;
  if (value.IsInteger()) {
    number = value.AsInt();
  } else if (value.IsString()) {
    const std::string& text = value.AsString();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  }
  if (number < 0 || number > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(number);
}

}  // namespace

// Shared with the popup's callbacks, which may outlive the routine that opened it.
struct Slot101::FreeGameChoice {
  bool sent = false;
  int chosen = 0;
  bool answered = false;
  Json answer;
  Ref<Slot101_FreespinPopup> popup;
};

LUMORA_COMPONENT(Slot101);

void Slot101::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("ChangeSymbol", ChangeSymbol);
  b.Field("ChangeSymbolAni", ChangeSymbolAni);
  b.Field("ChangeSymbolParticle", ChangeSymbolParticle);
  b.Field("ChangeReelLeft", ChangeReelLeft);
  b.Field("ChangeReelCenter", ChangeReelCenter);
  b.Field("ChangeReelRight", ChangeReelRight);
}

// ---- Entering and leaving

void Slot101::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  activeFreespinHudAfterPopup = true;
  HideTeaser();
  isStackedWildReel = {};
  static constexpr PopupEntry kPopups[] = {
      {SLOT_FREESPIN_POPUP_ID, "Slot101_FreeSpinIntro", kDim},
      {SLOT_FREESPINMORE_POPUP_ID, "Slot101_FreeSpinMore", kDim},
      {SLOT_FREESPINRESULT_POPUP_ID, "Slot101_FreeSpinCongrats", kDim}};
  CachePopups(*this, kPopups);  // Dropped again on leaving.
  if (model->isFreeSpin.Get()) preFreeSpinCount = model->freeSpins.Get();
}

void Slot101::OnSlotMachineExit() {
  m_stopGate.Open();
  VeskSlotMachine::OnSlotMachineExit();
}

// The run goes on in the strip set of its kind. The count shown is one above the server's.
void Slot101::HandlingReentryFreespins() {
  if (prevFreespinsHandleType != ReentryFreespinsType::CONTINUE || IsChoicePending(*this)) return;
  static constexpr const char* kModeOfKind[] = {freespinMode_15, freespinMode_8, freespinMode_5};
  const int kind = model->freekind.Get();
  if (kind >= 1 && kind <= std::ssize(kModeOfKind) && kind < model->reelStripList().size()) {
    freespinType = kind;
    SetMode(kModeOfKind[kind - 1]);
  }
  freespinMode = GetMode();
  PlayFreespinBGM();
  model->freeSpinCount.Set(model->freeSpinCount.Get() + 1);
  ShowFreeSpinCounts();
  OnWinSpin(model->totalFreespinWinCoin.Get());
}

std::string Slot101::ModeOfStripSet(int index) const {
  const auto& strips = model->reelStripList();
  return index >= 0 && index < strips.size() ? strips.Get(index).id : std::string();
}

int Slot101::SpinsOfStripSet(int index) const {
  const std::string mode = ModeOfStripSet(index);
  const std::string_view prefix = kFreeSpinModePrefix;
  int spins = 0;
  if (mode.starts_with(prefix)) {
    std::from_chars(mode.data() + prefix.size(), mode.data() + mode.size(), spins);
  }
  return spins;
}

// ---- The stop gate

void Slot101::StopSpin(bool forceStop) {
  if (m_stopGate.Admits()) VeskSlotMachine::StopSpin(forceStop);
}

void Slot101::StopSpin(ReelStop stop) {
  if (m_stopGate.Admits()) VeskSlotMachine::StopSpin(stop);
}

// ---- The strips of a result, and the teasers that they start

ReelStrips Slot101::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  SetMode(ModeOfStripSet(freespinType));
  freespinMode = GetMode();
  if (bGotFirstRetrigger) model->freeSpins.Set(preFreeSpinCount);
  preFreeSpinCount = model->freeSpins.Get();
  if (reelIndex == 0) {
    if (IsChoicePending(*this) || model->isExtraFreeSpinStart.Get()) {
      m_stopGate.Hold();
      StartRoutine(CheckAnimation());
    } else if (IsStackedWild()) {
      m_stopGate.Hold();
      StartRoutine(WildAnimation());
    } else if (IsH1SymbolBigWin()) {
      m_stopGate.Hold();
      StartRoutine(H1Animation());
    }
  }
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

bool Slot101::IsStackedWild() {
  isStackedWildReel = {};
  if (!model->spinResult) return false;
  const SpinResult& result = *model->spinResult;
  bool any = false;
  for (int reel = 0; reel < std::min(m_ReelController->GetCount(), kReelCount); ++reel) {
    const SharedList<int> column = result.symbols.Get(reel, {});
    bool stacked = column.size() >= kRowCount;
    for (int row = 0; stacked && row < kRowCount; ++row) stacked = IsWild(column.Get(row, 0));
    isStackedWildReel[reel] = stacked;
    any = any || stacked;
  }
  return any;
}

bool Slot101::IsH1SymbolBigWin() {
  if (!model->spinResult) return false;
  const SpinResult& result = *model->spinResult;
  if (!IsBigWin(WinOf(result))) return false;
  int count = 0;
  for (const SharedList<int>& column : result.symbols) {
    count += static_cast<int>(std::ranges::count(column, H1_SYMBOL_INDEX));
  }
  return count > kH1TeaserCount;
}

void Slot101::ChangeAniSkin(const std::string& skinName) {
  static constexpr const char* kSkinOfSound[] = {ANIMATION_SKINNAME_SACTTER,
                                                 ANIMATION_SKINNAME_HIGH, ANIMATION_SKINNAME_WILD};
  for (int i = 0; i < std::ssize(kSkinOfSound); ++i) {
    if (skinName != kSkinOfSound[i]) continue;
    // Each teaser's clip plays under the name of the first.
    SFXAudioClipInfo sound = SoundAt(Sounds("ChanceTypeSFX"), i);
    sound.id = SoundAt(Sounds("ChanceTypeSFX"), 0).id;
    PlaySFX(sound, {.delay = kTeaserSoundDelay});
  }
  if (!ChangeSymbolAni) return;
  ChangeSymbolAni->Reset();
  ChangeSymbolAni->SetSkin(skinName);
  ChangeSymbolAni->SetToSetupPose();
  ChangeSymbolAni->AdvanceBy(0);
}

void Slot101::alphaDelayForSkeletonAni(const Ref<Skeleton>& sa, std::string_view sAniName) {
  if (!sa) return;
  CanvasGroup& group = sa->GetNode().GetOrAdd<CanvasGroup>();
  KillTweens(group);
  group.SetAlpha(0);
  sa->GetNode().SetActive(true);
  sa->Play(sAniName);
  FadeTo(group, 1, kTeaserFadeIn);
}

Routine Slot101::TeaserStart(std::string skin) {
  ChangeAniSkin(skin);
  alphaDelayForSkeletonAni(ChangeSymbolAni, kTeaserAnimation);
  if (ChangeSymbol) ChangeSymbol->SetActive(true);
  if (ChangeSymbolParticle) ChangeSymbolParticle->Play();
  if (ChangeSymbolAni) co_await ChangeSymbolAni->Current(0);
}

void Slot101::HideTeaser() {
  if (ChangeSymbol) ChangeSymbol->SetActive(false);
  if (ChangeSymbolParticle) ChangeSymbolParticle->Stop();
}

// Every teaser ends so: the stop it held is let through, and the reels stop unless the spin is
// over.
void Slot101::ReleaseStop() { m_stopGate.Release(*this); }

Routine Slot101::CheckAnimation() {
  if (model->isExtraFreeSpinStart.Get() ||
      Random::Range(0, kScatterChanceDraws) <= kScatterChanceAtMost) {
    co_await TeaserStart(ANIMATION_SKINNAME_SACTTER);
    HideTeaser();
  }
  ReleaseStop();
  co_await NextFrame();
}

// Only the middle three reels turn to wilds; a stacked reel at either end keeps its own.
Routine Slot101::WildAnimation() {
  co_await TeaserStart(ANIMATION_SKINNAME_WILD);
  HideTeaser();
  PlaySound("ChangeReelSFX");
  const Ref<Skeleton> reelAnimations[] = {ChangeReelLeft, ChangeReelCenter, ChangeReelRight};
  for (int reel = 1; reel <= 3; ++reel) {
    if (!isStackedWildReel[reel]) continue;
    if (const Ref<Skeleton>& animation = reelAnimations[reel - 1]) {
      animation->GetNode().SetActive(true);
      animation->Play(kReelAnimation);
    }
    StartRoutine(changeReelStripToWild(reel));
  }
  co_await Seconds(kWildTeaserHold);
  ReleaseStop();
  co_await NextFrame();
}

Routine Slot101::changeReelStripToWild(int reelIndex) {
  co_await Seconds(kWildStripAfter);
  if (reelIndex >= m_ReelController->GetCount()) co_return;
  Reel& reel = m_ReelController->GetReel(reelIndex);
  reel.SetReelStrips(ChangeWildSymbolReel(reel.GetReelStrips()));
}

ReelStrips Slot101::ChangeWildSymbolReel(ReelStrips strips) {
  return OnlySymbol(std::move(strips), WILD_SYMBOL_INDEX);
}

ReelStrips Slot101::ChangeHIGHSymbolReel(ReelStrips strips) {
  return OnlySymbol(std::move(strips), H1_SYMBOL_INDEX);
}

Routine Slot101::H1Animation() {
  co_await TeaserStart(ANIMATION_SKINNAME_HIGH);
  for (int i = 0; i < m_ReelController->GetCount(); ++i) {
    Reel& reel = m_ReelController->GetReel(i);
    reel.SetReelStrips(ChangeHIGHSymbolReel(reel.GetReelStrips()));
  }
  HideTeaser();
  ReleaseStop();
  co_await NextFrame();
}

// Reels that spun on the high symbol alone land on their true column.
void Slot101::OnReelSlowdownReachedStopLine(Reel& reel) {
  if (IsH1SymbolBigWin()) {
    for (int index = 0; index < m_ReelController->GetCount(); ++index) {
      if (&m_ReelController->GetReel(index) == &reel) {
        LandColumn(reel, model->spinResult->symbols.Get(index, {}));
      }
    }
  }
  VeskSlotMachine::OnReelSlowdownReachedStopLine(reel);
}

void Slot101::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  if (reelIndex == kLastReel) StopSound("ReelAccelSFX");
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
}

void Slot101::OnReelEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelEndHandler(reelIndex, reel);
  if (reelIndex == kLastReel) StopSound("ReelAccelSFX");
}

// ---- Sounds

void Slot101::PlayReelAccelSFX() { PlaySound("ReelAccelSFX"); }

void Slot101::PlaySpinSFX() { PlaySFX(RandomSound(Sounds("ReelSpinStartSFX"))); }

void Slot101::PlayScatterHitSFX() { PlaySFX(scatterHitSFX, {.endTime = kScatterSoundEnd}); }

void Slot101::PlayWinAndStopSFXSequence() {
  if (!_isBigwin) VeskSlotMachine::PlayWinAndStopSFXSequence();
}

// ---- The result

// No multiplier and no bucks here. A big win opens beside the win display; the credit comes after
// it outside a run, and a run's spins go to the free-spin step.
Routine Slot101::ResultState() {
  const SpinResult result = MakeResultCurrent();
  _isBigwin = false;
  if (bGotFirstRetrigger) {
    model->freeSpins.Set(m_nFreeSpinCntGetFromChoice);
    bGotFirstRetrigger = false;
  }
  if (preFreeSpinCount < model->freeSpins.Get()) model->isExtraFreeSpinStart.Set(true);
  preFreeSpinCount = model->freeSpins.Get();

  if (IsStackedWild()) co_await changeWildForStack(result);
  StartBigWin(result);
  co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  co_await Inline(AwaitBigWin());

  const bool startsRun = IsChoicePending(*this);
  if (!model->isFreeSpin.Get() && !startsRun) {
    EarnCoin(result.totalEarnCoin);
  } else {
    if (_isBigwin) co_await Seconds(kBeforeRunAfterBigWin);
    co_await FreespinCoroutine(result);
  }

  if (model->isRespinTrigger()) {
    co_await RespinCoroutine(result);
  } else if (HasFreshResult() || model->FreeSpinsContinue()) {
    // The run goes on, or its first spin, the answer to the choice, is already turning.
    co_await Seconds(kRunSpinRest);
  } else {
    SetMode(normalMode);
    StartLoopHitSymbolsAndDrawPaylines();
  }
  m_State = SlotState::EndResultState;
}

// A stacked reel shows its middle wild between two caps; the wild lights 2 s after it appears.
Routine Slot101::changeWildForStack(SpinResult spinData) {
  for (int index = 0; index < std::min(m_ReelController->GetCount(), kReelCount); ++index) {
    if (!isStackedWildReel[index]) continue;
    Reel& reel = m_ReelController->GetReel(index);
    bool middleSet = false;
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      if (row != 1) {
        reel.SetSymbol(row, STACK_CAP_SYMBOL_INDEX);
        continue;
      }
      const int id = spinData.symbols.Get(index, {}).Get(1, WILD_SYMBOL_INDEX);
      Symbol& wild = reel.SetSymbol(row, id);
      wild.SetState(SymbolState::ETC_1);
      PlaySound("ChangeWildSFX");
      StartRoutine(keepWinAni(Ref<Symbol>(wild), id));
      middleSet = true;
    }
    if (middleSet) co_await Seconds(kAfterStackedReel);
  }
  co_await Seconds(kAfterStackedWilds);
}

// Symbols are pooled: one handed on to another cell meanwhile is left alone.
Routine Slot101::keepWinAni(Ref<Symbol> sym, int id) {
  co_await Seconds(kStackedWildLitAfter);
  if (sym && sym->ID() == id && sym->GetNode().IsActiveInScene()) sym->SetState(SymbolState::HIT);
}

// In a replay line by line, a stacked reel lights its middle cell alone.
Routine Slot101::ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) {
  if (loopHitSymbolsAndPaylines == ResultHitSymbolsLoopType::PAYLINES && pay.reelPositionList) {
    RowsByReel rows = RowsByReel::OfSize(pay.reelPositionList.size());
    for (int reel = 0; reel < pay.reelPositionList.size(); ++reel) {
      for (const int row : pay.reelPositionList[reel]) {
        rows[reel].push_back(reel < kReelCount && isStackedWildReel[reel] ? 1 : row);
      }
    }
    pay.reelPositionList = rows;
  }
  co_await Inline(VeskSlotMachine::ReplayPay(std::move(pay), delay, showHighlightPanel));
}

// ---- Free spins

// The counts are the choice's to set.
Routine Slot101::StartFreeSpins() {
  if (saveBeforeFreespinSymbols) SaveSymbols();
  co_await ShowScatterSymbols();
  model->freeSpinCount.Set(0);
  model->freeSpins.Set(0);
  co_await AnnounceFreeSpins();
  co_await Seconds(freeSpinStartDelay);
}

// The counts are shown once the popup has closed.
Routine Slot101::AddFreeSpins() { co_await Inline(SlotMachine::AddFreeSpins()); }

void Slot101::RestoreSymbolsAfterFreeSpins() {
  LoadSymbols();
  HideHighlightPanel();
}

// The player picks 15, 8 or 5 spins; the server's answer to the pick is the run's first spin, and
// its strips come from the set of the pick. A popup that could not be made, or that closed before
// the answer came, picks nothing more: the default goes to the server if nothing was sent, and the
// answer is waited for either way.
Routine Slot101::OpenFreeGamePopup() {
  PlaySound("FreeSpinPopupSFX");
  const auto state = std::make_shared<FreeGameChoice>();
  const Callback<int> onChoice(this, [this, state](int choice) {
    if (std::exchange(state->sent, true)) return;
    state->chosen = choice;
    freespinType = choice;  // The strip-rewrite hook takes this set from now on.
    StartRoutine(SendFreeGameChoice(choice, state));
  });
  co_await ShowPopupWith<Slot101_FreespinPopup>(
      SLOT_FREESPIN_POPUP_ID, [state, onChoice](Slot101_FreespinPopup& popup) {
        state->popup = popup;
        popup.Init(kDefaultChoice, onChoice, SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME);
      });
  onChoice(kDefaultChoice);
  co_await Until([state] { return state->answered; });
  const int chosen = state->chosen;
  const Json answer = state->answer;

  // Counts that the model would refuse with the answer reach neither the model nor the display.
  const std::optional<int> awarded = CountIn(answer, "freespin");
  const std::optional<int> played = CountIn(answer, "freeindx");
  if (!awarded || !played) {
    if (slotHandler) slotHandler->OnSlotFailure("The answer to the choice could not be read.");
    co_await Until([] { return false; });  // The game is left; entering again resumes the run.
  }

  preFreeSpinCount = SpinsOfStripSet(chosen);
  SetMode(ModeOfStripSet(chosen));
  bGotFirstRetrigger = *awarded != preFreeSpinCount;
  m_nFreeSpinCntGetFromChoice = *awarded;
  m_nFreeSpinIndexGetFromChoice = *played;
  model->freeSpins.Set(preFreeSpinCount);
  model->freeSpinCount.Set(m_nFreeSpinIndexGetFromChoice);
  SetFreespins(true, m_nFreeSpinIndexGetFromChoice, preFreeSpinCount);
  OnFreespinDisplayActive(true);
  StopLoopHitSymbolsAndDrawPaylines();
  ResetSymbols(true);
  SoundManager::Instance().PlayBGM(freespinBGM);
  if (m_State == SlotState::EnterState) m_State = SlotState::IdleState;  // Or no spin starts.
  SpinAnswer(*this, answer);
}

// An answer that holds no spin is reported, and the game is left: the server has dealt the run's
// first spin already, and only entering again resumes the run with it.
Routine Slot101::SendFreeGameChoice(int choice, std::shared_ptr<FreeGameChoice> state) {
  state->answer = co_await SendChoice(this, choice);
  state->answered = true;
  if (state->popup) state->popup->ReceiveChoiceResult();
}

Routine Slot101::OpenExtraPopup() {
  co_await ShowPopup<Slot101_FreespinMorePopup>(SLOT_FREESPINMORE_POPUP_ID, kExtraPopupSeconds);
}

Routine Slot101::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  preFreeSpinCount = 0;
  const ResultButtons type = ResultButtonsFor(winCoins, model->totalBet.Get());
  co_await ShowPopupWith<Slot101_FreeSpinResultPopup>(
      SLOT_FREESPINRESULT_POPUP_ID, [this, winCoins, type](Slot101_FreeSpinResultPopup& popup) {
        popup.Init(winCoins, type, SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME);
        freespinType = 0;  // The normal strips from the next result on.
        SoundManager::Instance().StopBGM();
      });
  LoadSymbols();
}

// The board from before the run comes back with its scatters lit, and the run's last pays are not
// replayed over it.
void Slot101::LoadSymbols() {
  model->spinResult.reset();
  StopLoopHitSymbolsAndDrawPaylines();
  ClearPaylines();
  VeskSlotMachine::LoadSymbols();
  HideHighlightPanel();
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int row = 0; row < reel->activeSymbolCount(); ++row) {
      Symbol& symbol = reel->GetSymbol(row, /*includeSticky=*/true);
      if (symbol.scatter) symbol.SetState(SymbolState::HIT);
    }
  }
}

}  // namespace lumora
