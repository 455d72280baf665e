#include "platform/templates/template_nodes.h"

#include <fmt/core.h>

#include "platform/templates/binder.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/library.h"

namespace lumora {
namespace {

// Minimum x and y, then maximum x and y.
Vec4 ReadAnchors(const Json& value, const ReadContext& context) {
  static const std::pair<std::string_view, Vec4> kNamed[] = {
      {"center", {0.5, 0.5, 0.5, 0.5}}, {"top", {0.5, 1, 0.5, 1}},
      {"bottom", {0.5, 0, 0.5, 0}},     {"left", {0, 0.5, 0, 0.5}},
      {"right", {1, 0.5, 1, 0.5}},      {"top-left", {0, 1, 0, 1}},
      {"top-right", {1, 1, 1, 1}},      {"bottom-left", {0, 0, 0, 0}},
      {"bottom-right", {1, 0, 1, 0}},   {"stretch", {0, 0, 1, 1}},
      {"stretch-x", {0, 0.5, 1, 0.5}},  {"stretch-y", {0.5, 0, 0.5, 1}},
      {"stretch-top", {0, 1, 1, 1}},    {"stretch-bottom", {0, 0, 1, 0}},
      {"stretch-left", {0, 0, 0, 1}},   {"stretch-right", {1, 0, 1, 1}}};
  for (const auto& [name, anchors] : kNamed) {
    if (name == value.AsString()) return anchors;
  }
  if (!value.IsArray()) context.Expected("an anchor's name or a list of numbers", value);
  Vec4 anchors{};
  ReadField(anchors, value.Size() == 2 ? JsonArray{value[0], value[1], value[0], value[1]} : value,
            context);
  return anchors;
}

}  // namespace

Node& TemplateNodes::Load(Library& library, const std::string& name) {
  return TemplateNodes(library, fmt::format("{}/{}.json", library.Name(), name))
      .Keep(name, name.substr(name.rfind('/') + 1), library.Document(name));
}

// The same source gives the same template, wherever it is written.
Node& TemplateNodes::LoadInline(const Json& source, const ReadContext& context) {
  if (!context.library) context.Expected("a path", source);
  Library& library = *context.library;
  const size_t hash = source.Hash();
  for (auto [known, end] = library.m_inlineKeys.equal_range(hash); known != end; ++known) {
    if (known->second.first == source) return *library.m_templates.at(known->second.second);
  }
  // No file's name begins with a line break.
  const std::string key = fmt::format("\ninline {}", library.m_inlineCount++);
  Node& made = TemplateNodes(library, context.where).Keep(key, "Template", source);
  library.m_inlineKeys.emplace(hash, std::pair(source, key));
  return made;
}

Node& TemplateNodes::Keep(const std::string& key, std::string name, const Json& source) {
  Node& root = *new Node(std::move(name));
  // It is registered before its fields are read, because templates may refer to one another.
  m_library.m_templates[key].reset(&root);
  try {
    Build(root, source);
    for (const auto& [component, fields, context] : m_unread)
      ReadField(*component, fields, context);
  } catch (...) {
    m_library.m_templates.erase(key);
    throw;
  }
  return root;
}

void TemplateNodes::Build(Node& node, const Json& source) {
  if (source["name"].IsString()) node.m_name = source["name"].AsString();
  // Joined by hand, as this is made for every node: formatting costs more than the joining.
  const std::string path = node.Path();
  std::string where;
  where.reserve(m_file.size() + 2 + path.size());
  where.append(m_file).append(": ").append(path);
  const ReadContext context{&m_library, &node, std::move(where)};
  if (!source.IsObject()) context.Expected("a node", source);

  for (const auto& [key, value] : source.Members()) {
    if (key != "components" && key != "children") ReadProperty(node, key, value, context.At(key));
  }

  const Json& components = source["components"];
  if (!components.IsNull() && !components.IsObject())
    context.Expected("components by name", components);
  for (const auto& [key, fields] : components.Members()) {
    std::unique_ptr<Component> made = MakeComponent(std::string_view(key).substr(0, key.find('#')));
    if (!made) context.Fail(fmt::format("unknown component \"{}\"", key));
    m_unread.push_back({&node.Attach(std::move(made)), fields, context.At(key)});
  }

  const Json& children = source["children"];
  if (!children.IsNull() && !children.IsArray()) context.Expected("a list of children", children);
  for (const Json& childSource : children.Items()) {
    Node& child = *new Node("Node");
    child.m_layer = node.m_layer;
    child.Link(&node);
    Build(child, childSource);
  }
}

void TemplateNodes::ReadProperty(Node& node, const std::string& key, const Json& value,
                                 const ReadContext& context) {
  if (key == "name") {
    ReadField(node.m_name, value, context);
  } else if (key == "tag") {
    ReadField(node.m_tag, value, context);
  } else if (key == "active") {
    ReadField(node.m_activeSelf, value, context);
  } else if (key == "layer") {
    ReadField(node.m_layer, value, context);
  } else if (key == "position") {
    ReadField(node.m_position, value, context);
  } else if (key == "rotation") {
    ReadField(node.m_rotation, value.IsNumber() ? JsonArray{0, 0, value} : value, context);
  } else if (key == "scale") {
    ReadField(node.m_scale, value, context);
  } else if (key == "size") {
    ReadField(node.m_extraSize, value, context);
  } else if (key == "anchor") {
    const Vec4 anchors = ReadAnchors(value, context);
    node.m_anchorMin = {anchors.x, anchors.y};
    node.m_anchorMax = {anchors.z, anchors.w};
  } else if (key == "pivot") {
    node.m_pivot = ReadAnchors(value, context);
  } else {
    context.Fail("a node has no such key");
  }
}

}  // namespace lumora
