#include "sandbox/core/documents.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lumora::sandbox
