#pragma once

#include "slot/app/scene/slot_scene.h"
#include "slot/engine/machine/slot_machine.h"
#include "tests/support/client_test.h"

namespace lumora {

// The whole client in game 4. The sandbox deals plain spins, one at a time, unless a test says
// otherwise.
class SlotSceneTest : public ClientTest {
 protected:
  static constexpr int kGame = 4;

  SlotSceneTest();

  // Logs in first, unless the client is running.
  void EnterGame(int kind = kGame);
  // Presses Space, and waits until the spin and all that it starts are over.
  void Spin();
  void RunToRest();
  void RaiseBet();
  void LeaveGame();

  // The game's entry in the catalogue, whether or not the lobby has listed it.
  static Ref<SlotInfo> Listed(int kind);
  static SlotScene& Scene() { return *SlotScene::Current(); }
  static SlotMachine& Machine() { return *SlotScene::currentSlotMachine(); }
  static BaseSlotModel& Model() { return *Machine().model; }
  static Coins ShownCoins();
  Coins BookedCoins() { return m_server.GetBalance().coins; }
  Json LastSent(const std::string& proto) const;

  std::vector<std::string> m_serverLog;
};

}  // namespace lumora
