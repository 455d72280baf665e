/*
 * Feeds JSON text through ToJsonData and compares what the typed readers return for it, by key, by
 * index and for a bare value. The defaults passed in, 7 and "dv", differ from what a successful
 * read gives here, so a returned default can be told from a converted value.
 */
#include "framework/json/json_wrapper.h"

#include <gtest/gtest.h>

namespace lumora::JsonWrapper {
namespace {

TEST(JsonWrapper, EachKeyedReaderTakesOnlyItsKinds) {
  struct Case {
    const char* member;
    const char* text;
    int int32;
    int64_t int64;
    uint64_t unsigned64;
    double real;
  };
  // Numbers and strings part ways when they do not fit: 5000000000 gives GetInt's default, but the
  // same digits in quotes give 0. Likewise -1 wraps to UINT64_MAX in GetULong as a number and
  // gives the default as a string.
  const Case cases[] = {
      {"5", "5", 5, 5, 5, 5},
      {"\"5\"", "5", 5, 5, 5, 5},
      {"-1", "-1", -1, -1, UINT64_MAX, -1},
      {"\"-1\"", "-1", -1, -1, 7, -1},
      {"\"abc\"", "abc", 0, 0, 7, 7},
      {"5000000000", "5000000000", 7, 5000000000, 5000000000, 5e9},
      {"\"5000000000\"", "5000000000", 0, 5000000000, 5000000000, 5e9},
      {"5.0", "5", 7, 7, 7, 5},
      {"1e15", "1E+15", 7, 7, 7, 1e15},
      {"0.000025", "0.000025", 7, 7, 7, 0.000025},
      {"0.0000025", "2.5E-06", 7, 7, 7, 0.0000025},
      {"true", "True", 7, 7, 7, 7},
      {"null", "dv", 7, 7, 7, 7},
      {"{}", "dv", 7, 7, 7, 7},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.member);
    const Json json = ToJsonData(std::string("{\"k\":") + each.member + "}");
    EXPECT_TRUE(HasKey(json, "k"));
    EXPECT_EQ(GetString(json, "k", "dv"), each.text);
    EXPECT_EQ(GetInt(json, "k", 7), each.int32);
    EXPECT_EQ(GetLong(json, "k", 7), each.int64);
    EXPECT_EQ(GetULong(json, "k", 7), each.unsigned64);
    EXPECT_EQ(GetDouble(json, "k", 7), each.real);
  }
}

TEST(JsonWrapper, ReadsContainersAndBareValues) {
  const Json json =
      ToJsonData(R"({"z": "TRUE", "": 1, "a": [1, "2", "x", null, 2.5, 5000000000], "one": 1})");
  EXPECT_TRUE(GetBoolean(json, "z"));
  EXPECT_FALSE(GetBoolean(json, "one"));
  EXPECT_EQ(GetInt(json, "", 7), 7);
  EXPECT_EQ(GetInt(json["a"], "one", 7), 7);
  // Members keep the order of the text; sorted keys would put "" and "a" before "z".
  EXPECT_EQ(GetKeyValuePairs(json).front().first, "z");
  EXPECT_TRUE(GetObject(json, "a").IsNull());
  // An unreadable element becomes 0 here and keeps its place, whereas GetLongElement returns the
  // default for it, as it does for an index outside 0 to 5.
  EXPECT_EQ(GetLongArray(json, "a"), (std::vector<int64_t>{1, 2, 0, 0, 0, 5000000000}));
  for (const int index : {-1, 2, 3, 6}) EXPECT_EQ(GetLongElement(json["a"], index, 7), 7);

  EXPECT_EQ(GetInt(Json("abc"), 7), 7);
  // Unlike the keyed reader, the bare one accepts "-1" and wraps it, while 2^63, one above
  // INT64_MAX, gives the default.
  EXPECT_EQ(GetULong(Json("-1"), 7), UINT64_MAX);
  EXPECT_EQ(GetULong(Json("9223372036854775808"), 7), 7u);
  EXPECT_TRUE(ToJsonData("").IsNull());
  EXPECT_TRUE(ToJsonData("{\"a\": 1").IsNull());
}

}  // namespace
}  // namespace lumora::JsonWrapper
