#include "games/slot65/slot65.h"

#include <fmt/format.h>

#include <map>

#include "framework/popups/popup_manager.h"
#include "games/slot65/slot65_displays.h"
#include "games/slot65/slot65_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

const std::vector<int> kPlain = {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2};
constexpr int kMiddleRowOfThree = 0b111 << 5;

std::string Pay(int line, Coins pay, int cells, int bucks = -1) {
  return fmt::format(R"({{"line": {}, "pay": {}, "ori": {}, "pos": {}, "bucks": {}}})", line, pay,
                     pay, cells, bucks);
}

std::string Pays(const std::vector<std::string>& pays) {
  return fmt::format(R"("pays": [{}])", fmt::join(pays, ","));
}

PaylineHitInfo PayOn(const std::vector<std::vector<int>>& rowsByReel) {
  PaylineHitInfo pay;
  pay.reelPositionList = RowsByReel(rowsByReel);
  return pay;
}

class Slot65Test : public GameTest {
 protected:
  void SetUp() override { Enter(65); }

  Slot65& Machine() { return *m_machine.As<Slot65>(); }
  const Node& At(std::string_view path) const { return *m_machine->GetNode().Find(path); }
  std::vector<int> DimmedReels() const {
    std::vector<int> dimmed;
    for (int reel = 0; reel < Slot65::kReels; ++reel) {
      if (At("Stage/Board/Dimming").Child(reel).IsActiveSelf()) dimmed.push_back(reel);
    }
    return dimmed;
  }
};

TEST_F(Slot65Test, AHitCountIsTheRunOfReelsFromTheFirst) {
  EXPECT_EQ(Slot65::GetSymbolHitCount(PayOn({{1}, {1}, {0, 2}, {}, {1}})), 3);
  EXPECT_EQ(Slot65::GetSymbolHitCount(PayOn({{}, {1}, {1}})), 0);
  EXPECT_EQ(Slot65::GetSymbolHitCount(PaylineHitInfo{}), 0);
}

// Which later reels a pay of that many reels anticipates; two reels need two bonus bags shown.
TEST_F(Slot65Test, ThePaysSetTheAnticipationOfTheLaterReels) {
  struct Case {
    std::string name;
    std::vector<int> board;
    std::string pays;
    std::array<bool, 5> scatter;
    std::array<bool, 5> jackpot;
  };
  std::vector<int> twoBags = kPlain;
  twoBags[0] = twoBags[6] = Slot65::kBonus;
  const Case cases[] = {
      {"three on a line",
       kPlain,
       Pays({Pay(0, 50, kMiddleRowOfThree)}),
       {false, false, false, true, false},
       {}},
      {"four on a line",
       kPlain,
       Pays({Pay(0, 50, 0b1111 << 5)}),
       {false, false, false, true, true},
       {}},
      {"two bags",
       twoBags,
       Pays({Pay(-3, 30, 1 | 1 << 6)}),
       {false, false, true, false, false},
       {}},
      {"none from the first reel", kPlain, Pays({Pay(0, 50, 0b1110 << 5)}), {}, {}},
      {"three bells",
       kPlain,
       Pays({Pay(-2, 300, kMiddleRowOfThree, 3)}),
       {false, false, false, true, false},
       {false, false, true, true, false}},
  };
  for (const Case& c : cases) {
    SpinTo(c.board, c.pays);
    ASSERT_TRUE(RunUntil([this] { return m_model.spinResult.has_value(); }));
    EXPECT_EQ(Machine().ScatterAccel(), c.scatter) << c.name;
    EXPECT_EQ(Machine().JackpotAccel(), c.jackpot) << c.name;
    RunToState(SlotState::IdleState);
  }
}

// A line of three from the first reel: as the third reel stops the frame stands over the fourth,
// every other reel dims, and the fourth stops 1.5 s later than it would.
TEST_F(Slot65Test, TheAnticipationFrameStandsOverTheReelThatWaits) {
  SpinTo(kPlain, Pays({Pay(0, 50, kMiddleRowOfThree)}));
  std::optional<double> thirdAt;
  std::optional<double> fourthAt;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&](int reel, Reel&) {
    if (reel != 2 && reel != 3) return;
    (reel == 2 ? thirdAt : fourthAt) = Clock::Time();
    if (reel == 2) {
      EXPECT_TRUE(At("Stage/Board/Space/Accel").IsActiveSelf());
      EXPECT_EQ(At("Stage/Board/Space/Accel").LocalPosition().x, 176);
      EXPECT_THAT(DimmedReels(), ElementsAre(0, 1, 2, 4));
    }
  });
  RunToState(SlotState::ResultState);
  ASSERT_TRUE(thirdAt && fourthAt);
  EXPECT_GT(*fourthAt - *thirdAt, 1.5);
  EXPECT_FALSE(At("Stage/Board/Space/Accel").IsActiveSelf());
  EXPECT_TRUE(DimmedReels().empty());
  RunToState(SlotState::IdleState);
}

TEST_F(Slot65Test, SymbolsLightAsTheyLandWhereTheyPay) {
  std::vector<int> board = kPlain;
  board[0] = Slot65::kBonus;     // On the first reel it always lights.
  board[7] = Slot65::kBonus;     // Elsewhere only in the bonus pay.
  board[3] = Slot65::kWild;      // Not in a wild pay, but on the winning top line.
  board[12] = Slot65::kJackpot;  // In no pay at all.
  std::map<SymbolState, std::vector<int>> landed;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&](int reelIndex, Reel&) {
    for (const SymbolState state : {SymbolState::ETC_1, SymbolState::ETC_2, SymbolState::ETC_3}) {
      for (const int cell : CellsIn(state)) {
        if (cell % Slot65::kReels == reelIndex) landed[state].push_back(cell);
      }
    }
  });
  SpinTo(board, Pays({Pay(1, 40, 0b11111)}));
  RunToState(SlotState::ResultState);
  EXPECT_THAT(landed[SymbolState::ETC_3], ElementsAre(0));
  EXPECT_THAT(landed[SymbolState::ETC_2], ElementsAre(1, 2, 3, 4));
  EXPECT_TRUE(landed[SymbolState::ETC_1].empty());
  RunToState(SlotState::IdleState);
}

// Two jackpot pays: the popup shows their sum, with the tier of the last; the effect of that tier
// is lit during the coin-up and off before the popup.
TEST_F(Slot65Test, AJackpotIsTheSumOfItsPaysInTheTierOfTheLast) {
  SpinTo(kPlain, Pays({Pay(-2, 100, 0b11, 2), Pay(-2, 1000, 0b1111, 4)}));
  RunToState(SlotState::ResultState);
  RunFor(0.1f);
  EXPECT_EQ(Machine().JackpotPay(), 1100u);
  EXPECT_EQ(Machine().JackpotCount(), 4);
  EXPECT_TRUE(At("Front/Jackpots/Mega/Won").IsActiveSelf());
  EXPECT_FALSE(At("Front/Jackpots/Minor/Won").IsActiveSelf());
  EXPECT_THAT(m_handler.TakeLog({"popup"}), ElementsAre("popup coins 1100"));
  ASSERT_TRUE(
      RunUntil([] { return bool(PopupManager::Instance().GetPopup<Slot65_JackpotPopup>()); }, 10));
  EXPECT_FALSE(At("Front/Jackpots/Mega/Won").IsActiveSelf());
  EXPECT_TRUE(IsPlaying("_jackpotPopupSfx"));
  EXPECT_FALSE(IsPlaying("_grandJackpotPopupSfx"));
  RunToState(SlotState::IdleState);
}

TEST_F(Slot65Test, AGrandJackpotHasItsOwnSound) {
  SpinTo(kPlain, Pays({Pay(-2, 5000, 0b11111, 5)}));
  ASSERT_TRUE(
      RunUntil([] { return bool(PopupManager::Instance().GetPopup<Slot65_JackpotPopup>()); }, 20));
  EXPECT_TRUE(IsPlaying("_grandJackpotPopupSfx"));
  RunToState(SlotState::IdleState);
}

TEST_F(Slot65Test, TheJackpotTypeGoesByTheTotalBet) {
  using Sizes = Slot65_JackpotHUD::AmountSizes;
  const auto sizes = [](Coins bet) {
    const auto s = Slot65_JackpotHUD::SizesFor(bet);
    return s ? std::pair(s->top, s->lower) : std::pair(-1.0f, -1.0f);
  };
  EXPECT_EQ(sizes(1'000'000'000), std::pair(9.0f, 9.0f));
  EXPECT_EQ(sizes(500'000'000), std::pair(10.0f, 9.0f));
  EXPECT_EQ(sizes(200'000'000), std::pair(10.0f, 9.0f));
  EXPECT_EQ(sizes(150'000'000), std::pair(-1.0f, -1.0f));
  EXPECT_EQ(sizes(100'000'000), std::pair(10.0f, 10.0f));
  EXPECT_EQ(sizes(50'000), std::pair(10.0f, 10.0f));
  (void)sizeof(Sizes);
}

// In the replay a payline's pay shows its number from 1, a bonus pay its line as it stands, and a
// wild pay is passed over.
TEST_F(Slot65Test, TheReplayShowsEachPayInTheLeftPanel) {
  std::vector<int> board = kPlain;
  board[0] = board[6] = Slot65::kBonus;
  SpinTo(board, Pays({Pay(2, 40, 0b11111 << 10), Pay(-1, 10, 1 << 3), Pay(-3, 20, 1 | 1 << 6)}));
  RunToState(SlotState::IdleState);
  const Text& line = *At("Front/LinePay/Line/Number").Get<Text>();
  const Text& pay = *At("Front/LinePay/Pay").Get<Text>();
  std::vector<std::pair<std::string, std::string>> shown;
  for (int turn = 0; turn < 3; ++turn) {
    RunFor(0.1f);
    shown.emplace_back(line.GetText(), pay.GetText());
    EXPECT_TRUE(At("Stage/Board/Lines/Line2").IsActiveSelf() == (turn != 1)) << turn;
    RunFor(m_machine->symbolAnimationTime - 0.1f);
  }
  EXPECT_THAT(shown,
              ElementsAre(std::pair("3", "40"), std::pair("-3", "20"), std::pair("3", "40")));
}

// Entering a run that goes on: the extra count from `enterExtras`, and the bonus pay or the next
// one.
class Slot65EntryTest : public GameTest {
 protected:
  const Node& At(std::string_view path) const { return *m_machine->GetNode().Find(path); }
  std::string TextOf(std::string_view path) const { return At(path).Get<Text>()->GetText(); }
};

TEST_F(Slot65EntryTest, ACountIsShownWithTheBonusPay) {
  Enter(65, R"("freegame": 1, "freespin": 8, "freeindx": 1, "totwin": 0, "extras": [3, 500, 0])");
  EXPECT_TRUE(At("Front/ExtraCount").IsActiveSelf());
  EXPECT_EQ(TextOf("Front/ExtraCount/Count"), "3");
  EXPECT_EQ(TextOf("Front/FreeGames/Free/BonusPay/Amount"), "500");
  EXPECT_EQ(m_machine.As<Slot65>()->ExtraCount(), 3);
}

TEST_F(Slot65EntryTest, WithoutACountTheNextPayTakesTheBonusPaysPlace) {
  Enter(65, R"("freegame": 1, "freespin": 5, "freeindx": 1, "totwin": 0, "extras": [0, 500, 800])");
  EXPECT_FALSE(At("Front/ExtraCount").IsActiveSelf());
  EXPECT_EQ(TextOf("Front/FreeGames/Free/BonusPay/Amount"), "800");
}

// A list of one value is a count without a pay.
TEST_F(Slot65EntryTest, ACountAloneHasNoPay) {
  Enter(65, R"("freegame": 1, "freespin": 8, "freeindx": 1, "totwin": 0, "extras": [4])");
  EXPECT_EQ(TextOf("Front/ExtraCount/Count"), "4");
  EXPECT_EQ(m_machine.As<Slot65>()->BonusPay(), 0);
}

// A negative count or pay is read as none.
TEST_F(Slot65EntryTest, NegativeExtrasAreNone) {
  Enter(65,
        R"("freegame": 1, "freespin": 8, "freeindx": 1, "totwin": 0, "extras": [-3, -500, -800])");
  const Slot65& machine = *m_machine.As<Slot65>();
  EXPECT_EQ(machine.ExtraCount(), 0);
  EXPECT_EQ(machine.BonusPay(), 0);
  EXPECT_EQ(machine.NextPay(), 0);
  EXPECT_EQ(TextOf("Front/ExtraCount/Count"), "0");
  EXPECT_EQ(TextOf("Front/FreeGames/Free/BonusPay/Amount"), "0");
}

// A run that won nothing shows its total's popup as any other, with OK alone; the amount goes as
// the buttons come, half a second in.
TEST_F(Slot65Test, ARunThatWonNothingHidesItsAmountAsTheButtonsCome) {
  m_machine->StartRoutine(ShowNewPopup<Slot65_FreespinResultPopup>(
      *m_machine, "Slot65_FreespinResult", Coins{0}, Coins{5'000}, 30.0f));
  RunFor(0.2f);
  const Ref<Slot65_FreespinResultPopup> popup =
      PopupManager::Instance().GetPopup<Slot65_FreespinResultPopup>();
  ASSERT_TRUE(popup);
  const Node& win = *popup->GetNode().Find("Body/Panel/Win");
  EXPECT_TRUE(win.IsActiveInScene());
  EXPECT_TRUE(win.Find("Coins")->IsActiveInScene());
  RunFor(0.5f);
  EXPECT_TRUE(win.IsActiveInScene());
  EXPECT_FALSE(win.Find("Coins")->IsActiveInScene());
  EXPECT_FALSE(popup->GetNode().Find("Body/Panel/NoWin")->IsActiveInScene());
  EXPECT_THAT(ShownButtons(popup->GetNode()), ElementsAre("OK"));
  popup->Close();
  RunFor(2);
}

// A spin asked for while the intro plays is refused, and the one who asked is told so.
TEST_F(Slot65EntryTest, ASpinDuringTheIntroIsRefusedAndSaysSo) {
  StartEntering(65);
  RunFor(0.5f);
  ASSERT_FALSE(m_machine.As<Slot65>()->IsIntroComplete());
  std::optional<bool> answered;
  m_machine->Spin(SpinOptions{
      .onCompleteCallback = Callback<bool>::Unowned([&answered](bool spun) { answered = spun; })});
  EXPECT_EQ(answered, false);
  RunToState(SlotState::IdleState);
  EXPECT_TRUE(m_machine.As<Slot65>()->IsIntroComplete());
}

// A rise of the extra count in free games: the light ball starts at the last cell of the wild pays
// (here the fifth reel's top row) and flies to the count, which then shows the new value.
TEST_F(Slot65EntryTest, ARaisedCountSendsTheLightBallFromTheLastWildCell) {
  Enter(65, R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 0, "extras": [1, 500, 0])");
  ASSERT_EQ(m_machine->GetCurrentState(), SlotState::SpinState);
  m_handler.AnswerWaiting(
      R"("syms": [1,2,4,8,512, 2,4,8,16,1, 512,8,16,1,2], "freegame": 1, "freespin": 8,
         "freeindx": 4, "totwin": 20, "extras": [2, 500, 0],
         "pays": [{"line": -1, "pay": 20, "ori": 20, "pos": 1040}])");
  const Node& ball = At("Stage/Board/Space/LightBall");
  ASSERT_TRUE(RunUntil([&] { return ball.IsActiveSelf(); }, 30));
  EXPECT_EQ(ball.LocalPosition(), (Vec3{355, 95, 0}));
  EXPECT_EQ(TextOf("Front/ExtraCount/Count"), "1");
  RunFor(2.1f);
  EXPECT_EQ(ball.LocalPosition(), (Vec3{375, 180, 0}));
  ASSERT_TRUE(RunUntil([&] { return !ball.IsActiveSelf(); }, 5));
  RunFor(1);
  EXPECT_EQ(TextOf("Front/ExtraCount/Count"), "2");
}

// The popups' frames stay at rest: what they show plays on their own intro, loop and outro.
TEST_F(Slot65Test, ThePopupsFramesStayAtRest) {
  for (const char* name : {"Slot65_Freespin", "Slot65_More"}) {
    EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot65_FreespinPopup>(
                    *m_machine, name, int64_t{10}, int64_t{500}, 30.0f)),
                testing::Each(""))
        << name;
  }
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot65_FreespinResultPopup>(
                  *m_machine, "Slot65_FreespinResult", Coins{5000}, Coins{100}, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot65_JackpotPopup>(
                  *m_machine, "Slot65_JackpotPopup", int64_t{3}, Coins{5000}, 30.0f)),
              testing::Each(""));
}

// A GRAND jackpot plays its start as it opens, its loop once the intro is over, and its end when
// a button closes it.
TEST_F(Slot65Test, TheGrandJackpotPlaysItsStartLoopAndEnd) {
  Ref<Slot65_JackpotPopup> popup;
  m_machine->StartRoutine(ShowNewPopupWith<Slot65_JackpotPopup>(
      *m_machine, "Slot65_JackpotPopup", [&popup](Slot65_JackpotPopup& shown) {
        popup = &shown;
        shown.Init(int64_t{5}, Coins{50'000}, 30.0f);
      }));
  RunFor(0.2f);
  ASSERT_TRUE(popup);
  const Node& body = *popup->GetNode().Find("Body");
  const auto playing = [&body](const char* path) -> std::string {
    const std::shared_ptr<Playback> current = body.Find(path)->Get<Skeleton>()->Current();
    return current ? current->Name() : "";
  };
  EXPECT_EQ(playing("Intro"), "pop_jp_grand_start");
  RunFor(1);
  EXPECT_EQ(playing("Loop/Rays"), "pop_jp_grand_loop");
  popup->Close();
  RunFor(0.1f);
  EXPECT_EQ(playing("Outro"), "pop_jp_grand_end");
  RunFor(2);
}

}  // namespace
}  // namespace lumora
