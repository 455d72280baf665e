/*
 * Gathers what the features offer and routes requests to it. Static `Registration` objects note
 * each feature's describe function; the `Features` constructor later runs them all, and they add
 * handlers, hooks and products. `Answer` then picks one handler for a request and follows it with
 * the hooks for its proto.
 */
#include "sandbox/core/features.h"

#include <fmt/format.h>

#include <stdexcept>

#include "sandbox/features/inbox.h"

namespace lumora::sandbox {
namespace {

// Filled before main begins and only read afterwards.
auto& Registered() {
  // Created at first use, so it exists whichever file's registration runs first. The multimap's
  // order by name keeps the order of hooks independent of linking.
  static std::multimap<std::string, void (*)(Features&)> registered;
  return registered;
}

template <class Hooks, class... Args>
void RunAll(const Hooks& hooks, const std::string& key, Args&... args) {
  // A key without hooks gives an empty range, and nothing runs.
  for (auto [hook, end] = hooks.equal_range(key); hook != end; ++hook) hook->second(args...);
}

}  // namespace

Features::Registration::Registration(const char* name, void (*describe)(Features&)) {
  Registered().emplace(name, describe);
}

Features::Features() {
  for (const auto& [name, describe] : Registered()) describe(*this);
}

void Features::Serve(std::string proto, std::string action, Handler handler) {
  if (!m_handlers.try_emplace({proto, action}, std::move(handler)).second) {
    throw std::logic_error(fmt::format("two features serve \"{}\" \"{}\"", proto, action));
  }
}

void Features::Sell(std::string productId, Delivery delivery) {
  if (!m_products.try_emplace(productId, std::move(delivery)).second) {
    throw std::logic_error(fmt::format("two features sell \"{}\"", productId));
  }
}

void Features::Answer(Call& call) const {
  auto handler = m_handlers.find({call.proto, call.Action()});
  // If a proto serves only "query", the action "open" falls back to the entry under "", should
  // there be one.
  if (handler == m_handlers.end()) handler = m_handlers.find({call.proto, ""});
  if (handler == m_handlers.end()) Refuse(ErrorCode::InvalidRequest, "Unknown request.");
  handler->second(call);
  // Runs after the handler, so that hooks can add to the answer it left.
  RunAll(m_afterHooks, call.proto, call);
}

void Features::RunLoginHooks(Call& call) const {
  for (const Handler& hook : m_loginHooks) hook(call);
}

void Features::RunSummaryHooks(Call& call) const {
  for (const Handler& hook : m_summaryHooks) hook(call);
}

void Features::RunSpinHooks(Call& call, const Spin& spin) const {
  for (const SpinHook& hook : m_spinHooks) hook(call, spin);
}

void Features::RunClaimHooks(Call& call, int inboxId, const InboxEntry& entry) const {
  RunAll(m_claimHooks, entry.category, call, inboxId, entry);
}

}  // namespace lumora::sandbox
