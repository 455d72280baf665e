// Symbols that their games mark as their reel lands keep that look: the reel's landing, which
// comes in the same frame, only flashes over it.

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/animation/skeleton.h"
#include "slot/engine/symbols/symbol_manager.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

// Runs one test per pair of game and symbol: it enters the game, takes the symbol straight from
// the symbol manager without a spin, and puts it in its marked state and then in APPEAR. The look
// is written down as strings before and after, and each string from before must still be there
// afterwards. The table at the end supplies the cases.
struct MarkedOnLanding {
  int kind;
  int id;
  // Rows that give two values use this one: {1, 1024} is marked with ETC_1, while {2, 2048,
  // SymbolState::WILD} is marked with WILD.
  SymbolState mark = SymbolState::ETC_1;
};

// The parts of a symbol that are on show, with the animation each one plays.
std::vector<std::string> Look(const Symbol& symbol) {
  std::vector<std::string> shown;
  for (const Node* part : symbol.GetNode().Children()) {
    // Only the symbol's direct children are looked at, each by its own active flag.
    if (!part->IsActiveSelf()) continue;
    const Ref<Skeleton> skeleton = part->Get<Skeleton>();
    const auto playing = skeleton ? skeleton->Current() : nullptr;
    // A part without a skeleton, or whose skeleton plays nothing, gives its bare name. A part that
    // stays on show but changes its animation therefore gives a different string and no longer
    // matches.
    shown.push_back(part->Name() + (playing ? ":" + playing->Name() : ""));
  }
  return shown;
}

class LandingLooksTest : public GameTest, public testing::WithParamInterface<MarkedOnLanding> {};

TEST_P(LandingLooksTest, TheMarkOutlastsTheLanding) {
  const MarkedOnLanding symbol = GetParam();
  Enter(symbol.kind);
  Symbol& shown = SymbolManager::Instance().Get(symbol.id);
  shown.SetState(symbol.mark);
  const std::vector<std::string> marked = Look(shown);
  // No frame is run between the two states, so what is compared is the immediate effect of APPEAR.
  shown.SetState(SymbolState::APPEAR);
  // Contains lets the landing add parts of its own, but none of the marked ones may vanish or
  // change animation.
  for (const std::string& part : marked) EXPECT_THAT(Look(shown), testing::Contains(part));
  SymbolManager::Instance().Return(shown);
}

INSTANTIATE_TEST_SUITE_P(
    Games, LandingLooksTest,
    testing::Values(MarkedOnLanding{1, 1024}, MarkedOnLanding{2, 2048, SymbolState::WILD},
                    MarkedOnLanding{11, 1024, SymbolState::ETC_2},
                    MarkedOnLanding{27, 2048, SymbolState::ETC_2}, MarkedOnLanding{41, 128},
                    MarkedOnLanding{41, 64, SymbolState::ETC_2}, MarkedOnLanding{53, 8},
                    MarkedOnLanding{53, 1024}, MarkedOnLanding{53, 8192},
                    MarkedOnLanding{56, 2048, SymbolState::ETC_5},
                    MarkedOnLanding{56, 4096, SymbolState::ETC_5}, MarkedOnLanding{65, 512},
                    MarkedOnLanding{65, 2048}, MarkedOnLanding{65, 1024, SymbolState::ETC_3},
                    MarkedOnLanding{65, 1, SymbolState::ETC_2}, MarkedOnLanding{76, 8192},
                    MarkedOnLanding{88, 2048}, MarkedOnLanding{88, 65536, SymbolState::ETC_2},
                    MarkedOnLanding{89, 65536}, MarkedOnLanding{11, 2}, MarkedOnLanding{41, 4096},
                    MarkedOnLanding{41, 2048, SymbolState::ETC_2}, MarkedOnLanding{48, 512},
                    MarkedOnLanding{89, 8192}, MarkedOnLanding{89, 4}, MarkedOnLanding{76, 65536},
                    MarkedOnLanding{83, 1024, SymbolState::HIT},
                    MarkedOnLanding{88, 131072, SymbolState::ETC_2}, MarkedOnLanding{13, 32768},
                    MarkedOnLanding{14, 2048}, MarkedOnLanding{14, 4096}, MarkedOnLanding{18, 2048},
                    MarkedOnLanding{18, 4096}, MarkedOnLanding{22, 4096},
                    MarkedOnLanding{32, 32768}, MarkedOnLanding{45, 256}, MarkedOnLanding{50, 1024},
                    MarkedOnLanding{50, 4096}, MarkedOnLanding{50, 8192}, MarkedOnLanding{62, 1024},
                    MarkedOnLanding{62, 16384, SymbolState::ETC_2}, MarkedOnLanding{75, 2048},
                    MarkedOnLanding{75, 2053}, MarkedOnLanding{85, 4096}),
    [](const testing::TestParamInfo<MarkedOnLanding>& info) {
      // The mark is not part of the name, and googletest needs unique names, so a game and symbol
      // pair can stand in the table only once.
      return fmt::format("Game{}Symbol{}", info.param.kind, info.param.id);
    });

}  // namespace
}  // namespace lumora
