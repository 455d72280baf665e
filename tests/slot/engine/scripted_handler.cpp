/*
 * Plays the server, the wallet and the screen for the machine under test. Scripted spin answers
 * wait in a queue; each request for a spin, a next step, a choice or a selection takes the front
 * one and gets it after a short latency, or is parked until `AnswerWaiting` if there is none.
 * Popups close by themselves after a fixed time. Requests, payments and state changes go into a
 * single log, so a test can check their order across all of these roles.
 */
#include "tests/slot/engine/scripted_handler.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/base/enum_names.h"

namespace lumora {

// `base` is taken by value, so the caller's object stays as it was. For example, `"respin": 2,
// "pays": null` sets the one member and removes the other.
Json WithMembers(Json base, const std::string& changes) {
  const Json members = Json::Parse("{" + changes + "}").value();
  for (const auto& [key, value] : members.Members()) {
    if (value.IsNull()) {
      base.Erase(key);
    } else {
      base.Set(key, value);
    }
  }
  return base;
}

void ScriptedHandler::Script(const std::string& members) {
  m_script.push_back(MakeAnswer(members));
}

// What every spin answer of the server carries, under what a test gives.
Json SpinAnswerMembers() {
  return JsonObject{{"freegame", 0}, {"freekind", 0}, {"freespin", 0},      {"freeindx", 0},
                    {"respin", 0},   {"totwin", 0},   {"pays", JsonArray{}}};
}

// Later layers win: the zero counters, then `plainSpin`, then the time stamp, then `members`. The
// stamp is drawn when the answer is made, so scripted answers are numbered in the order of
// scripting, not of delivery.
Json ScriptedHandler::MakeAnswer(const std::string& members) {
  Json answer = SpinAnswerMembers();
  for (const auto& [key, value] : plainSpin.Members()) answer.Set(key, value);
  return WithMembers(answer.Set("ts", ++m_lastTimeStamp), members);
}

std::vector<std::string> ScriptedHandler::TakeLog(const std::vector<std::string>& firstWords) {
  // Empties the log before filtering, so lines that the filter drops are gone for the next call as
  // well.
  std::vector<std::string> lines = std::exchange(m_log, {});
  if (firstWords.empty()) return lines;
  std::erase_if(lines, [&](const std::string& line) {
    // A line without a space, such as "exit", counts as one word, because `substr` up to `npos`
    // takes the whole line.
    return std::ranges::count(firstWords, line.substr(0, line.find(' '))) == 0;
  });
  return lines;
}

// Calls back before returning, without latency and without a line in the log, as does the bet
// request below.
void ScriptedHandler::RequestSlotEnter(int, AnswerCallback callback) { callback(enterAnswer); }

void ScriptedHandler::RequestSlotBet(int kind, int, Coins bet, AnswerCallback callback) {
  // Echoes the kind and the bet; `betMembers` can override either.
  callback(WithMembers(JsonObject{{"kind", kind}, {"bet", bet}}, betMembers));
}

void ScriptedHandler::RequestSlotSpin(const SpinRequest& request, AnswerCallback callback) {
  Answer(request.autoSpin ? "auto spin" : "spin", callback);
}

void ScriptedHandler::RequestSlotNext(const SpinRequest&, const RunProgress&,
                                      AnswerCallback callback) {
  Answer("next", callback);
}

void ScriptedHandler::RequestSlotChoice(int choice, const SpinRequest&, AnswerCallback callback) {
  Answer(fmt::format("choice {}", choice), callback);
}

void ScriptedHandler::RequestSlotSelect(int select, const SpinRequest&, AnswerCallback callback) {
  Answer(fmt::format("select {}", select), callback);
}

void ScriptedHandler::RequestSlotGiveUp(int, Coins, AnswerCallback callback) {
  Note("request give-up");
  callback(giveUpAnswer);
}

void ScriptedHandler::Answer(const std::string& request, AnswerCallback callback) {
  Note("request " + request);
  if (m_script.empty()) {
    // There is one place for a parked callback, so a further request that finds the script empty
    // takes it over.
    m_waiting = std::move(callback);
    return;
  }
  // `Deliver` has its own copy of the answer in its parameters, so the queue's front can be popped
  // while the routine still waits.
  StartRoutine(*this, Deliver(m_script.front(), callback));
  m_script.pop_front();
}

void ScriptedHandler::AnswerWaiting(const std::string& members) {
  // The place is cleared before the callback runs, so the callback can make a new request that
  // parks in its turn. If nothing waits, no answer is made and no time stamp is used.
  if (const AnswerCallback waiting = std::exchange(m_waiting, {})) waiting(MakeAnswer(members));
}

// The parameters are values because the routine goes on after its caller has returned; references
// could dangle across the wait.
Routine ScriptedHandler::Deliver(Json answer, AnswerCallback callback) {
  co_await Seconds(kLatency);
  callback(answer);
}

// Does not look at the balance, which is the job of `CheckCoin`; called without that check, it can
// take `coins` below zero.
bool ScriptedHandler::PayCoin(Coins totalBet) {
  Note(fmt::format("pay {}", totalBet));
  coins -= totalBet;
  return true;
}

void ScriptedHandler::EarnCoin(Coins totalWinCoin) {
  Note(fmt::format("earn {}", totalWinCoin));
  coins += totalWinCoin;
}

void ScriptedHandler::OpenCommonBigwinPopup(Coins winCoin, Coins, int, Callback<> onClose) {
  StartRoutine(*this, ShowPopup("big win", winCoin, onClose));
}

void ScriptedHandler::OpenCommonJackpotPopup(Coins winCoin, Coins, int, Callback<> onClose) {
  StartRoutine(*this, ShowPopup("jackpot", winCoin, onClose));
}

void ScriptedHandler::OpenCommonEpicwinPopup(Coins winCoin, Coins, int, Callback<> onClose) {
  StartRoutine(*this, ShowPopup("epic win", winCoin, onClose));
}

void ScriptedHandler::OpenCommonCoinUpPopup(Coins winCoin, Coins, bool, SoundClip, SoundClip,
                                            Callback<> onClose, std::optional<float> duration) {
  // Kept for tests to read; the popup itself still closes after `kPopupSeconds`.
  lastCoinUpDuration = duration;
  StartRoutine(*this, ShowPopup("coins", winCoin, onClose));
}

void ScriptedHandler::OpenCommonFreespinResultPopup(Coins winCoin, Callback<> onClose) {
  StartRoutine(*this, ShowPopup("free spins won", winCoin, onClose));
}

Routine ScriptedHandler::ShowPopup(std::string name, Coins amount, Callback<> onClose) {
  Note(fmt::format("popup {} {}", name, amount));
  co_await Seconds(kPopupSeconds);
  // Noted before the callback, so whatever the machine logs in response comes after it.
  Note("popup closed");
  onClose();
}

void ScriptedHandler::OnStateChange(SlotState state) {
  Note(fmt::format("state {}", EnumName(state)));
}

void ScriptedHandler::OnFreespinActive(bool value) {
  // The exchange stores the new value and yields the old one, so repeated calls with the same
  // value write a single line. The flag starts as false, so a first call with false writes
  // nothing.
  if (std::exchange(m_showsFreeSpins, value) != value) Note(value ? "counter on" : "counter off");
}

void ScriptedHandler::OnFreespinProgress(int current, int total) {
  Note(fmt::format("counter {}/{}", current, total));
}

void ScriptedHandler::OnBetChange(Coins value) { Note(fmt::format("bet {}", value)); }

void ScriptedHandler::OnWinSpin(Coins value, float duration) {
  // A win of 50 without a duration is logged as "win 50 at once", and with one as "win 50"; the
  // length itself is not logged.
  Note(fmt::format("win {}{}", value, duration == 0 ? " at once" : ""));
}

}  // namespace lumora
