/*
 * Holds the mailbox entries with the number of them and the number for the badge. Entries come
 * from a query or are added one by one, and are read by position but removed by their ID.
 * Positions shift when an entry is removed or put in front, so an index should not be kept across
 * such a change.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/model/inbox_reward.h"
#include "platform/events/observable.h"

namespace lumora {

struct InboxItemInfo {
  // Overwrites every field from one entry of the server's list.
  void SetData(const Json& entry);

  int InboxID = 0;
  std::string Category;
  std::string SubCategory;
  std::string Content;
  // The value at the time of the answer; nothing in the model counts it down.
  int RemainSeconds = 0;  // Until it expires.
  InboxReward Reward;
};

// The player's mailbox on the server, as of the last query: every reward waits there for its claim.
class InboxModel {
 public:
  using Reward = InboxReward;

  // Values for `Category`, to be matched letter for letter with what the server sends.
  static constexpr const char* CAT_COINS = "coins";
  static constexpr const char* CAT_LEVELUP = "levelup";
  static constexpr const char* CAT_SHOPBONUS = "shopbonus";
  static constexpr const char* CAT_BINGO = "bingo";
  static constexpr const char* CAT_BROADCAST_CONGRAT = "broadcast_congrat";
  static constexpr const char* CAT_BROADCAST_LIKE = "broadcast_like";
  static constexpr const char* CAT_DAILYSPIN = "dailyspin";
  static constexpr const char* CAT_DAILYBONUS = "dailybonus";
  static constexpr const char* CAT_LUCKYBOX = "luckybox";
  static constexpr const char* CAT_LUCKYBALL = "luckyball";
  static constexpr const char* CAT_LUCKYBONUS = "luckybonus";
  static constexpr const char* CAT_LUCKYMACHINE = "luckymachine";
  static constexpr const char* CAT_LUCKYSPIN = "luckyspin";
  static constexpr const char* CAT_VIPREWARD = "vipreward";
  static constexpr const char* CAT_VIPWHEEL = "vipwheel";
  static constexpr const char* CAT_WELCOMEBACK = "welcomeback";
  static constexpr const char* CAT_WELCOMEGIFT = "welcomegift";
  static constexpr const char* CAT_PUZZLE = "puzzle";
  static constexpr const char* CAT_VAULT = "vault";
  static constexpr const char* CAT_TTL = "ttl";
  static constexpr const char* CAT_FB = "connectfb";
  static constexpr const char* CAT_NOTICE = "notice";
  static constexpr const char* CAT_MERGE = "merge";
  static constexpr const char* CAT_FREEGAME = "freegame";

  // Values for `SubCategory`. `SCAT_FBCONNECT` has the same text as `CAT_FB`, but belongs to the
  // other field, so the two must not be swapped in a comparison.
  static constexpr const char* SCAT_PAY = "pay";
  static constexpr const char* SCAT_FREE = "free";
  static constexpr const char* SCAT_CLAIM = "claim";
  static constexpr const char* SCAT_FBCONNECT = "connectfb";
  static constexpr const char* SCAT_REPLY = "reply";

  // Only the answer to a query changes anything.
  void SetData(const Json& data);

  // None outside `ItemCount`.
  std::optional<InboxItemInfo> Get(int index) const;
  // Puts the entry last, so existing positions stay valid.
  void AddItemInfo(InboxItemInfo item);
  // Puts the entry first, which moves every other one up by one position.
  void UnshiftItemInfo(InboxItemInfo item);
  void Remove(int inboxID);

  // Has to run after each change of `_list`, or `Get` and the badge would work with old numbers.
  void CalculateCount();
  // The entries but for the standing invitation to connect an account.
  int GetIndicateCount() const;

  // Smaller than `ItemCount` when the invitation is in the list: three entries, one of them the
  // invitation, show 2.
  Observable<int> IndicateCount;  // The badge.
  // The limit for `Get`, so use this and not the badge's number to go through the entries.
  int ItemCount = 0;

 private:
  std::vector<InboxItemInfo> _list;
};

}  // namespace lumora
