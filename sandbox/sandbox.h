#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/core/ledger.h"
#include "sandbox/core/refusal.h"
#include "sandbox/settings.h"
#include "sandbox/slots/dealt_round.h"

namespace lumora::sandbox {

class Call;

struct Request {
  std::string path;  // A whole URL will do; its scheme, host and query are ignored.
  std::map<std::string, std::string> form;
};

struct Response {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
};

struct GameListing {
  struct Round {
    std::string name;
    std::vector<Way> ways;  // One for each sequence of choices, so at least one.
    // Played by a player signed in with the social network, who posts these feeds, in order.
    bool signedIn = false;
    std::vector<std::string> shares;
  };
  int kind = 0;
  std::string name;
  std::vector<Round> rounds;
};

// The game server and the content server, without a network (docs/sandbox.md). Not thread-safe.
class Sandbox {
 public:
  explicit Sandbox(Settings settings = {});
  ~Sandbox();

  // Answers whatever it is given; never throws.
  Response Handle(const Request& request);

  Settings settings;

  std::vector<GameListing> Games();
  bool HasRound(std::string_view name);

  // The rest is about the player who logged in last. Before any login that is the player whom
  // the first login will get.

  // Runs `change` as if it served a request of that player, with all the verbs of a feature.
  void Arrange(const std::function<void(Call&)>& change);
  Balance GetBalance();
  std::vector<LedgerEntry> Ledger();
  // The next spin that the player requests of this game deals the round. Spins that were sent
  // ahead are played before it. Throws std::invalid_argument when there is no such round.
  void DealNext(int kind, const std::string& round);
  std::optional<DealtRound> LastRound();
  // Refuses, once, the next request of this proto and, when one is given, this action.
  void RefuseNext(std::string proto, std::string action = "",
                  ErrorCode code = ErrorCode::GameServerFailure);

 private:
  class Server;
  std::unique_ptr<Server> m_server;
};

}  // namespace lumora::sandbox
