#include "games/slot49/slot49.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "app/framework/widgets/point_event_trigger.h"
#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot49/slot49_displays.h"
#include "games/slot49/slot49_popups.h"
#include "platform/input/input.h"
#include "platform/scene/service.h"
#include "platform/services/facebook.h"
#include "platform/services/local/local_facebook.h"
#include "platform/services/local/local_services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int S = 512;  // The scatter, which the anticipation counts.

class Slot49Test : public GameTest {
 protected:
  void SetUp() override { Enter(49); }

  Node& Find(const std::string& path) const {
    const Ref<Node> node = m_machine->GetNode().Find(path);
    if (!node) throw Fault("no node " + path);
    return *node;
  }
  bool Shows(const std::string& path) const { return Find(path).IsActiveSelf(); }
  float AlphaOf(const std::string& path) const { return Find(path).Get<Image>()->Alpha(); }

  // Which lines of the board show.
  std::vector<int> ShownLines() const {
    std::vector<int> shown;
    for (int line = 0; line < 9; ++line) {
      if (Shows(fmt::format("Stage/Board/Paylines/Line{}", line))) shown.push_back(line);
    }
    return shown;
  }
};

// The light of the win's tier is lit once the result is in, and the others are out: 4 from 30
// total bets, 3 from 10, 2 for any other win, 1 for none.
TEST_F(Slot49Test, TheLightOfTheWinsTierShowsAfterTheResult) {
  const Coins bet = m_model.totalBet.Get();
  const struct {
    Coins win;
    int tier;
  } cases[] = {{0, 1}, {bet / 2, 2}, {10 * bet - 1, 2}, {10 * bet, 3}, {30 * bet, 4}, {0, 1}};
  const Cells board(15, 1);
  for (const auto& [win, tier] : cases) {
    SCOPED_TRACE(win);
    SpinTo(board, win > 0 ? fmt::format(R"("pays": [{{"line": -1, "pay": {}}}])", win) : "");
    RunToState(SlotState::IdleState);
    RunFor(0.6);  // The lights fade over 0.5 s.
    for (int each = 0; each < 5; ++each) {
      const float alpha = AlphaOf(fmt::format("Front/RightLights/Tier{}", each));
      if (each == tier) {
        EXPECT_FLOAT_EQ(alpha, 1) << each;
      } else {
        EXPECT_LT(alpha, 0.5f) << each;
      }
    }
  }
}

// A free-spin start that won nothing still counts as a win's tier.
TEST_F(Slot49Test, ATierOfTwoForAStartOfFreeSpins) {
  EXPECT_EQ(Slot49::WinTierOf(0, 100, /*isFreeSpinStart=*/true), 2);
  EXPECT_EQ(Slot49::WinTierOf(0, 100, false), 1);
  EXPECT_EQ(Slot49::WinTierOf(1000, 100, false), 3);
  EXPECT_EQ(Slot49::WinTierOf(2999, 100, false), 3);
}

// A scatter lights as it lands only while every reel before it lit one.
TEST_F(Slot49Test, ScattersLightOnlyInARunFromTheFirstReel) {
  std::vector<int> lit;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (const int cell : CellsIn(SymbolState::APPEAR)) {
      if (std::ranges::find(lit, cell) == lit.end()) lit.push_back(cell);
    }
  });
  const struct {
    Cells board;
    std::vector<int> lit;
  } cases[] = {
      {{S, 1, 2, 4, 8, 1, S, 4, 8, 2, 1, 2, S, 8, 1}, {0, 6, 12}},
      {{S, 1, S, 4, 8, 1, 2, 4, 8, 2, 1, 2, 4, 8, 1}, {0}},
      {{1, S, S, 4, 8, 1, 2, 4, 8, 2, 1, 2, 4, 8, 1}, {}},
      {{1, 1, 2, 4, 8, S, 2, 4, 8, 2, 1, S, 4, 8, 1}, {5, 11}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.board));
    lit.clear();
    SpinTo(c.board);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(lit, c.lit);
  }
}

// Each reel sounds its own stop; after a stop pressed while the reels turn none does for the rest
// of the spin, and the early stop sounds once however often it is pressed.
TEST_F(Slot49Test, AnEarlyStopSilencesTheReelsAndSoundsOnce) {
  std::vector<int> heard;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&](int reel, Reel&) {
    if (!IsPlaying("_sndArrReelStop", reel)) return;
    heard.push_back(reel);
    SoundManager::Instance().StopFX(m_machine->Sounds("_sndArrReelStop")[reel].id);
  });
  SpinTo(Cells(15, 1));
  RunToState(SlotState::IdleState);
  EXPECT_EQ(heard, (std::vector<int>{0, 1, 2, 3, 4}));

  heard.clear();
  SpinTo(Cells(15, 1));
  RunFor(0.3);
  m_machine->StopSpin(true);
  EXPECT_TRUE(IsPlaying("_skipSpinSFX"));
  SoundManager::Instance().StopFX(m_machine->Sound("_skipSpinSFX").id);
  m_machine->StopSpin(true);
  EXPECT_FALSE(IsPlaying("_skipSpinSFX"));
  RunToState(SlotState::IdleState);
  EXPECT_THAT(heard, testing::IsEmpty());
}

// The left lights step on one at a time with every spin, round again past the last.
TEST_F(Slot49Test, TheLeftLightsStepOnWithEverySpin) {
  const std::string light = "Front/Module/NormalFrame/LeftLights/Light";
  EXPECT_FLOAT_EQ(AlphaOf(light + "0"), 1);
  for (int spin = 1; spin <= 6; ++spin) {
    SpinTo(Cells(15, 1));
    RunToState(SlotState::IdleState);
    RunFor(0.6);
    const int lit = spin % 5;
    for (int each = 0; each < 5; ++each) {
      EXPECT_EQ(AlphaOf(light + std::to_string(each)) > 0.5f, each == lit) << spin << " " << each;
    }
  }
}

// A line shows while it is a win line or while the pointer rests on its tab, whichever ends last.
TEST_F(Slot49Test, ALineShowsWhileItWinsOrItsTabIsHovered) {
  auto& lines = *m_machine->GetNode().GetInChildren<Slot49_Paylines>();
  const auto hover = [this](int line, bool enter) {
    auto& trigger = *Find(fmt::format("Front/LineTabs/Right/Tab{}", line)).Get<PointEventTrigger>();
    if (enter) {
      trigger.OnPointerEnter({});
    } else {
      trigger.OnPointerExit({});
    }
  };
  EXPECT_THAT(ShownLines(), testing::IsEmpty());
  lines.Draw(2, 5, false);
  lines.Draw(-1, 5, false);
  hover(2, true);
  hover(2, false);
  EXPECT_EQ(ShownLines(), (std::vector<int>{2}));
  hover(4, true);
  EXPECT_EQ(ShownLines(), (std::vector<int>{2, 4}));
  // Drawing anew clears the win lines, but not the hovered one.
  lines.Draw(7, 5, true);
  EXPECT_EQ(ShownLines(), (std::vector<int>{4, 7}));
  lines.Draw(4, 5, false);
  lines.Clear();
  EXPECT_EQ(ShownLines(), (std::vector<int>{4}));
  hover(4, false);
  EXPECT_THAT(ShownLines(), testing::IsEmpty());
}

// The lines that a spin wins are drawn with it, on the board's own line objects.
TEST_F(Slot49Test, AWinLineIsDrawnOnItsObject) {
  SpinTo(Cells(15, 1), R"("pays": [{"line": 1, "pay": 30, "pos": 992}])");  // The middle row.
  ASSERT_TRUE(RunUntil([this] { return !ShownLines().empty(); }, 20));
  EXPECT_EQ(ShownLines(), (std::vector<int>{1}));
}

// The reel frames swap for a run, whose counter shows the spins left; the left lights go with
// the normal frame.
TEST_F(Slot49Test, TheFramesSwapForARunAndItsCountShowsTheSpinsLeft) {
  auto& module = *m_machine->GetNode().GetInChildren<Slot49_SlotUIModule>();
  EXPECT_TRUE(Shows("Front/Module/NormalFrame"));
  EXPECT_FALSE(Shows("Front/Module/FreeFrame"));
  module.OnFreespinActive(true);
  module.OnFreespinProgress(3, 10);
  EXPECT_FALSE(Shows("Front/Module/NormalFrame"));
  EXPECT_FALSE(Shows("Front/Module/NormalFrame/LeftLights"));
  EXPECT_TRUE(Shows("Front/Module/FreeFrame"));
  EXPECT_EQ(Find("Front/Module/FreeFrame/SpinsLeft/Heading").Get<Text>()->GetText(), "7");
  module.OnFreespinActive(false);
  EXPECT_TRUE(Shows("Front/Module/NormalFrame"));
  EXPECT_TRUE(Shows("Front/Module/NormalFrame/LeftLights"));
  EXPECT_FALSE(Shows("Front/Module/FreeFrame"));
}

// Reels that a rule counts from the first make the next one wait while the count is within one;
// a reel without a scatter breaks the run. A 64 and a 128 at the foot of the first two reels make
// the third wait whatever the counts.
TEST_F(Slot49Test, TheAnticipationCountsARunFromTheFirstReelAndKnowsThePair) {
  auto& effect = *m_machine->GetNode().GetInChildren<Slot49_ReelAccEffect>();
  std::vector<int> anticipated;
  effect.onStartReelAcc.Subscribe(this, [&](int reel) { anticipated.push_back(reel); });
  const struct {
    Cells board;
    std::vector<int> anticipated;
  } cases[] = {
      {{S, 1, 2, 4, 8, 1, S, 4, 8, 2, 1, 2, 4, 8, 1}, {2}},
      {{S, 1, 2, 4, 8, 1, S, S, S, 2, 1, 2, 4, 8, 1}, {2, 3, 4}},
      // Reel 3 has none, so reel 4 does not wait.
      {{S, 1, 2, 4, 8, 1, S, S, 8, 2, 1, 2, 4, 8, S}, {2, 3}},
      {{S, 1, S, 4, 8, 1, 2, 4, 8, 2, 1, 2, 4, 8, 1}, {}},
      {{1, S, 2, 4, 8, 1, 2, 4, 8, 2, 1, 2, 4, 8, 1}, {}},
      // The pair, at index 2 of each reel's list, that is the bottom row.
      {{1, 2, 2, 4, 8, 1, 4, 4, 8, 2, 64, 128, 4, 8, 1}, {2}},
      {{1, 128, 2, 4, 8, 1, 4, 4, 8, 2, 64, 2, 4, 8, 1}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.board));
    anticipated.clear();
    SpinTo(c.board);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(anticipated, c.anticipated);
  }
}

// A reel that the player stops early anticipates nothing after it, and the effect shown goes.
TEST_F(Slot49Test, AForcedStopAnticipatesNothing) {
  auto& effect = *m_machine->GetNode().GetInChildren<Slot49_ReelAccEffect>();
  std::vector<int> anticipated;
  effect.onStartReelAcc.Subscribe(this, [&](int reel) { anticipated.push_back(reel); });
  SpinTo({S, 1, 2, 4, 8, 1, S, S, 8, 2, 1, 2, 4, 8, 1});
  ASSERT_TRUE(RunUntil([this] { return m_machine->reelController()->GetReel(0).isSpin(); }));
  RunFor(0.3);
  m_machine->StopSpin(true);
  RunToState(SlotState::IdleState);
  EXPECT_THAT(anticipated, testing::IsEmpty());
}

// The start popup's button and its Space key come alive once the button has faded in, 0.6 s after
// the popup opens.
TEST_F(Slot49Test, TheStartPopupTakesSpaceOnceItsButtonHasFadedIn) {
  SpinTo({S, 1, 2, 4, 8, 1, S, 4, 8, 2, 1, 2, S, 8, 1},
         R"("freegame": 1, "freespin": 6, "freeindx": 0)");
  const auto popup = [] { return PopupManager::Instance().GetPopup<Slot49_FreespinPopup>(); };
  const auto isUp = [&] { return popup() && popup()->GetNode().IsActiveInScene(); };
  ASSERT_TRUE(RunUntil(isUp, 20));
  const auto pressSpace = [this] {
    Service<InputFeed>().PressKey(Key::Space);
    RunFor(0.02);
    Service<InputFeed>().ReleaseKey(Key::Space);
    RunFor(0.02);
  };
  RunFor(0.4);
  pressSpace();
  RunFor(0.2);
  Ref<Node> start;
  for (const Ref<Button>& button : popup()->GetNode().GetAllInChildren<Button>(Inactive::Include)) {
    if (button->GetNode().Name() == "Start") start = &button->GetNode();
  }
  ASSERT_TRUE(start);
  EXPECT_FLOAT_EQ(start->Get<CanvasGroup>()->Alpha(), 1);  // Faded in over 0.2 s from 0.4 s.
  RunFor(0.3);
  EXPECT_TRUE(isUp());
  pressSpace();
  EXPECT_TRUE(RunUntil([&] { return !isUp(); }, 2));
}

// The jackpot offers share to a player who is signed in from the total bet on, as the free-spin
// result does; collect for any win.
TEST_F(Slot49Test, TheJackpotOffersShareFromTheTotalBetToASignedInPlayer) {
  const auto offered = [this](Coins coins) {
    m_machine->StartRoutine(ShowPopupWith<Slot49_JackpotPopup>(
        std::string(Slot49::SLOT_JACKPOT_POPUP_ID),
        [coins](Slot49_JackpotPopup& popup) { popup.Init(coins, 300, 0, 30, {}, {}); }));
    RunFor(1);
    Popup& popup = *PopupManager::Instance().GetPopup<Slot49_JackpotPopup>();
    const auto shown = [&popup](const std::string& button) {
      return popup.GetNode().Find("Body/Panel/Buttons/" + button)->IsActiveSelf();
    };
    std::vector<bool> buttons = {shown("Share"), shown("Collect"), shown("OK")};
    popup.Close();
    RunFor(1);
    return buttons;
  };
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  EXPECT_THAT(offered(300), testing::ElementsAre(true, true, false));
  EXPECT_THAT(offered(299), testing::ElementsAre(false, true, false));
}

// Each of the run's popups and the jackpot's fades in over 0.3 s, and only then does its frame fade
// in, over 0.1 s.
TEST_F(Slot49Test, APopupsFrameFadesInOnceThePopupHas) {
  const auto frameOf = [](Popup& popup) {
    return popup.GetNode().Find("Body/Panel")->Get<Image>();
  };
  const auto check = [&]<class T>(std::string id, auto open) {
    SCOPED_TRACE(id);
    m_machine->StartRoutine(ShowPopupWith<T>(id, open));
    ASSERT_TRUE(RunUntil([] { return bool(PopupManager::Instance().GetPopup<T>()); }));
    T& popup = *PopupManager::Instance().GetPopup<T>();
    RunFor(0.2);
    EXPECT_FLOAT_EQ(frameOf(popup)->Alpha(), 0);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(frameOf(popup)->Alpha(), 1);
    RunFor(1);
    popup.Close();
    ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance().GetPopup<T>(); }));
  };
  check.operator()<Slot49_FreespinPopup>(Slot49::SLOT_FREESPIN_POPUP_ID,
                                         [](Slot49_FreespinPopup& p) { p.Init(false, 6, 30); });
  check.operator()<Slot49_FreespinExtraPopup>(
      Slot49::SLOT_FREESPIN_EXTRA_POPUP_ID,
      [](Slot49_FreespinExtraPopup& p) { p.Init(true, 4, 4); });
  check.operator()<Slot49_FreespinResultPopup>(
      Slot49::SLOT_FREESPIN_RESULT_POPUP_ID,
      [](Slot49_FreespinResultPopup& p) { p.Init(1000, 300, 30); });
  check.operator()<Slot49_JackpotPopup>(Slot49::SLOT_JACKPOT_POPUP_ID, [](Slot49_JackpotPopup& p) {
    p.Init(1000, 300, 0, 30, {}, {});
  });
}

class Slot49WinPopupTest : public Slot49Test {
 protected:
  Ref<Slot49_WinPopup> Open(Coins win, Coins lineBet) {
    StartRoutine(*m_machine,
                 ShowNewPopupWith<Slot49_WinPopup>(
                     *m_machine, "Slot49_WinPopup",
                     [win, lineBet](Slot49_WinPopup& popup) { popup.Init(win, lineBet, 0, 30); }));
    EXPECT_TRUE(
        RunUntil([] { return bool(PopupManager::Instance().GetPopup<Slot49_WinPopup>()); }));
    RunFor(0.05);
    return PopupManager::Instance().GetPopup<Slot49_WinPopup>();
  }
  Button& CloseButton() const {
    return *PopupManager::Instance()
                .GetPopup<Slot49_WinPopup>()
                ->GetNode()
                .Find("Body/Panel/Close")
                ->Get<Button>();
  }
};

// The line bets are the whole part of the win over the line bet, 0 without a line bet.
TEST_F(Slot49WinPopupTest, ItTellsTheWinInLineBets) {
  const struct {
    Coins win, lineBet;
    std::string shown;
  } cases[] = {{250, 100, "2"}, {1234500, 10, "123,450"}, {99, 100, "0"}, {500, 0, "0"}};
  for (const auto& c : cases) {
    const Ref<Slot49_WinPopup> popup = Open(c.win, c.lineBet);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetNode().Find("Body/Panel/Texts/LineBets/Count")->Get<Text>()->GetText(),
              c.shown);
    RunFor(5);
    popup->Close();
    ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance().GetPopup<Slot49_WinPopup>(); }));
  }
}

// Its buttons come alive once the title has shrunk into place, 3 + 1 + 0.2 s after opening; the
// share closes it at once where the social network is not set up.
TEST_F(Slot49WinPopupTest, ItsButtonsWaitForTheTitleAndShareClosesWithoutTheNetwork) {
  const Ref<Slot49_WinPopup> popup = Open(1000, 10);
  RunFor(4.0);
  EXPECT_FALSE(CloseButton().Interactable());
  EXPECT_FALSE(popup->GetNode().Find("Body/Panel/Share")->Get<Image>()->IsEnabled());
  RunFor(0.3);
  EXPECT_TRUE(CloseButton().Interactable());
  EXPECT_TRUE(popup->GetNode().Find("Body/Panel/Share")->Get<Image>()->IsEnabled());
  popup->CloseWithShare();
  EXPECT_FALSE(CloseButton().Interactable());
  EXPECT_TRUE(RunUntil([] { return !PopupManager::Instance().GetPopup<Slot49_WinPopup>(); }, 3));
}

// Where the network is set up, the share posts the game's link once however often it is pressed,
// and the popup closes when the post is done.
TEST_F(Slot49WinPopupTest, ShareWithTheNetworkPostsTheLinkOnceAndThenCloses) {
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  std::vector<std::string> posts;
  Local<LocalFacebook>().onCall.Subscribe(this, [&](std::string_view call, std::string_view link) {
    if (call == "ShareLink") posts.emplace_back(link);
  });
  const Ref<Slot49_WinPopup> popup = Open(1000, 10);
  RunFor(4.5);
  popup->CloseWithShare();
  popup->CloseWithShare();
  EXPECT_TRUE(PopupManager::Instance().GetPopup<Slot49_WinPopup>());  // Until the post is done.
  EXPECT_TRUE(RunUntil([] { return !PopupManager::Instance().GetPopup<Slot49_WinPopup>(); }, 3));
  EXPECT_THAT(posts, testing::ElementsAre("https://lumora.example/slots/49"));
}

}  // namespace
}  // namespace lumora
