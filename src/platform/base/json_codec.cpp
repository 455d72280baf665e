// The only file that includes the JSON library, whose header is slow to compile.
#include <nlohmann/json.hpp>

#include "platform/base/json.h"

namespace lumora {
namespace {

using Document = nlohmann::ordered_json;

// Deeper input is refused, since copying or freeing it would overflow the stack.
constexpr size_t kMaxDepth = 200;

// Receives the parser's events.
class Builder {
 public:
  bool null() { return Add({}); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(int64_t value) { return Add(value); }
  bool number_unsigned(uint64_t value) { return Add(value); }
  bool number_float(double value, const std::string&) { return Add(value); }
  bool string(std::string& value) { return Add(std::move(value)); }
  bool binary(Document::binary_t&) { return false; }
  bool start_object(size_t) { return Open(JsonObject{}); }
  bool start_array(size_t) { return Open(JsonArray{}); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& key) {
    m_open.back().key = std::move(key);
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
  struct Container {
    Json value;
    std::string key;
  };

  bool Add(Json value) {
    if (m_open.empty()) {
      result = std::move(value);
    } else if (Container& parent = m_open.back(); parent.value.IsArray()) {
      parent.value.Push(std::move(value));
    } else {
      parent.value.Set(parent.key, std::move(value));
    }
    return true;
  }
  bool Open(Json container) {
    m_open.push_back({std::move(container)});
    return m_open.size() <= kMaxDepth;
  }
  bool Close() {
    Json container = std::move(m_open.back().value);
    m_open.pop_back();
    return Add(std::move(container));
  }

  std::vector<Container> m_open;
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
      for (const Json& item : value.Items()) array.push_back(ToDocument(item));
      return array;
    }
    case Json::Kind::Object: {
      Document object = Document::object();
      for (const auto& [key, member] : value.Members()) object[key] = ToDocument(member);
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
