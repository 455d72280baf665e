#include "platform/base/expansion/expansion.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>

#include "platform/base/expansion/expression.h"
#include "platform/base/expansion/merge.h"

namespace lumora {
namespace {

constexpr int64_t kMaxRepeat = 10'000;
constexpr std::string_view kReplace = "replace";

bool IsTrue(const Json& value) {
  if (value.IsBool()) return value.AsBool();
  return value.AsDouble() != 0 || !value.AsString().empty() || value.Size() > 0;
}

// "replace" has done its work once all merging is over. None when `value` holds no such mark, so
// that what is shared with the sources is not copied.
std::optional<Json> WithoutReplaceMarks(const Json& value) {
  std::optional<Json> changed;
  if (value.IsArray()) {
    const JsonArray& items = value.Items();
    for (size_t i = 0; i < items.size(); ++i) {
      std::optional<Json> item = WithoutReplaceMarks(items[i]);
      if (!item) continue;
      if (!changed) changed = value;
      changed->EditItems()[i] = std::move(*item);
    }
  } else if (value.IsObject()) {
    if (value["replace"].IsBool()) {
      changed = value;
      changed->Erase("replace");
    }
    const JsonObject& members = changed ? changed->Members() : value.Members();
    for (size_t i = 0; i < members.size(); ++i) {
      std::optional<Json> member = WithoutReplaceMarks(members[i].second);
      if (!member) continue;
      if (!changed) changed = value;
      changed->EditMembers()[i].second = std::move(*member);
    }
  }
  return changed;
}

bool HasReplaceMarks(const Json& value) {
  if (value.IsArray()) {
    return std::any_of(value.Items().begin(), value.Items().end(), HasReplaceMarks);
  }
  if (!value.IsObject()) return false;
  return std::any_of(value.Members().begin(), value.Members().end(), [](const auto& member) {
    return (member.first == kReplace && member.second.IsBool()) || HasReplaceMarks(member.second);
  });
}

// Whether an expanded value is the value it was made from, so that the source's own can stand for
// it. Containers are the same only when shared; other values when equal.
bool Same(const Json& expanded, const Json& source) {
  if (expanded.GetKind() != source.GetKind()) return false;
  if (source.IsArray()) return &expanded.Items() == &source.Items();
  if (source.IsObject()) return &expanded.Members() == &source.Members();
  return expanded == source;
}

constexpr std::string_view kExtends = "extends";
constexpr std::string_view kParams = "params";
constexpr std::string_view kChildren = "children";

// The first `count` members or items, with room for as many as the whole, so that those that
// follow are added without moving the others.
template <class Container>
Container Prefix(const Container& whole, size_t count) {
  Container prefix;
  prefix.reserve(whole.size());
  prefix.assign(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(count));
  return prefix;
}

// A copy of the object `value` (none is an empty one) of its own, with room for `more` members, so
// that setting them copies and moves nothing else.
Json Widened(const Json& value, size_t more) {
  const JsonObject& members = value.Members();
  JsonObject widened;
  widened.reserve(members.size() + more);
  widened.assign(members.begin(), members.end());
  return Json(std::move(widened));
}

bool Substitutes(const std::string& text) { return text.find("${") != std::string::npos; }

// Whether a value expands to itself, which needs no copy to be known: a number, a truth or null,
// or a text with nothing to substitute.
bool IsPlain(const Json& value) {
  if (value.IsString()) return !Substitutes(value.AsString());
  return !value.IsArray() && !value.IsObject();
}

class Expander {
 public:
  Expander(const SourceReader& read, ExpansionMemo& memo) : m_read(read), m_memo(memo) {}

  bool Marked() const { return m_marked; }

  Json File(const std::string& name, const Json& given) {
    if (std::find(m_openFiles.begin(), m_openFiles.end(), name) != m_openFiles.end()) {
      throw std::runtime_error(fmt::format("\"{}\" extends itself", name));
    }
    // What was made before stands unless it extends a file open here, which would be a loop.
    for (auto [made, end] = m_memo.made.equal_range(name); made != end; ++made) {
      if (made->second.given != given || std::ranges::any_of(made->second.files, [&](auto& file) {
            return std::ranges::find(m_openFiles, file) != m_openFiles.end();
          }))
        continue;
      Used(made->second.files, made->second.marked);
      return made->second.expanded;
    }
    const Json source = m_read(name);
    if (const auto [mark, fresh] = m_memo.marked.try_emplace(name); fresh)
      mark->second = HasReplaceMarks(source);
    m_openFiles.push_back(name);
    m_usedFiles.push_back({name});
    try {
      Json expanded = source.IsObject() ? Record(source, given, given) : Value(source, given);
      m_openFiles.pop_back();
      std::vector<std::string> files = std::move(m_usedFiles.back());
      m_usedFiles.pop_back();
      const bool marked =
          std::ranges::any_of(files, [this](auto& file) { return m_memo.marked.at(file); });
      Used(files, marked);
      m_memo.made.emplace(name, ExpansionMemo::Made{given, expanded, std::move(files), marked});
      return expanded;
    } catch (const std::runtime_error& fault) {
      throw std::runtime_error(fmt::format("{}.json: {}", name, fault.what()));
    }
  }

 private:
  // What holds no directive and nothing to substitute comes back as the same value, its containers
  // shared with the source's.
  Json Value(const Json& value, const Json& scope) {
    if (value.IsString())
      return Substitutes(value.AsString()) ? Substitute(value.AsString(), scope) : value;
    if (value.IsArray()) return List(value, scope, false);
    return value.IsObject() ? Record(value, scope, {}) : value;
  }

  // `given` are the parameters that a derived file has set, which win over this record's own.
  // A record that sets none of its own sees the scope and the parameters it was given as they are.
  Json Record(const Json& record, const Json& outerScope, const Json& outerGiven) {
    std::optional<Json> ownScope;
    std::optional<Json> ownGiven;
    for (const auto& [name, value] : record["params"].Members()) {
      if ((ownGiven ? *ownGiven : outerGiven).Has(name)) continue;
      if (!ownGiven) {
        const size_t count = record["params"].Size();
        ownGiven = Widened(outerGiven, count);
        ownScope = Widened(outerScope, count);
      }
      ownGiven->Set(name, Value(value, *ownScope));
      ownScope->Set(name, (*ownGiven)[name]);
    }
    const Json& scope = ownScope ? *ownScope : outerScope;
    const Json& given = ownGiven ? *ownGiven : outerGiven;

    // Until a member differs from the record's own, the body is the record's first `kept` members.
    const JsonObject& members = record.Members();
    std::optional<Json> body;
    size_t kept = 0;
    const auto edit = [&]() -> Json& {
      if (!body) body = Json(Prefix(members, kept));
      return *body;
    };
    std::set<std::string> repeatedKeys;
    // Until a key is made by substitution, the keys are the record's own, each written once.
    bool keysMade = false;
    for (const auto& [key, member] : members) {
      if (key == kExtends || (key == kParams && member.IsObject())) {
        edit();
        continue;
      }
      const bool substituted = Substitutes(key);
      // Only a key written with `${...}` repeats: elsewhere "repeat" is a field like any other.
      if (!substituted || !Repeats(member)) {
        std::string madeName;
        if (substituted) madeName = KeyOf(key, scope);
        const std::string& name = substituted ? madeName : key;
        if (repeatedKeys.contains(name)) throw RepeatedKey(name);
        if (!body && !substituted && IsPlain(member)) {
          ++kept;
          continue;
        }
        Json expanded =
            member.IsArray() ? List(member, scope, key == kChildren) : Value(member, scope);
        if (!body && name == key && Same(expanded, member)) {
          ++kept;
          continue;
        }
        if (substituted || keysMade) {
          keysMade = true;
          edit().Set(name, std::move(expanded));
        } else {
          edit().EditMembers().emplace_back(key, std::move(expanded));
        }
        continue;
      }
      // A member that repeats makes one member for each, its key written with `${i}`.
      keysMade = true;
      Json& made = edit();
      const Json memberBody = Body(member);
      for (const Json& inner : Repetitions(member, scope)) {
        if (member.Has("if") && !IsTrue(Value(member["if"], inner))) continue;
        const std::string name = KeyOf(key, inner);
        if (made.Has(name)) throw RepeatedKey(name);
        repeatedKeys.insert(name);
        made.Set(name, Value(memberBody, inner));
      }
    }
    if (!record.Has("extends")) {
      if (!body) return record;
      return std::move(*body);
    }

    Json merged = File(Value(record["extends"], scope).AsString(), given);
    // What is kept for others is copied once, with room for what is laid over it.
    if (merged.IsObject() && body->Size() > 0) merged = Widened(merged, body->Size());
    MergeInto(merged, *body);
    return merged;
  }

  Json List(const Json& list, const Json& scope, bool ofNodes) {
    // Until an item differs from the list's own, the expansion is the list's first `kept` items.
    const JsonArray& items = list.Items();
    std::optional<Json> expanded;
    size_t kept = 0;
    for (const Json& item : items) {
      if (!expanded && IsPlain(item)) {
        ++kept;
        continue;
      }
      const bool repeats = Repeats(item);
      if (!repeats && !item.Has("if")) {
        Json made = Item(item, scope, ofNodes);
        if (!expanded && Same(made, item)) {
          ++kept;
          continue;
        }
        if (!expanded) expanded = Json(Prefix(items, kept));
        expanded->Push(std::move(made));
        continue;
      }
      if (!expanded) expanded = Json(Prefix(items, kept));
      const Json body = Body(item);
      for (const Json& inner : repeats ? Repetitions(item, scope) : JsonArray(1, scope)) {
        if (item.Has("if") && !IsTrue(Value(item["if"], inner))) continue;
        expanded->Push(Item(body, inner, ofNodes));
      }
    }
    if (!expanded) return list;
    return std::move(*expanded);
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
    JsonArray scopes;
    scopes.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
      scopes.push_back(Widened(scope, 2));
      scopes[i].Set(name.empty() ? "i" : name, i);
      if (over.IsArray()) scopes[i].Set(name.empty() ? "item" : name + "Item", over[i]);
    }
    return scopes;
  }

  // The files that an expansion has used count for all those that extend it.
  void Used(const std::vector<std::string>& files, bool marked) {
    m_marked = m_marked || marked;
    if (m_usedFiles.empty()) return;
    std::vector<std::string>& outer = m_usedFiles.back();
    for (const std::string& file : files) {
      if (std::ranges::find(outer, file) == outer.end()) outer.push_back(file);
    }
  }

  const SourceReader& m_read;
  ExpansionMemo& m_memo;
  std::vector<std::string> m_openFiles;
  std::vector<std::vector<std::string>> m_usedFiles;
  // Whether a file used so far holds a "replace" mark: what is expanded is made of the files'
  // values alone, so without one there is none to drop.
  bool m_marked = false;
};

}  // namespace

Json Expand(const std::string& name, const SourceReader& read, ExpansionMemo* memo) {
  ExpansionMemo ownMemo;
  Expander expander(read, memo ? *memo : ownMemo);
  Json expanded = expander.File(name, {});
  if (!expander.Marked()) return expanded;
  std::optional<Json> unmarked = WithoutReplaceMarks(expanded);
  if (!unmarked) return expanded;
  return std::move(*unmarked);
}

}  // namespace lumora
