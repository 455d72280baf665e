/*
 * Builds a slot screen that can be played in a test: the SlotUI prefab in a bare scene, a machine
 * of three reels, and a handler that answers from a script. SetUp makes the scene and the default
 * answers but no machine, which leaves a test free to change the model or the answers before it
 * calls Enter. Enter then creates the machine, connects it with the hub and runs until it is idle.
 * From there the handler passes each state on to the hub, so the screen follows the machine.
 */
#include "tests/slot/app/screen/slot_screen_test.h"

#include "app/framework/scenes/vesk_scene.h"
#include "platform/ui/control.h"
#include "platform/ui/text.h"
#include "slot/app/screen/lobby_ui_module.h"
#include "slot/engine/reels/vertical_spin.h"

namespace lumora {
namespace {

// Rows, columns and the number of symbols share this value. The strips and the nine symbols of the
// plain spin are written out for 3 and have to change with it.
constexpr int kSide = 3;

class BareScene : public VeskScene {
  // The empty override keeps the base scene's own start from running.
  void OnStart() override {}
};

SlotDataInfo MakeAsset(int kind, const Ref<Symbol>& symbol) {
  SlotDataInfo asset;
  asset.general = {.kind = kind, .reelRowCount = kSide, .reelColumnCount = kSide};
  // The ids start at 1, and the same symbol template serves each of them.
  for (int id = 1; id <= kSide; ++id) asset.symbolList.push_back({.id = id, .symbol = symbol});
  for (const char* mode : {"normal", "freespin"}) {
    asset.reelStripList.push_back({mode, std::vector<std::string>(kSide, "1,2,3,1,2,3")});
  }
  return asset;
}

// The machine comes back uninitialised, with its reels already below it. Enter initialises it once
// the model is ready.
SlotMachine& MakeMachine(Node& parent) {
  Node& machine = Node::Create("SlotMachine", parent);
  ReelController& reels = Node::Create("Reels", machine).Add<ReelController>();
  for (int i = 0; i < kSide; ++i) {
    Node& node = Node::Create("Reel", reels.GetNode());
    Reel& reel = node.Add<Reel>();
    reel.m_SymbolSize = {1, 1};
    reel.m_ActiveSymbolCount = kSide;
    node.Add<VerticalSpin>().m_SpinSpeed = 20;
    reels.m_ReelInfoArray.push_back({.reel = reel});
  }
  return machine.Add<SlotMachine>();
}

}  // namespace

void SlotScreenTest::Handler::OnStateChange(SlotState state) {
  // The old state is taken as the new one is stored, because the hub needs both and the test for a
  // spin from idle depends on it.
  const SlotState last = std::exchange(current, state);
  hub->OnStateChange(state, last);
  if (state == SlotState::SpinState && last == SlotState::IdleState) hub->SpinStateFromIdle();
  if (state == SlotState::ResultState) hub->ResultState();
  if (state != SlotState::IdleState) return;
  // Idle with an unfinished run is the pause between free spins, which the hub shows differently
  // from the normal idle state.
  if (hub->slot->model->HasUnfinishedRun()) {
    hub->FreeSpinIdleState();
  } else {
    hub->NormalIdleState();
  }
}

void SlotScreenTest::SetUp() {
  LogIn();
  HideLobby();
  Root().CurrentSlotInfo = m_slotInfo;
  VeskScene::SetCurrentSlotID(m_slotInfo.ID);
  Model().Puzzle.isEnable = Model().Bingo.isEnable = false;

  m_scene = Build(R"({"children": [
    {"name": "Camera", "position": [0, 0, -10],
     "components": {"Camera": {"layers": ["UI"], "clear": "Color", "background": "#160731"}}},
    {"name": "SlotUI", "extends": "Prefabs/SlotUI"}]})");
  m_scene->Add<BareScene>();
  // The handler uses the hub at each state change, so it has to be set before a machine can run.
  m_handler.hub = m_hub = m_scene->GetInChildren<SlotUI>();

  m_handler.coins = 1'000'000;
  // Enter parses this answer, so a test that changes it must do so first. With 3 lines the bets of
  // 1000, 3000 and 20000 give totals of 3,000, 9,000 and 60,000, and betIndex 1 picks the 9,000.
  m_handler.enterAnswer = WithMembers({}, R"(
      "payline": 3, "paylines": [[3, 4, 5], [0, 1, 2], [6, 7, 8]],
      "betrange": [{"unlockLevel": 20, "betIndex": 1, "bets": [1000, 3000, 20000]},
                   {"unlockLevel": 1000, "betIndex": 1, "bets": [1000, 3000, 20000, 50000]}])");
  m_handler.plainSpin = WithMembers(JsonObject{{"kind", m_slotInfo.ID}},
                                    R"("bet": 3000, "syms": [1, 2, 3, 2, 3, 1, 3, 1, 2])");
}

void SlotScreenTest::Enter() {
  Library& library = MakeLibrary({{"Symbol.json", R"({"components": {"Symbol": {}}})"}});
  m_model.Init(MakeAsset(m_slotInfo.ID, library.Template("Symbol")->Get<Symbol>()), "game",
               m_handler.coins, 100);
  ASSERT_TRUE(m_model.ParseEnterData(m_handler.enterAnswer));
  m_model.SetPrevBetRange(1, true);

  // The machine needs the model and the hub, and the hub needs the initialised machine, which
  // fixes this order. The machine enters last, when the screen's modules can already react to it.
  m_machine = MakeMachine(*m_scene);
  m_machine->Init(m_model, m_handler, m_hub);
  m_hub->Init(*m_machine);
  // Inactive modules are included, since one that is hidden now may be shown later in the test.
  for (const auto& module : m_scene->GetAllInChildren<LobbyUIModule>(Inactive::Include)) {
    module->Init();
  }
  m_machine->Enter();
  // The handler's state is IdleState from the beginning, so RunToState alone would return before
  // the machine had moved.
  RunFor(1);
  RunToState(SlotState::IdleState);
  // The notes made while entering are dropped, so a test finds just its own in the log.
  m_handler.TakeLog();
}

void SlotScreenTest::Leave() {
  m_hub->OnExit();
  // The machine goes while the scene and the hub stay, so a test can call Enter again for the next
  // game.
  m_machine->GetNode().Destroy();
  m_hub->MoveSlot();
  Step();
}

void SlotScreenTest::RunToState(SlotState state) {
  ASSERT_TRUE(RunUntil([&] { return m_handler.current == state; }));
}

Ref<Node> SlotScreenTest::Part(const std::string& path) const {
  return m_hub->GetNode().Find("Canvas/" + path);
}

std::string SlotScreenTest::TextOf(const std::string& path) const {
  return Part(path)->Get<Text>()->GetText();
}

bool SlotScreenTest::IsUsable(const std::string& path) const {
  return Part(path)->Get<Control>()->IsUsable();
}

}  // namespace lumora
