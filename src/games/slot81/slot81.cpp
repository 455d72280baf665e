#include "games/slot81/slot81.h"

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot81/slot81_popups.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "slot/engine/paylines/paylines.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/effects/animator_once.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/wins/win_tiers.h"

namespace lumora {
namespace {

constexpr float kEntrySettles = 0.3f;  // Before the intro, after the machine has been entered.
constexpr float kEntryGaugeSeconds = 0.2f;
// The result waits for the gauge to finish what the last scatter started.
constexpr float kAfterScatterLanded = 1;
// At the end of a run the pays replay a while before its total: after a big win's popup, or
// alone.
constexpr float kReplayAtRunEnd = 1;

constexpr int kMidSymbols[] = {Slot81::SYMBOL_ID_MID1, Slot81::SYMBOL_ID_MID2,
                               Slot81::SYMBOL_ID_MID3};

constexpr PopupEntry kPopups[] = {
    {Slot81::SLOT_FREESPINS_POPUP_ID, "Slot81_FreespinsPopup"},
};

}  // namespace

LUMORA_COMPONENT(Slot81);
LUMORA_COMPONENT(Slot81_SymbolStateTrigger);

void Slot81WinCountInfo::Bind(Binder& b) {
  b.Field("winDuration", winDuration);
  b.Field("winSFX", winSFX);
  b.Field("betMultiMoreThan", betMultiMoreThan);
  b.Field("betMultiUnder", betMultiUnder);
}

bool Slot81WinCountInfo::Holds(Coins win, Coins totalBet) const {
  return BetMultipleRange{.atLeast = betMultiMoreThan, .below = betMultiUnder}.Holds(win, totalBet);
}

void Slot81::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("SlotCamera", SlotCamera);
  b.Field("ReelBG", ReelBG);
  b.Field("IntroAni", IntroAni);
  b.Field("TopUI", TopUI);
  b.Field("NormalReelBG", NormalReelBG);
  b.Field("FreeReelBG", FreeReelBG);
  b.Field("WinCountInfo1x", WinCountInfo1x);
  b.Field("WinCountInfo5x", WinCountInfo5x);
  b.Field("WinCountInfoOri", WinCountInfoOri);
}

// ---- Entering and leaving

void Slot81::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  SetMysterySymbol();
  if (TopUI) {
    m_ScatterBoard = TopUI->Find("ScatterBoard");
    m_WildBoard = TopUI->Find("WildBoard");
  }
  const auto part = [](const Ref<Node>& board, std::string_view path) {
    return board ? board->Find(path) : Ref<Node>();
  };
  if (const Ref<Node> vault = part(m_ScatterBoard, "Vault")) m_SBVault = vault->Get<Skeleton>();
  if (const Ref<Node> gauge = part(m_ScatterBoard, "Gauge")) m_SBGauge = gauge->Get<Image>();
  if (const Ref<Node> full = part(m_ScatterBoard, "Gauge/Full")) m_SBGaugeFull = full->Get<Image>();
  if (const Ref<Node> count = part(m_ScatterBoard, "MoreCount")) m_SBCount = count->Get<Text>();
  if (const Ref<Node> wild = part(m_WildBoard, "WildImg")) m_WBSymbol = wild->Get<Skeleton>();
  if (const Ref<Node> count = part(m_WildBoard, "WildCount")) m_WBCount = count->Get<Text>();

  if (m_SBGauge) m_SBGauge->SetFillAmount(0);
  if (m_SBCount) m_SBCount->SetText("0");
  if (m_WBCount) m_WBCount->SetText("0");
  if (m_ScatterBoard) m_ScatterBoard->SetActive(true);
  if (m_WildBoard) m_WildBoard->SetActive(false);

  m_oriReelPos = m_ReelController->GetNode().LocalPosition();
  if (ReelBG) m_oriReelBGPos = ReelBG->LocalPosition();
  m_Paylines = paylines().As<Paylines>();
  m_oriWinSFX = winSFX;
  m_oriWinStopSFX = winStopSFX;
  m_oriWinDuration = winDurationTime;
  m_oriWinDelayTime = winDelayTime;
}

void Slot81::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  CachePopups(*this, kPopups);
  m_bCompleteEntry = true;
}

void Slot81::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  m_bCompleteEntry = false;
}

// The board shows the server's gauge, and the intro plays once the machine has settled.
Routine Slot81::EnterState() {
  m_ScatterGauge = model->gauge.Get();
  if (m_SBGauge) {
    KillTweens(m_SBGauge);
    TweenValue<float>(
        m_SBGauge, [image = m_SBGauge] { return image->FillAmount(); },
        [image = m_SBGauge](float fill) { image->SetFillAmount(fill); },
        ScatterGauage(m_ScatterGauge), kEntryGaugeSeconds);
  }
  if (m_SBCount) m_SBCount->SetText(std::to_string(ScatterCount(m_ScatterGauge)));

  const double start = Clock::Time();
  while (!m_bCompleteEntry || Clock::Time() - start <= kEntrySettles) co_await NextFrame();
  co_await Inline(PlayCurrentStateOnce(IntroAni));
  co_await Inline(VeskSlotMachine::EnterState());
}

void Slot81::HandlingReentryFreespins() {
  VeskSlotMachine::HandlingReentryFreespins();
  if (!model->isFreeSpin.Get()) return;
  SetWildCount(StampCount(model->enterExtras.Get(0, 0)));
  if (m_WildBoard) m_WildBoard->SetActive(true);
}

// The boards and the reels' backdrop follow the mode; the wild board waits for the popup.
void Slot81::OnChangeMode(const std::string& mode) {
  VeskSlotMachine::OnChangeMode(mode);
  if (mode == normalMode) {
    if (m_ScatterBoard) m_ScatterBoard->SetActive(true);
    if (m_WildBoard) m_WildBoard->SetActive(false);
    if (NormalReelBG) NormalReelBG->SetActive(true);
    if (FreeReelBG) FreeReelBG->SetActive(false);
  } else if (mode == freespinMode) {
    if (m_ScatterBoard) m_ScatterBoard->SetActive(false);
    // Out of sight the board drops the extra spins that the run has taken, so that it shows only
    // what is left when the run is over.
    if (m_SBGauge) KillTweens(m_SBGauge);
    ShowGauge(m_ScatterGauge);
    if (NormalReelBG) NormalReelBG->SetActive(false);
    if (FreeReelBG) FreeReelBG->SetActive(true);
  }
}

// ---- The mystery symbol

int Slot81::GetRandomMysterySymbol() {
  return kMidSymbols[Random::Range(0, static_cast<int>(std::size(kMidSymbols)))];
}

void Slot81::SetMysterySymbol(ReelStrips& reelStrips) const {
  FillPlaceholders(reelStrips, SYMBOL_ID_MYSTERY, kMidSymbols, 0);
}

void Slot81::SetMysterySymbol() {
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    FillPlaceholderSymbols(*reel, SYMBOL_ID_MYSTERY, kMidSymbols);
    ReelStrips strip = OwnCopy(reel->GetReelStrips());
    SetMysterySymbol(strip);
    reel->SetReelStrips(strip);
  }
}

ReelStrips Slot81::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  ReelStrips strip = OwnCopy(reelStrips);
  SetMysterySymbol(strip);
  return VeskSlotMachine::OnSpinHandler(reelIndex, strip);
}

// ---- Spinning

// Every line is white again until a multiplied win paints its own red.
void Slot81::Spin(SpinOptions options) {
  if (m_State == SlotState::EnterState) return;
  DrawPaylineAllMulti(nullptr);
  VeskSlotMachine::Spin(std::move(options));
}

void Slot81::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  VeskSlotMachine::SpinHandler(jsonData, std::move(onCompleteCallback));
  PresetGauge();
}

int Slot81::GetResultSymbolCount(int symbolID, int reelIndex) const {
  if (!model->spinResult) return 0;
  const SpinResult& result = *model->spinResult;
  const int last = std::min(reelIndex, m_ReelController->GetCount() - 1);
  int count = 0;
  for (int reel = 0; reel <= last; ++reel) {
    const SharedList<int> column = result.symbols.Get(reel);
    const int rows = std::min(m_ReelController->GetReel(reel).activeSymbolCount(), column.size());
    for (int row = 0; row < rows; ++row) count += (column[row] & symbolID) != 0 ? 1 : 0;
  }
  return count;
}

// ---- The result

// The stamps come first, then the big symbols and the win; the big-win popup follows them, and the
// wild board counts the random wilds before the run's step.
Routine Slot81::ResultState() {
  const SpinResult result = MakeResultCurrent();
  const double sinceScatter = Clock::Time() - tmRecentAppear;
  if (sinceScatter < kAfterScatterLanded) {
    co_await Seconds(static_cast<float>(kAfterScatterLanded - sinceScatter));
  }
  RemoveSpentStickySymbols();
  ResetSymbolsForResult();
  m_IsResultSkip = false;

  const Board board = model->board();
  m_MultiplyWin = result.totalWinCoin != result.totalOriWinCoin;
  m_appearRWCnt = GetResultSymbolCount(SYMBOL_ID_WILDRANDOM, m_ReelController->GetCount() - 1);
  m_totalRWCnt = TotalStampsOf(result.extras, board.columns, board.rows);
  const Coins win = WinOf(result);
  WeighWin(win);
  SetWinCountInfo(result);

  co_await Inline(RandomWildCoroutine(result));
  co_await Inline(HighSymbolBigWinCoroutine(result));
  co_await Inline(HitSymbolsAndDrawPaylinesCoroutine(result));
  co_await Inline(MultiplySymbolsCoroutine(result));

  const bool runEnds = model->isFreeSpinEnd.Get();
  if (_isBigwin) {
    co_await Inline(ReplayBehindBigWinPopup(win, runEnds ? kReplayAtRunEnd : 0));
  } else if (runEnds) {
    co_await Inline(ReplayAtFreeSpinEnd());
  }

  EndWinDisplay();
  co_await Inline(FreespinWildCountCoroutine(result));
  // The run takes the full gauges: from here on the gauge holds only what is left.
  if (IsFreeSpinStartSpin()) m_ScatterGauge = model->gauge.Get();
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

// The pays replay at once, for a moment, before the run's total.
Routine Slot81::ReplayAtFreeSpinEnd() {
  const bool multiplied = std::exchange(m_MultiplyWin, true);
  StartBigWinLoop();
  co_await Seconds(kReplayAtRunEnd);
  StopBigwinLoopHitSymbolsAndDrawPaylines();
  m_MultiplyWin = multiplied;
}

// ---- Free spins

Routine Slot81::OpenFreeGamePopup() {
  ResetSymbols(false);
  SoundManager& music = SoundManager::Instance();
  music.PauseBGM();
  PlaySound("FreespinPopupSFX");
  const int spins = model->freeSpins.Get();
  const float gauge = ScatterGauage(m_ScatterGauge);
  co_await ShowPopupWith<Slot81_FreespinsPopup>(
      std::string(SLOT_FREESPINS_POPUP_ID), [spins, gauge](Slot81_FreespinsPopup& popup) {
        popup.Init(spins, gauge, SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME);
      });
  SetWildCount(0);
  if (m_WildBoard && m_ScatterBoard && !m_ScatterBoard->IsActiveSelf()) {
    m_WildBoard->SetActive(true);
  }
  music.ResumeBGM();
}

RunPopups Slot81::GetRunPopups() const {
  return {.result = {.templateName = "Slot81_FreespinsResultPopup",
                     .id = SLOT_RESULT_POPUP_ID,
                     .sound = "FreespinResultPopupSFX",
                     .music = PopupMusic::FadeOut}};
}

void Slot81::OnRunPopupOpening(RunPopupKind kind) {
  if (kind == RunPopupKind::Result) ResetSymbols(true);
}

// The scatters that started the run are lit again once it has ended.
Routine Slot81::ShowScatterSymbolsMute() {
  ResetSymbols(false);
  ShowHighlightPanel();
  m_ReelController->SetSymbolsStateOnAllReels(ScatterCells(), SymbolState::ETC_1,
                                              SymbolState::NO_HIT,
                                              /*ignoreStickySymbols=*/false);
  co_await Seconds(symbolAnimationTime);
}

}  // namespace lumora
