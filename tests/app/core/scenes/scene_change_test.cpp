/*
 * Follows a change of scene from the leave calls through the loading screen to the start of the
 * next scene. The lobby and slot templates are replaced by a component that writes each lifecycle
 * call to a shared list, and the challenge template is withheld to force a failure. Tests take the
 * list after each step and compare its exact order.
 */
#include <gmock/gmock.h>

#include "app/core/model/lm_model.h"
#include "app/core/model/slot_info.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/scenes/loading_screen.h"
#include "app/core/scenes/slot_host.h"
#include "app/framework/scenes/scene_loader.h"
#include "app/framework/scenes/vesk_scene.h"
#include "platform/assets/archive.h"
#include "platform/assets/packed_content.h"
#include "platform/base/log.h"
#include "platform/device/launch_options.h"
#include "platform/render/picture.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "tests/support/client_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using testing::ElementsAre;

// A type of its own gives the list its own Service entry, which the recording scenes and the
// fixture share.
struct Calls : std::vector<std::string> {};

// Stands for the scenes of the layers above.
class RecordingScene final : public VeskScene, public SlotHost {
 public:
  void StartScene() override { Note("start"); }
  void SceneLoadingComplete() override { Note("complete"); }
  void LeaveScene() override { Note("leave"); }
  void ClearScene() override { Note("clear"); }
  void RequestSlotLeave() override { Note("request leave"); }
  Ref<SlotMachine> RunningMachine() const override { return nullptr; }
  std::shared_ptr<WaitForScene> MoveSlot() override {
    Note("move");
    return PrepareScene();
  }

 private:
  // The node's name tells the scenes apart, giving entries such as "Lobby start".
  void Note(const char* call) { Service<Calls>().push_back(GetNode().Name() + " " + call); }
};
LUMORA_COMPONENT(RecordingScene);

// The built-in resources, but with recording scenes and no challenge scene.
class WithRecordingScenes final : public FileSource {
 public:
  // Going through Read keeps the answer in step with the replaced and withheld paths.
  bool Has(const std::string& path) const override { return Read(path).has_value(); }
  std::vector<std::string> List() const override { return m_packed->List(); }
  std::optional<std::string> Read(const std::string& path) const override {
    if (path == "scenes/Challenge.json") return std::nullopt;
    if (path == "scenes/Lobby.json" || path == "scenes/Slot.json")
      return R"({"components": {"RecordingScene": {}}})";
    return m_packed->Read(path);
  }

 private:
  std::unique_ptr<FileSource> m_packed =
      std::make_unique<Archive>("resources", files::Read(PackedContent().ResourcesFile()).value());
};

class SceneChangeTest : public ClientTest {
 protected:
  // GoogleTest constructs the fixture before calling SetUp, so the replaced resources are in place
  // before the test launches anything.
  SceneChangeTest() { Library::SetBuiltIn(std::make_unique<WithRecordingScenes>()); }

  // Taking the list also empties it, so each check sees only the calls since the last one.
  static Calls TakeCalls() { return std::exchange(Service<Calls>(), {}); }
  static Ref<SlotInfo> Listed(int id) { return SlotInfo::GetSlotInfo(JsonObject{{"slotID", id}}); }
};

TEST_F(SceneChangeTest, LeavesOneSceneAndStartsTheNextBehindTheLoadingScreen) {
  LogIn();
  EXPECT_THAT(TakeCalls(), ElementsAre("Lobby start", "Lobby complete"));
  // Neither a change to the scene already shown nor one to an unknown game may start.
  EXPECT_FALSE(Root().LoadLobby().IsRunning());
  EXPECT_FALSE(Root().LoadSlot(9999).IsRunning());

  Root().Model->PopupList.push_back({.popupType = "alert"});
  m_network.Disturb("user/inbox", Trouble::Silence);
  const RequestPtr unanswered = Requests().QueryInbox();
  m_network.Delay("slot_04_loading.png", 2);
  ASSERT_TRUE(Root().LoadSlot(Listed(4)).IsRunning());
  // One change is under way, so a second is turned down and game 4 stays the target.
  EXPECT_FALSE(Root().LoadSlot(Listed(5)).IsRunning());
  // The picture takes 2 seconds. At 1.9 the bar still stands at 0.3 and the lobby is still the
  // current scene.
  RunFor(1.9);
  EXPECT_FLOAT_EQ(Root().LoadingScreen->ProgressBarValue(), 0.3f);
  EXPECT_EQ(SceneLoader::CurrentSceneName(), "Lobby");
  RunFor(1.2);
  Shot("loading_slot");

  ASSERT_TRUE(WaitForScene("Slot"));
  EXPECT_THAT(TakeCalls(),
              ElementsAre("Lobby leave", "Lobby clear", "Slot start", "Slot complete"));
  EXPECT_EQ(Root().CurrentSlotID(), 4);
  EXPECT_TRUE(Root().Model->PopupList.empty());
  // Changing the scene gives up the inbox query that was still open, and the popup queued for the
  // lobby is gone too.
  EXPECT_TRUE(unanswered->IsAbandoned());

  Root().LoadLobby();
  // The repeated call must not add a second round of calls to the list checked below.
  Root().LoadLobby();
  RunFor(0.9);
  Shot("loading_common");
  EXPECT_TRUE(FindText("CASINO SLOTS"));
  ASSERT_TRUE(WaitForScene("Lobby"));
  EXPECT_THAT(TakeCalls(),
              ElementsAre("Slot leave", "Slot clear", "Lobby start", "Lobby complete"));
}

TEST_F(SceneChangeTest, MovesBetweenGamesWithoutLoadingAScene) {
  Service<LaunchOptions>().slotKind = 4;
  Launch();
  ASSERT_TRUE(WaitForScene("Slot"));
  const Ref<VeskScene> scene = VeskScene::runningScene();
  TakeCalls();

  // The loading picture for game 5 never arrives, and the move has to finish without it.
  m_network.Disturb("slot_05_loading.png", Trouble::Unreachable, TestNetwork::kAlways);
  VeskScene::SetCurrentSlotID(5);
  Root().LoadSlot(Listed(5));
  ASSERT_TRUE(WaitForScene("Slot"));
  EXPECT_THAT(TakeCalls(), ElementsAre("Slot request leave", "Slot leave", "Slot clear",
                                       "Slot move", "Slot start", "Slot complete"));
  // The reference still holds, so the same scene object served both games: it was cleared, moved
  // and started again.
  EXPECT_TRUE(scene);
  EXPECT_EQ(Clock::TargetFrameRate(), 60);
}

TEST_F(SceneChangeTest, ASceneThatCannotBeLoadedLeadsBackThroughTheLogin) {
  // The failed load writes to the log; the capture swallows that for as long as this object lives.
  const LogCapture quiet([](LogLevel, std::string_view) {});
  LogIn();
  Root().LoadChallenge();
  ClickText("RECONNECT");
  ASSERT_TRUE(WaitForText("Welcome"));
  ASSERT_TRUE(WaitForScene("Lobby"));
  // The lobby is left and cleared before the failure shows, so there is no scene to fall back to
  // and the login has to start a new one.
  EXPECT_THAT(TakeCalls(), ElementsAre("Lobby start", "Lobby complete", "Lobby leave",
                                       "Lobby clear", "Lobby start", "Lobby complete"));
}

}  // namespace
}  // namespace lumora
