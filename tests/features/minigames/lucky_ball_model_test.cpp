/*
 * Checks how the lucky ball model takes in the server's answers: a full query through SetData, and
 * the shorter answer to an entry through SetStageData. Both return false for an answer they cannot
 * read and then leave the model as it was. Most tests load kResult first, so that there is
 * something to keep, replace or drop. The last test also watches the gems of User::Me(), which
 * live outside the model.
 */
#include "features/minigames/lucky_ball/lucky_ball_model.h"

#include <gmock/gmock.h>

#include "app/net/user/user.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

// Takes the parsed value without a check, so the text must be well-formed JSON. The broken answers
// below are well-formed too; only their contents are wrong.
Json Parse(const char* text) { return *Json::Parse(text); }

// A draw that the player had two tickets in, one of which won.
constexpr char kResult[] = R"({
  "progressive": 12000000, "remainSeconds": 500, "claimable": true,
  "roundInfo": [
    {"date": "2026-12-05 00:00:00", "winBall": "3,7,12,22,31,40",
     "winUserInfo": {"coins": 11000000, "userID": "u9", "name": "Ann", "avatarID": "4", "picture": ""}},
    {"date": "2026-12-04 00:00:00", "winBall": ""}
  ],
  "prevRound": {"progressive": 11000000, "winBall": "3,7,12,22,31,40", "status": 2,
                "winUserList": [{"coins": 50000, "name": "Bo"}],
                "stage": [{"success": true, "entryBall": "3,7,12,22,1,2", "coins": 50000, "successBall": "3,7,12,22"},
                          {"success": false, "entryBall": "1,2,4,5,6,8", "coins": 5000}]},
  "inbox": {"inboxID": 77, "coins": 50000},
  "stage": {"1": "1,2,3,4,5,6", "4": "10,11,12,13,14,15"},
  "rewardInfo": {"1": 500, "2": 2000, "3": 100000}
})";

TEST(LuckyBallModelTest, ReadsAQueryWithADrawResult) {
  LuckyBallModel model;
  ASSERT_TRUE(model.SetData(Parse(kResult)));

  EXPECT_EQ(model.ProgressivePrize, 12'000'000u);
  EXPECT_EQ(model.RemainedSeconds, 500);
  ASSERT_EQ(model.PrevRoundInfoList.size(), 2u);
  const auto& latest = model.PrevRoundInfoList[0];
  // The day is written without its leading zero, and the year is kept apart from it.
  EXPECT_EQ(latest.Day, "Dec 5");
  EXPECT_EQ(latest.Year, "2026");
  EXPECT_THAT(*latest.Numbers, ElementsAre(3, 7, 12, 22, 31, 40));
  EXPECT_FALSE(latest.IsCarryOver());
  EXPECT_EQ(latest.UserInfo->WinCoins, 11'000'000u);
  EXPECT_EQ(latest.UserInfo->AvatarID, "4");
  // Without numbers, and without a winner.
  EXPECT_FALSE(model.PrevRoundInfoList[1].Numbers);
  EXPECT_EQ(model.PrevRoundInfoList[1].Day, "Dec 4");
  EXPECT_TRUE(model.PrevRoundInfoList[1].IsCarryOver());

  ASSERT_TRUE(model.TommorowRoundInfos);
  const auto& draw = *model.TommorowRoundInfos;
  // prevRound carries no date, so the day comes from the first entry of roundInfo. This is why a
  // prevRound without any round is refused further down.
  EXPECT_EQ(draw.Day, "Dec 5");
  // Comes from the status 2 and not from winUserList, which has a winner here.
  EXPECT_EQ(draw.ResultStatus, LuckyBallModel::PrevRoundsStatus::CarryOver);
  ASSERT_EQ(draw.PrevMyTicketList.size(), 2u);
  EXPECT_EQ(draw.PrevMyTicketList[0].Coins, 50'000u);
  EXPECT_THAT(*draw.PrevMyTicketList[0].SuccessBallNumbers, ElementsAre(3, 7, 12, 22));
  // A losing ticket has no prize, whatever it says.
  EXPECT_EQ(draw.PrevMyTicketList[1].Coins, 0u);
  EXPECT_EQ(draw.WinUserOrderList->at(0).Name, "Bo");
  EXPECT_EQ(model.TommorowRoundInboxInfo->InboxID, 77);

  EXPECT_THAT(model.CurrentMyTicketDic[1], ElementsAre(1, 2, 3, 4, 5, 6));
  // Only the places 1 and 4 are taken; the places between them get no entry.
  EXPECT_EQ(model.CurrentMyTicketDic.size(), 2u);
  // The prizes run from the highest key to the lowest, so that of key "3" comes first.
  EXPECT_THAT(*model.Paytables, ElementsAre(100000, 2000, 500));
}

TEST(LuckyBallModelTest, ReadsThePrizesFromTheirCountOfKeysDown) {
  LuckyBallModel model;
  ASSERT_TRUE(model.SetData(Parse(R"({"rewardInfo": {"1": 500, "2": 2000, "4": 9}})")));
  // Three keys: "3" is missing and skipped, and "4" is never read.
  EXPECT_THAT(*model.Paytables, ElementsAre(2000, 500));
}

TEST(LuckyBallModelTest, DropsAResultButKeepsItsRewardUntilTheNextResult) {
  LuckyBallModel model;
  ASSERT_TRUE(model.SetData(Parse(kResult)));
  // Init drops the draw result, and the next answer has no prevRound to bring a new one. The inbox
  // reward must outlast both, since it can still be claimed.
  model.Init();
  ASSERT_TRUE(model.SetData(Parse(R"({"progressive": 5})")));
  EXPECT_FALSE(model.TommorowRoundInfos);
  EXPECT_EQ(model.TommorowRoundInboxInfo->InboxID, 77);

  // A later result without a reward has none, not the earlier one.
  ASSERT_TRUE(model.SetData(Parse(R"({"roundInfo": [{"date": "2026-12-06 00:00:00"}],
                                      "prevRound": {"winBall": "1,2,3,4,5,6", "stage": []}})")));
  EXPECT_TRUE(model.TommorowRoundInfos);
  EXPECT_FALSE(model.TommorowRoundInboxInfo);
}

TEST(LuckyBallModelTest, RefusesAnAnswerThatBreaksItsPromisesAndStaysAsItWas) {
  // The cases are a letter among the numbers, an empty place between commas, a number too large
  // for 32 bits, and a prevRound with an empty or absent roundInfo. Each also carries a readable
  // progressive of 9, so a prize still at 12,000,000 shows that nothing is stored before the whole
  // answer has been read.
  for (const char* broken : {
           R"({"progressive": 9, "stage": {"1": "1,2,x,4,5,6"}})",
           R"({"progressive": 9, "stage": {"1": "1,2,,4,5,6"}})",
           R"({"progressive": 9, "roundInfo": [{"winBall": "1,2,3,4,5,99999999999"}]})",
           R"({"progressive": 9, "roundInfo": [], "prevRound": {"winBall": "1,2,3,4,5,6"}})",
           R"({"progressive": 9, "prevRound": {"winBall": "1,2,3,4,5,6"}})",
       }) {
    // A new model for each case, so that one broken answer cannot hide what another has done.
    LuckyBallModel model;
    ASSERT_TRUE(model.SetData(Parse(kResult)));
    EXPECT_FALSE(model.SetData(Parse(broken))) << broken;
    EXPECT_EQ(model.ProgressivePrize, 12'000'000u) << broken;
    EXPECT_TRUE(model.TommorowRoundInfos) << broken;
    EXPECT_EQ(model.CurrentMyTicketDic.size(), 2u) << broken;
  }
}

class LuckyBallStageTest : public PlatformTest {};

TEST_F(LuckyBallStageTest, AnEntryListsAllTicketsAndSetsTheGems) {
  LuckyBallModel model;
  ASSERT_TRUE(model.SetData(Parse(kResult)));
  // The tickets replace the earlier ones and are not merged with them: place 4 of kResult is gone
  // and place 3 is new.
  ASSERT_TRUE(model.SetStageData(Parse(
      R"({"progressive": 7, "usergem": 3000, "stage": {"1": "1,2,3,4,5,6", "3": "7,8,9,10,11,12"}})")));
  EXPECT_EQ(model.ProgressivePrize, 7u);
  EXPECT_THAT(model.CurrentMyTicketDic[3], ElementsAre(7, 8, 9, 10, 11, 12));
  EXPECT_EQ(model.CurrentMyTicketDic.count(4), 0u);
  EXPECT_EQ(User::Me().Gem.Get(), 3000);

  // The comma at the end leaves an empty sixth number. The usergem of 1 must not reach the user,
  // so the tickets have to be read before the gems are set.
  EXPECT_FALSE(model.SetStageData(Parse(R"({"usergem": 1, "stage": {"2": "1,2,3,4,5,"}})")));
  EXPECT_FALSE(model.SetStageData(Parse(R"({"usergem": 1, "stage": {"2": "a"}})")));
  EXPECT_EQ(User::Me().Gem.Get(), 3000);
  EXPECT_EQ(model.CurrentMyTicketDic.size(), 2u);
  EXPECT_THAT(LuckyBallModel::SplitNumbers("3,7,12"), ElementsAre(3, 7, 12));
}

}  // namespace
}  // namespace lumora
