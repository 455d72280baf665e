/*
 * Loads small scenes from files held in memory and watches the loader while it works and after it
 * ends. Request starts the loading routine without waiting for it, so a test can look at the state
 * in between; Finish then runs frames until the loader is done.
 */
#include "app/framework/scenes/scene_loader.h"

#include "app/framework/scenes/vesk_scene.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

class SceneLoaderTest : public PlatformTest {
 protected:
  SceneLoaderTest() {
    const std::string scene = R"({"components": {"VeskScene": {}}})";
    // "Missing" is named to the loader below but has no file here, so it passes the check of known
    // names and fails in the loading itself.
    Library::SetBuiltIn(FilesInMemory(
        {{"scenes/Login.json", scene}, {"scenes/Lobby.json", scene}, {"scenes/Slot.json", scene}}));
    Service<Scenes>().Load("Login");
    m_loader = Node::Create("Root").Add<SceneLoader>();
    // A single load destroys the nodes of the old scene, and the loader has to outlive that to
    // finish its routine.
    m_loader->GetNode().KeepAcrossScenes();
    m_loader->Initialize({"Login", "Lobby", "Slot", "Missing"});
  }

  void Request(std::string name, SceneMode mode = SceneMode::Single) {
    m_loader->StartRoutine(m_loader->LoadScene(std::move(name), mode));
  }
  void Finish() {
    ASSERT_TRUE(RunUntil([&] { return m_loader->IsDone(); }));
  }

  Ref<SceneLoader> m_loader;
};

TEST_F(SceneLoaderTest, ReplacesTheSceneAndIgnoresRequestsMeanwhile) {
  const Ref<VeskScene> login = VeskScene::runningScene();
  // The scene asked for is already the current one, so no loading starts.
  Request("Login");
  EXPECT_FALSE(m_loader->IsLoading());

  Request("Lobby");
  // Comes while Lobby is loading and is dropped, not queued: Lobby is where the loader ends.
  Request("Slot");
  // The lobby counts as current before its scene has replaced the old one, so login is still the
  // running scene here.
  ASSERT_TRUE(RunUntil(&VeskScene::IsLobby));
  EXPECT_EQ(VeskScene::runningScene(), login);
  EXPECT_LT(m_loader->Progress(), 0.9f);

  Finish();
  EXPECT_EQ(m_loader->Progress(), 1);
  EXPECT_EQ(SceneLoader::LastSceneName(), "Login");
  EXPECT_FALSE(login);
  EXPECT_EQ(VeskScene::GetScene<VeskScene>()->GetNode().SceneName(), "Lobby");
}

TEST_F(SceneLoaderTest, AnAddedSceneBecomesActiveAndRunsItsSteps) {
  const Ref<VeskScene> login = VeskScene::runningScene();
  login->StartScene();
  Request("Lobby", SceneMode::Additive);
  Finish();
  EXPECT_TRUE(login);
  EXPECT_EQ(Service<Scenes>().ActiveName(), "Lobby");
  // The login scene had finished its start, but the newly added scene resets this until its own
  // StartScene.
  EXPECT_FALSE(VeskScene::IsDoneLoadScene());

  const auto preparation = VeskScene::runningScene()->PrepareScene();
  EXPECT_FALSE(preparation->IsDone());
  Step();
  EXPECT_TRUE(preparation->IsSuccess());
  VeskScene::runningScene()->StartScene();
  EXPECT_TRUE(VeskScene::IsDoneLoadScene());
}

TEST_F(SceneLoaderTest, ReportsScenesThatCannotBeLoaded) {
  // Names are matched with their case, so "lobby" is not the known "Lobby".
  Request("lobby");
  Finish();
  EXPECT_TRUE(m_loader->ErrorMessage().starts_with("[SceneLoader] 포합되지 않은 씬을"));

  Request("Missing");
  Finish();
  EXPECT_EQ(m_loader->ErrorMessage(), "can not found Scene 'Missing'. Scene must be exist");
  EXPECT_FALSE(m_loader->IsLoading());
  // After a failed load the old scene is still the current one.
  EXPECT_EQ(SceneLoader::CurrentSceneName(), "Login");
}

}  // namespace
}  // namespace lumora
