#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace lumora {

class Json;
using JsonArray = std::vector<Json>;
using JsonObject = std::vector<std::pair<std::string, Json>>;

// A JSON value. Copies are cheap and independent. Objects keep their members in document order.
// Reading never fails: what is missing reads as null, and a value of another kind as the fallback.
//
//   Json body = JsonObject{{"kind", 4}, {"lines", JsonArray{1, 2, 3}}};
//   body["lines"][0].AsInt();
class Json {
 public:
  enum class Kind { Null, Bool, Integer, Double, String, Array, Object };
  enum class Comments { Refuse, Allow };

  Json() = default;
  Json(std::nullptr_t) {}
  Json(std::same_as<bool> auto value) : m_value(value) {}
  // Integers are signed 64-bit; larger unsigned ones keep their bits.
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Json(T value) : m_value(static_cast<int64_t>(value)) {}
  Json(std::floating_point auto value) : m_value(static_cast<double>(value)) {}
  Json(const char* text);
  Json(std::string_view text);
  Json(std::string text);
  Json(JsonArray items);
  Json(JsonObject members);
  template <std::convertible_to<Json> T>
  Json(const std::vector<T>& items) : Json(JsonArray(items.begin(), items.end())) {}
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(Json other) noexcept;
  ~Json();

  // None for malformed text; `error` then says what is wrong, and on which line.
  static std::optional<Json> Parse(std::string_view text, Comments comments = Comments::Refuse,
                                   std::string* error = nullptr);
  static std::optional<Json> FromCbor(std::string_view bytes);
  std::string Dump() const;
  std::string DumpIndented() const;
  std::string ToCbor() const;

  Kind GetKind() const { return static_cast<Kind>(m_value.index()); }
  bool IsNull() const { return GetKind() == Kind::Null; }
  bool IsBool() const { return GetKind() == Kind::Bool; }
  bool IsInteger() const { return GetKind() == Kind::Integer; }
  bool IsNumber() const { return IsInteger() || GetKind() == Kind::Double; }
  bool IsString() const { return GetKind() == Kind::String; }
  bool IsArray() const { return GetKind() == Kind::Array; }
  bool IsObject() const { return GetKind() == Kind::Object; }

  bool AsBool(bool fallback = false) const;
  int64_t AsInt(int64_t fallback = 0) const;
  double AsDouble(double fallback = 0) const;  // Also reads integers.
  const std::string& AsString() const;         // Empty for other kinds, as are the next two.
  const JsonArray& Items() const;
  const JsonObject& Members() const;

  size_t Size() const;  // Items or members.
  bool Has(std::string_view key) const;
  const Json& operator[](std::string_view key) const;
  template <std::integral Index>
  const Json& operator[](Index index) const {
    return At(static_cast<size_t>(index));
  }

  // These first turn a value of another kind into an empty object or array.
  Json& Set(std::string_view key, Json value);  // Returns *this.
  Json& Edit(std::string_view key);             // The member, added as null when absent.
  void Erase(std::string_view key);
  void Push(Json item);
  JsonArray& EditItems();
  JsonObject& EditMembers();

  bool operator==(const Json& other) const;
  // Equal values hash alike.
  size_t Hash() const;

 private:
  const Json& At(size_t index) const;

  std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<JsonArray>,
               std::shared_ptr<JsonObject>>
      m_value;
};

}  // namespace lumora
