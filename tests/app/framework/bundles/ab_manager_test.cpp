/*
 * Runs the bundle manager against a real HTTP server and checks loading, caching, progress,
 * unloading and error texts. The fixture's constructor writes source files, packs them, starts the
 * server and connects the transport; Initialize then points the project at that server before
 * bundles are loaded. The server answers on its own threads, so the list of downloads is guarded
 * by a mutex and the hold flag is atomic. Tests judge the cache by the bundle names requested
 * since TakeDownloads last emptied the list.
 */
#include "app/framework/bundles/ab_manager.h"

#include <gmock/gmock.h>

#include <atomic>
#include <mutex>

#include "app/framework/settings/project_info.h"
#include "platform/assets/archive.h"
#include "platform/base/crypto.h"
#include "platform/net/curl_transport.h"
#include "platform/render/picture.h"
#include "tests/support/listening.h"
#include "tests/support/platform_test.h"
#include "tools/packer/packer.h"

namespace lumora {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Packs a small content tree, and serves it over real HTTP. "game" needs "lounge", which needs
// "icons".
class ABManagerTest : public PlatformTest {
 protected:
  using Operation = ABManager::Operation;

  ABManagerTest() {
    Author("resources/Empty.json", "{}");
    Author("bundles/icons/Icons.json", R"({"cherry": "🍒", "bell": "🔔"})");
    Author("bundles/lounge/Badge.json", R"({"tag": "from the lounge"})");
    Author("bundles/lounge/bundle.json", R"({"dependencies": ["icons"]})");
    Author("bundles/lounge/scenes/Lounge.json", R"({"children": [{"name": "Carpet"}]})");
    Author("bundles/game/bundle.json", R"({"dependencies": ["lounge"]})");
    Author("bundles/game/Machine.json", R"({"extends": "Badge", "position": [3, 4]})");
    // Random bytes would not shrink even if packed with compression, so the transfer is large
    // enough to be seen half done.
    Author("bundles/large/noise.bin", crypto::RandomBytes(200'000));
    Pack();

    m_server.Get("/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
      Serve(request.matches[1], response);
    });
    m_url = m_listening.emplace(m_server).Url();
    Connect();
  }

  void TearDown() override {
    // A test that stops early at a failed assertion can leave the flag set, and the content
    // provider would then loop on its server thread without end.
    m_holdsSecondHalf = false;
    PlatformTest::TearDown();
  }

  // Changes the source tree alone; the server goes on serving the old bundles until Pack runs.
  void Author(const std::string& path, const std::string& text) {
    files::Write(m_sources.Path() + "/" + path, text);
  }
  void Pack() {
    PackContent(m_sources.Path(), m_packed, "test");
    // The packer has made the tree's own resources the built-in ones.
    PackedContent().LoadResources();
  }
  // Tests overwrite or remove the file at this path to make the server send damaged data or a 404.
  std::string Served(const std::string& bundle) { return m_packed.BundleFolder() + "/" + bundle; }

  void Serve(const std::string& path, httplib::Response& response) {
    {
      const std::scoped_lock lock(m_mutex);
      // Keeps the part after the last slash, so a path ending in Lumora_1/game is noted as "game";
      // a path without a slash is kept whole, since npos + 1 is 0. Requests that end in a 404 are
      // noted too.
      m_downloads.push_back(path.substr(path.rfind('/') + 1));
    }
    const auto bytes = files::Read(m_packed.ServerFolder() + "/" + path);
    response.status = bytes ? 200 : 404;
    if (!bytes) return;
    // The provider runs after Serve has returned, so it captures the bytes by value. The server
    // calls it again with a new offset until nothing is left.
    response.set_content_provider(
        bytes->size(), "application/zip", [this, bytes](size_t at, size_t left, auto& sink) {
          while (at > 0 && m_holdsSecondHalf) std::this_thread::sleep_for(1ms);
          // The first call sends half, rounded up, and the next call the rest: 5 bytes go out as 3
          // and 2. Rounding up also lets a file of one byte make progress at offset 0.
          return sink.write(bytes->data() + at, at == 0 ? (left + 1) / 2 : left);
        });
  }
  std::vector<std::string> TakeDownloads() {
    const std::scoped_lock lock(m_mutex);
    return std::exchange(m_downloads, {});
  }

  static void Connect() { Provide<HttpTransport>(MakeCurlTransport()); }
  static ABManager& Manager() { return ABManager::Instance(); }

  // The server works in real time while the test steps game time, so each check sleeps a
  // millisecond first; the comma operator then yields the condition. A timeout leaves just this
  // helper, so the calling test goes on after the failure.
  void WaitFor(const std::function<bool()>& condition) {
    constexpr double kPatienceInGameSeconds = 600;
    ASSERT_TRUE(RunUntil([&] { return std::this_thread::sleep_for(1ms), condition(); },
                         kPatienceInGameSeconds));
  }
  // Needs a non-null operation. Hands the same one back so that a call can be wrapped in an
  // expectation.
  Operation Finish(const Operation& operation) {
    WaitFor([&] { return operation->IsDone(); });
    return operation;
  }
  Operation Initialize(Callback<> callback = {}) {
    ProjectInfo::Instance()->cdnPath = m_url;
    return Finish(Manager().Initialize(*ProjectInfo::Instance(), std::move(callback)));
  }
  Operation Load(const std::string& bundle) { return Finish(Manager().LoadAssetBundle(bundle)); }
  // Plays a second start of the app on the cache the first one left. Earlier downloads are dropped
  // before Initialize, so the list begins with the manifest bundle of the new run.
  void RunAgain() {
    Restart();
    Connect();
    TakeDownloads();
    Initialize();
  }

  files::TemporaryFolder m_sources;
  files::TemporaryFolder m_output;
  // Takes the path of m_output, which must therefore be declared above it.
  PackedContent m_packed{m_output.Path()};
  std::mutex m_mutex;
  std::vector<std::string> m_downloads;
  std::atomic<bool> m_holdsSecondHalf = false;
  httplib::Server m_server;
  // Declared after the server, mutex, list and flag, so it is destroyed before them and no handler
  // outlives what it uses.
  std::optional<Listening> m_listening;
  std::string m_url;
};

TEST_F(ABManagerTest, LoadsABundleWithItsDependenciesAndHandsOutItsAssets) {
  bool initializedInCallback = false;
  Initialize({this, [&] { initializedInCallback = Manager().IsInitialized(); }});
  EXPECT_TRUE(initializedInCallback);
  EXPECT_EQ(ABManager::BaseURL(), m_url + "AssetBundles/Android/Lumora_1/");
  // A second call on an initialized manager returns null, so it is made directly; the fixture's
  // Initialize would dereference the result in Finish.
  EXPECT_EQ(Manager().Initialize(*ProjectInfo::Instance()), nullptr);

  const Operation load = Finish(Manager().LoadAssetBundle("game", "Machine", true));
  ASSERT_TRUE(load->IsSuccess()) << load->ErrorMessage();
  EXPECT_THAT(TakeDownloads(), UnorderedElementsAre("Lumora_1", "game", "lounge", "icons"));
  EXPECT_EQ(load->Name(), "'Machine' From 'game'");
  // Machine extends Badge, which lies in the lounge bundle, so the tag proves that a template is
  // found across bundles.
  EXPECT_EQ(load->GetAsset<Node>()->Tag(), "from the lounge");
  // The file gives the position [3, 4], but the object is handed out at the origin.
  EXPECT_EQ(Manager().GetSceneObject("game", "Machine")->LocalPosition(), Vec3(0));
  EXPECT_EQ(Manager().GetAsset<Picture>("icons", "Icons", "bell"), Picture::Parse("🔔"));
  EXPECT_FALSE(Manager().GetAsset<Picture>("icons", "Icons", "plum"));
  EXPECT_FALSE(Manager().GetSceneObject("game", "Absent"));

  EXPECT_TRUE(Finish(Manager().LoadScene("lounge", "Lounge"))->IsSuccess());
  EXPECT_TRUE(SceneGraph::Get().Find("Carpet"));
  EXPECT_TRUE(Finish(Manager().LoadScene("lounge", "Absent"))->IsError());
  EXPECT_THAT(TakeDownloads(), ElementsAre());

  // Unloading "game" leaves "icons" loaded. UnloadAssetBundleAll takes that too, yet keeps the
  // manifest bundle.
  Manager().UnloadAssetBundle("game", true, false);
  EXPECT_FALSE(Manager().GetLoadedAssetBundle("game"));
  EXPECT_TRUE(Manager().GetLoadedAssetBundle("icons"));
  Manager().UnloadAssetBundleAll(true);
  EXPECT_FALSE(Manager().GetLoadedAssetBundle("icons"));
  EXPECT_TRUE(Manager().GetLoadedAssetBundle("Lumora_1"));
}

TEST_F(ABManagerTest, EveryBundleOfTheGameLoadsAndComesFromTheCacheNextRun) {
  // Swaps the small test tree for the default packed content. Serve reads m_packed at each
  // request, so the running server follows, and no request is under way yet.
  m_packed = PackedContent();
  ASSERT_TRUE(Initialize()->IsSuccess());
  const std::vector<std::string> names = ABManager::RootManifest()->BundleNames();
  for (const std::string& name : names) EXPECT_EQ(Load(name)->ErrorMessage(), "") << name;

  RunAgain();
  for (const std::string& name : names) {
    EXPECT_TRUE(ABManager::IsVersionCached(name)) << name;
    EXPECT_TRUE(Load(name)->IsSuccess()) << name;
  }
  EXPECT_THAT(TakeDownloads(), ElementsAre(ABManager::ManifestBundleName()));
}

TEST_F(ABManagerTest, ReportsProgressAndSharesARunningOperation) {
  Initialize();
  // Half of the download is 0.5 when the bundle is all that is asked for. With an asset to load as
  // well, the same half counts for 0.375, three quarters of 0.5.
  for (const auto& [asset, halfWay] : {std::pair("", 0.5), std::pair("noise", 0.375)}) {
    m_holdsSecondHalf = true;
    const Operation load = Manager().LoadAssetBundle("large", asset, false);
    WaitFor([&] { return load->Progress() > halfWay - 0.001; });
    EXPECT_NEAR(load->Progress(), halfWay, 0.001);
    // A request for a bundle already under way gets the running operation, even if it names
    // another asset.
    EXPECT_EQ(Manager().LoadAssetBundle("large", "other", false), load);

    m_holdsSecondHalf = false;
    EXPECT_TRUE(Finish(load)->IsSuccess());
    // Without both the unload and the cleared cache, the next round would find the bundle locally
    // and have no download to hold.
    Manager().UnloadAssetBundle("large", true, false);
    ABManager::ClearCache();
  }
}

TEST_F(ABManagerTest, TwoRequestsOfOneFrameEndWithOneRecord) {
  Initialize();
  const Operation first = Manager().LoadAssetBundle("icons");
  const Operation second = Manager().LoadAssetBundle("icons");
  // Within one frame the operations are still separate, but both must end with the same bundle
  // record.
  EXPECT_NE(first, second);
  EXPECT_EQ(Finish(first)->LoadedBundle, Finish(second)->LoadedBundle);
  EXPECT_TRUE(second->LoadedBundle);
}

TEST_F(ABManagerTest, ALaterRunDownloadsOnlyWhatChangedOrWasCleared) {
  EXPECT_FALSE(ABManager::IsVersionCached("game"));
  Initialize();
  Load("game");
  const std::string oldIcons = ABManager::RootManifest()->Hash("icons");

  RunAgain();
  EXPECT_TRUE(ABManager::IsVersionCached("game"));
  EXPECT_TRUE(Load("game")->IsSuccess());
  EXPECT_THAT(TakeDownloads(), ElementsAre("Lumora_1"));

  const Signal cleared;
  Manager().OnClearCache.Subscribe(cleared);
  // From here "lounge" is missing from the cache and "icons" gets new content, while "game" stays
  // as it was. The next run must fetch the first two and the manifest, but not "game".
  EXPECT_TRUE(ABManager::ClearAllCachedVersions("lounge"));
  EXPECT_TRUE(cleared.IsSet());
  Author("bundles/icons/More.json", "{}");
  Pack();

  RunAgain();
  EXPECT_TRUE(Load("game")->IsSuccess());
  EXPECT_THAT(TakeDownloads(), UnorderedElementsAre("Lumora_1", "icons", "lounge"));
  // Fetching the new version has dropped the old one from the cache.
  EXPECT_FALSE(ABManager::IsVersionCached("icons", oldIcons));
}

TEST_F(ABManagerTest, SaysWhyALoadFailed) {
  EXPECT_EQ(Load("game")->ErrorMessage(), "Must be initialize");
  Initialize();
  EXPECT_EQ(Load("")->ErrorMessage(), "EmptyBundleName");
  EXPECT_EQ(Load("slot_0")->ErrorMessage(), "'slot_0' is not included in 'Lumora_1'");
  // The empty and the unknown name were refused without a request; the manifest is the sole
  // download.
  EXPECT_THAT(TakeDownloads(), ElementsAre("Lumora_1"));

  files::Write(Served("large"), "damaged");
  EXPECT_EQ(Load("large")->ErrorMessage(),
            "'large' Invalid assetBundle! ( " + ABManager::BaseURL() + "large )");
  // A damaged bundle must not be cached, so the load after the file's removal asks the server
  // again and gets its 404.
  EXPECT_FALSE(ABManager::IsVersionCached("large"));

  files::Remove(Served("large"));
  EXPECT_EQ(Load("large")->ErrorMessage(), "Http Error");

  Connect();  // Gives up the idle connections, which the server would wait for.
  m_listening.reset();
  EXPECT_EQ(Load("large")->ErrorMessage(), "Newtork Error");
}

TEST_F(ABManagerTest, AFailedDependencyFailsItsDependentUntilItIsBack) {
  Initialize();
  const std::string icons = files::Read(Served("icons")).value();
  files::Remove(Served("icons"));
  // The failure climbs two steps, from "icons" through "lounge" to "game". It is not remembered:
  // with the file back, the same load succeeds.
  EXPECT_EQ(Load("game")->ErrorMessage(), "Http Error");
  files::Write(Served("icons"), icons);
  EXPECT_TRUE(Load("game")->IsSuccess());
}

TEST_F(ABManagerTest, UnloadingFailsThoseWhoWait) {
  Initialize();
  m_holdsSecondHalf = true;
  const Operation game = Manager().LoadAssetBundle("game");
  const Operation large = Manager().LoadAssetBundle("large");
  // Gives both loads a few frames to get under way before their bundles are unloaded.
  Step(3);
  Manager().UnloadAssetBundle("icons", true, false);
  Manager().UnloadAssetBundle("large", true, false);
  // The unloaded bundle's own operation fails at once, with no further frame. "game", which waits
  // for "icons", ends later and names the bundle it lost.
  EXPECT_TRUE(large->IsDone() && large->IsError());
  m_holdsSecondHalf = false;
  EXPECT_EQ(Finish(game)->ErrorMessage(), "'icons' was unloaded");
}

TEST_F(ABManagerTest, AManifestBundleWithoutAManifestFailsAndCanBeRetried) {
  const std::string manifest = files::Read(Served("Lumora_1")).value();
  // A valid archive with the wrong content, so the failure comes from the missing manifest and not
  // from damaged data.
  files::Write(Served("Lumora_1"), Archive::Pack({{"Other.json", "{}"}}));
  EXPECT_THAT(Initialize()->ErrorMessage(), testing::StartsWith("'Lumora_1' Invalid assetBundle!"));
  EXPECT_FALSE(Manager().IsInitialized());

  files::Write(Served("Lumora_1"), manifest);
  EXPECT_TRUE(Initialize()->IsSuccess());
  EXPECT_TRUE(Manager().Contains("game"));
}

}  // namespace
}  // namespace lumora
