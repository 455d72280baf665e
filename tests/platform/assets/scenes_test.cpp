/*
 * Drives scene loading, swapping and unloading and judges them by a diary of component callbacks.
 * Scenes come from library files held in memory; the witness component in them writes a line with
 * its node's path for create, start and destroy into a shared Diary service. The fixture loads
 * Login, steps and clears the diary, so a test reads just the lines its own loads cause.
 */
#include "platform/assets/scenes.h"

#include <gmock/gmock.h>

#include "platform/scene/scene_graph.h"
#include "platform/templates/binder.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

struct Diary {
  std::vector<std::string> lines;
};

class SceneWitness final : public Component {
  void OnCreate() override {
    Note("create");
    // A node marked this way outlives its scene, which is why Login's Root never appears among the
    // destroy lines expected below.
    if (GetNode().Tag() == "lasting") GetNode().KeepAcrossScenes();
  }
  void OnStart() override { Note("start"); }
  void OnDestroy() override { Note("destroy"); }
  void Note(const std::string& what) {
    Service<Diary>().lines.push_back(what + " " + GetNode().Path());
  }
};
LUMORA_COMPONENT(SceneWitness);

class ScenesTest : public PlatformTest {
 protected:
  ScenesTest() {
    Library::SetBuiltIn(FilesInMemory({
        {"scenes/Login.json", R"({"children": [
            {"name": "Root", "tag": "lasting", "components": {"SceneWitness": {}}},
            {"name": "Form", "components": {"SceneWitness": {}}}]})"},
        {"scenes/Lobby.json", R"({"components": {"SceneWitness": {}}})"},
        {"scenes/Broken.json", R"({"components": {"Unheard": {}}})"},
    }));
    m_scenes.Load("Login");
    Step();
    // Cleared after the step, so that the lines of Login's own start don't mix with those a test
    // expects.
    m_diary.clear();
  }

  Scenes& m_scenes = Service<Scenes>();
  std::vector<std::string>& m_diary = Service<Diary>().lines;
};

TEST_F(ScenesTest, ASingleLoadWaitsForLeaveAndThenReplacesTheOldScene) {
  const auto load = m_scenes.LoadAsync("Lobby");
  load->AllowActivation(false);
  EXPECT_LT(load->Progress(), 0.9f);
  Step(10);
  // While activation is held back, progress stops at 0.9 and the old scene stays whole, hence the
  // empty diary.
  EXPECT_EQ(load->Progress(), 0.9f);
  EXPECT_THAT(m_diary, ElementsAre());

  load->AllowActivation(true);
  ASSERT_TRUE(RunUntil([&] { return load->IsDone(); }));
  EXPECT_THAT(m_diary, ElementsAre("destroy Form", "create Lobby", "start Lobby"));
  EXPECT_EQ(m_scenes.ActiveName(), "Lobby");
  EXPECT_FALSE(m_scenes.IsLoaded("Login"));
}

TEST_F(ScenesTest, AnAdditiveSceneJoinsAndOutlivesTheFirst) {
  const auto load = m_scenes.LoadAsync("Lobby", SceneMode::Additive);
  ASSERT_TRUE(RunUntil([&] { return load->IsDone(); }));
  EXPECT_EQ(m_scenes.ActiveName(), "Login");
  // The new node joins the active scene, still Login despite the additive load, so unloading Login
  // destroys it and the Ref turns false.
  const Ref<Node> madeInLogin = Node::Create("Extra");

  EXPECT_TRUE(m_scenes.Unload(m_scenes.ActiveName()));
  Step();
  EXPECT_THAT(m_diary, ElementsAre("create Lobby", "start Lobby", "destroy Form"));
  EXPECT_FALSE(madeInLogin);
  EXPECT_EQ(m_scenes.ActiveName(), "Lobby");
}

TEST_F(ScenesTest, LoadsFromABundleThatIsDroppedMeanwhile) {
  // The test keeps no pointer to this library: its own hold ends with the statement, so the load
  // must keep alive whatever it still has to read.
  const auto load = m_scenes.LoadAsync(
      std::make_shared<Library>(
          "game", FilesInMemory({{"scenes/Bonus.json", R"({"children": [{"name": "Wheel"}]})"}})),
      "Bonus");
  ASSERT_TRUE(RunUntil([&] { return load->IsDone(); }));
  EXPECT_EQ(SceneGraph::Get().Find("Wheel")->SceneName(), "Bonus");
}

TEST_F(ScenesTest, AMissingOrMalformedSceneGivesNoLoad) {
  EXPECT_FALSE(m_scenes.LoadAsync("Absent"));
  EXPECT_FALSE(m_scenes.LoadAsync("Broken"));
  // Both loads give null, but only the scene that exists and fails to build reports a fault, which
  // names its file.
  EXPECT_THAT(TakeFaults(), ElementsAre(testing::HasSubstr("scenes/Broken.json")));
  EXPECT_TRUE(m_scenes.IsLoaded("Login"));
}

}  // namespace
}  // namespace lumora
