/*
 * Follows asset bundles from download through hash check and cache to loaded templates, and covers
 * the manifest and picture downloads beside them. BundleTest replaces the HTTP transport with one
 * that counts requests and returns m_answer, so a test sets that answer, calls Fetch and looks at
 * the download, the request count or the files in the data folder. The last test leaves this
 * fixture out and reads the packed content itself.
 */
#include <gmock/gmock.h>

#include "platform/assets/archive.h"
#include "platform/assets/bundle_download.h"
#include "platform/assets/bundle_manifest.h"
#include "platform/assets/picture_download.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/device/host.h"
#include "platform/net/local_transport.h"
#include "platform/scene/clock.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const std::string kUrl = "https://cdn.example/bundles/game";

std::string HashOf(const std::string& bytes) { return ToHex(crypto::Sha256(bytes)); }

class BundleTest : public PlatformTest {
 protected:
  BundleTest() {
    Provide<HttpTransport>(std::make_unique<LocalTransport>([this](const HttpRequest&) {
      ++m_requests;
      return m_answer;
    }));
  }

  // A download isn't done when it starts, even if the cache has the bundle, and one frame
  // completes it. The caller gets the download back, failed or not.
  std::shared_ptr<BundleDownload> Fetch(BundleVersion version) {
    const auto download = BundleDownload::Start(kUrl, std::move(version));
    EXPECT_FALSE(download->IsDone());
    Step();
    EXPECT_TRUE(download->IsDone());
    return download;
  }

  // Packs and loads a bundle without any download. It stays loaded when the caller drops the
  // pointer, which the test of dependencies relies on.
  static std::shared_ptr<Bundle> Load(const std::string& name,
                                      const std::map<std::string, std::string>& entries) {
    const auto bundle = std::make_shared<Bundle>(name, Archive::Pack(entries));
    bundle->Load();
    return bundle;
  }

  static BundleCache& Cache() { return Service<BundleCache>(); }
  static std::vector<std::string> SavedFiles() {
    return files::ListFilesBelow(Service<Host>().DataFolder());
  }

  const std::string m_bytes = Archive::Pack({{"Thing.json", R"({"tag": "found"})"}});
  // Uses m_bytes, which therefore has to be declared before it.
  HttpResponse m_answer = HttpResponse::Answer(200, m_bytes);
  int m_requests = 0;
  // Declared before the capture that writes to it, so it is destroyed after the capture has gone.
  std::string m_log;
  LogCapture m_capture{[this](LogLevel, std::string_view line) { m_log += line; }};
};

TEST_F(BundleTest, IsDownloadedOnceForEachVersion) {
  // Each version is fetched twice. A hash or a number lets the second fetch come from the cache,
  // while an empty version goes to the server both times.
  const std::pair<BundleVersion, int> cases[] = {{HashOf(m_bytes), 1}, {3, 1}, {4, 1}, {{}, 2}};
  for (const auto& [version, requests] : cases) {
    m_requests = 0;
    Fetch(version);
    const auto bundle = Fetch(version)->GetBundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Name(), "game");
    EXPECT_EQ(bundle->Template("Thing")->Tag(), "found");
    EXPECT_EQ(m_requests, requests);
  }
  EXPECT_TRUE(Cache().ClearOtherVersions("game", HashOf(m_bytes)));
  EXPECT_THAT(SavedFiles(), ElementsAre("cache/bundles/game/" + HashOf(m_bytes)));
}

TEST_F(BundleTest, ABadAnswerIsRefusedAndNotCached) {
  const std::tuple<std::string, BundleVersion, std::string> cases[] = {
      {m_bytes, HashOf("other"), "hash"},
      {"", 1, "not a zip"},
      {m_bytes.substr(0, m_bytes.size() / 2), 1, "not a zip"},
      {Archive::Pack({{"../../out.json", "{}"}}), 1, "unsafe"},
      {Archive::Pack({{"bundle.json", "{"}}), 1, "bundle.json"},
  };
  for (const auto& [body, version, reason] : cases) {
    m_answer.body = body;
    const auto download = Fetch(version);
    EXPECT_FALSE(download->GetBundle());
    // The transfer itself went well, so neither flag may be set and only the error text tells what
    // is wrong.
    EXPECT_FALSE(download->IsNetworkError() || download->IsHttpError());
    EXPECT_THAT(download->Error(), testing::AllOf(HasSubstr(kUrl), HasSubstr(reason)));
  }
  // The body would make a valid bundle, but the status alone decides.
  m_answer = HttpResponse::Answer(404, m_bytes);
  EXPECT_TRUE(Fetch(1)->IsHttpError());
  m_answer = HttpResponse::Failure("down");
  EXPECT_TRUE(Fetch(1)->IsNetworkError());
  EXPECT_THAT(SavedFiles(), ElementsAre());
}

TEST_F(BundleTest, ADamagedEntryIsAFaultThatNamesIt) {
  std::string bytes = Archive::Pack({{"a.json", "{\"some\": \"text to damage\"}"}});
  // The first match is the name in front of the entry's data. Ten bytes on is past its six
  // characters, so the flipped bit falls into the data and not into the name.
  bytes[bytes.find("a.json") + 10] ^= 1;
  EXPECT_THAT([&] { Bundle("game", bytes).Document("a"); },
              testing::ThrowsMessage<Fault>(HasSubstr("game: the entry \"a.json\" is damaged")));
}

TEST_F(BundleTest, ADamagedCacheEntryIsDownloadedAgain) {
  // A sound but empty archive under the wrong hash: it opens well, so only checking the hash on
  // reading shows that it has to be fetched again.
  Cache().Store(kUrl, HashOf(m_bytes), Archive::Pack({}));
  EXPECT_TRUE(Fetch(HashOf(m_bytes))->GetBundle()->Has("Thing"));
  EXPECT_EQ(Cache().Read(kUrl, HashOf(m_bytes)), m_bytes);
}

TEST_F(BundleTest, NoNameLeadsOutOfTheCache) {
  // Decoded, these names hold "..", a slash, a backslash or a zero byte, or are empty. None of
  // them may leave a file behind.
  for (const char* name : {"%2e%2e", "a%2f..", "a%5c..%5cb", "a%00", ""})
    Cache().Store(std::string("https://cdn.example/x/") + name, 1, "bytes");
  // The version becomes part of the path as well, so it is held to the same rule.
  Cache().Store(kUrl, "../../../files/out", "bytes");
  EXPECT_THAT(SavedFiles(), ElementsAre());

  Cache().Store(kUrl, 1, "bytes");
  EXPECT_FALSE(Cache().ClearAllVersions(".."));
  EXPECT_TRUE(Cache().Has(kUrl, 1));
}

TEST_F(BundleTest, TheCacheDropsWhatWasUsedLongestAgo) {
  const auto wait = [](int seconds) {
    Calendar::Set(Calendar::UnixMilliseconds() + seconds * 1000);
  };
  // Room for two entries of ten bytes but not for three.
  Cache().SetMaxBytes(25);
  Cache().SetExpirySeconds(100);
  for (const int version : {1, 2}) {
    Cache().Store(kUrl, version, "ten bytes!");
    wait(10);
  }
  // Reading counts as use. When version 3 arrives at second 30, version 1 was last used at 20 and
  // version 2 at 10, so version 2 goes.
  Cache().Read(kUrl, 1);
  wait(10);
  Cache().Store(kUrl, 3, "ten bytes!");
  EXPECT_TRUE(Cache().Has(kUrl, 1));
  EXPECT_FALSE(Cache().Has(kUrl, 2));

  // At second 125 version 1 has been idle for 105 seconds and version 3 for 95, against a limit of
  // 100. The check with Has at second 30 didn't count as use.
  wait(95);
  EXPECT_FALSE(Cache().Has(kUrl, 1));
  EXPECT_TRUE(Cache().Has(kUrl, 3));
}

TEST_F(BundleTest, SeesItsDependenciesInEitherOrderOfLoading) {
  Load("early", {{"base.json", R"({"tag": "early"})"}});
  const auto game = Load("game", {{"bundle.json", R"({"dependencies": ["early", "late"]})"},
                                  {"x.json", R"({"extends": "base"})"},
                                  {"y.json", R"({"extends": "other"})"}});
  // Loaded after the bundle that needs it, which works because "extends" is resolved when the
  // template is asked for.
  Load("late", {{"other.json", R"({"tag": "late"})"}});
  EXPECT_EQ(game->Template("x")->Tag(), "early");
  EXPECT_EQ(game->Template("y")->Tag(), "late");
}

TEST_F(BundleTest, UnloadingTakesTheTemplatesOnlyWhenAsked) {
  for (const bool withTemplates : {true, false}) {
    auto bundle = Fetch({})->GetBundle();
    const Ref<Node> original = bundle->Template("Thing");
    const Ref<Node> copy = Instantiate(*original);
    // Gives up the test's own pointer in the same step, so that a template left behind has to
    // outlive its bundle. The copy made from it survives in both cases.
    std::exchange(bundle, nullptr)->Unload(withTemplates);
    EXPECT_EQ(!original, withTemplates);
    EXPECT_TRUE(copy);
  }
}

TEST_F(BundleTest, TheManifestListsIndirectDependenciesAndRefusesNonsense) {
  const auto read = [&](const std::string& text) {
    return BundleManifest::From(MakeLibrary({{"AssetBundleManifest.json", text}}));
  };
  // Builds the chain a, b, name, needs and reads it back from JSON, so the checks under test are
  // those of reading.
  const auto with = [&](const std::string& name, const std::string& hash,
                        const std::string& needs) {
    BundleManifest manifest;
    manifest.Add("a", HashOf("a"), {"b"});
    manifest.Add("b", HashOf("b"), {name});
    manifest.Add(name, hash, {needs});
    return read(manifest.ToJson().Dump());
  };
  // c needs a again, which closes a circle. The list still ends, leaves a itself out and puts c
  // before b, which depends on it.
  EXPECT_THAT(with("c", HashOf("c"), "a").value().AllDependencies("a"), ElementsAre("c", "b"));
  EXPECT_FALSE(with("../c", HashOf("c"), "a"));
  EXPECT_FALSE(with("c", "abcd", "a"));
  EXPECT_FALSE(with("c", HashOf("c"), "absent"));
  EXPECT_FALSE(read("{"));
  EXPECT_THAT(m_log, HasSubstr("AssetBundleManifest.json"));
}

TEST_F(BundleTest, APictureMayComeOverPlainHttpButMustBeOne) {
  const std::string url = "http://cdn.example/a.png";
  const std::string png = Picture::Emoji("🦊").EncodePng();
  // The whole picture must decode, and half of the same file must yield none.
  for (const std::string& body : {png, png.substr(0, png.size() / 2)}) {
    m_answer.body = body;
    const auto download = PictureDownload::Start(url);
    Step();
    EXPECT_EQ(static_cast<bool>(download->GetPicture()), body == png);
  }
  EXPECT_THAT(m_log, HasSubstr(url));
}

using PackedContentTest = PlatformTest;

TEST_F(PackedContentTest, EveryBundleOfTheManifestDownloadsWithItsHash) {
  const std::string base = std::string(kContentUrl) + "AssetBundles/Android/Lumora_1/";
  const auto fetch = [&](const std::string& name, BundleVersion version) {
    const auto download = BundleDownload::Start(base + name, std::move(version));
    Step();
    return download;
  };
  // The root bundle is fetched without a version, since the hashes of the others become known only
  // from the manifest inside it.
  const auto root = fetch("Lumora_1", {})->GetBundle();
  ASSERT_TRUE(root);
  const BundleManifest manifest = BundleManifest::From(*root).value();
  for (const std::string& name : manifest.BundleNames())
    EXPECT_EQ(fetch(name, manifest.Hash(name))->Error(), "");
  // Encoded slashes must not lead up out of the content folder to another file.
  EXPECT_TRUE(fetch("..%2f..%2f..%2f..%2fresources.zip", {})->IsHttpError());
}

}  // namespace
}  // namespace lumora
