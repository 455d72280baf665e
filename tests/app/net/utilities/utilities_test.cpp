/*
 * Pins the exact text and the edge cases of the time, link and file helpers. Tests that need the
 * fixed clock or a data folder run on the platform fixture, the others as plain calls.
 */
#include <gmock/gmock.h>

#include "app/net/utilities/file_helper.h"
#include "app/net/utilities/landing_url_parser.h"
#include "app/net/utilities/time_util.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using UtilitiesTest = PlatformTest;

TEST(TimeUtil, WritesRemainingTimes) {
  using namespace TimeUtil;
  // Only the largest unit is written, rounded down: 3599 seconds are 59 minutes, and 90,000, which
  // are 25 hours, are 1 day. Below 300 the caller's own text is returned.
  const std::pair<int, const char*> cases[] = {{-4000, "Soon"},        {299, "Soon"},
                                               {300, "5 Min Left"},    {3599, "59 Min Left"},
                                               {3600, "1 Hour Left"},  {7200, "2 Hours Left"},
                                               {90'000, "1 Day Left"}, {172'800, "2 Days Left"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(GetRemainTimeDHM(seconds, "Soon"), text);

  EXPECT_EQ(GetLeftTime(-5, true), "00:00:00");
  // 3700 seconds are 1:01:40; without the hours only 01:40 is left.
  EXPECT_EQ(GetLeftTime(3700, false), "01:40");
  EXPECT_EQ(GetLeftTime(90'000, true), "25:00:00");
  EXPECT_EQ(GetDueDate(86'400), "1 days left");
  EXPECT_EQ(GetDueDate(3661), "1:1:1 left");
}

TEST_F(UtilitiesTest, CountsToADueTimeInExactlyItsFormat) {
  EXPECT_EQ(TimeUtil::LoginTimeStamp(), 20260101120000);
  // All are counted from noon on 2026-01-01. Past times carry the sign in each part, so 90 minutes
  // ago is -1:-30:0; a day that does not exist or a text that strays from the format gives
  // 00:00:00.
  const std::pair<const char*, const char*> cases[] = {
      {"2026-01-03 12:00:01", "2 days left"}, {"2026-01-01 13:02:03", "1:2:3"},
      {"2026-01-01 10:30:00", "-1:-30:0"},    {"2026-02-30 00:00:00", "00:00:00"},
      {"2026/01/03 12:00:00", "00:00:00"},    {"2026-1-3 12:00:00", "00:00:00"},
      {"2026-01-03 12:00:-1", "00:00:00"}};
  for (const auto& [due, text] : cases) {
    EXPECT_EQ(TimeUtil::ConvertDueTimeString(due, "yyyy-MM-dd HH:mm:ss"), text) << due;
  }
}

TEST(LandingURLParser, SplitsALinkAfterUnescapingIt) {
  LandingURLParser parser;
  // Unescaping comes first, so %26g%3D5 becomes a pair of its own. The first a wins over the
  // second, and the key d loses its spaces.
  parser.Parse("lumora://open/?a=1&b&c= d =e&a=2&=x&f=1=2=3%26g%3D5?h=6");
  EXPECT_EQ(parser.DomainURL, "lumora://open");
  EXPECT_EQ(parser.Get("a"), "1");
  EXPECT_EQ(parser.Get("d"), "e");
  EXPECT_EQ(parser.Get("g"), "5");
  for (const char* key : {"b", "c", "", "f", "h"}) EXPECT_EQ(parser.Get(key), std::nullopt) << key;

  parser.Parse("lumora://other%21");
  // An empty link leaves the last one in place, and a link without a query keeps the earlier
  // parameters; only the third link's query replaces them.
  parser.Parse("");
  EXPECT_EQ(parser.FullURL, "lumora://other!");
  EXPECT_EQ(parser.Get("a"), "1");
  parser.Parse("lumora://third?z=1");
  EXPECT_EQ(parser.Get("a"), std::nullopt);
}

TEST(FileHelper, WritesSizes) {
  EXPECT_EQ(FileHelper::ReturnSize(1024), "1024.00Bytes");
  EXPECT_EQ(FileHelper::ReturnSize(1536), "1.50KB");
  EXPECT_EQ(FileHelper::ReturnSize(2048, "MB"), "2.00GB");
  EXPECT_EQ(FileHelper::ReturnSize(2048, "PB"), "2.00PB");
  EXPECT_EQ(FileHelper::ReturnSize(2048, "pages"), "2.00PB");
}

TEST_F(UtilitiesTest, CopiesMeasuresAndClearsFolders) {
  const std::string source = m_dataFolder.Path() + "/source";
  const std::string copy = m_dataFolder.Path() + "/copy";
  FileHelper::Save("abc", source, "top.txt");
  FileHelper::Save("deep", source + "/inner", "deep.txt");
  EXPECT_THROW(FileHelper::Save("", source, "../escape.txt"), std::runtime_error);

  FileHelper::DirectoryCopy(source, copy);
  EXPECT_EQ(files::Read(copy + "/inner/deep.txt"), "deep\n");
  // Only files directly in the folder count: top.txt is "abc" and the newline that Save adds, 4
  // bytes, without the 5 of inner/deep.txt.
  EXPECT_EQ(FileHelper::GetDirectorySize(copy), 4);
  EXPECT_THROW(FileHelper::DirectoryCopy(source, copy), std::runtime_error);

  FileHelper::ClearFolder(copy);
  EXPECT_TRUE(files::IsFolder(copy));
  EXPECT_THAT(files::ListFilesBelow(copy), testing::IsEmpty());
  EXPECT_THAT(files::ListFolders(copy), testing::IsEmpty());
}

struct Score {
  Json ToJson() const { return points; }
  static Score FromJson(const Json& json) { return {json.AsInt()}; }
  int64_t points = 0;
};

TEST_F(UtilitiesTest, LoadsASerialisedObjectFromTheSaveFolder) {
  FileHelper::Initialize("/base/");
  // A file that is not there gives an empty result, not an exception.
  EXPECT_FALSE(FileHelper::Load<Score>("best", "scores"));
  const auto bytes = Serializer::ObjectToByteArraySerialize(Score{42});
  files::Write(m_dataFolder.Path() + "/base/scores/best.binary",
               std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(FileHelper::Load<Score>("best", "scores").value().points, 42);
}

}  // namespace
}  // namespace lumora
