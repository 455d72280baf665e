#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/sound_clip.h"
#include "platform/base/coins.h"
#include "platform/base/json.h"
#include "platform/events/callback.h"
#include "slot/engine/machine/slot_state.h"

namespace lumora {

// Receives the "gameServer" object of an answer, which is null when there is none.
using AnswerCallback = Callback<const Json&>;

// Developer values that travel with a spin. Normal play leaves them empty.
struct SpinDebug {
  Json debug;
  std::vector<int> userDefinedArr;  // A result composed by hand.
};

// What every request of the spin family carries.
struct SpinRequest {
  int kind = 0;
  Coins lineBet = 0;
  int lines = 0;
  bool autoSpin = false;
  SpinDebug developer;
};

// How far a run of free spins or respins has come.
struct RunProgress {
  int respin = 0;
  int nRespinCnt = 0;
  int freeSpinCount = 0;
};

// The machine's port to the server, the wallet and the common popups.
class ISlotHandler {
 public:
  virtual void RequestSlotEnter(int kind, AnswerCallback callback) = 0;
  virtual void RequestSlotBet(int kind, int lines, Coins bet, AnswerCallback callback) = 0;
  // When one of these four fails, the handler reports it and need not call back.
  virtual void RequestSlotSpin(const SpinRequest& request, AnswerCallback callback) = 0;
  virtual void RequestSlotNext(const SpinRequest& request, const RunProgress& progress,
                               AnswerCallback callback) = 0;
  virtual void RequestSlotChoice(int choice, const SpinRequest& request,
                                 AnswerCallback callback) = 0;
  virtual void RequestSlotSelect(int select, const SpinRequest& request,
                                 AnswerCallback callback) = 0;
  virtual void RequestSlotLeave() = 0;
  // The callback gets an answer only when the run was given up.
  virtual void RequestSlotGiveUp(int kind, Coins lineBet, AnswerCallback callback) = 0;

  virtual bool CheckCoin(Coins totalBet) = 0;
  virtual bool PayCoin(Coins totalBet) = 0;
  virtual void EarnCoin(Coins totalWinCoin) = 0;
  virtual void MoreCoin() = 0;  // Offers the player more coins.
  virtual bool IsBigWin(Coins winCoin, Coins totalBet) = 0;
  virtual void Share(const std::string& value) = 0;

  // The machine waits until the callback tells it that the popup has closed.
  virtual void OpenCommonBigwinPopup(Coins winCoin, Coins currentLinebet, int lines,
                                     Callback<> onCloseCallback) = 0;
  virtual void OpenCommonJackpotPopup(Coins winCoin, Coins currentLinebet, int lines,
                                      Callback<> onCloseCallback) = 0;
  virtual void OpenCommonEpicwinPopup(Coins winCoin, Coins currentLinebet, int lines,
                                      Callback<> onCloseCallback) = 0;
  // Without a duration the popup closes itself after the handler's own.
  virtual void OpenCommonCoinUpPopup(Coins winCoin, Coins currentLinebet, bool sound,
                                     SoundClip bgmAudio, SoundClip winCountAudio,
                                     Callback<> onCloseCallback, std::optional<float> duration) = 0;
  virtual void OpenCommonFreespinResultPopup(Coins winCoin, Callback<> onCloseCallback) = 0;

  // Called each time a state's routine is started.
  virtual void OnStateChange(SlotState state) = 0;
  virtual void OnExit() = 0;
  // The machine cannot go on: it was given an answer that it cannot play, or a state ended in a
  // fault. The handler treats this as a failed request.
  virtual void OnSlotFailure(const std::string& message) = 0;

 protected:
  ~ISlotHandler() = default;
};

// The machine's port to the slot screen.
class ISlotUiHandler {
 public:
  virtual void OnFreespinActive(bool value) = 0;
  virtual void OnFreespinProgress(int current, int total) = 0;
  virtual void OnBetActive(bool value) = 0;
  virtual void OnBetChange(Coins value) = 0;  // The total bet.
  virtual void OnTopUiActive(bool value, float duration) = 0;
  virtual void OnBottomUiActive(bool value, float duration) = 0;
  virtual void OnWinSpin(Coins value, float duration) = 0;  // The win to count up to.
  virtual void StopButtonInteractable(bool value) = 0;
  virtual void SpinButtonInteractable(bool value) = 0;

 protected:
  ~ISlotUiHandler() = default;
};

}  // namespace lumora
