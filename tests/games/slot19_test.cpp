#include "games/slot19/slot19.h"

#include <set>

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot19/slot19_popups.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr int S = 4096;    // The farmhouse.
constexpr int P = 1024;    // The pig.
constexpr int G = 512;     // The goat, on the first meter.
constexpr int H = 128;     // The sheep, on the third.
constexpr int HG = 65664;  // The gold sheep.

class Slot19Test : public GameTest {
 protected:
  Slot19& machine() { return *m_machine.As<Slot19>(); }

  // Starts a free spin, the second of four, with this board; the first one of a test starts the
  // run.
  void SpinFree(const Cells& board, const std::string& members = "") {
    if (!m_model.FreeSpinsContinue()) {
      RunToState(SlotState::IdleState);
      m_model.isFreeSpin.Set(true);
      m_model.isFreeSpinEnd.Set(false);
      m_model.freeSpins.Set(4);
      m_model.freeSpinCount.Set(1);
    }
    m_handler.Script(FreeSpin(board, 2) + members);
    RunToState(SlotState::SpinState);
  }

  static std::string FreeSpin(const Cells& board, int index) {
    std::string syms;
    for (const int id : board) syms += (syms.empty() ? "" : ",") + std::to_string(id);
    return R"("freegame": 1, "freespin": 4, "freeindx": )" + std::to_string(index) +
           R"(, "syms": [)" + syms + "]";
  }

  // The ids of each reel's strip past the result's column.
  std::set<int> IdsPastTheResult() const {
    std::set<int> ids;
    for (int reel = 0; reel < m_machine->reelController()->GetCount(); ++reel) {
      const ReelStrips strip = m_machine->reelController()->GetReel(reel).GetReelStrips();
      for (int i = 4; i < strip.length(); ++i) ids.insert(strip.GetInfo(i).id);
    }
    return ids;
  }
};

// Cells count row by row from the top: reel r holds cells r, r + 5 and r + 10.
TEST_F(Slot19Test, FarmhousesLightAndSoundWhileTheyCanStillBringOrAddSpins) {
  Enter(19);
  Cells lit;
  int sounded = 0;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (const int cell : CellsIn(SymbolState::ETC_5)) {
      if (std::ranges::count(lit, cell) == 0) lit.push_back(cell);
    }
    if (IsPlaying("sndScatterSymbol")) ++sounded;
    SoundManager::Instance().StopFxAll();
  });
  struct Case {
    bool isFree;
    Cells board;
    Cells lit;
    bool undone;  // By the last reel.
  };
  const Case cases[] = {
      // Reels 1 and 3, and a third on reel 4: all sound, and stay lit.
      {false, {1, S, 1, 1, 1, 2, 2, 2, S, 2, 4, 4, 4, 4, S}, {1, 8, 14}, false},
      // On reel 4 after only one other: silent; two are then undone.
      {false, {S, 1, 1, 1, 1, 2, 2, 2, 2, 2, 4, 4, 4, 4, S}, {0}, true},
      {false, {1, S, 1, 1, 1, 2, 2, 2, S, 2, 4, 4, 4, 4, 4}, {1, 8}, true},
      // In free spins a first one on reel 4 stays silent, a second sounds, and two stay lit.
      {true, {1, 1, 1, 1, S, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4}, {}, true},
      {true, {S, 1, 1, 1, S, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4}, {0, 4}, false},
      {true, {1, 1, 1, S, 1, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4}, {3}, true},
  };
  for (const Case& each : cases) {
    const Cells& board = each.board;
    if (each.isFree) {
      SpinFree(board);
    } else {
      SpinTo(board);
    }
    RunToState(SlotState::ResultState);
    EXPECT_EQ(std::exchange(lit, {}), each.lit);
    EXPECT_EQ(std::exchange(sounded, 0), static_cast<int>(each.lit.size()));
    // The last reel's symbols take their resting state after that.
    EXPECT_EQ(CellsIn(SymbolState::NORMAL).size() == board.size() - 3, each.undone);

    RunToState(SlotState::EndResultState);
  }
}

// Gold past the fourth lamp neither cancels the change that is due nor makes it again later.
TEST_F(Slot19Test, AFullMeterTurnsItsAnimalsIntoPigsOnce) {
  Enter(19);
  SpinFree({HG, 1, HG, 2, HG, 2, HG, 4, HG, 4, 8, 8, H, 8, 8});
  RunToState(SlotState::EndResultState);
  EXPECT_EQ(machine().meter(2).lit(), 4);
  EXPECT_THAT(ShownIds(), ElementsAre(P, 1, P, 2, P, 2, P, 4, P, 4, 8, 8, P, 8, 8));

  SpinFree({HG, 1, 1, 2, 2, 2, 2, H, 4, 4, 8, 8, 8, 8, 8});
  RunToState(SlotState::EndResultState);
  EXPECT_EQ(machine().meter(2).lit(), 4);
  EXPECT_THAT(ShownIds(), ElementsAre(H, 1, 1, 2, 2, 2, 2, H, 4, 4, 8, 8, 8, 8, 8));
}

// A full meter on entry keeps its animal off the strips of that run, and not of the next.
TEST_F(Slot19Test, TheLevelsOnEntryHoldForTheRunThatIsEnteredOnly) {
  const Cells board = {1, 2, 4, 8, 16, 1, 2, 4, 8, 16, 1, 2, 4, 8, 16};
  m_handler.plainSpin = JsonObject{{"kind", 19}, {"bet", 10}};  // Before the enter, as it spins.
  m_handler.Script(FreeSpin(board, 3));
  Enter(19, FreeSpin(board, 2).substr(0, FreeSpin(board, 2).find(", \"syms\"")) +
                R"(, "extras": [4, 0, 0, 0])");
  RunToState(SlotState::ResultState);
  EXPECT_THAT(IdsPastTheResult(), Not(Contains(G)));
  EXPECT_EQ(machine().meter(0).lit(), 4);

  m_handler.Script(FreeSpin(board, 4));
  RunToState(SlotState::IdleState);

  SpinFree(board, R"(, "extras": [0, 0, 0, 0])");
  RunToState(SlotState::ResultState);
  EXPECT_THAT(IdsPastTheResult(), Contains(G));
}

// The close button comes with the buttons of every popup type, as they fade in.
TEST_F(Slot19Test, TheRunsResultOffersCloseBesideTheButtonsOfItsType) {
  Enter(19);
  const std::pair<ResultButtons, std::set<std::string>> cases[] = {
      {ResultButtons::ShareAndCollect, {"Close", "Share", "Collect"}},
      {ResultButtons::Collect, {"Close", "Collect"}},
      {ResultButtons::OK, {"Close", "OK"}},
  };
  for (const auto& [type, expected] : cases) {
    const RoutineHandle showing = m_machine->StartRoutine(
        ShowPopup<Slot19_FreespinsResultPopup>("FreespinsResultPopup", Coins{500}, type, 30.0f));
    RunFor(0.2f);
    Popup& popup = *PopupManager::Instance().GetPopup(0);
    const auto shown = [&popup] {
      std::set<std::string> names;
      for (const char* name : {"Close", "Buttons/Share", "Buttons/Collect", "Buttons/OK"}) {
        const Ref<Node> button = popup.GetNode().Find(std::string("Body/Panel/") + name);
        if (button && button->IsActiveInScene()) names.insert(button->Name());
      }
      return names;
    };
    EXPECT_THAT(shown(), IsEmpty()) << static_cast<int>(type);
    RunFor(1);
    EXPECT_EQ(shown(), expected) << static_cast<int>(type);
    popup.Close();
    RunFor(0.5f);
    EXPECT_FALSE(showing.IsRunning());
  }
}

// A gold animal shines where it stands: nothing flies from it to its meter.
TEST_F(Slot19Test, AGoldAnimalShinesWhereItStands) {
  Enter(19);
  const int children = m_machine->GetNode().ChildCount();
  SpinFree({HG, 1, 1, 2, 2, 2, 2, 4, 4, 4, 8, 8, 8, 8, 8});
  RunToState(SlotState::ResultState);
  RunFor(0.5f);
  EXPECT_THAT(CellsIn(SymbolState::ETC_2), ElementsAre(0));
  EXPECT_EQ(m_machine->GetNode().ChildCount(), children);
}

// The counts of spins, won and added, are written with thousands separators.
TEST_F(Slot19Test, TheRunsCountsAreGrouped) {
  Enter(19);
  const auto countOf = [](std::string_view section) {
    const Popup& popup = *PopupManager::Instance().GetPopup(0);
    return popup.GetNode()
        .Find("Body/Panel/" + std::string(section) + "/Count")
        ->Get<Text>()
        ->GetText();
  };
  const RoutineHandle start = m_machine->StartRoutine(
      ShowPopup<Slot19_FreespinsPopup>("FreespinsPopup", Ref<Slot19>(machine()), 1200, 30.0f));
  RunFor(0.5f);
  EXPECT_EQ(countOf("Free"), "1,200");
  PopupManager::Instance().GetPopup(0)->Close();
  ASSERT_TRUE(RunUntil([&] { return !start.IsRunning(); }, 5));

  const RoutineHandle extra = m_machine->StartRoutine(ShowPopupWith<Slot19_ExtraFreespinsPopup>(
      "ExtraFreespinsPopup", [](Slot19_ExtraFreespinsPopup& popup) { popup.Reset(2500, 30.0f); }));
  RunFor(0.2f);
  EXPECT_EQ(countOf("Extra"), "2,500");
  ASSERT_TRUE(RunUntil([&] { return !extra.IsRunning(); }, 5));
}

// The run's win fades in from half a second after the opening, over a second.
TEST_F(Slot19Test, TheRunsWinFadesIn) {
  Enter(19);
  const RoutineHandle showing = m_machine->StartRoutine(ShowPopup<Slot19_FreespinsResultPopup>(
      "FreespinsResultPopup", Coins{500}, ResultButtons::Collect, 30.0f));
  RunFor(0.1f);
  Popup& popup = *PopupManager::Instance().GetPopup(0);
  const auto alpha = [&popup] {
    const Ref<CanvasGroup> group = popup.GetNode().Find("Body/Panel/Win/Coins")->Get<CanvasGroup>();
    return group ? group->Alpha() : 1.0f;
  };
  RunFor(0.3f);  // 0.4 s
  EXPECT_FLOAT_EQ(alpha(), 0);
  RunFor(0.6f);  // 1.0 s: on its way
  EXPECT_GT(alpha(), 0);
  EXPECT_LT(alpha(), 1);
  RunFor(0.7f);  // 1.7 s
  EXPECT_FLOAT_EQ(alpha(), 1);
  popup.Close();
  ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 5));
}

}  // namespace
}  // namespace lumora
