#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <utility>

#include "platform/base/files.h"
#include "sandbox/core/chance.h"
#include "sandbox/slots/catalogue.h"
#include "sandbox/slots/run.h"
#include "tests/sandbox/sandbox_test.h"

namespace lumora::sandbox {
namespace {

constexpr char kBundles[] = LUMORA_FIXTURE_FOLDER "/bundles";
constexpr char kRounds[] = LUMORA_FIXTURE_FOLDER "/rounds";

class DealerTest : public testing::Test {
 protected:
  Catalogue games{kBundles, kRounds};
  const Machine& machine = games.Find(900)->machine;
  Chance chance{1};
};

TEST_F(DealerTest, ALinePaysItsBestRunFromTheLeft) {
  struct Case {
    std::vector<int> row;
    LineBets base;
    int multiplier;
    size_t length;
  };
  const Case cases[] = {
      {{1, 1, 1}, 10, 1, 3},        {{1, 2, 1}, 4, 1, 3},    {{8, 8, 4}, 5, 1, 2},
      {{16, 2, 2}, 20, 2, 3},       {{32, 4, 16}, 30, 6, 3}, {{16, 16, 32}, 100, 12, 3},
      {{8, 16, 64}, 5, 2, 2},       {{4, 8, 8}, 0, 0, 0},    {{64, 16, 64}, 0, 0, 0},
      {{4, kOpenCell, 4}, 0, 0, 0},
  };
  for (const Case& expected : cases) {
    SCOPED_TRACE(testing::PrintToString(expected.row));
    Board board(9, kOpenCell);
    std::copy(expected.row.begin(), expected.row.end(), board.begin() + 3);
    const std::vector<LinePay> pays = PayLines(machine, board);
    ASSERT_EQ(pays.size(), expected.base > 0 ? 1u : 0u);
    if (pays.empty()) continue;
    EXPECT_EQ(std::tuple(pays[0].line, pays[0].base, pays[0].multiplier, pays[0].cells.size()),
              std::tuple(0, expected.base, expected.multiplier, expected.length));
  }
}

// On a board of one-cell reels a line is a list of cells, and its pays go by the run along it:
// game 80's eight lines of three cells, its second a row and its sixth a column.
TEST(CellLines, ALineOfCellsPaysItsRunAlongTheCells) {
  Catalogue games{LUMORA_FIXTURE_FOLDER "/../../../content/bundles",
                  LUMORA_FIXTURE_FOLDER "/../../../sandbox/rounds"};
  const Machine& cells = games.Find(80)->machine;
  ASSERT_EQ(cells.paylines.size(), 8u);
  EXPECT_EQ(cells.paylines[5], (Payline{0, 3, 6}));
  Board board{1, 2, 4, 4, 1, 2, 2, 4, 8, 1, 2, 4, 4, 1, 2, 2, 4, 8};  // No line pays.
  board[0] = board[3] = board[6] = 64;                                // The first column.
  std::vector<LinePay> pays = PayLines(cells, board);
  ASSERT_EQ(pays.size(), 1u);
  EXPECT_EQ(std::tuple(pays[0].line, pays[0].base, pays[0].cells),
            std::tuple(5, LineBets{50}, Payline{0, 3, 6}));
  board[9] = board[10] = board[11] = 64;  // The free board pays nothing here.
  EXPECT_EQ(PayLines(cells, board).size(), 1u);
}

TEST_F(DealerTest, ChanceNeverStartsAFeatureNorShowsAMystery) {
  int mostScatters = 0;
  for (int spin = 0; spin < 500; ++spin) {
    const Board board = DealBoard(machine, {.lineWin = WinRange{}}, chance);
    mostScatters = std::max<int>(mostScatters, std::count(board.begin(), board.end(), 64));
    EXPECT_THAT(board, testing::Each(testing::AnyOf(1, 2, 4, 8, 16, 32, 64)));
  }
  EXPECT_EQ(mostScatters, 2);
}

TEST_F(DealerTest, OpenCellsAddNoPayAndNoFeatureSymbolToWhatIsWritten) {
  constexpr int o = kOpenCell;
  for (int spin = 0; spin < 100; ++spin) {
    const Board board = DealBoard(machine, {.written = {64, o, o, 4, 16, 4, o, o, o}}, chance);
    EXPECT_EQ(PayLines(machine, board).size(), 1u);
    EXPECT_EQ(std::count(board.begin(), board.end(), 64), 1);
  }
  EXPECT_THROW(DealBoard(machine, {.lineWin = WinRange{1, 3}}, chance), std::runtime_error);
}

// What a round asks the lines to pay is what they pay, wilds and overlays included.
TEST_F(DealerTest, ABoardDealtForALineWinPaysIt) {
  const auto paid = [this](const Board& board) {
    LineBets sum = 0;
    for (const LinePay& pay : PayLines(machine, board)) sum += pay.base * pay.multiplier;
    return sum;
  };
  constexpr int o = kOpenCell;
  const Board overlay{o, o, o, 16, o, o, o, o, o};
  for (const LineBets win : {0, 4, 5, 10, 20, 40}) {
    SCOPED_TRACE(win);
    for (int spin = 0; spin < 20; ++spin) {
      EXPECT_EQ(paid(DealBoard(machine, {.lineWin = WinRange{win, win}}, chance)), win);
      const Board board =
          DealBoard(machine, {.overlay = overlay, .lineWin = WinRange{win, win}}, chance);
      EXPECT_EQ(paid(Overlaid(board, overlay)), win);
    }
  }
}

// Games number their symbols as flags, up to 4194304 and more: the dealer weighs such ids as it
// does those that lie close together.
TEST_F(DealerTest, IdsFarApartAreDealtAsThoseCloseTogether) {
  constexpr int kApart = 1 << 16;
  const auto spread = [](int id) { return id == kOpenCell ? id : id * kApart; };
  const auto spreadSet = [&](const SymbolSet& ids) {
    SymbolSet spreadIds;
    for (const int id : ids) spreadIds.insert(spread(id));
    return spreadIds;
  };
  Machine apart = machine;
  apart.symbols = spreadSet(machine.symbols);
  apart.wilds.clear();
  for (const auto& [id, multiplier] : machine.wilds) apart.wilds[spread(id)] = multiplier;
  apart.mysteries.clear();
  for (const auto& [id, faces] : machine.mysteries) {
    std::vector<int>& spreadFaces = apart.mysteries[spread(id)];
    for (const int face : faces) spreadFaces.push_back(spread(face));
  }
  for (auto& [mode, strips] : apart.strips) {
    for (Machine::Strip& strip : strips) std::ranges::transform(strip, strip.begin(), spread);
  }
  for (Machine::PayRule& rule : apart.paytable) rule.symbols = spreadSet(rule.symbols);
  for (Machine::Limit& limit : apart.limits) limit.symbols = spreadSet(limit.symbols);

  const auto paid = [](const Machine& dealt, const Board& board) {
    LineBets sum = 0;
    for (const LinePay& pay : PayLines(dealt, board)) sum += pay.base * pay.multiplier;
    return sum;
  };
  for (const LineBets win : {0, 4, 5, 10, 20, 40}) {
    SCOPED_TRACE(win);
    for (int spin = 0; spin < 20; ++spin) {
      const Board board = DealBoard(apart, {.lineWin = WinRange{win, win}}, chance);
      EXPECT_EQ(paid(apart, board), win);
      EXPECT_LE(std::count(board.begin(), board.end(), spread(64)), 2);
      Board close = board;
      std::ranges::transform(close, close.begin(), [](int id) { return id / kApart; });
      EXPECT_EQ(paid(machine, close), win);
    }
  }
}

// The client shows the strip's neighbours of a reel's column just outside the window, and a game
// may count a scatter there.
TEST(Dealer, ChanceLandsNoLimitedSymbolOnTheBoardNorBesideAReelItFills) {
  constexpr int kScatter = 64;
  constexpr int o = kOpenCell;
  const Machine::Strip strip{1, 2, kScatter, 4, 8, 1, kScatter, 2, 4, 8, 2, 1};
  Machine machine{.reels = 3, .rows = 1, .symbols = {1, 2, 4, 8, kScatter}};
  machine.strips[kNormalMode] = {strip, strip, strip};
  machine.paylines = {{0, 1, 2}};
  machine.paytable = {{.symbols = {1}, .byLength = {0, 0, 0, 10}}};
  machine.limits = {{.symbols = {kScatter}, .most = 0}};
  const auto besideAScatter = [&strip](int symbol) {
    for (size_t at = 0; at < strip.size(); ++at) {
      const bool isBeside = strip[(at + 1) % strip.size()] == kScatter ||
                            strip[(at + strip.size() - 1) % strip.size()] == kScatter;
      if (strip[at] == symbol && isBeside) return true;
    }
    return false;
  };

  Chance chance{3};
  int writtenBeside = 0;
  for (int spin = 0; spin < 300; ++spin) {
    const Board open = DealBoard(machine, {.lineWin = WinRange{}}, chance);
    EXPECT_THAT(open, testing::Each(testing::Not(kScatter)));
    EXPECT_THAT(open, testing::Each(testing::Not(testing::Truly(besideAScatter))));
    // Where the round writes a reel, its neighbours are the round's.
    const Board written = DealBoard(machine, {.written = {4, o, o}, .lineWin = WinRange{}}, chance);
    EXPECT_EQ(written[0], 4);
    EXPECT_FALSE(besideAScatter(written[1]) || besideAScatter(written[2]));
    writtenBeside += besideAScatter(written[0]);
  }
  EXPECT_EQ(writtenBeside, 300);
}

// Of strips on which no column is clear of them, chance takes the columns that have the fewest.
TEST(Dealer, WhereEveryColumnHasALimitedNeighbourTheFewestWillDo) {
  constexpr int kScatter = 64;
  // Beside 1 lie two scatters, beside 2 and 4 one; 8 stands twice, each time beside one.
  const Machine::Strip strip{1, kScatter, 2, 4, kScatter, 8, 8, kScatter};
  Machine machine{.reels = 3, .rows = 1, .symbols = {1, 2, 4, 8, kScatter}};
  machine.strips[kNormalMode] = {strip, strip, strip};
  machine.paylines = {{0, 1, 2}};
  machine.paytable = {{.symbols = {1}, .byLength = {0, 0, 0, 10}}};
  machine.limits = {{.symbols = {kScatter}, .most = 0}};

  Chance chance{5};
  for (int spin = 0; spin < 300; ++spin) {
    EXPECT_THAT(DealBoard(machine, {.lineWin = WinRange{}}, chance),
                testing::Each(testing::AnyOf(2, 4)));
  }
}

// The client looks for a column from a random start, bottom row first, and does not try again
// where a run broke: a column with its own bottom symbol below it is missed from nearly every
// start, and the client then shows the strip from anywhere around it, a scatter too.
TEST(Dealer, ChanceFillsNoReelWithAColumnThatTheClientCanMiss) {
  constexpr int kScatter = 64;
  // Of the columns from the top, 2 over 4 has 4 below it; the others are found from every start.
  const Machine::Strip strip{1, 2, 4, 4, 8, 16, 8, 1, 16, 32, kScatter, 2, 1, 32, 8, 2};
  Machine machine{.reels = 3, .rows = 2, .symbols = {1, 2, 4, 8, 16, 32, kScatter}};
  machine.strips[kNormalMode] = {strip, strip, strip};
  machine.paylines = {{0, 1, 2}, {3, 4, 5}};
  machine.paytable = {{.symbols = {kScatter}, .byLength = {0, 0, 0, 10}}};
  machine.limits = {{.symbols = {kScatter}, .most = 0}};

  Chance chance{7};
  int missable = 0;
  for (int spin = 0; spin < 300; ++spin) {
    const Board board = DealBoard(machine, {.lineWin = WinRange{}}, chance);
    for (int reel = 0; reel < 3; ++reel) missable += board[reel] == 2 && board[3 + reel] == 4;
  }
  EXPECT_EQ(missable, 0);
}

TEST(RoundFiles, ChanceShowsNoFeatureSymbolUnlessTheFileAllowsItAndNoBigWinWithThePays) {
  // A folder each, since the files of a folder are read once.
  const auto read = [](const std::string& limits, const std::string& step) {
    const files::TemporaryFolder folder;
    files::Write(folder.Path() + "/slot_900.json",
                 fmt::format(R"({{"lines": 5, "jackpots": [5000, 30], {} "rounds": {{"r": )"
                             R"({{"spins": [{}]}}}}}})",
                             limits, step));
    return *Catalogue(kBundles, folder.Path()).Find(900);
  };
  const auto limitOf = [](const Game& game, int symbol) {
    for (const Machine::Limit& limit : game.machine.limits) {
      if (limit.symbols.contains(symbol)) return limit.most;
    }
    return -1;
  };
  EXPECT_EQ(limitOf(read("", "{}"), 64), 0);
  EXPECT_EQ(limitOf(read(R"("limits": {"64": 2},)", "{}"), 64), 2);

  // Five lines: a big win is 50 line bets.
  const std::pair<const char*, LineBets> cases[] = {
      {"{}", 49},
      {R"({"pays": [{"pay": 9}]})", 40},
      {R"({"multiplier": 2, "pays": [{"pay": 9}]})", 20},
      {R"({"pays": [{"line": -2, "prog": 1}, {"pay": 4}]})", 15},
      {R"({"pays": [{"prog": 0}]})", 0},
  };
  for (const auto& [step, most] : cases) {
    SCOPED_TRACE(step);
    const std::optional<WinRange> range = read("", step).FindRound("r")->script.spins[0].lineWin;
    ASSERT_TRUE(range);
    EXPECT_EQ(std::pair(range->least, range->most), std::pair(LineBets{0}, most));
  }
  EXPECT_FALSE(read("", R"({"board": ["1 1 1", ". . .", ". . ."]})")
                   .FindRound("r")
                   ->script.spins[0]
                   .lineWin);
}

TEST(RoundFiles, TheButtonsLeftUntappedAreTheGamesAndTheRoundsOwnOnEveryWay) {
  const files::TemporaryFolder folder;
  files::Write(folder.Path() + "/slot_900.json",
               R"({"lines": 1, "untapped": ["Gauge/Button"], "rounds": {)"
               R"("plain": {"spins": [{}]},)"
               R"("picked": {"untapped": ["Info"], "spins": [{}], "choice": {"1": {"freeSpins": 1,)"
               R"("spins": [{}]}, "2": {"freeSpins": 1, "spins": [{}]}}}}})");
  const Game game = *Catalogue(kBundles, folder.Path()).Find(900);
  EXPECT_EQ(WaysThrough(game.FindRound("plain")->script),
            (std::vector<Way>{{.untapped = {"Gauge/Button"}}}));
  EXPECT_EQ(WaysThrough(game.FindRound("picked")->script),
            (std::vector<Way>{{{1}, {"Choice1"}, {"Gauge/Button", "Info"}},
                              {{2}, {"Choice2"}, {"Gauge/Button", "Info"}}}));
}

TEST(Paylines, TheStandardOnesAreDistinctAndBeginWithTheFamiliarFive) {
  const std::vector<Payline> lines = StandardPaylines(5, 3, 100);
  EXPECT_EQ(std::set(lines.begin(), lines.end()).size(), 100u);
  const std::vector<Payline> five{
      {5, 6, 7, 8, 9}, {0, 1, 2, 3, 4}, {10, 11, 12, 13, 14}, {0, 6, 12, 8, 4}, {10, 6, 2, 8, 14}};
  EXPECT_EQ(std::vector(lines.begin(), lines.begin() + 5), five);
}

TEST(RoundFiles, AMistakeIsReportedWithItsPlace) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"spins": [{"freespins": 3}]})", "r/spins/0/freespins: unknown key"},
      {R"({"spins": [{"board": ["1 1 1", "1 1", "1 1 1"]}]})", "board/1: needs 3 cells"},
      {R"({"spins": [{"board": ["1 1 3"]}]})", "board/0: the game has no symbol 3"},
      {R"({"spins": [{"board": ["= 1 1", "1 1 1", "1 1 1"]}]})", "there is no board to keep"},
      {R"({"spins": [{"freeSpins": 1}, {"repeat": 2}]})", "spins/2: the run is over by then"},
      {R"({"spins": [{"respin": true}], "rest": {"respin": true}})", "rest: would never end"},
      {R"({"spins": [{"mode": "gold"}]})", "mode: has no strips"},
      {R"({"spins": [{"pays": [{"prog": 0}]}]})", "prog: there is no such jackpot"},
      {R"({"spins": [{"see": ["Popup totl"]}]})", "see/0: \"totl\" is not understood"},
      {R"({"spins": [{"freeSpins": 1}], "choice": {"1": {}}})", "must follow a last spin"},
      {R"({"spins": [{}], "shares": ["freespin"]})", "shares: needs \"signedIn\""},
      {"{}", "r: needs \"spins\""},
  };
  const files::TemporaryFolder folder;
  for (const auto& [round, problem] : cases) {
    files::Write(folder.Path() + "/slot_900.json",
                 fmt::format(R"({{"lines": 1, "rounds": {{"r": {}}}}})", round));
    EXPECT_THAT([&] { Catalogue(kBundles, folder.Path()).Find(900); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(problem)));
  }
}

void PlayThrough(const Game& game, const Round& round, const std::vector<int>& way,
                 Chance& chance) {
  Run run(game, round, 1);
  Coins unbooked = 0;
  for (auto choice = way.begin(); !run.IsOver();) {
    if (run.AwaitsChoice()) ASSERT_TRUE(run.Choose(*choice++));
    Run::Answer answer;
    ASSERT_NO_THROW(answer = run.Play(chance)) << "answer " << run.Answers();
    unbooked += answer.win - answer.due;
  }
  EXPECT_EQ(unbooked, 0u);
}

// Finds a board that the dealer can only sometimes complete, long before a player would.
TEST(RoundFiles, EveryRoundOfEveryGameCanBeDealt) {
  constexpr int kTries = 5;
  Chance chance(1);
  for (Catalogue games :
       {Catalogue(kBundles, kRounds), Catalogue(DefaultBundlesFolder(), DefaultRoundsFolder())}) {
    for (const Game* game : games.All()) {
      if (game->IsHighRoller()) continue;
      for (const Round& round : game->rounds) {
        SCOPED_TRACE(fmt::format("game {}, round {}", game->kind, round.name));
        for (const Way& way : WaysThrough(round.script)) {
          for (int i = 0; i < kTries; ++i) PlayThrough(*game, round, way.choices, chance);
        }
      }
    }
  }
}

// In the rhino game's free games the client shows every beast that the gold collected so far has
// turned as a rhino, so a spin after a step must not land one as itself: it would be paid as a lion
// while a rhino is shown.
TEST(RoundFiles, TheRhinoGamesFreeGamesLandNoBeastThatTheGoldHasTurned) {
  constexpr int kTries = 30;
  constexpr std::pair<int, int> kTurnedFrom[] = {{512, 3}, {256, 7}, {128, 13}, {64, 20}};
  Catalogue games(DefaultBundlesFolder(), DefaultRoundsFolder());
  const Game* game = games.Find(72);
  ASSERT_TRUE(game);
  Chance chance(1);
  for (const Round& round : game->rounds) {
    SCOPED_TRACE(round.name);
    for (int i = 0; i < kTries; ++i) {
      class Run run(*game, round, 1);
      int gold = 0;  // Before the answer.
      while (!run.IsOver()) {
        const Run::Answer answer = run.Play(chance);
        if (!answer.isFreeSpin) continue;
        for (const Json& cell : answer.result["syms"].Items()) {
          for (const auto& [beast, from] : kTurnedFrom) {
            EXPECT_FALSE(gold >= from && cell.AsInt() == beast)
                << beast << " after " << gold << " gold, answer " << run.Answers();
          }
        }
        if (const Json& extras = answer.result["extras"]; extras.Size() >= 2) {
          gold = static_cast<int>(extras[1].AsInt());
        }
      }
    }
  }
}

TEST_F(SandboxTest, ListsItsGamesWithTheWaysThroughTheirRounds) {
  const std::vector<GameListing> games = server->Games();
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[1].kind, 1900);
  EXPECT_EQ(games[0].rounds.front().ways, std::vector<Way>(1));
  EXPECT_EQ(games[0].rounds.back().ways,
            (std::vector<Way>{{{1}, {"Choice1"}}, {{2}, {"Choice2"}}}));
  EXPECT_THROW(server->DealNext(kKind, "nothing"), std::invalid_argument);
}

}  // namespace
}  // namespace lumora::sandbox
