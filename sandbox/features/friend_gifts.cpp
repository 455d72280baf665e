// The daily gifts between friends. They do not pass through the inbox, so a claim is booked at
// once.

#include "sandbox/core/features.h"
#include "sandbox/features/friends.h"

namespace lumora::sandbox {
namespace {

// Each holds, by friend, the last day on which it was done.
constexpr char kCollected[] = "giftsCollected";
constexpr char kSent[] = "giftsSent";

int64_t Today(const Call& call) { return call.Now() / (24 * 60 * 60); }

std::vector<Regular> Due(Call& call, const char* days) {
  std::vector<Regular> friends = FriendsOf(call.player);
  std::erase_if(friends, [&](const Regular& regular) {
    return call.player.State(days)[regular.UserId()].AsInt(-1) == Today(call);
  });
  return friends;
}

// For the friend that the request's `idField` names, or without one for all. Gives their number.
size_t MarkDone(Call& call, const char* days, const char* idField = nullptr) {
  std::vector<Regular> due = Due(call, days);
  if (idField) {
    std::erase_if(due, [&](const Regular& each) { return each.UserId() != call.Text(idField); });
    if (due.empty()) Refuse(ErrorCode::AlreadyClaimed, "This gift is no longer available.");
  }
  for (const Regular& regular : due) call.player.State(days).Set(regular.UserId(), Today(call));
  return due.size();
}

void Pay(Call& call, size_t gifts) {
  call.player.Credit("friend gifts", {gifts * kFriendGift});
  call.answer.Set("coins", gifts * kFriendGift);
}

// A gift has the id of its giver.
void Query(Call& call) {
  JsonArray gifts;
  for (const Regular& giver : Due(call, kCollected)) {
    gifts.push_back(giver.Describe());
    gifts.back().Set("giftID", giver.UserId()).Set("friendID", giver.UserId());
    gifts.back().Set("coins", kFriendGift);
  }
  JsonArray recipients;
  for (const Regular& recipient : Due(call, kSent)) recipients.push_back(recipient.Describe());
  call.answer.Set("list", gifts).Set("friends", recipients);
}

}  // namespace

LUMORA_SANDBOX_FEATURE(FriendGifts) {
  const std::string gifts = "user/friendgift";
  features.Serve(gifts, "query", Query);
  features.Serve(gifts, "count",
                 [](Call& call) { call.answer.Set("count", Due(call, kCollected).size()); });
  features.Serve(gifts, "claim",
                 [](Call& call) { Pay(call, MarkDone(call, kCollected, "giftID")); });
  features.Serve(gifts, "claimAll", [](Call& call) { Pay(call, MarkDone(call, kCollected)); });
  features.Serve(gifts, "send", [](Call& call) { MarkDone(call, kSent, "friendID"); });
  features.Serve(gifts, "sendAll", [](Call& call) { MarkDone(call, kSent); });
  features.OnSummary([](Call& call) {
    call.answer.Edit("userInfo").Set("friends", Due(call, kCollected).size());
  });
}

}  // namespace lumora::sandbox
