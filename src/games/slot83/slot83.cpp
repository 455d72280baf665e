// The machine: entering and leaving, the spin, the reels' stops and the modes.

#include "games/slot83/slot83.h"

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/json/json_wrapper.h"
#include "framework/screen/resolution_detecter.h"
#include "games/slot83/slot83_displays.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kCoinPoolSize = 9;
constexpr float kBounceHeight = 0.2f;
constexpr float kBounceSeconds = 0.3f;
constexpr char kLinesNormal[] = "25";
constexpr char kLinesRespin[] = "3";

}  // namespace

LUMORA_COMPONENT(Slot83);

void Slot83::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_reelHUD", _reelHUD);
  b.Field("_bonusHUD", _bonusHUD);
  b.Field("_jackpotHUD", _jackpotHUD);
  b.Field("_canvas", _canvas);
  b.Field("_inactiveArr", _inactiveArr);
  b.Field("_lineTextArr", _lineTextArr);
  b.Field("_CurveBounceEase", _CurveBounceEase);
  b.Field("_CurveTargetTrasforms", _CurveTargetTrasforms);
  b.Field("_introAnim", _introAnim);
  b.Field("_sfxSpinButton", _sfxSpinButton);
  b.Field("_sfxScatterWait", _sfxScatterWait);
  b.Field("_sfxCoinWait", _sfxCoinWait);
  b.Field("_sfxCoinMove", _sfxCoinMove);
  b.Field("_sfxCoinCollect", _sfxCoinCollect);
  b.Field("_sfxAlaram", _sfxAlaram);
}

// ---- Entering and leaving

// The intro plays on screens wider than 4:3.
void Slot83::OnCreate() {
  VeskSlotMachine::OnCreate();
  if (_introAnim) {
    _introAnim->SetEnabled(!ResolutionDetecter::Instance().CheckResolution(
        ScreenResolution::RESOLUTION_4_3, ResolutionDetecter::Comparison::EqualOrLess));
  }
}

void Slot83::OnSlotMachineEnter() {
  activeFreespinHudAfterPopup = true;
  _prevRespinCnt = 0;
  m_boardSavedForRespin = false;
  m_respinReentered = false;
  _wheelInfo = WheelInfo();
  VeskSlotMachine::OnSlotMachineEnter();
  InitObjPool();
}

void Slot83::InitObjPool() {
  _moveObjPool.emplace(kCoinPoolSize, [bundle = model->assetBundleName] {
    const Ref<Node> coin = AssetBundleManager::Instance().GetSceneObject(bundle, MOVE_COIN);
    return coin ? coin->Get<CurveMotion>() : Ref<CurveMotion>();
  });
  m_coinFlights.reset();
}

void Slot83::OnSlotMachineExit() {
  _loopScatterCoroutine.Stop();
  m_coinFlights.reset();
  if (_moveObjPool) _moveObjPool->Release();
  _moveObjPool.reset();
  VeskSlotMachine::OnSlotMachineExit();
}

// ---- The spin

// While a coin respin runs only its three reels turn.
void Slot83::Spin(SpinOptions options) {
  _isBouncing = false;
  _loopScatterCoroutine.Stop();
  if (_prevRespinCnt >= 1) options.reelIndexFlag = kRespinReelFlag;
  VeskSlotMachine::Spin(std::move(options));
}

void Slot83::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  const bool parsed = model->ParseSpinData(jsonData);
  if (_prevRespinCnt >= 1 && _bonusHUD) _bonusHUD->UpdateJackpotCoins(model->progs.Get());
  const int respin = model->spinResult ? model->spinResult->respin : 0;
  // Any answer without a count ends a running respin, not only the one after the count 1: a
  // count that cannot be read would otherwise drop the respin with reels 3 and 4 still hidden,
  // and the next spin, which turns them, would never stop.
  _isRespinEnd = _prevRespinCnt >= 1 && respin == 0;
  _isRespinStart = _prevRespinCnt == 0 && respin == NUM_RESPIN;
  _wheelInfo.ResetData();
  if (const Json& pays = JsonWrapper::GetArray(jsonData, "pays"); pays.IsArray()) {
    _wheelInfo.UpdateWheelSpinData(pays);
  }
  if (parsed) SetResultStrips();
  onCompleteCallback(parsed);
}

// The win box keeps a run's total; whether a respin run starts or ends is the game's own count.
void Slot83::ResetShownWin() {
  const bool atNewResult = HasFreshResult();
  const bool respinFlag = atNewResult ? _isRespinStart : _isRespinEnd;
  const bool freeSpinFlag = atNewResult ? model->isFreeSpinStart.Get() : model->isFreeSpinEnd.Get();
  if (model->isFreeSpin.Get() != freeSpinFlag) return;
  if (!keepWinCoinWhileRespin || respinFlag == model->isRespin()) OnWinSpin(0);
}

// The button always; the reels' own sound only for a spin that is paid.
void Slot83::PlaySpinSFX() {
  PlaySFX(_sfxSpinButton);
  if (!model->isFreeSpin.Get() && model->respin < 1 && _prevRespinCnt < 1) {
    VeskSlotMachine::PlaySpinSFX();
  }
}

// ---- The reels' stops

void Slot83::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  CheckScatter(reelIndex, GetScatterCountSelectedReel(reelIndex));
  HasCoinInReel(reelIndex);
}

// A reel's own scatters count too, so that the whole landing reel is weighed before the first of
// them lights.
int Slot83::GetScatterCountSelectedReel(int reelIndex) const {
  int count = 0;
  for (int r = 0; r <= reelIndex && r < m_ReelController->GetCount(); ++r) {
    const Reel& reel = m_ReelController->GetReel(r);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) count += reel.GetSymbol(row).scatter;
  }
  return count;
}

std::optional<int> Slot83::ScatterWaitSound(int reelIndex, int scattersSoFar) {
  // The even reels ask for as many scatters as could lead to three.
  if (reelIndex % 2 == 0 && scattersSoFar <= reelIndex / 2) return std::nullopt;
  return reelIndex / 2;
}

void Slot83::CheckScatter(int reelIndex, int count) {
  if (ScatterWaitSound(reelIndex, count)) HasScatterInReel(reelIndex);
}

// The reel's lowest scatter waits for the next.
void Slot83::HasScatterInReel(int reelIndex) {
  const int sound = reelIndex / 2;
  const Reel& reel = m_ReelController->GetReel(reelIndex);
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    Symbol& symbol = reel.GetSymbol(row);
    if (!symbol.scatter) continue;
    if (sound < std::ssize(_sfxScatterWait)) PlaySFX(_sfxScatterWait[sound]);
    symbol.SetState(SymbolState::ETC_1);
    return;
  }
}

void Slot83::HasCoinInReel(int reelIndex) {
  const Reel& reel = m_ReelController->GetReel(reelIndex);
  bool found = false;
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    Symbol& symbol = reel.GetSymbol(row);
    if (symbol.ID() != SYMBOL_COIN) continue;
    symbol.SetState(SymbolState::HIT);
    found = true;
  }
  if (!found) return;
  PlaySFX(_sfxCoinWait);
  Bounce();
}

// The first landing coin ends the intro for the visit; a bounce under way is not restarted.
void Slot83::Bounce() {
  if (_introAnim) _introAnim->SetEnabled(false);
  if (_isBouncing || _CurveTargetTrasforms.empty() || !_CurveTargetTrasforms.front()) return;
  _isBouncing = true;
  MoveYTo(_CurveTargetTrasforms.front(), kBounceHeight, kBounceSeconds)
      .Ease(_CurveBounceEase)
      .OnComplete({this, [this] { _isBouncing = false; }});
}

// ---- Modes

void Slot83::OnChangeMode(const std::string& mode) {
  const char* lines = nullptr;
  if (mode == normalMode) {
    PlayNormalBGM();
    lines = kLinesNormal;
  } else if (mode == freespinMode) {
    PlayFreespinBGM();
    lines = kLinesNormal;
  } else if (mode == BONUS_MODE) {
    PlayFreespinBGM();
    lines = kLinesRespin;
  }
  if (!lines) return;
  for (const Ref<Text>& label : _lineTextArr) {
    if (label) label->SetText(lines);
  }
}

// ---- After a run

// The scatters that were put back light again and again, without a sound.
Routine Slot83::ShowScatterSymbolsMute() {
  ResetSymbols(/*hideHighlightSymbols=*/false);
  ShowHighlightPanel();
  _loopScatterCoroutine.Start(*this, ScatterCells());
  co_await NextFrame();
}

// ---- The board of the coin respin

void Slot83::ShowRespinReels(bool respinOnly) {
  for (int r = kRespinReels; r < m_ReelController->GetCount(); ++r) {
    m_ReelController->GetReel(r).GetNode().SetActive(!respinOnly);
  }
}

void Slot83::FillRespinReelsWithCoins() {
  for (int r = 0; r < kRespinReels && r < m_ReelController->GetCount(); ++r) {
    Reel& reel = m_ReelController->GetReel(r);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) reel.SetSymbol(row, SYMBOL_COIN);
  }
}

}  // namespace lumora
