/*
 * Copies the server's two answers into plain fields: the query fills the stakes and paytables
 * before play, and each claim brings the balance, symbols and win of one spin.
 */
#include "features/minigames/lucky_spin/lucky_spin_model.h"

#include "app/core/model/json_lists.h"
#include "framework/json/json_wrapper.h"

namespace lumora {

using namespace JsonWrapper;

void LuckySpinModel::ReadQuery(const Json& answer) {
  infoList.clear();
  // The server's order is kept, and the popup later indexes this list by stake.
  for (const Json& info : answer["info"].Items()) {
    infoList.push_back({.gem = GetInt(info, "gems"),
                        .pay = GetInt(info, "amount"),
                        .productid = GetString(info, "productID")});
  }
  const Json& pays = answer["rewardInfo"];
  // The keys are the stakes in thousands, so "3" fills Gem3000.
  paytableInfo = {{LuckySpinType::Gem1000, ReadAmounts(pays["1"])},
                  {LuckySpinType::Gem3000, ReadAmounts(pays["3"])},
                  {LuckySpinType::Gem5000, ReadAmounts(pays["5"])}};
}

void LuckySpinModel::ReadClaim(const Json& answer) {
  usergem = GetInt(answer, "usergem");
  // Without an array the symbols of the last claim stay.
  if (const Json& symbols = answer["symbol"]; symbols.IsArray()) symbol = ReadInts(symbols);
  if (const Json& inbox = answer["inbox"]; inbox.IsObject()) {
    inboxID = GetInt(inbox, "inboxID");
    coin = GetULong(inbox, "coins");
  }
}

}  // namespace lumora
