#include "games/slot62/slot62.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>

#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "games/slot62/slot62_popups.h"
#include "platform/scene/clock.h"
#include "platform/services/facebook.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

constexpr int W = Slot62::WILD_SYMBOL_INDEX;
constexpr int S = Slot62::SCATTER_SYMBOL_INDEX;
constexpr int W2 = Slot62::WILD_2X_SYMBOL_INDEX;
constexpr int W3 = Slot62::WILD_3X_SYMBOL_INDEX;

// Ordinary symbols in every cell.
const std::vector<int> kPlain = {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2};

// The `extras` member: a level for each cell of both blocks, and the last value.
std::string Extras(const std::vector<int>& first, const std::vector<int>& second = {}) {
  std::vector<int> values(2 * Slot62::kCells + 1, 0);
  for (int cell = 0; cell < std::ssize(first); ++cell) values[cell] = first[cell];
  for (int cell = 0; cell < std::ssize(second); ++cell)
    values[Slot62::kCells + cell] = second[cell];
  return fmt::format(R"("extras": [{}])", fmt::join(values, ","));
}

// Levels in the listed cells, 0 elsewhere.
std::vector<int> Levels(const std::vector<std::pair<int, int>>& cells) {
  std::vector<int> levels(Slot62::kCells, 0);
  for (const auto& [cell, level] : cells) levels[cell] = level;
  return levels;
}

class Slot62Test : public GameTest {
 protected:
  void SetUp() override {
    Build(R"({"position": [0, 0, -10], "components": {"Camera": {}}})");  // For the screenshots.
    Enter(62);
    // The reels' looks once at rest are their own: the landing states are taken as each lands.
    m_machine->reelController()->onSlowdownEnd.Subscribe(this, [this](int reelIndex, Reel&) {
      for (const SymbolState state : {SymbolState::ETC_1, SymbolState::ETC_2}) {
        for (const int cell : CellsIn(state)) {
          if (cell % Slot62::kReels == reelIndex) m_landed[state].push_back(cell);
        }
      }
    });
  }
  std::vector<int> Landed(SymbolState state) { return std::exchange(m_landed[state], {}); }

  std::map<SymbolState, std::vector<int>> m_landed;

  Slot62& Machine() { return *m_machine.As<Slot62>(); }
  Node& Coins() { return *m_machine->GetNode().Find("Stage/Board/BonusGame/Lanterns"); }

  // The lanterns shown, by their child index, and the cells they stand on.
  std::vector<int> ShownCoins() {
    std::vector<int> shown;
    for (int i = 0; i < Coins().ChildCount(); ++i) {
      if (Coins().Child(i).IsActiveSelf()) shown.push_back(i);
    }
    return shown;
  }
  std::vector<int> CoinCells() {
    std::vector<int> cells;
    for (const int i : ShownCoins()) {
      const Vec3 at = Coins().Child(i).LocalPosition();
      for (int cell = 0; cell < Slot62::kCells; ++cell) {
        if (Slot62::CellPosition(cell) == at) cells.push_back(cell);
      }
    }
    return cells;
  }

  // Plays the spin until the intro, if any, is over and the reels are let go; `name` names the
  // screenshots of its opening and of the lanterns on the wilds.
  void SpinThroughIntro(const std::vector<int>& board, const std::string& members,
                        const std::string& name) {
    SpinTo(board, members);
    ASSERT_TRUE(RunUntil([this] { return m_model.spinResult.has_value(); }));
    RunFor(0.5f);
    Shot("slot62-opening-" + name);
    ASSERT_TRUE(RunUntil([this] { return !Machine().IsPlayingBonus(); }, /*limit=*/15));
    Shot("slot62-lanterns-" + name);
  }
};

TEST_F(Slot62Test, TheReelsLandOnTheWildsOfBothBlocksAndTheFirstBlockLeads) {
  struct Case {
    std::string name;
    std::string extras;
    std::vector<int> shown;
    int intro;
  };
  std::vector<int> oneWild = kPlain;
  oneWild[7] = W;
  std::vector<int> merged = kPlain;
  merged[0] = W3;   // Level 3 in the first block, 1 in the second: the first counts.
  merged[14] = W2;  // From the second block alone.
  const Case cases[] = {
      {"no extras", "", kPlain, Slot62::kNoIntro},
      {"one wild", Extras(Levels({{7, 1}})), oneWild, Slot62::kNoIntro},
      {"both blocks", Extras(Levels({{0, 3}}), Levels({{0, 1}, {14, 2}})), merged,
       Slot62::kFirecracker},
  };
  for (const Case& c : cases) {
    SpinTo(kPlain, c.extras);
    RunToState(SlotState::ResultState);
    EXPECT_EQ(ShownIds(), c.shown) << c.name;
    EXPECT_EQ(Machine().IntroTypeShown(), c.intro) << c.name;
    RunToState(SlotState::IdleState);
  }
}

// Which opening plays, and which lanterns drop for which cells: the drops of intro 1 use the
// lanterns after the wild count's own, the others the first ones.
TEST_F(Slot62Test, TheOpeningAndTheDropFollowTheWildCount) {
  struct Case {
    std::string name;
    std::vector<int> first;
    std::vector<int> second;
    int opening;
    int firstCoin;
  };
  const Case cases[] = {
      {"two", Levels({{1, 1}, {8, 2}}), {}, Slot62::kFirecracker, 2},
      {"five with a full column", Levels({{0, 1}, {4, 1}}), Levels({{2, 1}, {7, 1}, {12, 1}}),
       Slot62::kRainbow, 5},
      {"six",
       Levels({{0, 1}, {4, 1}, {6, 1}, {8, 1}, {12, 1}, {14, 1}}),
       {},
       Slot62::kFirecracker,
       0},
      {"eight",
       Levels({{0, 1}, {2, 1}, {4, 1}, {6, 3}, {8, 3}, {10, 1}, {12, 1}, {14, 1}}),
       {},
       Slot62::kFirework,
       0},
  };
  for (const Case& c : cases) {
    SpinThroughIntro(kPlain, Extras(c.first, c.second), c.name);
    std::vector<int> wilds;
    for (int cell = 0; cell < Slot62::kCells; ++cell) {
      if (Machine().WildLevels()[cell] > 0) wilds.push_back(cell);
    }
    EXPECT_EQ(Machine().IntroTypeShown(), c.opening) << c.name;
    EXPECT_THAT(CoinCells(), UnorderedElementsAreArray(wilds)) << c.name;
    ASSERT_FALSE(ShownCoins().empty()) << c.name;
    EXPECT_EQ(ShownCoins().front(), c.firstCoin) << c.name;
    EXPECT_EQ(std::ssize(ShownCoins()), std::ssize(wilds)) << c.name;
    // Each reel's lanterns give way to its wilds as it lands.
    RunToState(SlotState::ResultState);
    EXPECT_THAT(ShownCoins(), IsEmpty()) << c.name;
    RunToState(SlotState::IdleState);
  }
}

// A value beyond the three levels, also one whose low bits would read as none, makes no wild:
// the reels land on the rest, and no intro waits for a lantern that no wild takes.
TEST_F(Slot62Test, AValueBeyondTheLevelsIsNoWild) {
  std::vector<int64_t> values(2 * Slot62::kCells + 1, 0);
  values[1] = 1;
  values[3] = 5;
  values[8] = int64_t{1} << 32;
  values[Slot62::kCells + 12] = (int64_t{1} << 32) + 2;
  SpinTo(kPlain, fmt::format(R"("extras": [{}])", fmt::join(values, ",")));
  RunToState(SlotState::ResultState);
  std::vector<int> oneWild = kPlain;
  oneWild[1] = W;
  EXPECT_EQ(ShownIds(), oneWild);
  EXPECT_EQ(Machine().IntroTypeShown(), Slot62::kNoIntro);
  RunToState(SlotState::IdleState);
  EXPECT_EQ(ShownIds(), oneWild);
}

TEST_F(Slot62Test, TheStopWaitsForTheIntro) {
  SpinTo(kPlain, Extras(Levels({{1, 1}, {8, 1}})));
  ASSERT_TRUE(RunUntil([this] { return Machine().IsPlayingBonus(); }));
  m_machine->StopSpin(true);
  RunFor(0.5f);
  EXPECT_TRUE(m_machine->reelController()->IsSpin());
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::SpinState);
  ASSERT_TRUE(RunUntil([this] { return !Machine().IsPlayingBonus(); }, 15));
  RunToState(SlotState::EndSpinState);
}

// A ×3 lands as itself and shows its landing look; after the reels it flashes with its sound,
// and 2 s later a new ×3 stands there.
TEST_F(Slot62Test, AMultipliedWildFlashesAndIsSetAnew) {
  SpinTo(kPlain, Extras(Levels({{6, 3}})));
  RunToState(SlotState::ResultState);
  EXPECT_EQ(ShownIds()[6], W3);
  EXPECT_THAT(Landed(SymbolState::ETC_2), ElementsAre(6));
  RunFor(0.1f);
  EXPECT_THAT(CellsIn(SymbolState::ETC_1), ElementsAre(6));
  EXPECT_TRUE(IsPlaying("qerl_multiwild_3x_SFX"));
  EXPECT_FALSE(IsPlaying("qerl_multiwild_2x_SFX"));
  RunFor(2.1f);
  EXPECT_EQ(ShownIds()[6], W3);
  EXPECT_THAT(CellsIn(SymbolState::ETC_1), IsEmpty());
  RunToState(SlotState::IdleState);
}

TEST_F(Slot62Test, ScattersCountFromTheSecondReelInAnUnbrokenRun) {
  const std::pair<std::vector<int>, std::vector<int>> cases[] = {
      {{S, 2, 4, 8, 16}, {}},         // The first reel never counts.
      {{1, S, 4, S, 16}, {1}},        // The third reel breaks the run.
      {{1, S, S, S, 16}, {1, 2, 3}},  // Reels two to four.
  };
  for (const auto& [topRow, lit] : cases) {
    std::vector<int> board = kPlain;
    std::ranges::copy(topRow, board.begin());
    SpinTo(board);
    RunToState(SlotState::ResultState);
    EXPECT_EQ(Landed(SymbolState::ETC_1), lit) << testing::PrintToString(topRow);
    RunToState(SlotState::IdleState);
  }
}

// The stand-ins never show: not at the start, nor on the strips past a result; a result that
// sends one keeps it.
TEST_F(Slot62Test, StandInsAreFilledExceptInTheResult) {
  const auto hasStandIn = [](const std::vector<int>& ids) {
    return std::ranges::any_of(ids, [](int id) {
      return id == Slot62::RANDOM_SYMBOL_INDEX_1 || id == Slot62::RANDOM_SYMBOL_INDEX_2;
    });
  };
  EXPECT_FALSE(hasStandIn(ShownIds()));
  // The strips that the reels turn on until their first spin are filled from their start.
  for (int reel = 0; reel < Slot62::kReels; ++reel) {
    const ReelStrips strip = m_machine->reelController()->GetReel(reel).GetReelStrips();
    std::vector<int> ids;
    for (int i = 0; i < strip.length(); ++i) ids.push_back(strip.GetInfo(i).id);
    EXPECT_FALSE(hasStandIn(ids)) << "reel " << reel;
  }
  std::vector<int> board = kPlain;
  board[0] = Slot62::RANDOM_SYMBOL_INDEX_2;
  SpinTo(board);
  RunToState(SlotState::ResultState);
  EXPECT_EQ(ShownIds()[0], Slot62::RANDOM_SYMBOL_INDEX_2);
  for (int reel = 0; reel < Slot62::kReels; ++reel) {
    const ReelStrips strip = m_machine->reelController()->GetReel(reel).GetReelStrips();
    for (int i = 3; i < strip.length(); ++i) {
      const int id = strip.GetInfo(i).id;
      EXPECT_NE(id, Slot62::RANDOM_SYMBOL_INDEX_1) << "reel " << reel << " at " << i;
      EXPECT_NE(id, Slot62::RANDOM_SYMBOL_INDEX_2) << "reel " << reel << " at " << i;
    }
  }
  RunToState(SlotState::IdleState);
}

// The run's panel takes the sign's place for the run and gives it back when the run is over.
TEST_F(Slot62Test, TheFreeSpinPanelIsHiddenAgainAfterTheRun) {
  const Node& freeInfo = *m_machine->GetNode().Find("Front/FreeInfo");
  const Node& normalInfo = *m_machine->GetNode().Find("Front/NormalInfo");
  SpinTo({1, S, 4, S, 16, 2, 4, S, 16, 1, 4, 8, 16, 1, 2},
         R"("freegame": 1, "freespin": 1, "freeindx": 0)");
  m_handler.Script(
      R"("syms": [1,2,4,8,16, 2,4,8,16,1, 4,8,16,1,2], "freegame": 1, "freespin": 1,
          "freeindx": 1, "totwin": 0)");
  ASSERT_TRUE(RunUntil(
      [] { return bool(PopupManager::Instance().GetPopup<Slot62_FreeSpinsResultPopup>()); }, 90));
  EXPECT_TRUE(freeInfo.IsActiveSelf());
  EXPECT_FALSE(normalInfo.IsActiveSelf());
  ASSERT_TRUE(RunUntil(
      [] { return !PopupManager::Instance().GetPopup<Slot62_FreeSpinsResultPopup>(); }, 40));
  RunFor(0.5f);
  EXPECT_FALSE(freeInfo.IsActiveSelf());
  EXPECT_TRUE(normalInfo.IsActiveSelf());
}

// The start popup's button goes as the popup begins to close, and does not fade with it.
TEST_F(Slot62Test, TheStartButtonGoesAsTheStartPopupBeginsToClose) {
  ExpectTheStartButtonGoesBeforeTheFade<Slot62_FreespinsPopup>(
      ShowPopup<Slot62_FreespinsPopup>("Slot62FreespinsPopup", false, 30.0f));
}

// Holds every share that the run's result posts, unanswered until the test answers it.
class Slot62ShareProbe final : public Slot62_FreeSpinsResultPopup {
 public:
  void Answer() {
    Callback<bool> answered = std::move(held);
    if (answered) answered(true);
  }

 protected:
  void PostShare(Callback<bool> answered) override { held = std::move(answered); }

 private:
  Callback<bool> held;
};
LUMORA_COMPONENT(Slot62ShareProbe);

// Once a share is under way Collect does nothing: the popup goes, fading over 0.2 s, when the
// share answers.
TEST_F(Slot62Test, AShareUnderWayHoldsTheResultUntilItAnswers) {
  RegisterBundle("probe", {{"Theme.json", R"({"extends": "kit/slot/theme"})"},
                           {"Probe.json", R"({"extends": "kit/slot/popups/result",
                                              "params": {"class": "Slot62ShareProbe"}})"}});
  m_model.assetBundleName = "probe";
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  const lumora::Coins bet = m_model.totalBet.Get();
  int closes = 0;
  const AutoClosePopup::CloseCallback counted(this, [&](AutoClosePopup::CloseType) { ++closes; });
  const RoutineHandle showing = m_machine->StartRoutine(ShowNewPopupWith<Slot62ShareProbe>(
      *m_machine, PopupEntry{.templateName = "Probe"},
      [bet, &counted](Slot62ShareProbe& shown) { shown.Init(bet * 10, bet, 30.0f, counted); }));
  RunFor(1.1f);
  const Ref<Slot62ShareProbe> popup = PopupManager::Instance().GetPopup<Slot62ShareProbe>();
  ASSERT_TRUE(popup);
  ASSERT_THAT(ShownButtons(popup->GetNode()), testing::Contains("Share"));
  popup->Share();
  popup->Close();  // Collect.
  RunFor(0.5f);
  EXPECT_EQ(closes, 0);
  ASSERT_TRUE(showing.IsRunning());
  popup->Answer();
  RunFor(0.1f);
  EXPECT_TRUE(showing.IsRunning()) << "fading out";
  RunFor(0.2f);
  EXPECT_FALSE(showing.IsRunning());
  EXPECT_EQ(closes, 1);
}

class Slot1062Test : public GameTest {
 protected:
  void SetUp() override { Enter(1062); }
};

// Spins added are sounded 2 s before their popup, which the scatters' display does not hold up.
TEST_F(Slot1062Test, TheSpinsAddedAreSoundedAheadOfTheirPopup) {
  ASSERT_TRUE(m_machine.As<Slot1062>());
  const std::vector<int> wheels = {1, S, 4, S, 16, 2, 4, S, 16, 1, 4, 8, 16, 1, 2};
  SpinTo(wheels, R"("freegame": 1, "freespin": 3, "freeindx": 0)");
  ASSERT_TRUE(RunUntil(
      [] { return bool(PopupManager::Instance().GetPopup<Slot62_FreespinsPopup>()); }, 30));
  ASSERT_TRUE(
      RunUntil([] { return !PopupManager::Instance().GetPopup<Slot62_FreespinsPopup>(); }, 40));
  m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 1, "freespin": 6, "freeindx": 1)",
                               fmt::join(wheels, ",")));
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("MorePopupSFX"); }, 30));
  const double soundAt = Clock::Time();
  ASSERT_TRUE(RunUntil(
      [] { return bool(PopupManager::Instance().GetPopup<Slot62_FreespinsPopup>()); }, 10));
  EXPECT_NEAR(Clock::Time() - soundAt, Slot1062::kExtraSoundAhead, 0.1);
}

// The start, the spins added and the run's result show their art at rest: nothing plays on it.
TEST_F(Slot62Test, ThePopupsArtStaysAtRest) {
  for (const bool isExtra : {false, true}) {
    EXPECT_THAT(BodyClipsWhileShowing(
                    ShowPopup<Slot62_FreespinsPopup>("Slot62FreespinsPopup", isExtra, 30.0f)),
                testing::Each(""))
        << isExtra;
  }
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot62_FreeSpinsResultPopup>(
                  "Slot62FreespinsResultPopup", lumora::Coins{500}, lumora::Coins{100}, 30.0f)),
              testing::Each(""));
}

}  // namespace
}  // namespace lumora
