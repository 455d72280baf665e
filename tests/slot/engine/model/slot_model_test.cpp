/*
 * Checks how the slot model reads the server's enter, bet and spin answers and what state it
 * derives from them. The helpers build a valid answer as JSON and replace single members, so a
 * test names just what differs. The fixture enters a game of 3 rows and 5 reels and selects a bet
 * before a test begins, because a spin is read against the board, the symbols and the bets set up
 * there. Answers that cannot be used must be refused without touching the last result. The run
 * tests play several answers in a row, since the start, the end and the additions of a run follow
 * from comparing an answer with what came before.
 */
#include "slot/engine/model/slot_model.h"

#include <gmock/gmock.h>

#include <optional>

#include "slot/engine/machine/run_phase.h"
#include "tests/slot/engine/scripted_handler.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The changes are the inside of a JSON object without its braces. A member named there replaces
// the one in the base, and a new one is added.
Json Changed(const std::string& base, const std::string& changes) {
  return WithMembers(Json::Parse(base).value(), changes);
}

Json EnterAnswer(const std::string& changes = "") {
  // The third range has one bet sent as text, the very one that the fixture selects, so the tests
  // also rely on such amounts being read as numbers.
  return Changed(R"({"payline": 20, "paylines": [[5, 6, 7, 8, 9], [0, 6, 12, 8, 4]], "betrange": [
      {"unlockLevel": 10, "betIndex": 1, "bets": [1, 2]},
      {"unlockLevel": 50, "betIndex": 0, "bets": [5, 10, 20]},
      {"unlockLevel": 1000, "betIndex": 2, "bets": [10, 20, "50", 100]}]})",
                 changes);
}

Json SpinAnswer(const std::string& changes = "") {
  return Changed(R"({"kind": 31, "ts": 77, "bet": 20,
                     "syms": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14], "pays": [],
                     "freegame": 0, "freekind": 0, "freespin": 0, "freeindx": 0, "respin": 0,
                     "totwin": 0})",
                 changes);
}

// Symbols with the ids from `first` to `last`, and one mystery symbol, 65536.
SlotDataInfo GameData(int rows, int columns, int first, int last) {
  SlotDataInfo data{.general = {.kind = 31, .reelRowCount = rows, .reelColumnCount = columns}};
  for (int id = first; id <= last; ++id) data.symbolList.push_back({.id = id});
  data.mysterySymbolList.push_back({.id = 65536, .symbolIdList = {1, 2}});
  return data;
}

class SlotModelTest : public PlatformTest {
 protected:
  SlotModelTest() {
    m_model.Init(GameData(3, 5, 0, 14), "slot_31", 100'000, 100);
    EXPECT_TRUE(m_model.ParseEnterData(EnterAnswer()));
    // Level 60 is past the unlock levels 10 and 50, so the third range applies, and its betIndex 2
    // selects the line bet of 50 that the tests start from.
    m_model.SetPrevBetRange(60, true);
  }

  // The reference is to the model's own result, and a later accepted spin puts another result
  // there. A test that compares two spins has to copy the first.
  const SpinResult& Spin(const std::string& changes = "") {
    EXPECT_TRUE(m_model.ParseSpinData(SpinAnswer(changes)));
    return m_model.spinResult.value();
  }

  SlotModel m_model;
};

TEST_F(SlotModelTest, EnteringTurnsThePaylinesOverAndSelectsTheRangesBet) {
  // The server counts rows from the other end: 0 becomes 10, 12 becomes 2 and 4 becomes 14, while
  // 6 and 8 lie in the middle row and stay.
  EXPECT_THAT(m_model.paylines[1].ToVector(), ElementsAre(10, 6, 2, 8, 14));
  EXPECT_EQ(m_model.lineBet.Get(), 50u);
  // The total is the line bet times the number of lines, 50 * 20.
  EXPECT_EQ(m_model.totalBet.Get(), 1000u);
  EXPECT_FALSE(m_model.enterExtras);
}

TEST_F(SlotModelTest, RefusesAnEnterAnswerThatCannotBePlayed) {
  EXPECT_FALSE(m_model.ParseEnterData(nullptr));
  // The board has the cells 0 to 14, so a line through 15 or -1 leaves it. In the bet ranges, an
  // empty list and ranges without a single bet are refused as well.
  for (const char* change :
       {R"("paylines": null)", R"("paylines": [3])", R"("paylines": [[0, 6, 15]])",
        R"("paylines": [[0, -1]])", R"("payline": -20)", R"("payline": 0)",
        // More lines than the board has ways: no bet could be afforded.
        R"("payline": 244)", R"("paylines": [[0, "x"]])", R"("betrange": null)",
        R"("betrange": [])", R"("betrange": [{"unlockLevel": 9}])", R"("betrange": [{"bets": []}])",
        // What it tells of an unfinished run, damaged on the way.
        R"("totwin": -5)", R"("totwin": "x")", R"("freeindx": "text")", R"("freekind": true)",
        R"("freespin": -1)", R"("freegame": 9)", R"("extras": [1, true])", R"("extras": 3)"}) {
    EXPECT_FALSE(m_model.ParseEnterData(EnterAnswer(change))) << change;
  }
  // A range without bets does no harm as long as another range has some.
  EXPECT_TRUE(m_model.ParseEnterData(EnterAnswer(R"("betrange": [{"bets": [7]}, {}])")));
  // Three rows on five reels give 3 * 3 * 3 * 3 * 3 = 243 ways, which is the highest line count
  // accepted.
  EXPECT_TRUE(m_model.ParseEnterData(EnterAnswer(R"("payline": 243)")));
  EXPECT_TRUE(m_model.ParseEnterData(
      EnterAnswer(R"("freegame": 1, "freespin": 8, "freeindx": "3", "totwin": 1200)")));
  EXPECT_EQ(m_model.totalFreespinWinCoin.Get(), 1200u);
}

TEST_F(SlotModelTest, TheLevelSelectsTheFirstRangeThatIsStillLocked) {
  // An unlock level is the first level at which its range no longer applies: level 9 still gets
  // the range of 10, level 10 already that of 50. At 1000 no range is left, and the last one stays
  // in use. The false keeps the line bet at 50 while the list of bets changes.
  for (const auto [level, firstBet] : {std::pair{5, 1}, {10, 5}, {999, 10}, {9, 1}, {1000, 10}}) {
    m_model.SetPrevBetRange(level, false);
    EXPECT_EQ(m_model.betList[0], Coins(firstBet)) << level;
    EXPECT_EQ(m_model.lineBet.Get(), 50u);
  }
}

TEST_F(SlotModelTest, APlayerBeyondEveryRangeStillGetsABet) {
  SlotModel model;
  model.Init(m_model.m_SlotInfo, "", 0, 100);
  ASSERT_TRUE(model.ParseEnterData(
      EnterAnswer(R"("betrange": [{"unlockLevel": 5, "betIndex": 9, "bets": [3, 4]}])")));
  // Level 20 is past the one range, which is used all the same, and its betIndex 9 lies outside
  // the two bets, so the first bet, 3, is taken.
  model.SetPrevBetRange(20, true);
  EXPECT_EQ(model.lineBet.Get(), 3u);
}

TEST_F(SlotModelTest, TheDefaultBetIsTheHighestThatTheCoinsPayAHundredTimes) {
  // The bet is moved off 50 first, so the check cannot pass by leaving it alone. With 100,000
  // coins and 20 lines, 50 costs 1,000 a spin and is paid exactly 100 times; 100 would need
  // 200,000 coins.
  m_model.betindex.Set(0);
  m_model.SetDefaultLinebet();
  EXPECT_EQ(m_model.lineBet.Get(), 50u);
}

TEST_F(SlotModelTest, ReadsABetAnswer) {
  EXPECT_FALSE(m_model.ParseBetData(WithMembers({}, R"("kind": 30, "bet": 10)")));
  EXPECT_EQ(m_model.lineBet.Get(), 50u);

  // A bet answer may send its kind as text, which a spin answer may not. The bet of 15 is not in
  // the list, so the index becomes -1, yet the bet counts: 15 * 20 = 300.
  ASSERT_TRUE(m_model.ParseBetData(WithMembers({}, R"("kind": "31", "bet": 15, "gauge": 4,
      "progn": 2, "progs": [900, "800"], "extras": [0, -1], "vars": {"a": 12, "b": "x"})")));
  EXPECT_EQ(m_model.betindex.Get(), -1);
  EXPECT_EQ(m_model.totalBet.Get(), 300u);
  EXPECT_EQ(m_model.gauge.Get(), 4);
  EXPECT_THAT(m_model.progs.Get().ToVector(), ElementsAre(900, 800));
  EXPECT_EQ(m_model.vars, (std::map<std::string, std::string>{{"a", "12"}, {"b", "x"}}));

  // An empty list of extras keeps the earlier ones, but an answer without vars clears them.
  ASSERT_TRUE(m_model.ParseBetData(WithMembers({}, R"("kind": 31, "bet": 20, "extras": [])")));
  EXPECT_THAT(m_model.betExtras.ToVector(), ElementsAre(0, -1));
  EXPECT_THAT(m_model.vars, IsEmpty());

  // A bet above every bet on offer, or below 0, was damaged on its way.
  EXPECT_FALSE(m_model.ParseBetData(WithMembers({}, R"("kind": 31, "bet": 1099511627776)")));
  EXPECT_FALSE(m_model.ParseBetData(WithMembers({}, R"("kind": 31, "bet": -20)")));
  EXPECT_EQ(m_model.lineBet.Get(), 20u);
  // A jackpot below 0 would be read unsigned as about 1.8e19, and shown.
  EXPECT_FALSE(
      m_model.ParseBetData(WithMembers({}, R"("kind": 31, "progn": 2, "progs": [9, -1])")));
  EXPECT_THAT(m_model.progs.Get().ToVector(), ElementsAre(900, 800));
}

TEST_F(SlotModelTest, DealsTheSymbolsOutToTheReels) {
  const SpinResult& result = Spin();
  EXPECT_EQ(result.symbols.size(), 5);
  // The answer lists the board row by row, five cells to a row, so the first reel takes the cells
  // 0, 5 and 10.
  EXPECT_THAT(result.symbols[0].ToVector(), ElementsAre(0, 5, 10));
  // SymbolAt counts rows from the end of a reel's list: row 0 of the last reel, which holds 4, 9
  // and 14, is 14.
  EXPECT_EQ(result.SymbolAt({4, 0}), 14);
  EXPECT_FALSE(result.hitReelIndexList);
  EXPECT_FALSE(result.hitReelIndexListExceptNotExistLine);
}

TEST_F(SlotModelTest, ARefusedSpinAnswerLeavesTheResultAlone) {
  Spin();
  // The cases cover a kind of the wrong type or of another game, a board that is missing, mistyped
  // or too short, a symbol id beyond 32 bits, and a jackpot count without its amounts.
  for (const char* change : {R"("kind": "31")", R"("kind": 30)", R"("kind": null)",
                             R"("syms": null)", R"("syms": [1, 2, "3"])", R"("syms": [1, 2, 3])",
                             R"("syms": [5000000000, 1, 1])", R"("progn": 1)"}) {
    EXPECT_FALSE(m_model.ParseSpinData(SpinAnswer(std::string(R"("ts": 78, )") + change)))
        << change;
    // The refused answers carry the time 78, so 77 shows that the old result is still in place.
    // The previous result stays unset too: a refused answer must not push the current one back.
    EXPECT_EQ(m_model.spinResult->ts, 77u);
    EXPECT_FALSE(m_model.prevSpinResult);
  }
}

// What a spin answer always carries, mistyped, out of range or lost, is damage: an answer read
// anyway would stage counters that the server did not deal, or show coins that it did not pay.
TEST_F(SlotModelTest, RefusesASpinAnswerWithACounterOrAnAmountItCannotUse) {
  Spin();
  const std::string lost = R"({"kind": 31, "bet": 20, "syms": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
      11, 12, 13, 14], "pays": [], "freegame": 0, "freekind": 0, "freespin": 0, "freeindx": 0,
      "respin": 0, "totwin": 0})";
  for (const char* key :
       {"freegame", "freekind", "freespin", "freeindx", "respin", "totwin", "bet", "pays"}) {
    // The answer is parsed afresh for each key, so one member is missing at a time.
    Json answer = Json::Parse(lost).value();
    answer.Erase(key);
    EXPECT_FALSE(m_model.ParseSpinData(answer)) << key << " lost";
  }
  for (const char* change :
       {R"("freeindx": "text")", R"("freeindx": true)", R"("freekind": null)", R"("freespin": -1)",
        R"("freegame": 3)", R"("respin": 7.5)", R"("totwin": -5)", R"("totwin": "-5")",
        R"("bet": -20)", R"("bet": 1099511627776)", R"("coin": -1)", R"("progs": [100, -1])",
        R"("progs": 7)", R"("pays": [7])", R"("pays": [{"line": 0}])",
        R"("pays": [{"line": 0, "pay": -30}])", R"("pays": [{"line": 0, "pay": 30, "ori": "x"}])",
        R"("pays": [{"pay": 30}])", R"("pays": {})", R"("extras": [1, "x", 3])", R"("extras": 7)",
        R"("extras": [1, -9007199254740992])", R"("gauge": "full")",
        // A board that names what the game does not have.
        R"("syms": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20001])",
        // Cells past the board's end, which would be staged on its first reels and not paid.
        R"("syms": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0])",
        R"("syms": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 1, 2, 3, 4])"}) {
    // Each damaged answer is sent with the time 78, which would replace 77 if any part of it
    // reached the stored result.
    EXPECT_FALSE(m_model.ParseSpinData(SpinAnswer(std::string(R"("ts": 78, )") + change)))
        << change;
    EXPECT_EQ(m_model.spinResult->ts, 77u) << change;
  }
  // Numbers sent as text stay readable, and negative extras are a game's own business.
  for (const char* change : {R"("freeindx": "0", "totwin": "120")", R"("extras": [-1, 5])",
                             R"("pays": [{"line": -2, "pay": "40", "pos": -1}])",
                             R"("syms": [65536, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14])"}) {
    // The id 65536 is not in the symbol list but is accepted as a mystery symbol of the game.
    EXPECT_TRUE(m_model.ParseSpinData(SpinAnswer(change))) << change;
  }
  // A game whose boards carry ids of its own making reads them all.
  m_model.boardNamesSymbols = false;
  EXPECT_TRUE(m_model.ParseSpinData(
      SpinAnswer(R"("syms": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20001])")));
  // And one whose answers carry a second set of reels after the board reads those.
  m_model.boardHasOnlyItsCells = false;
  EXPECT_TRUE(m_model.ParseSpinData(
      SpinAnswer(R"("syms": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 1, 2, 3, 4])")));
}

// Reels of one row each take one cell apiece, so a short board leaves the last reels without one.
TEST(SlotModelOneRowTest, RefusesABoardShortOfTheReels) {
  SlotModel model;
  model.Init(GameData(1, 9, 1, 9), "slot_31", 100'000, 100);
  // The default answer does not fit this board: its lines name cells up to 12 where there are
  // nine, and one row gives one way, so the line count has to be 1 as well.
  ASSERT_TRUE(model.ParseEnterData(
      EnterAnswer(R"("paylines": [[0, 1, 2, 3, 4, 5, 6, 7, 8]], "payline": 1)")));
  EXPECT_TRUE(model.ParseSpinData(SpinAnswer(R"("syms": [1, 2, 3, 4, 5, 6, 7, 8, 9])")));
  EXPECT_FALSE(model.ParseSpinData(SpinAnswer(R"("ts": 78, "syms": [1, 2, 3, 4])")));
  EXPECT_EQ(model.spinResult->symbols.size(), 9);
}

// Coins are unsigned 64-bit: a rich player's balance, a bet or a pay beyond 2^53 is read exactly.
TEST_F(SlotModelTest, ReadsAmountsBeyondTwoToTheFiftyThree) {
  // A double cannot hold 2^53 + 1, so a detour through one would show in the last digit. The
  // second pay is 2^64 - 1, which acts as -1 in the sum: 2^53 + 3 becomes 2^53 + 2.
  const SpinResult& result = Spin(R"("coin": 9007199254740993, "totwin": 9223372036854775807,
      "pays": [{"line": 0, "pay": 9007199254740995}, {"line": -1, "pay": "18446744073709551615"}])");
  EXPECT_EQ(result.coin, 9'007'199'254'740'993u);
  EXPECT_EQ(result.paylineHitDataList[0].pay, 9'007'199'254'740'995u);
  // The sum wraps.
  EXPECT_EQ(result.totalWinCoin, 9'007'199'254'740'994u);
  SlotModel model;
  model.Init(GameData(3, 5, 0, 14), "slot_31", 100'000, 100);
  ASSERT_TRUE(model.ParseEnterData(EnterAnswer(R"("freegame": 1, "freespin": 10, "freeindx": 4,
      "totwin": 9007199254740993, "betrange": [{"unlockLevel": 1000,
      "bets": [10, 9007199254740993]}])")));
  EXPECT_EQ(model.totalFreespinWinCoin.Get(), 9'007'199'254'740'993u);
  model.SetPrevBetRange(5, true);
  EXPECT_TRUE(model.ParseSpinData(SpinAnswer(R"("bet": 9007199254740993)")));
  EXPECT_EQ(model.betindex.Get(), 1);
}

TEST_F(SlotModelTest, SortsThePaysIntoTheirTotals) {
  // Negative lines are left out of the totals named ExceptNotExistLine unless they are registered
  // here. So -2 counts in them and -1 does not.
  m_model.IncludePaylineForWinPay(-2);
  const SpinResult& result = Spin(R"("pays": [
      {"line": 0, "pay": 30, "ori": 10}, {"line": -1, "pay": 200}, {"line": -2, "pay": 4000},
      {"line": 1, "pay": 50000, "jackpot": 0}])");
  EXPECT_EQ(result.paylineHitDataList.size(), 4);
  EXPECT_EQ(result.totalEarnCoin, 54230u);
  // The jackpot member marks the pay even though its value is 0. The 50000 goes into the jackpot
  // and the earned total but not into the win: 30 + 200 + 4000 = 4230.
  EXPECT_EQ(result.totalJackpotCoin, 50000u);
  EXPECT_EQ(result.totalWinCoin, 4230u);
  EXPECT_EQ(result.totalWinCoinExceptNotExistLine, 4030u);
  // A pay without ori counts in full here, so the sum is 10 + 200 + 4000 = 4210, and 4010 without
  // the 200 of line -1.
  EXPECT_EQ(result.totalOriWinCoin, 4210u);
  EXPECT_EQ(result.totalOriWinCoinExceptNotExistLine, 4010u);
  EXPECT_FALSE(result.paylineHitDataList[0].reelPositionList);
}

TEST_F(SlotModelTest, ACellBelongsToTheFirstPayThatNamesIt) {
  // The scatter has server cells 0 and 10; the line has 0, 6 and 12.
  const SpinResult& result =
      Spin(R"("pays": [{"line": -1, "pos": 1025, "pay": 5}, {"line": 1, "pos": 4161, "pay": 5}])");
  using Rows = std::vector<std::vector<int>>;
  // The mask 4161 is 4096 + 64 + 1, the cells 12, 6 and 0. The length counts all three, although
  // cell 0 already belongs to the scatter.
  EXPECT_EQ(result.paylineHitDataList[1].length, 3);
  // Server cell 0 is row 2 of the first reel and cell 10 is row 0, in the order of the mask's
  // bits.
  EXPECT_EQ(result.hitReelIndexList.ToVector(), (Rows{{2, 0}, {1}, {0}, {}, {}}));
  // The scatter's cells are left out here, but cell 0 is not handed back to the line, so the first
  // reel has no row at all.
  EXPECT_EQ(result.hitReelIndexListExceptNotExistLine.ToVector(), (Rows{{}, {1}, {0}, {}, {}}));
}

TEST(PaylineHitInfoTest, TheSignBitStandsForEveryCellFromThere) {
  // A board of 6 x 6 has 36 cells, more than a mask of 32 bits can name. Bit 31 therefore covers
  // the cells 31 to 35, which makes five.
  EXPECT_EQ(PaylineHitInfo::Parse(JsonObject{{"pos", INT32_MIN}}, {6, 6}).length, 5);
}

TEST_F(SlotModelTest, CopiesOfAResultShareTheirListsButNotTheirTotals) {
  SpinResult copy = Spin(R"("extras": [0, 0], "pays": [{"line": 0, "pay": 5}])");
  // Row 2 is the first entry of the reel's list. The write shows in the model's result because
  // both hold the same list, while the total is a plain number in each.
  copy.SymbolAt({0, 2}) = 99;
  copy.paylineHitDataList[0].skipPay = true;
  copy.totalWinCoin = 0;
  EXPECT_EQ(m_model.spinResult->symbols[0][0], 99);
  EXPECT_TRUE(m_model.spinResult->paylineHitDataList[0].skipPay);
  EXPECT_EQ(m_model.spinResult->totalWinCoin, 5u);

  // The slice takes three entries from index 1 and fills what lies past the end with -1. Plain
  // indexing past the end throws instead.
  EXPECT_THAT(copy.extras.Slice(1, 3, -1), ElementsAre(0, -1, -1));
  EXPECT_THROW(copy.extras[2], Fault);
  // An empty list of extras reads as no list, so code can test for extras without looking at the
  // size.
  EXPECT_FALSE(Spin(R"("extras": [])").extras);
}

TEST_F(SlotModelTest, TheSameAmountsInANewListAreAChange) {
  int changes = 0;
  // Lists are told apart by identity and not by their amounts, so the second spin notifies the
  // subscriber although it brings the same 5.
  m_model.progs.SubscribeDistinct(this, [&] { ++changes; });
  Spin(R"("progn": 1, "progs": [5])");
  Spin(R"("progn": 1, "progs": [5])");
  m_model.progs.Set(m_model.progs.Get());
  EXPECT_EQ(changes, 3);
}

TEST_F(SlotModelTest, ReadsTheBetCountAndTheMysterySymbols) {
  // The count is limited by the selected range, which has four bets: 3 is kept, 20 is cut to 4,
  // and a missing count means all four.
  for (const auto& [change, count] :
       {std::pair{R"("betcount": 3)", 3}, {"", 4}, {R"("betcount": 20)", 4}}) {
    Spin(change);
    EXPECT_EQ(m_model.betCount, count) << change;
  }
  // Entries that are not above 0 are dropped and text is read as a number, so 8 and 4 remain in
  // their order.
  Spin(R"("vars": [8, 0, "4", -1])");
  EXPECT_THAT(m_model.mysterySymbols.ToVector(), ElementsAre(8, 4));
  // An object gives its values in the order of the answer, not sorted by key, so b comes before a.
  Spin(R"("vars": {"b": 2, "a": 1})");
  EXPECT_THAT(m_model.mysterySymbols.ToVector(), ElementsAre(2, 1));
}

// Plays answers that each win 10, and describes the model after each.
class SlotModelRunTest : public SlotModelTest {
 protected:
  std::vector<std::string> Play(const std::vector<std::string>& answers) {
    std::vector<std::string> described;
    for (const std::string& answer : answers) {
      Spin(answer + R"(, "pays": [{"line": 0, "pay": 10}])");
      // The two amounts are the wins gathered in free spins and in respins. The flags follow in a
      // fixed order, so a whole step compares as one text.
      std::string text = std::to_string(m_model.totalFreespinWinCoin.Get()) + "/" +
                         std::to_string(m_model.totalRespinWinCoin.Get());
      if (m_model.isFreeSpin.Get()) text += " free";
      if (m_model.isFreeSpinStart.Get()) text += " start";
      if (m_model.isFreeSpinEnd.Get()) text += " end";
      if (m_model.isExtraFreeSpinStart.Get())
        text += " +" + std::to_string(m_model.extraFreeSpins.Get());
      if (m_model.isRespinStart) text += " respin-start";
      if (m_model.isRespinEnd) text += " respin-end";
      if (m_model.isRespinContinue) text += " respin-continue";
      described.push_back(text);
    }
    return described;
  }

  static std::string Free(int played, int awarded, const std::string& more = "") {
    return R"("freegame": 1, "freeindx": )" + std::to_string(played) + R"(, "freespin": )" +
           std::to_string(awarded) + more;
  }
  static constexpr const char* kPlain = R"("freegame": 0)";
};

TEST_F(SlotModelRunTest, FreeSpinsWithAnAddition) {
  // The award rises from 2 to 5, which is the addition of 3. The run ends when the played spins
  // reach the awarded ones, 5 of 5, and the win of that spin still counts. The plain spin after it
  // clears the total.
  EXPECT_THAT(Play({Free(0, 2), Free(1, 5), Free(4, 5), Free(5, 5), kPlain}),
              ElementsAre("10/0 free start", "20/0 free +3", "30/0 free", "40/0 free end", "0/0"));
}

TEST_F(SlotModelRunTest, TheSpinsOfAChoiceAreNoAddition) {
  // A freegame of 2 starts the run before any spins are awarded. The 8 that come next are what the
  // player chose, so the rise from 0 is not reported as an addition.
  EXPECT_THAT(Play({R"("freegame": 2)", Free(1, 8)}), ElementsAre("10/0 free start", "20/0 free"));
}

TEST_F(SlotModelRunTest, Respins) {
  // The third answer has no respin left and so ends the run, but its 10 still belongs to it. The
  // spin after that starts from zero.
  EXPECT_THAT(Play({R"("respin": 1)", R"("respin_main": 2)", kPlain, kPlain}),
              ElementsAre("0/10 respin-start", "0/20", "0/30 respin-end", "0/0"));
}

TEST_F(SlotModelRunTest, OnlyARespinOfTheRunItselfHoldsItsEndBack) {
  // The second answer has played 1 of 1, but its respin_freegame keeps the run open, and the win
  // goes to the free spins. A respin_main in the third answer does not do so: the run ends at 30,
  // and the respin after it gathers its own total.
  EXPECT_THAT(Play({Free(0, 1), Free(1, 1, R"(, "respin_freegame": 1)"),
                    Free(1, 1, R"(, "respin_main": 1)"), R"("respin_main": 1)"}),
              ElementsAre("10/0 free start", "20/0 free respin-start", "30/0 free end",
                          "0/10 respin-continue"));
}

// Seven spins given and four played, and an answer that adds three: the counter tells what is left
// of the run without the added spins while that answer is fresh, and with them once it is not.
TEST_F(SlotModelTest, TheSpinsLeftOfARunLeaveOutWhatAFreshAnswerAdds) {
  struct Case {
    bool fresh, isFreeSpin, startsOrEnds;
    std::optional<int> left;
  };
  // With 10 awarded and 4 played, 6 are left, or 3 without the added ones. A number is expected
  // when exactly one of the two flags is set: nothing is told when a free spin is also the start
  // or the end, or in the stale case with neither.
  for (const Case& c : {Case{true, true, false, 3}, Case{true, false, true, 3},
                        Case{true, true, true, std::nullopt}, Case{false, true, false, 6},
                        Case{false, false, true, 6}, Case{false, true, true, std::nullopt},
                        Case{false, false, false, std::nullopt}}) {
    m_model.isFreeSpin.Set(c.isFreeSpin);
    // A fresh result is paired with the start of a run and one that is no longer fresh with its
    // end.
    m_model.isFreeSpinStart.Set(c.fresh && c.startsOrEnds);
    m_model.isFreeSpinEnd.Set(!c.fresh && c.startsOrEnds);
    m_model.extraFreeSpins.Set(3);
    const RunPhase phase{.model = m_model, .hasFreshResult = c.fresh};
    EXPECT_EQ(phase.FreeSpinsLeft(4, 10), c.left) << c.fresh << c.isFreeSpin << c.startsOrEnds;
  }
}

}  // namespace
}  // namespace lumora
