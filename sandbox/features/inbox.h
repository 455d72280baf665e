#pragma once

#include <string>

#include "sandbox/core/call.h"

namespace lumora::sandbox {

struct Reward {
  Coins coins = 0;
  Coins extraBonus = 0;  // Paid on top of `coins`, and never without them.
  int gems = 0;
  int vipPoint = 0;
  int count = 0;  // Of spins, draws and the like, which a claim hook hands out.
  int slotID = 0;
};

// As the "reward" object of an answer or a popup.
Json ToJson(const Reward& reward);

struct InboxEntry {
  std::string category = "coins";  // "cat"
  std::string subCategory;         // "scat"
  std::string content;
  Reward reward;
  int64_t lifetimeSeconds = 0;  // 0: it never expires.
};

// Returns the entry's "inboxID". The reward is booked when the client claims it.
int PutInInbox(Call& call, const InboxEntry& entry);
int PutInInbox(Call& call, Player& recipient, const InboxEntry& entry);

// Puts coins in the inbox, and gives the "inbox" object by which an answer names them.
Json AwardCoins(Call& call, std::string content, Coins coins, std::string category = "coins");

// Takes out, unpaid, the entries of that kind.
void DiscardFromInbox(Call& call, std::string_view category, std::string_view subCategory);

// The number on the inbox button.
int InboxBadge(Call& call);

}  // namespace lumora::sandbox
