#pragma once

#include <string>
#include <vector>

#include "platform/scene/node.h"
#include "platform/templates/field_type.h"

namespace lumora {

// Builds a template's nodes from its expanded file.
class TemplateNodes {
 public:
  // Leaves the template in the library. Throws a `Fault`.
  static Node& Load(Library& library, const std::string& name);
  // The same for a template that is written out in a field.
  static Node& LoadInline(const Json& source, const ReadContext& context);

 private:
  struct UnreadComponent {
    Component* component;
    Json fields;
    ReadContext context;
  };

  TemplateNodes(Library& library, std::string file) : m_library(library), m_file(std::move(file)) {}
  Node& Keep(const std::string& key, std::string name, const Json& source);
  void Build(Node& node, const Json& source);
  void ReadProperty(Node& node, const std::string& key, const Json& value,
                    const ReadContext& context);

  Library& m_library;
  std::string m_file;
  std::vector<UnreadComponent> m_unread;
};

}  // namespace lumora
