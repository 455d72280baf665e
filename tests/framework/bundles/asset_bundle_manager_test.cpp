/*
 * Checks how bundles are registered, searched, downloaded and unloaded through the one shared
 * registry. Some tests register a bundle directly from a list of files, while the last serves a
 * packed one from a temporary folder and counts the requests. Lookups can answer at once or
 * through a callback, and Outcome turns such a callback into a plain result.
 */
#include "platform/net/local_transport.h"
#include "tests/support/framework_test.h"

namespace lumora {
namespace {

class BundleRegistry : public FrameworkTest {
 protected:
  static AssetBundleManager& Registry() { return AssetBundleManager::Instance(); }

  // What the call reports.
  bool Outcome(const std::function<void(Callback<bool>)>& call) {
    // Empty until the call answers, which tells a reported failure from no answer at all. Without
    // an answer within 1 second the test fails and the result is false.
    std::optional<bool> outcome;
    call({this, [&](bool success) { outcome = success; }});
    EXPECT_TRUE(RunUntil([&] { return outcome.has_value(); }, 1));
    return outcome.value_or(false);
  }
};

TEST_F(BundleRegistry, FindsAssetsByShortNameInAnyCase) {
  // The short name leaves out the folder and everything from the first dot, so the first two files
  // are both popup_one in lower case, and the one listed first wins.
  RegisterBundle("game", {{"a/Popup_One.x.json", R"({"tag": "first"})"},
                          {"b/popup_one.json", R"({"tag": "second"})"},
                          {"sheet.json", R"([{"name": "cherry", "picture": "🍒"}])"}});
  Node& parent = Node::Create("Parent");
  EXPECT_EQ(Registry().GetSceneObject("game", "POPUP_one", parent)->Tag(), "first");
  EXPECT_EQ(parent.ChildCount(), 1);
  // A node as the third argument becomes the parent, while a bool says whether the new object is
  // active.
  EXPECT_FALSE(Registry().GetSceneObject("game", "popup_one", false)->IsActiveInScene());
  EXPECT_FALSE(Registry().GetSceneObject("game", "other"));
  EXPECT_TRUE(Registry().GetMultipleSprite("game", "Sheet", "cherry"));
  EXPECT_FALSE(Registry().GetMultipleSprite("game", "Sheet", "plum"));
  // An unknown name gives an empty result, but an index past the end throws; the sheet has only
  // index 0.
  EXPECT_THROW(Registry().GetMultipleSprite("game", "Sheet", 1), std::out_of_range);

  // A name can be registered only once, and the refused attempt leaves the loaded bundle in place.
  EXPECT_THROW(RegisterBundle("game", {{"x.json", "{}"}}), std::invalid_argument);
  EXPECT_TRUE(Registry().WasAssetbundleLoaded("game", 1));
  EXPECT_FALSE(Registry().WasAssetbundleLoaded("game", 2));
  Registry().Unload("game");
  EXPECT_FALSE(Registry().GetSceneObject("game", "popup_one"));
}

TEST_F(BundleRegistry, AnAsynchronousLookupAlwaysAnswers) {
  RegisterBundle("game", {{"Thing.json", "{}"}});
  std::vector<bool> found;
  for (const char* name : {"Thing", "Missing"}) {
    Registry().GetSceneObjectAsync(
        "game", name, {this, [&](Ref<Node> node) { found.push_back(static_cast<bool>(node)); }});
  }
  // No answer may arrive inside the call itself. Both come with the next step, in the order of
  // asking, and the missing asset gets an empty node.
  EXPECT_TRUE(found.empty());
  Step();
  EXPECT_EQ(found, (std::vector{true, false}));
}

TEST_F(BundleRegistry, DownloadsOnceAndLoadsOnlyWhatIsCached) {
  const files::TemporaryFolder served;
  files::Write(served.Path() + "/game", Archive::Pack({{"Thing.json", "{}"}}));
  int requests = 0;
  Provide<HttpTransport>(std::make_unique<LocalTransport>([&](const HttpRequest& request) {
    ++requests;
    return ServeFolder(served.Path())(request);
  }));
  const std::string url = std::string(kContentUrl) + "game";
  const auto load = [&](auto done) { Registry().Load(url, "game", 3, "", done); };
  const auto download = [&](auto done) { Registry().DownloadAndLoad(url, "game", 3, "", done); };

  EXPECT_FALSE(Outcome(load));
  EXPECT_TRUE(Outcome(download));
  EXPECT_TRUE(Outcome(download));
  // Takes the bundle out of memory but not out of the cache, so the next load works without a
  // download.
  Registry().UnloadAll();
  EXPECT_TRUE(Outcome(load));
  EXPECT_TRUE(Registry().GetSceneObject("game", "Thing"));
  // Of the four calls above only the first download went to the server: Load does not ask it, and
  // the second download found the bundle already there.
  EXPECT_EQ(requests, 1);
  // The folder holds no file of that name, and the failure still has to be reported.
  EXPECT_FALSE(
      Outcome([&](auto done) { Registry().DownloadAndLoad(url + "2", "gone", 1, "", done); }));
}

}  // namespace
}  // namespace lumora
