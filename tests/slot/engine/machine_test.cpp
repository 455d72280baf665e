/*
 * Builds the small slot game that the machine tests play and drives it to a state worth checking.
 * The constructor prepares the game data and the server's answers. Enter feeds them to the model
 * and then starts the machine, while Play and the RunTo helpers step the game on until a condition
 * holds. The displays and the mode subscription write to the handler's log, so a test can compare
 * one ordered list of events.
 */
#include "tests/slot/engine/machine_test.h"

#include <fmt/format.h>

#include "framework/counting/instant_win_coin_hud.h"
#include "slot/engine/paylines/paylines_interface.h"
#include "slot/engine/reels/vertical_spin.h"

namespace lumora {
namespace {

class LoggedDisplays : public Component, public IPaylines, public IInstantWinCoinHUD {
 public:
  explicit LoggedDisplays(ScriptedHandler& log) : m_log(log) {}

  void Init(ReelController&, const PaylineList&) override {}
  void Draw(int lineIndex, int, bool clear) override {
    // A negative index leaves no note and does not set the flag, so a Clear after it stays silent
    // unless a real line was drawn before.
    if (lineIndex < 0) return;
    m_log->Note(fmt::format("{} {}", clear ? "replay" : "line", lineIndex));
    m_showsLines = true;
  }
  void Clear() override {
    if (std::exchange(m_showsLines, false)) m_log->Note("lines cleared");
  }

  void ShowInstantWinCoins(Coins coins, float duration) override {
    m_log->Note(fmt::format("instant {}{}", coins, duration == 0 ? " at once" : ""));
  }
  void HideInstantWinCoinsText() override {}

 private:
  Ref<ScriptedHandler> m_log;
  bool m_showsLines = false;
};

}  // namespace

MachineTest::MachineTest() {
  m_asset.general = {.kind = kKind, .reelRowCount = 3, .reelColumnCount = 3};
  for (const char* mode : {"normal", "freespin"}) {
    m_asset.reelStripList.push_back({mode, std::vector<std::string>(3, "1,2,3,4,0,1,5,2,6,3")});
  }
  m_handler.enterAnswer = WithMembers({}, R"(
      "payline": 3, "paylines": [[3, 4, 5], [0, 1, 2], [6, 7, 8]],
      "betrange": [{"unlockLevel": 1000, "betIndex": 1, "bets": [5, 10, 20, 50]}])");
  m_handler.plainSpin =
      WithMembers(JsonObject{{"kind", kKind}}, R"("bet": 10, "syms": [1, 2, 3, 2, 3, 1, 3, 1, 2])");
}

Node& MachineTest::AddMachineNode() {
  const Ref<Symbol> symbol = MakeLibrary({{"Symbol.json", R"({"components": {"Symbol": {}}})"}})
                                 .Template("Symbol")
                                 ->Get<Symbol>();
  // The list starts empty again, so a second machine in the same test does not list the ids twice.
  m_asset.symbolList = {};
  for (int id = 0; id <= kExtra; ++id) {
    m_asset.symbolList.push_back({.id = id,
                                  .symbol = symbol,
                                  .scatter = id == kScatter,
                                  .multiply = id == kMultiplier,
                                  .extra = id == kExtra});
  }
  Node& node = Node::Create("SlotMachine");
  node.Add<LoggedDisplays>(m_handler);
  AddReels(node);
  return node;
}

ReelController& MachineTest::AddReels(Node& parent) const {
  ReelController& reels = Node::Create("Reels", parent).Add<ReelController>();
  for (int i = 0; i < m_asset.general.reelColumnCount; ++i) {
    Node& node = Node::Create("Reel", reels.GetNode());
    node.SetLocalPosition({i, 0, 0});
    Reel& reel = node.Add<Reel>();
    reel.m_SymbolSize = {1, 1};
    reel.m_ActiveSymbolCount = m_asset.general.reelRowCount;
    node.Add<VerticalSpin>().m_SpinSpeed = 20;
    reels.m_ReelInfoArray.push_back({.reel = reel});
  }
  return reels;
}

void MachineTest::Enter(const std::string& members) {
  if (!m_machine) AddMachine();
  // The merged answer is stored back, so members given to one Enter are still there at the next.
  m_handler.enterAnswer = WithMembers(m_handler.enterAnswer, members);
  m_model.Init(m_asset, "", m_handler.coins, 100);
  ASSERT_TRUE(m_model.ParseEnterData(m_handler.enterAnswer));
  // Level 1 is below the unlock level of 1000, so the one range applies, and its betIndex 1
  // selects the bet of 10.
  m_model.SetPrevBetRange(1, true);
  m_model.mode.SubscribeToChanges(
      this, [this](const std::string& mode) { m_handler.Note("mode " + mode); });
  m_machine->Init(m_model, m_handler, m_handler);
  m_machine->Enter();
}

void MachineTest::EnterAndRest() {
  Enter();
  RunToRest();
  m_handler.TakeLog();
}

void MachineTest::Play() {
  m_machine->Spin();
  RunToRest();
}

void MachineTest::RunToRest() {
  ASSERT_TRUE(RunUntil(
      [this] {
        // The idle state alone is not rest: reels may still turn, or an unfinished run or auto
        // spin may go on to the next spin.
        return m_machine->GetCurrentState() == SlotState::IdleState &&
               !m_machine->reelController()->IsSpin() && !m_model.HasUnfinishedRun() &&
               !m_model.activateAutoSpin.Get();
      },
      120));
}

void MachineTest::RunToState(SlotState state) {
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == state; }));
}

std::string MachineTest::LinePay(int line, Coins pay, const std::string& members) {
  constexpr int kMaskOfLine[] = {0b000'111'000, 0b000'000'111, 0b111'000'000};
  return WithMembers(JsonObject{{"line", line}, {"pos", kMaskOfLine[line]}, {"pay", pay}}, members)
      .Dump();
}

}  // namespace lumora
