/*
 * Gives lobby tests a way into a quiet lobby and short access to its scene, model and parts.
 * EnterLobby has to come first, or the test must wait for the scene itself, because the helpers
 * dereference the current LobbyScene unchecked.
 */
#pragma once

#include <gmock/gmock.h>

#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "lobby/scene/lobby_scene.h"
#include "platform/device/host.h"
#include "platform/ui/text.h"
#include "tests/support/client_test.h"

namespace lumora {

class LobbyTest : public ClientTest {
 protected:
  // With no popup of the server's in the way.
  void EnterLobby() {
    Launch();
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(VeskScene::GetScene<LobbyScene>()); }));
    ASSERT_TRUE(WaitForScene("Lobby"));
    // The queue goes before the open popups, so that closing one cannot bring up the next. The
    // pair of waits lets late ones open and closing ones finish.
    Root().Popup->ClearQueue();
    RunFor(1);
    Root().Popup->CloseAll();
    RunFor(1);
    Service<Host>().onOpenUrl.Subscribe(&Root(),
                                        [this](const std::string& url) { m_openedUrl = url; });
  }

  static LobbyScene& Lobby() { return *VeskScene::GetScene<LobbyScene>(); }
  static LMModel& Model() { return *Root().Model; }
  static Ref<Node> Part(const std::string& path) { return Lobby().GetNode().Find(path); }
  // The path must lead to a node with a Text; neither is checked.
  static std::string TextOf(const std::string& path) { return Part(path)->Get<Text>()->GetText(); }
  template <class T>
  static std::vector<Ref<T>> All(Inactive inactive = Inactive::Skip) {
    // Skips inactive nodes unless told otherwise, so an empty result may mean hidden and not
    // absent.
    return Lobby().GetNode().GetAllInChildren<T>(inactive);
  }

  std::string m_openedUrl;
};

}  // namespace lumora
