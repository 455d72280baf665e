/*
 * Feeds parsed JSON to the shared user and to friend lists, and strings to SaveData, then checks
 * what is stored, announced or defaulted. Order matters within a test: a later answer that leaves
 * fields out shows which earlier values stay. One test reads the saved ids back across a restart.
 */
#include "app/net/user/user.h"

#include <gmock/gmock.h>

#include "app/net/user/save_data.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using SaveData::KEY;
using UserTest = PlatformTest;

Json J(std::string_view text) { return Json::Parse(text).value(); }

TEST_F(UserTest, AnnouncesALevelOnlyWhenLevelOrExperienceChange) {
  User& me = User::Me();
  std::vector<LevelInfo> heard;
  me.OnUpdateLevel.Subscribe(this, [&](const LevelInfo& next) {
    EXPECT_NE(me.LevelInfo, next) << "it is stored afterwards";
    heard.push_back(next);
  });
  me.UpdateLevelInfo(J(R"({"level": 5, "xp": 100, "gauge": 0.25, "maxXP": 400})"));
  // Only the gauge differs here, so nothing is announced and Per stays 0.25; the empty answer
  // after it changes nothing either.
  me.UpdateLevelInfo(J(R"({"level": 5, "xp": 100, "gauge": 0.5})"));
  me.UpdateLevelInfo({});
  EXPECT_EQ(me.LevelInfo.Per, 0.25);
  // The level stays 5 and only the experience moves, so this is announced without a level-up. The
  // reward needs more than 32 bits, and with a reward but no inbox id, inboxID is 0 instead of -1.
  me.UpdateLevelInfo(J(R"({"level": 5, "xp": 101, "reward": {"coins": 5000000000}})"));

  ASSERT_EQ(heard.size(), 2u);
  EXPECT_TRUE(heard[0].isLevelUp);
  EXPECT_EQ(heard[0].NextXP, 400u);
  EXPECT_EQ(heard[0].inboxID, -1);
  EXPECT_FALSE(heard[1].isLevelUp);
  EXPECT_EQ(heard[1].inboxID, 0);
  EXPECT_EQ(heard[1].reward, 5'000'000'000u);
}

TEST_F(UserTest, BonusInfoDecidesTheRestOfTheVipState) {
  User& me = User::Me();
  const VIPInfo& vip = me.VIPInfo.Get();
  me.UpdateVIP(J(R"({"vipGrade": 3, "vipPoint": 70, "maxVIPPoint": 5000})"));
  // Without a vipGrade the answer is ignored, so the point stays 70 rather than 1.
  me.UpdateVIP(J(R"({"vipPoint": 1})"));
  EXPECT_EQ(std::tuple(vip.NextGrade(), vip.point, vip.minPoint, vip.dailySpin, vip.couponPer),
            std::tuple(VIPGrade::PLATINUM, 70, 5000, 1.0f, 100));

  // With bonusInfo, minPoint becomes 0 in spite of maxVIPPoint, while shopBonus and couponPer,
  // which it leaves out, read 1 and 100.
  me.UpdateVIP(J(R"({"vipGrade": 10, "maxVIPPoint": 5000, "bonusInfo": {"daily_spin": 1.5}})"));
  EXPECT_EQ(std::tuple(vip.NextGrade(), vip.minPoint, vip.dailySpin, vip.shopBonus, vip.couponPer),
            std::tuple(VIPGrade::VVIP, 0, 1.5f, 1.0f, 100));
}

TEST_F(UserTest, TheBalanceNeverWrapsAndSyncsOnlyToAKnownOne) {
  User& me = User::Me();
  EXPECT_EQ(me.AddCoin(10), 10u);
  me.SyncCoin();
  EXPECT_FALSE(me.IsSyncing);
  EXPECT_EQ(me.SubtractCoin(11), 0u);
  me.DBBalance = 7;
  me.SyncCoin();
  EXPECT_TRUE(me.IsSyncing);
  EXPECT_EQ(me.Coin.Get(), 7u);
}

TEST_F(UserTest, ReadsAndSortsFriends) {
  const Json answer = J(R"({"maxFriends": 3, "friends": 2, "list": [
      {"userID": "a", "loginSeconds": 9, "friends": 5, "gifts": 1},
      {"userID": "b", "loginSeconds": 500, "active": true, "gifts": 2, "addMe": true},
      {"userID": "c", "loginSeconds": 20, "friends": 3, "gifts": 7}]})");
  Friends friends;
  friends.UPdateMyFriends(answer);
  friends.UpdateSuggestFriends(answer);
  const auto sorted = [&](Friends::SortOption option) {
    friends.SortFriends(option);
    std::string ids;
    // Runs one index past each end: an entry out of range has an empty userID and so adds nothing
    // to the string.
    for (int i = -1; i <= 3; ++i) ids += friends.GetFriendDTO(i).userID;
    return ids;
  };
  // Active b leads despite its 500 seconds, then the smaller loginSeconds comes first: a with 9, c
  // with 20. The other two sorts go from the highest count down.
  EXPECT_EQ(sorted(Friends::SortOption::LoginData), "bac");
  EXPECT_EQ(sorted(Friends::SortOption::Friends), "acb");
  EXPECT_EQ(sorted(Friends::SortOption::Gift), "cba");
  const SuggestDTO online = friends.GetSuggestDTO(1);
  EXPECT_EQ(std::tuple(online.loginSeconds, online.addMe, online.avatarID),
            std::tuple(500, true, 1));
  EXPECT_TRUE(friends.IsMaxFriends());
  EXPECT_FALSE(friends.IsExceedingMyFriends());
}

TEST_F(UserTest, SavedIdsOutlastTheRunAndAreNeverInTheClear) {
  SaveData::SetEncryptUserID("user-secret");
  SaveData::SetEncryptFBID("fb-secret");
  SaveData::SetGUEST_SESS_ID("guest-secret");
  SaveData::SetFB_SESS_ID("session-secret");
  Restart();
  EXPECT_EQ(SaveData::EncryptUserID(), "user-secret");
  EXPECT_EQ(SaveData::GUEST_SESS_ID(), "guest-secret");
  EXPECT_EQ(SaveData::FB_SESS_ID(), "session-secret");
  // Each value saved above contains the word searched for here; an id added without it would not
  // be covered by this check.
  for (const std::string& path : files::ListFilesBelow(m_dataFolder.Path())) {
    EXPECT_THAT(*files::Read(m_dataFolder.Path() + "/" + path), Not(testing::HasSubstr("secret")));
  }

  SaveData::DeleteLoginData();
  EXPECT_EQ(SaveData::EncryptFBID(), "");
  EXPECT_EQ(SaveData::EncryptUserID(), "user-secret");
}

TEST_F(UserTest, AnAbsentOrUnreadableIdFallsBack) {
  EXPECT_EQ(SaveData::SNS_Type(), SNSType::None);
  EXPECT_EQ(SaveData::EncryptGuestID(), "0");
  EXPECT_EQ(SaveData::EncryptFBID(), "");
  EXPECT_TRUE(SaveData::HasKEY(KEY::ENCRYPT_GUEST_ID));
  EXPECT_FALSE(SaveData::HasKEY(KEY::ENCRYPT_FB_ID));

  SaveData::SetString(KEY::ENCRYPT_USER_ID, "not Base64!");
  SaveData::SetString(KEY::ENCRYPT_SNS_ID, "QUFBQQ==");
  EXPECT_EQ(SaveData::EncryptUserID(), "0");
  EXPECT_EQ(SaveData::EncryptSNSID(), "");
}

TEST_F(UserTest, CountsPredefinedSpinsByTheDay) {
  // A count holds only as today's date, a bar and a number; another day, a third part, a
  // non-number or a missing date reads as 0.
  for (const char* other : {"20251231|7", "20260101|7|1", "20260101|x", "7"}) {
    SaveData::SetString(KEY::PREDEFINE_COUNT, other);
    EXPECT_EQ(SaveData::GetDailyPredefineCount(), 0) << other;
  }
  SaveData::SetString(KEY::PREDEFINE_COUNT, "20260101|7");
  SaveData::AddDailyPredefineCount();
  EXPECT_EQ(SaveData::GetString(KEY::PREDEFINE_COUNT), "20260101|8");
}

}  // namespace
}  // namespace lumora
