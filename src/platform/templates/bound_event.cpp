#include "platform/templates/bound_event.h"

#include "platform/templates/binder.h"
#include "platform/templates/references.h"

namespace lumora {
namespace {

constexpr std::string_view kSetActive = "SetActive";

struct BindingSource {
  std::string handler;
  Ref<Node> target;
  Json arg;
  Ref<Node> object;

  void Bind(Binder& b) {
    b.Field("handler", handler);
    b.Field("target", target);
    b.Field("arg", arg);
    b.Field("object", object);
  }
};

Object* ReceiverOn(Node& node, const std::string& handler) {
  for (const auto& component : node.Components()) {
    if (Binder::HandlerOf(*component, handler)) return component.get();
  }
  return handler == kSetActive ? &node : nullptr;
}

Binding ReadBinding(const Json& value, const ReadContext& context) {
  BindingSource source{.handler = value.AsString()};
  if (!value.IsString()) ReadField(source, value, context);

  Object* receiver = source.target ? ReceiverOn(*source.target, source.handler) : nullptr;
  for (Node* node = context.node; node && !source.target && !receiver;
       node = node->ParentOrNull()) {
    receiver = ReceiverOn(*node, source.handler);
  }
  if (!receiver) context.Fail("unknown handler \"" + source.handler + "\"");
  return {receiver, source.handler, source.object ? Argument(source.object) : Argument(source.arg)};
}

}  // namespace

void Binding::Call(const Argument& eventArgument) const {
  const Argument& given = argument.IsEmpty() ? eventArgument : argument;
  if (const auto component = target.As<Component>()) {
    Binder::HandlerOf(*component, handler)(given);
  } else if (const auto node = target.As<Node>()) {
    node->SetActive(given.value.AsBool(true));
  }
}

void Bindings::Call(const Argument& eventArgument) const {
  for (const Binding& binding : list) ContainFaults([&] { binding.Call(eventArgument); });
}

void FieldType<Bindings>::Read(Bindings& field, const Json& value, const ReadContext& context) {
  field.list.clear();
  for (const Json& each : value.Items()) field.list.push_back(ReadBinding(each, context));
  if (!value.IsArray() && !value.IsNull()) field.list.push_back(ReadBinding(value, context));
}

void FieldType<Bindings>::Copy(Bindings& to, const Bindings& from, const Remap& remap) {
  to = from;
  for (Binding& binding : to.list) {
    binding.target = remap(binding.target.Get());
    binding.argument.object = remap(binding.argument.object.Get());
  }
}

}  // namespace lumora
