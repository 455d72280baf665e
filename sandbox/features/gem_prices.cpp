/*
 * Sells the stakes of a gem game, lists them and takes payment for a turn, all from one price
 * table whose order gives each stake its index.
 */
#include "sandbox/features/gem_prices.h"

#include "sandbox/features/inbox.h"

namespace lumora::sandbox {

void SellGems(Features& features, std::span<const GemPrice> prices, const char* inboxCategory) {
  for (const GemPrice& price : prices) {
    const InboxEntry entry{
        .category = inboxCategory, .content = "Your gems", .reward = {.gems = price.gems}};
    // The handler runs later, with a call of its own, so it holds a copy of the loop's local
    // entry.
    features.Sell(price.productID, [entry](Call& call) { return PutInInbox(call, entry); });
  }
}

JsonArray Describe(std::span<const GemPrice> prices) {
  JsonArray info;
  for (const GemPrice& price : prices) {
    info.push_back(
        JsonObject{{"gems", price.gems}, {"amount", price.amount}, {"productID", price.productID}});
  }
  return info;
}

size_t PayForTurn(Call& call, std::span<const GemPrice> prices, const char* reason) {
  const auto index = static_cast<size_t>(call.Number("spinType"));
  // A negative number becomes a huge index in the cast, so this one test refuses it too.
  if (index >= prices.size()) Refuse(ErrorCode::InvalidRequest, "There is no such stake.");
  call.player.Debit(reason, {.gems = prices[index].gems});
  call.answer.Set("usergem", call.player.GetBalance().gems);
  return index;
}

}  // namespace lumora::sandbox
