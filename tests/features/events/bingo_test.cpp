#include "sandbox/features/bingo.h"

#include <fmt/format.h>

#include "app/core/countdown/remain_time_checker.h"
#include "features/events/bingo/bingo_game_view.h"
#include "platform/scene/scene_graph.h"
#include "platform/ui/text.h"
#include "tests/account/account_test.h"

namespace lumora {
namespace {

class BingoTest : public AccountTest {
 protected:
  void Start(sandbox::BingoSetup setup) {
    m_server.Arrange([&setup](sandbox::Call& call) { sandbox::StartBingo(call, setup); });
    EnterLobby();
  }

  // Waits until the popup shows that view, and gives it.
  template <class View>
  Ref<View> WaitForView() {
    Ref<View> view;
    EXPECT_TRUE(RunUntil([&] {
      view = SceneGraph::Get().FindFirst<View>();
      return view && view->GetNode().IsActiveInScene();
    }));
    return view;
  }
};

// The days and hours are the countdown's to write: the board leaves them as they stand until its
// next tick.
TEST_F(BingoTest, TheBoardShowsItsTimeFromTheCountdownsNextTick) {
  Start({.draws = 3});
  RemainTimeChecker& countdowns = *Root().Model->TimeChecker;
  Ref<BingoGameView> board;
  int ticksSeen = 0;  // Ticks while the board was shown.
  countdowns.AddListener(
      RemainTimeType::Event,
      {this, [&](const Remaintime&) { ticksSeen += board && board->GetNode().IsActiveInScene(); }});
  Popups().OpenBingo(BingoViewType::Game);
  const auto hours = [&] { return board->GetNode().Find("Time/Hours")->Get<Text>()->GetText(); };
  ASSERT_TRUE(RunUntil([&] {
    board = SceneGraph::Get().FindFirst<BingoGameView>();
    return board && board->GetNode().IsActiveInScene();
  }));
  ASSERT_EQ(ticksSeen, 0) << "a tick in the frame of the opening";
  EXPECT_EQ(hours(), "00") << "the template's";
  ASSERT_TRUE(RunUntil([&] { return ticksSeen > 0; }, 1.1));
  const int left = countdowns.Get(RemainTimeType::Event)->Second;
  EXPECT_EQ(hours(), fmt::format("{:02}", left / 3600 % 24));
  EXPECT_NE(hours(), "00") << "an event that ends in a day";
}

}  // namespace
}  // namespace lumora
