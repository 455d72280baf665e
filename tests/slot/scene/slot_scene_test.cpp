/*
 * Implements the steps that the scene tests share: entering a game, spinning, changing the bet and
 * leaving. Each waits until the client has settled, so a test can compare balances right after it.
 * A failed ASSERT returns from the helper alone, and the calling test runs on.
 */
#include "tests/slot/scene/slot_scene_test.h"

#include "app/core/constants.h"
#include "app/core/effects/collect_effector.h"
#include "app/core/model/slot_info.h"
#include "app/net/user/user.h"

namespace lumora {

SlotSceneTest::SlotSceneTest() {
  m_server.settings.roundOneIn = 0;
  m_server.settings.sendAheadOneIn = 0;
  m_server.settings.onTrouble = [this](std::string_view line) { m_serverLog.emplace_back(line); };
}

void SlotSceneTest::EnterGame(int kind) {
  if (!Lumora::TryInstance()) LogIn();
  Root().LoadSlot(Listed(kind));
  Step();
  ASSERT_TRUE(WaitForScene(Constants::Scene::SLOT));
  ASSERT_TRUE(SlotScene::currentSlotMachine());
  Step(5);
}

void SlotSceneTest::Spin() {
  Press(Key::Space);
  // Without this check a refused spin would pass, because the game would already be at rest.
  ASSERT_TRUE(Machine().reelController()->IsSpin());
  RunToRest();
}

void SlotSceneTest::RunToRest() {
  // Idle states alone are not enough: a run may be unfinished, or coins may still be on their way
  // to the balance.
  const auto isAtRest = [] {
    return Machine().GetCurrentState() == SlotState::IdleState &&
           Scene().CurrentState() == SlotState::IdleState &&
           !Machine().reelController()->IsSpin() && !Model().HasUnfinishedRun() &&
           !Root().Effector->IsCollecting();
  };
  ASSERT_TRUE(RunUntil(isAtRest, 600));
}

void SlotSceneTest::RaiseBet() {
  const Coins bet = Machine().GetNextBet();
  // With an equal bet, the wait below would be over at once.
  ASSERT_NE(bet, Model().lineBet.Get());
  Machine().SetBet(bet);
  ASSERT_TRUE(RunUntil([bet] { return Model().lineBet.Get() == bet; }));
}

void SlotSceneTest::LeaveGame() {
  Press(Key::Escape);
  ASSERT_TRUE(WaitForScene(Constants::Scene::LOBBY));
}

Ref<SlotInfo> SlotSceneTest::Listed(int kind) {
  return SlotInfo::GetSlotInfo(JsonObject{{"slotID", kind}});
}

Coins SlotSceneTest::ShownCoins() { return User::Me().Coin.Get(); }

Json SlotSceneTest::LastSent(const std::string& proto) const {
  const std::vector<Json> sent = m_network.Sent(proto);
  // An empty Json when nothing was sent.
  return sent.empty() ? Json() : sent.back();
}

}  // namespace lumora
