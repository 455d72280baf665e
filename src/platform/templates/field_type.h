#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/enum_names.h"
#include "platform/base/geometry.h"
#include "platform/base/json.h"
#include "platform/scene/object.h"

namespace lumora {

class Binder;
class Library;
class Node;

// Where a value of a template or data file is being read.
struct ReadContext {
  Library* library = nullptr;  // Resolves "@name".
  Node* node = nullptr;        // Paths start here.
  std::string where;           // File, node, component and field, for messages.

  ReadContext At(std::string_view key) const;
  ReadContext At(size_t index) const;
  [[noreturn]] void Fail(std::string_view problem) const;  // Throws a `Fault`.
  [[noreturn]] void Expected(std::string_view what, const Json& found) const;
  // The value that "@file" or "@file#key" names; any other value as it is.
  Json Follow(const Json& value) const;
};

// Tells, while a tree is copied, what each object of it became. Other objects stay themselves.
class Remap {
 public:
  virtual Object* operator()(Object* original) const = 0;

 protected:
  ~Remap() = default;
};

// Makes T a type that fields may have. A specialisation offers
//
//   static void Read(T& field, const Json& value, const ReadContext& context);
//   static void Copy(T& to, const T& from, const Remap& remap);   // Only if T can hold references.
//   static constexpr bool kReadsAtSign = true;                    // Only to get "@..." as written.
//
// A struct needs none: its `void Bind(Binder&)` makes it a record.
template <class T>
struct FieldType;

template <class T>
void ReadField(T& field, const Json& value, const ReadContext& context) {
  if constexpr (requires { FieldType<T>::kReadsAtSign; }) {
    FieldType<T>::Read(field, value, context);
  } else {
    FieldType<T>::Read(field, context.Follow(value), context);
  }
}

template <class T>
void CopyField(T& to, const T& from, const Remap& remap) {
  if constexpr (requires { FieldType<T>::Copy(to, from, remap); }) {
    FieldType<T>::Copy(to, from, remap);
  } else {
    to = from;
  }
}

#define LUMORA_PLAIN_FIELD_TYPE(Type)                                             \
  template <>                                                                     \
  struct FieldType<Type> {                                                        \
    static void Read(Type& field, const Json& value, const ReadContext& context); \
  }

LUMORA_PLAIN_FIELD_TYPE(bool);
LUMORA_PLAIN_FIELD_TYPE(int);
LUMORA_PLAIN_FIELD_TYPE(uint32_t);
LUMORA_PLAIN_FIELD_TYPE(int64_t);
LUMORA_PLAIN_FIELD_TYPE(uint64_t);
LUMORA_PLAIN_FIELD_TYPE(float);
LUMORA_PLAIN_FIELD_TYPE(double);
LUMORA_PLAIN_FIELD_TYPE(Vec2);   // [x, y], or one number for both.
LUMORA_PLAIN_FIELD_TYPE(Vec3);   // [x, y], [x, y, z], or one number for all.
LUMORA_PLAIN_FIELD_TYPE(Vec4);   // Four numbers, or one for all.
LUMORA_PLAIN_FIELD_TYPE(Color);  // "#rrggbb", "#rrggbbaa" or [r, g, b, a].
LUMORA_PLAIN_FIELD_TYPE(Json);

template <>
struct FieldType<std::string> {
  static constexpr bool kReadsAtSign = true;
  static void Read(std::string& field, const Json& value, const ReadContext& context);
};

namespace detail {

struct ReferenceType {
  const std::type_info& type;
  bool (*accepts)(Object*);
};
template <class T>
ReferenceType ReferenceTypeOf() {
  return {typeid(T), [](Object* object) { return dynamic_cast<T*>(object) != nullptr; }};
}

Object* ReadReference(const Json& value, const ReferenceType& type, const ReadContext& context);
// The items of a list. "Parent/*" stands for the paths of all of Parent's children.
JsonArray ReadItems(const Json& value, const ReadContext& context);
int ReadEnumerator(const Json& value, const std::vector<Enumerator>& all,
                   const ReadContext& context);
// A map's key as a value: a number where it reads as one.
Json KeyAsValue(const std::string& key);

using BindFunction = void (*)(void* record, Binder& binder);
void ReadRecord(void* record, BindFunction bind, const Json& value, const ReadContext& context);
void CopyRecord(void* to, const void* from, BindFunction bind, const Remap& remap);

}  // namespace detail

template <class E>
  requires std::is_enum_v<E>
struct FieldType<E> {
  static void Read(E& field, const Json& value, const ReadContext& context) {
    field = static_cast<E>(detail::ReadEnumerator(value, detail::Enumerators<E>(), context));
  }
};

template <class T>
struct FieldType<Ref<T>> {
  static constexpr bool kReadsAtSign = true;
  static void Read(Ref<T>& field, const Json& value, const ReadContext& context) {
    field = dynamic_cast<T*>(detail::ReadReference(value, detail::ReferenceTypeOf<T>(), context));
  }
  static void Copy(Ref<T>& to, const Ref<T>& from, const Remap& remap) {
    to = dynamic_cast<T*>(remap(from.AsObject()));
  }
};

template <class T>
  requires requires(T& record, Binder& binder) { record.Bind(binder); }
struct FieldType<T> {
  static void Read(T& field, const Json& value, const ReadContext& context) {
    detail::ReadRecord(&field, &BindRecord, value, context);
  }
  static void Copy(T& to, const T& from, const Remap& remap) {
    detail::CopyRecord(&to, &from, &BindRecord, remap);
  }
  static void BindRecord(void* record, Binder& binder) { static_cast<T*>(record)->Bind(binder); }
};

template <class T>
struct FieldType<std::vector<T>> {
  static void Read(std::vector<T>& field, const Json& value, const ReadContext& context) {
    field.clear();
    for (const Json& each : detail::ReadItems(value, context)) {
      T item{};
      ReadField(item, each, context.At(field.size()));
      field.push_back(std::move(item));
    }
  }
  static void Copy(std::vector<T>& to, const std::vector<T>& from, const Remap& remap) {
    to.clear();
    for (const T& each : from) {
      T item{};
      CopyField(item, each, remap);
      to.push_back(std::move(item));
    }
  }
};

template <class T>
struct FieldType<std::optional<T>> {
  static constexpr bool kReadsAtSign = true;
  static void Read(std::optional<T>& field, const Json& value, const ReadContext& context) {
    field.reset();
    if (!value.IsNull()) ReadField(field.emplace(), value, context);
  }
  static void Copy(std::optional<T>& to, const std::optional<T>& from, const Remap& remap) {
    to.reset();
    if (from) CopyField(to.emplace(), *from, remap);
  }
};

template <class Key, class T, class Less>
struct FieldType<std::map<Key, T, Less>> {
  using Map = std::map<Key, T, Less>;
  static void Read(Map& field, const Json& value, const ReadContext& context) {
    if (!value.IsObject()) context.Expected("an object", value);
    field.clear();
    for (const auto& [name, member] : value.Members()) {
      Key key{};
      ReadField(key, std::is_same_v<Key, std::string> ? name : detail::KeyAsValue(name), context);
      ReadField(field[key], member, context.At(name));
    }
  }
  static void Copy(Map& to, const Map& from, const Remap& remap) {
    to.clear();
    for (const auto& [key, each] : from) CopyField(to[key], each, remap);
  }
};

}  // namespace lumora
