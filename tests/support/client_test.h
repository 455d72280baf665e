#pragma once

#include <string_view>

#include "app/core/lumora.h"
#include "app/core/requests/lm_http.h"
#include "tests/support/json_printing.h"
#include "tests/support/test_network.h"
#include "tests/support/ui_test.h"

namespace lumora {

// The whole client, headless, against a sandbox in the same process.
//
//   m_server.settings.newcomer = sandbox::Newcomer::New;
//   LogIn();
//   m_network.Disturb("user/inbox", Trouble::LostReply);
//   ClickText("COLLECT");
//   EXPECT_TRUE(WaitForText("THANK YOU"));
class ClientTest : public UiTest {
 protected:
  using Trouble = TestNetwork::Trouble;

  ClientTest();

  // Starts the client with its first scene. One that is running is killed first; its data folder,
  // the server and the calendar go on.
  void Launch();
  // Launches it, and fails the test unless the lobby starts.
  void LogIn();
  // Clears the screen for a test that builds its own.
  static void HideLobby();
  // False unless that scene comes to be started, with no loading screen or login scene over it.
  [[nodiscard]] bool WaitForScene(std::string_view name);
  // Steps until the operation has ended, and gives it back; fails the test if it never does.
  template <class Operation>
  std::shared_ptr<Operation> Await(std::shared_ptr<Operation> operation) {
    EXPECT_TRUE(RunUntil([&] { return operation->IsDone(); }));
    return operation;
  }

  // The node of a visible text that contains `part`, or none. It may be covered.
  static Ref<Node> FindText(std::string_view part);
  [[nodiscard]] bool WaitForText(std::string_view part, double limit = 60);
  // Waits until a button with such a label can be clicked, and clicks it.
  void ClickText(std::string_view part);

  static Lumora& Root() { return Lumora::Instance(); }
  static LMHTTP& Requests() { return LMHTTP::Instance(); }

  sandbox::Sandbox m_server;
  TestNetwork m_network{m_server};

 private:
  bool m_hasLaunched = false;
};

}  // namespace lumora
