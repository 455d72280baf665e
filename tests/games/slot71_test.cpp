#include "games/slot71/slot71.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>

#include "app/core/requests/lm_http.h"
#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "games/slot71/slot71_jackpot_hud.h"
#include "games/slot71/slot71_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/input/input.h"
#include "platform/net/local_transport.h"
#include "platform/render/sprite.h"
#include "platform/services/facebook.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kScatter = 1024;
constexpr int kLantern = 2048;
// Rows from the top; no wild, moon or lantern.
const std::vector<int> kPlain = {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2};

int Cell(int reel, int rowFromTop) { return reel + Slot71::kReels * rowFromTop; }

std::vector<int> With(std::vector<int> board, std::initializer_list<int> cells, int id) {
  for (const int cell : cells) board[cell] = id;
  return board;
}

std::string JackpotPay(Coins pay, int bucks, int jackpot) {
  return fmt::format(
      R"("pays": [{{"line": -1, "pay": {}, "prog": {}, "bucks": {}, "jackpot": {}}}])", pay, pay,
      bucks, jackpot);
}

class Slot71Test : public GameTest {
 protected:
  void SetUp() override {
    m_handler.betMembers = R"("progn": 5, "progs": [9000, 8000, 7000, 6000, 5000])";
    Enter(71);
    Node& screen = Node::Create("Screen");
    screen.SetActive(false);
    m_screen = screen.Add<SlotUI>();
    m_screen->slot = m_machine;
    Hud().OnInitSlotUI(*m_screen);
  }

  Slot71& Machine() { return *m_machine.As<Slot71>(); }
  Slot71_JackpotHUD& Hud() { return *m_machine->GetNode().Get<Slot71_JackpotHUD>(); }
  const Node& At(std::string_view path) const { return *m_machine->GetNode().Find(path); }
  std::string AmountOf(std::string_view jackpot) const {
    return At(fmt::format("Front/Jackpots/{}/Amount", jackpot)).Get<Text>()->GetText();
  }
  float DimmingOf(int reel) const {
    return At(fmt::format("Stage/Board/Dimming/Reel{}", reel)).Get<Sprite>()->color.a;
  }
  std::vector<int> SpinningReels() const {
    std::vector<int> reels;
    for (int reel = 0; reel < Slot71::kReels; ++reel) {
      if (m_machine->reelController()->GetReel(reel).isSpin()) reels.push_back(reel);
    }
    return reels;
  }

  Ref<SlotUI> m_screen;
};

TEST_F(Slot71Test, AReelWhoseEntryIsZeroTurnsAgain) {
  EXPECT_THAT(Slot71::StaticReelsOf(Extras{0, 1, 1, 0, 1}), ElementsAre(0, 3));
  EXPECT_THAT(Slot71::StaticReelsOf(Extras{1, 1, 1, 1, 1}), IsEmpty());
  EXPECT_THAT(Slot71::StaticReelsOf(Extras{}), IsEmpty());
  // Only the low 32 bits count; a list that stops short turns nothing beyond its end.
  EXPECT_THAT(Slot71::StaticReelsOf(Extras{int64_t{1} << 32, 1}), ElementsAre(0));
  EXPECT_THAT(Slot71::StaticReelsOf(Extras{1, 0}), ElementsAre(1));
}

TEST_F(Slot71Test, TheTeaserGoesByTheDrawAndTheClassOfTheWin) {
  using enum WinType;
  struct Case {
    Slot71::TeaserCase teaser;
    bool plays;
  };
  const Case cases[] = {
      {{.draw = 51, .inFreeSpins = true, .freeSpinStart = true}, true},
      {{.draw = 50, .inFreeSpins = true, .freeSpinStart = true}, false},
      {{.draw = 99, .inFreeSpins = true, .extraFreeSpinStart = true}, true},
      {{.draw = 59, .winType = BIGWIN, .inFreeSpins = true}, true},
      {{.draw = 60, .winType = BIGWIN, .inFreeSpins = true}, false},
      {{.draw = 0, .winType = NORMAL, .inFreeSpins = true}, false},
      {{.draw = 0, .winType = BIGWIN}, false},
      {{.draw = 39, .winType = HUGEWIN}, true},
      {{.draw = 40, .winType = MEGAWIN}, false},
      // At the start of free spins a big win alone is not enough below 51.
      {{.draw = 30, .winType = BIGWIN, .inFreeSpins = true, .freeSpinStart = true}, false},
      {{.draw = 30, .winType = HUGEWIN, .inFreeSpins = true, .freeSpinStart = true}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Slot71::ChoosesTeaser(c.teaser), c.plays)
        << c.teaser.draw << " " << static_cast<int>(c.teaser.winType);
  }
}

TEST_F(Slot71Test, ALanternCountsWhileFiveAreStillPossible) {
  EXPECT_TRUE(Slot71::CountsJackpotSymbol(0, 1, 0));
  EXPECT_TRUE(Slot71::CountsJackpotSymbol(2, 1, 0));
  EXPECT_FALSE(Slot71::CountsJackpotSymbol(3, 1, 0));
  EXPECT_TRUE(Slot71::CountsJackpotSymbol(3, 2, 0));
  EXPECT_TRUE(Slot71::CountsJackpotSymbol(3, 1, 1));
  EXPECT_FALSE(Slot71::CountsJackpotSymbol(4, 3, 1));
  EXPECT_TRUE(Slot71::CountsJackpotSymbol(4, 1, 2));
}

// Moons on reels 1 and 3: the first waits until reel 2 breaks the chain, the last never waits.
TEST_F(Slot71Test, AMoonWaitsOnlyInTheChainOfTheMiddleReels) {
  const std::vector<int> board = With(kPlain, {Cell(1, 0), Cell(3, 1)}, kScatter);
  std::map<int, std::vector<int>> waitingAfterReel;
  m_machine->reelController()->onSlowdownEnd.Subscribe(
      this, [&](int reel, Reel&) { waitingAfterReel[reel] = CellsIn(SymbolState::ETC_3); });
  SpinTo(board);
  RunToState(SlotState::ResultState);
  EXPECT_THAT(waitingAfterReel[1], ElementsAre(Cell(1, 0)));
  EXPECT_THAT(waitingAfterReel[2], IsEmpty());
  EXPECT_THAT(waitingAfterReel[3], IsEmpty());
  EXPECT_THAT(CellsIn(SymbolState::ETC_2), ElementsAre(Cell(1, 0)));
  RunToState(SlotState::IdleState);
}

// In a respin a moon keeps to the chain only where reels 1, 2 and 3 all turn again.
TEST_F(Slot71Test, AMoonWaitsInARespinOnlyWhenTheMiddleReelsAllTurn) {
  for (const auto& [extras, waits] :
       {std::pair{"[1, 0, 0, 1, 1]", false}, std::pair{"[1, 0, 0, 0, 1]", true}}) {
    SpinTo(kPlain, fmt::format(R"("extras": {}, "respin": 1)", extras));
    RunToState(SlotState::EndResultState);
    m_handler.Script(fmt::format(R"("syms": [{}], "respin": 0)",
                                 fmt::join(With(kPlain, {Cell(1, 0)}, kScatter), ",")));
    std::vector<int> waiting;
    m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&](int reel, Reel&) {
      if (reel == 1) waiting = CellsIn(SymbolState::ETC_3);
    });
    RunToState(SlotState::ResultState);
    m_machine->reelController()->onSlowdownEnd.Unsubscribe(this);
    EXPECT_EQ(waiting.empty(), !waits) << extras;
    RunToState(SlotState::IdleState);
  }
}

// Lanterns on reels 0 and 1, two on reel 3 and one on reel 4: all five count, and the frame of
// five lights as the last one lands.
TEST_F(Slot71Test, TheLanternsLightTheFrameOfTheirCount) {
  const std::vector<int> board =
      With(kPlain, {Cell(0, 0), Cell(1, 1), Cell(3, 0), Cell(3, 2), Cell(4, 1)}, kLantern);
  std::vector<int> litAfterReel;
  m_machine->reelController()->onSlowdownEnd.Subscribe(
      this, [&](int, Reel&) { litAfterReel.push_back(Hud().litFrame()); });
  SpinTo(board);
  RunToState(SlotState::ResultState);
  EXPECT_EQ(Machine().jackpotCount(), 5);
  EXPECT_THAT(litAfterReel, ElementsAre(-1, -1, -1, -1, 0));
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Hud().litFrame(), -1);
  // A single lantern on reel 3 with none before it, and then one on reel 4, do not count.
  SpinTo(With(kPlain, {Cell(3, 1), Cell(4, 2)}, kLantern));
  RunToState(SlotState::ResultState);
  EXPECT_EQ(Machine().jackpotCount(), 0);
  RunToState(SlotState::IdleState);
}

// Reels 2 and 3 turn again, dimmed; the lanterns of the first stop still count at the second, and
// the run is credited once, at its end.
TEST_F(Slot71Test, TheMarkedReelsTurnAgainByThemselves) {
  SpinTo(With(kPlain, {Cell(0, 0), Cell(1, 0), Cell(2, 0)}, kLantern),
         R"("extras": [1, 1, 0, 0, 1], "respin": 1, "pays": [{"line": 0, "pay": 40, "pos": 0}])");
  RunToState(SlotState::EndResultState);
  EXPECT_THAT(Machine().staticReels(), ElementsAre(2, 3));
  EXPECT_EQ(Machine().jackpotCount(), 3);
  m_handler.TakeLog();
  m_handler.Script(R"("syms": [2048,2048,4,8,16,2,4,8,16,1,4,8,16,2048,2],
                     "respin": 0, "pays": [{"line": 1, "pay": 50, "pos": 0}])");
  RunToState(SlotState::SpinState);
  EXPECT_TRUE(Machine().isRespinning());
  RunFor(0.6f);
  EXPECT_THAT(SpinningReels(), ElementsAre(2, 3));
  EXPECT_NEAR(DimmingOf(2), 0.7f, 0.01f);
  EXPECT_NEAR(DimmingOf(0), 0, 0.01f);
  EXPECT_TRUE(At("Stage/Board/Markers/Reel3").IsActiveSelf());
  EXPECT_TRUE(At("Stage/Board/Glows/Reel2").IsActiveSelf());
  // Each of them stops 2 s after the one before.
  ASSERT_TRUE(
      RunUntil([this] { return m_machine->GetCurrentState() == SlotState::EndSpinState; }, 15));
  // The stop button works again once the last reel that turned has landed, though reel 4 stood.
  EXPECT_FALSE(m_machine->ignoreForceStop);
  EXPECT_NEAR(DimmingOf(2), 0, 0.01f);
  EXPECT_FALSE(At("Stage/Board/Glows/Reel2").IsActiveSelf());
  EXPECT_EQ(Machine().jackpotCount(), 4);
  RunToState(SlotState::IdleState);
  EXPECT_THAT(Machine().staticReels(), IsEmpty());
  EXPECT_THAT(m_handler.TakeLog({"earn", "pay"}), ElementsAre("earn 90"));
}

// A respin run that the player left, entered again: the resumed respin turns only the reels that
// the last answer marked, dimmed.
class Slot71ResumedRunTest : public GameTest {};

TEST_F(Slot71ResumedRunTest, TheResumedRespinTurnsOnlyTheMarkedReels) {
  Enter(71, R"("respin": 1, "progs": [9000, 8000, 7000, 6000, 5000], "extras": [0, 1, 1, 0, 1])");
  RunFor(0.6f);
  Slot71& machine = *m_machine.As<Slot71>();
  EXPECT_THAT(machine.staticReels(), ElementsAre(0, 3));
  EXPECT_TRUE(machine.isRespinning());
  std::vector<int> spinning;
  for (int reel = 0; reel < Slot71::kReels; ++reel) {
    if (m_machine->reelController()->GetReel(reel).isSpin()) spinning.push_back(reel);
  }
  EXPECT_THAT(spinning, ElementsAre(0, 3));
  const Node& dimming = *m_machine->GetNode().Find("Stage/Board/Dimming/Reel3");
  EXPECT_NEAR(dimming.Get<Sprite>()->color.a, 0.7f, 0.01f);
}

// Five lanterns on a big win turn the amount of five with its winner picture until the result
// ends; the won pay's amount becomes the jackpot's new one.
TEST_F(Slot71Test, AJackpotShowsItsWinnerBeforeTheBigWin) {
  SpinTo(With(kPlain, {Cell(0, 0), Cell(1, 0), Cell(2, 0), Cell(3, 0), Cell(4, 0)}, kLantern),
         JackpotPay(4200, 5, 5));
  RunToState(SlotState::ResultState);
  RunFor(0.1f);
  EXPECT_TRUE(Hud().showsWinner());
  EXPECT_THAT(CellsIn(SymbolState::HIT), ElementsAre(0, 1, 2, 3, 4));
  const Node& picture = At("Front/Jackpots/Five/Winner");
  ASSERT_TRUE(RunUntil([&] { return picture.LocalScale().y > 0.99f; }, 2));
  EXPECT_LT(At("Front/Jackpots/Five/Amount").LocalScale().y, 0.01f);
  ASSERT_TRUE(RunUntil([this] { return !m_handler.TakeLog({"popup"}).empty(); }, 5));
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(Hud().showsWinner());
  RunFor(1.5f);
  EXPECT_GT(At("Front/Jackpots/Five/Amount").LocalScale().y, 0.99f);
  EXPECT_EQ(m_model.progs.Get()[4], 4200u);
  EXPECT_EQ(AmountOf("Five"), "4,200");
}

TEST_F(Slot71Test, NineLanternsOpenTheJackpotPopupWithTheJackpotAlone) {
  const std::vector<int> board = With(kPlain, {0, 1, 2, 3, 4, 5, 6, 7, 8}, kLantern);
  SpinTo(board, JackpotPay(9500, 9, 1));
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"popup"}), ElementsAre("popup jackpot 9500", "popup closed"));
  EXPECT_EQ(m_model.progs.Get()[0], 9500u);
}

// A jackpot of a sixth tier, or one that is no big win, leaves the amounts as they were.
TEST_F(Slot71Test, OnlyABigWinOfJackpotOneToFiveChangesAnAmount) {
  SpinTo(kPlain, JackpotPay(700, 6, 6));
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_model.progs.Get().Slice(0, 5), ElementsAre(9000u, 8000u, 7000u, 6000u, 5000u));
  m_handler.TakeLog();
  SpinTo(kPlain, JackpotPay(200, 5, 5));  // Below ten total bets.
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"popup"}), IsEmpty());
  EXPECT_THAT(m_model.progs.Get().Slice(0, 5), ElementsAre(9000u, 8000u, 7000u, 6000u, 5000u));
  // A list of amounts too short for the jackpot is left as it is.
  m_model.progs.Set(Progs{300, 200});
  SpinTo(kPlain, JackpotPay(4000, 6, 4));
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_model.progs.Get().Slice(0, 3), ElementsAre(300u, 200u, 0u));
}

// The run's total fades in halfway through the appear time of 1.5 s and counts up from 0 from
// there; the popup's close is taken at once, and the result goes on without waiting for a fade.
TEST_F(Slot71Test, TheRunTotalCountsFromItsFadeInAndThePopupClosesAtOnce) {
  const RoutineHandle showing = m_machine->StartRoutine(
      ShowNewPopup<Slot71_ResultPopup>(*m_machine, "ResultPopup", Coins{4500}, Coins{50}, 30.0f));
  RunFor(0.6f);
  Popup& popup = *PopupManager::Instance().GetPopup(0);
  const Node& coins = *popup.GetNode().Find("Body/Panel/Win/Coins");
  const auto shown = [&] {
    Ref<Text> text = coins.Get<Text>();
    if (!text) text = coins.GetInChildren<Text>(Inactive::Include);
    if (!text || !text->GetNode().IsActiveSelf()) return int64_t{0};
    std::string digits;
    for (const char c : text->GetText()) {
      if (c >= '0' && c <= '9') digits += c;
    }
    return digits.empty() ? int64_t{0} : static_cast<int64_t>(std::stoll(digits));
  };
  EXPECT_EQ(shown(), 0);
  RunFor(0.65f);  // Half a second into the count of a second.
  EXPECT_GT(shown(), 0);
  EXPECT_LT(shown(), 4500);
  RunFor(1.5f);
  EXPECT_EQ(shown(), 4500);
  popup.Close();
  RunFor(0.1f);
  EXPECT_FALSE(showing.IsRunning());
}

// Space shares the run's total, as the share button does: a guest's popup closes at once, and a
// signed-in player's waits for the share to answer.
TEST_F(Slot71Test, SpaceSharesTheRunsTotal) {
  const auto pressSpace = [this] {
    Service<InputFeed>().PressKey(Key::Space);
    RunFor(0.05);
    Service<InputFeed>().ReleaseKey(Key::Space);
    RunFor(0.05);
  };
  const auto show = [this] {
    return m_machine->StartRoutine(
        ShowNewPopup<Slot71_ResultPopup>(*m_machine, "ResultPopup", Coins{4500}, Coins{50}, 30.0f));
  };
  ASSERT_TRUE(User::Me().IsGuest());
  RoutineHandle showing = show();
  RunFor(3);
  pressSpace();
  EXPECT_FALSE(showing.IsRunning()) << "a guest's popup closes";

  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  Service<Facebook>().LogIn({}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  // The share's request is never answered.
  int requests = 0;
  Provide<HttpTransport>(std::make_unique<LocalTransport>([&requests](const HttpRequest&) {
    ++requests;
    return HttpResponse{};
  }));
  Node::Create("Requests").Add<LMHTTP>().Init("http://localhost/", "1", 0);
  showing = show();
  RunFor(3);
  pressSpace();
  RunFor(2);
  EXPECT_EQ(requests, 1) << "shared";
  EXPECT_TRUE(showing.IsRunning()) << "the share is under way";
}

// The mystery of the strips shows the answer's symbol; a symbol that the game does not have is
// no face for it, and the strips keep the mystery.
TEST_F(Slot71Test, AMysteryFaceThatTheGameDoesNotHaveIsDropped) {
  SpinTo(kPlain, R"("vars": [7])");
  RunToState(SlotState::IdleState);
  for (const Ref<Reel>& reel : m_machine->reelController()->Reels()) {
    const ReelStrips strip = reel->GetReelStrips();
    for (int i = 0; i < strip.length(); ++i) EXPECT_NE(strip.GetInfo(i).id, 7);
  }
  SpinTo(kPlain, R"("vars": [64])");
  RunToState(SlotState::IdleState);
  bool shows64 = false;
  for (const Ref<Reel>& reel : m_machine->reelController()->Reels()) {
    const ReelStrips strip = reel->GetReelStrips();
    for (int i = 0; i < strip.length(); ++i) {
      EXPECT_NE(strip.GetInfo(i).id, Slot71::m_MysterySymbolID);
      shows64 = shows64 || strip.GetInfo(i).id == 64;
    }
  }
  EXPECT_TRUE(shows64);
}

// Entry 0 of `progs` is the jackpot of nine lanterns, shown at the top.
TEST_F(Slot71Test, TheAmountsAreShownTheOtherWayRound) {
  EXPECT_EQ(AmountOf("Nine"), "9,000");
  EXPECT_EQ(AmountOf("Five"), "5,000");
  Hud().ShowJackpotFrameEffect(4);
  EXPECT_EQ(Hud().litFrame(), -1);
  Hud().ShowJackpotFrameEffect(7);
  EXPECT_EQ(Hud().litFrame(), 2);
  Skeleton& seven = *At("Front/Jackpots/Seven/Frame").Get<Skeleton>();
  RunFor(0.3f);
  const float played = seven.Current()->time;
  Hud().ShowJackpotFrameEffect(7);  // The same count again does not start it over.
  EXPECT_EQ(seven.Current()->time, played);
  Hud().ShowJackpotFrameEffect(12);  // Beyond the frames: nothing.
  EXPECT_EQ(Hud().litFrame(), 2);
  Hud().StopJackpotFrameEffect();
  EXPECT_EQ(Hud().litFrame(), -1);
  Hud().ShowWinner(10);  // Beyond the pictures: no winner.
  EXPECT_FALSE(Hud().showsWinner());
}

// The spins added play "start" and then loop "loop" until the popup fades out.
TEST_F(Slot71Test, TheSpinsAddedPlayTheirStartAndThenLoop) {
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot71_ExtraPopup>("ExtraPopup", 30.0f)),
              ElementsAre("start", "loop"));
}

}  // namespace
}  // namespace lumora
