#pragma once

#include <optional>
#include <vector>

#include "sandbox/slots/dealt_round.h"
#include "sandbox/slots/outcome.h"

namespace lumora::sandbox {

// A round in progress, from the spin that starts it to its last answer. It knows nothing of
// players: it deals the answers and says when their wins are due.
class Run {
 public:
  struct Answer {
    Json result;  // The keys of "gameServer" that the round decides.
    Coins win = 0;
    Coins due = 0;  // To be booked now: this win, the wins held back for the end, or nothing.
    bool isFreeSpin = false;
    bool startsFreeSpins = false;
    std::optional<int> gauge;
    std::vector<Sight> sights;
    Coins winBox = 0;  // What the WIN box shows once this answer has been told.
  };

  Run(const Game& game, const Round& round, Coins lineBet);

  Json Save() const;
  // None when nothing was saved, or the game no longer has such a round.
  static std::optional<Run> Restore(const Game& game, const Json& saved);

  const Round& GetRound() const { return *m_round; }
  Coins LineBet() const { return m_lineBet; }
  int Answers() const { return m_counters.answers; }
  const std::vector<int>& Choices() const { return m_choices; }
  bool AwaitsChoice() const;
  bool IsOver() const { return Answers() > 0 && !m_counters.OwesSpins() && !AwaitsChoice(); }

  // False when that is not one of the choices on offer.
  bool Choose(int choice);
  // Deals the next answer. The run must neither be over nor await a choice.
  Answer Play(Chance& chance);
  // The keys of the enter answer from which the client takes the run up again.
  Json ReentryData() const;

 private:
  std::string Mode() const;
  Json Progress() const;
  uint64_t ValueOf(const Term& term, const Step& step, const Outcome& outcome) const;
  void AddSights(const std::vector<PlannedSight>& planned, const Step& step, const Outcome& outcome,
                 std::vector<Sight>& sights, bool endRun = false) const;
  Coins WinBoxAfter(const Step& step, const Outcome& outcome, bool isInRun) const;

  const Game* m_game;
  const Round* m_round;
  const Script* m_script;
  Coins m_lineBet;
  std::vector<int> m_choices;
  size_t m_step = 0;
  Counters m_counters;
  int m_freeKind = 0;
  bool m_inFreeSpins = false;
  Coins m_total = 0;  // As the client counts it.
  Coins m_held = 0;
  Coins m_winBox = 0;  // What the WIN box shows after the last answer.
  Board m_lastBoard;
  Json m_enterExtras;
  Json m_told;  // The counters of the last result as it was sent.
};

}  // namespace lumora::sandbox
