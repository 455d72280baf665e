#pragma once

#include <array>
#include <optional>
#include <vector>

#include "framework/motion/curve_motion.h"
#include "framework/pools/object_pool.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "games/slot85/slot85_wheel_info.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/engine/machine/win_amounts.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/kit/board/scatter_loop.h"
#include "slot/kit/board/symbol_relay.h"

namespace lumora {

class Slot85_ProgressiveHUD;
class Slot85_WildParticleController;

// The flying coin: the shared arc mover, whose curve values the design clamps to -2..2.
class Slot85_CurveMotion final : public CurveMotion {
 public:
  Slot85_CurveMotion() {
    MIN_CURVE = -2;
    MAX_CURVE = 2;
  }
};

// Lantern Koi Garden: coins that land fly into the progressive; a pick board of twelve coins finds
// three alike; three or more scatters turn the prize wheel once for each of the server's turns,
// each with its coins and multiplier or free spins. The reels stop on a steady beat until two
// scatters show, and then one after the other.
class Slot85 final : public VeskSlotMachine {
 public:
  using WheelInfo = slot85::WheelInfo;
  static constexpr int SYMBOL_COIN = 4096;
  static constexpr int SYMBOL_WILD = 8192;
  static constexpr int SYMBOL_SCATTER_ID = 16384;
  static constexpr int kReels = 5;
  static constexpr int kRows = 4;  // A full reel of wilds is four.
  static constexpr int kLongWildRun = 10;
  static constexpr float JACKPOT_CHOICE_AUTO_CLOSE_TIME = 300;
  static constexpr char MOVE_COIN[] = "Slot85_MoveCoin";
  static constexpr char POPUP_FREE_START[] = "Slot85_FreespinIntro";
  static constexpr char POPUP_FREE_END[] = "Slot85_FreespinResult";
  static constexpr char POPUP_FREE_RETRIGGER[] = "Slot85_FreespinMore";
  static constexpr char POPUP_WHEEL_POPUP[] = "Slot85_WheelPopup";
  static constexpr char POPUP_PICK_POPUP[] = "Slot85_PickPopup";
  static constexpr float _delayedCoinTime = 0.1f;

  void Bind(Binder& b) override;

  using VeskSlotMachine::Spin;
  void Spin(SpinOptions options) override;

  // Scatters in the result's columns, all of them or 0 to `reelIndex`.
  int GetScatterCount() const;
  int GetScatterCountSelectedReel(int reelIndex) const;
  int GetWildCountInReel(int reelIndex) const;
  // Whether a landing scatter sounds and lights: while three are still possible.
  static bool ScatterWaits(int reelIndex, int scattersSoFar);
  // The pick board's outcomes: the kind that reaches three first.
  static bool IsPickOutcome(int kind) { return kind >= 1 && kind <= 4; }

  // The spin's amounts in the win box and over the reels: the pick's pay counted once, and in a
  // run the run's total (which the result lowered by the wheel's coins) with this spin's share of
  // it taken out once and its amount put in.
  static WinAmounts WinShownOf(const SpinResult& result, ResultWincoinsType type, Coins bonusCoin,
                               Coins wheelCoin, std::optional<Coins> runTotal);

  // ---- The coins and the wild reels
  // The sum of the result's `extras`: what its coins add to the progressive.
  Coins GetProgressiveCoin() const;
  void MoveCoinObjectInSymbol(Vec3 fromPos, Ref<Symbol> coinSymbol);
  void WildTrigger(int reelIndex, int stripIndex);
  static int GetWildSeqLength(const ReelStrips& strip, int currentIndex);

  const WheelInfo& wheelInfo() const { return _wheelInfo; }
  bool isEnterPickPopup() const { return _isEnterPickPopup; }
  bool hasCoinSym() const { return _hasCoinSym; }
  const Ref<Slot85_ProgressiveHUD>& progressiveHUD() const { return _progressiveHUD; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownStartHandler(int reelIndex, Reel& reel) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  WinDisplay WinDisplayFor(const SpinResult& result) override;
  WinAmounts WinAmountsOf(const SpinResult& result) const override;
  Routine FreespinCoroutine(SpinResult spinData) override;
  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;
  using VeskSlotMachine::FreeSpinsResultPopupCoroutine;
  Routine ShowScatterSymbolsMute() override;

 private:
  void InitObjects();
  void InitObjPool();
  void ResetParticles();
  bool HasScatterInReel(int reelIndex);
  bool InFreeSpinsAfterTheFirst() const;

  Routine ShowCoinTrigger();
  Routine MoveCoinObjectCoroutine(Vec3 fromPos, Ref<Symbol> coinSymbol);
  Routine BonusCoroutine();
  Routine WheelCoroutine();

  Ref<Slot85_ProgressiveHUD> _progressiveHUD;
  Vec2 _offsetVec{0, 0};
  std::vector<Ref<Slot85_WildParticleController>> _particleArr;
  std::vector<SFXAudioClipInfo> _sfxScatterWaits;
  SFXAudioClipInfo _sfxWildFreeWait, _sfxCoinWait, _sfxCoinCollect, _sfxAlarm, _sfxRandWild;

  WheelInfo _wheelInfo;
  bool _hasWheel = false;
  bool _hasBonus = false;
  bool _hasCoinSym = false;
  bool _isEnterPickPopup = false;
  std::optional<ObjectPool<Slot85_CurveMotion>> _moveObjPool;
  ScatterLoop _loopScatterCoroutine;
  Coins _savedTotalFreespinWinCoin = 0;
  std::array<bool, kReels> _particleBoolArr{};
};

// Stops the reels on a steady beat: each reel's delay starts once the one before has been told to
// stop. Once two scatters show, each waits for the one before to land, as the engine's does.
class Slot85_ReelController final : public ReelController {
 public:
  void Init() override;

 protected:
  Routine WaitForLanding(int reelIndex) override;

 private:
  Ref<Slot85> _slot;
};

// On the coin symbol: lit for collection, it sends a coin flying to the progressive.
class Slot85_CoinSymbolTrigger final : public SymbolStateSender<Slot85> {
 public:
  Slot85_CoinSymbolTrigger() { state = SymbolState::ETC_4; }

 protected:
  void Send(Slot85& machine, Symbol& symbol, SymbolParam param) override;
};

// On the wild symbol: as a spinning reel takes it, the machine looks for a long run of wilds.
class Slot85_WildSymbolTrigger final : public Component {
 protected:
  void OnCreate() override;

 private:
  void OnChangeReel(int reelIndex);

  Ref<Slot85> _slot;
  Ref<Symbol> _symbol;
};

// A reel's short effect of wilds, shown for `_lifeTime` seconds.
class Slot85_WildParticleController final : public Component {
 public:
  void Bind(Binder& b) override;

  void Show();
  // Restarts it even while it shows.
  void ShowForce();
  void Hide();
  bool IsDead() const;

 protected:
  void OnDeactivate() override;

 private:
  Routine Life();

  Ref<Node> _target;
  float _lifeTime = 1;
  RoutineHandle _life;
};

}  // namespace lumora
