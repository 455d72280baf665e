/*
 * Turns a text map into a binary stream of records and back. Writer appends the records in a fixed
 * order: header, map, comparer, pairs if there are some, end. Reader takes records in whatever
 * order they come, keeps classes and texts by id and pairs as two ids, and joins them into a map
 * once the end record is reached. Input that breaks a rule throws Malformed inside Reader, which
 * ReadNrbfTextMap turns into an empty optional.
 */
#include "framework/storage/nrbf_text_map.h"

#include <fmt/format.h>

#include <cstdint>
#include <vector>

namespace lumora {
namespace {

enum class Record : uint8_t {
  Header = 0,
  ClassWithId = 1,
  SystemClass = 4,
  String = 6,
  Array = 7,
  Reference = 9,
  Null = 10,
  End = 11,
};
enum class MemberType : uint8_t { Primitive = 0, String = 1, SystemClass = 3 };
constexpr uint8_t kInt32 = 8;
constexpr uint8_t kSingleDimension = 0;

constexpr std::string_view kNamespace = "System.Collections.Generic.";
constexpr std::string_view kText =
    "[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
constexpr std::string_view kMapClass = "System.Collections.Generic.Dictionary`2";

struct Member {
  std::string name;
  MemberType type = MemberType::String;
  std::string className;
};

// Each call appends to m_bytes, so one Writer serves for one stream.
class Writer {
 public:
  std::string Write(const TextMap& map) {
    const std::string comparer = fmt::format("{}GenericEqualityComparer`1[{}]", kNamespace, kText);
    const std::string pair = fmt::format("{0}KeyValuePair`2[{1},{1}]", kNamespace, kText);
    const int count = static_cast<int>(map.size());

    Byte(Record::Header);
    for (const int value : {kMapId, kNoHeaderId, kMajorVersion, kMinorVersion}) Int(value);

    std::vector<Member> members{{"Version", MemberType::Primitive},
                                {"Comparer", MemberType::SystemClass, comparer},
                                {"HashSize", MemberType::Primitive}};
    // An empty map has neither this member nor its reference and array below. The three conditions
    // must agree, because member values are written in the order declared here.
    if (count > 0) members.push_back({"KeyValuePairs", MemberType::SystemClass, pair + "[]"});
    Class(kMapId, fmt::format("{0}[{1},{1}]", kMapClass, kText), members);
    Int(count);
    Start(Record::Reference, kComparerId);
    Int(count > 0 ? count | 1 : 0);  // Any bucket count serves that has room for the pairs.
    if (count > 0) Start(Record::Reference, kPairsId);

    Class(kComparerId, comparer, {});
    if (count > 0) Pairs(map, pair);
    Byte(Record::End);
    return m_bytes;
  }

 private:
  static constexpr int kMapId = 1, kComparerId = 2, kPairsId = 3, kFirstPairId = -4;
  static constexpr int kNoHeaderId = -1, kMajorVersion = 1, kMinorVersion = 0;

  void Pairs(const TextMap& map, const std::string& pairClass) {
    Start(Record::Array, kPairsId);
    Byte(kSingleDimension);
    Int(1);
    Int(static_cast<int>(map.size()));
    Byte(MemberType::SystemClass);
    Text(pairClass);

    // Pairs and their texts share one counter. The first pair gets id -4 with texts 5 and 6, the
    // second -7 with texts 8 and 9.
    int lastId = kPairsId;
    for (const auto& [key, value] : map) {
      const int id = -++lastId;  // Values, unlike objects, have negative ids.
      // Only the first pair spells out its class; the later ones point to it by this id.
      // kFirstPairId must therefore stay the negative of kPairsId + 1.
      if (id == kFirstPairId) {
        Class(id, pairClass, {{"key"}, {"value"}});
      } else {
        Start(Record::ClassWithId, id);
        Int(kFirstPairId);
      }
      for (const std::string& text : {key, value}) {
        Start(Record::String, ++lastId);
        Text(text);
      }
    }
  }

  // Names, types and type details go in three separate runs, not member by member, and Reader
  // takes them in the same order. The members' values are left to the caller, straight after this.
  void Class(int id, std::string_view name, const std::vector<Member>& members) {
    Start(Record::SystemClass, id);
    Text(name);
    Int(static_cast<int>(members.size()));
    for (const Member& member : members) Text(member.name);
    for (const Member& member : members) Byte(member.type);
    for (const Member& member : members) {
      if (member.type == MemberType::Primitive) Byte(kInt32);
      if (member.type == MemberType::SystemClass) Text(member.className);
    }
  }

  void Start(Record record, int id) {
    Byte(record);
    Int(id);
  }
  void Byte(auto value) { m_bytes += static_cast<char>(value); }
  // Lowest byte first. A negative id wraps to its two's complement, so -1 becomes four bytes of
  // 0xFF.
  void Int(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) Byte(value >> shift);
  }
  // The length goes first, seven bits to a byte and lowest bits first, with the top bit set on all
  // but the last byte. A length of 300 becomes 0xAC 0x02.
  void Text(std::string_view text) {
    size_t length = text.size();
    for (; length >= 0x80; length >>= 7) Byte(length | 0x80);
    Byte(length);
    m_bytes += text;
  }

  std::string m_bytes;
};

class Reader {
 public:
  struct Malformed {};

  explicit Reader(std::string_view bytes) : m_rest(bytes) {}

  // A stream that stops before its end record fails too, since the next read finds no bytes left.
  TextMap Read() {
    Require(Record{Byte()} == Record::Header);
    const int rootId = Int();
    Take(3 * sizeof(int32_t));  // The header's id and the format's version.
    while (!m_rest.starts_with(static_cast<char>(Record::End))) ReadRecord(0);
    // Compares only the start of the name, because the type arguments follow it. A root id that no
    // class record defined has an empty name and fails here.
    Require(m_classes[rootId].name.starts_with(kMapClass));

    TextMap map;
    // Ids are resolved only now, as a reference may come before the text it means. An id without a
    // text, such as a null's, gives an empty string, and a repeated key keeps its last value.
    for (const auto& [keyId, valueId] : m_pairs) map[m_texts[keyId]] = m_texts[valueId];
    return map;
  }

 private:
  static constexpr int kNullId = 0;
  // Limits the recursion through arrays and class members. Writer's own streams reach depth 2:
  // array 0, pair 1, text 2.
  static constexpr int kDeepest = 4;

  struct Class {
    std::string name;
    std::vector<Member> members;
  };

  // Gives the id of the object that the record defines or refers to.
  int ReadRecord(int depth) {
    Require(depth <= kDeepest);
    const Record record{Byte()};
    // A null record has no id after it, so it must return before one is read.
    if (record == Record::Null) return kNullId;
    const int id = Int();
    switch (record) {
      case Record::Reference: break;
      case Record::String: m_texts[id] = Text(); break;
      case Record::SystemClass: ReadMembers(m_classes[id] = ReadClass(), depth); break;
      // The record's own id was read above; the id read here is that of the earlier class whose
      // members it shares.
      case Record::ClassWithId: ReadMembers(m_classes[Int()], depth); break;
      case Record::Array: ReadArray(depth); break;
      default: throw Malformed();
    }
    return id;
  }

  Class ReadClass() {
    Class read{Text()};
    for (int count = Int(); count > 0; --count) read.members.push_back({Text()});
    for (Member& member : read.members) member.type = MemberType{Byte()};
    for (Member& member : read.members) ReadTypeDetail(member.type);
    return read;
  }

  // Reads past what follows a member type: a class name, which is dropped, or the primitive's
  // kind, which must be a 32-bit integer. A string has no detail.
  void ReadTypeDetail(MemberType type) {
    if (type == MemberType::SystemClass) {
      Text();
    } else if (type != MemberType::String) {
      Require(type == MemberType::Primitive && Byte() == kInt32);
    }
  }

  // By value, because a record among the members may define the same id anew.
  void ReadMembers(Class of, int depth) {
    std::map<std::string, int> values;
    for (const Member& member : of.members) {
      values[member.name] = member.type == MemberType::Primitive ? Int() : ReadRecord(depth + 1);
    }
    // A pair is known by its member called "key", not by its class name.
    if (values.contains("key")) m_pairs.emplace_back(values["key"], values["value"]);
  }

  void ReadArray(int depth) {
    // The && fixes the order of the reads: first the array's kind, then its rank.
    Require(Byte() == kSingleDimension && Int() == 1);
    const int length = Int();
    ReadTypeDetail(MemberType{Byte()});
    for (int i = 0; i < length; ++i) ReadRecord(depth + 1);
  }

  static void Require(bool condition) {
    if (!condition) throw Malformed();
  }
  // Every read passes through here, so this one check keeps them all inside the input.
  std::string_view Take(size_t count) {
    Require(count <= m_rest.size());
    const std::string_view taken = m_rest.substr(0, count);
    m_rest.remove_prefix(count);
    return taken;
  }
  uint8_t Byte() { return Take(1).front(); }
  int Int() {
    uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= uint32_t{Byte()} << shift;
    return static_cast<int>(value);
  }
  std::string Text() {
    size_t length = 0;
    // Allows at most five length bytes; if the fifth still has its top bit set, the text is
    // malformed.
    for (int shift = 0; shift < 32; shift += 7) {
      const uint8_t byte = Byte();
      length |= static_cast<size_t>(byte & 0x7f) << shift;
      if (byte < 0x80) return std::string(Take(length));
    }
    throw Malformed();
  }

  std::string_view m_rest;
  std::map<int, Class> m_classes;
  std::map<int, std::string> m_texts;
  std::vector<std::pair<int, int>> m_pairs;
};

}  // namespace

std::string WriteNrbfTextMap(const TextMap& map) { return Writer().Write(map); }

std::optional<TextMap> ReadNrbfTextMap(std::string_view bytes) {
  try {
    return Reader(bytes).Read();
  } catch (const Reader::Malformed&) {
    return std::nullopt;
  }
}

}  // namespace lumora
