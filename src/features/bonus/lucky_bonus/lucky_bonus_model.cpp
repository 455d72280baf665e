/*
 * Copies a server answer into the model, overwriting the plain values each time and the lists and
 * the inbox entry only when they have the expected JSON type.
 */
#include "features/bonus/lucky_bonus/lucky_bonus_model.h"

#include "app/core/model/json_lists.h"
#include "framework/json/json_wrapper.h"

namespace lumora {

void LuckyBonusModel::Read(const Json& answer) {
  using namespace JsonWrapper;
  claimable = GetBoolean(answer, "claimable");
  chance = GetInt(answer, "chance");
  remainSeconds = GetInt(answer, "remainSeconds");
  coin = GetULong(answer, "coin");
  usergem = GetInt(answer, "usergem");
  if (answer["symbol"].IsArray()) symbol = ReadInts(answer["symbol"]);
  if (answer["inbox"].IsObject()) inboxID = GetInt(answer["inbox"], "inboxID");
  // The price is read only beside a paytable; without one, the last paygem or the initial 999999
  // stays in force.
  if (const Json& amounts = answer["rewardInfo"]; amounts.IsArray()) {
    coinList = ReadAmounts(amounts);
    paygem = GetInt(answer, "payGem");
  }
}

}  // namespace lumora
