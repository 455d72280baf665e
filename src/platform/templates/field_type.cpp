#include "platform/templates/field_type.h"

#include <fmt/core.h>

#include <charconv>
#include <utility>

#include "platform/templates/library.h"

namespace lumora {
namespace {

constexpr int kMaxIndirections = 16;
constexpr size_t kMaxQuoted = 60;

template <class T>
T ReadInteger(const Json& value, const ReadContext& context) {
  if (!value.IsInteger() || !std::in_range<T>(value.AsInt())) {
    context.Expected("a whole number in range", value);
  }
  return static_cast<T>(value.AsInt());
}

double ReadNumber(const Json& value, const ReadContext& context) {
  if (!value.IsNumber()) context.Expected("a number", value);
  return value.AsDouble();
}

// Axes from `required` on may be left out, and then keep their value in `vector`.
template <class Vector>
Vector ReadVector(Vector vector, size_t required, const Json& value, const ReadContext& context) {
  if (value.IsNumber()) return Vector(static_cast<float>(value.AsDouble()));
  const size_t count = value.Items().size();
  if (count < required || count > static_cast<size_t>(Vector::length())) {
    context.Expected(fmt::format("a list of {} numbers", Vector::length()), value);
  }
  for (size_t i = 0; i < count; ++i) {
    vector[static_cast<int>(i)] = static_cast<float>(ReadNumber(value[i], context));
  }
  return vector;
}

}  // namespace

// These are made for every field read, and joined by hand: formatting costs more than the joining.
ReadContext ReadContext::At(std::string_view key) const {
  std::string path;
  path.reserve(where.size() + 1 + key.size());
  path.append(where).append(1, '.').append(key);
  return {library, node, std::move(path)};
}

ReadContext ReadContext::At(size_t index) const {
  const std::string number = std::to_string(index);
  std::string path;
  path.reserve(where.size() + 2 + number.size());
  path.append(where).append(1, '[').append(number).append(1, ']');
  return {library, node, std::move(path)};
}

void ReadContext::Fail(std::string_view problem) const {
  throw Fault(fmt::format("{}: {}", where, problem));
}

void ReadContext::Expected(std::string_view what, const Json& found) const {
  Fail(fmt::format("expected {}, found {}", what, found.Dump().substr(0, kMaxQuoted)));
}

Json ReadContext::Follow(const Json& start) const {
  Json value = start;
  for (int hops = 0; library && value.AsString().starts_with('@'); ++hops) {
    if (hops == kMaxIndirections) Fail(fmt::format("{} leads in a circle", start.Dump()));
    const std::string name = value.AsString();
    const size_t hash = name.find('#');
    try {
      value = library->Document(name.substr(1, hash == std::string::npos ? hash : hash - 1));
    } catch (const Fault& fault) {
      Fail(fault.what());
    }
    if (hash == std::string::npos) continue;
    if (!value.Has(name.substr(hash + 1))) Fail(fmt::format("there is no \"{}\"", name));
    value = value[name.substr(hash + 1)];
  }
  return value;
}

void FieldType<bool>::Read(bool& field, const Json& value, const ReadContext& context) {
  if (!value.IsBool()) context.Expected("true or false", value);
  field = value.AsBool();
}

void FieldType<int>::Read(int& field, const Json& value, const ReadContext& context) {
  field = ReadInteger<int>(value, context);
}

void FieldType<uint32_t>::Read(uint32_t& field, const Json& value, const ReadContext& context) {
  field = ReadInteger<uint32_t>(value, context);
}

void FieldType<int64_t>::Read(int64_t& field, const Json& value, const ReadContext& context) {
  field = ReadInteger<int64_t>(value, context);
}

void FieldType<uint64_t>::Read(uint64_t& field, const Json& value, const ReadContext& context) {
  field = static_cast<uint64_t>(ReadInteger<int64_t>(value, context));
}

void FieldType<float>::Read(float& field, const Json& value, const ReadContext& context) {
  field = static_cast<float>(ReadNumber(value, context));
}

void FieldType<double>::Read(double& field, const Json& value, const ReadContext& context) {
  field = ReadNumber(value, context);
}

void FieldType<Vec2>::Read(Vec2& field, const Json& value, const ReadContext& context) {
  field = ReadVector(Vec2(0), 2, value, context);
}

void FieldType<Vec3>::Read(Vec3& field, const Json& value, const ReadContext& context) {
  field = ReadVector(field, 2, value, context);
}

void FieldType<Vec4>::Read(Vec4& field, const Json& value, const ReadContext& context) {
  field = ReadVector(Vec4(0), 4, value, context);
}

void FieldType<Color>::Read(Color& field, const Json& value, const ReadContext& context) {
  if (value.IsArray()) {
    const Vec4 channels = ReadVector(Vec4(1), 3, value, context);
    field = {channels.x, channels.y, channels.z, channels.w};
  } else if (const std::optional<Color> color = Color::Parse(value.AsString())) {
    field = *color;
  } else {
    context.Expected("a colour", value);
  }
}

void FieldType<Json>::Read(Json& field, const Json& value, const ReadContext&) { field = value; }

void FieldType<std::string>::Read(std::string& field, const Json& value,
                                  const ReadContext& context) {
  // A label is often a parameter that counts.
  if (!value.IsString() && !value.IsInteger()) context.Expected("a text", value);
  field = value.IsString() ? value.AsString() : value.Dump();
}

int detail::ReadEnumerator(const Json& value, const std::vector<Enumerator>& all,
                           const ReadContext& context) {
  if (value.IsInteger()) return ReadInteger<int>(value, context);
  if (const std::optional<int> named = ValueOf(all, value.AsString())) return *named;
  std::string names = "one of";
  for (const Enumerator& each : all) (names += ' ') += each.name;
  context.Expected(names, value);
}

Json detail::KeyAsValue(const std::string& key) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
  return error == std::errc() && end == key.data() + key.size() ? Json(number) : Json(key);
}

}  // namespace lumora
