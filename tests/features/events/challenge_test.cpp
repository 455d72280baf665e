/*
 * Checks the challenge popup with its missions, and the scene in which a card pack is opened.
 * Answers come in two ways: OpenWith queues a written answer on m_network, while the other tests
 * arrange the state of m_server and let it reply. Either has to be done before the popup opens,
 * because opening it sends the query. The checks then read the popup's nodes by path, and a test
 * that opens the popup several times closes it in between.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/core/constants.h"
#include "app/framework/scenes/scene_loader.h"
#include "features/events/challenge/challenge_card.h"
#include "features/events/challenge/challenge_popup.h"
#include "features/events/challenge/challenge_scene.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/scene/scene_graph.h"
#include "platform/ui/text.h"
#include "sandbox/features/challenges.h"
#include "tests/account/account_test.h"

namespace lumora {
namespace {

// Three missions, of which the first `collected` are collected.
std::string Missions(int collected, int count = 3) {
  std::string list;
  for (int i = 0; i < count; ++i) {
    // Doubled braces come out as single ones. The comma stands before each mission but the first,
    // so Missions(1, 2) gives IDs 1 and 2, of which only the first has "clear": true, and a count
    // of 0 gives "[]".
    list +=
        fmt::format(R"({}{{"missionID": {}, "type": "spinCount", "content": "Spin {}", "amount": 1,
                           "maxAmount": 4, "rewardCoins": 1000, "rewardPoint": 100, "clear": {}}})",
                    i == 0 ? "" : ",", i + 1, i + 1, i < collected ? "true" : "false");
  }
  return "[" + list + "]";
}

class ChallengeTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    EnterLobby();
  }

  // A failed ASSERT leaves only this helper; the test that called it goes on.
  void OpenWith(const std::string& answer) {
    m_network.Answer("mission/challenge", *Json::Parse(answer));
    Popups().OpenChallenge();
    RunFor(2);
    ASSERT_TRUE(IsOpen(PopupType::Challenge));
  }

  // The popup must exist when this is called. Paths start below the dialog, as in "Top/Bar/Count".
  static Ref<Node> Part(const std::string& path) {
    return Popups().GetPopup(PopupType::Challenge)->GetNode().Find("Content/Dialog/" + path);
  }
  static bool Shows(const std::string& path) { return Part(path)->IsActiveInScene(); }

  // The first of the day's missions is finished, and not collected.
  void OpenWithAFinishedMission() {
    // Mission 0 is raised exactly to its goal before the opening, so that the popup's first query
    // already finds it finished.
    m_server.Arrange([](sandbox::Call& call) {
      sandbox::SetMissionProgress(call, 0, sandbox::MissionGoal(call, 0));
    });
    Popups().OpenChallenge();
    ASSERT_TRUE(RunUntil([] { return IsOpen(PopupType::Challenge); }));
    RunFor(1);
  }
  void CloseAll() {
    Popups().CloseAll();
    RunFor(1);
  }
};

TEST_F(ChallengeTest, TheHeaderAndTheAlertsFollowThePackAndTheMissions) {
  // Clear needs both full points and a list that is not empty; an empty list shows NewChallenge
  // instead. With one of three missions collected, all 3 rows show at 1,499 points but only 2 at
  // 1,500: the collected one gives up its row once the points are full.
  struct Case {
    int point;
    std::string list;
    const char* progress;
    bool clear, newChallenge;
    int rowsShown;
  } cases[] = {
      {1500, Missions(1), "<color=#00FF11>1,500</color> / 1,500", true, false, 2},
      {1499, Missions(1), "<color=#FFFF00>1,499</color> / 1,500", false, false, 3},
      {1500, Missions(3), "<color=#00FF11>1,500</color> / 1,500", true, false, 0},
      {1500, "[]", "<color=#00FF11>1,500</color> / 1,500", false, true, 0},
  };
  for (const Case& c : cases) {
    OpenWith(fmt::format(R"({{"pack": 3, "nextPack": 4, "point": {}, "maxPoint": 1500,
                             "remainSeconds": 5000, "list": {}}})",
                         c.point, c.list));
    EXPECT_EQ(Part("Top/Bar/Count")->Get<Text>()->GetText(), c.progress);
    // Max follows the points alone, so it is also set in the last case, where the list is empty
    // and Clear is hidden.
    EXPECT_EQ(Part("Top")->Get<Animator>()->GetBool("Max"), c.point == 1500) << c.point;
    EXPECT_EQ(Shows("Clear"), c.clear) << c.list;
    EXPECT_EQ(Shows("NewChallenge"), c.newChallenge) << c.list;
    int rows = 0;
    // Goes through every row the popup has, not just those in the list, so a row left over from
    // the case before would be counted.
    for (int i = 0; i < ChallengePopup::kRowCount; ++i)
      rows += Shows(fmt::format("Missions/Mission{}", i));
    EXPECT_EQ(rows, c.rowsShown) << c.point << c.list;
    if (c.clear) {
      // The message names pack 3, whose points are full, and not nextPack 4.
      EXPECT_THAT(Part("Clear/Message")->Get<Text>()->GetText(),
                  testing::HasSubstr("<b>SILVER PACK</b>"));
    }
    Popups().CloseAll();
    RunFor(1);
  }
}

TEST_F(ChallengeTest, TheEndOfTheCountdownBringsAFreshQuery) {
  OpenWith(R"({"pack": 1, "point": 0, "maxPoint": 1000, "remainSeconds": 2, "list": )" +
           Missions(1) + "}");
  // Forgets the query of the opening, so the single one counted below is the one sent when the 2
  // seconds are over. More than one would mean that the ended countdown keeps asking.
  m_network.ForgetSent();
  RunFor(4);
  EXPECT_EQ(m_network.Count("mission/challenge"), 1);
  EXPECT_TRUE(IsOpen(PopupType::Challenge));
  EXPECT_EQ(Part("Top/Name")->Get<Text>()->GetText(), "ROOKIE PACK");
  ExpectSettled();
}

// Only a refused mission claim is reported. A refused query at opening, a refused change and a
// refused inbox claim are not.
TEST_F(ChallengeTest, OnlyARefusedMissionClaimIsReported) {
  // A refusal names a path and an action, and is set up shortly before the step that it should
  // hit.
  m_server.RefuseNext("mission/challenge", "query");
  Popups().OpenChallenge();
  RunFor(2);
  EXPECT_FALSE(IsOpen(PopupType::Challenge));
  EXPECT_FALSE(IsOpen(PopupType::Alert)) << "the popup just does not open";
  EXPECT_FALSE(IsOpen(PopupType::Loading));
  CloseAll();

  OpenWithAFinishedMission();
  const auto message = [](int row) {
    return Part(fmt::format("Missions/Mission{}/Ongoing/Message", row))->Get<Text>()->GetText();
  };
  // The text of the row is remembered, because after a refused change it must still show the same
  // mission.
  const std::string kept = message(2);
  m_server.RefuseNext("mission/challenge", "change");
  Click(Part("Missions/Mission2/Ongoing/Change"));
  ClickText("Yes");
  RunFor(2);
  EXPECT_FALSE(IsOpen(PopupType::Alert)) << "a refused change";
  EXPECT_EQ(message(2), kept);
  EXPECT_FALSE(IsOpen(PopupType::Loading));
  CloseAll();

  // The spinner is up until the alert opens, which closes it.
  OpenWithAFinishedMission();
  m_server.RefuseNext("mission/challenge", "claim");
  Click(Part("Missions/Mission0/Ongoing/Collect"));
  // Counted at each check of the wait, so even one moment with neither the spinner nor the alert
  // on screen fails the test.
  int framesWithoutCover = 0;
  EXPECT_TRUE(RunUntil([&] {
    framesWithoutCover += !IsOpen(PopupType::Loading) && !IsOpen(PopupType::Alert);
    return IsOpen(PopupType::Alert);
  }));
  EXPECT_EQ(framesWithoutCover, 0);
  EXPECT_TRUE(WaitForText("WARNING"));
  ClickText("OK");
  RunFor(1);
  EXPECT_FALSE(IsOpen(PopupType::Loading));
  EXPECT_TRUE(Shows("Missions/Mission0/Ongoing/Collect")) << "offered again";
  CloseAll();

  // The mission is collected, but its coins stay in the inbox.
  OpenWithAFinishedMission();
  m_server.RefuseNext("user/inbox", "claim");
  Click(Part("Missions/Mission0/Ongoing/Collect"));
  RunFor(3);
  EXPECT_FALSE(IsOpen(PopupType::Alert)) << "a refused inbox claim";
  EXPECT_TRUE(Shows("Missions/Mission0/Next")) << "the rows are refreshed all the same";
  ExpectSettled();
}

// The coins of a mission fly without the collect sound.
TEST_F(ChallengeTest, ACollectedMissionFliesItsCoinsInSilence) {
  OpenWithAFinishedMission();
  // Taken before the click, so that a higher balance on the client shows that the coins have
  // arrived.
  const Coins before = m_server.GetBalance().coins;
  Click(Part("Missions/Mission0/Ongoing/Collect"));
  bool heard = false;
  // The sound is looked for at each check, since it could be over by the time the wait ends. The
  // wait lasts until the coins are in and the spinner is gone.
  EXPECT_TRUE(RunUntil([&] {
    heard = heard || SoundManager::Instance().HasFX(Constants::Sound::COMMON_COLLECT.id);
    return User::Me().Coin.Get() > before && !IsOpen(PopupType::Loading);
  }));
  EXPECT_FALSE(heard);
  ExpectSettled();
}

// The pack of the grade GOLD, without a daily spin, opened from the lobby.
TEST_F(ChallengeTest, TheSceneShowsTheGradeOfThePackAndGoesBackToTheLobby) {
  m_server.Arrange([](sandbox::Call& call) {
    // Packs count from 1 but kPackPoints from 0, so pack 4 goes with entry 3.
    sandbox::SetPack(call, 4, sandbox::kPackPoints[3]);
    sandbox::DealPackNext(call, {"lowCoins", "lowGems", "highCoins", "lowCoins", "highGems"});
  });
  // The query gets a second to be answered before the scene that shows the pack is loaded.
  Requests().QueryChallenge();
  RunFor(1);
  Root().LoadChallenge();
  ASSERT_TRUE(WaitForScene("Challenge"));

  const auto cards = SceneGraph::Get().FindAll<ChallengeCard>();
  ASSERT_EQ(cards.size(), 5u);
  for (const Ref<ChallengeCard>& card : cards) {
    // Of the seven backs on a card only Grade4 may be on. IsActiveSelf reads the back's own
    // switch, whatever the state of its parents.
    for (int grade = 1; grade <= 7; ++grade) {
      const Ref<Node> back = card->GetNode().Find(fmt::format("Back/Grades/Grade{}", grade));
      EXPECT_EQ(back->IsActiveSelf(), grade == 4);
    }
    EXPECT_FALSE(card->AcceptsClicks()) << "the pack is still closed";
  }
  // The cards take clicks only after the pack has been clicked, so the test waits for the first
  // card before it turns all five. The congratulations come after the last of them.
  Click(SceneGraph::Get().FindAll<ChallengeCardPack>().at(0));
  EXPECT_TRUE(RunUntil([&] { return cards[0]->AcceptsClicks(); }));
  for (const Ref<ChallengeCard>& card : cards) Click(card);
  ASSERT_TRUE(WaitForText("CONGRATULATIONS!"));
  // None of the five cards dealt above is a daily spin, so the summary must not offer one.
  EXPECT_FALSE(FindText("DAILY SPIN"));
  ClickText("COLLECT");
  ClickText("CONTINUE");
  EXPECT_TRUE(WaitForScene("Lobby"));
  ExpectSettled();
}

}  // namespace
}  // namespace lumora
