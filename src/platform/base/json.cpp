/*
 * Stores a JSON value as a variant whose arrays and objects sit behind shared pointers, so a copy
 * shares the container. The editing methods go through Unshare, which first gives the value a
 * container of its own. Reading goes through Items and Members, which give an empty container for
 * other kinds, so lookups need no check of the kind and fall back to kNull.
 */
#include "platform/base/json.h"

#include <algorithm>
#include <functional>

namespace lumora {
namespace {

using ArrayPointer = std::shared_ptr<JsonArray>;
using ObjectPointer = std::shared_ptr<JsonObject>;

const Json kNull;

// Copies share a container until one of them is changed.
template <class Container, class Value>
Container& Unshare(Value& value) {
  // Null for a value of another kind, which then starts as an empty container.
  auto* held = std::get_if<std::shared_ptr<Container>>(&value);
  if (held && held->use_count() == 1) return **held;
  // Only this level is copied; nested containers stay shared until edited themselves. If a and b
  // share [1, 2], pushing 3 to b copies the list first and a keeps [1, 2].
  auto own = held ? std::make_shared<Container>(**held) : std::make_shared<Container>();
  value = own;
  return *own;
}

template <class Members>
auto FindMember(Members& members, std::string_view key) {
  return std::find_if(members.begin(), members.end(),
                      [key](const auto& member) { return member.first == key; });
}

}  // namespace

Json::Json(const char* text) : m_value(std::string(text)) {}
Json::Json(std::string_view text) : m_value(std::string(text)) {}
Json::Json(std::string text) : m_value(std::move(text)) {}
Json::Json(JsonArray items) : m_value(std::make_shared<JsonArray>(std::move(items))) {}
Json::Json(JsonObject members) : m_value(std::make_shared<JsonObject>(std::move(members))) {}
Json::Json(const Json&) = default;
// What is moved from reads as null.
Json::Json(Json&& other) noexcept : m_value(std::move(other.m_value)) {
  // A moved variant keeps its kind, so without this an array would be left with a null pointer
  // that Items would follow.
  other.m_value.emplace<std::monostate>();
}
Json::~Json() = default;

// Takes its argument by value so that a value can be assigned a part of itself: the part is copied
// before the old contents go.
Json& Json::operator=(Json other) noexcept {
  m_value = std::move(other.m_value);
  return *this;
}

bool Json::AsBool(bool fallback) const { return IsBool() ? std::get<bool>(m_value) : fallback; }

int64_t Json::AsInt(int64_t fallback) const {
  // A double is not converted, so even 2.0 gives the fallback.
  return IsInteger() ? std::get<int64_t>(m_value) : fallback;
}

double Json::AsDouble(double fallback) const {
  if (IsInteger()) return static_cast<double>(AsInt());
  return IsNumber() ? std::get<double>(m_value) : fallback;
}

const std::string& Json::AsString() const {
  static const std::string kEmpty;
  return IsString() ? std::get<std::string>(m_value) : kEmpty;
}

const JsonArray& Json::Items() const {
  static const JsonArray kEmpty;
  return IsArray() ? *std::get<ArrayPointer>(m_value) : kEmpty;
}

const JsonObject& Json::Members() const {
  static const JsonObject kEmpty;
  return IsObject() ? *std::get<ObjectPointer>(m_value) : kEmpty;
}

// At least one of the two is empty, so the sum is the size of the other; plain values give 0.
size_t Json::Size() const { return Items().size() + Members().size(); }

bool Json::Has(std::string_view key) const { return FindMember(Members(), key) != Members().end(); }

const Json& Json::operator[](std::string_view key) const {
  const auto member = FindMember(Members(), key);
  return member == Members().end() ? kNull : member->second;
}

// A negative index arrives as a huge size_t and so reads as null.
const Json& Json::At(size_t index) const { return index < Items().size() ? Items()[index] : kNull; }

Json& Json::Set(std::string_view key, Json value) {
  Edit(key) = std::move(value);
  return *this;
}

Json& Json::Edit(std::string_view key) {
  JsonObject& members = EditMembers();
  const auto member = FindMember(members, key);
  return member != members.end() ? member->second : members.emplace_back(key, Json()).second;
}

void Json::Erase(std::string_view key) {
  // Runs before the lookup, so a shared object is copied even if the key is absent.
  JsonObject& members = EditMembers();
  if (const auto member = FindMember(members, key); member != members.end()) members.erase(member);
}

void Json::Push(Json item) { EditItems().push_back(std::move(item)); }
JsonArray& Json::EditItems() { return Unshare<JsonArray>(m_value); }
JsonObject& Json::EditMembers() { return Unshare<JsonObject>(m_value); }

bool Json::operator==(const Json& other) const {
  // The integer 1 and the double 1.0 are of different kinds and so unequal.
  if (GetKind() != other.GetKind()) return false;
  if (IsArray()) return &Items() == &other.Items() || Items() == other.Items();
  // Order counts: {a: 1, b: 2} differs from {b: 2, a: 1}.
  if (IsObject()) return &Members() == &other.Members() || Members() == other.Members();
  return m_value == other.m_value;
}

size_t Json::Hash() const {
  constexpr size_t kPrime = 0x100000001b3;
  // Starting from the kind keeps 0 and false apart; the multiplication after each part makes order
  // count, as it does in operator==.
  size_t hash = m_value.index();
  const auto mix = [&hash](size_t part) { hash = (hash ^ part) * kPrime; };
  switch (GetKind()) {
    case Kind::Null: break;
    case Kind::Bool: mix(AsBool()); break;
    case Kind::Integer: mix(std::hash<int64_t>()(AsInt())); break;
    case Kind::Double: mix(std::hash<double>()(AsDouble())); break;
    case Kind::String: mix(std::hash<std::string>()(AsString())); break;
    case Kind::Array:
      for (const Json& item : Items()) mix(item.Hash());
      break;
    case Kind::Object:
      for (const auto& [key, member] : Members()) {
        mix(std::hash<std::string>()(key));
        mix(member.Hash());
      }
      break;
  }
  return hash;
}

}  // namespace lumora
