#include <fmt/format.h>

#include <string>

#include "framework/counting/animated_number_count.h"
#include "framework/popups/popup_manager.h"
#include "games/slot55/slot55_displays.h"
#include "games/slot55/slot55_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

class Slot55Test : public GameTest {
 protected:
  static constexpr int kBucks = 256;
  static constexpr char kProgs[] = R"("progs": [9000, 8000, 7000, 6000, 5000])";

  bool Shows(const std::string& path) const {
    const Ref<Node> node = m_machine->GetNode().Find(path);
    if (!node) throw Fault("no node " + path);
    return node->IsActiveInScene();
  }
  template <class T>
  static Ref<T> Popup() {
    return PopupManager::Instance().GetPopup<T>();
  }
  // Bucks pays, each {bucks, pay}, on the cells of the bucks of `Board`.
  static std::string Pays(std::initializer_list<std::pair<int, int>> pays) {
    std::string list;
    for (const auto& [bucks, pay] : pays) {
      if (!list.empty()) list += ", ";
      list += fmt::format(R"({{"line": -1, "pos": 16513, "pay": {}, "bucks": {}}})", pay, bucks);
    }
    return fmt::format(R"({}, "pays": [{}])", kProgs, list);
  }
  static Cells Board() { return {kBucks, 1, 2, 4, 8, 4, 8, kBucks, 16, 1, 16, 32, 64, 2, kBucks}; }

  // The slot screen's part: its modules listen to the model from here on.
  void InitOnScreen(const std::string& path) {
    Node& screen = Node::Create("UI");
    Node::Create("Canvas", screen).Add<Canvas>();
    const Ref<SlotUI> ui = screen.Add<SlotUI>();
    ui->slot = m_machine;
    const Ref<SlotUIModule> module = m_machine->GetNode().Find(path)->Get<SlotUIModule>();
    ASSERT_TRUE(module) << path;
    module->OnInitSlotUI(*ui);
  }
  Ref<AnimatedNumberCount> Prize(int rung) const {
    return m_machine->GetNode()
        .Find(fmt::format("Front/Ladder/Rung{}/Amount", rung))
        ->GetInChildren<AnimatedNumberCount>();
  }
  // What the left lantern plays, and whether it loops.
  std::pair<std::string, bool> Light() const {
    const Ref<Skeleton> light = m_machine->GetNode().Find("Front/Lights/Left")->Get<Skeleton>();
    const std::shared_ptr<Playback> playing = light->Current();
    return playing ? std::pair{playing->Name(), playing->loop} : std::pair{std::string(), false};
  }
};

// The pay with the most bucks takes its rung, the first of equals giving the amount. The rung's
// label and prize give way to its highlight until the next spin, and the lanterns burn meanwhile.
TEST_F(Slot55Test, TheLargestBucksCountLightsItsRungUntilTheNextSpin) {
  Enter(55, kProgs);
  const struct {
    std::string pays;
    int rung;
    std::string shown;
  } cases[] = {
      {Pays({{5, 300}, {7, 700}, {7, 900}}), 7, "$700"},
      {Pays({{9, 1234}}), 9, "$1,234"},
  };
  for (const auto& each : cases) {
    SpinTo(Board(), each.pays);
    ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot55_JackpotPopup>()); }, 60)) << each.rung;
    RunFor(0.1);
    const Ref<Slot55_JackpotPopup> popup = Popup<Slot55_JackpotPopup>();
    EXPECT_EQ(popup->GetNode().Find("Body/Panel/Win/Coins")->GetInChildren<Text>()->GetText(),
              each.shown);
    const std::string rung = fmt::format("Front/Ladder/Rung{}", each.rung);
    EXPECT_TRUE(Shows(rung + "/Won"));
    EXPECT_FALSE(Shows(rung + "/Tag"));
    EXPECT_FALSE(Shows(rung + "/Amount"));
    EXPECT_TRUE(Shows("Front/Ladder/Top"));
    EXPECT_TRUE(Shows("Front/Lights/Left"));
    EXPECT_TRUE(Shows(fmt::format("Front/Ladder/Rung{}/Tag", each.rung == 9 ? 8 : 9)));
    popup->Close();
    RunToState(SlotState::IdleState);
    EXPECT_TRUE(Shows(rung + "/Won"));  // Until the next spin.
    SpinTo(Board(), kProgs);
    RunFor(0.1);
    EXPECT_FALSE(Shows(rung + "/Won"));
    EXPECT_TRUE(Shows(rung + "/Tag"));
    EXPECT_TRUE(Shows(rung + "/Amount"));
    EXPECT_FALSE(Shows("Front/Lights/Left"));
    RunToState(SlotState::IdleState);
  }
}

// Four bucks are no jackpot: the lanterns glow for the win, and no rung lights. Ten are past the
// ladder: the jackpot is paid with no rung lit and no rung named on its popup.
TEST_F(Slot55Test, BucksOutsideTheLadderLightNoRung) {
  Enter(55, kProgs);
  SpinTo(Board(), Pays({{4, 50}}));
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(Popup<Slot55_JackpotPopup>());
  for (int rung = 5; rung <= 9; ++rung)
    EXPECT_FALSE(Shows(fmt::format("Front/Ladder/Rung{}/Won", rung)));

  SpinTo(Board(), Pays({{10, 400}}));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot55_JackpotPopup>()); }, 60));
  RunFor(0.1);
  const Ref<Slot55_JackpotPopup> popup = Popup<Slot55_JackpotPopup>();
  for (int rung = 5; rung <= 9; ++rung) {
    EXPECT_FALSE(Shows(fmt::format("Front/Ladder/Rung{}/Won", rung)));
    EXPECT_TRUE(Shows(fmt::format("Front/Ladder/Rung{}/Tag", rung)));
    EXPECT_FALSE(
        popup->GetNode().Find(fmt::format("Body/Panel/Tiers/Tier{}", rung - 5))->IsActiveSelf());
  }
  // A 16:9 screen: the popup sits at 184.
  EXPECT_FLOAT_EQ(popup->GetNode().LocalPosition().y, 184);
  popup->Close();
  RunToState(SlotState::IdleState);
}

// The ladder shows `progs` from the highest rung down: at once when the game opens, counting on
// each change after that.
TEST_F(Slot55Test, TheLadderShowsTheProgressivesFromNineBucksDown) {
  Enter(55);
  InitOnScreen("Front/Ladder");
  m_model.progs.Set(Progs{9000, 8000, 7000, 6000, 5000});
  for (int rung = 5; rung <= 9; ++rung) {
    EXPECT_EQ(Prize(rung)->GetNumber(), rung * 1000) << rung;
    EXPECT_FALSE(Prize(rung)->inRunning()) << rung;
  }
  m_model.progs.Set(Progs{19000, 18000, 17000, 16000, 15000});
  RunFor(0.05);
  for (int rung = 5; rung <= 9; ++rung) {
    EXPECT_EQ(Prize(rung)->GetNumber(), 10000 + rung * 1000) << rung;
    EXPECT_TRUE(Prize(rung)->inRunning()) << rung;
  }
  RunFor(5);
  EXPECT_FALSE(Prize(9)->inRunning());
}

// The counter shows the spins still to come: 10 awarded and 3 played leave 7.
TEST_F(Slot55Test, TheFreeSpinCounterShowsTheSpinsLeft) {
  Enter(55);
  InitOnScreen("Front/FreeInfo");
  m_model.freeSpins.Set(10);
  m_model.freeSpinCount.Set(3);
  const Ref<Text> count = m_machine->GetNode().Find("Front/FreeInfo/Count")->GetInChildren<Text>();
  EXPECT_EQ(count->GetText(), "7");
  m_model.freeSpinCount.Set(4);
  EXPECT_EQ(count->GetText(), "6");
}

// The lanterns glow once for each showing of a win without a jackpot, four bucks included; through
// a jackpot they blaze, and its pays' showings leave them so.
TEST_F(Slot55Test, TheLanternsGlowForAWinAndBlazeForAJackpot) {
  Enter(55, kProgs);
  SpinTo(Board(), Pays({{4, 50}}));
  RunToState(SlotState::ResultState);
  RunFor(0.1);
  EXPECT_EQ(Light(), std::pair(std::string("Win"), false));
  RunToState(SlotState::IdleState);

  SpinTo(Board(), Pays({{5, 50}}));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot55_JackpotPopup>()); }, 60));
  RunFor(3);  // The pays replay behind it.
  EXPECT_EQ(Light(), std::pair(std::string("Jackpot"), true));
}

// Between the pays, a light runs along the pay's line a reel every 0.1 s, over all five reels,
// before its cells are all lit: on a pay of the first three reels the light stays on the third
// until the last two reels have had their step.
TEST_F(Slot55Test, TheReplayLightRunsOverEveryReel) {
  Enter(55, kProgs);
  SpinTo({64, 64, 64, 1, 2, 4, 8, 16, 32, 1, 2, 4, 8, 16, 32},
         R"("pays": [{"line": 0, "pos": 7, "pay": 20}])");
  RunToState(SlotState::IdleState);
  ASSERT_TRUE(RunUntil(
      [this] {
        return CellsIn(SymbolState::NORMAL) == Cells{0} && CellsIn(SymbolState::HIT).empty();
      },
      10));
  RunFor(0.45);
  EXPECT_EQ(CellsIn(SymbolState::NORMAL), Cells{2});
  EXPECT_TRUE(CellsIn(SymbolState::HIT).empty());
  RunFor(0.25);
  EXPECT_EQ(CellsIn(SymbolState::HIT), (Cells{0, 1, 2}));
}

// Spins added to a run light the scatters that won them before the popup of the added spins opens.
TEST_F(Slot55Test, AddedSpinsShowTheirScattersBeforeTheirPopup) {
  Enter(55, R"("freegame": 1, "freespin": 10, "freeindx": 3)");
  m_handler.AnswerWaiting(R"("syms": [2048, 1, 2, 4, 8, 4, 8, 2048, 16, 1, 16, 32, 64, 2, 2048],
                              "freegame": 1, "freespin": 15, "freeindx": 4,
                              "pays": [{"line": -1, "pos": 16513, "pay": 200}])");
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot55_FreespinPopup>()); }, 30));
  EXPECT_EQ(CellsIn(SymbolState::HIT), (Cells{0, 7, 14}));
}

// A run resumed before its first board was saved ends on the scatters of its last spin, lit with
// their sound, and every other symbol dimmed.
TEST_F(Slot55Test, AResumedRunWithoutASavedBoardEndsOnItsScatters) {
  ASSERT_NO_FATAL_FAILURE(EndAResumedRunWithoutASavedBoard<Slot55_FreespinResultPopup>(
      55, 10, {2048, 1, 2, 4, 8, 4, 8, 2048, 16, 1, 16, 32, 64, 2, 4}));
  EXPECT_EQ(CellsIn(SymbolState::HIT), (Cells{0, 7}));
  EXPECT_EQ(CellsIn(SymbolState::NO_HIT).size(), 13u);
  EXPECT_TRUE(IsPlaying("scatterHitSFX")) << "the scatters' sound";
}

// Back in a run, the counter of the spins left takes the title's place.
TEST_F(Slot55Test, ReentryIntoARunShowsTheSpinsLeftInTheTitlesPlace) {
  Enter(55, R"("freegame": 1, "freespin": 10, "freeindx": 3)");
  RunFor(0.1);
  EXPECT_TRUE(Shows("Front/FreeInfo"));
  EXPECT_FALSE(Shows("Front/Logo"));
}

// None of the popups plays anything on its frame: the start, the spins added, the result and the
// jackpot are there at once and stay at rest while they are shown.
TEST_F(Slot55Test, ThePopupsFramesStayAtRest) {
  Enter(55);
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot55_FreespinPopup>(*m_machine, "FreespinPopup",
                                                                       int64_t{8}, true, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot55_FreespinPopup>(*m_machine, "FreespinPopup",
                                                                       int64_t{5}, false, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot55_FreespinResultPopup>(
                  *m_machine, "FreespinResultPopup", Coins{500}, Coins{100}, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot55_JackpotPopup>(
                  *m_machine, "JackpotPopup", int64_t{7}, Coins{5000}, 30.0f)),
              testing::Each(""));
}

}  // namespace
}  // namespace lumora
