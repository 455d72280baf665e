/*
 * Turns the command line into a run of headless play and an exit code. Declare binds the options
 * to the fields of Options, where an empty slot, round or journey, or zero spins, changes or idle
 * seconds, stands for not given. Run refuses requests that ask for nothing, then builds one Runner
 * and hands it the games, journeys, changes of game and idling in that fixed order. The same
 * Runner serves them all, and its AllWereOk decides the exit code.
 */
#include <fmt/format.h>

#include <CLI/Error.hpp>
#include <CLI/Validators.hpp>
#include <algorithm>
#include <climits>
#include <map>

#include "platform/base/program/program.h"
#include "platform/net/url.h"
#include "tests/autoplay/runner.h"

namespace lumora::autoplay {
namespace {

using sandbox::GameListing;

constexpr char kAll[] = "all";
constexpr int kMinScreenSide = 200;
constexpr int kMaxScreenSide = 8192;

struct Options {
  bool list = false;
  std::string slot;
  std::string round;
  int spins = 0;
  std::string journey;
  int changes = 0;
  int growthFrom = 1;
  double idleSeconds = 0;
  Conditions conditions;
};

// The options are bound by reference and filled only when the line is parsed, so `options` must
// live until then.
void Declare(CommandLine& line, Options& options) {
  Conditions& conditions = options.conditions;
  const auto setSize = [&](const std::pair<int, int>& size) {
    std::tie(conditions.screenWidth, conditions.screenHeight) = size;
  };
  // Text that does not parse as a URL is refused as a usage error. The stored URL ends with a
  // slash whichever way it was typed.
  const auto setServer = [&](const std::string& text) {
    if (!Url::Parse(text)) throw CLI::ValidationError("--server", "expected a URL");
    conditions.serverUrl = text.ends_with('/') ? text : text + "/";
  };

  line.AddFlag("--list", options.list, "Name every round and journey");
  auto slot = line.Add("--slot", options.slot, "The game to play").OptionText("KIND|all");
  line.Add("--round", options.round, "Its round to play; all, unless --spins is given")
      .OptionText("NAME|all")
      .Needs(slot);
  // The count starts at 1, so 0 is free to mean that the option was not given.
  line.Add("--spins", options.spins, "Play it freely for this many spins")
      .Check(CLI::Range(1, INT_MAX))
      .OptionText("N")
      .Needs(slot);
  line.Add("--journey", options.journey, "The journey to make; \"shop-*\" is all that begin so")
      .OptionText("NAME|all");
  auto changes = line.Add("--changes", options.changes,
                          "Go from the lobby into its games in turn this many times")
                     .Check(CLI::Range(1, INT_MAX))
                     .OptionText("N");
  line.Add("--growth-from", options.growthFrom,
           "Measure the growth of memory from the Nth change; the first by default")
      .Check(CLI::Range(1, INT_MAX))
      .OptionText("N")
      .Needs(changes);
  line.Add("--idle", options.idleSeconds, "Leave the lobby alone for this many seconds")
      .Check(CLI::Range(0.0, 1e6))
      .OptionText("SECONDS");
  line.Add("--timing", conditions.timing,
           "Time each frame, and add the figures of speed and memory to each line")
      .Transform(CLI::CheckedTransformer(
          std::map<std::string, FrameTiming>{{"update", FrameTiming::Update},
                                             {"built", FrameTiming::Built},
                                             {"drawn", FrameTiming::Drawn}}))
      .OptionText("update|built|drawn");
  line.Add("--seed", conditions.seed, "Seed of all chance; 1 by default").OptionText("N");
  // The text is split at the "x", and the range holds for each side: "1280x720" passes, while
  // "1280x100" is refused because 100 is below 200.
  line.AddFunction<std::pair<int, int>>("--size", setSize, "The size of the screen")
      .Delimiter('x')
      .Check(CLI::Range(kMinScreenSide, kMaxScreenSide))
      .OptionText("WxH");
  line.Add("--faults", conditions.faultRate, "The share of requests that go wrong")
      .Check(CLI::Range(0.0, 1.0))
      .OptionText("RATE");
  line.Add("--shots", conditions.shotsFolder, "Save pictures of popups and key moments here")
      .OptionText("DIR");
  line.AddFunction<std::string>("--server", setServer, "Play against this lumora-sandbox")
      .OptionText("URL");
}

// A final star matches by prefix: "shop-*" takes the names that begin with "shop-", and "4*" takes
// both game 4 and game 40. A star elsewhere is compared as it stands.
bool Selects(std::string_view pattern, std::string_view name) {
  if (pattern.ends_with('*')) return name.starts_with(pattern.substr(0, pattern.size() - 1));
  return pattern == kAll || pattern == name;
}

// Each line is printed as arguments that can be given back to the program.
void List() {
  for (const GameListing& game : sandbox::Sandbox().Games()) {
    for (const auto& round : game.rounds)
      fmt::print("--slot {} --round {}\n", game.kind, round.name);
  }
  for (const Journey& journey : Journeys()) fmt::print("--journey {}\n", journey.name);
}

void PlayGames(Runner& runner, const Options& options) {
  std::vector<GameListing> games = sandbox::Sandbox().Games();
  std::erase_if(games, [&](const GameListing& game) {
    return !Selects(options.slot, std::to_string(game.kind));
  });
  if (games.empty()) throw std::runtime_error("--slot: there is no game " + options.slot);

  // With neither a round nor spins given, all rounds are played. With spins alone `wanted` stays
  // empty and matches no named round, so only the spins follow. With both, the round comes first
  // and the spins after it.
  const std::string wanted = options.round.empty() && options.spins == 0 ? kAll : options.round;
  bool isKnown = wanted.empty() || wanted == kAll;
  for (const GameListing& game : games) {
    for (const GameListing::Round& round : game.rounds) {
      if (!Selects(wanted, round.name)) continue;
      // One match among the chosen games is enough, so "--slot all" accepts a round that a single
      // game has.
      isKnown = true;
      runner.PlayRound(game.kind, round);
    }
  }
  if (!isKnown) throw std::runtime_error("--round: there is no round " + wanted);

  if (options.spins == 0) return;
  for (const GameListing& game : games) runner.PlaySpins(game.kind, options.spins);
}

void PlayJourneys(Runner& runner, const std::string& wanted) {
  std::vector<Journey> journeys = Journeys();
  std::erase_if(journeys, [&](const Journey& journey) { return !Selects(wanted, journey.name); });
  // A pattern that selects nothing is an error rather than an empty run.
  if (journeys.empty()) throw std::runtime_error("--journey: there is no journey " + wanted);
  for (const Journey& journey : journeys) runner.PlayJourney(journey);
}

int Run(const Options& options) {
  if (options.list) {
    List();
    return EXIT_SUCCESS;
  }
  const bool isInLobby = options.changes > 0 || options.idleSeconds > 0;
  // The second test is needed because growthFrom is 1 by default: without changes, 1 > 0 would
  // refuse every other kind of run. With 5 changes, 5 is the last value accepted.
  if (options.growthFrom > options.changes && options.changes > 0)
    throw std::runtime_error("--growth-from: there are only " + std::to_string(options.changes) +
                             " changes");
  if (options.slot.empty() && options.journey.empty() && !isInLobby) {
    throw std::runtime_error("give --slot, --journey, --changes, --idle or --list");
  }
  // The Runner is built after the checks above, so a command that they refuse ends before any
  // play.
  Runner runner(options.conditions);
  if (!options.slot.empty()) PlayGames(runner, options);
  if (!options.journey.empty()) PlayJourneys(runner, options.journey);
  if (options.changes > 0) runner.ChangeGames(options.changes, options.growthFrom);
  if (options.idleSeconds > 0) runner.IdleInLobby(options.idleSeconds);
  return runner.AllWereOk() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace lumora::autoplay

int main(int argc, char** argv) {
  lumora::CommandLine line(
      "Plays Lumora headless, as a person does, and checks it against the sandbox.",
      "lumora-autoplay");
  lumora::autoplay::Options options;
  lumora::autoplay::Declare(line, options);
  return line.Run(argc, argv, [&] { return lumora::autoplay::Run(options); });
}
