#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/scenes/slot_host.h"
#include "app/framework/scenes/vesk_scene.h"
#include "platform/routines/signal.h"
#include "slot/app/scene/win_thresholds.h"
#include "slot/engine/machine/slot_handler.h"
#include "slot/engine/model/slot_data_info.h"

namespace lumora {

class SlotInfo;
class SlotKeyboardControl;
class SlotModel;
class SlotSpin;
class SlotUI;
class WaitForHTTPReq;
struct SpinOrder;

// Runs the scene "Slot": loads and enters one game at a time, and is its machine's port to the
// server, the wallet and the common popups. docs/slot-scene.md follows a visit from start to end.
class SlotScene : public VeskScene, public ISlotHandler, public SlotHost {
 public:
  SlotScene();
  ~SlotScene() override;

  // None in another scene.
  static Ref<SlotScene> Current() { return GetScene<SlotScene>(); }
  // None while no game is loaded.
  static Ref<SlotMachine> currentSlotMachine();
  // The machine waits for a spin's result, and the game cannot be left.
  static bool waitingServerResponse();

  bool IsLoadedSlot() const { return m_isLoadedSlot; }
  SlotState CurrentState() const { return _currentState; }
  // The class of the win that `IsBigWin` was asked about last.
  WinType LatestWinType() const { return _latestWinType; }
  WinType DetermineWinType(Coins winCoin, Coins totalBet) const;

  // The lobby button and the back key.
  void ExitSlotScene();
  // Spins, or stops.
  void PressedSpaceBar();
  // Reports a failure, also one without a message, and takes the player back to the lobby.
  void RequestError(const std::string& message, int code);
  // Reports the last spin to the server if it was slow.
  void CheckSpinLatency();
  void DoResultState();

  // ---- VeskScene

  void StartScene() override;
  void SceneLoadingComplete() override;
  void LeaveScene() override;
  void ClearScene() override;

  // ---- SlotHost

  std::shared_ptr<WaitForScene> MoveSlot() override;
  Ref<SlotMachine> RunningMachine() const override { return m_machine; }

  // ---- ISlotHandler

  void RequestSlotEnter(int kind, AnswerCallback callback) override;
  void RequestSlotBet(int kind, int lines, Coins bet, AnswerCallback callback) override;
  void RequestSlotSpin(const SpinRequest& request, AnswerCallback callback) override;
  void RequestSlotNext(const SpinRequest& request, const RunProgress& progress,
                       AnswerCallback callback) override;
  void RequestSlotChoice(int choice, const SpinRequest& request, AnswerCallback callback) override;
  // The server has no such request: the callback gets no answer.
  void RequestSlotSelect(int select, const SpinRequest& request, AnswerCallback callback) override;
  void RequestSlotLeave() override;
  void RequestSlotGiveUp(int kind, Coins lineBet, AnswerCallback callback) override;

  bool CheckCoin(Coins totalBet) override;
  bool PayCoin(Coins totalBet) override;
  void EarnCoin(Coins totalWinCoin) override;
  void MoreCoin() override;
  bool IsBigWin(Coins winCoin, Coins totalBet) override;
  void Share(const std::string& /*value*/) override {}

  void OpenCommonBigwinPopup(Coins winCoin, Coins currentLinebet, int lines,
                             Callback<> onCloseCallback) override;
  void OpenCommonJackpotPopup(Coins winCoin, Coins currentLinebet, int lines,
                              Callback<> onCloseCallback) override;
  // There is no such popup: it calls back at once.
  void OpenCommonEpicwinPopup(Coins winCoin, Coins currentLinebet, int lines,
                              Callback<> onCloseCallback) override;
  void OpenCommonCoinUpPopup(Coins winCoin, Coins currentLinebet, bool sound, SoundClip bgmAudio,
                             SoundClip winCountAudio, Callback<> onCloseCallback,
                             std::optional<float> duration) override;
  void OpenCommonFreespinResultPopup(Coins winCoin, Callback<> onCloseCallback) override;

  void OnStateChange(SlotState state) override;
  void OnExit() override;
  void OnSlotFailure(const std::string& message) override;

 protected:
  void OnCreate() override;
  Routine PrepareSceneCoroutine() override;
  virtual void InitSlotInfo();

  Ref<SlotMachine> m_machine;  // One that is set before the start takes the place of the bundle's.

 private:
  // ---- Loading, in slot_scene.cpp. A step that fails has told the player, and gives false.

  Routine PrepareGame(bool moving);
  Task<bool> LoadSlotAssetBundle();
  Task<bool> InitSlotModel();
  void ParseEnterData(const Json& enterData);
  void InitPrefetchSpin();
  bool CreateMachine();
  void EnterSlot();
  void StartPlay();
  void ClearSlot();
  void PrepareError(const std::string& message, int code);
  void LoadError(const std::string& message, int code);
  void ReturnToLobby();
  Routine LoadLobbyOnceLeft();
  Wait UntilLeft() const;

  // ---- Requests, in slot_scene_requests.cpp

  void RequestResult(const SpinOrder& order, AnswerCallback callback);
  Routine ChangeBet(int kind, int lines, Coins bet, AnswerCallback callback);
  Routine GiveUp(AnswerCallback callback);
  Routine RequestAllin();
  Wait UntilNoSpinInFlight() const;
  void CancelRequests();

  // ---- Play, in slot_scene_play.cpp

  bool IsGiftedGame() const;
  void SetState(SlotState state);
  void OnIdle();
  void InterruptForServerPopups();
  void OnActivateHandler(WaitForHTTPReq& request);
  Routine InterludeEndResultCoroutine();
  // Lets the win box count along with a popup.
  Callback<float> CountAlong(Coins winCoin);

  Ref<SlotInfo> _slotInfo;
  std::optional<SlotDataInfo> _slotDataInfo;
  std::unique_ptr<SlotModel> _model;
  // The last game's. Its machine and displays still refer to it while they are being destroyed.
  std::unique_ptr<SlotModel> m_retiredModel;
  Json _enterData;
  std::optional<Json> _startBetJsonData;     // For the machine's first bet.
  std::optional<std::string> _errorMessage;  // Set once loading has failed.
  WinThresholds _winMultipleDic;

  Ref<SlotUI> _ui;
  Ref<SlotKeyboardControl> _keyboard;
  Ref<SlotSpin> _slotSpin;

  WinType _latestWinType = WinType::NORMAL;
  SlotState _currentState = SlotState::IdleState;
  SlotState _lastState = SlotState::IdleState;
  bool _betSuceess = false;
  bool m_isLoadedSlot = false;
  bool m_isPlaying = false;  // From the machine's start until the game is left.
  bool m_waitingServerResponse = false;
  std::optional<Signal> m_left;  // The last leave has settled what there was to settle.
};

}  // namespace lumora
