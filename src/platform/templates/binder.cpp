#include "platform/templates/binder.h"

#include <algorithm>

#include "platform/templates/references.h"

namespace lumora {

std::vector<Binder::BoundField> Binder::FieldsOf(void* record, detail::BindFunction bind) {
  // Records are read from every reply and nodes copied from templates all the time: a list that
  // grows field by field costs more than the reading.
  constexpr size_t kUsualFields = 16;
  Binder binder;
  binder.m_fields.reserve(kUsualFields);
  bind(record, binder);
  return std::move(binder.m_fields);
}

std::vector<Binder::BoundField> Binder::FieldsOf(Component& component) {
  return FieldsOf(&component, &FieldType<Component>::BindRecord);
}

HandlerCall Binder::HandlerOf(Component& component, std::string_view name) {
  Binder binder;
  binder.m_component = &component;
  binder.m_wantedHandler = name;
  component.Bind(binder);
  return std::move(binder.m_handler);
}

Object* Binder::ObjectOf(const Argument& argument, const detail::ReferenceType& type) {
  Object* object = argument.object.Get();
  if (!object || type.accepts(object)) return object;
  if (const auto component = argument.object.As<Component>())
    return Select(component->GetNode(), type);
  const auto node = argument.object.As<Node>();
  return node ? Select(*node, type) : nullptr;
}

void detail::ReadRecord(void* record, BindFunction bind, const Json& value,
                        const ReadContext& context) {
  if (!value.IsObject()) context.Expected("an object", value);
  const auto fields = Binder::FieldsOf(record, bind);
  for (const auto& [name, member] : value.Members()) {
    const auto field = std::find_if(fields.rbegin(), fields.rend(),
                                    [&](const auto& each) { return each.name == name; });
    if (field == fields.rend()) {
      std::string known;
      for (const auto& each : fields) (known += ' ') += each.name;
      context.Fail("unknown field \"" + name + "\"; there are:" + known);
    }
    field->read(field->address, member, context.At(name));
  }
}

void detail::CopyRecord(void* to, const void* from, BindFunction bind, const Remap& remap) {
  const auto targets = Binder::FieldsOf(to, bind);
  const auto sources = Binder::FieldsOf(const_cast<void*>(from), bind);
  for (size_t i = 0; i < targets.size(); ++i) {
    targets[i].copy(targets[i].address, sources.at(i).address, remap);
  }
}

}  // namespace lumora
