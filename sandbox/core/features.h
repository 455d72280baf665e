#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/core/call.h"

namespace lumora::sandbox {

struct InboxEntry;

// One result of a slot game, as other features see it.
struct Spin {
  int kind = 0;
  Coins totalBet = 0;
  Coins paid = 0;  // 0 for free spins, respins and gifted spins.
  Coins win = 0;
  bool isFreeSpin = false;
  bool startsFreeSpins = false;
  // The player may never see a spin that is sent ahead, and only its coins are then taken back.
  // Let it fill gauges, but keep prizes and announcements for a spin that is not.
  bool sentAhead = false;
};

// All that the sandbox serves. Each feature adds its share from its own file:
//
//   LUMORA_SANDBOX_FEATURE(Vault) {
//     features.Serve("user/vault", "query", QueryVault);
//     features.OnSpin(FillVault);
//   }
//
// Hooks of one kind run in the order of their features' names.
class Features {
 public:
  using Handler = std::function<void(Call&)>;
  using SpinHook = std::function<void(Call&, const Spin&)>;
  using ClaimHook = std::function<void(Call&, int inboxId, const InboxEntry&)>;
  // Puts what was bought in the inbox and returns the entry's id.
  using Delivery = std::function<int(Call&)>;

  // Collects every feature that is linked into the program.
  Features();

  // Without an action, the handler gets all those that have no handler of their own.
  void Serve(std::string proto, Handler handler) { Serve(proto, "", std::move(handler)); }
  void Serve(std::string proto, std::string action, Handler handler);
  // Adds to the answers of a request that another feature serves.
  void After(std::string proto, Handler hook) { m_afterHooks.emplace(proto, std::move(hook)); }
  // For what happens at a login, such as a gift. Runs before the summary is written.
  void OnLogin(Handler hook) { m_loginHooks.push_back(std::move(hook)); }
  // Describes the player in the answers of "login" and "lobby/tolobby".
  void OnSummary(Handler hook) { m_summaryHooks.push_back(std::move(hook)); }
  // Runs for every result; `Call::answer` is the answer that carries it.
  void OnSpin(SpinHook hook) { m_spinHooks.push_back(std::move(hook)); }
  // Runs when an inbox entry of the category has been claimed and its coins and gems booked.
  void OnClaim(std::string category, ClaimHook hook) {
    m_claimHooks.emplace(category, std::move(hook));
  }
  // Lists a store product; `delivery` runs once for each receipt that names it.
  void Sell(std::string productId, Delivery delivery);

  // Refuses a request that nobody serves.
  void Answer(Call& call) const;
  void RunLoginHooks(Call& call) const;
  void RunSummaryHooks(Call& call) const;
  void RunSpinHooks(Call& call, const Spin& spin) const;
  void RunClaimHooks(Call& call, int inboxId, const InboxEntry& entry) const;
  const std::map<std::string, Delivery>& Products() const { return m_products; }

  struct Registration {
    Registration(const char* name, void (*describe)(Features&));
  };

 private:
  std::map<std::pair<std::string, std::string>, Handler> m_handlers;
  std::multimap<std::string, Handler> m_afterHooks;
  std::vector<Handler> m_loginHooks;
  std::vector<Handler> m_summaryHooks;
  std::vector<SpinHook> m_spinHooks;
  std::multimap<std::string, ClaimHook> m_claimHooks;
  std::map<std::string, Delivery> m_products;
};

// A handler for requests that need no more than the bare answer.
inline void Acknowledge(Call&) {}

}  // namespace lumora::sandbox

#define LUMORA_SANDBOX_FEATURE(Name)                                          \
  static void Describe##Name##Feature(::lumora::sandbox::Features& features); \
  static const ::lumora::sandbox::Features::Registration k##Name##Feature(    \
      #Name, Describe##Name##Feature);                                        \
  static void Describe##Name##Feature(::lumora::sandbox::Features& features)
