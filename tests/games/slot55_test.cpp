#include <fmt/format.h>

#include <string>

#include "framework/popups/popup_manager.h"
#include "games/slot55/slot55_popups.h"
#include "platform/ui/text.h"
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
  // Bucks pays: each {bucks, pay}.
  static std::string Pays(std::initializer_list<std::pair<int, int>> pays) {
    std::string list;
    for (const auto& [bucks, pay] : pays) {
      if (!list.empty()) list += ", ";
      list += fmt::format(R"({{"line": -1, "pay": {}, "bucks": {}}})", pay, bucks);
    }
    return fmt::format(R"({}, "pays": [{}])", kProgs, list);
  }
  static Cells Board() { return {kBucks, 1, 2, 4, 8, 4, 8, kBucks, 16, 1, 16, 32, 64, 2, kBucks}; }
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

// Back in a run, the counter of the spins left takes the title's place.
TEST_F(Slot55Test, ReentryIntoARunShowsTheSpinsLeftInTheTitlesPlace) {
  Enter(55, R"("freegame": 1, "freespin": 10, "freeindx": 3)");
  RunFor(0.1);
  EXPECT_TRUE(Shows("Front/FreeInfo"));
  EXPECT_FALSE(Shows("Front/Logo"));
}

}  // namespace
}  // namespace lumora
