#pragma once

#include <string>
#include <vector>

#include "platform/base/coins.h"
#include "platform/base/json.h"

// The player's stamp collection: a season has stages, a stage has sets and a set has stamps.
namespace lumora {

enum class StageStatus { On, End, Next, Waiting };
enum class ItemStatus { NotYet, New, Found };

struct SCBase {
  std::string id;
  std::string title;
  std::string script;
};

struct SCItem : SCBase {
  bool IsFound() const { return status != ItemStatus::NotYet; }

  int rarity = 0;  // From 1.
  ItemStatus status = ItemStatus::NotYet;
};

struct SCSet : SCBase {
  int GetNewCount() const;
  int GetCompletedCount() const;
  bool HasReward() const { return completedSet && !claimedReward; }
  bool IsClaimed() const { return completedSet && claimedReward; }

  Coins rewardCoins = 0;
  bool claimedReward = false;
  bool completedSet = false;
  std::vector<SCItem> items;
};

struct SCStage : SCBase {
  bool IsClaimedAllSet() const;
  bool HasReward() const { return completedStage && !claimedReward; }

  int number = 0;
  StageStatus status = StageStatus::Next;
  Coins rewardCoins = 0;
  bool claimedReward = false;
  bool completedStage = false;
  std::vector<SCSet> sets;
};

struct StampAlbum {
  void MakeCollectionData(const Json& query);
  // Names and describes the stamps that the query has made.
  void SetItemDescription(const Json& info);

  // Null for what the album does not have. Stages count from 1, sets and stamps from 0.
  SCStage* Stage(int stage);
  SCSet* Set(int stage, int set);
  SCItem* Item(int stage, int set, int stamp);

  int m_season = 0;
  std::vector<SCStage> m_stageList;  // In the order of the answer.
};

}  // namespace lumora
