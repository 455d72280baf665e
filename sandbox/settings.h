#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lumora::sandbox {

enum class Newcomer {
  New,      // Level 1 and a first purse.
  Veteran,  // The level and the coins to open everything.
};

// Where the build keeps them.
std::string DefaultBundlesFolder();
std::string DefaultRoundsFolder();
std::string DefaultContentFolder();

int64_t SystemTimeMs();

struct Settings {
  // Read once, when the sandbox is made.
  std::string dataFolder;  // Empty: the players live in memory.
  uint64_t seed = 1;
  std::string bundlesFolder = DefaultBundlesFolder();  // The sources of the games' data assets.
  std::string roundsFolder = DefaultRoundsFolder();

  // The rest may change between requests.
  std::string contentFolder = DefaultContentFolder();  // The packed tree that is served.
  std::string url = "http://127.0.0.1/";               // The client's web path.
  std::string ivHex = "4c756d6f726153616e64626f78495621";
  std::function<int64_t()> clock = SystemTimeMs;  // Unix milliseconds.
  Newcomer newcomer = Newcomer::Veteran;
  bool surprises = false;  // Gifts pop up unasked: at a login, and after a run of losses.
  // Hears of the sandbox's own failures, such as a faulty round, and of the client's error log.
  std::function<void(std::string_view)> onTrouble = [](std::string_view) {};

  // What the version check tells the client.
  std::optional<int> maintenanceHours;  // The heartbeat says so too.
  std::string requestMethod = "httpclient";
  int predefinedAfterSeconds = 5;

  // How spins are dealt. A chance of one in 0 is never.
  int roundOneIn = 10;
  int sendAheadOneIn = 5;
  int predefinedSpins = 5;
  std::string firstRound;  // Dealt first in each visit to a game that has a round of this name.
};

}  // namespace lumora::sandbox
