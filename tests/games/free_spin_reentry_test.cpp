#include <string>
#include <utility>
#include <vector>

#include "platform/ui/text.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

// What a game shows of a run of free spins that it enters again, before the run's next spin is
// answered: a round sees none of it, since its popups and coins are the same either way.
struct ReentryCase {
  int kind;
  std::vector<std::string> shown;
  std::vector<std::string> hidden;
  std::vector<std::pair<std::string, std::string>> texts;  // Path, text.
};

void PrintTo(const ReentryCase& c, std::ostream* out) { *out << "game " << c.kind; }

class FreeSpinReentryTest : public GameTest, public testing::WithParamInterface<ReentryCase> {};

// Three of eight free spins played, and 250 won so far.
constexpr char kRunUnderWay[] = R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)";

TEST_P(FreeSpinReentryTest, TheRunsDisplayIsShownAgain) {
  const ReentryCase& c = GetParam();
  Enter(c.kind, kRunUnderWay);
  // The run's next spin has been asked for, and is not answered.
  ASSERT_EQ(m_machine->GetCurrentState(), SlotState::SpinState);
  const Node& machine = m_machine->GetNode();
  for (const std::string& path : c.shown) {
    const Ref<Node> node = machine.Find(path);
    ASSERT_TRUE(node) << path;
    EXPECT_TRUE(node->IsActiveInScene()) << path;
  }
  for (const std::string& path : c.hidden) {
    const Ref<Node> node = machine.Find(path);
    ASSERT_TRUE(node) << path;
    EXPECT_FALSE(node->IsActiveInScene()) << path;
  }
  for (const auto& [path, text] : c.texts) {
    const Ref<Node> node = machine.Find(path);
    ASSERT_TRUE(node) << path;
    EXPECT_EQ(node->Get<Text>()->GetText(), text) << path;
  }
  EXPECT_EQ(m_model.mode.Get(), "freespin");
}

INSTANTIATE_TEST_SUITE_P(
    Games, FreeSpinReentryTest,
    testing::Values(
        // The frame and the reels' backdrop, with the spins left once the fourth, asked for, is
        // played.
        ReentryCase{11,
                    {"Front/SpinsLeft", "Stage/Board/FreeReels"},
                    {},
                    {{"Front/SpinsLeft/Heading", "4"}}},
        // The run's panel in place of the base game's.
        ReentryCase{13, {"Front/FreeInfo"}, {"Front/NormalInfo"}, {}},
        ReentryCase{14, {"Stage/Board/FreeReels"}, {}, {}},
        ReentryCase{15, {"Front/FreeInfo"}, {}, {{"Front/FreeInfo/Count", "5"}}},
        ReentryCase{17, {"Free"}, {"Normal"}, {}},
        // The panel, and the title that covers the logo.
        ReentryCase{18, {"Front/FreeSpinInfo", "Front/Jackpots/Title/Banner"}, {}, {}},
        // The counter of the spins left, which the run's spins then keep.
        ReentryCase{28, {"Front/FreeInfo"}, {}, {{"Front/FreeInfo/Count", "5"}}},
        // The run's panel in place of the horns' sign.
        ReentryCase{35, {"Front/FreeInfo"}, {"Front/Horns"}, {}},
        // The run's panel with its counter in place of the comets' sign.
        ReentryCase{38,
                    {"Front/FreeInfo", "Front/FreeInfo/Panel/Count"},
                    {"Front/Comets"},
                    {{"Front/FreeInfo/Panel/Count", "5"}}},
        // The banner's spins left in place of the title and the jackpot: four once the fourth,
        // asked for, is played.
        ReentryCase{45,
                    {"Front/TopDisplay/FreeSpins"},
                    {"Front/TopDisplay/Normal"},
                    {{"Front/TopDisplay/FreeSpins/Count", "4"}}},
        // The counter over the cats' sign, with the spins left after the one asked for.
        ReentryCase{48, {"Front/FreeSpinCnt"}, {}, {{"Front/FreeSpinCnt/TXT", "4"}}},
        // The run's backdrop in place of the base game's.
        ReentryCase{52, {"Free"}, {"Normal"}, {}}, ReentryCase{53, {"Free"}, {"Normal"}, {}},
        // The reels' free-game look and sign in place of the base game's.
        ReentryCase{57,
                    {"Stage/Board/Looks/FreeBack", "Front/WaysFree"},
                    {"Stage/Board/Looks/NormalBack", "Front/WaysNormal"},
                    {}},
        // The meter's sign and the free games left, after the one asked for, in place of the
        // base game's signs.
        ReentryCase{59,
                    {"Front/Meter", "Front/GamesLeft"},
                    {"Front/Scatters", "Front/Summit"},
                    {{"Front/GamesLeft/Cnt", "4"}}},
        ReentryCase{62, {"Front/FreeInfo"}, {"Front/NormalInfo"}, {}},
        ReentryCase{1062, {"Front/FreeInfo"}, {"Front/NormalInfo"}, {}},
        // The free-game look, and the extra count, which a run of more than five spins shows.
        ReentryCase{65,
                    {"Front/FreeGames/Free", "Front/FreeGames/FreeBG", "Front/ExtraCount"},
                    {"Front/FreeGames/Normal", "Front/FreeGames/NormalBG"},
                    {}}),
    [](const auto& info) { return std::to_string(info.param.kind); });

}  // namespace
}  // namespace lumora
