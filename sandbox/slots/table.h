#pragma once

#include <optional>

#include "sandbox/core/call.h"
#include "sandbox/slots/run.h"

namespace lumora::sandbox {

// The player of a request at one game: turns runs into answers and keeps the books of both.
class Table {
 public:
  // Refuses a kind that is no game.
  Table(Call& call, int64_t kind);

  const Game& GetGame() const { return m_game; }
  // The run that an earlier answer left unfinished.
  std::optional<Run>& OpenRun() { return m_run; }

  // Refuses a line bet that the game does not offer.
  Coins CheckedBet(int64_t lineBet) const;
  // The keys that the answer to a bet and every result have in common.
  Json Display(Coins lineBet);

  enum class Stake {
    Paid,
    PaidAhead,  // A plain spin that nobody has asked for yet.
    Gifted,
  };
  // Both write "gameServer" and the features' side data into the call's answer.
  void StartRun(const Round& round, Coins lineBet, Stake stake);
  void ContinueRun();
  // What the run has held back is lost.
  void DropRun();

  // Books what any slot request may report: answers the client threw away, and predefined spins.
  void SettleReports();

 private:
  void Deal(Coins paid, bool sentAhead);
  void Record(const Run::Answer& answer);
  void Void(const std::string& firstUuid);
  uint64_t NextTimeStamp(bool sentAhead);

  Call& m_call;
  const Game& m_game;
  Json& m_state;
  std::optional<Run> m_run;
};

}  // namespace lumora::sandbox
