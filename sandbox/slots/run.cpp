#include "sandbox/slots/run.h"

#include <utility>

#include "sandbox/core/json_tools.h"

namespace lumora::sandbox {
namespace {

// The values of "freegame".
enum FreeGame { kNoFreeGame = 0, kFreeSpins = 1, kChoicePending = 2 };

// What the enter answer repeats of a run's last result.
constexpr const char* kToldCounters[] = {"freegame", "freekind", "freespin", "freeindx", "respin"};

}  // namespace

Run::Run(const Game& game, const Round& round, Coins lineBet)
    : m_game(&game), m_round(&round), m_script(&round.script), m_lineBet(lineBet) {}

Json Run::Save() const {
  return JsonObject{{"round", m_round->name},
                    {"lineBet", m_lineBet},
                    {"choices", m_choices},
                    {"step", m_step},
                    {"answers", m_counters.answers},
                    {"freeSpins", m_counters.freeSpins},
                    {"freeIndex", m_counters.freeIndex},
                    {"respinPending", m_counters.respinPending},
                    {"freeKind", m_freeKind},
                    {"inFreeSpins", m_inFreeSpins},
                    {"total", m_total},
                    {"winBox", m_winBox},
                    {"held", m_held},
                    {"lastBoard", m_lastBoard},
                    {"enterExtras", m_enterExtras},
                    {"told", m_told}};
}

std::optional<Run> Run::Restore(const Game& game, const Json& saved) {
  const Round* round = game.FindRound(saved["round"].AsString());
  if (!round) return std::nullopt;
  Run run(game, *round, saved["lineBet"].AsInt());
  for (const Json& choice : saved["choices"].Items()) {
    run.m_choices.push_back(IntOf(choice));
    run.m_script = run.m_script->Branch(IntOf(choice));
    if (!run.m_script) return std::nullopt;
  }
  run.m_step = saved["step"].AsInt();
  run.m_counters = {.answers = IntOf(saved["answers"]),
                    .freeSpins = IntOf(saved["freeSpins"]),
                    .freeIndex = IntOf(saved["freeIndex"]),
                    .respinPending = saved["respinPending"].AsBool()};
  run.m_freeKind = IntOf(saved["freeKind"]);
  run.m_inFreeSpins = saved["inFreeSpins"].AsBool();
  run.m_total = saved["total"].AsInt();
  run.m_winBox = saved["winBox"].AsInt();
  run.m_held = saved["held"].AsInt();
  for (const Json& symbol : saved["lastBoard"].Items()) run.m_lastBoard.push_back(IntOf(symbol));
  run.m_enterExtras = saved["enterExtras"];
  run.m_told = saved["told"];
  if (run.IsOver()) return std::nullopt;
  return run;
}

bool Run::AwaitsChoice() const {
  return !m_script->branches.empty() && m_step >= m_script->spins.size();
}

bool Run::Choose(int choice) {
  const Script* branch = AwaitsChoice() ? m_script->Branch(choice) : nullptr;
  if (!branch) return false;
  m_choices.push_back(choice);
  m_script = branch;
  m_step = 0;
  m_counters.freeSpins += branch->freeSpins;
  m_freeKind = choice;
  return true;
}

Run::Answer Run::Play(Chance& chance) {
  const Step& step = m_step < m_script->spins.size() ? m_script->spins[m_step] : m_script->rest;
  const Outcome outcome = DealStep(*m_game, step, {m_lineBet, Mode(), m_lastBoard}, chance);
  Answer answer{
      .win = outcome.Win(), .isFreeSpin = m_counters.NextIsFreeSpin(), .gauge = step.gauge};

  ++m_step;
  const bool respinWasPending = m_counters.respinPending;
  m_counters.Count(step);
  m_freeKind = step.freeKind.value_or(m_freeKind);
  m_lastBoard = Overlaid(outcome.board, outcome.overlay);
  m_enterExtras = ExtraValues(*m_game, step.enterExtras.value_or(step.extras), outcome, m_lineBet);

  // The client begins free spins, and their total, only once no respin is pending. A game that
  // credits its respins together pays a respin run that ends by beginning free spins at that last
  // answer: with the run's "totwin" and that answer's win, unless the free spins take that win.
  const bool hasFreeSpins = m_counters.freeSpins > 0 || AwaitsChoice();
  answer.startsFreeSpins = hasFreeSpins && !m_inFreeSpins && !m_counters.respinPending;
  const bool closesRespinRun =
      answer.startsFreeSpins && respinWasPending && m_round->creditRespinsAtEnd;
  const bool endIsTheRuns = closesRespinRun && !m_round->freeSpinsTakeTheRespinEnd;
  if (answer.startsFreeSpins) {
    m_inFreeSpins = true;
    if (!endIsTheRuns) m_total = 0;
  }

  answer.result = Progress();
  answer.result.Set("symn", outcome.board.size())
      .Set("syms", outcome.board)
      .Set("pays", outcome.pays)
      .Set("earn", std::to_string(answer.win));
  if (const auto extras = ExtraValues(*m_game, step.extras, outcome, m_lineBet); !extras.empty()) {
    answer.result.Set("extran", extras.size()).Set("extras", extras);
  }
  answer.result = Merged(answer.result, step.send);
  m_told = JsonObject{};
  for (const char* key : kToldCounters) m_told.Set(key, answer.result[key]);

  m_total += answer.win;
  m_held += answer.win;
  if (IsOver() || endIsTheRuns || !(m_inFreeSpins || m_round->creditRespinsAtEnd)) {
    answer.due = std::exchange(m_held, 0);
  } else if (closesRespinRun) {
    answer.due = m_held - answer.win;
    m_held = answer.win;
  }

  // A result that shows the run's total, or follows its last answer, ends a run of more than one.
  const bool isInRun = m_inFreeSpins || respinWasPending || m_counters.respinPending;
  const bool endsRun = IsOver() && Answers() > 1;
  AddSights(step.see, step, outcome, answer.sights, endsRun);
  if (IsOver()) AddSights(m_script->finally, step, outcome, answer.sights, endsRun);
  m_winBox = answer.winBox = WinBoxAfter(step, outcome, isInRun);
  if (endIsTheRuns) m_total = 0;
  return answer;
}

// The counters are those of the last result as sent, so what a round tells in its place holds: a
// trigger that tells of its spins while the choice is pending still tells of them on entering.
Json Run::ReentryData() const {
  Json data = Merged(Progress(), m_told);
  if (m_enterExtras.Size() > 0) data.Set("extras", m_enterExtras);
  return data;
}

std::string Run::Mode() const {
  if (!m_inFreeSpins) return kNormalMode;
  if (!m_script->freeSpinMode.empty()) return m_script->freeSpinMode;
  return m_game->machine.strips.contains(kFreeSpinMode) ? kFreeSpinMode : kNormalMode;
}

// "totwin" of a result leaves that result's own win out.
Json Run::Progress() const {
  const FreeGame freeGame =
      AwaitsChoice() ? kChoicePending : (m_counters.freeSpins > 0 ? kFreeSpins : kNoFreeGame);
  Json progress =
      JsonObject{{"freegame", static_cast<int>(freeGame)},     {"freekind", m_freeKind},
                 {"freespin", m_counters.freeSpins},           {"freeindx", m_counters.freeIndex},
                 {"respin", m_counters.respinPending ? 1 : 0}, {"totwin", m_total}};
  if (m_counters.respinPending) {
    progress.Set("reflag", 1).Set(m_inFreeSpins ? "respin_freegame" : "respin_main", 1);
  }
  return progress;
}

uint64_t Run::ValueOf(const Term& term, const Step& step, const Outcome& outcome) const {
  switch (term.kind) {
    case Term::Kind::Number: return term.value;
    case Term::Kind::LineBets: return term.value * m_lineBet;
    case Term::Kind::Win: return outcome.Win();
    case Term::Kind::LineWin: return outcome.lineWin;
    case Term::Kind::BonusWin: return outcome.bonusWin;
    case Term::Kind::JackpotWin: return outcome.jackpotWin;
    case Term::Kind::Total: return m_total;
    case Term::Kind::Spins: return step.freeSpins;
    case Term::Kind::Prog: return m_game->jackpots[term.value] * m_lineBet;
  }
  return 0;
}

void Run::AddSights(const std::vector<PlannedSight>& planned, const Step& step,
                    const Outcome& outcome, std::vector<Sight>& sights, bool endRun) const {
  const bool isFinally = &planned == &m_script->finally;
  for (const PlannedSight& plan : planned) {
    Sight& sight = sights.emplace_back(Sight{.answer = Answers() - 1, .popup = plan.popup});
    bool showsTotal = false;
    for (const std::vector<Term>& terms : plan.amounts) {
      uint64_t& amount = sight.amounts.emplace_back();
      for (const Term& term : terms) {
        amount += ValueOf(term, step, outcome);
        showsTotal = showsTotal || term.kind == Term::Kind::Total;
      }
    }
    sight.endsRun = endRun && (isFinally || showsTotal);
  }
}

// The spin's win; in a run the run's total so far, or what the box showed before after a spin that
// won nothing. An answer may name what it shows instead.
Coins Run::WinBoxAfter(const Step& step, const Outcome& outcome, bool isInRun) const {
  const std::optional<std::vector<Term>>& declared =
      m_game->IsHighRoller() && step.winBoxInEdition ? step.winBoxInEdition : step.winBox;
  if (declared) {
    Coins added = 0;
    Coins takenAway = 0;
    for (const Term& term : *declared) {
      (term.isTakenAway ? takenAway : added) += ValueOf(term, step, outcome);
    }
    return added > takenAway ? added - takenAway : 0;
  }
  if (!isInRun) return outcome.Win();
  return outcome.Win() != 0 ? m_total : m_winBox;
}

}  // namespace lumora::sandbox
