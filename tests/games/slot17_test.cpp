#include "games/slot17/slot17.h"

#include "framework/sound/sound_manager.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int kSunset = Slot17::SCATTER_SYMBOL_INDEX;
constexpr int kBucks = Slot17::BUCKS_SYMBOL_INDEX;

class Slot17Test : public GameTest {
 protected:
  Slot17Test() { Enter(17); }
};

// A reel sounds its sunset, or else its bucks.
TEST_F(Slot17Test, EachReelSoundsWhatItShows) {
  std::vector<std::string> heard;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    if (IsPlaying("scatterSymbol")) heard.emplace_back("sunset");
    if (IsPlaying("bucksSFX")) heard.emplace_back("bucks");
    SoundManager::Instance().StopFxAll();
  });
  SpinTo({kSunset, kBucks, 1, 2, kBucks, 4, 8, kSunset, 1});
  RunToState(SlotState::IdleState);
  EXPECT_EQ(heard, (std::vector<std::string>{"sunset", "bucks", "bucks", "sunset"}));
}

// Three or four bucks keep the win sound; five or more, which win a progressive, silence it, and
// so does a big win.
TEST_F(Slot17Test, TheWinSoundGoesWithFewBucksButNotWithAPrize) {
  const struct {
    Cells board;
    int pay;
    bool sounds;
  } cases[] = {
      {{8, 8, 8, 1, 2, 4, 1, 2, 4}, 40, true},
      {{8, 8, 8, kBucks, 1, kBucks, kBucks, 2, kBucks}, 40, true},
      {{8, 8, 8, kBucks, kBucks, kBucks, kBucks, kBucks, 1}, 40, false},
      {{8, 8, 8, 1, 2, 4, 1, 2, 4}, 400, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.board));
    SoundManager::Instance().StopFxAll();
    SpinTo(c.board, R"("pays": [{"line": 1, "pos": 7, "pay": )" + std::to_string(c.pay) + "}]");
    RunToState(SlotState::ResultState);
    RunFor(0.2f);
    EXPECT_EQ(IsPlaying("winSFX"), c.sounds);
    m_machine->StopSpin(true);
    RunToState(SlotState::IdleState);
  }
}

}  // namespace
}  // namespace lumora
