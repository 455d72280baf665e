// The machine: the answer's feature pays, entering and leaving, the spin, the reels' landings and
// their stop cadence.

#include "games/slot85/slot85.h"

#include <algorithm>

#include "app/framework/scenes/vesk_scene.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "framework/json/json_wrapper.h"
#include "games/slot85/slot85_displays.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kCoinPoolSize = 9;

// An index outside the result's columns, or a result without symbols, counts as 0, so callers may
// ask about reels the result does not hold.
int CountInColumn(const SpinResult& result, int reelIndex, int id) {
  if (!result.symbols || reelIndex < 0 || reelIndex >= result.symbols.size()) return 0;
  return static_cast<int>(std::ranges::count(result.symbols[reelIndex], id));
}

}  // namespace

}  // namespace lumora

// ---- The answer's feature pays

namespace lumora::slot85 {

std::optional<int> WheelSpinData::GetConvertSeverToClientIndex(int serverIndex) {
  if (serverIndex < 0 || serverIndex >= kSegments) return std::nullopt;
  return WHEEL_SEQ_CLIENT_INDEX[serverIndex] - 1;
}

// `pos` counts from 1, so a `pos` of 1 reads table entry 0. A missing `pos` defaults to 0, becomes
// -1 and gives no turn. Without `ori` the original amount equals the pay, and a missing `mul` is
// kept as -1.
std::optional<WheelSpinData> WheelSpinData::Of(const Json& pay) {
  const std::optional<int> index =
      GetConvertSeverToClientIndex(JsonWrapper::GetInt(pay, "pos", 0) - 1);
  if (!index) return std::nullopt;
  WheelSpinData data;
  data.coin = JsonWrapper::GetULong(pay, "pay", 0);
  data.oriCoin = JsonWrapper::GetULong(pay, "ori", data.coin);
  data.index = *index;
  data.multiplier = JsonWrapper::GetInt(pay, "mul", -1);
  return data;
}

void WheelInfo::ResetData() {
  _spinDataList.clear();
  _bonusIndex = kNoBonus;
  _bonusCoin = 0;
  _totalWheelCoin = 0;
}

// Adds to what is already held, so ResetData has to run before each new answer is read. A wheel
// pay whose position maps to no segment is left out of both the list and the total, which keeps
// the total equal to the sum of the listed turns: with 200 at a valid position and 300 at an
// invalid one, there is one turn and a total of 200. If several pick pays arrive, the last one
// stands.
void WheelInfo::UpdateWheelSpinData(const Json& pays) {
  for (const Json& pay : pays.Items()) {
    const int line = JsonWrapper::GetInt(pay, "line", 0);
    if (line == kPickLine) {
      _bonusIndex = JsonWrapper::GetInt(pay, "pos", 0);
      _bonusCoin = JsonWrapper::GetULong(pay, "pay", 0);
    } else if (line == kWheelLine) {
      if (const std::optional<WheelSpinData> turn = WheelSpinData::Of(pay)) {
        _spinDataList.push_back(*turn);
        _totalWheelCoin += turn->coin;
      }
    }
  }
}

// The pointer leads into the list itself, so it must not be kept across a reset or an update.
const WheelSpinData* WheelInfo::GetSpinData(int i) const {
  return i >= 0 && i < TotalSpinCount() ? &_spinDataList[i] : nullptr;
}

}  // namespace lumora::slot85

namespace lumora {

// ---- The machine

LUMORA_COMPONENT(Slot85);
LUMORA_COMPONENT(Slot85_ReelController);
LUMORA_COMPONENT(Slot85_CurveMotion);
LUMORA_COMPONENT(Slot85_CoinSymbolTrigger);
LUMORA_COMPONENT(Slot85_WildSymbolTrigger);
LUMORA_COMPONENT(Slot85_WildParticleController);

void Slot85::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_progressiveHUD", _progressiveHUD);
  b.Field("_offsetVec", _offsetVec);
  b.Field("_particleArr", _particleArr);
  b.Field("_sfxScatterWaits", _sfxScatterWaits);
  b.Field("_sfxWildFreeWait", _sfxWildFreeWait);
  b.Field("_sfxCoinWait", _sfxCoinWait);
  b.Field("_sfxCoinCollect", _sfxCoinCollect);
  b.Field("_sfxAlarm", _sfxAlarm);
  b.Field("_sfxRandWild", _sfxRandWild);
}

void Slot85::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  InitObjects();
}

void Slot85::InitObjects() {
  InitObjPool();
  _particleBoolArr.fill(false);
  ResetParticles();
  _wheelInfo = slot85::WheelInfo();
}

void Slot85::InitObjPool() {
  // The bundle name is copied into the factory on entering. When the scene object cannot be had,
  // the factory gives an empty Ref, which MoveCoinObjectCoroutine tests for.
  _moveObjPool.emplace(kCoinPoolSize, [bundle = model->assetBundleName] {
    const Ref<Node> coin = AssetBundleManager::Instance().GetSceneObject(bundle, MOVE_COIN);
    return coin ? coin->Get<Slot85_CurveMotion>() : Ref<Slot85_CurveMotion>();
  });
}

// The flag is what limits WildTrigger to one showing per reel and spin, so it is cleared together
// with the effect. The bound array may be shorter than kReels or have empty entries.
void Slot85::ResetParticles() {
  for (int reel = 0; reel < kReels; ++reel) {
    _particleBoolArr[reel] = false;
    if (reel < std::ssize(_particleArr) && _particleArr[reel]) _particleArr[reel]->Hide();
  }
}

// The coins in the pool go with the visit, not with the shared pool root.
void Slot85::OnSlotMachineExit() {
  _loopScatterCoroutine.Stop();
  // A coin routine may be in the middle of a wait here. It tests the pool again before handing its
  // coin back, so the optional has to be emptied as well as released.
  if (_moveObjPool) _moveObjPool->Release();
  _moveObjPool.reset();
  VeskSlotMachine::OnSlotMachineExit();
}

void Slot85::Spin(SpinOptions options) {
  _loopScatterCoroutine.Stop();
  ResetParticles();
  VeskSlotMachine::Spin(std::move(options));
}

// The pays are reset even when the answer has none, or the last spin's turns would count again.
// Both feature flags are read from the refilled pays, and the callback comes last so that whoever
// it wakes finds flags and strips in place. A failed parse leaves the strips alone and is passed
// on as false.
void Slot85::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  if (_progressiveHUD) _progressiveHUD->UpdateAnimation(Slot85_ProgressiveHUD::SkelType::Default);
  const bool parsed = model->ParseSpinData(jsonData);
  _wheelInfo.ResetData();
  if (const Json& pays = JsonWrapper::GetArray(jsonData, "pays"); pays.IsArray()) {
    _wheelInfo.UpdateWheelSpinData(pays);
  }
  _hasWheel = _wheelInfo.HasWheel();
  // A board whose outcome is no kind of coin could never finish: it is not shown, and its pay is
  // credited with the spin.
  _hasBonus = _wheelInfo.HasBonus() && IsPickOutcome(_wheelInfo.BonusIndex());
  _hasCoinSym = false;
  if (parsed) SetResultStrips();
  if (onCompleteCallback) onCompleteCallback(parsed);
}

// Called for one reel, but it searches all the result's columns, so the flag comes out the same
// whichever reel asks.
ReelStrips Slot85::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  _hasCoinSym = false;
  if (model->spinResult) {
    for (int reel = 0; reel < model->spinResult->symbols.size(); ++reel) {
      _hasCoinSym = _hasCoinSym || CountInColumn(*model->spinResult, reel, SYMBOL_COIN) > 0;
    }
  }
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

// ---- Reading the result

int Slot85::GetScatterCount() const { return GetScatterCountSelectedReel(kReels - 1); }

// Counts in the result, not on the reels, so the number is known while they still turn. With one
// scatter in each of columns 0, 2 and 3, index 1 gives 1, index 2 gives 2 and index 4 gives 3.
int Slot85::GetScatterCountSelectedReel(int reelIndex) const {
  if (!model->spinResult) return 0;
  int count = 0;
  for (int reel = 0; reel <= reelIndex; ++reel) {
    count += CountInColumn(*model->spinResult, reel, SYMBOL_SCATTER_ID);
  }
  return count;
}

int Slot85::GetWildCountInReel(int reelIndex) const {
  return model->spinResult ? CountInColumn(*model->spinResult, reelIndex, SYMBOL_WILD) : 0;
}

bool Slot85::InFreeSpinsAfterTheFirst() const {
  return model->isFreeSpin.Get() && !model->isFreeSpinStart.Get();
}

// ---- The reels' landings

// Reel 3 asks for two scatters so far, reel 4 for three.
bool Slot85::ScatterWaits(int reelIndex, int scattersSoFar) {
  if (scattersSoFar <= 0) return false;
  if (reelIndex == 3 && scattersSoFar < 2) return false;
  if (reelIndex == 4 && scattersSoFar < 3) return false;
  return true;
}

// More than a test: it also lights the first scatter it finds, and only that one. Call it only
// when the scatter is meant to light.
bool Slot85::HasScatterInReel(int reelIndex) {
  const Reel& reel = m_ReelController->GetReel(reelIndex);
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    Symbol& symbol = reel.GetSymbol(row);
    if (!symbol.scatter) continue;
    symbol.SetState(SymbolState::ETC_1);
    return true;
  }
  return false;
}

// A full reel of wilds in a run shows its effect as the reel starts to slow down.
void Slot85::OnReelSlowdownStartHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownStartHandler(reelIndex, reel);
  // The wilds are counted in the result, since the reel has not landed yet. ShowForce restarts an
  // effect that WildTrigger may already have started in this spin.
  if (!InFreeSpinsAfterTheFirst() || GetWildCountInReel(reelIndex) != kRows) return;
  PlaySFX(_sfxRandWild);
  if (reelIndex < std::ssize(_particleArr) && _particleArr[reelIndex]) {
    _particleArr[reelIndex]->ShowForce();
  }
}

void Slot85::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  // The sounds rise with the scatters landed; there are only so many of them.
  const int count = GetScatterCountSelectedReel(reelIndex);
  // The order matters: ScatterWaits first keeps a scatter that can no longer help from lighting,
  // and it also ensures a count of at least 1 for the index below. A second scatter on reel 3
  // plays entry 1; a second on reel 4 stays dark and silent. With more scatters than sounds, the
  // symbol still lights.
  if (ScatterWaits(reelIndex, count) && HasScatterInReel(reelIndex) &&
      count <= std::ssize(_sfxScatterWaits)) {
    PlaySFX(_sfxScatterWaits[count - 1]);
  }

  // Each coin on the reel lights, but they share one sound.
  bool coinLanded = false;
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    Symbol& symbol = reel.GetSymbol(row);
    if (!symbol.jackpot) continue;
    symbol.SetState(SymbolState::ETC_1);
    coinLanded = true;
  }
  if (coinLanded) PlaySFX(_sfxCoinWait);

  if (!InFreeSpinsAfterTheFirst()) return;
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    if (reel.GetSymbol(row).wild) {
      PlaySFX(_sfxWildFreeWait);
      return;
    }
  }
}

// ---- The stop cadence

void Slot85_ReelController::Init() {
  ReelController::Init();
  // Climbs from the parent to the nearest Slot85 above. If there is none, `_slot` stays empty and
  // WaitForLanding counts no scatters.
  for (Node* at = GetNode().ParentOrNull(); at && !_slot; at = at->ParentOrNull()) {
    _slot = at->Get<Slot85>();
  }
}

Routine Slot85_ReelController::WaitForLanding(int reelIndex) {
  // Returning without a wait is what keeps the beat steady. With scatters on reels 1 and 2, index
  // 1 counts one and returns at once, while index 2 counts two and waits, as do the reels after
  // it. The last reel waits whatever the count.
  const int scatters = reelIndex == 0 || !_slot ? 0 : _slot->GetScatterCountSelectedReel(reelIndex);
  if (reelIndex == GetCount() - 1 || scatters >= 2)
    co_await Inline(ReelController::WaitForLanding(reelIndex));
}

}  // namespace lumora
