#include "games/slot20/slot20.h"

#include <fmt/format.h>

#include <optional>
#include <set>

#include "app/net/facebook/my_fb.h"
#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "games/slot20/slot20_popups.h"
#include "platform/services/facebook.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using CloseType = AutoClosePopup::CloseType;

class Slot20Test : public GameTest {
 protected:
  Slot20& Machine() const { return *m_machine.As<Slot20>(); }
  Slot20_Minigame& Board() const {
    return *m_machine->GetNode().GetInChildren<Slot20_Minigame>(Inactive::Include);
  }
  Ref<Node> Box(int milestone, const std::string& name) const {
    return Board().GetNode().Find("Pick" + std::to_string(milestone) + "/Boxes/" +
                                  (name < "Box07" ? "Top/" : "Bottom/") + name);
  }
  // Opens the board of 10 on `ids`, with a time-out of `seconds`.
  std::shared_ptr<Slot20_RevealQueue> Open(Slot20_RevealQueue ids, float seconds) {
    if (!m_machine) Enter(20);
    auto queue = std::make_shared<Slot20_RevealQueue>(std::move(ids));
    Board().GetNode().SetActive(true);
    Board().Init(10, queue, seconds,
                 AutoClosePopup::CloseCallback::Unowned([this](CloseType type) { closed = type; }));
    return queue;
  }
  std::vector<std::string> PickedNames() const {
    std::vector<std::string> names;
    for (const Ref<Node>& box : Board().pickedBoxes()) names.push_back(box->Name());
    return names;
  }

  std::optional<CloseType> closed;
};

// The time-out picks the first box still closed for the player, once: Box01 where the player has
// not opened it, else the next. What is left waits for the player's own picks, and at the end the
// other boxes show symbols that nobody has seen on the board, none twice.
TEST_F(Slot20Test, TheTimeOutPicksTheFirstClosedBoxOnceThenWaitsForThePlayer) {
  const auto queue = Open({64, 256, 1024}, 5);
  Box(10, "Box01")->Get<Button>()->Click();
  RunFor(3);
  EXPECT_THAT(PickedNames(), ElementsAre("Box01"));

  RunFor(30);  // Past the time-out and its pick.
  EXPECT_FALSE(closed);
  EXPECT_THAT(PickedNames(), ElementsAre("Box01", "Box02"));
  EXPECT_THAT(*queue, ElementsAre(1024));
  EXPECT_TRUE(Board().GetNode().Find("ChooseAnotherBox")->IsActiveSelf());

  Box(10, "Box09")->Get<Button>()->Click();
  ASSERT_TRUE(RunUntil([this] { return closed.has_value(); }, 10));
  EXPECT_EQ(closed, CloseType::AUTO);
  EXPECT_THAT(PickedNames(), ElementsAre("Box01", "Box02", "Box09"));
  EXPECT_TRUE(queue->empty());

  const std::vector<int64_t>& shown = Board().shownIds();
  ASSERT_EQ(shown.size(), size_t{Slot20_Minigame::kBoxCount});
  EXPECT_THAT(std::vector(shown.begin(), shown.begin() + 3), ElementsAre(64, 256, 1024));
  EXPECT_EQ(std::set(shown.begin(), shown.end()).size(), shown.size());
  for (int i = 1; i <= Slot20_Minigame::kBoxCount; ++i) {
    const std::string name = fmt::format("Box{:02}", i);
    EXPECT_FALSE(Box(10, name)->Get<Image>()->GetPicture().IsBlank()) << name;
  }
}

// A time-out that comes during a pick closes the board at once; what is left waits for the next.
TEST_F(Slot20Test, ATimeOutDuringAPickClosesTheBoard) {
  const auto queue = Open({64, 256}, 0.5f);
  Box(10, "Box05")->Get<Button>()->Click();
  ASSERT_TRUE(RunUntil([this] { return closed.has_value(); }, 2));
  EXPECT_EQ(closed, CloseType::AUTO);
  EXPECT_THAT(PickedNames(), ElementsAre("Box05"));
  EXPECT_THAT(*queue, ElementsAre(256));
}

// Picks reveal the queue lowest first, one a box; a second touch of a box, or a touch during a
// pick, picks nothing. A board with nothing to reveal ends by itself.
TEST_F(Slot20Test, PicksRevealTheQueueInOrderAndAnEmptyQueueEndsTheBoard) {
  const auto queue = Open({2, 16}, Slot20::kPickBoardAutoClose);
  Box(10, "Box07")->Get<Button>()->Click();
  Box(10, "Box08")->Get<Button>()->Click();
  RunFor(3);
  Box(10, "Box07")->Get<Button>()->Click();
  RunFor(1);
  EXPECT_THAT(PickedNames(), ElementsAre("Box07"));
  Box(10, "Box11")->Get<Button>()->Click();
  ASSERT_TRUE(RunUntil([this] { return closed.has_value(); }, 10));
  EXPECT_EQ(closed, CloseType::MANUAL);
  EXPECT_THAT(PickedNames(), ElementsAre("Box07", "Box11"));

  closed.reset();
  Open({}, Slot20::kPickBoardAutoClose);
  ASSERT_TRUE(RunUntil([this] { return closed.has_value(); }, 5));
  EXPECT_TRUE(PickedNames().empty());
}

// The symbols of the mask stop in their wild forms; a wild form stays as it is.
TEST_F(Slot20Test, WildFormsFollowTheMask) {
  const struct {
    int id;
    int64_t mask;
    int shown;
  } cases[] = {{64, 64, 10064},  {64, 65, 10064},    {1, 64, 1},     {1024, 1024 | 1, 11024},
               {2048, 64, 2048}, {10064, 16, 10064}, {4096, 0, 4096}};
  for (const auto& c : cases) {
    EXPECT_EQ(Slot20::WildFormOf(c.id, c.mask), c.shown) << c.id << " under " << c.mask;
  }
}

// Only bits 0 to 15 of the mask are read, and each joins the queue once until the data is reset.
// What a short list lacks is 0.
TEST_F(Slot20Test, TheCollectionComesFromTheEnterAnswer) {
  Enter(20, R"("extras": [12, 65600])");  // 64 and 65536.
  EXPECT_EQ(Machine().wildCollectedCount(), 12);
  EXPECT_THAT(Machine().revealQueue(), ElementsAre(64));
}

TEST_F(Slot20Test, AShortListOnEntryLeavesTheRestAtZero) {
  Enter(20, R"("extras": [7])");
  EXPECT_EQ(Machine().wildCollectedCount(), 7);
  EXPECT_EQ(Machine().wildCollectedSymbol(), 0);
  EXPECT_TRUE(Machine().revealQueue().empty());
}

// Both popups refuse a close during their first second, and fade out on the first that they take:
// the button, Space or the timer.
TEST_F(Slot20Test, ThePopupsRefuseACloseWhileOpeningAndFadeOutOnTheFirst) {
  Enter(20);
  const auto check = [this](Routine showing, const char* name) {
    m_machine->StartRoutine(std::move(showing));
    RunFor(0.5);
    Popup& popup = *PopupManager::Instance().GetPopup(0);
    popup.Close();
    RunFor(0.1);
    EXPECT_FALSE(closed) << name;
    RunFor(0.6);
    EXPECT_FALSE(closed) << name;  // The refused close is not made up for.
    popup.Close();
    RunFor(0.1);
    EXPECT_FALSE(closed) << name;
    const float alpha = popup.GetNode().Get<CanvasGroup>()->Alpha();
    EXPECT_GT(alpha, 0) << name;
    EXPECT_LT(alpha, 1) << name;
    RunFor(0.2);
    EXPECT_EQ(closed, CloseType::MANUAL) << name;
    closed.reset();
    RunFor(0.5);
  };
  const auto onClose =
      AutoClosePopup::CloseCallback::Unowned([this](CloseType type) { closed = type; });
  check(ShowNewPopupWith<Slot20_FreespinsPopup>(
            *m_machine, "FreespinPopup",
            [&](Slot20_FreespinsPopup& popup) { popup.Init(10, true, 30, onClose); }),
        "start");
  check(ShowNewPopupWith<Slot20_FreespinsResultPopup>(
            *m_machine, "FreespinResultPopup",
            [&](Slot20_FreespinsResultPopup& popup) { popup.Init(500, 100, 30, onClose); }),
        "result");
}

// The start and the result are made from the bundle as they open; each sounds as it opens, not
// while it is still being made.
TEST_F(Slot20Test, TheStartAndTheResultSoundAsTheyOpen) {
  Enter(20);
  PopupManager& popups = PopupManager::Instance();
  const auto check = [&](Routine opening, const char* sound) {
    std::optional<bool> soundedBefore;
    popups.EventOpenPopup.Subscribe(this, [&](Popup&) { soundedBefore = IsPlaying(sound); });
    m_machine->StartRoutine(std::move(opening));
    ASSERT_TRUE(RunUntil([&] { return soundedBefore.has_value(); }, 5)) << sound;
    EXPECT_FALSE(*soundedBefore) << sound;
    EXPECT_TRUE(IsPlaying(sound)) << sound;
    popups.EventOpenPopup.Unsubscribe(this);
    RunFor(1.1);
    popups.GetPopup(0)->Close();
    ASSERT_TRUE(RunUntil([&] { return popups.Count() == 0; }, 5)) << sound;
  };
  check(m_machine->OpenFreeGamePopup(), "_freegamePopup");
  check(m_machine->OpenFreespinsResultPopup(), "_totalWinPopup");
}

// The pages go round in both directions.
TEST_F(Slot20Test, ThePaytablePagesGoRound) {
  Enter(20);
  m_machine->StartRoutine(ShowNewPopup<Slot20_PaytablePopup>(*m_machine, "Slot20_PaytablePopup"));
  RunFor(0.1f);
  Popup& popup = *PopupManager::Instance().GetPopup(0);
  auto& pager = dynamic_cast<Slot20_PaytablePopup&>(popup);
  const auto shown = [&] {
    std::vector<int> pages;
    for (int i = 0; i < 3; ++i) {
      if (popup.GetNode().Find("Panel/Pages/Page" + std::to_string(i))->IsActiveSelf()) {
        pages.push_back(i);
      }
    }
    return pages;
  };
  EXPECT_THAT(shown(), ElementsAre(0));
  pager.OnBackButtonHandler();
  EXPECT_THAT(shown(), ElementsAre(2));
  pager.OnNextButtonHandler();
  EXPECT_THAT(shown(), ElementsAre(0));
  pager.OnNextButtonHandler();
  EXPECT_THAT(shown(), ElementsAre(1));
  popup.Close();
}

constexpr int W = 2048;
constexpr int S = 4096;

// A crystal ball sounds as its reel slows down, through the scatter trigger of the reels; it still
// sounds as the next reel stops.
TEST_F(Slot20Test, ACrystalBallSoundsAsItLands) {
  Enter(20);
  bool sounded = false;
  m_machine->reelController()->onSlowdownEnd.Subscribe(
      this, [&](int reel, Reel&) { sounded |= reel == 1 && IsPlaying("_scatterSymbol"); });
  SpinTo({S, 1, 2, 4, 8, 1, 2, 4, 8, 16, 2, 4, 8, 16, 32});
  RunToState(SlotState::IdleState);
  EXPECT_TRUE(sounded);
}

struct CountCase {
  int64_t before;     // The count on entry.
  int wilds;          // On the board of the free spin, from the first cell on.
  int64_t server;     // The server's count after it.
  int64_t milestone;  // Of the board that opens; 0 for none.
};

class Slot20CountTest : public Slot20Test, public testing::WithParamInterface<CountCase> {
 protected:
  // The second free spin of four, with `wilds` wilds and the frog made wild by the server.
  void SpinFree(int wilds, int64_t server) {
    RunToState(SlotState::IdleState);
    m_model.isFreeSpin.Set(true);
    m_model.isFreeSpinEnd.Set(false);
    m_model.freeSpins.Set(4);
    m_model.freeSpinCount.Set(1);
    std::string syms;
    for (int cell = 0; cell < 15; ++cell) {
      syms += (cell == 0 ? "" : ",") + std::to_string(cell < wilds ? W : 1 << (cell % 5));
    }
    m_handler.Script(fmt::format(
        R"("freegame": 1, "freespin": 4, "freeindx": 2, "syms": [{}], "extras": [{}, 64])", syms,
        server));
    RunToState(SlotState::SpinState);
  }
};

// The board opens once, for the goal that the count reaches; past 50 none opens.
TEST_P(Slot20CountTest, TheBoardOpensAtTheGoalThatTheCountReaches) {
  const CountCase& c = GetParam();
  Enter(20, fmt::format(R"("extras": [{}, 0])", c.before));
  SpinFree(c.wilds, c.server);
  const Ref<Node> board = Board().GetNode();
  if (c.milestone == 0) {
    ASSERT_TRUE(RunUntil([&] { return Machine().wildCollectedCount() == c.before + c.wilds; }, 10));
    RunFor(1.2);  // Past the pause before a board.
    EXPECT_FALSE(board->IsActiveSelf());
    return;
  }
  ASSERT_TRUE(RunUntil([&] { return board->IsActiveSelf(); }, 20));
  for (const int64_t goal : {10, 25, 50}) {
    EXPECT_EQ(board->Find("Pick" + std::to_string(goal))->IsActiveSelf(), goal == c.milestone);
  }
  EXPECT_EQ(Machine().wildCollectedCount(), c.server);
  EXPECT_THAT(Machine().revealQueue(), ElementsAre(64));
}

INSTANTIATE_TEST_SUITE_P(Counts, Slot20CountTest,
                         testing::Values(CountCase{0, 3, 3, 0}, CountCase{0, 12, 12, 10},
                                         CountCase{9, 1, 10, 10}, CountCase{10, 15, 25, 25},
                                         CountCase{45, 10, 55, 50}, CountCase{50, 6, 56, 0}));

// A stop press hurries the wild being counted, and the next one waits its half second again.
TEST_F(Slot20CountTest, AStopHurriesOnlyTheWildBeingCounted) {
  Enter(20);
  SpinFree(3, 3);
  ASSERT_TRUE(RunUntil([&] { return Machine().wildCollectedCount() == 1; }));
  Machine().Skip();
  Step(2);
  EXPECT_EQ(Machine().wildCollectedCount(), 2);
  RunFor(0.3);
  EXPECT_EQ(Machine().wildCollectedCount(), 2);
  RunFor(0.3);
  EXPECT_EQ(Machine().wildCollectedCount(), 3);
}

// The guard of the opening refuses closes only: a share pressed in the first second is taken, and
// the popup closes once it has answered (at once, for a player not logged in to the network).
TEST_F(Slot20Test, AShareDuringTheResultsOpeningIsTaken) {
  Enter(20);
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  ASSERT_FALSE(MyFB::IsLogin());
  std::optional<CloseType> closedBy;
  const RoutineHandle showing =
      m_machine->StartRoutine(ShowNewPopupWith<Slot20_FreespinsResultPopup>(
          *m_machine, "FreespinResultPopup", [&](Slot20_FreespinsResultPopup& popup) {
            popup.Init(
                Coins{5'000}, Coins{100}, 30,
                AutoClosePopup::CloseCallback::Unowned([&](CloseType type) { closedBy = type; }));
          }));
  RunFor(0.5f);
  const Ref<Slot20_FreespinsResultPopup> popup =
      PopupManager::Instance().GetPopup<Slot20_FreespinsResultPopup>();
  ASSERT_TRUE(popup);
  ASSERT_THAT(ShownButtons(popup->GetNode()), testing::Contains("Share"));
  popup->Share();
  RunFor(0.3f);  // Still within the opening's second.
  EXPECT_EQ(closedBy, CloseType::MANUAL);
  EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 1));
}

// The start and the spins added simply show, and the result only fades in: their frames rest.
TEST_F(Slot20Test, ThePopupsFramesRest) {
  Enter(20);
  for (const bool isStart : {true, false}) {
    EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot20_FreespinsPopup>(
                    *m_machine, "FreespinPopup", 10, isStart, 30.0f)),
                testing::Each(""))
        << isStart;
  }
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot20_FreespinsResultPopup>(
                  *m_machine, "FreespinResultPopup", Coins{500}, Coins{100}, 30.0f)),
              testing::Each(""));
}

}  // namespace
}  // namespace lumora
