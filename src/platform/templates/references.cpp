#include "platform/templates/references.h"

#include <fmt/core.h>

#include "platform/scene/type_name.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/library.h"
#include "platform/templates/template_nodes.h"

namespace lumora {
namespace {

using detail::ReferenceType;

Object* SelectAbove(Node* node, const ReferenceType& type) {
  if (!node) return nullptr;
  Object* found = Select(*node, type);
  return found ? found : SelectAbove(node->ParentOrNull(), type);
}

Object* SelectBelow(Node& node, const ReferenceType& type) {
  if (Object* found = Select(node, type)) return found;
  for (Node* child : node.Children()) {
    if (Object* found = SelectBelow(*child, type)) return found;
  }
  return nullptr;
}

Object* AddBlank(Node& owner, const ReferenceType& type) {
  Node& standIn = owner.AddStandIn("Blank");
  if (type.accepts(&standIn)) return &standIn;
  std::unique_ptr<Component> component = MakeComponent(type.type);
  return component ? &standIn.Attach(std::move(component)) : nullptr;
}

Object* Resolve(const std::string& path, const ReferenceType& type, const ReadContext& context) {
  if (path.starts_with('@')) {
    const Ref<Node> other = context.library ? context.library->Template(path.substr(1)) : nullptr;
    if (!other) context.Fail(fmt::format("there is no template \"{}\"", path.substr(1)));
    return Select(*other, type);
  }
  if (!context.node) context.Fail("only \"@template\" can be referred to outside a template");
  if (path == "blank") return AddBlank(*context.node, type);
  if (path == "^") return SelectAbove(context.node, type);
  if (path == "*") return SelectBelow(*context.node, type);
  return Select(ResolvePath(path, context), type);
}

}  // namespace

Object* Select(Node& node, const ReferenceType& type) {
  if (type.accepts(&node)) return &node;
  for (const auto& component : node.Components()) {
    if (type.accepts(component.get())) return component.get();
  }
  return nullptr;
}

Node& ResolvePath(std::string_view path, const ReadContext& context) {
  for (const Node* from = context.node; from; from = from->ParentOrNull()) {
    if (const Ref<Node> found = from->Find(path)) return *found;
    if (path.starts_with('.')) break;
  }
  context.Fail(fmt::format("the path \"{}\" leads nowhere", path));
}

Object* detail::ReadReference(const Json& value, const ReferenceType& type,
                              const ReadContext& context) {
  if (value.IsNull()) return nullptr;
  if (!value.IsString() && !value.IsObject()) context.Expected("a path or a template", value);
  Object* target = value.IsString() ? Resolve(value.AsString(), type, context)
                                    : Select(TemplateNodes::LoadInline(value, context), type);
  if (!target) {
    context.Fail(fmt::format("{} gives no {}", value.IsString() ? value.Dump() : "the template",
                             TypeName(type.type)));
  }
  return target;
}

JsonArray detail::ReadItems(const Json& value, const ReadContext& context) {
  if (value.IsArray()) return value.Items();
  const std::string& pattern = value.AsString();
  if (!pattern.ends_with("/*")) context.Expected("a list", value);
  const std::string parent = pattern.substr(0, pattern.size() - 1);
  JsonArray paths;
  for (const Node* child : ResolvePath(parent, context).Children()) {
    Json path = parent + child->Name();
    if (&ResolvePath(path.AsString(), context) != child) {
      context.Fail(fmt::format("two nodes are named \"{}\"", path.AsString()));
    }
    paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace lumora
