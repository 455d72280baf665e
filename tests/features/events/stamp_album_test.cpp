/*
 * Checks how the stamp album reads its two answers and which pages the arrows of its popup lead
 * to. MakeCollectionData builds the stages, sets and stamps; SetItemDescription then adds texts to
 * what is already there, so it has to come second.
 */
#include "features/events/stamps/stamp_album.h"

#include <gtest/gtest.h>

#include "features/events/stamps/stamp_collection_popup.h"

namespace lumora {
namespace {

TEST(StampAlbumTest, KeepsTheOrderOfTheAnswerAndReadsEachStatus) {
  StampAlbum album;
  // The string "1" in isOpen gives On, a plain true gives Next, and 1 together with isCommingSoon
  // gives Waiting.
  album.MakeCollectionData(*Json::Parse(R"({"info": {"season": 7}, "stampInfo": {
    "3": {"isOpen": true},
    "2": {"isOpen": 1, "isCommingSoon": true},
    "1": {"isOpen": "1", "stageReward": 9000000000, "groups": [{"isGroupCompleted": true, "stamps": [
      {"isStamp": false, "isNew": true}, {"isStamp": true, "isNew": true}, {"isStamp": true}]}]}}})"));
  // Stage 9 and the second group of stage 1 are not in the album, and their descriptions must not
  // create them.
  album.SetItemDescription(*Json::Parse(R"({"9": {}, "1": {"groups": [
    {"stamps": [{"name": "Owl", "description": "It\u2019s the owl\u2019s"}]}, {"stamps": [{}]}]}})"));

  ASSERT_EQ(album.m_stageList.size(), 3u);
  EXPECT_EQ(album.m_stageList.front().number, 3);
  EXPECT_EQ(album.Stage(3)->status, StageStatus::Next);
  EXPECT_EQ(album.Stage(2)->status, StageStatus::Waiting);
  EXPECT_EQ(album.Stage(1)->status, StageStatus::On);
  EXPECT_EQ(album.Stage(1)->rewardCoins, 9'000'000'000u);
  // A stage without sets counts as fully claimed.
  EXPECT_TRUE(album.Stage(2)->IsClaimedAllSet());
  EXPECT_FALSE(album.Stage(1)->IsClaimedAllSet());
  // The first stamp is marked new but not owned, so only the second counts as new.
  EXPECT_EQ(album.Set(1, 0)->GetNewCount(), 1);
  EXPECT_EQ(album.Set(1, 0)->GetCompletedCount(), 2);
  EXPECT_EQ(album.Item(1, 0, 0)->script, "It's the owl's");
  EXPECT_EQ(album.Set(1, 1), nullptr);
  EXPECT_EQ(album.Item(1, 0, -1), nullptr);
}

TEST(StampAlbumTest, ArrowsLeadToTheNeighboursOfTheNearestPage) {
  // Positions 0.5 and 1.5 both belong to page 1, with neighbours 0 and 2. Results stay within the
  // 3 pages: at -0.7 previous is 0, and at 2.7 next is 2.
  constexpr struct {
    float position;
    int previous, next;
  } kCases[] = {{-0.7f, 0, 1}, {0, 0, 1},     {0.49f, 0, 1}, {0.5f, 0, 2},
                {1.5f, 0, 2},  {1.51f, 1, 2}, {2, 1, 2},     {2.7f, 1, 2}};
  for (const auto& [position, previous, next] : kCases) {
    EXPECT_EQ(StampCollectionPopup::AdjacentPage(position, 3, false), previous) << position;
    EXPECT_EQ(StampCollectionPopup::AdjacentPage(position, 3, true), next) << position;
  }
}

}  // namespace
}  // namespace lumora
