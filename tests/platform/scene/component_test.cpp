#include <tuple>
#include <type_traits>
#include <utility>

#include "tests/support/platform_test.h"

namespace lumora {
namespace {

// Interfaces with data of their own, so that they lie away from the start of the whole object.
struct Marked {
  virtual ~Marked() = default;
  int mark = 0;
};
struct Shared {
  virtual ~Shared() = default;
  int share = 0;
};
struct LeftShare : virtual Shared {
  int left = 0;
};
struct RightShare : virtual Shared {
  int right = 0;
};
struct MarkedAgain : Marked {};
struct MarkedToo : Marked {};

template <int I>
class Plain : public Component {
  int m_value = I;
};
template <int I>
class MarkedFirst : public Marked, public Component {};
template <int I>
class MarkedAfter : public Component, public Marked {};
class MarkedDeeper : public MarkedAfter<0> {
 public:
  double more = 0;
};
// Reaches `Shared` through two classes that share it.
class Diamond : public Plain<0>, public LeftShare, public RightShare {};
// Has two `Marked`, so neither is the one.
class MarkedTwice : public Component, public MarkedAgain, public MarkedToo {};

struct Case {
  Component* component;
  Marked* marked;
  Shared* shared;
  MarkedAfter<0>* after;
};

template <class C>
Case AddCase(Node& node) {
  C& added = node.Add<C>();
  Case expected{&added, nullptr, nullptr, nullptr};
  if constexpr (std::is_convertible_v<C*, Marked*>) expected.marked = &added;
  if constexpr (std::is_convertible_v<C*, Shared*>) expected.shared = &added;
  if constexpr (std::is_convertible_v<C*, MarkedAfter<0>*>) expected.after = &added;
  return expected;
}

// More classes than a memo has places, so that they push each other out.
template <int... I>
void AddMany(Node& node, std::vector<Case>& cases, std::integer_sequence<int, I...>) {
  (cases.push_back(AddCase<Plain<I>>(node)), ...);
  (cases.push_back(AddCase<MarkedFirst<I>>(node)), ...);
  (cases.push_back(AddCase<MarkedAfter<I>>(node)), ...);
}

using ComponentTest = PlatformTest;

TEST_F(ComponentTest, AsAndAsEachFindTheSameObjectAsAConversionWhateverItAskedBefore) {
  std::vector<Case> cases;
  for (const char* name : {"A", "B"}) {
    Node& node = Node::Create(name);
    AddMany(node, cases, std::make_integer_sequence<int, 100>());
    cases.push_back(AddCase<MarkedDeeper>(node));
    cases.push_back(AddCase<Diamond>(node));
    cases.push_back(AddCase<MarkedTwice>(node));
  }
  ASSERT_EQ(cases.size(), 606u);
  // Forwards and back, then again: a class is asked about after others took its place.
  for (int pass = 0; pass < 4; ++pass) {
    for (size_t i = 0; i < cases.size(); ++i) {
      const Case& each = cases[pass % 2 ? cases.size() - 1 - i : i];
      Component& component = *each.component;
      ASSERT_EQ(As<Marked>(component), each.marked) << i;
      ASSERT_EQ(As<Shared>(component), each.shared) << i;
      ASSERT_EQ(As<MarkedAfter<0>>(component), each.after) << i;
      ASSERT_EQ(As<Component>(component), &component);
      ASSERT_EQ(detail::IsOfKind<Marked>(component), each.marked != nullptr) << i;
      const auto found = AsEach<Marked, Shared, MarkedAfter<0>>(component);
      ASSERT_EQ(found, std::tuple(each.marked, each.shared, each.after)) << i;
    }
  }
}

}  // namespace
}  // namespace lumora
