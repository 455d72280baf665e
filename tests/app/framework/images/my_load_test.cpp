/*
 * Checks the picture loader and the image component on top of it against a local transport, which
 * answers each request after three frames with a picture made for its URL. Pictures are told apart
 * by width, and the count of downloads shows whether one came from the network or from memory or a
 * file. ClearAllRemoteObject empties the memory, so that the next fetch has to use the files.
 */
#include "app/framework/images/my_load.h"

#include "app/framework/images/web_image.h"
#include "platform/device/host.h"
#include "platform/net/local_transport.h"
#include "platform/ui/image.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

// Two pictures of one file name, told apart by their widths.
constexpr char kNarrow[] = "https://content.example/narrow/icon.png";
constexpr char kWide[] = "https://content.example/wide/icon.png";
constexpr char kMissing[] = "https://content.example/missing.png";
// Keeps requests under way for a few frames, so a test can destroy or redirect an image in the
// meantime.
constexpr int kLatencyFrames = 3;

class MyLoadTest : public PlatformTest {
 protected:
  MyLoadTest() {
    Provide<HttpTransport>(std::make_unique<LocalTransport>(
        [this](const HttpRequest& request) {
          // Counted before the answer is chosen, so failed requests count as well.
          ++m_downloads;
          if (request.url == kMissing) return HttpResponse::Answer(404, "");
          const JsonArray size{request.url == kWide ? 40 : 10, 10};
          return HttpResponse::Answer(
              200, Picture::Parse(JsonObject{{"panel", "#ff0000"}, {"size", size}}).EncodePng());
        },
        kLatencyFrames));
    Node::Create("MyLoad").Add<MyLoad>();
  }

  // The width of the picture, or 0.
  float Fetch(const std::string& url, bool useCache = true) {
    const auto request = MyLoad::Get(url, {}, useCache);
    EXPECT_TRUE(RunUntil([&] { return request->IsDone(); }));
    return request->Texture().Size().x;
  }
  static std::string Folder() { return Service<Host>().PersistentDataFolder() + "/Images/"; }
  WebImage& MakeWebImage() {
    return *Build(R"({"components": {"Image": {}, "WebImage": {"_useNativeSize": true}}})")
                .Get<WebImage>();
  }

  int m_downloads = 0;
};

TEST_F(MyLoadTest, KeepsEachUrlInMemoryAndInAFileOfItsOwn) {
  EXPECT_EQ(Fetch(kNarrow), 10);
  EXPECT_EQ(Fetch(kWide), 40);
  // Succeeds without a frame in between: the picture is in memory, which serves even a request
  // made without the cache.
  EXPECT_TRUE(MyLoad::Get(kWide, {}, false)->IsSuccess());

  MyLoad::ClearAllRemoteObject();
  EXPECT_EQ(Fetch(kNarrow), 10);
  EXPECT_EQ(Fetch(kWide), 40);
  // Both pictures came from files after the memory was cleared. Their equal file names did not
  // make one overwrite the other.
  EXPECT_EQ(m_downloads, 2);

  EXPECT_TRUE(MyLoad::SetImageCacheVersion(2));
  MyLoad::ClearAllRemoteObject();
  EXPECT_EQ(Fetch(kWide, false), 40);
  EXPECT_EQ(m_downloads, 3);
  // The new cache version has emptied the folder, and a fetch without the cache writes no file.
  EXPECT_TRUE(files::ListFiles(Folder()).empty());
}

TEST_F(MyLoadTest, FetchesACorruptFileAgain) {
  Fetch(kWide);
  // After a single fetch the folder holds one file, so the first is the right one.
  files::Write(Folder() + files::ListFiles(Folder()).at(0), "no picture");
  MyLoad::ClearAllRemoteObject();
  EXPECT_EQ(Fetch(kWide), 40);
  EXPECT_EQ(m_downloads, 2);
  // The second download has also replaced the corrupt file with a readable one.
  EXPECT_TRUE(MyLoad::GetLocalCache(kWide));
}

TEST_F(MyLoadTest, SaysWhyThereIsNoPicture) {
  EXPECT_EQ(MyLoad::Get("")->ErrorMessage(), "Url is null");
  const auto missing = MyLoad::Get(kMissing);
  WebImage& image = MakeWebImage();
  // This request belongs to the image, which is destroyed before the answer arrives. The request
  // then fails, but the picture is still saved to its file.
  const auto orphan = MyLoad::Get(image, kWide);
  image.GetNode().Destroy();
  RunFor(1);
  EXPECT_EQ(missing->ErrorMessage(), "N/A");
  EXPECT_EQ(orphan->ErrorMessage(), "N/A");
  EXPECT_TRUE(MyLoad::GetLocalCache(kWide));
}

TEST_F(MyLoadTest, AWebImageShowsItsLatestPictureAndAlwaysCallsBack) {
  WebImage& image = MakeWebImage();
  std::vector<float> widths;
  const Callback<const Picture&> note{
      this, [&](const Picture& picture) { widths.push_back(picture.Size().x); }};
  // Puts the wide picture in memory, so below it is ready while the narrow one is still on its
  // way. The late narrow answer must not replace it.
  Fetch(kWide);

  image.Load(kNarrow, note);
  image.Load(kWide, note);
  RunFor(1);
  EXPECT_EQ(image.GetNode().Size().x, 40);
  EXPECT_EQ(image.GetProgress(), 0);

  image.Load(kMissing, note);
  RunFor(1);
  image.Load("", note);
  EXPECT_EQ(image.GetProgress(), 1);
  // A failed or empty load leaves the earlier picture in place.
  EXPECT_EQ(image.sprite().Size().x, 40);
  // Four loads give three entries: the narrow one was replaced by the next load and adds none,
  // while the two without a picture report width 0.
  EXPECT_EQ(widths, (std::vector<float>{40, 0, 0}));
}

}  // namespace
}  // namespace lumora
