#include "games/slot88/slot88.h"

#include <algorithm>
#include <array>

#include "app/framework/counters/number_count.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/render/renderer.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"

namespace lumora {
namespace {

constexpr float kIntroRise = 7;
constexpr float kIntroMove = 1;
constexpr float kJackpotFadeAfter = 0.5f;
constexpr float kJackpotFade = 1;
constexpr float kIntroLength = 1.2f;
constexpr float kMusicFade = 0.3f;

}  // namespace

LUMORA_COMPONENT(Slot88);
LUMORA_COMPONENT(Slot88_IndvReelController);

std::string_view Slot88::RespinCountAnimation(int respin) {
  switch (respin) {
    case 1: return RESPIN_COUNT1;
    case 2: return RESPIN_COUNT2;
    case 3: return RESPIN_COUNT3;
    default: return RESPIN_COMPLETE;
  }
}

int Slot88::JackpotKindOf(int id) const {
  if (id == SYMBOL_ID_JACKPOT_GRAND) return 0;
  if (id == SYMBOL_ID_JACKPOT_MAJOR) return 1;
  if (id == SYMBOL_ID_JACKPOT_MINOR) return 2;
  if (id == SYMBOL_ID_JACKPOT_MINI) return 3;
  return -1;
}

void Slot88::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("normalReelController", normalReelController);
  b.Field("respinReelController", respinReelController);
  b.Field("slotMachine", slotMachine);
  b.Field("jackpotHUD", jackpotHUD);
  b.Field("reelAcc", reelAcc);
  b.Field("reelAccSkel", reelAccSkel);
  b.Field("reelAddAnimation", reelAddAnimation);
  b.Field("reelAddLighning", reelAddLighning);
  b.Field("normalReelBG", normalReelBG);
  b.Field("respinReelBG", respinReelBG);
  b.Field("normalMaskTop", normalMaskTop);
  b.Field("respinMaskTop", respinMaskTop);
  b.Field("respinHighlightPanelTop", respinHighlightPanelTop);
  b.Field("reelLine", reelLine);
  b.Field("skelRespinUI", skelRespinUI);
  b.Field("winEarnCoin", winEarnCoin);
  b.Field("jackpotCoinParticle", jackpotCoinParticle);
}

// ---- Set-up, entering and leaving

void Slot88::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  AddPopups();
  m_ReelController = normalReelController;
  normalReelController->GetNode().SetActive(true);
  respinReelController->GetNode().SetActive(false);
  if (normalReelBG) normalReelBG->SetActive(true);
  if (respinReelBG) respinReelBG->SetActive(false);
  InitRespinReel();
  HideReelAccEffect();
  saveSymbolPrize.assign(kColumns, std::vector<Coins>(model->reelRow(), 0));
  ReelLineSortingGroup(true);
}

void Slot88::OnSlotMachineEnter() {
  // Closed before the enter state begins: the spins asked for during the intro are dropped.
  isIntroAnimation.HoldWhile(*this, IntroAnimation());
  MakeReelStopCues();
  VeskSlotMachine::OnSlotMachineEnter();
}

// The machine and its reels drop into the places that the layout gives them; the jackpots fade in
// after them.
Routine Slot88::IntroAnimation() {
  if (jackpotHUD) jackpotHUD->SetAlpha(0);
  const Ref<Node> reels = m_ReelController ? Ref<Node>(m_ReelController->GetNode()) : nullptr;
  const std::array<Ref<Node>, 2> moving{slotMachine, reels};
  std::array<float, 2> restY{};
  for (int i = 0; i < 2; ++i) restY[i] = moving[i] ? moving[i]->WorldPosition().y : 0;
  for (int i = 0; i < 2; ++i) {
    if (!moving[i]) continue;
    Vec3 at = moving[i]->LocalPosition();
    at.y += kIntroRise;
    moving[i]->SetLocalPosition(at);
    MoveYTo(moving[i], restY[i], kIntroMove, Space::World).Ease(Ease::InOutBack);
  }
  DelayCall(kJackpotFadeAfter, {this, [this] {
                                  if (jackpotHUD) FadeTo(jackpotHUD, 1, kJackpotFade);
                                }});
  co_await Seconds(kIntroLength);
}

void Slot88::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  RemoveRespinHandler();
  StopScatterLoop();
}

// The machine is idle a frame after entering, also while its intro plays; a respin that is taken
// up again waits until its board has been rebuilt.
Routine Slot88::EnterState() {
  if (!model->isRespin()) isCompleteEntry = true;
  co_await Until([this] { return isCompleteEntry; });
  co_await Inline(VeskSlotMachine::EnterState());
}

void Slot88::HandlingReentryFreespins() {
  VeskSlotMachine::HandlingReentryFreespins();
  PlayFreeGameBGM();
}

// ---- Music and sounds

void Slot88::PlaySFX(std::string_view sound, float delay) { PlaySound(sound, {.delay = delay}); }

void Slot88::StopBGM() { SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade); }

void Slot88::PlayFreeGameBGM() {
  SoundManager::Instance().PlayBGM(Sound("freeGameBGM").audioClip, {.fadeIn = true});
}

void Slot88::PlayRespinBGM() {
  SoundManager::Instance().PlayBGM(Sound("respinGameBGM").audioClip, {.fadeIn = true});
}

void Slot88::PlayJacktpotWinBGM() {
  SoundManager::Instance().PlayBGM(Sound("jackpotWinBGM").audioClip, {.fadeIn = true});
}

// The base game has no music: a switch of mode starts none.
void Slot88::OnChangeMode(const std::string& /*mode*/) {}

void Slot88::ReelLineSortingGroup(bool on) {
  if (reelLine) reelLine->SetEnabled(on);
}

// ---- The spin

// Spins wait for the intro, and for a respin board rebuilt on entering.
void Slot88::Spin() {
  if (isIntroAnimation.HoldsPlainSpin() || !isCompleteEntry) return;
  VeskSlotMachine::Spin();
}

void Slot88::Spin(SpinOptions options) {
  if (isIntroAnimation.Holds(options) || !isCompleteEntry) return;
  if (m_ReelController->IsSpin()) {
    VeskSlotMachine::Spin(std::move(options));  // Refused.
    return;
  }
  StopScatterLoop();
  StartRoutine(ReelAddAnimation(false), kReelAddRoutine);
  if (isRespinReel) options.reelIndexFlag = HoldRespinCells();
  VeskSlotMachine::Spin(std::move(options));
}

void Slot88::StopScatterLoop() { loopHitSymbolCoroutine.Stop(); }

void Slot88::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  if (!model->ParseSpinData(jsonData)) {
    onCompleteCallback(false);
    return;
  }
  CheckBoardSymbols();
  StartRoutine(ReelAddAnimation(IsReelExpand()), kReelAddRoutine);
  if (isRespinReel) {
    SetRespinStrips();
  } else {
    SetNormalStrips();
  }
  onCompleteCallback(true);
}

// An empty entry of the result shows a filler: 2 to 128, drawn for each entry.
void Slot88::SetNormalStrips() {
  const SharedList<SharedList<int>> columns = model->spinResult->symbols;
  for (int r = 0; r < m_ReelController->GetCount() && r < columns.size(); ++r) {
    std::vector<int> ids(columns[r].begin(), columns[r].end());
    for (int& id : ids) {
      if (id == SYMBOL_ID_ZERO) id = 1 << Random::Range(1, 8);
    }
    const ReelStrips strips =
        OnSpinHandler(r, m_ReelStripsHelper.CreateReelStrips(r, SharedList<int>(std::move(ids))));
    m_ReelController->GetReel(r).SetReelStrips(strips);
  }
}

// ---- The result

Routine Slot88::ResultState() {
  const SpinResult result = BeginResult();
  if (isRespinReel) {
    // No verdict of an earlier result holds here; the count at the respin's end gives its own.
    WeighWin(0);
    co_await RespinReelDownEnd();
  } else {
    StartBigWin(result);
  }
  co_await ShowWins(result);
  co_await AwaitBigWin();
  EndWinDisplay();
  if (model->isRespinStart) {
    co_await ShowRespinReel();
  } else if (model->isRespinEnd) {
    co_await HideRespinReel();
  }
  co_await Inline(SettleResult(result, result.totalEarnCoin));
  if (model->isRespinEnd && !model->isFreeSpinEnd.Get()) RestartWinReplay();
}

// Unlike the engine's, it neither resets the symbols nor sounds.
Routine Slot88::RespinCoroutine(SpinResult spinData) {
  SetRespinMode();
  co_await OpenRespinPopup();
  if (respinType == ResultRespinSymbolsType::STICKY_SYMBOLS) {
    StartRoutine(ShowStickySymbolsForRespin(spinData.extras, respinDataStartIndex, true));
  }
}

// A pay off the lines is shown by its cells; on the respin board the first one ends the replay.
Routine Slot88::HitSymbolsAndDrawPaylinesSequence(float delay, bool ignoreNotExistLines,
                                                  bool showHighlightPanel) {
  if (!isRespinReel || !ignoreNotExistLines) {
    co_await Inline(
        VeskSlotMachine::HitSymbolsAndDrawPaylinesSequence(delay, false, showHighlightPanel));
    co_return;
  }
  ClearPaylines();
  for (int next = 0; model->spinResult; ++next) {
    const SharedList<PaylineHitInfo> pays = model->spinResult->paylineHitDataList;
    if (pays.empty()) co_return;
    if (!pays.Has(next)) next = 0;
    if (!pays[next].IsOnPayline()) co_return;
    co_await ReplayPay(pays[next], delay, showHighlightPanel);
  }
}

// ---- The bet

void Slot88::OnBetChange(Coins totalBet) {
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int row = 0; row < reel->activeSymbolCount(); ++row) {
      Symbol& symbol = reel->GetSymbol(row);
      if (symbol.ID() != SYMBOL_ID_COIN) continue;
      symbol.SetState(SymbolState::NORMAL);
      UpdateSymbolBet(&symbol);
    }
  }
  VeskSlotMachine::OnBetChange(totalBet);
}

}  // namespace lumora
