#include "sandbox/core/documents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "sandbox/core/database.h"

namespace lumora::sandbox {
namespace {

// A document read through the cache is always what the database holds: a change made by another
// request, or one that was taken back, shows in the next read.
TEST(Documents, ReadThroughTheCacheAreWhatTheDatabaseHolds) {
  Database database("");
  Documents::CreateTable(database);
  DocumentCache cache;
  const auto read = [&](int64_t owner) {
    Documents documents(database, owner, &cache);
    return documents.Get("purse")["coins"].AsInt();
  };
  const auto write = [&](int64_t owner, int coins) {
    Documents documents(database, owner, &cache);
    documents.Get("purse") = JsonObject{{"coins", coins}};
    documents.Save();
  };

  write(1, 10);
  write(2, 20);
  EXPECT_EQ(read(1), 10);
  EXPECT_EQ(read(2), 20) << "another owner's document of the same name";

  write(1, 11);
  EXPECT_EQ(read(1), 11);
  {
    Database::Transaction taken(database);
    write(1, 12);
    EXPECT_EQ(read(1), 12);
  }
  EXPECT_EQ(read(1), 11) << "after the transaction was taken back";

  Documents uncached(database, 1);
  EXPECT_EQ(uncached.Get("purse")["coins"].AsInt(), 11);
}

// Another connection to the same file, such as another process, writes behind the cache's back.
TEST(Documents, ReadThroughTheCacheShowWhatAnotherConnectionWrote) {
  const std::string path = testing::TempDir() + "documents_test_shared.sqlite";
  std::remove(path.c_str());
  Database mine(path);
  Database theirs(path);
  Documents::CreateTable(mine);
  DocumentCache cache;
  const auto read = [&] {
    cache.Follow(mine);
    Documents documents(mine, 1, &cache);
    return documents.Get("purse")["coins"].AsInt();
  };
  const auto write = [](Database& database, DocumentCache* through, int coins) {
    Documents documents(database, 1, through);
    documents.Get("purse") = JsonObject{{"coins", coins}};
    documents.Save();
  };

  EXPECT_EQ(read(), 0) << "none yet";
  write(theirs, nullptr, 5);
  EXPECT_EQ(read(), 5);
  write(mine, &cache, 6);
  EXPECT_EQ(read(), 6);
  write(theirs, nullptr, 7);
  EXPECT_EQ(read(), 7);
  std::remove(path.c_str());
}

// What is written goes into the cache only where reading its text would give it again.
TEST(Documents, WrittenThroughTheCacheReadBackAsTheirText) {
  Database database("");
  Documents::CreateTable(database);
  DocumentCache cache;
  const Json values[] = {
      JsonObject{{"gauge", 12.5}, {"name", "Ann"}, {"cards", JsonArray{1, 2, JsonObject{}}}},
      JsonObject{{"nan", std::nan("")}},
      JsonObject{{"name", "Ren\xe9"}},
      JsonObject{{"name", "\xff"}},
      Json(JsonObject{{"twice", 1}, {"twice", 2}}),
  };
  for (const Json& value : values) {
    {
      Documents documents(database, 1, &cache);
      documents.Get("profile") = value;
      documents.Save();
    }
    Documents cached(database, 1, &cache);
    Documents uncached(database, 1);
    EXPECT_EQ(cached.Get("profile"), uncached.Get("profile")) << value.Dump();
  }
}

}  // namespace
}  // namespace lumora::sandbox
