#pragma once

#include <string>

#include "platform/base/coins.h"
#include "platform/events/callback.h"

// Posts to the player's feed, with a link that the game server makes. A share outlives the popup
// that started it. Its callback always gets true, which means "go on", not that a post was made.
namespace lumora::ShareFeed {

enum class FeedType {
  None = 0,
  DailyBonus = 1,
  LevelUp = 2,
  LuckyBall = 3,
  VipWheel = 4,
  StampSet = 5,
  StampStage = 6,
  SlotBigWin = 1010,
  SlotMegaWin = 1011,
  SlotHugeWin = 1012,
  SlotJackpot = 1020,
  SlotFreeSpin = 1030,
};

// What the server calls it.
std::string GetFeedType(FeedType type);

// For a player who is not connected these call back at once.
void Share(FeedType type, Coins coins, Callback<bool> callback = {});
// A `setId` of -1 shares the whole stage of the stamp collection.
void Share(FeedType type, int stageId, int setId, Callback<bool> callback);

}  // namespace lumora::ShareFeed
