#include "platform/base/expansion/expansion.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "platform/base/expansion/expression.h"
#include "platform/base/expansion/merge.h"

namespace lumora {
namespace {

constexpr int64_t kMaxRepeat = 10'000;

bool IsTrue(const Json& value) {
  if (value.IsBool()) return value.AsBool();
  return value.AsDouble() != 0 || !value.AsString().empty() || value.Size() > 0;
}

// "replace" has done its work once all merging is over.
void DropReplaceMarks(Json& value) {
  if (value.IsArray()) {
    for (Json& item : value.EditItems()) DropReplaceMarks(item);
  } else if (value.IsObject()) {
    if (value["replace"].IsBool()) value.Erase("replace");
    for (auto& member : value.EditMembers()) DropReplaceMarks(member.second);
  }
}

class Expander {
 public:
  explicit Expander(const SourceReader& read) : m_read(read) {}

  Json File(const std::string& name, const Json& given) {
    if (std::find(m_openFiles.begin(), m_openFiles.end(), name) != m_openFiles.end()) {
      throw std::runtime_error(fmt::format("\"{}\" extends itself", name));
    }
    const Json source = m_read(name);
    m_openFiles.push_back(name);
    try {
      Json expanded = source.IsObject() ? Record(source, given, given) : Value(source, given);
      m_openFiles.pop_back();
      return expanded;
    } catch (const std::runtime_error& fault) {
      throw std::runtime_error(fmt::format("{}.json: {}", name, fault.what()));
    }
  }

 private:
  Json Value(const Json& value, const Json& scope) {
    if (value.IsString()) return Substitute(value.AsString(), scope);
    if (value.IsArray()) return List(value, scope, false);
    return value.IsObject() ? Record(value, scope, {}) : value;
  }

  // `given` are the parameters that a derived file has set, which win over this record's own.
  Json Record(const Json& record, Json scope, Json given) {
    for (const auto& [name, value] : record["params"].Members()) {
      if (given.Has(name)) continue;
      given.Set(name, Value(value, scope));
      scope.Set(name, given[name]);
    }

    Json body = JsonObject{};
    std::set<std::string> repeatedKeys;
    for (const auto& [key, member] : record.Members()) {
      if (key == "extends" || (key == "params" && member.IsObject())) continue;
      // Only a key written with `${...}` repeats: elsewhere "repeat" is a field like any other.
      if (!Repeats(member) || key.find("${") == std::string::npos) {
        const std::string name = KeyOf(key, scope);
        if (repeatedKeys.contains(name)) throw RepeatedKey(name);
        body.Set(name,
                 member.IsArray() ? List(member, scope, key == "children") : Value(member, scope));
        continue;
      }
      // A member that repeats makes one member for each, its key written with `${i}`.
      const Json memberBody = Body(member);
      for (const Json& inner : Repetitions(member, scope)) {
        if (member.Has("if") && !IsTrue(Value(member["if"], inner))) continue;
        const std::string name = KeyOf(key, inner);
        if (body.Has(name)) throw RepeatedKey(name);
        repeatedKeys.insert(name);
        body.Set(name, Value(memberBody, inner));
      }
    }
    if (!record.Has("extends")) return body;

    Json merged = File(Value(record["extends"], scope).AsString(), given);
    MergeInto(merged, body);
    return merged;
  }

  Json List(const Json& list, const Json& scope, bool ofNodes) {
    Json expanded = JsonArray{};
    for (const Json& item : list.Items()) {
      const bool repeats = Repeats(item);
      if (!repeats && !item.Has("if")) {
        expanded.Push(Item(item, scope, ofNodes));
        continue;
      }
      const Json body = Body(item);
      for (const Json& inner : repeats ? Repetitions(item, scope) : JsonArray(1, scope)) {
        if (item.Has("if") && !IsTrue(Value(item["if"], inner))) continue;
        expanded.Push(Item(body, inner, ofNodes));
      }
    }
    return expanded;
  }

  Json Item(const Json& item, const Json& scope, bool isNode) {
    Json expanded = Value(item, scope);
    if (isNode && item.Has("extends") && !expanded.Has("name")) {
      const std::string base = Value(item["extends"], scope).AsString();
      expanded.Set("name", base.substr(base.rfind('/') + 1));
    }
    return expanded;
  }

  // A member `"repeat": true` is a field of that name, not a repetition.
  static bool Repeats(const Json& item) {
    return item.IsObject() && item.Has("repeat") && !item["repeat"].IsBool();
  }

  // What each repetition of `item` is made of: the item without its directives, or its "value".
  static Json Body(const Json& item) {
    Json body = item;
    for (const char* directive : {"repeat", "as", "if"}) body.Erase(directive);
    if (body.Size() == 1 && body.Has("value")) return body["value"];
    return body;
  }

  static std::string KeyOf(const std::string& key, const Json& scope) {
    const Json name = Substitute(key, scope);
    return name.IsString() ? name.AsString() : name.Dump();
  }

  static std::runtime_error RepeatedKey(const std::string& name) {
    return std::runtime_error(fmt::format("the key \"{}\" is made twice", name));
  }

  // The scope of each repetition.
  JsonArray Repetitions(const Json& item, const Json& scope) {
    const Json over = Value(item["repeat"], scope);
    const int64_t count = over.IsArray() ? static_cast<int64_t>(over.Size()) : over.AsInt(-1);
    if (count < 0 || count > kMaxRepeat)
      throw std::runtime_error("\"repeat\" takes a count or a list");
    const std::string& name = item["as"].AsString();
    JsonArray scopes(count, scope);
    for (int64_t i = 0; i < count; ++i) {
      scopes[i].Set(name.empty() ? "i" : name, i);
      if (over.IsArray()) scopes[i].Set(name.empty() ? "item" : name + "Item", over[i]);
    }
    return scopes;
  }

  const SourceReader& m_read;
  std::vector<std::string> m_openFiles;
};

}  // namespace

Json Expand(const std::string& name, const SourceReader& read) {
  Json expanded = Expander(read).File(name, {});
  DropReplaceMarks(expanded);
  return expanded;
}

}  // namespace lumora
