#include "games/slot84/slot84.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "framework/counting/animated_number_count.h"
#include "framework/popups/popup_manager.h"
#include "games/slot84/slot84_bonus_game.h"
#include "games/slot84/slot84_popups.h"
#include "games/slot84/slot84_rules.h"
#include "platform/input/input.h"
#include "platform/scene/service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Rows = std::vector<std::vector<int>>;  // By reel, rows from the bottom.

constexpr int W2 = Slot84::SYMBOL_ID_WILD2;
constexpr int S = Slot84::SYMBOL_ID_SCATTER;
constexpr int B = Slot84::SYMBOL_ID_BONUS;
// Nothing that the game counts, in the server's order.
const std::vector<int> kPlain = {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2};
// The middle row's first three cells: the pay of line 1.
constexpr int kMiddleThree = (1 << 5) | (1 << 6) | (1 << 7);
// The sacks of cells 2, 5 and 14, and a prize.
constexpr char kPick[] = R"("pays": [{"line": -3, "pos": 16420, "pay": 0},
                                     {"line": -4, "pay": 400, "bucks": 0}])";

std::vector<int> With(std::vector<int> board, std::initializer_list<std::pair<int, int>> cells) {
  for (const auto& [cell, id] : cells) board[cell] = id;
  return board;
}

class Slot84Test : public GameTest {
 protected:
  Slot84& Machine() { return *m_machine.As<Slot84>(); }
  Node& At(std::string_view path) const { return *m_machine->GetNode().Find(path); }
  std::string TextOf(const Node& node) const {
    const Ref<Text> text = node.Get<Text>() ? node.Get<Text>() : node.GetInChildren<Text>();
    return text ? text->GetText() : "";
  }

  // Spins to the board and waits until its answer has been read.
  void SpinToAnswer(const std::vector<int>& board, const std::string& members) {
    SpinTo(board, members);
    ASSERT_TRUE(RunUntil([this] { return m_model.spinResult.has_value(); }));
  }
  Rows HitList() const {
    Rows rows;
    const RowsByReel& hits = m_machine.As<Slot84>()->hitSymbolsList();
    for (int reel = 0; reel < hits.size(); ++reel) {
      std::vector<int> sorted = hits[reel];
      std::ranges::sort(sorted);
      rows.push_back(sorted);
    }
    return rows;
  }

  void PressSpace() {
    Service<InputFeed>().PressKey(Key::Space);
    RunFor(0.05);
    Service<InputFeed>().ReleaseKey(Key::Space);
    RunFor(0.05);
  }

  // The pick as the machine opens it, with that outcome.
  Ref<Slot84_Bonusgame> OpenPick(const std::string& outcome) {
    const Json pay = *Json::Parse(outcome);
    const PaylineHitInfo info = PaylineHitInfo::Parse(pay, m_model.board());
    m_machine->StartRoutine(ShowPopupWith<Slot84_Bonusgame>(
        std::string(Slot84::SLOT_BONUSGAME_POPUP_ID), [info](Slot84_Bonusgame& popup) {
          popup.Init(info, Progs{200000, 50000, 15000, 5000}, 10, Slot84::kBonusGameSeconds);
        }));
    Step();
    return PopupManager::Instance().GetPopup<Slot84_Bonusgame>();
  }
  std::vector<std::string> Prizes(const Slot84_Bonusgame& popup) const {
    std::vector<std::string> texts;
    for (int i = 0; i < 5; ++i) {
      texts.push_back(TextOf(*popup.GetNode().Find(fmt::format("Body/BonusPick/Sack{}/Prize", i))));
    }
    return texts;
  }
};

// ---- The rules

TEST(Slot84RulesTest, PrizesAreWrittenInWholeUnitsFromAHundredOfThem) {
  const std::pair<Coins, const char*> cases[] = {{0, "0"},
                                                 {99999, "99,999"},
                                                 {100000, "100K"},
                                                 {1234567, "1,235K"},
                                                 {1234499, "1,234K"},
                                                 {99999999, "100,000K"},
                                                 {100000000, "100M"},
                                                 {250000000000, "250B"},
                                                 {123456789012345, "123T"}};
  for (const auto& [amount, text] : cases) {
    EXPECT_EQ(Slot84_Bonusgame::ToUnitD(amount, Slot84_Bonusgame::kPrizeCheckDiv), text) << amount;
  }
}

TEST(Slot84RulesTest, DecoysFollowTheirTableOfDraws) {
  const std::pair<int, Coins> cases[] = {{0, 625},   {4, 625},   {5, 575},   {24, 575},  {25, 500},
                                         {54, 500},  {55, 375},  {379, 375}, {380, 325}, {579, 325},
                                         {580, 300}, {779, 300}, {780, 250}, {1479, 250}};
  for (const auto& [draw, multiple] : cases) EXPECT_EQ(Slot84DecoyMultiple(draw), multiple) << draw;
}

TEST(Slot84RulesTest, AnOutcomeIsAJackpotForBucksSixToNineOnly) {
  const auto typeOf = [](int bucks) {
    PaylineHitInfo pay;
    pay.line = Slot84::kBonusWinLine;
    pay.bucks = bucks;
    return Slot84::JackpotTypeOf(pay);
  };
  using enum Slot84::JACKPOT_TYPE;
  EXPECT_EQ(typeOf(-1), NONE);
  EXPECT_EQ(typeOf(5), NONE);
  EXPECT_EQ(typeOf(6), MINI);
  EXPECT_EQ(typeOf(7), MINOR);
  EXPECT_EQ(typeOf(8), MAJOR);
  EXPECT_EQ(typeOf(9), GRAND);
  // Beyond GRAND there is no jackpot: no skin, no marks, no popup.
  EXPECT_EQ(typeOf(10), NONE);
  EXPECT_EQ(Slot84::JackpotTypeOf(std::nullopt), NONE);
}

using Slot84OrderTest = PlatformTest;  // The order is drawn by the run's chance.

TEST_F(Slot84OrderTest, TheShellsRevealTheWonJackpotThriceAndLast) {
  std::set<size_t> lengths;
  for (int draw = 0; draw < 300; ++draw) {
    for (int won = 0; won < 4; ++won) {
      const std::vector<int> order = Slot84RevealOrder(won);
      ASSERT_FALSE(order.empty());
      EXPECT_EQ(order.back(), won);
      for (int type = 0; type < 4; ++type) {
        const auto count = std::ranges::count(order, type);
        if (type == won) {
          EXPECT_EQ(count, 3);
        } else {
          EXPECT_LE(count, 2);
        }
      }
      lengths.insert(order.size());
    }
  }
  EXPECT_EQ(*lengths.begin(), 6U);
  EXPECT_EQ(*lengths.rbegin(), 9U);
  EXPECT_TRUE(Slot84RevealOrder(4).empty());
}

// ---- The hit list

struct HitCase {
  const char* name;
  std::vector<int> board;
  std::string pays;
  Rows rows;  // Empty for none.
};

TEST_F(Slot84Test, TheHitListHoldsThePaysCellsAndOnADoubledWinEveryDoubleWild) {
  Enter(84);
  const std::string line = fmt::format(R"({{"line": 1, "pos": {}, "pay": 30}})", kMiddleThree);
  const std::string doubled =
      fmt::format(R"({{"line": 1, "pos": {}, "pay": 60, "ori": 30, "mul": 2}})", kMiddleThree);
  const HitCase cases[] = {
      {"a line", kPlain, line, {{1}, {1}, {1}, {}, {}}},
      {"scatters alone",
       With(kPlain, {{0, S}, {7, S}, {14, S}}),
       R"({"line": -1, "pos": 16513, "pay": 20})",
       {}},
      {"the double wild's pay alone",
       With(kPlain, {{7, W2}}),
       R"({"line": -5, "pos": 128, "pay": 20})",
       {}},
      {"a line and the double wild's pay",
       With(kPlain, {{7, W2}}),
       line + R"(, {"line": -5, "pos": 128, "pay": 30})",
       {{1}, {1}, {1}, {}, {}}},
      // The double wilds of the top row of reel 2 and the bottom row of reel 4 are the rows 2 and
      // 0 from the bottom, also where no pay passes through them.
      {"a doubled line", With(kPlain, {{2, W2}, {14, W2}}), doubled, {{1}, {1}, {1, 2}, {}, {0}}},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    SpinToAnswer(c.board, R"("pays": [)" + c.pays + "]");
    EXPECT_EQ(HitList(), c.rows);
    RunToState(SlotState::IdleState);
  }
}

// Where the double wild's pay is more than what else the display counts, what is left is nothing,
// never a wrapped amount; its own step then counts the spin's win.
TEST_F(Slot84Test, TakingTheDoubleWildsShareOutOfTheWinStopsAtNothing) {
  Enter(84);
  Machine().winCoinsType = ResultWincoinsType::PAYLINES;
  SpinTo(With(kPlain, {{7, W2}}), fmt::format(R"("pays": [{{"line": 1, "pos": {}, "pay": 30}},
                                 {{"line": -5, "pos": 128, "pay": 50}}])",
                                              kMiddleThree));
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"win", "earn"}), ElementsAre("win 0", "win 30", "earn 80"));
}

// Under a big win the win sound plays only where a multiplier changed the pays; a double wild's
// pay of its own does not bring it.
TEST_F(Slot84Test, ABigWinSoundsOnlyWhereAMultiplierChangedItsPays) {
  Enter(84);
  struct Case {
    const char* name;
    std::string pays;
    bool sounds;
  };
  const Case cases[] = {
      {"double wild's own pay",
       fmt::format(R"({{"line": 1, "pos": {}, "pay": 3000}},
                                              {{"line": -5, "pos": 128, "pay": 100}})",
                   kMiddleThree),
       false},
      {"multiplied",
       fmt::format(R"({{"line": 1, "pos": {}, "pay": 3000, "ori": 1500, "mul": 2}})", kMiddleThree),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpinTo(With(kPlain, {{7, W2}}), R"("pays": [)" + c.pays + "]");
    RunToState(SlotState::ResultState);
    RunFor(0.1f);
    ASSERT_TRUE(Machine().isMultiplyWild());
    EXPECT_EQ(IsPlaying("winSFX"), c.sounds);
    RunToState(SlotState::IdleState);
  }
}

// A doubled win counts as it stood before the double wild first, then doubled, in the doubled
// lines' style.
TEST_F(Slot84Test, ADoubledWinIsCountedTwiceAndTheFirstCountStays) {
  Enter(84);
  SpinTo(With(kPlain, {{7, W2}}),
         fmt::format(R"("pays": [{{"line": 1, "pos": {}, "pay": 60, "ori": 30, "mul": 2}}])",
                     kMiddleThree));
  RunToState(SlotState::ResultState);
  EXPECT_TRUE(Machine().isMultiplyWild());
  RunFor(4.5);  // Past the first count's hold and the ×2, into the second count.
  EXPECT_TRUE(Machine().drawsMultiplyPayline());
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"win", "earn"}),
              ElementsAre("win 0", "win 30", "win 60", "earn 60"));
}

// ---- The reels

TEST_F(Slot84Test, ScattersAreAnticipatedByTheScattersOfTheEarlierReels) {
  Enter(84);
  struct Case {
    const char* name;
    std::vector<int> board;
    std::vector<int> lit;  // Cells in the server's order.
  };
  const Case cases[] = {
      {"the first two reels always", With(kPlain, {{0, S}, {6, S}}), {0, 6}},
      {"the third needs one before it", With(kPlain, {{2, S}}), {}},
      {"the third after one", With(kPlain, {{5, S}, {12, S}}), {5, 12}},
      {"the fifth needs two before it", With(kPlain, {{1, S}, {9, S}}), {1}},
      {"the fifth after two", With(kPlain, {{0, S}, {8, S}, {14, S}}), {0, 8, 14}},
      // Two on the fifth reel itself count for neither.
      {"the fifth's own do not count", With(kPlain, {{3, S}, {4, S}, {14, S}}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<int> lit;
    const Board board = m_model.board();
    m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&](int reel, Reel&) {
      for (int row = 0; row < board.rows; ++row) {
        const Ref<Symbol> symbol = m_machine->reelController()->FindSymbol({reel, row});
        if (symbol && symbol->GetState() == SymbolState::ETC_1) {
          lit.insert(board.ServerIndex({reel, row}));
        }
      }
    });
    SpinTo(c.board);
    RunToState(SlotState::IdleState);
    m_machine->reelController()->onSlowdownEnd.Unsubscribe(this);
    EXPECT_EQ(std::vector<int>(lit.begin(), lit.end()), c.lit);
  }
}

// About one spin in two that brings the pick holds its first reel back, and no stop cuts that
// short; the next spin stops as before.
TEST_F(Slot84Test, TheTeaserHoldsTheFirstReelAndRefusesAStop) {
  m_handler.betMembers = R"("progn": 4, "progs": [200000, 50000, 15000, 5000])";
  Enter(84);
  const float plainDelay = m_machine->reelController()->GetReelStopDelay(0);
  int teased = 0;
  constexpr int kSpins = 12;
  for (int spin = 0; spin < kSpins; ++spin) {
    SpinToAnswer(With(kPlain, {{2, B}, {5, B}, {14, B}}), kPick);
    EXPECT_EQ(m_machine->reelController()->GetReelStopDelay(0) != plainDelay,
              Machine().isTeasing());
    if (Machine().isTeasing()) {
      ++teased;
      m_machine->StopSpin(true);
      Step();
      EXPECT_TRUE(m_machine->reelController()->GetReel(0).isSpin()) << spin;
    }
    // Space picks the first sack; the prize closes the pick.
    ASSERT_TRUE(
        RunUntil([] { return PopupManager::Instance().GetPopup<Slot84_Bonusgame>() != nullptr; }));
    RunFor(1);
    PressSpace();
    RunToState(SlotState::IdleState);
  }
  EXPECT_GT(teased, 1);
  EXPECT_LT(teased, kSpins - 1);
  SpinTo(kPlain);
  EXPECT_EQ(m_machine->reelController()->GetReelStopDelay(0), plainDelay);
  EXPECT_FALSE(Machine().isTeasing());
}

// ---- The pick

// Space takes the first sack, which shows the prize; the others show decoys that never equal
// it, and the prize closes the pick. Its timer, of 2^31 s, never closes it by itself.
TEST_F(Slot84Test, ACoinPrizeShowsOnThePickedSackAndDecoysOnTheOthers) {
  Enter(84);
  const Ref<Slot84_Bonusgame> popup = OpenPick(R"({"line": -4, "pay": 3000, "bucks": 2})");
  ASSERT_TRUE(popup);
  RunFor(1);
  EXPECT_TRUE(popup->GetNode().IsActiveSelf());
  PressSpace();
  EXPECT_EQ(popup->selectedItem(), 0);
  RunFor(2);
  EXPECT_EQ(Prizes(*popup)[0], "3,000");
  RunFor(2);
  const std::vector<std::string> prizes = Prizes(*popup);
  for (int i = 1; i < 5; ++i) {
    EXPECT_NE(prizes[i], "") << i;
    EXPECT_NE(prizes[i], "3,000") << i;
  }
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance().GetPopup<Slot84_Bonusgame>(); }, 5));
}

// A jackpot's sack shows its emblem and no amount; on the shells the won jackpot is found three
// times and lights its three marks, no other reaches three, and the pick closes.
TEST_F(Slot84Test, AJackpotIsFoundThreeTimesOnTheShells) {
  Enter(84);
  const Ref<Slot84_Bonusgame> popup = OpenPick(R"({"line": -4, "pay": 150000, "bucks": 8})");
  ASSERT_TRUE(popup);
  RunFor(1);
  PressSpace();
  RunFor(5.5);
  EXPECT_EQ(Prizes(*popup)[0], "");
  RunFor(2);
  for (int press = 0; press < 12 && !popup->IsClosing(); ++press) {
    PressSpace();
    RunFor(0.7);
  }
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance().GetPopup<Slot84_Bonusgame>(); }, 10));
  const std::vector<int>& revealed = popup->board()->revealedTiers();
  EXPECT_EQ(revealed.back(), 2);
  EXPECT_EQ(popup->MarksOn(2), 3);
  for (const int other : {0, 1, 3}) EXPECT_LT(popup->MarksOn(other), 3) << other;
}

// Without an outcome the pick closes at once, also when it opens again.
TEST_F(Slot84Test, APickWithoutAnOutcomeClosesAtOnceEachTime) {
  Enter(84);
  for (int showing = 0; showing < 2; ++showing) {
    bool closed = false;
    m_machine->StartRoutine(ShowPopupWith<Slot84_Bonusgame>(
        std::string(Slot84::SLOT_BONUSGAME_POPUP_ID),
        [](Slot84_Bonusgame& popup) { popup.Init(Slot84::kBonusGameSeconds); }));
    ASSERT_TRUE(RunUntil(
        [&] {
          closed = !PopupManager::Instance().GetPopup<Slot84_Bonusgame>();
          return closed;
        },
        2))
        << showing;
  }
}

// ---- The displays

// The double wild's first count stays on the reels until it is counted on; a plain one drops.
TEST_F(Slot84Test, TheFirstCountOfADoubledWinStaysShown) {
  Enter(84);
  Node& node = At("Front/InstantWin");
  auto& hud = *node.Get<Slot84_InstantWinCoinHUD>();
  hud.ShowInstantWinCoinsNoHide(500, 0.5f);
  RunFor(6);
  EXPECT_TRUE(node.IsActiveSelf());
  hud.ShowInstantWinCoins(500, 0.5f);
  RunFor(4);
  EXPECT_FALSE(node.IsActiveSelf());
}

// Each popup plays its own opening once and then loops its "During": the jackpot's, the start's
// and the result's.
TEST_F(Slot84Test, ThePopupsOpenAndLoopTheirOwnAnimations) {
  Enter(84);
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowPopup<Slot84_JackpotPopup>(std::string(Slot84::SLOT_JACKPOT_POPUP_ID),
                                                 Slot84::JACKPOT_TYPE::MAJOR, Coins{5000}, 30.0f)),
              ElementsAre("Popup_Jackpot_On", "Popup_Jackpot_During"));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot84_FreespinsPopup>(
                  std::string(Slot84::SLOT_FREESPINS_POPUP_ID), 8, 30.0f)),
              ElementsAre("Popup_free_On", "Popup_free_During"));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot84_FreespinsResultPopup>(
                  std::string(Slot84::SLOT_RESULT_POPUP_ID), Coins{500}, Coins{100}, 30.0f)),
              ElementsAre("Popup_Cong_On", "Popup_Cong_During"));
}

// The counters, MINI to GRAND, show the list from its end, however long it is; a counter that the
// list does not reach keeps its amount.
TEST_F(Slot84Test, TheTopBarShowsTheJackpotsFromTheEndOfTheList) {
  Enter(84);
  Node& screen = Node::Create("UI");
  Node::Create("Canvas", screen).Add<Canvas>();
  const Ref<SlotUI> ui = screen.Add<SlotUI>();
  ui->slot = m_machine;
  At("Front/Top").Get<Slot84_TopUI>()->OnInitSlotUI(*ui);
  const auto shown = [this] {
    std::vector<int64_t> amounts;
    for (const char* jackpot : {"Mini", "Minor", "Major", "Grand"}) {
      Node& counter = At(fmt::format("Front/Top/JackpotUI/{}/Amount", jackpot));
      amounts.push_back(counter.Get<AnimatedNumberCount>()->GetNumber());
    }
    return amounts;
  };
  m_model.progs.Set({4000, 3000, 2000, 1000});
  EXPECT_THAT(shown(), ElementsAre(1000, 2000, 3000, 4000));
  m_model.progs.Set({50, 40, 30, 20, 10});
  EXPECT_THAT(shown(), ElementsAre(10, 20, 30, 40));
  m_model.progs.Set({300, 200, 100});
  EXPECT_THAT(shown(), ElementsAre(100, 200, 300, 40));
}

}  // namespace
}  // namespace lumora
