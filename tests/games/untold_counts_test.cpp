// Games whose announcements of a run and of the spins added tell no number of spins: the count is
// left to the game's counter, and the popup shows its own words and art alone.

#include <fmt/format.h>

#include <string>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "platform/ui/text.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::Contains;
using testing::Not;

struct Untold {
  int kind;
  bool start;  // Its run's start tells none.
  bool extra;  // Nor do the spins added.
};

class UntoldCountsTest : public GameTest, public testing::WithParamInterface<Untold> {
 protected:
  // The texts on show in every open popup, a second after the first of them showed some (a popup
  // may open a second late, and show its art a moment after that).
  std::vector<std::string> TextsWhile(Routine opening) {
    m_machine->StartRoutine(std::move(opening));
    const auto shownTexts = [] {
      std::vector<std::string> texts;
      PopupManager& popups = PopupManager::Instance();
      for (int i = 0; i < popups.Count(); ++i) {
        const Ref<Popup> popup = popups.GetPopup(i);
        if (!popup || !popup->GetNode().IsActiveInScene()) continue;
        for (const Ref<Text>& text : popup->GetNode().GetAllInChildren<Text>(Inactive::Include)) {
          if (text->GetNode().IsActiveInScene()) texts.push_back(text->GetText());
        }
      }
      return texts;
    };
    const bool shown = RunUntil([&] { return !shownTexts().empty(); }, 2);
    RunFor(1);
    const std::vector<std::string> texts = shownTexts();
    EXPECT_TRUE(shown && !texts.empty()) << "no popup showed";
    RunFor(40);  // Its timer closes it.
    return texts;
  }
};

TEST_P(UntoldCountsTest, TheAnnouncementsTellNoCount) {
  const Untold game = GetParam();
  Enter(game.kind);
  m_model.freeSpins.Set(77);
  m_model.extraFreeSpins.Set(43);
  if (game.start) EXPECT_THAT(TextsWhile(m_machine->OpenFreeGamePopup()), Not(Contains("77")));
  if (game.extra) EXPECT_THAT(TextsWhile(m_machine->OpenExtraPopup()), Not(Contains("43")));
}

INSTANTIATE_TEST_SUITE_P(Games, UntoldCountsTest,
                         testing::Values(Untold{16, true, false}, Untold{25, true, true},
                                         Untold{39, true, false}, Untold{45, true, true},
                                         Untold{49, true, true}, Untold{67, true, true},
                                         Untold{71, true, true}, Untold{76, true, false}),
                         [](const testing::TestParamInfo<Untold>& info) {
                           return fmt::format("Game{}", info.param.kind);
                         });

}  // namespace
}  // namespace lumora
