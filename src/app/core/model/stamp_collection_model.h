#pragma once

#include <string>
#include <vector>

#include "platform/base/coins.h"
#include "platform/base/json.h"
#include "platform/events/observable.h"

namespace lumora {

// The stamps that the last spin handed out.
class StampCollectionModel {
 public:
  static constexpr const char* kDefaultPopupType = "A";
  static constexpr int kNoInboxID = -1;

  struct StampInfo {
    int season = 0;
    int stageId = 0;
    int setId = 0;
    int stampId = 0;
    bool isNew = false;
    int rarity = 0;
    Coins reward = 0;
  };

  // Forgets the stamps of the spin before, also without an object.
  void SetData(const Json& stampCollection);

  std::string m_popupType = kDefaultPopupType;
  int m_season = 0;
  int m_stage = 0;
  std::vector<StampInfo> m_stampInfos;
  int m_inboxID = kNoInboxID;
  Coins m_coins = 0;
  bool bReceiveStamp = false;
  bool checkNow = false;   // The player asked to see the collection now.
  Observable<int> HasNew;  // The badge.

 private:
  void Reset();
};

}  // namespace lumora
