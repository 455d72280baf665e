// The coins that fly into the progressive, and the wild reels of free spins.

#include <limits>

#include "games/slot85/slot85.h"
#include "games/slot85/slot85_displays.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kAfterLastCoin = 1;
constexpr Vec3 kFlyingScale{0.95f, 0.95f, 1};
constexpr float kScaleSeconds = 0.8f;
constexpr float kSoundBeforeLanding = 0.1f;
constexpr float kAfterSound = 0.2f;
constexpr float kCollectSeconds = 0.5f;
constexpr char kCollect[] = "Collect";

}  // namespace

// ---- The coins

// Reel by reel, each from its top row down, a coin lights every 0.1 s; the last ones land in the
// second that follows.
Routine Slot85::ShowCoinTrigger() {
  for (int r = 0; r < m_ReelController->GetCount(); ++r) {
    const Reel& reel = m_ReelController->GetReel(r);
    for (int row = reel.activeSymbolCount() - 1; row >= 0; --row) {
      Symbol& symbol = reel.GetSymbol(row);
      if (symbol.ID() != SYMBOL_COIN) continue;
      symbol.SetState(SymbolState::ETC_4);
      co_await Seconds(_delayedCoinTime);
    }
  }
  co_await Seconds(kAfterLastCoin);
}

void Slot85_CoinSymbolTrigger::Send(Slot85& machine, Symbol& symbol, SymbolParam /*param*/) {
  machine.MoveCoinObjectInSymbol(symbol.GetNode().WorldPosition(), &symbol);
}

void Slot85::MoveCoinObjectInSymbol(Vec3 fromPos, Ref<Symbol> coinSymbol) {
  StartRoutine(MoveCoinObjectCoroutine(fromPos, std::move(coinSymbol)));
}

Routine Slot85::MoveCoinObjectCoroutine(Vec3 fromPos, Ref<Symbol> /*coinSymbol*/) {
  if (!_moveObjPool) co_return;
  const Ref<Slot85_CurveMotion> coin = _moveObjPool->Get();
  if (!coin) co_return;
  Node& node = coin->GetNode();
  node.SetParent(&GetNode(), Placement::KeepWorld);
  node.SetSiblingIndex(std::numeric_limits<int>::max());
  node.SetWorldPosition({fromPos.x, fromPos.y, node.WorldPosition().z});
  ScaleTo(&node, kFlyingScale, kScaleSeconds).Ease(Ease::InSine);
  if (_progressiveHUD) {
    const Vec3 hud = _progressiveHUD->GetNode().WorldPosition();
    coin->Play({hud.x + _offsetVec.x, hud.y + _offsetVec.y, node.WorldPosition().z});
  }
  co_await Seconds(coin->duration - kSoundBeforeLanding);
  PlaySFX(_sfxCoinCollect);
  co_await Seconds(kAfterSound);
  if (const Ref<Skeleton> skeleton = node.GetInChildren<Skeleton>()) {
    skeleton->Play(kCollect);
    co_await Seconds(kCollectSeconds);
  }
  KillTweens(&node);
  coin->Stop();
  if (_moveObjPool) _moveObjPool->Return(coin);
  if (!_progressiveHUD) co_return;
  _progressiveHUD->UpdateProgressive(GetProgressiveCoin());
  if (!_isEnterPickPopup)
    _progressiveHUD->UpdateAnimation(Slot85_ProgressiveHUD::SkelType::Collect);
}

// Every entry is a coin's value; a negative one adds nothing.
Coins Slot85::GetProgressiveCoin() const {
  if (!model->spinResult || !model->spinResult->extras) return 0;
  Coins sum = 0;
  for (const int64_t value : model->spinResult->extras) {
    if (value > 0) sum += static_cast<Coins>(value);
  }
  return sum;
}

// ---- The wild reels

void Slot85_WildSymbolTrigger::OnCreate() {
  _symbol = GetNode().Get<Symbol>();
  if (_symbol) _symbol->OnChangeReel.Subscribe(this, &Slot85_WildSymbolTrigger::OnChangeReel);
}

// The machine is looked for again once the one it knew is gone: pooled symbols outlive a visit.
void Slot85_WildSymbolTrigger::OnChangeReel(int reelIndex) {
  if (!_slot) {
    const Ref<VeskScene> scene = VeskScene::runningScene();
    if (scene) _slot = scene->GetNode().GetInChildren<Slot85>();
  }
  if (_slot && _symbol && _symbol->ID() == Slot85::SYMBOL_WILD) {
    _slot->WildTrigger(reelIndex, _symbol->reelStripsIndex);
  }
}

// Ten wilds in a row passing by on a free spin's reel show its effect once in the spin.
void Slot85::WildTrigger(int reelIndex, int stripIndex) {
  if (!InFreeSpinsAfterTheFirst() || m_State != SlotState::SpinState) return;
  if (reelIndex < 0 || reelIndex >= kReels || _particleBoolArr[reelIndex]) return;
  if (reelIndex >= m_ReelController->GetCount()) return;
  const ReelStrips strip = m_ReelController->GetReel(reelIndex).GetReelStrips();
  if (GetWildSeqLength(strip, stripIndex) < kLongWildRun) return;
  _particleBoolArr[reelIndex] = true;
  PlaySFX(_sfxRandWild);
  if (reelIndex < std::ssize(_particleArr) && _particleArr[reelIndex])
    _particleArr[reelIndex]->Show();
}

// From `currentIndex` on, round the strip, up to its stop position or ten.
int Slot85::GetWildSeqLength(const ReelStrips& strip, int currentIndex) {
  if (strip.length() == 0) return 0;
  int count = 0;
  for (int step = 0; step < kLongWildRun; ++step) {
    const int at = strip.CalcIndex(currentIndex + step);
    if (step > 0 && at == strip.CalcIndex(strip.stopSymbolIndex)) break;
    if (strip.GetInfo(at).id != SYMBOL_WILD) break;
    ++count;
  }
  return count;
}

void Slot85_WildParticleController::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_target", _target);
  b.Field("_lifeTime", _lifeTime);
}

bool Slot85_WildParticleController::IsDead() const {
  return !_target || !_target->IsActiveInScene();
}

void Slot85_WildParticleController::Show() {
  if (!_target || _target->IsActiveInScene()) return;
  _target->SetActive(true);
  _life = StartRoutine(Life());
}

void Slot85_WildParticleController::ShowForce() {
  if (!_target) return;
  _target->SetActive(false);
  _target->SetActive(true);
  _life = StartRoutine(Life());
}

void Slot85_WildParticleController::Hide() {
  if (_target) _target->SetActive(false);
}

// An earlier life may hide a newer showing early, as the design has it.
Routine Slot85_WildParticleController::Life() {
  co_await Seconds(_lifeTime);
  if (_target) _target->SetActive(false);
}

void Slot85_WildParticleController::OnDeactivate() { _life.Stop(); }

}  // namespace lumora
