#include "games/slot86/slot86.h"

#include <algorithm>

#include "framework/json/json_wrapper.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kWildReel = 0;
constexpr int kSecondReel = 1;
constexpr int kLastReel = 2;

// In place, for the replay walks the result's own list: larger first, ties in the server's order.
void SortByPayBeforeWilds(const SharedList<PaylineHitInfo>& pays) {
  PaylineHitInfo* const first = pays.begin();
  for (int i = 1; i < pays.size(); ++i) {
    for (int j = i; j > 0 && first[j - 1].oriPay < first[j].oriPay; --j) {
      std::swap(first[j - 1], first[j]);
    }
  }
}

}  // namespace

LUMORA_COMPONENT(Slot86);

std::vector<int> Slot86::GetLineSymbolCount(int reelIndex, std::span<const int> symbolIDs,
                                            const std::vector<int>& line, const Json& syms,
                                            const Board& board) {
  std::vector<int> counts(symbolIDs.size(), 0);
  const int cellCount = static_cast<int>(syms.Items().size());
  for (int position = 0; position <= reelIndex && position < std::ssize(line); ++position) {
    // The lines count rows from the bottom, the server's board from the top.
    const int cell = board.ServerIndex(board.FromClientIndex(line[position]));
    if (cell < 0 || cell >= cellCount) continue;
    const int id = JsonWrapper::GetInt(syms.Items()[cell]);
    for (size_t i = 0; i < symbolIDs.size(); ++i) {
      if (symbolIDs[i] == id) ++counts[i];
    }
  }
  return counts;
}

int Slot86::GetLineSymbolCount(int reelIndex, int symbolID, const std::vector<int>& line,
                               const Json& syms, const Board& board) {
  const int ids[] = {symbolID};
  return GetLineSymbolCount(reelIndex, ids, line, syms, board)[0];
}

float Slot86::EffectSpeedOf(lumora::SpinState state) {
  switch (state) {
    case lumora::SpinState::StartState: return 1.0f;
    case lumora::SpinState::SlowdownState:
    case lumora::SpinState::NudgeState: return 0.7f;
    default: return 0;
  }
}

void Slot86::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("ReelEffect", ReelEffect);
  b.Field("ReelShadow", ReelShadow);
  b.Field("ReelAccel", ReelAccel);
}

// The board it opens on, whatever the strips hold; and each reel's stop delay as designed.
void Slot86::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  const int reels = std::min(m_ReelController->GetCount(), kReels);
  m_seenStates.assign(std::min<size_t>(reels, ReelEffect.size()), std::nullopt);
  for (int i = 0; i < reels; ++i) {
    ReelStopDelay[i] = m_ReelController->GetReelStopDelay(i);
    Reel& reel = m_ReelController->GetReel(i);
    const int whole = std::min(reel.SymbolListCount(), kWholeReel);
    for (int k = 0; k < whole; ++k)
      reel.SetSymbolIncludeExtraSymbols(whole - 1 - k, StartSymbol[i][k]);
  }
}

void Slot86::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  ShowReelEffect(false);
  m_bCompleteEntry = true;
}

// Each reel's glow turns at the pace of its reel.
void Slot86::OnFrame() {
  for (size_t i = 0; i < m_seenStates.size(); ++i) {
    const Ref<BaseReelSpin>& spin = m_ReelController->GetReel(static_cast<int>(i)).spin();
    if (!spin || m_seenStates[i] == spin->currentState()) continue;
    m_seenStates[i] = spin->currentState();
    if (ReelEffect[i]) ReelEffect[i]->timeScale = EffectSpeedOf(*m_seenStates[i]);
  }
}

// The first spin waits until the machine's intro has played through once.
Routine Slot86::EnterState() {
  co_await Until([this] { return m_bCompleteEntry; });
  co_await PlayIntro();
  co_await Inline(VeskSlotMachine::EnterState());
}

// A machine without an intro, or whose intro does not advance, goes on at once: waiting on it
// would keep the machine in its enter state for good.
Routine Slot86::PlayIntro() {
  const Ref<Animator> animator = GetNode().Get<Animator>();
  if (!animator || !animator->HasStates()) co_return;
  animator->SetEnabled(true);
  const float clipLength = animator->CurrentState().length;
  if (clipLength > 0) {
    co_await Until([animator, clipLength] {
      const StateInfo state = animator->CurrentState();
      return !(state.length > clipLength * state.normalizedTime);
    });
  }
  animator->SetEnabled(false);
}

void Slot86::Spin(SpinOptions options) {
  if (m_State == SlotState::EnterState) return;
  if (PossiblityWin[kLastReel]) ShowReelEffect(false);
  VeskSlotMachine::Spin(std::move(options));
}

void Slot86::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  VeskSlotMachine::SpinHandler(jsonData, std::move(onCompleteCallback));
  AppearWildReel0 = false;
  PossiblityWin.fill(false);
  const int reels = std::min(m_ReelController->GetCount(), kReels);
  for (int i = 0; i < reels; ++i) m_ReelController->SetReelStopDelay(i, ReelStopDelay[i]);
  if (!model->spinResult) return;
  SortByPayBeforeWilds(model->spinResult->paylineHitDataList);
  if (jsonData.Has("syms") && jsonData["syms"].IsArray()) Anticipate(jsonData["syms"]);
}

// Lines are looked at in order, up to the first that lines up all three reels.
void Slot86::Anticipate(const Json& syms) {
  const Board board = model->board();
  for (int i = 0; i < model->paylineCount && i < model->paylines.size(); ++i) {
    const std::vector<int> line = model->paylines[i].ToVector();
    if (!AppearWildReel0) {
      AppearWildReel0 = GetLineSymbolCount(kWildReel, SYMBOL_ID_WILD, line, syms, board) > 0;
    }
    for (int reel = 0; reel < kReels; ++reel) SetPossiblityWin(reel, line, syms);
    if (PossiblityWin[kLastReel]) break;
  }
  if (AppearWildReel0) {
    m_ReelController->SetReelStopDelay(kSecondReel, ReelStopDelay[kSecondReel] + kWildReelDelay);
  }
  if (PossiblityWin[kSecondReel]) {
    m_ReelController->SetReelStopDelay(kLastReel, ReelStopDelay[kLastReel] + kLineUpDelay);
  }
}

// Every cell up to the reel holds a wild or a high symbol, or every one a wild or a mid one.
void Slot86::SetPossiblityWin(int reelIdx, const std::vector<int>& line, const Json& syms) {
  const std::vector<int> counts = GetLineSymbolCount(reelIdx, _symIds, line, syms, model->board());
  if ((counts[0] + counts[1] > reelIdx || counts[0] + counts[2] > reelIdx) && reelIdx < kReels) {
    PossiblityWin[reelIdx] = true;
  }
}

void Slot86::ShowReelEffect(bool bShow) {
  for (size_t i = 0; i < ReelShadow.size(); ++i) {
    if (ReelShadow[i]) ReelShadow[i]->Play(bShow ? "acc" : "nomal", /*loop=*/true);
    if (i < ReelEffect.size() && ReelEffect[i]) {
      ReelEffect[i]->Play(bShow ? "acc_win" : "nomal_win", /*loop=*/true);
    }
  }
}

void Slot86::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  const bool forced = m_ReelController->IsForceStop();
  const SoundList& waits = Sounds("ScatterWaitSFXs");
  switch (reelIndex) {
    case kWildReel:
      if (!AppearWildReel0) return;
      PlaySFX(SoundAt(waits, kWildReel));
      if (!forced || PossiblityWin[kLastReel]) ShowReelEffect(true);
      if (!forced) PlaySound("ReelAccelSFX");
      return;
    case kSecondReel:
      StopSound("ReelAccelSFX");
      if (PossiblityWin[kSecondReel]) {
        PlaySFX(SoundAt(waits, kSecondReel));
        if (!AppearWildReel0 && (!forced || PossiblityWin[kLastReel])) ShowReelEffect(true);
        if (!forced) {
          PlaySound("ReelAccelSFX");
          if (ReelAccel) ReelAccel->SetActive(true);
        }
      } else if (AppearWildReel0) {
        ShowReelEffect(false);
      }
      return;
    case kLastReel:
      if (PossiblityWin[kLastReel]) PlaySFX(SoundAt(waits, kLastReel));
      if ((AppearWildReel0 || PossiblityWin[kSecondReel]) && !PossiblityWin[kLastReel]) {
        ShowReelEffect(false);
      }
      StopSound("ReelAccelSFX");
      if (ReelAccel) ReelAccel->SetActive(false);
      return;
    default: return;
  }
}

// The engine's display, but the pays are replayed one by one from the start in place of marking
// every winning symbol at once.
Routine Slot86::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const WinDisplay display = WinDisplayFor(spinData);
  const bool hasHits = static_cast<bool>(HitCellsOf(spinData));
  if (hasHits) {
    StartLoopHitSymbolsAndDrawPaylines();
    DrawPaylinesAll();
    if (display != WinDisplay::HitsOnly) PlayWinAndStopSFXSequence();
  }
  if (display == WinDisplay::HitsOnly) co_return;
  if (display == WinDisplay::Full) CountUpWin(WinAmountsOf(spinData));
  if (hasHits) co_await Inline(HoldStep());
  DoSkipHitAllSymbols();
}

}  // namespace lumora
