/*
 * Runs the whole client for a test: starts or restarts it against the sandbox, waits for scenes
 * and texts, and clicks buttons by their labels. Waiting goes through `RunUntil`, which steps
 * frames until the condition holds or the limit passes. Finding a text asks only that it is
 * visible, while clicking also needs a point where its button can be hit.
 */
#include "tests/support/client_test.h"

#include "app/core/constants.h"
#include "platform/assets/scenes.h"
#include "platform/device/launch_options.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_graph.h"
#include "platform/ui/button.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/text.h"
#include "tests/support/shown_scene.h"

namespace lumora {
namespace {

// Matches any part of a text, with case: "OK" also finds "BROKEN".
std::vector<Ref<Node>> VisibleTexts(std::string_view part) {
  std::vector<Ref<Node>> found;
  for (const Ref<Text>& text : SceneGraph::Get().FindAll<Text>()) {
    if (text->GetText().find(part) != std::string::npos && IsVisible(*text))
      found.emplace_back(text->GetNode());
  }
  return found;
}

// Passes over labels outside a control and buttons that cannot be hit, so a covered button does
// not hide a usable one with the same label.
Ref<Node> ClickableWith(std::string_view part) {
  for (const Ref<Node>& label : VisibleTexts(part)) {
    const Ref<Control> control = label->GetInParents<Control>();
    if (control && FindClickPoint(control->GetNode())) return control->GetNode();
  }
  return nullptr;
}

}  // namespace

// The sandbox reads the simulated calendar, so client and server agree on the time when a test
// moves it.
ClientTest::ClientTest() { m_server.settings.clock = Calendar::UnixMilliseconds; }

void ClientTest::Launch() {
  // `exchange` gives back the old value. The first launch skips this block because the fixture's
  // constructor has already begun a run.
  if (std::exchange(m_hasLaunched, true)) {
    // `Restart` sets the calendar to its fixed start, so the time reached is saved and put back.
    const int64_t now = Calendar::UnixMilliseconds();
    Restart();
    Calendar::Set(now);
  }
  Service<LaunchOptions>().serverUrl = m_server.settings.url;
  // Replaces the transport that `Restart` provides, so it is needed on each launch, and before the
  // first scene loads.
  Provide<HttpTransport>(m_network.Connect());
  Service<Scenes>().Load(Constants::Scene::LOGIN);
  Step();
}

void ClientTest::LogIn() {
  Launch();
  ASSERT_TRUE(WaitForScene(Constants::Scene::LOBBY));
}

void ClientTest::HideLobby() {
  for (const Ref<Component>& component : SceneGraph::Get().FindAll<Component>()) {
    Node& root = component->GetNode().Root();
    if (root.SceneName() != Constants::Scene::LOBBY) continue;
    root.SetActive(false);
    // A hidden top bar would still follow the player, and claim level-ups.
    for (Node* child : root.Children()) child->Destroy();
  }
}

bool ClientTest::WaitForScene(std::string_view name) {
  return RunUntil([name] { return IsSceneShown(name); });
}

Ref<Node> ClientTest::FindText(std::string_view part) {
  const std::vector<Ref<Node>> found = VisibleTexts(part);
  return found.empty() ? nullptr : found.front();
}

bool ClientTest::WaitForText(std::string_view part, double limit) {
  return RunUntil([part] { return static_cast<bool>(FindText(part)); }, limit);
}

void ClientTest::ClickText(std::string_view part) {
  ASSERT_TRUE(RunUntil([part] { return static_cast<bool>(ClickableWith(part)); }))
      << "no button \"" << part << "\" can be clicked";
  // `RunUntil` takes no step after its condition holds, so this second lookup sees the same frame.
  Click(ClickableWith(part));
}

}  // namespace lumora
