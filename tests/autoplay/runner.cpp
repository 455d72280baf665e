/*
 * Plays rounds, spins, journeys and idle stretches, and prints a JSON line for each run. The
 * public methods describe the run as a JSON object and hand Run a callback; Run gives it a new
 * session, turns an exception from it into the line's error, and then collects the balances,
 * figures and counts. A failed run therefore does not keep the next from being played, but it
 * leaves its mark in m_allWereOk. PlayRound also uses the result of its first run to decide which
 * further manners are worth playing.
 */
#include "tests/autoplay/runner.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "tests/autoplay/play/balance.h"
#include "tests/autoplay/play/rough_play.h"
#include "tests/autoplay/play/rounds.h"
#include "tests/autoplay/play/seat.h"
#include "tests/autoplay/play/visits.h"

namespace lumora::autoplay {
namespace {

constexpr int kRoughPlaysOfARound = 3;

// "4-free-spins-resumed".
std::string NameOf(const Json& line) {
  // The keys are left out and an array gives one part for each item, so choices of [2,0] add
  // "-2-0". The result begins the names of the session's pictures.
  std::string name;
  for (const auto& [key, value] : line.Members()) {
    for (const Json& part : value.IsArray() ? value.Items() : JsonArray{value}) {
      name += (name.empty() ? "" : "-") + (part.IsString() ? part.AsString() : part.Dump());
    }
  }
  return name;
}

// `parts` is how many steps make one unit: with 10, 12.34 becomes 12.3, and 1000 keeps three
// decimals.
double Rounded(double value, double parts) { return std::round(value * parts) / parts; }

// For a long run that reads no request back, so that its memory is the client's and the sandbox's.
void KeepNoRequests(Session& session) {
  if (!session.house.IsRemote()) session.house.Network().StopKeepingSent();
}

// Gives what went wrong; nothing for an ok run.
std::string Attempt(const std::function<void()>& action) {
  try {
    action();
    return "";
  } catch (const std::exception& failure) {
    return failure.what();
  }
}

}  // namespace

void Runner::PlayRound(int kind, const sandbox::GameListing::Round& round) {
  const Json title = JsonObject{{"slot", kind}, {"round", round.name}};
  if (m_conditions.faultRate > 0) {
    const sandbox::Way& way = round.ways.front();
    int answers = 0;
    const bool isOk = Run(title, [&](Session& session) {
      answers = PlayRoughly(session, kind, kRoughPlaysOfARound, round.name, way);
    });
    // With one answer or none there is no point between answers at which to restart, and after a
    // failed run the count means nothing.
    if (!isOk || answers <= 1) return;
    Run(Json(title).Set("manner", "resumed"), [&](Session& session) {
      PlayRoughlyWithRestarts(session, kind, kRoughPlaysOfARound, round.name, way, answers);
    });
    return;
  }

  for (const sandbox::Way& way : round.ways) {
    const RoundPlan plan{kind, round.name, way, round.signedIn, round.shares};
    Json line = title;
    if (!way.choices.empty()) line.Set("choices", way.choices);
    // Works on a copy, so one manner's title does not carry over into the next.
    const auto played = [&line](const char* manner) { return Json(line).Set("manner", manner); };

    int answers = 0;
    // A signed-in player links the account first, in every manner.
    const auto signIn = [&plan](Session& session) {
      if (plan.signedIn) LinkSocialAccount(session);
    };
    const bool isOk = Run(line, [&](Session& session) {
      signIn(session);
      Seat(session).Enter(kind);
      session.Shot("entered");
      answers = autoplay::PlayRound(session, plan);
    });
    // The other manners build on this run and its count of answers. When it fails they are skipped
    // for this way only, and the next way is still played.
    if (!isOk) continue;
    Run(played("hasty"), [&](Session& session) {
      signIn(session);
      PlayRoundHastily(session, plan);
    });
    if (answers == 1) continue;
    Run(played("resumed"), [&](Session& session) {
      signIn(session);
      PlayRoundWithRestarts(session, plan, answers);
    });
    // The exchange notes the game even as it compares, so giving up is played once for a stretch
    // of rounds of one game: kinds 4, 4, 5 give up at the first 4 and at 5. It is reached only by
    // a way with a number of answers other than one.
    if (std::exchange(m_kindGivenUp, kind) == kind) continue;
    Run(played("given-up"), [&](Session& session) {
      signIn(session);
      GiveRoundUp(session, plan);
    });
  }
}

void Runner::PlaySpins(int kind, int spins) {
  Run(JsonObject{{"slot", kind}, {"spins", spins}}, [&](Session& session) {
    KeepNoRequests(session);
    if (!session.house.IsRemote()) {
      // The session sets both of these to 0 for its sandbox; a fresh Settings holds the defaults,
      // which are put back for long play.
      const sandbox::Settings usual;
      session.house.Server().settings.roundOneIn = usual.roundOneIn;
      session.house.Server().settings.sendAheadOneIn = usual.sendAheadOneIn;
    }
    if (!session.saboteur.IsAtWork()) return autoplay::PlaySpins(session, kind, spins);
    PlayRoughly(session, kind, spins, "");
  });
}

void Runner::PlayJourney(const Journey& journey) {
  Run(JsonObject{{"journey", journey.name}}, [&](Session& session) {
    Player player(session);
    // Under faults the checks below are left out, since a journey may then rightly end in another
    // state.
    if (session.saboteur.IsAtWork()) return TravelRoughly(session, [&] { journey.play(player); });
    journey.play(player);
    if (!session.IsRunning()) throw Failure("the journey never launched the client");
    // One may end where there is no balance to be shown, as under maintenance.
    if (ShownBalance() || !player.Sees(Class("LoginScene"))) player.ExpectSettled();
    session.Shot("end");
  });
}

void Runner::ChangeGames(int changes, int growthFrom) {
  Json title = JsonObject{{"changes", changes}};
  if (growthFrom > 1) title.Set("growth_from", growthFrom);
  Run(title, [&](Session& session) {
    KeepNoRequests(session);
    autoplay::ChangeGames(session, changes, growthFrom);
  });
}

void Runner::IdleInLobby(double seconds) {
  Run(JsonObject{{"idle_s", seconds}}, [&](Session& session) {
    KeepNoRequests(session);
    autoplay::IdleInLobby(session, seconds);
  });
}

// The time measured includes building the session and killing the client. The line is taken by
// value and filled in here, so the caller's title stays as it was.
bool Runner::Run(Json line, const std::function<void(Session&)>& play) {
  const auto start = std::chrono::steady_clock::now();
  Session session(m_conditions, NameOf(line));
  std::string error = Attempt([&] { play(session); });

  Json shown;
  Json ledger;
  Json figures = JsonObject{};
  // This runs after a failure too, so that the line still tells the balances. If a step throws,
  // those after it are skipped and the session's destructor ends the client. `shown` stays null
  // when no client runs or no balance is on the screen.
  const std::string lateError = Attempt([&] {
    if (!error.empty()) session.Shot("failed");
    if (const auto balance = session.IsRunning() ? ShownBalance() : std::nullopt)
      shown = balance->coins;
    ledger = session.house.Ledger().coins;
    // Taken while the client still runs, whose objects count.
    if (session.measures.IsOn()) session.measures.Report(figures);
    session.Kill();
  });
  // The first error is kept, as a later one may only follow from it; a fault at the kill still
  // fails a run that was ok until then.
  if (error.empty()) error = lateError;

  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  line.Set("seed", m_conditions.seed)
      .Set("ok", error.empty())
      .Set("shown", shown)
      .Set("ledger", ledger);
  if (m_conditions.faultRate > 0) line.Set("faults", session.saboteur.HarmCount());
  line.Set("frames", session.Frames())
      .Set("game_s", Rounded(session.Now(), 10))
      .Set("wall_s", Rounded(wall.count(), 1000));
  for (const auto& [key, value] : figures.Members()) line.Set(key, value);
  if (!error.empty()) {
    line.Set("error", fmt::format("seed {}: {}", m_conditions.seed, error));
    if (session.saboteur.HarmCount() > 0) line.Set("last_faults", session.saboteur.RecentHarms());
  }
  fmt::print("{}\n", line.Dump());
  // Flushed for each run, so that its line is out even if the process dies in the next.
  std::fflush(stdout);

  m_allWereOk = m_allWereOk && error.empty();
  return error.empty();
}

}  // namespace lumora::autoplay
