#include "games/slot74/slot74.h"

#include <iterator>
#include <utility>

#include "app/framework/scenes/vesk_scene.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "games/slot74/slot74_displays.h"
#include "games/slot74/slot74_mini_game.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/runs/choice.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kWildPoolSize = 9;
// The reels from which a landed wild makes the result wait for its spark.
constexpr int kFirstWaitingReel = 3;
// Scatters on the reels up to this one, this one's included, before it sounds: one anywhere,
// two by the fourth reel and three by the fifth.
constexpr int kScattersNeeded[] = {1, 1, 1, 2, 3};
// The spark waits for the wild to light, flies, and stays over the guardian a moment.
constexpr float kWildFlightPause = 0.1667f;
constexpr float kWildFlightSeconds = 0.443f;
constexpr float kWildFlightBudget = 2;
constexpr float kWildFlightRest = kWildFlightBudget - kWildFlightPause - kWildFlightSeconds + 0.1f;

}  // namespace

LUMORA_COMPONENT(Slot74);

void Slot74::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_center", _center);
  b.Field("_top", _top);
  b.Field("_miniGame", _miniGame);
  b.Field("_jackpotUI", _jackpotUI);
  b.Field("_moveLayer", _moveLayer);
  b.Field("_betUICanvas", _betUICanvas);
  b.Field("_moveTargetOffsetY", _moveTargetOffsetY);
  b.Field("_isHide", _isHide);
}

// ---- Entering and leaving

void Slot74::OnSlotMachineEnter() {
  _isOpenedBetChoicePopup = false;
  _loopScatterCoroutine.Stop();
  activeFreespinHudAfterPopup = true;
  // A reel sounds its first scatter once the scatters so far could still start free spins.
  m_scatterCue = LandingCue({
      .symbol = OfRole(*this, SymbolRole::Scatter),
      .lights =
          [](const LandingTally& t) {
            return t.here == 0 && t.reel < std::ssize(kScattersNeeded) &&
                   t.symbols + 1 >= kScattersNeeded[t.reel];
          },
      .sounds = Sounds("ScatterWaitSFX"),
      .quietOnForcedStop = false,
  });
  Watch(m_scatterCue);
  VeskSlotMachine::OnSlotMachineEnter();
  InitObjPool();
  m_goldenSymInfo = Slot74_GoldenSymbolInfo::At(model->totalBet.Get());
  if (!model->isRespinTrigger() && !model->isFreeSpin.Get() && !IsChoicePending(*this) &&
      model->totalBet.Get() < Slot74_GoldenSymbolInfo::limitTotalBet) {
    RaiseBetTo(Slot74_GoldenSymbolInfo::limitTotalBet);
  } else {
    OnBetChange(model->totalBet.Get());
  }
  if (model->isFreeSpin.Get()) _preFreeSpinCount = model->freeSpins.Get();
  if (_betUICanvas) {
    if (const Ref<VeskScene> scene = VeskScene::runningScene()) {
      _betUICanvas->SetParent(Ref<Node>(&scene->GetNode()), Placement::KeepWorld);
    }
  }
}

void Slot74::StopBetUICanvas() {
  if (_betUICanvas) _betUICanvas->SetActive(false);
}

// Made once for the visit; nine sparks, and more when more wilds land at once. Each flies along
// the arc that its curve motion draws.
void Slot74::InitObjPool() {
  _moveObjPool.emplace(kWildPoolSize, [bundle = model->assetBundleName] {
    return AssetBundleManager::Instance().GetSceneObject(bundle, MOVE_WILD)->Get<CurveMotion>();
  });
  m_wildFlights.emplace(*_moveObjPool, _moveLayer ? _moveLayer : Ref<Node>(&GetNode()),
                        FlightPlan{.delay = _delayWildParticle + kWildFlightPause,
                                   .seconds = kWildFlightSeconds,
                                   .ease = Ease::InOutSine,
                                   .move = AlongCurveMotion(),
                                   .stayAfterLanding = kWildFlightRest,
                                   .decorate = [](const Ref<Node>& spark, float) {
                                     if (const Ref<Skeleton> skel = spark->Get<Skeleton>()) {
                                       skel->Play("play");
                                     }
                                   }});
}

void Slot74::OnSlotMachineExit() {
  _loopScatterCoroutine.Stop();
  StopBetUICanvas();
  VeskSlotMachine::OnSlotMachineExit();
  Slot74_WinDurationTime = winDurationTime;
  m_wildFlights.reset();
  if (_moveObjPool) _moveObjPool->Release();
  _moveObjPool.reset();
}

// A choice left open when the player went is offered again.
Routine Slot74::EnterState() {
  if (IsChoicePending(*this)) {
    co_await NextFrame();
    co_await OpenFreeGamePopup();
    ShowFreeSpinCounts();
    if (m_State == SlotState::EnterState) m_State = SlotState::IdleState;
    co_return;
  }
  co_await Inline(VeskSlotMachine::EnterState());
}

// Back in a run, its kind tells its strips. A kind that names none of the five cannot be resumed.
void Slot74::HandlingReentryFreespins() {
  if (prevFreespinsHandleType != ReentryFreespinsType::CONTINUE || IsChoicePending(*this)) return;
  const int kind = model->freekind.Get();
  if (kind < 1 || kind > Slot74_GoldenSymbolInfo::kTiers) {
    RefuseReentry();
    return;
  }
  freespinMode = FREESPIN_MODE_X + std::to_string(kind);
  SetMode(freespinMode, /*force=*/true);
  OnFreespinDisplayActive(true);
  OnFreespinProgress(model->freeSpinCount.Get(), model->freeSpins.Get());
  OnWinSpin(model->totalFreespinWinCoin.Get());
}

// The game stays where it is, behind the alert, until the player has left it.
void Slot74::RefuseReentry() {
  preventStateTransition = true;
  slotHandler->OnSlotFailure("The run of free spins could not be resumed.");
}

// ---- The bet and the golden symbols

void Slot74::RaiseBetTo(Coins totalBet) {
  const std::vector<Coins> offered(model->betList.begin(), model->betList.end());
  SetBet(LineBetReaching(totalBet, model->paylineCount, offered));
}

void Slot74::OnBetChange(Coins value) {
  m_goldenSymInfo = Slot74_GoldenSymbolInfo::At(model->totalBet.Get());
  ApplyGoldenSymbols();
  VeskSlotMachine::OnBetChange(value);
}

// The golden face shows at rest, among the wins and on them; a symbol lands in its plain face.
void Slot74::SetGoldenLook(Symbol& symbol, bool golden) {
  if (golden) {
    for (const SymbolState state : {SymbolState::NORMAL, SymbolState::NO_HIT, SymbolState::HIT}) {
      symbol.AddOverwriteState(state, state, 1, 0);
    }
  } else {
    symbol.RemoveAllOverwriteState();
  }
  symbol.SetState(SymbolState::NORMAL);
}

// Every symbol on the reels, those above and below the window included.
void Slot74::ApplyGoldenSymbols() {
  if (!m_ReelController || !m_goldenSymInfo) return;
  for (int r = 0; r < m_ReelController->GetCount(); ++r) {
    const Reel& reel = m_ReelController->GetReel(r);
    for (int i = 0; i < reel.SymbolListCount(); ++i) {
      Symbol& symbol = reel.GetSymbolIncludeExtraSymbols(i);
      SetGoldenLook(symbol, m_goldenSymInfo->IsGolden(symbol.ID()));
    }
  }
}

bool Slot74::IsBetChangeAllowed() const {
  return m_State == SlotState::IdleState && !model->isFreeSpin.Get() && !model->isRespinTrigger() &&
         !IsChoicePending(*this);
}

void Slot74::OnBetChoice(int index) {
  const Coins tier = TotalBetOfChoice(index);
  if (tier == 0 || !IsBetChangeAllowed()) return;
  if (index == 0 && model->totalBet.Get() >= Slot74_GoldenSymbolInfo::limitTotalBet) return;
  RaiseBetTo(tier);
}

// ---- The spin

void Slot74::Spin() {
  if (_isOpenedBetChoicePopup) return;
  VeskSlotMachine::Spin();
}

void Slot74::Spin(SpinOptions options) {
  _loopScatterCoroutine.Stop();
  _hasWild = false;
  if (_top) _top->UpdateState(Slot74_Top::SkelState::Default);
  StopJackpotBoard();
  VeskSlotMachine::Spin(std::move(options));
}

void Slot74::PlaySpinSFX() {
  PlaySound("SpinButtonSFX");
  VeskSlotMachine::PlaySpinSFX();
}

// While a pick's answer awards more than the pick showed, the count shown stays the pick's.
ReelStrips Slot74::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  if (_isFSFirstIndexRetrigger) model->freeSpins.Set(_preFreeSpinCount);
  _preFreeSpinCount = model->freeSpins.Get();
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

// ---- The wild's spark

void Slot74::MoveWildObjectInSymbol(Vec3 fromPos, Symbol& wildSymbol) {
  if (wildSymbol.reelIndex() >= kFirstWaitingReel) _hasWild = true;
  wildSymbol.SetState(SymbolState::ETC_1);
  StartRoutine(MoveWildObjectCoroutine(fromPos));
}

Routine Slot74::MoveWildObjectCoroutine(Vec3 from) {
  if (!m_wildFlights || !_center) co_return;
  m_wildFlights->Add(from);
  Vec3 target = _center->GetNode().WorldPosition();
  target.y += _moveTargetOffsetY;
  co_await m_wildFlights->FlyAll(m_ReelController, target, [this](const Flights::Landing&) {
    if (_top) _top->UpdateState(Slot74_Top::SkelState::Collect);
  });
}

}  // namespace lumora
