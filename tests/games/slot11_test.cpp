#include "games/slot11/slot11.h"

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot11/slot11_displays.h"
#include "games/slot11/slot11_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr int kStar = 1024;  // The scatter.
constexpr int kMystery0 = Slot11::KESTRAVOX_MYSTERY00_INDEX;
constexpr int kMystery1 = Slot11::KESTRAVOX_MYSTERY01_INDEX;
constexpr int kColumns = 5;

class Slot11Test : public GameTest {
 protected:
  Slot11Test() { Enter(11); }

  // The cell's symbol, counting rows from the top.
  const Symbol& At(int cell) const {
    const Reel& reel = m_machine->reelController()->GetReel(cell % kColumns);
    return reel.GetSymbol(reel.activeSymbolCount() - 1 - cell / kColumns);
  }
};

TEST_F(Slot11Test, AMoonCarrierShowsItsSymbolAndTheMysteriesShowTwoLowSymbols) {
  for (int spin = 0; spin < 4; ++spin) {
    SpinTo({2049, kMystery0, kMystery1, kMystery0, kMystery1,  //
            2064, 1, 2, 4, 8,                                  //
            kMystery1, kMystery0, 16, kMystery1, 256});
    RunToState(SlotState::IdleState);
    EXPECT_EQ(At(0).ID(), 1);
    EXPECT_EQ(At(0).value(), Slot11::JACKPOT_SYMBOL_INDEX);
    EXPECT_EQ(At(5).ID(), 16);
    EXPECT_EQ(At(5).value(), Slot11::JACKPOT_SYMBOL_INDEX);
    EXPECT_EQ(At(6).value(), 0);

    const int first = At(1).ID();
    const int second = At(2).ID();
    EXPECT_NE(first, second);
    for (const int low : {first, second})
      EXPECT_THAT((std::vector{1, 2, 4, 8, 16}), testing::Contains(low));
    for (const int cell : {3, 11}) EXPECT_EQ(At(cell).ID(), first);
    for (const int cell : {4, 10, 13}) EXPECT_EQ(At(cell).ID(), second);
  }
}

TEST_F(Slot11Test, AJackpotIsReadOnlyFromTwoEntriesOfExtrasWithAKnownTier) {
  using Type = Slot11::JACKPOT_TYPE;
  const struct {
    std::vector<int64_t> extras;
    Type type;
    Coins coins;
  } cases[] = {
      {{}, Type::NONE, 0},
      {{2}, Type::NONE, 0},
      {{2, 5000}, Type::MAJOR, 5000},
      {{0, 100, 7}, Type::GRAND, 100},
      {{-1, 100}, Type::NONE, 100},
      {{4, 100}, Type::NONE, 100},
      {{(int64_t{1} << 32) + 3, 500}, Type::MINOR, 500},  // The tier is read as 32 bits.
  };
  for (const auto& [extras, type, coins] : cases) {
    SCOPED_TRACE(testing::PrintToString(extras));
    SpinResult result;
    for (const int64_t entry : extras) result.extras.push_back(entry);
    EXPECT_EQ(Slot11::GetJackpotType(result), type);
    EXPECT_EQ(Slot11::GetJackpotCoin(result), coins);
  }
}

// Stars sound from the second reel on, for as long as every reel from the second showed one.
TEST_F(Slot11Test, StarsSoundOnTheSecondReelAndOnEachReelOfAnUnbrokenRunAfterIt) {
  std::vector<int> heard;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (int i = 0; i < 4; ++i) {
      if (IsPlaying("ScatterWaitSFXList", i)) heard.push_back(i);
    }
    SoundManager::Instance().StopFxAll();
  });
  const struct {
    std::vector<int> starReels;
    std::vector<int> sounds;
  } cases[] = {
      {{0, 1, 2}, {0, 1}},
      {{1, 2, 3, 4}, {0, 1, 2, 3}},
      {{0, 2, 3}, {}},
      {{1, 3, 4}, {0}},
  };
  for (const auto& [starReels, sounds] : cases) {
    SCOPED_TRACE(testing::PrintToString(starReels));
    Cells board{1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 2, 4, 8, 16, 1};
    for (const int reel : starReels) board[kColumns + reel] = kStar;
    SpinTo(board);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(std::exchange(heard, {}), sounds);
  }
}

// In the second spin of a run every reel passes four stacks of one symbol each, the same four on
// every reel, while the first reel is held for the wilds to rain onto the result.
TEST_F(Slot11Test, FreeSpinsLayStacksOverTheStripsAndSpareTheResult) {
  RunToState(SlotState::IdleState);
  m_model.isFreeSpin.Set(true);
  m_model.freeSpins.Set(8);
  m_model.freeSpinCount.Set(1);
  const Cells board{4096, 1, 2, 4, 8, 16, 4096, 32, 64, 128, 2, 4, 8, 4096, 1};
  m_handler.Script(R"("syms": [4096, 1, 2, 4, 8, 16, 4096, 32, 64, 128, 2, 4, 8, 4096, 1],
                      "freegame": 1, "freespin": 8, "freeindx": 2)");
  // The idle state spins it by itself.
  ASSERT_TRUE(RunUntil([this] { return m_machine->GetCurrentState() == SlotState::SpinState; }));
  const double start = Clock::Time();
  RunToState(SlotState::ResultState);
  EXPECT_GE(Clock::Time() - start, Slot11::RAINING_WILD_DURATION);
  EXPECT_EQ(ShownIds(), board);

  const float fractions[][2] = {{0.70f, 0.85f}, {0.55f, 0.70f}, {0.30f, 0.45f}, {0.10f, 0.20f}};
  std::vector<int> stacks(4, 0);
  for (const Ref<Reel>& reel : m_machine->reelController()->Reels()) {
    const ReelStrips strip = reel->GetReelStrips();
    const int length = strip.length();
    const int rows = reel->activeSymbolCount();
    for (int band = 0; band < 4; ++band) {
      for (int i = rows; i < length - rows; ++i) {
        const auto at = static_cast<float>(i);
        const auto whole = static_cast<float>(length);
        if (at <= fractions[band][0] * whole || at >= fractions[band][1] * whole) continue;
        if (stacks[band] == 0) stacks[band] = strip.GetInfo(i).id;
        EXPECT_EQ(strip.GetInfo(i).id, stacks[band]) << "reel " << reel->index() << " at " << i;
      }
    }
  }
  std::ranges::sort(stacks);
  EXPECT_EQ(std::ranges::unique(stacks).begin(), stacks.end());
  EXPECT_NE(stacks[0], 0);
}

// A revealed moon plays its pick and then holds: a tier that shows twice does not pulse.
TEST_F(Slot11Test, ATierThatShowsTwiceDoesNotPulseOnTheMoonBoard) {
  Slot11_Minigame& board = *m_machine->GetNode().GetInChildren<Slot11_Minigame>(Inactive::Include);
  const int won = static_cast<int>(Slot11::JACKPOT_TYPE::MINOR);
  board.Show();
  board.Play(won, [] {});
  ASSERT_TRUE(RunUntil([&] { return board.IsMinigameReady(); }));
  std::vector<int> looping;  // The tiers of the items that loop, after each pick.
  while (!board.IsComplete() && board.FlipItem()) {
    RunFor(1);
    int item = 0;
    for (const Ref<Node>& child : board.GetNode().Find("Items")->Children()) {
      const Ref<Skeleton> art = child->Get<Skeleton>();
      if (!art) continue;
      if (art->Current() && art->Current()->loop) looping.push_back(board.revealedTiers()[item]);
      ++item;
    }
  }
  EXPECT_THAT(looping, testing::IsEmpty());
  EXPECT_EQ(std::ranges::count(board.revealedTiers(), won), 3);
}

// A jackpot in a run: after the board the box shows the spin's whole win, not the run's total.
TEST_F(Slot11Test, AfterAJackpotInFreeSpinsTheBoxShowsTheSpinsWin) {
  RunToState(SlotState::IdleState);
  m_model.isFreeSpin.Set(true);
  m_model.freeSpins.Set(8);
  m_model.freeSpinCount.Set(1);
  m_model.totalFreespinWinCoin.Set(300);
  m_handler.Script(R"("syms": [1, 2, 4, 8, 16, 16, 8, 4, 2, 1, 2, 4, 8, 16, 1],
                      "freegame": 1, "freespin": 8, "freeindx": 2,
                      "extras": [3, 500], "pays": [{"line": -1, "pay": 500}])");
  ASSERT_TRUE(RunUntil([this] { return m_machine->GetCurrentState() == SlotState::SpinState; }));
  m_handler.TakeLog();
  ASSERT_TRUE(
      RunUntil([this] { return m_machine->GetCurrentState() == SlotState::EndResultState; }, 150));
  EXPECT_THAT(m_handler.TakeLog({"win"}), ElementsAre("win 500"));
  EXPECT_EQ(m_model.totalFreespinWinCoin.Get(), 800);
}

// Each popup is seen from its opening: the moon of the free-spin ones grows in at once and the
// "fx" plays (not in the extra form), while only the panel waits, fading in from 1 s to 2 s.
TEST_F(Slot11Test, ThePopupsShowFromTheOpeningAndFadeInOnlyTheirPanel) {
  const auto alphaOf = [](const Node& node) {
    const Ref<CanvasGroup> group = node.Get<CanvasGroup>();
    return group ? group->Alpha() : 1.0f;
  };
  struct Case {
    const char* name;
    Routine showing;
    const char* panel;
    bool hasMoon;
    bool playsFx;
  };
  Case cases[] = {
      {"start", ShowPopup<Slot11_FreespinsPopup>("Slot11FreespinsPopup", false, 8, 30.0f),
       "Body/Panel/Free", true, true},
      {"extra", ShowPopup<Slot11_FreespinsPopup>("Slot11FreespinsPopup", true, 3, 30.0f),
       "Body/Panel/Extra", true, false},
      {"result",
       ShowPopup<Slot11_FreespinsResultPopup>("Slot11FreespinsResultPopup", Coins{500}, Coins{100},
                                              30.0f),
       "Body/Panel/Win", true, true},
      {"jackpot", ShowPopup<Slot11_JackpotPopup>("Slot11JackpotPopup", 0, Coins{5000}, 30.0f),
       "Body/Panel/Win", false, true},
  };
  const auto partWay = testing::AllOf(testing::Gt(0.f), testing::Lt(1.f));
  for (Case& c : cases) {
    m_machine->StartRoutine(std::move(c.showing));
    RunFor(0.25);
    Popup& popup = *PopupManager::Instance().GetPopup(0);
    const Node& panel = *popup.GetNode().Find(c.panel);
    EXPECT_EQ(alphaOf(popup.GetNode()), 1) << c.name;
    EXPECT_EQ(alphaOf(panel), 0) << c.name;
    const auto body = popup.GetNode().Find("Body")->Get<Skeleton>()->Current();
    EXPECT_EQ(body && body->Name() == "fx", c.playsFx) << c.name;
    const Ref<Node> moon = popup.GetNode().Find("Body/Moon");
    ASSERT_EQ(moon != nullptr, c.hasMoon) << c.name;
    // Still growing, by an ease that overshoots.
    if (moon) EXPECT_THAT(moon->LocalScale().x, testing::AllOf(testing::Gt(0.f), testing::Ne(1.f)));
    RunFor(1.25);
    EXPECT_THAT(alphaOf(panel), partWay) << c.name;
    if (moon) EXPECT_FLOAT_EQ(moon->LocalScale().x, 1) << c.name;
    RunFor(0.6);
    EXPECT_EQ(alphaOf(panel), 1) << c.name;
    popup.Close();
    RunFor(1);
  }
}

// The start form's button comes alive with the end of the opening; the extra form keeps it in view
// and never lets it be pressed, and closes by its own timer.
TEST_F(Slot11Test, TheExtraFormShowsTheStartButtonButNeverLetsItBePressed) {
  for (const bool isExtra : {false, true}) {
    bool closed = false;
    m_machine->StartRoutine(ShowPopupWith<Slot11_FreespinsPopup>(
        "Slot11FreespinsPopup", [&](Slot11_FreespinsPopup& popup) {
          popup.Init(isExtra, 3, 3.5f,
                     Callback<AutoClosePopup::CloseType>::Unowned(
                         [&](AutoClosePopup::CloseType) { closed = true; }));
        }));
    RunFor(0.5f);
    Popup& popup = *PopupManager::Instance().GetPopup<Slot11_FreespinsPopup>();
    const Node& start = *popup.GetNode().Find("Body/Panel/Start");
    const Button& button = *start.GetInChildren<Button>(Inactive::Include);
    EXPECT_TRUE(start.IsActiveSelf()) << isExtra;
    EXPECT_FALSE(button.Interactable()) << isExtra;
    RunFor(2);
    EXPECT_TRUE(start.IsActiveSelf()) << isExtra;
    EXPECT_EQ(button.Interactable(), !isExtra) << isExtra;
    RunFor(1.5f);
    EXPECT_TRUE(closed) << isExtra;
  }
}

// The game's popups are kept under its own ids, and dropped as the game is left.
TEST_F(Slot11Test, ThePopupsAreKeptUnderTheGamesIds) {
  ExpectPopupsKeptUntilExit(
      {"Slot11FreespinsPopup", "Slot11FreespinsResultPopup", "Slot11JackpotPopup"});
}

// The high-roller edition is its own class on the base game's bundle, and plays as the game: the
// mysteries show the pair that this machine drew.
class Slot1011Test : public GameTest {
 protected:
  Slot1011Test() { Enter(1011); }
};

TEST_F(Slot1011Test, TheEditionIsItsOwnMachineAndShowsTheMysteriesAsTheGameDoes) {
  ASSERT_NE(dynamic_cast<Slot1011*>(m_machine.Get()), nullptr);
  SpinTo({kMystery0, kMystery1, kMystery0, kMystery1, kMystery0,  //
          2049, 1, 2, 4, 8,                                       //
          kMystery1, kMystery0, 16, kMystery1, 256});
  RunToState(SlotState::IdleState);
  const auto& machine = dynamic_cast<const Slot1011&>(*m_machine);
  const Cells ids = ShownIds();
  EXPECT_NE(machine.MysteryLowSymbol_00, machine.MysteryLowSymbol_01);
  for (const int cell : {0, 2, 4, 11}) EXPECT_EQ(ids[cell], machine.MysteryLowSymbol_00) << cell;
  for (const int cell : {1, 3, 10, 13}) EXPECT_EQ(ids[cell], machine.MysteryLowSymbol_01) << cell;
  EXPECT_EQ(ids[5], 1);
}

}  // namespace
}  // namespace lumora
