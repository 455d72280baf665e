#include "games/slot69/slot69.h"

#include "framework/sound/sound_manager.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/board/wild_cue.h"
#include "slot/kit/displays/mode_backdrops.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kTeasedReel = 2;     // Where the x10 wild must stand.
constexpr int kFirstHeldReel = 3;  // The reels that the teaser holds back.
constexpr int kLastHeldReel = 4;
constexpr float kScatterRollback = 0.6f;
constexpr float kScatterLoopAfter = 1.333f;
constexpr float kNormalMusicAfterIntro = 2;
constexpr float kBeforeStartPopup = 1;
constexpr float kBeforeExtraPopup = 3;
constexpr float kBeforeTotalPopup = 1;
constexpr float kStartPopupSeconds = 30;
constexpr float kExtraPopupSeconds = 28;
constexpr float kTotalPopupSeconds = 30;
constexpr float kArrowFade = 0.5f;
constexpr float kArrowPoint = 0.333f;
constexpr float kArrowAway = 1;
constexpr float kLeastAmbientPause = 5;
constexpr float kMostAmbientPause = 10;
constexpr float kReelBgFade = 1;
constexpr float kHighlightPanelKept = 1.5f;

// The id at a reel's row, counted from the bottom, of the result; 0 where it has none.
int IdAt(const SpinResult& result, int reel, int row) {
  const SharedList<int> column = result.symbols.Get(reel);
  return column.Get(column.size() - 1 - row, 0);
}

}  // namespace

LUMORA_COMPONENT(Slot69);
LUMORA_COMPONENT(Slot69_ReelBg);
LUMORA_COMPONENT(Slot69_ReelAccel);
LUMORA_COMPONENT(Slot69_ScatterSymbolTrigger);
LUMORA_COMPONENT(Slot69_FreespinsPopup);
LUMORA_COMPONENT(Slot69_ExtraPopup);
LUMORA_COMPONENT(Slot69_TotalPopup);

void Slot69::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("m_MainBg", m_MainBg);
  b.Field("m_ReelBg", m_ReelBg);
  b.Field("m_MultiFlare", m_MultiFlare);
  b.Field("m_AmazingWinReel3Accel", m_AmazingWinReel3Accel);
  b.Field("m_AmazingWinReel4Accel", m_AmazingWinReel4Accel);
  b.Field("m_GoodSign", m_GoodSign);
  b.Field("m_GoodSignFrame", m_GoodSignFrame);
  b.Field("m_EdgeLight", m_EdgeLight);
  b.Field("m_FlowEdgeDelay", m_FlowEdgeDelay);
  b.Field("m_JackpotArrowSkel", m_JackpotArrowSkel);
  b.Field("m_JackpotArrowImage", m_JackpotArrowImage);
  b.Field("m_ActiveArrowDelay", m_ActiveArrowDelay);
  b.Handler("CheckTriggerSymbols", &Slot69::CheckTriggerSymbols);
}

void Slot69::OnCreate() {
  VeskSlotMachine::OnCreate();
  if (!m_GoodSign || !m_GoodSignFrame || !m_MultiFlare) return;
  for (const Ref<ParticleEmitter>& emitter :
       m_GoodSignFrame->GetAllInChildren<ParticleEmitter>(Inactive::Include)) {
    emitter->duration = 0;  // Without end.
  }
  ShowOf(m_GoodSign, false);
  ShowOf(m_MultiFlare, false);
}

// ---- Entering, leaving and the modes

void Slot69::OnSlotMachineEnter() {
  if (model->isFreeSpin.Get()) slotIntro = false;
  if (m_ReelBg) m_ReelBg->Init();
  VeskSlotMachine::OnSlotMachineEnter();  // Keeps the run's popups ready.
  StartRoutine(ActiveArrow());
  StartRoutine(FlowEdge());
}

// Leaving drops the run's popups.
void Slot69::OnSlotMachineExit() { VeskSlotMachine::OnSlotMachineExit(); }

void Slot69::OnChangeMode(const std::string& mode) {
  HideHighlightPanel();
  if (m_ReelBg) m_ReelBg->SetReelBg(mode);
  if (slotIntro) {
    // The first mode after entering plays the intro; its music follows the intro sound.
    slotIntro = false;
    if (mode == normalMode) StartRoutine(PlayIntro());
    return;
  }
  if (m_MainBg) {
    if (mode == normalMode) m_MainBg->Play("normal_loop", /*loop=*/true);
    if (mode == freespinMode) m_MainBg->Play("bonus_loop", /*loop=*/true);
  }
  VeskSlotMachine::OnChangeMode(mode);
}

Routine Slot69::PlayIntro() {
  if (m_MainBg) m_MainBg->Play("normal_loop", /*loop=*/true);
  co_await NextFrame();
}

// ---- Sounds

void Slot69::PlayIntroSFX() {
  VeskSlotMachine::PlayIntroSFX();
  StartRoutine(DelayedPlayNormalBGM());
}

Routine Slot69::DelayedPlayNormalBGM() {
  if (model->isFreeSpin.Get()) co_return;
  co_await Seconds(kNormalMusicAfterIntro);
  PlayNormalBGM();
}

// Silent through auto spins and free spins, but for the spin after a run.
void Slot69::PlaySpinSFX() {
  if (IsSpinHeard(*model)) VeskSlotMachine::PlaySpinSFX();
}

void Slot69::PlayScatterHitSFX() {
  SoundManager::Instance().StopBGM();
  VeskSlotMachine::PlayScatterHitSFX();
}

void Slot69::PlayExtraSFX() {
  SoundManager::Instance().StopBGM();
  VeskSlotMachine::PlayExtraSFX();
}

void Slot69::PlayWildSound(int symbolId) {
  if (symbolId == TEN_MULTIWILD_SYMBOL_ID) {
    PlaySound("TenMultiWildSFX");
  } else if (symbolId == FIVE_MULTIWILD_SYMBOL_ID) {
    PlaySound("FiveMultiWildSFX");
  } else {
    PlaySound("LowMultiWildSFX");
  }
}

// ---- The scatter chain and the reel teaser

ReelStrips Slot69::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  const SharedList<int> column =
      model->spinResult ? model->spinResult->symbols.Get(reelIndex) : SharedList<int>();
  const bool hasScatter = column.Contains(SCATTER_SYMBOL_ID);
  if (reelIndex >= 0 && reelIndex < kReels) scatterAppearArr[reelIndex] = false;
  switch (reelIndex) {
    case 0:
      bGoodSignTrigger = false;
      bAmazingWinTrigger = false;
      bAmazingWinOverTrigger = false;
      bAmazingWinOverAndOverTrigger = false;
      break;
    case 1: scatterAppearArr[1] = hasScatter; break;
    case 2: scatterAppearArr[2] = scatterAppearArr[1] && hasScatter; break;
    case 3: scatterAppearArr[3] = hasScatter; break;
    default: break;
  }
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

void Slot69::CheckTriggerSymbols() {
  int k = -1;
  for (int i = 0; i < m_ReelController->GetCount(); ++i) {
    if (m_ReelController->GetReel(i).isSpin()) {
      k = i;
      break;
    }
  }
  if (k < 0 || !model->spinResult) return;
  const SpinResult& result = *model->spinResult;

  if (k == kTeasedReel && !result.paylineHitDataList.empty()) TeaseBigLine(result);
  if (k == kFirstHeldReel && bAmazingWinTrigger) {
    ShowOf(m_AmazingWinReel3Accel, false);
    if (bAmazingWinOverTrigger) {
      PlayWildSound(TEN_MULTIWILD_SYMBOL_ID);
      ShowOf(m_AmazingWinReel4Accel, true);
      m_ReelController->SetAdditionalDurationTimeOnce(kLastHeldReel, kTeaseSeconds);
    }
  }
  if (k == kLastHeldReel && bAmazingWinOverTrigger) {
    ShowOf(m_AmazingWinReel4Accel, false);
    if (bAmazingWinOverAndOverTrigger) PlayWildSound(TEN_MULTIWILD_SYMBOL_ID);
  }
  LightMultiplierWilds(k, result);
  if (k == 2 || k == 3) RollbackBrokenChain(k);
}

// A pay with a high symbol or wild on the first two reels and the x10 wild on the third holds
// reel 3 back; with one on reel 3 too, reel 4 follows.
void Slot69::TeaseBigLine(const SpinResult& result) {
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    std::array<bool, kReels> lines{};
    for (int reel = 0; reel < kReels; ++reel) {
      for (const int row : pay.reelPositionList.Get(reel)) {
        const int id = IdAt(result, reel, row);
        lines[reel] =
            lines[reel] || (reel == kTeasedReel ? id == TEN_MULTIWILD_SYMBOL_ID : IsHighOrWild(id));
      }
    }
    if (!lines[0] || !lines[1] || !lines[kTeasedReel]) continue;
    bAmazingWinTrigger = true;
    ShowOf(m_AmazingWinReel3Accel, true);
    m_ReelController->SetAdditionalDurationTimeOnce(kFirstHeldReel, kTeaseSeconds);
    if (lines[kLastHeldReel]) bAmazingWinOverAndOverTrigger = true;
    if (lines[kFirstHeldReel]) {
      bAmazingWinOverTrigger = true;
      break;
    }
  }
}

// The multiplier wilds of the landing reel that pay, or on the first two reels any of them when
// nothing pays on a cell.
void Slot69::LightMultiplierWilds(int k, const SpinResult& result) {
  const auto isMultiplierWild = [](int id) { return IsWithin(id, ALL_MULTIWILD_SYMBOL_ID); };
  for (const Ref<Symbol>& symbol :
       WildsToCue(m_ReelController->GetReel(k), result, isMultiplierWild)) {
    PlayWildSound(symbol->ID());
    if (symbol->ID() == TEN_MULTIWILD_SYMBOL_ID && m_MultiFlare) {
      m_MultiFlare->SetActive(false);
      m_MultiFlare->SetActive(true);
    }
    symbol->SetState(SymbolState::ETC_1);
    // The template calls this as the reel ends its slowdown, just before the reel gives its
    // symbols their landing look: the lit wild keeps its own in place of that one.
    symbol->AddOverwriteState(SymbolState::ETC_1, SymbolState::APPEAR, 0,
                              m_ReelController->GetReel(k).spin()->GetSubIndex(SymbolState::APPEAR),
                              /*useOnce=*/true);
  }
}

void Slot69::RollbackBrokenChain(int k) {
  if (!scatterAppearArr[k - 1] || scatterAppearArr[k]) return;
  for (int reelIndex = k - 1; reelIndex >= 1; --reelIndex) {
    const Reel& reel = m_ReelController->GetReel(reelIndex);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      const Ref<Symbol> symbol = reel.FindSymbol(row);
      if (symbol && symbol->ID() == SCATTER_SYMBOL_ID) RollbackScatter(symbol);
    }
  }
}

void Slot69::RollbackScatter(Ref<Symbol> symbol) {
  StartRoutine(RollbackScatterCoroutine(std::move(symbol)));
}

Routine Slot69::RollbackScatterCoroutine(Ref<Symbol> symbol) {
  symbol->SetState(SymbolState::ETC_3);
  co_await Seconds(kScatterRollback);
  if (symbol) symbol->SetState(SymbolState::NORMAL);
}

Routine Slot69::EndSpinState() {
  ShowOf(m_AmazingWinReel3Accel, false);
  ShowOf(m_AmazingWinReel4Accel, false);
  if (m_ReelController->IsForceStop()) {
    // The reels settled together, so the chain is judged here in one pass.
    RollbackBrokenChain(2);
    RollbackBrokenChain(3);
  }
  co_await Inline(VeskSlotMachine::EndSpinState());
}

void Slot69::ResetJackpotBoard() {
  if (!model->spinResult) return;
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    if (pay.jackpot != 1) continue;
    Progs progs = model->progs.Get().Clone();
    if (progs.empty()) progs.push_back(0);
    progs[0] = pay.prog;
    model->progs.Set(progs);
    return;
  }
}

Routine Slot69::TurnOffHighlightPanel() {
  co_await Seconds(kHighlightPanelKept);
  HideHighlightPanel();
}

// ---- The result

// A jackpot takes the big win's place before the win display.
Routine Slot69::ResultState() {
  const SpinResult result = BeginResult();
  if (result.jackpot > 0) {
    // Not weighed as a big win, so the win display shows its amounts; the last spin's weight
    // must not stand.
    _isBigwin = false;
    co_await OpenJackpotPopup(result.totalJackpotCoin);
  } else {
    WeighWin(WinOf(result));
    co_await Inline(CelebrateBigWinOverReplay(WinOf(result)));
  }
  m_IsResultSkip = false;  // A stop during the popup is not meant for the display.
  co_await Inline(ShowWins(result));
  co_await Inline(EndResult(result, CoinsToCredit(result)));
}

// ---- The run's popups

RunPopups Slot69::GetRunPopups() const {
  return {.start = {.templateName = "Slot69_FreespinsPopup",
                    .id = SLOT_FREESPIN_POPUP_ID,
                    .closeAfter = kStartPopupSeconds,
                    .keepsCount = true,
                    .sound = "FreeStartSFX"},
          .extra = {.templateName = "Slot69_ExtraPopup",
                    .id = SLOT_EXTRA_POPUP_ID,
                    .closeAfter = kExtraPopupSeconds,
                    .keepsCount = true},
          .result = {.templateName = "Slot69_TotalPopup",
                     .id = SLOT_TOTAL_POPUP_ID,
                     .closeAfter = kTotalPopupSeconds,
                     .sound = "FreeEndSFX",
                     .music = PopupMusic::FadeOut}};
}

Routine Slot69::OpenFreeGamePopup() {
  co_await Seconds(kBeforeStartPopup);
  ResetSymbols(false);
  co_await ShowRunPopup(RunPopupKind::Start);
}

Routine Slot69::OpenExtraPopup() {
  co_await Seconds(kBeforeExtraPopup);
  co_await ShowRunPopup(RunPopupKind::Extra);
}

void Slot69::OnRunPopupClosed(RunPopupKind kind) {
  if (kind == RunPopupKind::Extra) PlayFreespinBGM();
}

Routine Slot69::OpenFreespinsResultPopup() {
  co_await FreeSpinsResultPopupCoroutine(model->totalFreespinWinCoin.Get());
}

Routine Slot69::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  co_await Seconds(kBeforeTotalPopup);
  ResetSymbols(false);
  RunPopupFacts facts = RunPopupFactsFor(RunPopupKind::Result);
  facts.coins = winCoins;
  co_await ShowRunPopup(facts);
}

// ---- The decorations, which go on as long as the machine

Routine Slot69::ActiveArrow() {
  if (!m_JackpotArrowImage) co_return;
  CanvasGroup& arrow = m_JackpotArrowImage->GetOrAdd<CanvasGroup>();
  FadeTo(arrow, 1, kArrowFade);
  co_await Seconds(m_ActiveArrowDelay);
  for (;;) {
    if (m_JackpotArrowSkel) m_JackpotArrowSkel->Play("idle");
    co_await Seconds(kArrowPoint);
    FadeTo(arrow, 0, kArrowFade);
    co_await Seconds(kArrowAway);
    m_ActiveArrowDelay = Random::Range(kLeastAmbientPause, kMostAmbientPause);
    FadeTo(arrow, 1, kArrowFade);
    co_await Seconds(m_ActiveArrowDelay);
  }
}

Routine Slot69::FlowEdge() {
  co_await Seconds(m_FlowEdgeDelay);
  for (;;) {
    if (m_EdgeLight) m_EdgeLight->Play("loop");
    m_FlowEdgeDelay = Random::Range(kLeastAmbientPause, kMostAmbientPause);
    co_await Seconds(m_FlowEdgeDelay);
  }
}

// ---- The reel background

void Slot69_ReelBg::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_NormalBg", m_NormalBg);
  b.Field("m_FreeBg", m_FreeBg);
  b.Field("m_FadeDelay", m_FadeDelay);
}

void Slot69_ReelBg::Init() { m_SlotMachine = GetNode().GetInParents<Slot69>(); }

void Slot69_ReelBg::SetReelBg(const std::string& mode) { StartRoutine(FadeAction(mode)); }

// A change that starts while another runs leaves it to run to its end too.
Routine Slot69_ReelBg::FadeAction(std::string mode) {
  co_await Seconds(m_FadeDelay);
  if (!m_SlotMachine) co_return;
  const bool isNormal = mode == m_SlotMachine->normalMode;
  if (!isNormal && mode != m_SlotMachine->freespinMode) co_return;
  CrossFadeBackdrops(m_NormalBg, m_FreeBg, !isNormal, 1, kReelBgFade);
}

void Slot69_ReelAccel::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_ReelAccelSFX", m_Sound);
}

// ---- The scatter's wait

void Slot69_ScatterSymbolTrigger::OnStart() {
  m_SlotMachine = GetNode().GetInParents<Slot69>();
  m_Symbol = GetNode().Get<Symbol>();
  if (m_Symbol) {
    m_Symbol->OnChageState.Subscribe(this, &Slot69_ScatterSymbolTrigger::OnChangeSymbolState);
  }
}

void Slot69_ScatterSymbolTrigger::OnDestroy() {
  StopAllRoutines();
  if (m_Symbol) m_Symbol->OnChageState.Unsubscribe(this);
}

void Slot69_ScatterSymbolTrigger::OnChangeSymbolState(SymbolParam param) {
  if (param.state == SymbolState::NORMAL) StopAllRoutines();
  if (param.state == SymbolState::ETC_1) StartRoutine(PlayStopLoop());
}

Routine Slot69_ScatterSymbolTrigger::PlayStopLoop() {
  co_await Seconds(kScatterLoopAfter);
  if (m_Symbol) m_Symbol->SetState(SymbolState::ETC_2);
}

// ---- Popups

GamePopup::Style Slot69_ExtraPopup::GetStyle() const {
  return {.intro = "", .loopAfter = 1.5f, .onSpace = SpaceAction::None};
}

void Slot69_TotalPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("m_TimeForAppear", m_TimeForAppear);
}

// The count runs from the opening; the amount shows from half the appear time, and the close
// button a whole appear time later.
GamePopup::Style Slot69_TotalPopup::GetStyle() const {
  const float shown = m_TimeForAppear * 1.5f;
  return {.intro = "",
          .loopAfter = shown,
          .buttonsShownAfter = shown,
          .buttonEntrance = Entrance::PopIn,
          .onSpace = SpaceAction::None,
          .fadeOut = 1,
          .fadeOutEase = Ease::OutBack,
          .amountFadeInAfter = m_TimeForAppear * 0.5f,
          .amountFadeIn = 1,
          .buttons = ButtonRule::CollectOnly};
}

}  // namespace lumora
