#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/routines/routine.h"
#include "slot/engine/machine/slot_handler.h"

namespace lumora {

// `base` with the members of `changes`, a JSON object without its braces. Null removes a member.
Json WithMembers(Json base, const std::string& changes);
// The counters and totals that every spin answer carries, all zero, and no pays.
Json SpinAnswerMembers();

// Stands in for the slot scene and the slot screen. It answers spins from a script, keeps a wallet,
// and writes down what the machine asks for, as lines such as "pay 30" and "state SpinState".
class ScriptedHandler : public Object, public ISlotHandler, public ISlotUiHandler {
 public:
  static constexpr int kBigWinMultiple = 10;
  static constexpr float kLatency = 0.1f;
  static constexpr float kPopupSeconds = 1;

  // Queues a spin answer: `SpinAnswerMembers`, then `plainSpin`, with these members, and a new
  // "ts" unless they have one.
  void Script(const std::string& members = "");
  Json MakeAnswer(const std::string& members = "");
  void ScriptEmptyAnswer() { m_script.emplace_back(); }
  // Answers, late, the last request that found the script empty.
  void AnswerWaiting(const std::string& members = "");

  void Note(std::string line) { m_log.push_back(std::move(line)); }
  // The lines since the last call. Given first words, only the lines that begin with one of them.
  std::vector<std::string> TakeLog(const std::vector<std::string>& firstWords = {});

  Json enterAnswer;
  Json plainSpin;
  Json giveUpAnswer;       // Null: the player stays.
  std::string betMembers;  // Added to every bet answer.
  Coins coins = 1000;
  std::optional<float> lastCoinUpDuration;  // As the last coin popup was asked to close after.

  void RequestSlotEnter(int kind, AnswerCallback callback) override;
  void RequestSlotBet(int kind, int lines, Coins bet, AnswerCallback callback) override;
  void RequestSlotSpin(const SpinRequest& request, AnswerCallback callback) override;
  void RequestSlotNext(const SpinRequest& request, const RunProgress& progress,
                       AnswerCallback callback) override;
  void RequestSlotChoice(int choice, const SpinRequest& request, AnswerCallback callback) override;
  void RequestSlotSelect(int select, const SpinRequest& request, AnswerCallback callback) override;
  void RequestSlotLeave() override { Note("request leave"); }
  void RequestSlotGiveUp(int kind, Coins lineBet, AnswerCallback callback) override;

  bool CheckCoin(Coins totalBet) override { return coins >= totalBet; }
  bool PayCoin(Coins totalBet) override;
  void EarnCoin(Coins totalWinCoin) override;
  void MoreCoin() override { Note("offer coins"); }
  bool IsBigWin(Coins winCoin, Coins totalBet) override {
    return winCoin >= totalBet * kBigWinMultiple;
  }
  void Share(const std::string& value) override { Note("share " + value); }

  void OpenCommonBigwinPopup(Coins winCoin, Coins, int, Callback<> onClose) override;
  void OpenCommonJackpotPopup(Coins winCoin, Coins, int, Callback<> onClose) override;
  void OpenCommonEpicwinPopup(Coins winCoin, Coins, int, Callback<> onClose) override;
  void OpenCommonCoinUpPopup(Coins winCoin, Coins, bool, SoundClip, SoundClip, Callback<> onClose,
                             std::optional<float> duration) override;
  void OpenCommonFreespinResultPopup(Coins winCoin, Callback<> onClose) override;

  void OnStateChange(SlotState state) override;
  void OnExit() override { Note("exit"); }
  void OnSlotFailure(const std::string& message) override { Note("failure " + message); }

  void OnFreespinActive(bool value) override;  // Written down only when it changes.
  void OnFreespinProgress(int current, int total) override;
  void OnBetActive(bool) override {}
  void OnBetChange(Coins value) override;
  void OnTopUiActive(bool, float) override {}
  void OnBottomUiActive(bool, float) override {}
  void OnWinSpin(Coins value, float duration) override;
  void StopButtonInteractable(bool) override {}
  void SpinButtonInteractable(bool) override {}

 private:
  // A request that finds the script empty is answered only by `AnswerWaiting`.
  void Answer(const std::string& request, AnswerCallback callback);
  Routine Deliver(Json answer, AnswerCallback callback);
  Routine ShowPopup(std::string name, Coins amount, Callback<> onClose);

  std::deque<Json> m_script;
  AnswerCallback m_waiting;
  std::vector<std::string> m_log;
  int m_lastTimeStamp = 0;
  bool m_showsFreeSpins = false;
};

}  // namespace lumora
