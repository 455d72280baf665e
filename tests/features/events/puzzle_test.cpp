/*
 * Checks how the puzzle's skin is sorted into texts and pictures, and when the puzzle popup opens
 * and closes. The fixture starts the event on the server before it enters the lobby. An opening
 * can make two requests on the same path, so AnswerOpening queues the config first and the query
 * second; their order is all that tells them apart.
 */
#include "app/framework/settings/project_info.h"
#include "features/events/puzzle/puzzle_downloader.h"
#include "sandbox/features/event_schedule.h"
#include "tests/account/account_test.h"

namespace lumora {
namespace {

class PuzzleTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    m_server.Arrange([](sandbox::Call& call) { StartEvent(call, sandbox::TimedEvent::Puzzle); });
    EnterLobby();
  }

  void AnswerOpening(const char* config, const char* query) {
    m_network.Answer("event/puzzle", *Json::Parse(config));
    m_network.Answer("event/puzzle", *Json::Parse(query));
    Popups().OpenPuzzle();
    RunFor(3);
  }
};

TEST_F(PuzzleTest, SortsTheSkinIntoTextsAndPicturesAndKeepsTheFirstOfEach) {
  const std::string back = "images/puzzle/card_back.png";
  PuzzleDownloader skin;
  const auto load = [&](const Json& config) {
    const RoutineHandle run = Root().StartRoutine(skin.DownloadWebDatum(config));
    EXPECT_TRUE(RunUntil([&] { return !run.IsRunning(); }));
  };
  // The ending decides what is a picture, in any case of letters: the missing absent.PNG leaves
  // neither a sprite nor a text, while the ftp address has no such ending and stays a text.
  load(JsonObject{{"back", back},
                  {"whole", ProjectInfo::Instance()->cdnPath + back + "?v=2"},
                  {"capitals", "absent.PNG"},
                  {"ftp", "ftp://host/file"},
                  {"tips", "Match them."}});
  // Both keys are known by now, so the text must not change and the picture must not be requested
  // again.
  load(JsonObject{{"back", back}, {"tips", "Changed"}});

  EXPECT_TRUE(skin.GetSprite("back"));
  EXPECT_EQ(m_network.Count(back + "?t="), 1);
  EXPECT_TRUE(skin.GetSprite("whole"));
  EXPECT_EQ(m_network.Count("absent.PNG?t="), 1);
  EXPECT_FALSE(skin.GetSprite("capitals"));
  EXPECT_EQ(skin.GetText("capitals"), "");
  EXPECT_EQ(skin.GetText("ftp"), "ftp://host/file");
  EXPECT_EQ(skin.GetText("tips"), "Match them.");
}

TEST_F(PuzzleTest, OpensWithoutASkinAndClosesWhenItsTimeIsUp) {
  // The reward does not fit in 32 bits. AnswerOpening uses up 3 of the 8 seconds, which leaves the
  // popup open for the checks before it closes by itself.
  AnswerOpening(R"({"isActive": true})",
                R"({"isActive": true, "stageNo": 1, "reward": 9000000000, "remainSeconds": 8})");
  EXPECT_TRUE(IsOpen(PopupType::Puzzle));
  EXPECT_TRUE(FindText("9,000,000,000"));
  EXPECT_TRUE(Root().Model->Puzzle.isEnable);

  EXPECT_TRUE(WaitForClose(PopupType::Puzzle));
  EXPECT_FALSE(Root().Model->Puzzle.isEnable);
  ExpectSettled();
}

TEST_F(PuzzleTest, StaysClosedWhenTheEventIsNotRunning) {
  AnswerOpening("{}", "{}");
  EXPECT_FALSE(Popups().IsAnyOpened());
  EXPECT_FALSE(Root().Model->Puzzle.isEnable);
  // A config without isActive ends the opening, so the second request is not sent.
  EXPECT_EQ(m_network.Count("event/puzzle"), 1);
}

}  // namespace
}  // namespace lumora
