// The only file that includes the JSON library, whose header is slow to compile.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/base/json.h"

namespace lumora {
namespace {

using Document = nlohmann::ordered_json;

// Deeper input is refused, since copying or freeing it would overflow the stack.
constexpr size_t kMaxDepth = 200;

// Receives the parser's events. The members and items of the containers being read are gathered
// on stacks shared by every level, so that each container is made once, at its size.
class Builder {
 public:
  bool null() { return Add({}); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(int64_t value) { return Add(value); }
  bool number_unsigned(uint64_t value) { return Add(value); }
  bool number_float(double value, const std::string&) { return Add(value); }
  bool string(std::string& value) { return Add(std::move(value)); }
  bool binary(Document::binary_t&) { return false; }
  bool start_object(size_t) { return Open(true); }
  bool start_array(size_t) { return Open(false); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& key) {
    m_key = std::move(key);
    return true;
  }
  bool parse_error(size_t, const std::string&, const std::exception& exception) {
    const std::string_view message = exception.what();
    error = message.substr(message.find("] ") + 2);
    return false;
  }

  Json result;
  std::string error = "nested too deeply";

 private:
  struct Level {
    bool isObject = false;
    size_t first = 0;  // Of its members or items on the stack.
    std::string key;   // Under which it goes in the object that holds it.
  };

  bool Add(Json value) {
    if (m_levels.empty()) {
      result = std::move(value);
    } else if (!m_levels.back().isObject) {
      m_items.push_back(std::move(value));
    } else {
      // A key given again keeps its first place and takes the later value.
      const auto begin = m_members.begin() + static_cast<ptrdiff_t>(m_levels.back().first);
      const auto same = std::find_if(begin, m_members.end(),
                                     [this](const auto& member) { return member.first == m_key; });
      if (same != m_members.end()) {
        same->second = std::move(value);
      } else {
        m_members.emplace_back(std::move(m_key), std::move(value));
      }
    }
    return true;
  }
  bool Open(bool isObject) {
    m_levels.push_back({isObject, isObject ? m_members.size() : m_items.size(), std::move(m_key)});
    return m_levels.size() <= kMaxDepth;
  }
  bool Close() {
    Level level = std::move(m_levels.back());
    m_levels.pop_back();
    Json container;
    if (level.isObject) {
      const auto begin = m_members.begin() + static_cast<ptrdiff_t>(level.first);
      container = Json(
          JsonObject(std::make_move_iterator(begin), std::make_move_iterator(m_members.end())));
      m_members.erase(begin, m_members.end());
    } else {
      const auto begin = m_items.begin() + static_cast<ptrdiff_t>(level.first);
      container =
          Json(JsonArray(std::make_move_iterator(begin), std::make_move_iterator(m_items.end())));
      m_items.erase(begin, m_items.end());
    }
    m_key = std::move(level.key);
    return Add(std::move(container));
  }

  std::vector<Level> m_levels;
  JsonObject m_members;
  JsonArray m_items;
  std::string m_key;
};

Document ToDocument(const Json& value) {
  switch (value.GetKind()) {
    case Json::Kind::Null: break;
    case Json::Kind::Bool: return value.AsBool();
    case Json::Kind::Integer: return value.AsInt();
    case Json::Kind::Double: return value.AsDouble();
    case Json::Kind::String: return value.AsString();
    case Json::Kind::Array: {
      Document array = Document::array();
      array.get_ref<Document::array_t&>().reserve(value.Items().size());
      for (const Json& item : value.Items()) array.push_back(ToDocument(item));
      return array;
    }
    case Json::Kind::Object: {
      Document object = Document::object();
      // Made at its size at once: the library's object copies every member, and all that lies
      // below it, each time it grows.
      Document::object_t& members = object.get_ref<Document::object_t&>();
      members.reserve(value.Members().size());
      for (const auto& [key, member] : value.Members()) {
        // A key given again keeps its first place and takes the later value.
        Document converted = ToDocument(member);
        if (const auto [place, isNew] = members.emplace(key, std::move(converted)); !isNew)
          place->second = std::move(converted);
      }
      return object;
    }
  }
  return nullptr;
}

std::string Write(const Json& value, int indent) {
  return ToDocument(value).dump(indent, ' ', false, Document::error_handler_t::replace);
}

}  // namespace

std::optional<Json> Json::Parse(std::string_view text, Comments comments, std::string* error) {
  Builder builder;
  if (Document::sax_parse(text, &builder, Document::input_format_t::json, true,
                          comments == Comments::Allow)) {
    return std::move(builder.result);
  }
  if (error) *error = builder.error;
  return std::nullopt;
}

std::optional<Json> Json::FromCbor(std::string_view bytes) {
  Builder builder;
  if (!Document::sax_parse(bytes, &builder, Document::input_format_t::cbor)) return std::nullopt;
  return std::move(builder.result);
}

std::string Json::Dump() const { return Write(*this, -1); }
std::string Json::DumpIndented() const { return Write(*this, 2); }

std::string Json::ToCbor() const {
  std::string bytes;
  Document::to_cbor(ToDocument(*this), bytes);
  return bytes;
}

}  // namespace lumora
