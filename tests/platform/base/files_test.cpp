/*
 * Checks that writing a file creates its folders, replaces old content whole, restricts access to
 * the owner and leaves no extra file, and that path checks accept only relative paths without
 * empty, "." or ".." parts.
 */
#include "platform/base/files.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

namespace lumora::files {
namespace {

using testing::ElementsAre;

int Permissions(const std::string& path) {
  struct stat status{};
  stat(path.c_str(), &status);
  // Keeps the nine access bits and drops the file type that st_mode also holds.
  return status.st_mode & 0777;
}

TEST(Files, WriteReplacesTheFileForItsOwnerOnlyAndLeavesNoDraft) {
  const TemporaryFolder folder;
  const std::string path = folder.Path() + "/a/b/file";
  Write(path, "first and longer");
  // Shorter than the first text, so a leftover tail would show.
  Write(path, "second");
  EXPECT_EQ(Read(path), "second");
  EXPECT_EQ(Permissions(path), 0600);
  EXPECT_EQ(Permissions(folder.Path() + "/a"), 0700);

  EXPECT_THROW(Write(folder.Path() + "/a/b", "over a folder"), std::runtime_error);
  // Also shows that the write refused just above left no draft.
  EXPECT_THAT(ListFilesBelow(folder.Path()), ElementsAre("a/b/file"));
  EXPECT_FALSE(Read(folder.Path() + "/a"));
}

TEST(Files, PlainPathsStayBelowTheirFolder) {
  for (const char* good : {"a", "a/b.json", "..a"}) EXPECT_TRUE(IsPlainPath(good)) << good;
  for (const char* bad : {"", "/a", "a/", "a//b", "..", "a/../b", "./a", "a\\b", "a\nb"})
    EXPECT_FALSE(IsPlainPath(bad)) << bad;
  EXPECT_FALSE(IsPlainName("a/b"));
}

}  // namespace
}  // namespace lumora::files
