/*
 * Fills the mailbox from the server's answers and keeps its two counts in step with the list. Each
 * change of the list ends in `CalculateCount`, which sets the number of entries and then the
 * badge.
 */
#include "app/core/model/inbox_model.h"

#include <algorithm>

#include "app/core/model/element_at.h"
#include "framework/json/json_wrapper.h"

namespace lumora {

using namespace JsonWrapper;

void InboxItemInfo::SetData(const Json& entry) {
  InboxID = GetInt(entry, "inboxID");
  Category = GetString(entry, "cat");
  SubCategory = GetString(entry, "scat");
  Content = GetString(entry, "content");
  RemainSeconds = GetInt(entry, "remainSeconds");
  Reward = InboxReward::GetReward(entry);
}

void InboxModel::SetData(const Json& data) {
  if (GetString(data, "action") != "query") return;
  const Json& entries = data["list"];
  // An answer without a list counts as an empty mailbox.
  if (!entries.IsArray()) {
    ItemCount = 0;
    IndicateCount.Set(0);
    return;
  }
  _list.clear();
  for (const Json& entry : entries.Items()) _list.emplace_back().SetData(entry);
  CalculateCount();
}

std::optional<InboxItemInfo> InboxModel::Get(int index) const {
  // `ItemCount` is checked as well as the list's size, because an answer without a list sets it to
  // 0 and leaves `_list` as it was.
  return index < ItemCount ? ElementAt(_list, index) : std::nullopt;
}

void InboxModel::AddItemInfo(InboxItemInfo item) {
  _list.push_back(std::move(item));
  CalculateCount();
}

void InboxModel::UnshiftItemInfo(InboxItemInfo item) {
  _list.insert(_list.begin(), std::move(item));
  CalculateCount();
}

void InboxModel::Remove(int inboxID) {
  const auto found = std::ranges::find(_list, inboxID, &InboxItemInfo::InboxID);
  // An unknown ID changes nothing, and the badge is not set again.
  if (found == _list.end()) return;
  _list.erase(found);
  CalculateCount();
}

void InboxModel::CalculateCount() {
  ItemCount = static_cast<int>(_list.size());
  IndicateCount.Set(GetIndicateCount());
}

int InboxModel::GetIndicateCount() const {
  return static_cast<int>(std::ranges::count_if(_list, [](const InboxItemInfo& item) {
    // Both parts must match for an entry to be left out: a notice with another subcategory still
    // counts.
    return item.Category != CAT_NOTICE || item.SubCategory != SCAT_FBCONNECT;
  }));
}

}  // namespace lumora
