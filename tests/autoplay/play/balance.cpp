/*
 * Compares three accounts of the player's coins and gems: the client's wallet, the counters on
 * screen and the sandbox's ledger. ExpectSettled waits for calm, then polls until wallet and
 * counters both fit the ledger, and taps the bet once if they do not. Requests and fly-ins can
 * change the amounts while they run, so it accepts a match only while IsCalm holds.
 */
#include "tests/autoplay/play/balance.h"

#include <fmt/format.h>

#include <set>

#include "app/core/effects/collect_effector.h"
#include "app/core/requests/lm_http.h"
#include "app/net/user/user.h"
#include "tests/autoplay/rig/eyes.h"
#include "tests/autoplay/target.h"
#include "tests/support/shown_scene.h"

namespace lumora::autoplay {
namespace {

constexpr double kCountingSeconds = 2;
constexpr double kPatience = 60;

bool IsLoggedIn() {
  return IsSceneShown(Constants::Scene::LOBBY) || IsSceneShown(Constants::Scene::SLOT);
}

bool IsCalm() {
  return LMHTTP::Instance().IsIdle() && !Lumora::Instance().Effector->IsCollecting() &&
         !Lumora::Instance().IsSceneLoading();
}

// Gives `inWallet` also for a counter that shows it cut short.
uint64_t ReadCounter(const char* className, uint64_t inWallet) {
  // The first counter that disagrees with the wallet decides the result, which is 0 if its text
  // holds no amount. Blank counters are passed over.
  for (const Ref<Node>& counter : Path("Amount").In(Class(className)).Find()) {
    const std::string text = TextBelow(*counter);
    if (!text.empty() && !ShowsAmount(text, inWallet)) return FirstAmount(text).value_or(0);
  }
  return inWallet;
}

sandbox::Balance Wallet() { return {User::Me().Coin.Get(), User::Me().Gem.Get()}; }

void ChangeBet(Session& session) {
  // Down is tried first, and Up only where Down cannot be tapped; one tap ends the search.
  for (const char* path : {"Bet/Down", "Bet/Up"}) {
    for (const Ref<Node>& button : Path(path).In(Class("SlotBottomUI")).Find()) {
      if (const std::optional<Vec2> point = TapPointOf(*button)) return session.TapAt(*point);
    }
  }
}

// 0, and what any of the stakes come to together.
std::set<Coins> SumsOfSome(const std::vector<Coins>& stakes) {
  std::set<Coins> sums = {0};
  for (const Coins stake : stakes) {
    // The sums are copied first, since inserting into the set while walking it would meet the new
    // sums and add the stake again. Stakes of 100 and 200 give 0, 100, 200 and 300.
    for (const Coins sum : std::vector<Coins>(sums.begin(), sums.end())) sums.insert(sum + stake);
  }
  return sums;
}

}  // namespace

std::optional<sandbox::Balance> ShownBalance() {
  if (!IsLoggedIn()) return std::nullopt;
  const sandbox::Balance wallet = Wallet();
  return sandbox::Balance{ReadCounter("LobbyCoinUI", wallet.coins),
                          static_cast<int>(ReadCounter("LobbyGemUI", wallet.gems))};
}

void ExpectSettled(Session& session, const Shortfall& excused) {
  const std::set<Coins> shortfalls = SumsOfSome(excused.stakes);
  const auto holds = [&excused, &shortfalls](const sandbox::Balance& balance,
                                             const sandbox::Balance& ledger) {
    // The first test keeps the difference from going below zero. With one excused stake of 100 and
    // a ledger of 1,000, both 900 and 1,000 hold, but 950 does not.
    return balance.coins <= ledger.coins && shortfalls.contains(ledger.coins - balance.coins) &&
           (balance.gems == ledger.gems || (excused.gems && balance.gems < ledger.gems));
  };
  const auto agrees = [&session, &holds] {
    if (!IsCalm()) return false;
    const sandbox::Balance ledger = session.house.Ledger();
    const std::optional<sandbox::Balance> shown = ShownBalance();
    return holds(Wallet(), ledger) && shown && holds(*shown, ledger);
  };
  session.WaitUntil("the requests and fly-ins to end", IsCalm, kPatience);
  if (session.RunUntil(agrees, kCountingSeconds)) return;
  ChangeBet(session);
  if (session.RunUntil(agrees, kPatience)) return;

  const std::optional<sandbox::Balance> shown = ShownBalance();
  if (!shown) session.Disappoint("no balance is shown");
  const sandbox::Balance ledger = session.house.Ledger();
  // The coin difference is cast to a signed number, so 90 shown against 100 reads as -10.
  session.Disappoint(fmt::format(
      "the client shows {} coins and {} gems (its wallet holds {} and {}), but the "
      "ledger has {} and {}: {:+} coins, {:+} gems",
      shown->coins, shown->gems, Wallet().coins, Wallet().gems, ledger.coins, ledger.gems,
      static_cast<int64_t>(shown->coins - ledger.coins), shown->gems - ledger.gems));
}

bool WalletHoldsTheLedger(Session& session) { return Wallet() == session.house.Ledger(); }

}  // namespace lumora::autoplay
