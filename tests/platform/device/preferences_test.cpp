/*
 * Checks that preferences reach the disk, survive a restart and cope with a file that cannot be
 * written or read. Tests change values through the service, then look at the result through a
 * second Preferences object, after a restart, or in the file itself. Where something goes wrong,
 * captured log lines must name the file.
 */
#include "platform/device/preferences.h"

#include <gmock/gmock.h>

#include "platform/base/log.h"
#include "platform/device/host.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using PreferencesTest = PlatformTest;

TEST_F(PreferencesTest, EachChangeIsOnDiskOnceFlushedAndTheLastByARestart) {
  Service<Preferences>().SetInt("level", 12);
  Service<Preferences>().SetString("name", "Zoë");
  Service<Preferences>().SetString("gone", "");
  Service<Preferences>().Remove("gone");
  Service<Preferences>().Flush();
  {
    // A new object reads the file, so it shows what was flushed and not what the service holds in
    // memory.
    const Preferences saved;
    EXPECT_EQ(saved.GetInt("level"), 12);
    EXPECT_EQ(saved.GetString("name"), "Zoë");
    // The value is an integer, and asking for it as text gives the fallback, not "12".
    EXPECT_EQ(saved.GetString("level", "fallback"), "fallback");
    EXPECT_FALSE(saved.Has("gone"));
  }

  // Many changes in a row, the last made just before the service goes.
  for (int level = 13; level <= 400; ++level) Service<Preferences>().SetInt("level", level);
  // Nothing flushed the 388 changes above, so the restart must not lose the last one.
  Restart();
  EXPECT_EQ(Service<Preferences>().GetInt("level"), 400);
  EXPECT_EQ(Service<Preferences>().GetString("name"), "Zoë");
}

TEST_F(PreferencesTest, AChangeThatCannotBeWrittenIsLoggedAndStillHolds) {
  const std::string path = Service<Host>().DataFolder() + "/preferences.json";
  // A folder now stands where the file belongs, so writing it must fail.
  files::MakeFolder(path + "/in-the-way");
  std::string log;
  const LogCapture capture([&](LogLevel, std::string_view line) { log += line; });
  Service<Preferences>().SetInt("level", 12);
  Service<Preferences>().Flush();
  EXPECT_THAT(log, testing::HasSubstr(path));
  EXPECT_EQ(Service<Preferences>().GetInt("level"), 12);
}

TEST_F(PreferencesTest, TheDeviceIdOutlastsARestartAndClearing) {
  const std::string id = Service<Host>().DeviceId();
  Service<Preferences>().SetInt("level", 12);
  Service<Preferences>().Clear();
  Restart();
  // The id survives clearing, so it must not depend on a stored preference. It belongs to the data
  // folder: a host on another folder has a different one.
  EXPECT_EQ(Service<Host>().DeviceId(), id);
  EXPECT_FALSE(Service<Preferences>().Has("level"));

  const files::TemporaryFolder other;
  EXPECT_NE(Host(other.Path()).DeviceId(), id);
}

TEST_F(PreferencesTest, AMalformedFileIsNamedAndSetAside) {
  const std::string path = Service<Host>().DataFolder() + "/preferences.json";
  // The first text is cut off; the second is valid JSON but not an object. Both count as
  // malformed.
  for (const char* text : {"{\"level\": 1", "[1]"}) {
    files::Write(path, text);
    std::string log;
    const LogCapture capture([&](LogLevel, std::string_view line) { log += line; });
    EXPECT_FALSE(Preferences().Has("level"));
    EXPECT_THAT(log, testing::HasSubstr(path));
    // On the second pass a damaged copy already exists, and the newer text must replace it.
    EXPECT_EQ(files::Read(path + ".damaged"), text);
  }
}

}  // namespace
}  // namespace lumora
