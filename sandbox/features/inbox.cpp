/*
 * Keeps each player's inbox in that player's state and pays a reward when its entry is claimed.
 * PutInInbox numbers a new entry and puts it in front. The code that lists, counts, claims or
 * discards goes through Entries, which first drops what has expired. A claim takes its entries out
 * of the stored list, then Pay books each one, adds it to the total for the answer and runs the
 * claim hooks.
 */
#include "sandbox/features/inbox.h"

#include <algorithm>

#include "sandbox/core/features.h"
#include "sandbox/core/json_tools.h"
#include "sandbox/features/vip.h"

namespace lumora::sandbox {
namespace {

constexpr char kState[] = "inbox";

// Reverses the JSON that PutInInbox stores, so the keys of both must agree. The lifetime stays 0
// here, because the stored form has the moment of expiry instead.
InboxEntry EntryOf(const Json& stored) {
  const Json& reward = stored["reward"];
  return {.category = stored["cat"].AsString(),
          .subCategory = stored["scat"].AsString(),
          .content = stored["content"].AsString(),
          .reward = {.coins = static_cast<Coins>(reward["coins"].AsInt()),
                     .extraBonus = static_cast<Coins>(reward["extraBonus"].AsInt()),
                     .gems = IntOf(reward["gems"]),
                     .vipPoint = IntOf(reward["vipPoint"]),
                     .count = IntOf(reward["count"]),
                     .slotID = IntOf(reward["slotID"])}};
}

// Newest first, without those that have expired.
JsonArray& Entries(Call& call) {
  // This is the stored list itself, so the removal lasts, and callers change the player's state
  // through the reference. An entry is already gone in the second that "expires" names.
  JsonArray& entries = call.player.State(kState).Edit("entries").EditItems();
  std::erase_if(entries, [&call](const Json& entry) {
    return entry.Has("expires") && entry["expires"].AsInt() <= call.Now();
  });
  return entries;
}

// Books the entry and adds what it held to `total`.
void Pay(Call& call, const Json& stored, Reward& total) {
  const InboxEntry entry = EntryOf(stored);
  const Reward& reward = entry.reward;
  // A bonus without coins is dropped, both from the booking and from the total.
  const Coins extraBonus = reward.coins > 0 ? reward.extraBonus : 0;
  call.player.Credit("claim " + entry.category, {reward.coins + extraBonus, reward.gems});
  AddVipPoints(call.player, reward.vipPoint);
  total.coins += reward.coins;
  total.extraBonus += extraBonus;
  total.gems += reward.gems;
  total.vipPoint += reward.vipPoint;
  // These two are not added up: when several entries are claimed, the last one paid sets them.
  total.count = reward.count;
  total.slotID = reward.slotID;
  call.features.RunClaimHooks(call, IntOf(stored["inboxID"]), entry);
}

// Takes out and pays the entries that `wanted` picks, and returns them.
template <class Predicate>
JsonArray ClaimWhere(Call& call, Predicate wanted) {
  JsonArray claimed;
  JsonArray& entries = Entries(call);
  // The copy has to come before the removal, and `wanted` must judge an entry the same way both
  // times, or it could vanish unpaid or be paid and stay. Paying from the copy also lets a claim
  // hook add entries without disturbing the loop.
  std::copy_if(entries.begin(), entries.end(), std::back_inserter(claimed), wanted);
  std::erase_if(entries, wanted);

  // Read before paying, since the VIP points that Pay adds may raise the grade.
  const int gradeBefore = VipGradeOf(call.player);
  Reward total;
  for (const Json& entry : claimed) Pay(call, entry, total);
  // Some screens look for the rise in the answer, others in its reward.
  const bool vipUp = VipGradeOf(call.player) > gradeBefore;
  call.answer.Set("reward", ToJson(total).Set("vipUP", vipUp)).Set("vipUP", vipUp);
  return claimed;
}

void Query(Call& call) {
  // A copy, so that the changes below do not reach the stored entries.
  JsonArray list = Entries(call);
  for (Json& entry : list) {
    // An entry that expires in an hour shows 3600. One without an expiry falls back on the present
    // time and shows 0.
    entry.Set("remainSeconds", entry["expires"].AsInt(call.Now()) - call.Now());
    entry.Erase("expires");
  }
  call.answer.Set("list", list);
}

void Claim(Call& call) {
  const int64_t id = call.Number("inboxID");
  // Ids run from 1 to "lastID", so one outside that range was never given out. One inside it that
  // is not found has been claimed, discarded or has expired, and gets a different error below.
  if (id < 1 || id > call.player.State(kState)["lastID"].AsInt()) {
    Refuse(ErrorCode::InvalidId, "There is no such reward.");
  }
  const JsonArray claimed =
      ClaimWhere(call, [id](const Json& entry) { return entry["inboxID"].AsInt() == id; });
  if (claimed.empty()) Refuse(ErrorCode::AlreadyClaimed, "This reward is no longer available.");
  call.answer.Set("inboxID", id).Set("cat", claimed[0]["cat"]).Set("scat", claimed[0]["scat"]);
}

// Leaves notices, and what has to be played on a screen of its own.
void ClaimAll(Call& call) {
  ClaimWhere(call, [](const Json& entry) {
    return entry["cat"].AsString() != "notice" && entry["reward"]["count"].AsInt() == 0;
  });
}

}  // namespace

// EntryOf reads these same keys back from the stored entry.
Json ToJson(const Reward& reward) {
  return JsonObject{{"coins", reward.coins}, {"extraBonus", reward.extraBonus},
                    {"gems", reward.gems},   {"vipPoint", reward.vipPoint},
                    {"count", reward.count}, {"slotID", reward.slotID}};
}

int PutInInbox(Call& call, const InboxEntry& entry) { return PutInInbox(call, call.player, entry); }

// The call only provides the clock. The list and its numbering belong to the recipient, who need
// not be the player who makes the call.
int PutInInbox(Call& call, Player& recipient, const InboxEntry& entry) {
  Json& inbox = recipient.State(kState);
  // The count goes on when entries leave, so no id is used twice; Claim relies on that.
  const int id = IntOf(inbox["lastID"]) + 1;
  Json stored = JsonObject{{"inboxID", id},
                           {"cat", entry.category},
                           {"scat", entry.subCategory},
                           {"content", entry.content},
                           {"reward", ToJson(entry.reward)}};
  if (entry.lifetimeSeconds > 0) stored.Set("expires", call.Now() + entry.lifetimeSeconds);
  JsonArray& entries = inbox.Set("lastID", id).Edit("entries").EditItems();
  entries.insert(entries.begin(), std::move(stored));
  return id;
}

Json AwardCoins(Call& call, std::string content, Coins coins, std::string category) {
  const int id = PutInInbox(
      call,
      {.category = std::move(category), .content = std::move(content), .reward = {.coins = coins}});
  return JsonObject{{"inboxID", id}, {"coins", coins}};
}

void DiscardFromInbox(Call& call, std::string_view category, std::string_view subCategory) {
  std::erase_if(Entries(call), [&](const Json& entry) {
    return entry["cat"].AsString() == category && entry["scat"].AsString() == subCategory;
  });
}

int InboxBadge(Call& call) {
  const JsonArray& entries = Entries(call);
  return std::count_if(entries.begin(), entries.end(), [](const Json& entry) {
    return entry["cat"].AsString() != "notice" || entry["scat"].AsString() != "connectfb";
  });
}

LUMORA_SANDBOX_FEATURE(Inbox) {
  features.Serve("user/inbox", "query", Query);
  features.Serve("user/inbox", "claim", Claim);
  features.Serve("user/inbox", "claimAll", ClaimAll);
}

}  // namespace lumora::sandbox
