#include "slot/kit/displays/jackpot_hud.h"

#include <gmock/gmock.h>

#include "framework/bundles/asset_bundle_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "tests/slot/engine/machine_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using testing::ElementsAre;

class TestJackpotHUD final : public JackpotHUD {
 public:
  using JackpotHUD::betCounter;
  using JackpotHUD::countsFirst;
  using JackpotHUD::firstTurnRepeats;
  using JackpotHUD::fontSteps;
  using JackpotHUD::fontStepsBy;
  using JackpotHUD::hidesOtherHighlights;
  using JackpotHUD::hidesWonAmount;
  using JackpotHUD::m_BlinkDelay;
  using JackpotHUD::m_BlinkDuration;
  using JackpotHUD::m_BlinkGroup;
  using JackpotHUD::m_JackpotAncArray;
  using JackpotHUD::m_JackpotSkelArray;
  using JackpotHUD::m_TierGroups;
  using JackpotHUD::panelTurn;
  using JackpotHUD::readsFromEnd;
  using JackpotHUD::turnsFromFirstAmounts;
};

class JackpotHUDTest : public MachineTest {
 protected:
  static constexpr float kBaseFontSize = 30;

  JackpotHUDTest() {
    Enter();
    RunToRest();
    Node& ui = Node::Create("UI");
    Node::Create("Canvas", ui).Add<Canvas>();
    m_ui = ui.Add<SlotUI>();
    m_ui->slot = m_machine;
    m_display = Build(R"({"children": [
        {"repeat": 4, "name": "Amount${i}",
         "components": {"Text": {"fontSize": 30}, "AnimatedNumberCount": {"duration": 1}}},
        {"repeat": 4, "name": "Won${i}", "active": false, "components": {"Skeleton": {}}},
        {"repeat": 3, "name": "Group${i}", "components": {"CanvasGroup": {}}}]})");
    m_hud = m_display->Add<TestJackpotHUD>();
    for (int i = 0; i < 4; ++i) {
      m_hud->m_JackpotAncArray.push_back(
          m_display->Find("Amount" + std::to_string(i))->Get<AnimatedNumberCount>());
    }
  }

  void Init() { m_hud->OnInitSlotUI(*m_ui); }
  void UseGroups(int count) {
    for (int i = 0; i < count; ++i) {
      m_hud->m_BlinkGroup.push_back(
          m_display->Find("Group" + std::to_string(i))->Get<CanvasGroup>());
    }
  }
  std::vector<float> Alphas() const {
    std::vector<float> alphas;
    for (const Ref<CanvasGroup>& group : m_hud->m_BlinkGroup) alphas.push_back(group->Alpha());
    return alphas;
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const Ref<AnimatedNumberCount>& amount : m_hud->m_JackpotAncArray) {
      texts.push_back(amount->text()->GetText());
    }
    return texts;
  }
  void SetProgs(Progs progs) { m_model.progs.Set(std::move(progs)); }

  Ref<SlotUI> m_ui;
  Ref<Node> m_display;
  Ref<TestJackpotHUD> m_hud;
};

TEST_F(JackpotHUDTest, TheFirstListIsWrittenAtOnceAndLaterOnesAreCounted) {
  SetProgs({4000, 3000, 2000, 1000});
  Init();
  EXPECT_THAT(Shown(), ElementsAre("4000", "3000", "2000", "1000"));
  SetProgs({8000, 3000, 2000, 1000});
  Step(3);
  EXPECT_NE(Shown()[0], "8000");
  RunFor(1.5);
  EXPECT_THAT(Shown(), ElementsAre("8000", "3000", "2000", "1000"));
}

TEST_F(JackpotHUDTest, AChangeIsANewListAndTheSameListIsSkipped) {
  SetProgs({4000, 3000, 2000, 1000});
  Init();
  const Progs same = m_model.progs.Get();
  same[0] = 9000;  // Changed in place: not a new list.
  SetProgs(same);
  RunFor(1.5);
  EXPECT_EQ(Shown()[0], "4000");
  SetProgs({4000, 3000, 2000, 1000});  // Equal entries, a new list: shown again.
  SetProgs({5000, 3000, 2000, 1000});
  RunFor(1.5);
  EXPECT_EQ(Shown()[0], "5000");
}

TEST_F(JackpotHUDTest, AShortListLeavesTheCountersPastItsEndAlone) {
  SetProgs({4000, 3000, 2000, 1000});
  Init();
  SetProgs({7000, 6000});
  RunFor(1.5);
  EXPECT_THAT(Shown(), ElementsAre("7000", "6000", "2000", "1000"));
  SetProgs(Progs());  // No list at all.
  SetProgs(Progs(std::vector<Coins>{}));
  RunFor(1.5);
  EXPECT_THAT(Shown(), ElementsAre("7000", "6000", "2000", "1000"));
}

TEST_F(JackpotHUDTest, CountersCanReadTheListFromItsEnd) {
  m_hud->readsFromEnd = true;
  m_hud->fontSteps = {{.atLeast = 1'000, .by = 4}};
  m_hud->fontStepsBy = 0;
  SetProgs({4000, 3000, 2000, 1000});
  Init();
  EXPECT_THAT(Shown(), ElementsAre("1000", "2000", "3000", "4000"));
  // Counter 0's amount, the last entry, picks the step for every counter.
  EXPECT_EQ(m_hud->m_JackpotAncArray[3]->text()->FontSize(), kBaseFontSize - 4);
  SetProgs({7000, 600});
  RunFor(1.5);
  EXPECT_THAT(Shown(), ElementsAre("600", "7000", "3000", "4000"));
  EXPECT_EQ(m_hud->m_JackpotAncArray[3]->text()->FontSize(), kBaseFontSize);
}

TEST_F(JackpotHUDTest, FirstCountingBetCounterAndFontStepsAreValues) {
  m_hud->countsFirst = true;
  m_hud->betCounter = {.counter = 3, .multiple = 3};
  m_hud->fontSteps = {{.counter = JackpotHUD::kAllCounters, .atLeast = 1'000, .by = 2},
                      {.counter = 1, .atLeast = 2'000, .by = 5},
                      {.counter = 1, .atLeast = 100'000, .by = 9}};
  SetProgs({1000, 999, 2500, 40});
  Init();
  Step(3);
  EXPECT_NE(Shown()[1], "999");  // Counted from 0.
  RunFor(1.5);
  const Coins tripledBet = m_model.totalBet.Get() * 3;
  EXPECT_THAT(Shown(), ElementsAre("1000", "999", "2500", std::to_string(tripledBet)));
  const auto fontSize = [&](int counter) {
    return m_hud->m_JackpotAncArray[counter]->text()->FontSize();
  };
  EXPECT_EQ(fontSize(0), kBaseFontSize - 2);
  EXPECT_EQ(fontSize(1), kBaseFontSize);      // 999: below every step.
  EXPECT_EQ(fontSize(2), kBaseFontSize - 2);  // Only the step for all counters is its.
  SetProgs({1000, 999, 200'000, 40});
  EXPECT_EQ(fontSize(1), kBaseFontSize);  // Counter 2's amount sizes counter 2 only.
  SetProgs({1000, 200'000, 2500, 40});
  EXPECT_EQ(fontSize(1), kBaseFontSize - 9);
}

TEST_F(JackpotHUDTest, GroupsTakeTurnsUntilOneIsHeldForTheWonTier) {
  UseGroups(2);
  m_hud->m_TierGroups = {0, 0, 1, 1};
  Init();
  const auto shownGroup = [&] {
    std::string shown;
    for (const Ref<CanvasGroup>& group : m_hud->m_BlinkGroup)
      shown += group->Alpha() == 1 ? "1" : "0";
    return shown;
  };
  RunFor(9.5);
  EXPECT_EQ(shownGroup(), "10");  // Group 0 for two periods.
  RunFor(1.5);
  EXPECT_EQ(shownGroup(), "01");
  RunFor(5);
  EXPECT_EQ(shownGroup(), "10");

  m_hud->ShowWonTier(3);  // MINOR: the second group, at once and held.
  EXPECT_EQ(shownGroup(), "01");
  RunFor(20);
  EXPECT_EQ(shownGroup(), "01");
  m_hud->blink = true;  // A spin: the turns go on from that group.
  RunFor(5.2);
  EXPECT_EQ(shownGroup(), "01");
  RunFor(5);
  EXPECT_EQ(shownGroup(), "10");

  m_display->SetActive(false);  // Hidden for a while, as during a bonus: the turns go on after.
  m_display->SetActive(true);
  RunFor(5.7);
  EXPECT_EQ(shownGroup(), "01");
}

// Two pairs that change places at once every 4 s; a held pair gives way a whole period after the
// turns resume, wherever the old period stood.
TEST_F(JackpotHUDTest, ResumedTurnsGoOnFromTheHeldGroupAFullPeriodLater) {
  UseGroups(2);
  m_hud->m_TierGroups = {0, 1, 0, 1};
  m_hud->m_BlinkDelay = 4;
  m_hud->m_BlinkDuration = 0;
  Init();
  m_hud->ResumeTurns();
  Step(1);
  EXPECT_THAT(Alphas(), ElementsAre(1, 0));
  RunFor(3.9);
  EXPECT_THAT(Alphas(), ElementsAre(1, 0));
  RunFor(0.2);
  EXPECT_THAT(Alphas(), ElementsAre(0, 1));  // At once, no fade.
  RunFor(4);
  EXPECT_THAT(Alphas(), ElementsAre(1, 0));
  RunFor(2);

  m_hud->ShowWonTier(1);  // MAJOR: the second pair, held.
  RunFor(9);
  EXPECT_THAT(Alphas(), ElementsAre(0, 1));
  m_hud->ResumeTurns();
  RunFor(3.9);
  EXPECT_THAT(Alphas(), ElementsAre(0, 1));
  RunFor(0.2);
  EXPECT_THAT(Alphas(), ElementsAre(1, 0));
  m_hud->ResumeTurns();  // Once more: still a single turn every period.
  RunFor(4.1);
  EXPECT_THAT(Alphas(), ElementsAre(0, 1));
  RunFor(4);
  EXPECT_THAT(Alphas(), ElementsAre(1, 0));
}

// Two pairs that change places at once every 4 s from set-up on: the first change comes after a
// single delay.
TEST_F(JackpotHUDTest, TheFirstTurnCanChangeTheGroupAfterASingleDelay) {
  UseGroups(2);
  m_hud->m_BlinkDelay = 4;
  m_hud->m_BlinkDuration = 0;
  m_hud->firstTurnRepeats = false;
  Init();
  Step(1);
  EXPECT_THAT(Alphas(), ElementsAre(1, 0));
  RunFor(3.8);
  EXPECT_THAT(Alphas(), ElementsAre(1, 0));
  RunFor(0.2);
  EXPECT_THAT(Alphas(), ElementsAre(0, 1));
  RunFor(4);
  EXPECT_THAT(Alphas(), ElementsAre(1, 0));
}

// Pairs of 3 s that wait for the first amounts; a held pair gives way to the first one as soon as
// the turns start again, which then keeps its whole 3 s.
TEST_F(JackpotHUDTest, TurnsCanWaitForTheFirstAmountsAndStartAgainFromTheFirstGroup) {
  UseGroups(2);
  m_hud->m_TierGroups = {0, 0, 1, 1};
  m_hud->m_BlinkDelay = 3;
  m_hud->m_BlinkDuration = 0.3f;
  m_hud->turnsFromFirstAmounts = true;
  m_hud->firstTurnRepeats = false;
  m_hud->m_BlinkGroup[1]->SetAlpha(0);  // As the template shows them.
  SetProgs(Progs());
  Init();
  RunFor(4.5);
  EXPECT_THAT(Alphas(), ElementsAre(1, 0));  // No amounts yet: no turns.
  SetProgs({4000, 3000, 2000, 1000});
  RunFor(2.5);
  EXPECT_THAT(Alphas(), ElementsAre(1, 0));
  RunFor(1);
  EXPECT_THAT(Alphas(), ElementsAre(0, 1));
  RunFor(3);
  EXPECT_THAT(Alphas(), ElementsAre(1, 0));

  m_hud->ShowWonTier(3);  // MINI: the second pair, held.
  RunFor(10);
  EXPECT_THAT(Alphas(), ElementsAre(0, 1));
  m_hud->StartTurns();  // The next spin.
  RunFor(0.4);
  EXPECT_THAT(Alphas(), ElementsAre(1, 0));
  RunFor(2.4);
  EXPECT_THAT(Alphas(), ElementsAre(1, 0));
  RunFor(0.6);
  EXPECT_THAT(Alphas(), ElementsAre(0, 1));
}

// One counter's amount sizes the type of all: here the first one's, with larger type below a
// million and smaller from a billion on.
TEST_F(JackpotHUDTest, OneCountersAmountCanSizeEveryCounter) {
  m_hud->fontSteps = {{.atLeast = 0, .by = -3},
                      {.atLeast = 1'000'000, .by = 0},
                      {.atLeast = 1'000'000'000, .by = 1}};
  m_hud->fontStepsBy = 0;
  const auto sizes = [&] {
    std::vector<float> all;
    for (const Ref<AnimatedNumberCount>& amount : m_hud->m_JackpotAncArray) {
      all.push_back(amount->text()->FontSize());
    }
    return all;
  };
  SetProgs({999'999, 2'000'000'000, 3, 1});
  Init();
  EXPECT_THAT(sizes(), ElementsAre(33, 33, 33, 33));  // Only the first amount counts.
  SetProgs({1'000'000, 3, 2, 1});
  EXPECT_THAT(sizes(), ElementsAre(30, 30, 30, 30));
  SetProgs({1'000'000'000, 3, 2, 1});
  EXPECT_THAT(sizes(), ElementsAre(29, 29, 29, 29));
  SetProgs(Progs(std::vector<Coins>{}));  // No first amount: the type stays.
  EXPECT_THAT(sizes(), ElementsAre(29, 29, 29, 29));
}

// The shown panel fades out, and only then does the next one fade in, from half its alpha.
TEST_F(JackpotHUDTest, PanelsCanTurnOutThenIn) {
  UseGroups(3);
  m_hud->panelTurn = {.kind = JackpotHUD::PanelTurn::Kind::OutThenIn, .fadeInFrom = 0.5f};
  m_hud->m_BlinkDuration = 0.4f;
  m_hud->m_BlinkDelay = 3.4f;
  Init();
  RunFor(0.2);
  EXPECT_GT(Alphas()[0], 0.1f);  // The first panel is on its way out,
  EXPECT_LT(Alphas()[0], 0.9f);
  EXPECT_EQ(Alphas()[1], 0);  // and the next waits for it.
  RunFor(0.25);
  EXPECT_EQ(Alphas()[0], 0);
  EXPECT_GE(Alphas()[1], 0.5f);
  EXPECT_LT(Alphas()[1], 1);
  RunFor(1);
  EXPECT_THAT(Alphas(), ElementsAre(0, 1, 0));
  RunFor(3.8);  // A turn every 3.8 s.
  EXPECT_THAT(Alphas(), ElementsAre(0, 0, 1));
  RunFor(3.8);
  EXPECT_THAT(Alphas(), ElementsAre(1, 0, 0));

  m_hud->ShowWonTier(2);  // Held at once,
  EXPECT_THAT(Alphas(), ElementsAre(0, 0, 1));
  RunFor(10);
  EXPECT_THAT(Alphas(), ElementsAre(0, 0, 1));
  m_hud->RestartTurns();  // and started over from the first, every panel hidden.
  EXPECT_THAT(Alphas(), ElementsAre(0, 0, 0));
  RunFor(1.5);
  EXPECT_THAT(Alphas(), ElementsAre(0, 1, 0));
}

TEST_F(JackpotHUDTest, AWonHighlightLastsUntilASpinThatIsNoRespin) {
  for (int i = 0; i < 4; ++i) {
    m_hud->m_JackpotSkelArray.push_back(
        m_display->Find("Won" + std::to_string(i))->Get<Skeleton>());
  }
  m_hud->hidesWonAmount = true;
  Init();
  const auto highlighted = [&] {
    std::string shown;
    for (int i = 0; i < 4; ++i) {
      shown += m_hud->m_JackpotSkelArray[i]->GetNode().IsActiveSelf() ? "W" : "";
      shown += m_hud->m_JackpotAncArray[i]->GetNode().IsActiveSelf() ? "a" : "";
    }
    return shown;
  };
  m_hud->SetJackpotState(2);
  EXPECT_EQ(highlighted(), "aaWa");
  EXPECT_EQ(m_hud->m_JackpotSkelArray[2]->Current()->Name(), "win");

  m_model.respin = 1;
  m_handler.Script();
  m_machine->Spin();
  Step(3);
  EXPECT_EQ(highlighted(), "aaWa");
  m_model.respin = 0;
  RunToRest();
  m_handler.Script();
  m_machine->Spin();
  Step(3);
  EXPECT_EQ(highlighted(), "aaaa");
  EXPECT_EQ(m_hud->highlightedTier(), JackpotHUD::kNoTier);
}

TEST_F(JackpotHUDTest, TheKitsDisplayPutsTheTiersInGroupsThatTakeTurns) {
  RegisterBundle("game", {{"Theme.json", R"({"extends": "kit/slot/theme"})"},
                          {"Jackpots.json", R"({"extends": "kit/slot/displays/jackpots",
                                                "params": {"groups": 2, "perGroup": 2}})"}});
  Node& canvas = BuildCanvas();
  const Ref<JackpotHUD> hud =
      AssetBundleManager::Instance().GetSceneObject("game", "Jackpots", &canvas)->Get<JackpotHUD>();
  SetProgs({4'000'000, 3'000'000, 2'000'000, 1'000'000});
  hud->OnInitSlotUI(*m_ui);
  const auto amount = [&](const std::string& path) {
    return hud->GetNode().Find(path + "/Amount")->Get<AnimatedNumberCount>()->GetNumber();
  };
  EXPECT_EQ(amount("Group0/Tier0"), 4'000'000);
  EXPECT_EQ(amount("Group1/Tier3"), 1'000'000);
  hud->SetJackpotState(1);
  RunFor(1);
  Shot("jackpots-first-group");
  EXPECT_TRUE(hud->GetNode().Find("Group0/Tier1/Won")->IsActiveSelf());
  EXPECT_TRUE(hud->GetNode().Find("Group0/Tier1/Amount")->IsActiveSelf());
  RunFor(10);
  Shot("jackpots-second-group");
  EXPECT_EQ(hud->GetNode().Find("Group1")->Get<CanvasGroup>()->Alpha(), 1);
}

}  // namespace
}  // namespace lumora
