#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/node.h"

namespace lumora::autoplay {

// Says what on the screen is meant.
//
//   "COLLECT"                              a visible text that is this, or else contains it
//   Path("TopBar/Buy")                     active nodes; the first name may lie at any depth
//   Class("InboxPopup")                    active nodes with a component of exactly this class
//   Amount(1'250'000)                      a visible text with this number, also as "1.25M"
//   Target("BUY").In(Class("ShopPopup"))   only at or below those nodes
//   Path("Tile").Nth(2)                    the third of them, in the order of the tree
class Target {
 public:
  enum class Kind { Text, Path, Class, Amount };

  Target(const char* text) : Target(Kind::Text, text) {}
  Target(std::string text) : Target(Kind::Text, std::move(text)) {}
  Target(Kind kind, std::string key) : m_kind(kind), m_key(std::move(key)) {}

  [[nodiscard]] Target In(Target scope) const;
  [[nodiscard]] Target Nth(int index) const;

  std::vector<Ref<Node>> Find() const;
  std::string Describe() const;

 private:
  std::vector<Ref<Node>> FindBelow(const std::vector<Ref<Node>>& roots) const;

  Kind m_kind;
  std::string m_key;
  std::vector<Target> m_scopes;
  std::optional<int> m_index;
};

inline Target Path(std::string path) { return {Target::Kind::Path, std::move(path)}; }
inline Target Class(std::string name) { return {Target::Kind::Class, std::move(name)}; }
inline Target Amount(uint64_t amount) { return {Target::Kind::Amount, std::to_string(amount)}; }

}  // namespace lumora::autoplay
