#include "games/slot15/slot15.h"

#include <set>

#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot15/slot15_displays.h"
#include "games/slot15/slot15_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/services/facebook.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int S = 2048;  // The snowflake, a scatter.

class Slot15Test : public GameTest {
 protected:
  Slot15Test() { Enter(15); }

  Slot15_JackpotHUD& Hud() const {
    return *m_machine->GetNode().GetInChildren<Slot15_JackpotHUD>();
  }
};

// Snowflakes light, and sound by their place in the run, only in a run from reel 1 over reels 3
// and 5; a reel sounds once however many it shows.
TEST_F(Slot15Test, SnowflakesLightInARunFromTheFirstReel) {
  std::set<int> lit;
  std::vector<int> sounds;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (const int cell : CellsIn(SymbolState::ETC_1)) lit.insert(cell);
    for (int i = 0; i < 3; ++i) {
      if (IsPlaying("ScatterSymbolSFX", i)) sounds.push_back(i);
    }
    SoundManager::Instance().StopFxAll();
  });
  const struct {
    Cells board;
    std::set<int> lit;
    std::vector<int> sounds;
  } cases[] = {
      {{S, 1, 2, 4, 8, /**/ 1, 2, S, 4, 8, /**/ 1, 2, 4, 8, S}, {0, 7, 14}, {0, 1, 2}},
      {{1, 1, S, 4, 8, /**/ 1, 2, 4, 4, S, /**/ 1, 2, 4, 8, 16}, {}, {}},
      {{S, 1, S, 4, 8, /**/ 1, 2, 4, 4, 8, /**/ 1, 2, 4, 8, 16}, {0, 2}, {0, 1}},
      {{S, 1, 2, 4, 8, /**/ S, 2, 4, 4, 8, /**/ 1, 2, 4, 8, 16}, {0, 5}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.board));
    lit.clear();
    sounds.clear();
    SpinTo(c.board);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(lit, c.lit);
    EXPECT_EQ(sounds, c.sounds);
  }
}

// Highlight i stands for 10 - i gems, with the animation of the count.
TEST_F(Slot15Test, TheDisplayLightsTheTierOfTheGemsCounted) {
  Slot15_JackpotHUD& hud = Hud();
  const auto lit = [&] {
    std::vector<std::string> shown;
    for (int tier = 0; tier < 5; ++tier) {
      const Ref<Node> won = hud.GetNode().Find("Tier" + std::to_string(tier) + "/Won");
      if (won->IsActiveSelf()) {
        shown.push_back(std::to_string(tier) + " " + won->Get<Skeleton>()->Current()->Name());
      }
    }
    return shown;
  };
  hud.AddJackpotSymbol(5);
  hud.AppearJackpotSymbol();
  EXPECT_THAT(lit(), IsEmpty());
  hud.AddJackpotSymbol(1);
  hud.AppearJackpotSymbol();
  EXPECT_THAT(lit(), ElementsAre("4 jpui_any6"));
  hud.AddJackpotSymbol(4);
  hud.AppearJackpotSymbol();
  EXPECT_THAT(lit(), ElementsAre("0 jpui_any10"));
  hud.AddJackpotSymbol(1);
  hud.AppearJackpotSymbol();
  EXPECT_THAT(lit(), IsEmpty());
}

// The middle row pays 101 for five jacks.
constexpr const char* kMiddleRowWin = R"("syms": [2, 4, 8, 16, 2, 1, 1, 1, 1, 1, 4, 8, 16, 2, 4],)"
                                      R"( "pays": [{"line": 1, "pay": 101, "pos": 992}])";

// A free spin's win: the box at first shows the run's total less half the win, with the half on
// the instant display; 2 s later the box shows the whole total and the display twice the half.
// That takes 2 s more than a plain win display, and a stop does not cut it short.
TEST_F(Slot15Test, AFreeSpinsWinIsShownHalvedAndThenDoubledWhateverTheStopButton) {
  m_model.isFreeSpin.Set(true);
  m_model.freeSpins.Set(8);
  m_model.freeSpinCount.Set(1);
  m_model.totalFreespinWinCoin.Set(1000);
  m_handler.Script(std::string(R"("freegame": 1, "freespin": 8, "freeindx": 2, )") + kMiddleRowWin);
  RunToState(SlotState::ResultState);
  m_machine->StopSpin(true);
  const Text& instant = *m_machine->GetNode().Find("Front/InstantWin")->Get<Text>();
  RunFor(1.5f);
  EXPECT_EQ(instant.GetText(), "50");
  RunFor(1.5f);
  EXPECT_EQ(instant.GetText(), "100");
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::ResultState);
  RunToState(SlotState::SpinState);  // The next free spin.
  EXPECT_THAT(m_handler.TakeLog({"win", "earn"}), ElementsAre("win 1051", "win 1101"));
}

// After a jackpot that came with line wins the box counts to the whole win before the credit; the
// high-roller edition credits at once.
struct JackpotSpinCase {
  int kind;
  std::vector<std::string> log;
};

class Slot15JackpotSpinTest : public GameTest,
                              public testing::WithParamInterface<JackpotSpinCase> {};

TEST_P(Slot15JackpotSpinTest, TheWholeWinIsCountedBeforeTheCreditOnlyInTheBaseGame) {
  Enter(GetParam().kind);
  // Six gems, and four jacks on the bottom row.
  SpinTo({1024, 2, 1024, 4, 1024, 2, 1024, 8, 1024, 16, 1, 1, 1, 1, 1024},
         R"("pays": [{"line": -2, "pay": 5000, "bucks": 6, "pos": 16725},)"
         R"( {"line": 2, "pay": 101, "pos": 15360}])");
  const bool opened = RunUntil(
      [] { return static_cast<bool>(PopupManager::Instance().GetPopup<Slot15_JackpotPopup>()); });
  ASSERT_TRUE(opened) << testing::PrintToString(m_handler.TakeLog());
  m_handler.TakeLog();
  RunFor(1.1f);  // Its opening.
  PopupManager::Instance().GetPopup<Slot15_JackpotPopup>()->Close();
  RunToState(SlotState::IdleState);
  EXPECT_EQ(m_handler.TakeLog({"win", "earn"}), GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(Editions, Slot15JackpotSpinTest,
                         testing::Values(JackpotSpinCase{15, {"win 5101", "earn 5101"}},
                                         JackpotSpinCase{1015, {"earn 5101"}}),
                         [](const auto& info) { return std::to_string(info.param.kind); });

// The jackpot popup has only a share, for a player who is not a guest: it closes by its timer or by
// sharing.
TEST_F(Slot15Test, TheJackpotPopupOffersOnlyAShare) {
  const auto buttonsAfterItsOpening = [this] {
    SpinTo({1024, 2, 1024, 4, 1024, 2, 1024, 8, 1024, 16, 1, 1, 1, 1, 1024},
           R"("pays": [{"line": -2, "pay": 5000, "bucks": 6, "pos": 16725}])");
    EXPECT_TRUE(RunUntil([] {
      return static_cast<bool>(PopupManager::Instance().GetPopup<Slot15_JackpotPopup>());
    }));
    RunFor(1.2f);
    const Ref<Slot15_JackpotPopup> popup = PopupManager::Instance().GetPopup<Slot15_JackpotPopup>();
    std::vector<std::string> buttons = ShownButtons(popup->GetNode());
    popup->Close();
    RunToState(SlotState::IdleState);
    return buttons;
  };
  ASSERT_TRUE(User::Me().IsGuest());
  EXPECT_THAT(buttonsAfterItsOpening(), testing::IsEmpty());
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  EXPECT_THAT(buttonsAfterItsOpening(), testing::ElementsAre("Share"));
}

// The result's views are still: nothing plays on their bodies, during the opening or after it.
TEST_F(Slot15Test, TheResultsViewsAreStill) {
  for (const Coins coins : {Coins{5000}, Coins{50}, Coins{0}}) {
    EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot15_FreeSpinsResultPopup>(
                    "Slot15FreespinsResultPopup", coins, Coins{100}, 30.0f)),
                testing::Each(""))
        << coins;
  }
}

// The game's popups are kept under its own ids, and dropped as the game is left.
TEST_F(Slot15Test, ThePopupsAreKeptUnderTheGamesIds) {
  ExpectPopupsKeptUntilExit(
      {"Slot15FreespinsPopup", "Slot15FreespinsResultPopup", "Slot15JackpotPopup"});
}

}  // namespace
}  // namespace lumora
