/*
 * Turns the stamp part of a server answer into the model's fields. Each call starts from a full
 * reset, so nothing of an earlier answer survives, and the flag that stamps have arrived is raised
 * only after the rest has been read.
 */
#include "app/core/model/stamp_collection_model.h"

#include "framework/json/json_wrapper.h"

namespace lumora {

using namespace JsonWrapper;

// Leaves HasNew alone, so the badge outlives the stamps of a single spin.
void StampCollectionModel::Reset() {
  bReceiveStamp = checkNow = false;
  m_popupType = kDefaultPopupType;
  m_season = m_stage = 0;
  m_stampInfos.clear();
  m_inboxID = kNoInboxID;
  m_coins = 0;
}

void StampCollectionModel::SetData(const Json& stampCollection) {
  Reset();
  const JsonArray& stamps = stampCollection["stamps"].Items();
  // Without stamps the defaults stay, even if the answer carries a season or an inbox.
  if (stamps.empty()) return;

  m_popupType = GetString(stampCollection, "popuptype");
  m_season = GetInt(stampCollection, "season");
  m_stage = GetInt(stampCollection, "stage");
  for (const Json& stamp : stamps) {
    // Season and stage are given once for the whole answer and copied into each stamp.
    m_stampInfos.push_back({.season = m_season,
                            .stageId = m_stage,
                            .setId = GetInt(stamp, "groups"),
                            .stampId = GetInt(stamp, "stampNo"),
                            .isNew = GetBoolean(stamp, "isNew"),
                            .rarity = GetInt(stamp, "grade"),
                            .reward = GetULong(stamp, "reward")});
  }
  // Without an inbox object the id stays kNoInboxID and the coins stay 0.
  if (const Json& inbox = stampCollection["inbox"]; inbox.IsObject()) {
    m_inboxID = GetInt(inbox, "inboxID");
    m_coins = GetULong(inbox, "coins");
  }
  bReceiveStamp = true;
}

}  // namespace lumora
