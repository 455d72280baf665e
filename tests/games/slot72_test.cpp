#include "games/slot72/slot72.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "games/slot72/slot72_displays.h"
#include "games/slot72/slot72_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/services/facebook.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using Looks = std::array<std::string, 4>;  // MID4, MID3, MID2 and MID1.

constexpr int G = Slot72::SYMBOL_ID_HIGH2;
constexpr int R = Slot72::SYMBOL_ID_HIGH1;
constexpr int S = Slot72::SYMBOL_ID_SCATTER;
constexpr int X2 = Slot72::SYMBOL_ID_WILD_M2;
constexpr int X3 = Slot72::SYMBOL_ID_WILD_M3;
const std::vector<int> kPlain = {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2};

// Three of eight free games played, and 250 won so far.
constexpr char kRunUnderWay[] = R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)";

std::string RunAnswer(const std::vector<int>& board, int played, int64_t gold) {
  return fmt::format(R"("syms": [{}], "freegame": 1, "freespin": 8, "freeindx": {}, "totwin": 250,
                        "extras": [0, {}])",
                     fmt::join(board, ","), played, gold);
}

class Slot72Test : public GameTest {
 protected:
  Slot72& Machine() { return *m_machine.As<Slot72>(); }
  const Node& At(std::string_view path) const { return *m_machine->GetNode().Find(path); }
  bool Shown(std::string_view path) const { return At(path).IsActiveInScene(); }
  std::string TextOf(std::string_view path) const { return At(path).Get<Text>()->GetText(); }
  Slot72_FreespinHUD& Hud() { return *At("Front/FreeGames").Get<Slot72_FreespinHUD>(); }

  Looks LooksNow() const {
    Looks looks;
    const char* beasts[] = {"Mid4", "Mid3", "Mid2", "Mid1"};
    for (int i = 0; i < 4; ++i) {
      const auto current =
          At(fmt::format("Front/FreeGames/Beasts/{}/Look", beasts[i])).Get<Skeleton>()->Current();
      looks[i] = current ? current->Name() : "";
    }
    return looks;
  }
  // The beast marked as next; empty for none.
  std::string NextMarked() const {
    std::string marked;
    for (const char* beast : {"Mid4", "Mid3", "Mid2", "Mid1"}) {
      if (At(fmt::format("Front/FreeGames/Beasts/{}/Next", beast)).IsActiveSelf()) marked += beast;
    }
    return marked;
  }
  // Whether a strip of the reels still holds the id.
  bool StripsHold(int id) const {
    for (const Ref<Reel>& reel : m_machine->reelController()->Reels()) {
      const ReelStrips strip = reel->GetReelStrips();
      for (int i = 0; i < strip.length(); ++i) {
        if (strip.GetInfo(i).id == id) return true;
      }
    }
    return false;
  }
};

struct PanelState {
  std::string marked;
  Looks looks;
  std::string still;  // Needed for the next step.
  bool completed = false;
};

// Counting one by one from 0, the beasts change only at 3, 7, 13 and 20; the next one lights a
// second after the step.
TEST_F(Slot72Test, TheGoldCountTurnsTheBeastsAtItsStepsOnly) {
  Enter(72);
  m_machine->GetNode().Find("Front/FreeGames")->SetActive(true);  // As in free games.
  const PanelState first{"Mid4", {"trans_gb", "stop_s", "stop_s", "stop_s"}, "", false};
  const PanelState after3{"Mid3", {"trans_g", "trans_gb", "stop_s", "stop_s"}, "", false};
  const PanelState after7{"Mid2", {"stop_g", "trans_g", "trans_gb", "stop_s"}, "", false};
  const PanelState after13{"Mid1", {"stop_g", "stop_g", "trans_g", "trans_gb"}, "", false};
  const PanelState after20{"", {"stop_g", "stop_g", "stop_g", "trans_g"}, "3", true};
  Hud().SetGoldHighCount(0, true);
  for (int count = 1; count <= 20; ++count) {
    Hud().SetGoldHighCount(count, true);
    RunFor(1.1f);
    const PanelState& expected = count < 3    ? first
                                 : count < 7  ? after3
                                 : count < 13 ? after7
                                 : count < 20 ? after13
                                              : after20;
    EXPECT_EQ(NextMarked(), expected.marked) << count;
    EXPECT_EQ(LooksNow(), expected.looks) << count;
    EXPECT_EQ(TextOf("Front/FreeGames/Gold/Count"), std::to_string(count));
    const std::string still =
        expected.still.empty() ? std::to_string(Slot72_FreespinHUD::NextHighCount(count)) : "3";
    EXPECT_EQ(TextOf("Front/FreeGames/Collect/Count"), still) << count;
    EXPECT_EQ(At("Front/FreeGames/Completed").IsActiveSelf(), expected.completed) << count;
    EXPECT_EQ(At("Front/FreeGames/Collect").IsActiveSelf(), !expected.completed) << count;
  }
}

TEST_F(Slot72Test, WhatStillNeedsCollectingGoesByTheNextStep) {
  const std::pair<int, int> cases[] = {{0, 3}, {1, 2},  {2, 1},  {3, 4},  {6, 1},  {7, 6},
                                       {9, 4}, {12, 1}, {13, 7}, {19, 1}, {20, 3}, {25, 3}};
  for (const auto& [count, still] : cases) {
    EXPECT_EQ(Slot72_FreespinHUD::NextHighCount(count), still) << count;
  }
}

// At once, as on entering during free games: the panel shows the state of the count.
TEST_F(Slot72Test, ACountSetAtOnceShowsItsState) {
  Enter(72);
  struct Case {
    int count;
    PanelState state;
  };
  const Case cases[] = {
      {9, {"Mid2", {"trans_g", "trans_g", "trans_gb", "stop_s"}, "4", false}},
      {25, {"", {"trans_g", "trans_g", "trans_g", "trans_g"}, "3", true}},
      {2, {"Mid4", {"trans_gb", "stop_s", "stop_s", "stop_s"}, "1", false}},
      // Nothing collected always starts again from the first step.
      {0, {"Mid4", {"trans_gb", "stop_s", "stop_s", "stop_s"}, "3", false}},
  };
  for (const Case& c : cases) {
    Hud().SetGoldHighCount(c.count, false);
    EXPECT_EQ(NextMarked(), c.state.marked) << c.count;
    EXPECT_EQ(LooksNow(), c.state.looks) << c.count;
    EXPECT_EQ(TextOf("Front/FreeGames/Collect/Count"), c.state.still) << c.count;
    EXPECT_EQ(At("Front/FreeGames/Completed").IsActiveSelf(), c.state.completed) << c.count;
    EXPECT_EQ(At("Front/FreeGames/Collect").IsActiveSelf(), !c.state.completed) << c.count;
  }
  Hud().SetFreespinCount(4, 10);
  EXPECT_EQ(TextOf("Front/FreeGames/Left/Count"), "6");
}

TEST_F(Slot72Test, GoldTurnsTheMiddleSymbolsOfTheStripsIntoRhinos) {
  const std::vector<int> mids = {64, 128, 256, 512, 1024, 2048, 1};
  struct Case {
    int gold;
    std::vector<int> ids;
    std::string_view mode;
  };
  const Case cases[] = {
      {2, {64, 128, 256, 512, R, G, 1}, "freespin"}, {3, {64, 128, 256, R, R, G, 1}, "freespin"},
      {7, {64, 128, R, R, R, G, 1}, "freespin"},     {12, {64, 128, R, R, R, G, 1}, "freespin"},
      {13, {64, R, R, R, R, G, 1}, "freespin2"},     {19, {64, R, R, R, R, G, 1}, "freespin2"},
      {20, {R, R, R, R, R, G, 1}, "freespin3"},
  };
  for (const Case& c : cases) {
    std::vector<ReelStripsSymbolInfo> entries;
    for (const int id : mids) entries.push_back({id, id, 7});
    ReelStrips strip(0, 0, entries);
    Slot72::ChangeMidToHigh(strip, c.gold);
    std::vector<int> ids;
    for (int i = 0; i < strip.length(); ++i) {
      ids.push_back(strip.GetInfo(i).id);
      EXPECT_EQ(strip.GetInfo(i).originID, mids[i]);  // The entry's other data stays.
      EXPECT_EQ(strip.GetInfo(i).value, 7);
    }
    EXPECT_EQ(ids, c.ids) << c.gold;
    EXPECT_EQ(Slot72::StripModeFor(c.gold), c.mode) << c.gold;
  }
}

// Entering during free games with 13 collected: the strips of 13, and the panel at its state.
TEST_F(Slot72Test, ReentryRestoresTheGoldCountAndItsStrips) {
  Enter(72, std::string(kRunUnderWay) + R"(, "extras": [0, 13])");
  EXPECT_EQ(Machine().GoldHighCount(), 13);
  EXPECT_EQ(m_machine->reelStripsHelper().mode, "freespin2");
  EXPECT_FALSE(StripsHold(Slot72::SYMBOL_ID_MID2));
  EXPECT_FALSE(StripsHold(Slot72::SYMBOL_ID_MID4));
  EXPECT_TRUE(Shown("Front/FreeGames"));
  EXPECT_FALSE(Shown("Front/Title"));
  EXPECT_TRUE(At("Free").IsActiveSelf());
  EXPECT_EQ(NextMarked(), "Mid1");
  EXPECT_EQ(LooksNow(), (Looks{"trans_g", "trans_g", "trans_g", "trans_gb"}));
  EXPECT_EQ(TextOf("Front/FreeGames/Gold/Count"), "13");
  EXPECT_EQ(TextOf("Front/FreeGames/Collect/Count"), "7");
}

// Two gold rhinos in a free game count up one at a time to the server's 7, turn into rhinos on
// the reels, and turn the elephants of the strips too. A game without gold keeps the count.
TEST_F(Slot72Test, GoldIsCollectedOneRhinoAtATime) {
  Enter(72, std::string(kRunUnderWay) + R"(, "extras": [0, 5])");
  ASSERT_TRUE(StripsHold(Slot72::SYMBOL_ID_MID3));
  std::vector<int> board = kPlain;
  board[1] = G;   // Reel 1, top row.
  board[13] = G;  // Reel 3, bottom row.
  m_handler.AnswerWaiting(RunAnswer(board, 4, 7));
  std::vector<std::string> counted = {TextOf("Front/FreeGames/Gold/Count")};
  std::optional<double> firstAt;
  std::optional<double> secondAt;
  ASSERT_TRUE(RunUntil([&] {
    const std::string shown = TextOf("Front/FreeGames/Gold/Count");
    if (counted.back() != shown) {
      counted.push_back(shown);
      if (shown == "6") firstAt = Clock::Time();
      if (shown == "7") secondAt = Clock::Time();
    }
    return Machine().GoldHighCount() == 7;
  }));
  EXPECT_THAT(counted, ElementsAre("5", "6", "7"));
  ASSERT_TRUE(firstAt && secondAt);
  EXPECT_NEAR(*secondAt - *firstAt, m_machine->symbolAnimationTime, 0.05);
  EXPECT_EQ(ShownIds()[1], R);
  EXPECT_EQ(ShownIds()[13], R);
  EXPECT_FALSE(StripsHold(Slot72::SYMBOL_ID_MID3));
  EXPECT_TRUE(StripsHold(Slot72::SYMBOL_ID_MID2));
  EXPECT_EQ(NextMarked(), "Mid2");

  RunToState(SlotState::SpinState);
  m_handler.AnswerWaiting(RunAnswer(kPlain, 5, 9));
  RunToState(SlotState::EndResultState);
  EXPECT_EQ(Machine().GoldHighCount(), 7);
  EXPECT_EQ(TextOf("Front/FreeGames/Gold/Count"), "7");
}

// With 5 held and two gold rhinos landing, only 7 can follow: a count below the game's own gold, a
// jump past a step, a drop that would take the strips back and a value beyond 32 bits (whose low
// half reads 7) each fail the answer, and the count, the panel and the strips stay as they were.
class Slot72HeldCountTest : public Slot72Test, public testing::WithParamInterface<int64_t> {};

TEST_P(Slot72HeldCountTest, AGoldCountThatDoesNotAddThisGameToTheHeldOneFailsTheAnswer) {
  const int64_t count = GetParam();
  Enter(72, std::string(kRunUnderWay) + R"(, "extras": [0, 5])");
  std::vector<int> board = kPlain;
  board[1] = G;
  board[13] = G;
  m_handler.AnswerWaiting(RunAnswer(board, 4, count));
  RunFor(3);
  EXPECT_THAT(m_handler.TakeLog({"failure"}), ElementsAre(testing::StartsWith("failure ")));
  EXPECT_FALSE(m_model.spinResult);
  EXPECT_EQ(Machine().GoldHighCount(), 5);
  EXPECT_EQ(TextOf("Front/FreeGames/Gold/Count"), "5");
  EXPECT_EQ(NextMarked(), "Mid3");
  EXPECT_FALSE(StripsHold(Slot72::SYMBOL_ID_MID4));
  EXPECT_TRUE(StripsHold(Slot72::SYMBOL_ID_MID3));
}

INSTANTIATE_TEST_SUITE_P(Counts, Slot72HeldCountTest,
                         testing::Values(1, -4, 9, 4, (int64_t{1} << 32) + 7));

// On entering, a value that no count can be is dropped, as it is in a spin: none collected.
class Slot72ReentryCountTest : public Slot72Test,
                               public testing::WithParamInterface<const char*> {};

TEST_P(Slot72ReentryCountTest, ReentryDropsAValueThatIsNoCount) {
  Enter(72, std::string(kRunUnderWay) + R"(, "extras": [0, )" + GetParam() + "]");
  EXPECT_EQ(Machine().GoldHighCount(), 0);
  EXPECT_EQ(TextOf("Front/FreeGames/Gold/Count"), "0");
  EXPECT_TRUE(StripsHold(Slot72::SYMBOL_ID_MID4));
}

INSTANTIATE_TEST_SUITE_P(Values, Slot72ReentryCountTest, testing::Values("-3", "4294967301"));

// An entry that brought no count leaves none to check against: the next collection counts on to
// the server's count, and a count below the game's own gold still fails.
TEST_F(Slot72Test, AfterAnEntryWithoutACountTheServerCountIsTaken) {
  Enter(72, std::string(kRunUnderWay) + R"(, "extras": [0])");
  std::vector<int> board = kPlain;
  board[1] = G;
  board[13] = G;
  m_handler.AnswerWaiting(RunAnswer(board, 4, 7));
  ASSERT_TRUE(RunUntil([&] { return Machine().GoldHighCount() == 7; }));
  EXPECT_THAT(m_handler.TakeLog({"failure"}), testing::IsEmpty());
  EXPECT_EQ(TextOf("Front/FreeGames/Gold/Count"), "7");
  EXPECT_FALSE(StripsHold(Slot72::SYMBOL_ID_MID3));

  RunToState(SlotState::SpinState);
  m_handler.AnswerWaiting(RunAnswer(board, 5, 8));  // 7 held, two more: only 9 can follow.
  RunFor(3);
  EXPECT_THAT(m_handler.TakeLog({"failure"}), ElementsAre(testing::StartsWith("failure ")));
  EXPECT_EQ(Machine().GoldHighCount(), 7);
}

// A spin asked for while the intro still plays is refused, and says so.
TEST_F(Slot72Test, ASpinDuringTheIntroIsRefusedAndSaysSo) {
  StartEntering(72);
  ASSERT_TRUE(RunUntil([this] { return m_machine->GetCurrentState() == SlotState::EnterState; }));
  std::optional<bool> answered;
  Machine().Spin({.onCompleteCallback = Callback<bool>::Unowned([&](bool ok) { answered = ok; })});
  EXPECT_EQ(answered, false);
  EXPECT_FALSE(m_machine->reelController()->IsSpin());
}

// The panel counts down the games still to play as each is spun.
TEST_F(Slot72Test, ThePanelCountsTheGamesLeft) {
  Enter(72, kRunUnderWay);
  // The fourth of eight is under way.
  EXPECT_EQ(TextOf("Front/FreeGames/Left/Count"), "4");
  m_handler.AnswerWaiting(RunAnswer(kPlain, 4, 0));
  RunToState(SlotState::ResultState);
  RunToState(SlotState::SpinState);
  EXPECT_EQ(TextOf("Front/FreeGames/Left/Count"), "3");
}

// The multiplier wilds light one after the other for the multiplier step's time each, and a stop
// moves on to the next one; once lit they keep their lit look.
TEST_F(Slot72Test, TheMultiplierWildsLightOneAfterTheOther) {
  Enter(72);
  std::vector<int> board = kPlain;
  board[6] = X2;
  board[7] = X3;
  const auto lit = [this] { return CellsIn(SymbolState::MULTIPLY).size(); };
  for (const bool tapped : {false, true}) {
    SpinTo(board, R"("pays": [{"line": 1, "pay": 120, "ori": 20, "pos": 224}])");
    RunToState(SlotState::ResultState);
    ASSERT_TRUE(RunUntil([&] { return lit() == 1; }));
    EXPECT_THAT(CellsIn(SymbolState::MULTIPLY), ElementsAre(6));
    const double first = Clock::Time();
    if (tapped) {
      RunFor(0.3f);
      m_machine->StopSpin(true);
    }
    ASSERT_TRUE(RunUntil([&] { return lit() == 2; }));
    const double wait = Clock::Time() - first;
    if (tapped) {
      EXPECT_LT(wait, 0.5);
    } else {
      EXPECT_NEAR(wait, m_machine->multiplyAnimationTime, 0.05);
    }
    const Ref<Symbol> wild = m_machine->reelController()->FindSymbol({1, 1});
    ASSERT_TRUE(wild);
    EXPECT_TRUE(wild->ContainOverwriteState(SymbolState::NORMAL, 0));
    EXPECT_TRUE(wild->ContainOverwriteState(SymbolState::HIT, 0));
    RunToState(SlotState::IdleState);
  }
}

// Two drums on the first two reels: the third reel waits 2.5 s longer under the effect.
TEST_F(Slot72Test, TwoDrumsSlowTheNextReelDown) {
  Enter(72);
  std::vector<int> board = kPlain;
  board[0] = S;
  board[6] = S;
  std::optional<double> secondAt;
  std::optional<double> thirdAt;
  bool shownOverThird = false;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&](int reel, Reel&) {
    if (reel == 1) {
      secondAt = Clock::Time();
      const Node& acc = At("Stage/Board/ReelAcc");
      shownOverThird =
          acc.IsActiveSelf() &&
          std::abs(acc.WorldPosition().x -
                   m_machine->reelController()->GetReel(2).GetNode().WorldPosition().x) < 0.01f;
    }
    if (reel == 2) thirdAt = Clock::Time();
  });
  SpinTo(board);
  // Each reel after the second waits for a third drum.
  RunToState(SlotState::IdleState);
  EXPECT_TRUE(shownOverThird);
  ASSERT_TRUE(secondAt && thirdAt);
  EXPECT_GT(*thirdAt - *secondAt, Slot72::reelAccEffectTime);
  EXPECT_FALSE(At("Stage/Board/ReelAcc").IsActiveSelf());
}

// A win shown at once rests 1.1 s and drops for 1 s; a pulse for a tripled win is the higher.
TEST_F(Slot72Test, TheWinOverTheReelsRestsThenDrops) {
  Enter(72);
  Node& node = *m_machine->GetNode().Find("Front/InstantWin");
  Slot72_InstantWinCoinHUD& hud = *node.Get<Slot72_InstantWinCoinHUD>();
  const Vec3 rest = node.LocalScale();
  hud.ShowInstantWinCoins(2500, 0);
  Step();
  EXPECT_EQ(node.LocalScale(), rest);  // Not counted: no pop-in.
  RunFor(2);
  EXPECT_TRUE(node.IsActiveSelf());
  RunFor(0.2f);
  EXPECT_FALSE(node.IsActiveSelf());
  for (const auto& [multi, peak] : {std::pair{3, 1.35f}, std::pair{2, 1.25f}}) {
    hud.ShowInstantMultiflyCoins(700, multi, 0.5f);
    RunFor(0.12f);
    EXPECT_NEAR(node.LocalScale().x / rest.x, peak, 0.02f) << multi;
    RunFor(3);
  }
}

// Share is offered for a total of the total bet or more, to a player who is signed in; collect
// always.
TEST_F(Slot72Test, TheResultOffersShareFromTheTotalBetToASignedInPlayer) {
  Enter(72);
  const auto offered = [this](Coins coins) {
    m_machine->StartRoutine(ShowPopup<Slot72_FreespinsResultPopup>(
        std::string(Slot72::SLOT_RESULT_POPUP_ID), coins, Coins{300}, 30.0f));
    RunFor(1);
    Popup& popup = *PopupManager::Instance().GetPopup<Slot72_FreespinsResultPopup>();
    const auto shown = [&popup](const std::string& button) {
      return popup.GetNode().Find("Body/Panel/Buttons/" + button)->IsActiveSelf();
    };
    std::vector<bool> buttons = {shown("Share"), shown("Collect"), shown("OK")};
    popup.Close();
    RunFor(1);
    return buttons;
  };
  ASSERT_TRUE(User::Me().IsGuest());
  EXPECT_THAT(offered(300), ElementsAre(false, true, false));
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  EXPECT_THAT(offered(300), ElementsAre(true, true, false));
  EXPECT_THAT(offered(299), ElementsAre(false, true, false));
  EXPECT_THAT(offered(0), ElementsAre(false, true, false));
}

// A share under way leaves neither button nor Space live; the popup closes once the share answers.
TEST_F(Slot72Test, AShareUnderWayLeavesNoButtonToTap) {
  Enter(72);
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  const RoutineHandle showing = m_machine->StartRoutine(ShowPopup<Slot72_FreespinsResultPopup>(
      std::string(Slot72::SLOT_RESULT_POPUP_ID), Coins{5000}, Coins{300}, 30.0f));
  RunFor(2);
  const Ref<Slot72_FreespinsResultPopup> popup =
      PopupManager::Instance().GetPopup<Slot72_FreespinsResultPopup>();
  ASSERT_TRUE(popup);
  const auto usable = [&](std::string_view name) { return IsButtonUsable(popup->GetNode(), name); };
  ASSERT_TRUE(usable("Collect"));
  popup->OnShare();
  EXPECT_FALSE(usable("Collect"));
  EXPECT_FALSE(usable("Share"));
  EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 5));
}

// The timer closes the start and the result at once: they fade only when the player closes them.
TEST_F(Slot72Test, ThePopupsTimerClosesThemAtOnce) {
  Enter(72);
  const auto openFor = [this](Routine showing) {
    const RoutineHandle handle = m_machine->StartRoutine(std::move(showing));
    RunFor(2.05);
    const bool open = handle.IsRunning();
    RunFor(1);
    return open;
  };
  EXPECT_FALSE(openFor(ShowPopup<Slot72_FreespinsResultPopup>(
      std::string(Slot72::SLOT_RESULT_POPUP_ID), Coins{500}, Coins{300}, 2.0f)));
  EXPECT_FALSE(openFor(
      ShowPopup<Slot72_FreespinsPopup>(std::string(Slot72::SLOT_FREESPINS_POPUP_ID), 10, 2.0f)));
}

// Each popup's animator plays its opening and then holds it, with nothing looping, until the popup
// closes: the start and the total wait for the player, the games added close by themselves at the
// opening's end and fade out.
TEST_F(Slot72Test, ThePopupsHoldTheirOpeningUntilTheyClose) {
  Enter(72);
  const auto clipsAt = [this](Routine showing, std::vector<double> times) {
    const RoutineHandle shows = m_machine->StartRoutine(std::move(showing));
    RunFor(0.05);
    const Ref<Popup> popup = PopupManager::Instance().GetPopup(0);
    const Ref<Skeleton> body = popup->GetNode().Find("Body")->Get<Skeleton>();
    std::vector<std::string> seen;
    double now = 0.05;
    for (const double time : times) {
      RunFor(time - now);
      now = time;
      const auto current = body->Current();
      seen.push_back(current ? current->Name() + (current->loop ? " looping" : "") : "");
    }
    popup->Close();
    EXPECT_TRUE(RunUntil([&shows] { return !shows.IsRunning(); }, 2));
    return seen;
  };
  EXPECT_THAT(clipsAt(ShowPopup<Slot72_FreespinsPopup>(std::string(Slot72::SLOT_FREESPINS_POPUP_ID),
                                                       10, 30.0f),
                      {0.2, 3.2}),
              ElementsAre("intro", "intro"));
  EXPECT_THAT(clipsAt(ShowPopup<Slot72_FreespinsResultPopup>(
                          std::string(Slot72::SLOT_RESULT_POPUP_ID), Coins{500}, Coins{300}, 30.0f),
                      {0.2, 3.2}),
              ElementsAre("intro", "intro"));
  // Its opening lasts 1.6 s; the fade that follows, 0.3 s.
  EXPECT_THAT(
      clipsAt(ShowPopup<Slot72_ExtraPopup>(std::string(Slot72::SLOT_EXTRA_POPUP_ID), 5, 2.5f),
              {0.2, 1.75}),
      ElementsAre("intro", "intro"));
}

}  // namespace
}  // namespace lumora
