/*
 * Turns server answers into reward records. The overloads form a chain: a shared request is
 * checked for null, then for failure, and its data goes through `From` before the categories are
 * added.
 */
#include "app/core/model/inbox_reward.h"

#include "app/net/http/wait_for_http_req.h"
#include "framework/json/json_wrapper.h"

namespace lumora {

using namespace JsonWrapper;

InboxReward InboxReward::From(const Json& reward) {
  // Both category strings stay empty here, since their keys sit beside the "reward" object and not
  // in it.
  return {.coins = GetULong(reward, "coins"),
          .gems = GetInt(reward, "gems"),
          .vipPoint = GetInt(reward, "vipPoint"),
          .vipUP = GetBoolean(reward, "vipUP"),
          .count = GetInt(reward, "count"),
          .slotID = GetInt(reward, "slotID"),
          .extraBonus = GetULong(reward, "extraBonus")};
}

InboxReward InboxReward::GetReward(const Json& data) {
  InboxReward reward = From(data["reward"]);
  reward.Category = GetString(data, "cat");
  reward.SubCategory = GetString(data, "scat");
  return reward;
}

InboxReward InboxReward::GetReward(const WaitForHTTPReq& request) {
  return request.IsError() ? InboxReward() : GetReward(request.Data);
}

InboxReward InboxReward::GetReward(const std::shared_ptr<WaitForHTTPReq>& request) {
  return request ? GetReward(*request) : InboxReward();
}

}  // namespace lumora
