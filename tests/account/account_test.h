#pragma once

#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/net/user/user.h"
#include "platform/services/local/local_services.h"
#include "platform/services/local/local_store.h"
#include "sandbox/features/inbox.h"
#include "sandbox/features/vip.h"
#include "tests/support/client_test.h"
#include "tests/support/screenshot.h"

namespace lumora {

// The client in the lobby, with a store that sells without asking.
class AccountTest : public ClientTest {
 protected:
  void EnterLobby() {
    LogIn();
    RunFor(1);
    Local<LocalStore>().asksFirst = false;
  }

  static LMPopupManager& Popups() { return *Root().Popup; }
  static bool IsOpen(PopupType type) {
    const auto popup = Popups().GetPopup(type);
    return popup && popup->IsOpen();
  }
  [[nodiscard]] bool WaitForClose(PopupType type) {
    return RunUntil([type] { return !IsOpen(type); });
  }

  // Lets what is under way end. Then no spinner is left, and the counters show the ledger.
  void ExpectSettled() {
    RunFor(5);
    EXPECT_FALSE(IsOpen(PopupType::Loading));
    EXPECT_EQ(User::Me().Coin.Get(), m_server.GetBalance().coins);
    EXPECT_EQ(User::Me().Gem.Get(), m_server.GetBalance().gems);
  }
};

}  // namespace lumora
