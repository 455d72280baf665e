#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/motion/curve_motion.h"
#include "framework/pools/object_pool.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "games/slot83/slot83_wheel_info.h"
#include "platform/tweens/curve.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/scatter_loop.h"
#include "slot/kit/effects/flights.h"
#include "slot/kit/runs/run_board.h"

namespace lumora {

class Animator;
class Slot83_BonusHUD;
class Slot83_JackpotHUD;
class Slot83_ReelHUD;
class Text;

// Moonlit Mint: three moons turn the prize wheel, whose sixteen segments pay coins, start free
// spins or start the coin respin. In the coin respin only the first three reels turn, twelve
// times; every coin that lands there flies into the meter, and the number of coins in the meter
// names the jackpot (Minor from 5, Major from 9, Mega from 14, Grand at 18) that the server pays
// when the respins are over.
class Slot83 : public SetsRunBoardAside<VeskSlotMachine> {
 public:
  static constexpr int SYMBOL_COIN = 1024;

  // Also the index of the jackpot's amount in `progs`.
  enum class JackpotType { NONE = -1, Grand = 0, Mega = 1, Major = 2, Minor = 3 };

  // Off the paylines: a jackpot's pay, and the wheel's.
  static constexpr int kJackpotLine = -3;
  static constexpr int kWheelLine = -4;

  // The respins are reels 0 to 2; reels 3 and 4 are hidden meanwhile.
  static constexpr int kRespinReels = 3;
  static constexpr ReelFlags kRespinReelFlag = 0b111;

  static constexpr char POPUP_FREE_START[] = "Slot83_FreeStartPopup";
  static constexpr char POPUP_FREE_END[] = "Slot83_FreeEndPopup";
  static constexpr char POPUP_FREE_RETRIGGER[] = "Slot83_FreeMorePopup";
  static constexpr char POPUP_BONUS_START[] = "Slot83_BonusStartPopup";
  static constexpr char POPUP_WHEEL_POPUP[] = "Slot83_WheelPopup";
  static constexpr char POPUP_JACKPOT[] = "Slot83_JackpotPopup";
  static constexpr char MOVE_COIN[] = "Slot83_MoveCoin_1";
  static constexpr char BONUS_MODE[] = "respin";
  // The respin count that starts a coin respin, and the respins that it shows in all.
  static constexpr int NUM_RESPIN = 12;

  void Bind(Binder& b) override;

  using VeskSlotMachine::Spin;
  void Spin(SpinOptions options) override;

  // The jackpot that the result's line -3 pays name among the model's `progs`.
  JackpotType GetJackpotType() const;
  // The first line -3 pay's coins, 0 without one.
  Coins GetJackpotCoin() const;
  // The result's own amount of a jackpot; 0 for none.
  Coins GetJackpotCoin(JackpotType type) const;
  // The won jackpot's new amount, from the pay's `prog`, in a new list in the model.
  void UpdateJackpotProgressNumber();

  // Shows or hides the objects that the wheel covers.
  void SetActiveOnWheel(bool value);

  const WheelInfo& wheelInfo() const { return _wheelInfo; }
  int prevRespinCount() const { return _prevRespinCnt; }
  bool isRespinStart() const { return _isRespinStart; }
  bool isRespinEnd() const { return _isRespinEnd; }
  bool hasCoin() const { return _hasCoin; }

  // Which reel-stop sound entry plays, or none: reels 1 and 3 with any scatter, reel 0 with one,
  // reel 2 with two on reels 0 to 2, reel 4 with three on all five.
  static std::optional<int> ScatterWaitSound(int reelIndex, int scattersSoFar);

 protected:
  void OnCreate() override;
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;

  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  void ResetShownWin() override;
  void PlaySpinSFX() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnChangeMode(const std::string& mode) override;

  Routine ResultState() override;
  Routine FreespinCoroutine(SpinResult spinData) override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupOpening(RunPopupKind kind) override;
  Routine OpenExtraPopup() override;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;
  using VeskSlotMachine::FreeSpinsResultPopupCoroutine;
  Routine ShowScatterSymbolsMute() override;

  Routine RespinCoroutine(SpinResult spinData) override;
  Routine OpenRespinPopup() override;
  void HandlingReentryRespin() override;

 private:
  // ---- The board
  void InitObjPool();
  void ShowRespinReels(bool respinOnly);
  void FillRespinReelsWithCoins();
  int GetScatterCountSelectedReel(int reelIndex) const;
  void CheckScatter(int reelIndex, int count);
  void HasScatterInReel(int reelIndex);
  void HasCoinInReel(int reelIndex);
  void Bounce();

  // ---- The result
  Routine ShowWheelCoins(SpinResult result);
  // Closes a wheel popup that is still open, and waits for it to go.
  Routine CloseLeftoverWheelPopup();

  // ---- The wheel
  Routine OpenWheelPopup();

  // ---- The coin respin
  void MoveCoinsCoroutine();
  void MoveCoinObjectInSymbol(Symbol& coin);
  Routine RespinEndCoroutine();
  Routine OpenJackpotPopup(JackpotType type, Coins coins);
  using VeskSlotMachine::OpenJackpotPopup;
  const PaylineHitInfo* FirstJackpotPay() const;

  Ref<Slot83_ReelHUD> _reelHUD;
  Ref<Slot83_BonusHUD> _bonusHUD;
  Ref<Slot83_JackpotHUD> _jackpotHUD;
  Ref<Node> _canvas;
  std::vector<Ref<Node>> _inactiveArr;
  std::vector<Ref<Text>> _lineTextArr;
  Curve _CurveBounceEase;
  std::vector<Ref<Node>> _CurveTargetTrasforms;
  Ref<Animator> _introAnim;
  SFXAudioClipInfo _sfxSpinButton;
  std::vector<SFXAudioClipInfo> _sfxScatterWait;
  SFXAudioClipInfo _sfxCoinWait;
  SFXAudioClipInfo _sfxCoinMove;
  SFXAudioClipInfo _sfxCoinCollect;
  SFXAudioClipInfo _sfxAlaram;

  int _prevRespinCnt = 0;
  bool _isRespinStart = false;
  bool _isRespinEnd = false;
  bool _hasCoin = false;
  bool _isBouncing = false;
  Coins _savedTotalFreespinWinCoin = 0;
  WheelInfo _wheelInfo;
  std::optional<ObjectPool<CurveMotion>> _moveObjPool;
  std::optional<Flights> m_coinFlights;  // Made after their pool, and gone before it.
  ScatterLoop _loopScatterCoroutine;     // The scatters lit after a run, until the next spin.
  // The wheel kept the board as it started the coin respin, for the respin's end to put back.
  bool m_boardSavedForRespin = false;
  // The respin was under way as the game was entered: what the wheel kept is on the device alone.
  bool m_respinReentered = false;
};

}  // namespace lumora
