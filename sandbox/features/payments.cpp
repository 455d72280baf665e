// Receipts of the stand-in store. What is sold is up to the features (Features::Sell).

#include "sandbox/core/features.h"

namespace lumora::sandbox {
namespace {

void ListProducts(Call& call) {
  JsonArray ids;
  for (const auto& [id, delivery] : call.features.Products()) ids.push_back(id);
  call.answer.Set("productIDs", ids);
}

// Shared by all players, not kept with one, so that a transaction already used by one player is
// recognised when another sends it.
Json& Payment(Call& call, const std::string& transaction) {
  return call.players.SharedState("payment/" + transaction);
}

// Only the player who was delivered to sees "completed" and the inbox id. Anyone else gets
// "failed" and 0, as does an empty payment.
void GiveVerdict(Call& call, const Json& payment) {
  const bool isOwn = payment["player"].AsInt() == call.player.Id();
  call.answer.Set("status", isOwn ? "completed" : "failed")
      .Set("inboxID", isOwn ? payment["inboxID"].AsInt() : 0);
}

// A receipt that comes again gets its first verdict, and delivers nothing more.
void Settle(Call& call, const std::string& productId, const std::string& transaction) {
  const auto product = call.features.Products().find(productId);
  // Refused before any payment is looked up, so nothing is recorded and the transaction can still
  // be used with a product that is sold.
  if (product == call.features.Products().end() || transaction.empty()) {
    return GiveVerdict(call, Json());
  }
  Json& payment = Payment(call, transaction);
  // Only the first receipt runs the product's delivery, whose inbox id is kept for the repeats.
  if (payment.IsNull()) {
    payment = JsonObject{{"player", call.player.Id()}, {"inboxID", product->second(call)}};
  }
  GiveVerdict(call, payment);
}

void CheckStoreReceipt(Call& call) {
  // A receipt that does not parse becomes an empty value and ends in a "failed" verdict.
  const Json receipt = Json::Parse(call.Text("receipt")).value_or(Json());
  Settle(call, receipt["productID"].AsString(), receipt["transactionID"].AsString());
}

// The whole text of "signedRequest" is the transaction here, so a later query finds the payment
// only if its "requestID" is the same text.
void CheckWebPayment(Call& call) {
  Settle(call, call.Text("productID"), call.Text("signedRequest"));
}

void QueryWebPayment(Call& call) { GiveVerdict(call, Payment(call, call.Text("requestID"))); }

}  // namespace

LUMORA_SANDBOX_FEATURE(Payments) {
  features.Serve("pay/product", ListProducts);
  features.Serve("pay/playstore", "request", CheckStoreReceipt);
  features.Serve("pay/facebook", "request", CheckWebPayment);
  features.Serve("pay/facebook", "query", QueryWebPayment);
}

}  // namespace lumora::sandbox
