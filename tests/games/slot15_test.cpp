#include "games/slot15/slot15.h"

#include <set>

#include "framework/sound/sound_manager.h"
#include "games/slot15/slot15_displays.h"
#include "platform/animation/skeleton.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int S = Slot15::SCATTER_SYMBOL_INDEX;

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

}  // namespace
}  // namespace lumora
