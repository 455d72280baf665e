/*
 * Lays one JSON tree over another in place. MergeInto sorts the changes by key: children are
 * matched by name, components by their key, and other members go to MergeValue, which calls
 * MergeInto again for nested objects. Overrides come last and reach a deeper child by its path. An
 * exception may leave the tree partly changed.
 */
#include "platform/base/expansion/merge.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace lumora {
namespace {

// An empty name matches nothing, so unnamed children are added and never merged.
JsonArray::iterator FindChild(JsonArray& children, std::string_view name) {
  return std::find_if(children.begin(), children.end(), [name](const Json& child) {
    return !name.empty() && child["name"].AsString() == name;
  });
}

JsonArray::iterator RequireChild(JsonArray& children, std::string_view name) {
  const auto child = FindChild(children, name);
  if (child == children.end())
    throw std::runtime_error(fmt::format("no node \"{}\" is inherited", name));
  return child;
}

void MergeValue(Json& inherited, const Json& change) {
  // Lists and plain values replace what was there, as does an object marked "replace".
  if (inherited.IsObject() && change.IsObject() && !change["replace"].AsBool()) {
    MergeInto(inherited, change);
  } else {
    inherited = change;
  }
}

void ChangeChild(JsonArray& children, JsonArray::iterator child, const Json& change) {
  if (change["remove"].AsBool()) {
    children.erase(child);
    return;
  }
  // Kept because a change marked "replace" may lack the name, by which later changes must still
  // find the child.
  const Json name = (*child)["name"];
  MergeValue(*child, change);
  if (!child->Has("name")) child->Set("name", name);
}

void MergeChildren(JsonArray& children, const Json& changes) {
  if (!changes.IsArray()) throw std::runtime_error("\"children\" must be a list");
  // Changes are matched against the children as inherited, so two new ones of the same name are
  // both added instead of the second merging into the first.
  JsonArray inherited = children;
  for (Json change : changes.Items()) {
    const std::string name = change["name"].AsString();
    const std::string before = change["before"].AsString();
    change.Erase("before");
    // Removing an unknown child goes this way too, so that RequireChild throws instead of the
    // removal being added as a node.
    if (FindChild(inherited, name) != inherited.end() || change["remove"].AsBool()) {
      ChangeChild(children, RequireChild(children, name), change);
    } else {
      children.insert(before.empty() ? children.end() : RequireChild(children, before), change);
    }
  }
}

void MergeComponents(Json& components, const Json& changes) {
  for (auto [name, fields] : changes.Members()) {
    if (fields.IsNull()) {
      components.Erase(name);
      continue;
    }
    if (const std::string replaced = fields["replaces"].AsString(); !replaced.empty()) {
      if (!components.Has(replaced))
        throw std::runtime_error(fmt::format("no {} is inherited", replaced));
      // Renaming in place keeps the position and the old fields: A {x: 1} changed by B {replaces:
      // A, y: 2} becomes B {x: 1, y: 2}.
      for (auto& component : components.EditMembers()) {
        if (component.first == replaced) component.first = name;
      }
      fields.Erase("replaces");
    }
    MergeValue(components.Edit(name), fields);
  }
}

void Override(Json& node, std::string_view path, const Json& change) {
  JsonArray& children = node.Edit("children").EditItems();
  const size_t slash = path.find('/');
  const auto child = RequireChild(children, path.substr(0, slash));
  if (slash == std::string_view::npos) {
    ChangeChild(children, child, change);
  } else {
    Override(*child, path.substr(slash + 1), change);
  }
}

}  // namespace

void MergeInto(Json& inherited, const Json& changes) {
  for (const auto& [key, change] : changes.Members()) {
    if (key == "children") {
      MergeChildren(inherited.Edit(key).EditItems(), change);
    } else if (key == "components") {
      MergeComponents(inherited.Edit(key), change);
    } else if (key != "override") {
      MergeValue(inherited.Edit(key), change);
    }
  }
  // Done after the loop, wherever "override" stands, so that paths can reach children these
  // changes add.
  for (const auto& [path, change] : changes["override"].Members())
    Override(inherited, path, change);
}

}  // namespace lumora
