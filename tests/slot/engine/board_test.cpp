/*
 * Makes boards from the kit's prefabs and plays given results on them without a server or a full
 * machine. BuildBoard composes the game's data and the board's node as JSON, and InitReels gives
 * the reels their first strips and initialises them; MakeBoard does both. A spin is then Start, a
 * stop and RunToRest, which Play joins into one call. Grids go in and come out by reel from the
 * top row down, so a result can be compared directly with what is shown.
 */
#include "tests/slot/engine/board_test.h"

#include <fmt/format.h>

#include "slot/engine/symbols/symbol_manager.h"

namespace lumora {
namespace {

class IdleMachine : public BaseSlotMachine {
 public:
  // Nothing happens on entering, so the test alone decides when the reels move.
  void Enter() override {}
};

// The seven plain symbols take their ids from their place in the list less one, which gives -1 to
// 5. The same strip is repeated for each column and holds one wild, 6, and one scatter, 7.
constexpr char kData[] = R"({
  "general": {"reelColumnCount": "${columns}", "reelRowCount": "${rows}"},
  "symbolList": [
    {"repeat": ["🍋", "🍒", "🍇", "🔔", "💎", "🍀", "🦁"], "id": "${i - 1}",
     "symbol": {"extends": "kit/slot/symbol", "params": {"picture": "${item}"}}},
    {"id": 6, "wild": true, "symbol": {"extends": "kit/slot/special_symbol", "params": {"picture": "👑"}}},
    {"id": 7, "scatter": true, "symbol": {"extends": "kit/slot/special_symbol",
     "params": {"picture": "🌟", "label": "BONUS", "colors": ["#4db8ff", "#10307a"]}}}
  ],
  "reelStripList": [
    {"id": "normal", "symbolIdList": [{"repeat": "${columns}", "value": "1,2,3,-1,4,0,6,5,2,7,1,4,3"}]}
  ]
})";

// The comma comes with the members, so that an empty string leaves the JSON valid.
std::string AfterComma(const std::string& members) { return members.empty() ? "" : ", " + members; }

}  // namespace

void BoardTest::BuildBoard(const Setup& setup) {
  if (m_machine) m_machine->GetNode().Destroy();
  // The old machine and the board below it get a step to go away before new ones are made.
  Step();

  const std::string size = fmt::format(R"("columns": {}, "rows": {})", setup.columns, setup.rows);
  const std::string game = fmt::format(
      R"({{"extends": "Data", "params": {{{0}}}, "reelAccEffectList": [
           {{"extends": "kit/slot/anticipation_rule", "params": {{"id": {1}}}{2}}}]}})",
      size, kScatter, AfterComma(setup.rule));
  Library& library = MakeLibrary({{"Data.json", kData}, {"Game.json", game}});
  m_model.Init(library.Data<SlotDataInfo>("Game"), "", 0, 1);
  m_strips.Init(m_model.reelStripList());
  // The symbol manager is shared by the whole process, so each board has to load its own symbols
  // into it again.
  SymbolManager::Instance().Init(m_model.symbolInfoList(), 1);

  m_machine = Node::Create("SlotMachine").Add<IdleMachine>();
  m_machine->model = m_model;
  // A cell board is shaped by its cells, while the game's columns and rows still describe the
  // model. Other boards take the game's size directly.
  const bool ofCells = setup.board == "cell_board";
  m_board = Build(fmt::format(R"({{"extends": "kit/slot/{}", "params": {{{}{}}}{}}})", setup.board,
                              ofCells ? fmt::format(R"("columns": {}, "rows": {})",
                                                    setup.cellColumns, setup.cellRows)
                                      : size,
                              AfterComma(setup.params), AfterComma(setup.members)),
                  m_machine->GetNode());
  m_reels = m_board->GetInChildren<ReelController>();
}

void BoardTest::InitReels() {
  for (int i = 0; i < m_reels->GetCount(); ++i) {
    // The reels need their strips before they are initialised, as their first symbols come from
    // them.
    m_reels->GetReel(i).SetReelStrips(m_strips.CreateReelStrips(i));
  }
  m_reels->Init();
  Step();
}

void BoardTest::MakeBoard(const Setup& setup) {
  BuildBoard(setup);
  InitReels();
}

void BoardTest::Start(const Grid& result, ReelFlags reels) {
  // The reels turn before the answer is there, as in a real game, and Answer then replaces the
  // strips under way.
  m_reels->StartSpin(reels);
  Answer(result);
}

void BoardTest::Answer(const Grid& result) {
  // The stamp grows with each answer, so two equal grids still count as two results.
  m_model.spinResult = SpinResult{.ts = ++m_lastTimeStamp, .symbols = result};
  for (int i = 0; i < m_reels->GetCount(); ++i) {
    // The result needs an entry for each reel of the board, since it is indexed by reel.
    m_reels->GetReel(i).SetReelStrips(m_strips.CreateReelStrips(i, result[i]));
  }
}

void BoardTest::RunToRest() {
  ASSERT_TRUE(RunUntil([this] { return !m_reels->IsSpin(); }));
  Step(2);
}

void BoardTest::Play(const Grid& result, const ReelStop& stop) {
  Start(result);
  m_reels->StopSpin(stop);
  RunToRest();
}

BoardTest::Grid BoardTest::Plain() const {
  Grid grid(m_model.reelColumn());
  for (int reel = 0; reel < m_model.reelColumn(); ++reel) {
    // Taking the remainder by 6 keeps the ids between 0 and 5, below the wild and the scatter.
    // Three rows give 0, 1, 2 on the first reel, 2, 3, 4 on the second and 4, 5, 0 on the third.
    for (int row = 0; row < m_model.reelRow(); ++row)
      grid[reel].push_back((2 * reel + row) % kWild);
  }
  return grid;
}

BoardTest::Grid BoardTest::Shown() const {
  Grid grid;
  for (const Ref<Reel>& reel : m_reels->Reels()) {
    grid.emplace_back();
    // A reel counts its rows from the bottom, so they are read backwards to get the top row first.
    for (int row = reel->activeSymbolCount() - 1; row >= 0; --row) {
      grid.back().push_back(reel->GetSymbol(row).ID());
    }
  }
  return grid;
}

std::vector<SymbolState> BoardTest::StatesOf(int reelIndex) const {
  const Reel& reel = m_reels->GetReel(reelIndex);
  std::vector<SymbolState> states;
  for (int i = 0; i < reel.SymbolListCount(); ++i) {
    states.push_back(reel.GetSymbolIncludeExtraSymbols(i).GetState());
  }
  return states;
}

}  // namespace lumora
