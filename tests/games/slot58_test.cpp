#include "games/slot58/slot58.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "games/slot58/slot58_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/ui/text.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::Contains;
using testing::Not;

constexpr int D = Slot58::kJackpotSymbol;
constexpr int B = Slot58::kBonusSymbol;
constexpr char kProgs[] = R"("progn": 6, "progs": [20000, 6000, 3000, 1500, 800, 400])";

template <class T>
Ref<T> OpenPopup() {
  return PopupManager::Instance().GetPopup<T>();
}

class Slot58Test : public GameTest {
 protected:
  Slot58Test() { Enter(58); }

  Slot58& Machine() { return *m_machine.As<Slot58>(); }

  // The card bonus, dealt and ready for picks.
  Slot58_CardBonusFeaturePopup& DealCards(const std::string& extras) {
    SpinTo({B, 1, 2, 4, B, 8, 1, 2, B}, fmt::format(R"("earn": "60", "extras": [{}])", extras));
    EXPECT_TRUE(RunUntil([] { return bool(OpenPopup<Slot58_CardBonusFeaturePopup>()); }, 20));
    Slot58_CardBonusFeaturePopup& cards = *OpenPopup<Slot58_CardBonusFeaturePopup>();
    RunFor(6);
    return cards;
  }
};

TEST(Slot58Rules, TheFeaturesPrizeAndItsLineBets) {
  const struct {
    std::string earn;
    Coins parsed;
  } earns[] = {{"1250", 1250}, {"", 0}, {"12a", 0}, {"-3", 0}, {"18446744073709551615", ~Coins{0}}};
  for (const auto& [earn, parsed] : earns) EXPECT_EQ(Slot58::ParseEarn(earn), parsed) << earn;
  EXPECT_EQ(Slot58::InLineBets(1250, 10), 125);
  EXPECT_EQ(Slot58::InLineBets(1250, 0), 0);
}

TEST(Slot58Rules, TheJackpotOfASizeCountsDownFromTheGrand) {
  const Progs progs(std::vector<Coins>{900, 800, 700, 600, 500, 400});
  EXPECT_EQ(Slot58::JackpotOf(progs, 9), 900);
  EXPECT_EQ(Slot58::JackpotOf(progs, 4), 400);
  EXPECT_EQ(Slot58::JackpotOf(progs, 3), 0);
  EXPECT_EQ(Slot58::JackpotOf(progs, 10), 0);
  EXPECT_EQ(Slot58::JackpotOf(Progs(std::vector<Coins>{900}), 5), 0) << "a short list";
  EXPECT_EQ(Slot58_JackpotBonusFeaturePopup::getCurJackpotWinPos(6), 3);
  EXPECT_EQ(Slot58_JackpotBonusFeaturePopup::getCurJackpotWinPos(3), -1);
}

// On a jackpot spin the win box counts the jackpot at its amount and each other pay once.
TEST_F(Slot58Test, AJackpotSpinShowsEachPayOnce) {
  SpinTo({D, D, 1, D, 2, D, 4, 8, 1},
         fmt::format(R"({}, "earn": "430", "pays": [{{"line": -2, "pay": 400, "bucks": 4}},
                        {{"line": 0, "pay": 30, "pos": 1}}])",
                     kProgs));
  RunToState(SlotState::ResultState);
  RunFor(1.5f);
  const std::vector<std::string> wins = m_handler.TakeLog({"win"});
  EXPECT_THAT(wins, Contains("win 430"));
  EXPECT_THAT(wins, Not(Contains("win 860")));
  EXPECT_EQ(Machine().jackpotCount(), 4);
}

// A diamond lights while a jackpot can still come: not on reel 8 as the first, nor on reel 9 as
// the second.
TEST_F(Slot58Test, DiamondsLightWhileAJackpotCanStillCome) {
  SpinTo({1, 2, 4, 8, 1, 2, 4, D, D}, "");
  RunToState(SlotState::ResultState);
  EXPECT_EQ(Machine().addedJackpotCount(), 0);
  SpinTo({D, 2, 4, 8, 1, 2, 4, D, D}, "");
  RunToState(SlotState::ResultState);
  EXPECT_EQ(Machine().addedJackpotCount(), 3);
}

// Picks are one at a time: a tap turns the card off, and Space does nothing until the card has
// turned. Each plain value is worth that many line bets in the win box.
TEST_F(Slot58Test, APickTurnsTheSpaceKeyOffUntilTheCardHasTurned) {
  Slot58_CardBonusFeaturePopup& cards = DealCards(
      "3, 0, 2048, 2, 2048, 3, 2048, 1, 2048, 1, 2048, 1, 2048, 1, 2048, 1, 2048, 1, "
      "2048, 1, 2048, 1, 2048, 1, 2048, 1");
  m_handler.TakeLog();
  cards.onSelect(5);
  Press(Key::Space);
  RunFor(0.2f);
  Press(Key::Space);
  RunFor(0.5f);
  EXPECT_EQ(cards.picked(), (std::vector<int>{5}));
  EXPECT_EQ(cards.picksLeft(), 2);
  EXPECT_EQ(cards.wonPrize(), 20);
  EXPECT_THAT(m_handler.TakeLog({"win"}), Contains("win 20 at once"));
  Press(Key::Space);
  RunFor(1);
  EXPECT_EQ(cards.picked().size(), 2u) << "Space picks again once the card has turned";
  EXPECT_EQ(cards.wonPrize(), 50);
}

// Four cards of three more picks would leave picks without cards: the bonus ends with the last
// card turned, and its panel shows the prize.
TEST_F(Slot58Test, MorePicksThanCardsEndWithTheLastCard) {
  Slot58_CardBonusFeaturePopup& cards = DealCards(
      "3, 0, 65536, 0, 65536, 0, 65536, 0, 65536, 0, 2048, 1, 2048, 1, 2048, 1, "
      "2048, 1, 2048, 1, 2048, 1, 2048, 1, 2048, 1");
  for (int turn = 0; turn < Slot58_CardBonusFeaturePopup::kCards; ++turn) {
    Press(Key::Space);
    ASSERT_TRUE(
        RunUntil([&] { return cards.picked().size() == static_cast<size_t>(turn + 1); }, 10));
    RunFor(5);
  }
  EXPECT_EQ(cards.picksLeft(), 3);
  EXPECT_EQ(cards.wonPrize(), 80);
  ASSERT_TRUE(RunUntil([] { return !OpenPopup<Slot58_CardBonusFeaturePopup>(); }, 40));
}

// The ladder's popup is kept between showings: the second plays its intro from the start and
// shows its cards as the first did.
TEST_F(Slot58Test, TheLadderShowsItsIntroAndCardsAgainTheNextTime) {
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    SpinTo({D, D, 1, D, 2, D, 4, 8, 1},
           fmt::format(R"({}, "earn": "410", "pays": [{{"line": -2, "pay": 400, "bucks": 4}},
                          {{"line": -1, "pay": 10}}], "extras": [0, 2048, 1, 0, 5, 0, 0, 0, 5])",
                       kProgs));
    ASSERT_TRUE(RunUntil([] { return bool(OpenPopup<Slot58_JackpotBonusFeaturePopup>()); }, 20));
    Slot58_JackpotBonusFeaturePopup& ladder = *OpenPopup<Slot58_JackpotBonusFeaturePopup>();
    const std::shared_ptr<Playback> intro =
        ladder.GetNode().Find("Body/Panel/Intro")->Get<Skeleton>()->Current();
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->Name(), "intro");
    EXPECT_FALSE(intro->IsComplete()) << "it starts over";
    RunFor(5);
    const Ref<Node> card = ladder.GetNode().Find("Body/Panel/PickBonus/Table/Card2");
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->IsActiveInScene());
    ladder.onSelect(2);
    RunFor(8);
    ladder.Close();
    RunToState(SlotState::IdleState);
  }
}

// The ladder ends on a coin card at the size reached, at nine without another pick, and on a card
// of no known kind at once; each time the jackpot reached and the result panel with the prize show.
TEST_F(Slot58Test, TheLadderEndsWithItsJackpotAndResultPanel) {
  const struct {
    const char* name;
    std::vector<int> board;
    const char* extras;
    int size;
    const char* jackpot;
  } cases[] = {
      {"a coin card", {D, D, 1, D, 2, D, 4, 8, 1}, "0, 2048, 20, 0, 5, 0, 0, 0, 5", 4, "400"},
      {"up to nine", {D, D, D, D, 1, D, D, D, D}, "0, 1024, 0, 0, 5, 0, 0, 0, 5", 9, "20,000"},
      {"an unknown card", {D, D, D, D, D, D, 1, 2, 4}, "0, 7, 0, 0, 5, 0, 5, 0, 5", 6, "1,500"},
  };
  for (const auto& [name, board, extras, size, jackpot] : cases) {
    SCOPED_TRACE(name);
    SpinTo(board, fmt::format(R"({}, "earn": "410", "extras": [{}])", kProgs, extras));
    ASSERT_TRUE(RunUntil([] { return bool(OpenPopup<Slot58_JackpotBonusFeaturePopup>()); }, 20));
    Slot58_JackpotBonusFeaturePopup& ladder = *OpenPopup<Slot58_JackpotBonusFeaturePopup>();
    RunFor(5);
    ladder.onSelect(1);
    const Node& panel = *ladder.GetNode().Find("Body/Panel");
    const Ref<Node> outro = panel.Find("panAniPopupOutro/txtJackpotWon");
    ASSERT_TRUE(RunUntil([&] { return outro->IsActiveInScene(); }, 5)) << "the jackpot reached";
    EXPECT_EQ(outro->Get<Text>()->GetText(), jackpot);
    EXPECT_EQ(ladder.jackpotSize(), size);
    const Ref<Node> result = panel.Find("BonusResultPopup");
    ASSERT_TRUE(RunUntil([&] { return result->IsActiveInScene(); }, 5)) << "the result panel";
    EXPECT_EQ(result->Find("Total")->Get<Text>()->GetText(), "$ 410");
    EXPECT_FALSE(panel.Find("PickBonus")->IsActiveInScene());
    ladder.Close();
    RunToState(SlotState::IdleState);
  }
}

// A ladder whose prize is 0 still ends on a panel that the player can collect; its share is
// offered as for any prize.
TEST_F(Slot58Test, ALadderThatPaysNothingIsCollected) {
  SpinTo({D, D, 1, D, 2, D, 4, 8, 1},
         fmt::format(R"({}, "earn": "0", "extras": [0, 2048, 0, 0, 5, 0, 0, 0, 5])", kProgs));
  ASSERT_TRUE(RunUntil([] { return bool(OpenPopup<Slot58_JackpotBonusFeaturePopup>()); }, 20));
  Slot58_JackpotBonusFeaturePopup& ladder = *OpenPopup<Slot58_JackpotBonusFeaturePopup>();
  RunFor(5);
  ladder.onSelect(1);
  const Ref<Node> result = ladder.GetNode().Find("Body/Panel/BonusResultPopup");
  ASSERT_TRUE(RunUntil([&] { return result->IsActiveInScene(); }, 5));
  EXPECT_EQ(result->Find("Total")->Get<Text>()->GetText(), "$ 0");
  EXPECT_TRUE(result->Find("Buttons/Collect")->IsActiveInScene());
  EXPECT_TRUE(result->Find("Buttons/Share")->IsActiveInScene());
  ladder.Close();
  RunToState(SlotState::IdleState);
}

// The result panel that nothing in the game opens: the prize, its line bets, and after 0.3 s its
// collect and share buttons, for a guest too.
TEST_F(Slot58Test, TheResultPanelShowsThePrizeAndItsLineBets) {
  const std::shared_ptr<Bundle> bundle = LoadBundle("slot_58");
  Ref<Slot58_BonusResultPopup> panel =
      Instantiate(*bundle->Template("BonusResultPopup")).Get<Slot58_BonusResultPopup>();
  int closed = 0;
  panel->Init(1234567, 12, 30, AutoClosePopup::CloseCallback::Unowned([&] { ++closed; }));
  const Node& win = *panel->GetNode().Find("Body/Panel/Win");
  EXPECT_EQ(win.Find("Amount")->Get<Text>()->GetText(), "$ 1,234,567");
  EXPECT_EQ(win.Find("Bets")->Get<Text>()->GetText(), "12");
  const Node& buttons = *panel->GetNode().Find("Body/Panel/Buttons");
  EXPECT_FALSE(buttons.Find("Collect")->IsActiveSelf());
  RunFor(0.4f);
  EXPECT_TRUE(buttons.Find("Collect")->IsActiveSelf());
  EXPECT_TRUE(buttons.Find("Share")->IsActiveSelf());
  RunFor(30);
  EXPECT_EQ(closed, 1);
}

// The ladder's and the grand jackpot's frames stay at rest, the grand's held still from half a
// second in; the result panel's congratulation plays its "win".
TEST_F(Slot58Test, OnlyTheResultPanelsCongratulationPlays) {
  const auto frame = [] {
    return PopupManager::Instance().GetPopup(0)->GetNode().Find("Body")->Get<Skeleton>();
  };
  SpinTo({D, D, 1, D, 2, D, 4, 8, 1},
         fmt::format(R"({}, "earn": "410", "extras": [0, 2048, 20, 0, 5, 0, 0, 0, 5])", kProgs));
  ASSERT_TRUE(RunUntil([] { return bool(OpenPopup<Slot58_JackpotBonusFeaturePopup>()); }, 20));
  const Ref<Slot58_JackpotBonusFeaturePopup> ladder = OpenPopup<Slot58_JackpotBonusFeaturePopup>();
  for (const double step : {0.2, 3.0}) {
    RunFor(step);
    EXPECT_FALSE(ladder->GetNode().Find("Body")->Get<Skeleton>()->Current()) << step;
  }
  ladder->Close();
  RunToState(SlotState::IdleState);

  m_machine->StartRoutine(
      ShowPopup<Slot58_GrandJackpotPopup>(Slot58::kGrandJackpotPopup, Coins{20000}, 30.0f));
  RunFor(0.6);
  EXPECT_FALSE(frame()->Current());
  EXPECT_EQ(frame()->timeScale, 0);
  PopupManager::Instance().GetPopup(0)->Close();
  RunFor(1);

  m_machine->StartRoutine(ShowNewPopup<Slot58_BonusResultPopup>(*m_machine, "BonusResultPopup",
                                                                Coins{410}, Coins{41}, 30.0f));
  RunFor(0.2);
  EXPECT_FALSE(frame()->Current());
  const std::shared_ptr<Playback> congratulation = PopupManager::Instance()
                                                       .GetPopup(0)
                                                       ->GetNode()
                                                       .Find("Body/Panel/AniCongraturations")
                                                       ->Get<Skeleton>()
                                                       ->Current();
  ASSERT_TRUE(congratulation);
  EXPECT_EQ(congratulation->Name(), "win");
  PopupManager::Instance().GetPopup(0)->Close();
  RunFor(1);
}

}  // namespace
}  // namespace lumora
