#include "platform/base/expansion/expansion.h"

#include <gmock/gmock.h>

#include <map>
#include <stdexcept>

namespace lumora {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

Json ExpandOne(const std::string& text) {
  const std::map<std::string, std::string> files = {
      {"File", text}, {"Base", R"({"params": {"n": 1}, "steps": {"s${i}": {"repeat": "${n}"}}})"}};
  return Expand("File", [&files](const std::string& name) {
    return Json::Parse(files.at(name), Json::Comments::Allow).value();
  });
}

TEST(Expansion, RepeatMakesARunOfLikeObjectsWhereverOneIsWritten) {
  const std::pair<std::string, std::string> cases[] = {
      // A node's children, with the name of the base for an unnamed one.
      {R"({"children": [{"repeat": 2, "name": "Cell${i}", "x": "${i * 10}"}]})",
       R"({"children": [{"name": "Cell0", "x": 0}, {"name": "Cell1", "x": 10}]})"},
      // A list field, over a list, and plain values.
      {R"({"f": [{"repeat": ["a", "b"], "note": "${item}${i}"}, {"repeat": 2, "value": "L${i}"}]})",
       R"({"f": [{"note": "a0"}, {"note": "b1"}, "L0", "L1"]})"},
      // An object of named members, among members of its own, in their order.
      {R"({"steps": {"first": 0, "step${i + 1}": {"repeat": 3, "x": ["${i / 2}", "${(i + 1) / 2}"]},
                     "last": 9}})",
       R"({"steps": {"first": 0, "step1": {"x": [0, 0.5]}, "step2": {"x": [0.5, 1]},
                     "step3": {"x": [1, 1.5]}, "last": 9}})"},
      // Named, filtered, over a list, of plain values, and nested in one another.
      {R"({"o": {"${row}": {"repeat": ["up", "down"], "as": "row", "if": "${row - 1}",
                            "value": {"${rowItem}${i}": {"repeat": 2, "value": "${row}"}}}}})",
       R"({"o": {"0": {"up0": 0, "up1": 0}}})"},
      // A field that is called "repeat" is left as it is, also a count under a key without a
      // pattern, such as a sound player's repeats.
      {R"({"tile": {"repeat": true}})", R"({"tile": {"repeat": true}})"},
      {R"({"SFXPlayer": {"audioClip": 1, "repeat": -1}})",
       R"({"SFXPlayer": {"audioClip": 1, "repeat": -1}})"},
      // The count may come from the parameters of the file that extends.
      {R"({"extends": "Base", "params": {"n": 2}})", R"({"steps": {"s0": {}, "s1": {}}})"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ExpandOne(text), Json::Parse(expected).value()) << text;
  }
}

TEST(Expansion, ABadRepeatFailsWithTheFile) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"children": [{"repeat": -1}]})", "\"repeat\" takes a count or a list"},
      {R"({"o": {"k${i}": {"repeat": "many"}}})", "\"repeat\" takes a count or a list"},
      {R"({"o": {"k${i}": {"repeat": 1.5}}})", "\"repeat\" takes a count or a list"},
      {R"({"o": {"k${i}": {"repeat": 100000}}})", "\"repeat\" takes a count or a list"},
      {R"({"o": {"k1": 0, "k${i}": {"repeat": 2}}})", "the key \"k1\" is made twice"},
      {R"({"o": {"k${i}": {"repeat": 2}, "k1": 0}})", "the key \"k1\" is made twice"},
      {R"({"o": {"k${j}": {"repeat": 2}}})", "unknown parameter \"j\""},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&] { ExpandOne(text); }, ThrowsMessage<std::runtime_error>(
                                              AllOf(HasSubstr("File.json: "), HasSubstr(message))))
        << text;
  }
}

TEST(Expansion, NumbersAreReadAndWrittenAsJsonDoesAndMadeKeysMeetWrittenOnes) {
  const std::pair<std::string, std::string> cases[] = {
      // A number is the nearest double, and a whole result stays an integer.
      {R"({"params": {"n": 3}, "a": "${0.1 + 0.2}", "b": "${10 / 4}", "c": "${2.50 * 2}",
           "d": "${1e3}", "e": "${0.5 * n}"})",
       R"({"a": 0.30000000000000004, "b": 2.5, "c": 5, "d": 1000, "e": 1.5})"},
      // Within a text, as JSON writes it.
      {R"({"params": {"n": 12, "h": 0.5}, "t": "x${n}y${0 - n}z${h}${n / 4}"})",
       R"({"t": "x12y-12z0.53"})"},
      // A key that substitution makes takes the place of the same key written before it, and one
      // written after it takes its place.
      {R"({"params": {"k": "b"}, "o": {"b": 1, "${k}": 2}, "p": {"${k}": 3, "b": 4}})",
       R"({"o": {"b": 2}, "p": {"b": 4}})"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ExpandOne(text), Json::Parse(expected).value()) << text;
  }
  // What JSON does not read as a number is none.
  for (const std::string& expression : {"${007}", "${5.}", "${1.2.3}", "${1x}"}) {
    EXPECT_THAT([&] { ExpandOne(R"({"v": ")" + expression + R"("})"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("is not a number")))
        << expression;
  }
}

TEST(Expansion, WhatIsKeptForLaterExpansionsGivesTheSameAndStillFindsALoop) {
  std::map<std::string, Json> sources;
  for (const auto& [name, text] : std::map<std::string, std::string>{
           {"Empty", R"({"e": {"replace": true, "k": 1}})"},
           {"R", R"({"params": {"base": "Empty"}, "x": {"extends": "${base}"}})"},
           {"Q", R"({"r": {"extends": "R"}, "plain": {"list": [1, "two", {"three": 3}]}})"},
           {"Top", R"({"extends": "R", "params": {"base": "Q"}})"}}) {
    sources[name] = Json::Parse(text).value();
  }
  const SourceReader read = [&sources](const std::string& name) { return sources.at(name); };
  const Json expected =
      Json::Parse(R"({"r": {"x": {"e": {"k": 1}}}, "plain": {"list": [1, "two", {"three": 3}]}})")
          .value();
  EXPECT_EQ(Expand("Q", read), expected);

  ExpansionMemo memo;
  Json first = Expand("Q", read, &memo);
  EXPECT_EQ(first, expected);
  // What an expansion gives may be changed without changing its sources or what is kept.
  first.Edit("plain").Edit("list").EditItems()[2].Set("three", 4);
  EXPECT_EQ(Expand("Q", read, &memo), expected);
  EXPECT_EQ(sources.at("Q")["plain"]["list"][2]["three"].AsInt(), 3);

  // Given Q as its base, R extends Q, which extends R: a loop, whether or not Q was kept.
  for (ExpansionMemo* used : {&memo, static_cast<ExpansionMemo*>(nullptr)}) {
    EXPECT_THAT([&] { Expand("Top", read, used); },
                ThrowsMessage<std::runtime_error>(HasSubstr("\"R\" extends itself")));
  }
}

}  // namespace
}  // namespace lumora
