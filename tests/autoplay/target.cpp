/*
 * Finds the nodes on the screen that a Target means. Find starts at the scene's roots, narrows
 * them through the scopes from the outermost inwards, and then searches what is left by text,
 * amount, path or class. Nothing is cached, so each call sees the scene as it is then, and a
 * target with no match gives an empty list rather than an error.
 */
#include "tests/autoplay/target.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "platform/scene/scene_graph.h"
#include "tests/autoplay/rig/eyes.h"

namespace lumora::autoplay {
namespace {

using Nodes = std::vector<Ref<Node>>;

// Walks from the node up to its parents while it strips names off the path's end. For "TopBar/Buy"
// a node Buy leaves "TopBar/", the slash goes, and its parent TopBar empties the path. A node
// named "uy" fails, since "TopBar/B" does not end in a slash.
bool PathEndsWith(const Node* node, std::string_view path) {
  for (; node && path.ends_with(node->Name()); node = node->ParentOrNull()) {
    path.remove_suffix(node->Name().size());
    if (path.empty()) return true;
    if (!path.ends_with('/')) break;
    path.remove_suffix(1);
  }
  return false;
}

// An inactive node hides everything below it. A parent comes before its children, which gives the
// order that Nth counts in.
template <class Matches>
void Collect(Node& node, const Matches& matches, Nodes& found) {
  if (!node.IsActiveInScene()) return;
  if (matches(node)) found.emplace_back(node);
  for (Node* child : node.Children()) Collect(*child, matches, found);
}

template <class Matches>
Nodes NodesWhere(const Nodes& roots, const Matches& matches) {
  Nodes found;
  for (const Ref<Node>& root : roots) Collect(*root, matches, found);
  return found;
}

template <class Matches>
Nodes TextsWhere(const Nodes& roots, const Matches& matches) {
  Nodes found;
  for (const Ref<Node>& root : roots) {
    for (const Writing& writing : WritingsBelow(*root)) {
      if (matches(writing.text)) found.push_back(writing.node);
    }
  }
  return found;
}

// "BUY" means the label that says just that rather than "BUY MORE".
Nodes TextsLike(const Nodes& roots, const std::string& part) {
  const Nodes exact = TextsWhere(roots, [&](const std::string& text) { return text == part; });
  if (!exact.empty()) return exact;
  return TextsWhere(roots, [&](const std::string& text) { return text.find(part) != text.npos; });
}

bool HasClass(const Node& node, const std::string& name) {
  return std::ranges::any_of(node.Components(), [&name](const auto& component) {
    // The mangled name rules most out cheaply.
    const Component& candidate = *component;
    // A class whose name merely contains this one passes the first test too, so ClassOf has the
    // last word.
    return std::strstr(typeid(candidate).name(), name.c_str()) && ClassOf(candidate) == name;
  });
}

}  // namespace

Target Target::In(Target scope) const {
  Target narrowed = *this;
  narrowed.m_scopes.push_back(std::move(scope));
  return narrowed;
}

Target Target::Nth(int index) const {
  Target narrowed = *this;
  narrowed.m_index = index;
  return narrowed;
}

Nodes Target::Find() const {
  const std::vector<Node*>& roots = SceneGraph::Get().Roots();
  return FindBelow({roots.begin(), roots.end()});
}

Nodes Target::FindBelow(const Nodes& outermost) const {
  Nodes roots = outermost;
  // The scope added last is the outermost: in `a.In(b).In(c)`, b is sought below c and then a
  // below b. A scope with an index of its own narrows to that one node, and one that finds nothing
  // leaves no roots to search.
  for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope) {
    roots = scope->FindBelow(roots);
  }

  Nodes found;
  switch (m_kind) {
    case Kind::Text: found = TextsLike(roots, WithoutMarkup(m_key)); break;
    case Kind::Amount:
      // The key must be a number, or stoull throws; Amount() makes it from one.
      found = TextsWhere(roots, [amount = std::stoull(m_key)](const std::string& text) {
        return ShowsAmount(text, amount);
      });
      break;
    case Kind::Path:
      found = NodesWhere(roots, [this](const Node& node) { return PathEndsWith(&node, m_key); });
      break;
    case Kind::Class:
      found = NodesWhere(roots, [this](const Node& node) { return HasClass(node, m_key); });
      break;
  }
  if (!m_index) return found;
  // An index outside the list counts as not found: of three matches Nth(2) gives the last and
  // Nth(3) nothing.
  return *m_index >= 0 && *m_index < std::ssize(found) ? Nodes{found[*m_index]} : Nodes{};
}

std::string Target::Describe() const {
  std::string text = m_kind == Kind::Text     ? fmt::format("\"{}\"", m_key)
                     : m_kind == Kind::Amount ? "the amount " + m_key
                                              : m_key;
  if (m_index) text += fmt::format(" [{}]", *m_index);
  for (const Target& scope : m_scopes) text += " in " + scope.Describe();
  return text;
}

}  // namespace lumora::autoplay
