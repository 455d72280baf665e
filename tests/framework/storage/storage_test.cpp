/*
 * Pins down the exact bytes and text that the storage code writes, then feeds them back to its
 * readers. The formats are fixed by literals, so a change that still round-trips but could not
 * read existing data fails here. Bad input is tested as closely as good, since some readers throw
 * and others return nothing.
 */
#include "framework/diagnostics/debug.h"
#include "framework/storage/file_io.h"
#include "framework/storage/nrbf_text_map.h"
#include "framework/storage/serializer.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using namespace std::string_literals;
using Storage = PlatformTest;

struct Preset {
  int64_t kind = 0;

  Json ToJson() const { return JsonObject{{"kind", kind}}; }
  static Preset FromJson(const Json& json) { return {json["kind"].AsInt()}; }
};

TEST_F(Storage, ObjectsAreCborInBase64) {
  EXPECT_EQ(Serializer::ObjectToStringSerialize(Preset{4}), "oWRraW5kBA==");
  EXPECT_EQ(Serializer::Deserialize<Preset>("oWRraW5kBA==")->kind, 4);
  EXPECT_EQ(Serializer::Deserialize<Preset>(Serializer::ObjectToByteArraySerialize(Preset{9})).kind,
            9);
  EXPECT_FALSE(Serializer::Deserialize<Preset>(""));
  EXPECT_THROW(Serializer::Deserialize<Preset>("!"), std::runtime_error);
  // These are the first four characters of the good text above: still valid base64, but the object
  // inside is cut short.
  EXPECT_THROW(Serializer::Deserialize<Preset>("oWRr"), std::runtime_error);
}

TEST_F(Storage, SaveFilesHoldOneLineBesideThePersistentFolder) {
  EXPECT_FALSE(FileIO::ReadStringFromFile("a.sav"));
  FileIO::WriteStringToFile("one\ntwo", "a.sav");
  EXPECT_EQ(files::Read(m_dataFolder.Path() + "/a.sav"), "one\ntwo\n");
  // The writer ends the text with a newline and the reader stops at the first one, so "two" is on
  // disk but is not returned.
  EXPECT_EQ(FileIO::ReadStringFromFile("a.sav"), "one");
  EXPECT_THROW(FileIO::WriteStringToFile("x", "../a.sav"), std::invalid_argument);
}

TEST_F(Storage, TextMapsSurviveTheirStreamAndNoPartOfOneIsAccepted) {
  const TextMap map{{"a", "2026-01-01"}, {std::string(200, 'b'), ""}, {"c", "x"}};
  const std::string bytes = WriteNrbfTextMap(map);
  // The `s` suffix keeps the zero bytes; as a plain literal the prefix would end at its first one.
  EXPECT_TRUE(bytes.starts_with("\0\1\0\0\0\xff\xff\xff\xff\1\0\0\0\0\0\0\0\4\1\0\0\0"s));
  EXPECT_EQ(ReadNrbfTextMap(bytes + "\0\0\0"s), map);
  EXPECT_EQ(ReadNrbfTextMap(WriteNrbfTextMap({})), TextMap());
  for (size_t length = 0; length < bytes.size(); ++length) {
    ASSERT_FALSE(ReadNrbfTextMap(bytes.substr(0, length))) << length;
  }
}

TEST_F(Storage, TextMapsMayShareAString) {
  std::string bytes = WriteNrbfTextMap({{"a", "same"}, {"b", "same"}});
  const std::string secondValue = "\6\x09\0\0\0\4same"s;
  // The second value's own string becomes a reference to the first value's, id 6. If the writer
  // numbered its strings otherwise, `find` would miss and `replace` would throw.
  bytes.replace(bytes.find(secondValue), secondValue.size(), "\x09\6\0\0\0"s);
  EXPECT_EQ(ReadNrbfTextMap(bytes), (TextMap{{"a", "same"}, {"b", "same"}}));
}

TEST_F(Storage, TheDevelopersLogSpeaksOnlyWhenItIsBuiltIn) {
  int entries = 0;
  const LogCapture capture([&](LogLevel, std::string_view) { ++entries; });
  Debug::Log(12);
  Debug::LogErrorFormat("{} of {}", 1, "two");
  Debug::LogWarningFormat(&Node::Create("Reel"), "{}", 3);
  EXPECT_EQ(entries, Debug::kIsOn ? 3 : 0);
}

}  // namespace
}  // namespace lumora
