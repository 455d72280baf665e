/*
 * Loads templates from JSON written in the tests and checks the nodes and components made of them.
 * MakeLibrary takes file names with their contents, Template loads one by name, Instantiate copies
 * a node or the node of a component, and Build goes straight from text to a node. Gadget binds a
 * field of each kind and records what reaches it, which shows where references and events ended
 * up.
 */
#include <gmock/gmock.h>

#include "platform/templates/binder.h"
#include "platform/templates/bound_event.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Flavor { Sweet, Sour };

struct Entry {
  int count = 0;
  Ref<Node> node;
  void Bind(Binder& b) {
    b.Field("count", count);
    b.Field("node", node);
  }
};

class Gadget : public Component {
 public:
  void Bind(Binder& b) override {
    Component::Bind(b);
    b.Field("label", label);
    b.Field("flavor", flavor);
    b.Field("other", other);
    b.Field("nodes", nodes);
    b.Field("entries", entries);
    b.Field("onUse", onUse);
    b.Handler("Take", &Gadget::Take);
  }
  void Take(int value) { taken.push_back(value); }
  // Reads through the reference during creation, so the label is right only if the copy's
  // references and the other component's fields are filled in beforehand.
  void OnCreate() override { otherLabelAtCreation = other ? other->label : ""; }

  std::string label;
  Flavor flavor = Flavor::Sweet;
  Ref<Gadget> other;
  std::vector<Ref<Node>> nodes;
  std::map<int, Entry> entries;
  BoundEvent<int> onUse;
  std::vector<int> taken;
  std::string otherLabelAtCreation;
};
LUMORA_COMPONENT(Gadget);

// Inherits Bind, so it takes the same fields as a Gadget.
class FancyGadget final : public Gadget {};
LUMORA_COMPONENT(FancyGadget);

using TemplateTest = PlatformTest;

TEST_F(TemplateTest, ACopyRefersToItselfAndIsWholeWhenItIsCreated) {
  Library& library = MakeLibrary({{"Outside.json", "{}"}, {"Box.json", R"({
    "components": {"Gadget": {"other": "Lid", "nodes": ["Lid", "@Outside"],
                              "entries": {"3": {"count": 2, "node": "Lid"}}}},
    "children": [{"name": "Lid", "components": {"Gadget": {"label": "lid", "flavor": "Sour",
      "onUse": [{"handler": "Take", "target": ".."}, {"handler": "Take", "arg": 9}]}}}]})"}});
  Gadget& first = Instantiate(*library.Template("Box")->Get<Gadget>());
  // Copies a copy: its references must lead to its own Lid, not to that of the first.
  Gadget& second = Instantiate(first);

  for (Gadget* box : {&first, &second}) {
    const Ref<Node> lid = box->GetNode().Find("Lid");
    EXPECT_EQ(box->otherLabelAtCreation, "lid");
    EXPECT_EQ(box->other->flavor, Flavor::Sour);
    // "Lid" is a path within the copy and gives each box its own node; "@Outside" names another
    // template, which is shared and not copied.
    EXPECT_THAT(box->nodes, ElementsAre(lid, library.Template("Outside")));
    EXPECT_EQ(box->entries.at(3).node, lid);
    // The first binding passes the raised 4 on to the box, its target "..". The second has no
    // target and so calls the lid itself, with its fixed 9 in place of the 4.
    box->other->onUse.Raise(4);
    EXPECT_THAT(box->taken, ElementsAre(4));
    EXPECT_THAT(box->other->taken, ElementsAre(9));
  }
}

TEST_F(TemplateTest, ADerivedTemplateSaysOnlyWhatDiffers) {
  Library& library = MakeLibrary({{"values.json", R"({"sour": "Sour"})"},
                                  {"Base.json", R"({
    "params": {"title": "plain", "count": 1, "gap": "${count * 10}"},
    "components": {"Gadget": {"label": "${title}!", "nodes": "Row/*"}},
    "children": [{"name": "Old"}, {"name": "Row", "children": [
      {"repeat": "${count}", "if": "${i - 1}", "name": "Cell${i}", "position": ["${(i - 1) * gap / 4}", 0]}]}]})"},
                                  {"Derived.json", R"({
    "extends": "Base", "params": {"title": "fancy", "count": 3},
    "components": {"FancyGadget": {"replaces": "Gadget", "flavor": "@values#sour"}},
    "override": {"Row/Cell2": {"active": false}},
    "children": [{"name": "Old", "remove": true}, {"name": "Row", "scale": 2},
                 {"extends": "Base", "before": "Row"}]})"}});
  Node& node = Instantiate(*library.Template("Derived"));

  const Ref<FancyGadget> gadget = node.Get<FancyGadget>();
  EXPECT_EQ(gadget->label, "fancy!");
  EXPECT_EQ(gadget->flavor, Flavor::Sour);
  // With count 3, i runs over 0, 1 and 2, and the condition i - 1 is zero for 1, so there is no
  // Cell1.
  ASSERT_THAT(gadget->nodes, ElementsAre(node.Find("Row/Cell0"), node.Find("Row/Cell2")));
  // The gap is worked out from the derived count: 3 * 10 = 30. Cell2 lies at (2 - 1) * 30 / 4 =
  // 7.5, which the Row's scale of 2 makes 15.
  EXPECT_EQ(gadget->nodes[1]->WorldPosition(), Vec3(15, 0, 0));
  EXPECT_FALSE(gadget->nodes[1]->IsActiveSelf());
  // Old is removed, and the nested Base is put before Row, which makes it child 0.
  ASSERT_EQ(node.ChildCount(), 2);
  const Ref<Gadget> nested = node.Child(0).Get<Gadget>();
  // The nested Base keeps its own parameters, "plain" and a count of 1, so it has only Cell0.
  EXPECT_EQ(nested->label, "plain!");
  EXPECT_THAT(nested->nodes, ElementsAre(node.Find("Base/Row/Cell0")));
}

TEST_F(TemplateTest, ATemplateMayBeWrittenOutInAField) {
  Node& node =
      Build(R"({"components": {"Gadget": {"other": {"components": {"Gadget": {"label": "x"}}}}}})");
  const Ref<Gadget> original = node.Get<Gadget>()->other;
  // The written-out node serves as a template: it takes no part in the scene and is there to be
  // copied.
  EXPECT_FALSE(original->GetNode().IsActiveInScene());
  EXPECT_EQ(Instantiate(*original).label, "x");
}

TEST_F(TemplateTest, ATemplateWrittenOutTwiceIsOneTemplate) {
  Node& node = Build(R"({"components": {"Gadget": {
      "other": {"components": {"Gadget": {"label": "outer",
                                          "other": {"components": {"Gadget": {"label": "inner"}}}}}},
      "nodes": [{"name": "A"}, {"name": "A"}, {"name": "B"}, {"name": "A", "active": false}]}}})");
  const Gadget& gadget = *node.Get<Gadget>();
  EXPECT_EQ(gadget.other->label, "outer");
  EXPECT_EQ(gadget.other->other->label, "inner");
  ASSERT_EQ(gadget.nodes.size(), 4);
  // Equal text gives the very same node, even within one list. Any difference, such as "active"
  // being false, makes another.
  EXPECT_EQ(gadget.nodes[0], gadget.nodes[1]);
  EXPECT_NE(gadget.nodes[0], gadget.nodes[2]);
  EXPECT_NE(gadget.nodes[0], gadget.nodes[3]);
  EXPECT_EQ(gadget.nodes[2]->Name(), "B");
}

TEST_F(TemplateTest, ABlankCanBeUsedButIsNoChild) {
  Node& node = Build(R"({"components": {"Gadget": {"other": "blank"}}})");
  const Ref<Gadget> blank = node.Get<Gadget>()->other;
  // Unlike a written-out template, the blank is live at once. It is not counted among the
  // children, yet it goes when the node is destroyed.
  EXPECT_TRUE(blank->IsActiveAndEnabled());
  EXPECT_EQ(node.ChildCount(), 0);
  node.Destroy();
  Step();
  EXPECT_FALSE(blank);
}

TEST_F(TemplateTest, AMistakeFailsTheLoadWithTheFileAndThePlace) {
  // Puts the fields on a child named Kid, so that the message has to give a path below the root.
  const auto gadget = [](std::string fields) {
    return R"({"children": [{"name": "Kid", "components": {"Gadget": )" + fields + "}}]}";
  };
  // Each case pairs the contents of Bad.json with a piece of the message it must cause.
  const std::pair<std::string, std::string> cases[] = {
      {"{\n\"name\": }", "line 2"},
      {"[]", "expected a node"},
      {R"({"colour": 1})", "Bad.colour"},
      {R"({"components": {"Gizmo": {}}})", "unknown component \"Gizmo\""},
      {R"({"extends": "Bad"})", "extends itself"},
      {R"({"extends": "Gone"})", "there is no file Gone.json"},
      {R"({"extends": "Good", "override": {"Ghost": {}}})", "\"Ghost\""},
      {R"({"name": "${who}"})", "unknown parameter \"who\""},
      {R"({"children": [{"repeat": -1}]})", "\"repeat\""},
      {gadget(R"({"lable": ""})"), "Bad/Kid.Gadget: unknown field \"lable\""},
      {gadget(R"({"flavor": "Salty"})"), "one of Sweet Sour"},
      {gadget(R"({"nodes": [".", "Nowhere"]})"), "Gadget.nodes[1]: the path \"Nowhere\""},
      {gadget(R"({"other": ".."})"), "gives no Gadget"},
      {gadget(R"({"entries": {"1": {"count": 1e3}}})"), "entries.1.count"},
      {gadget(R"({"onUse": "Give"})"), "unknown handler \"Give\""},
  };
  for (const auto& [text, message] : cases) {
    // Good.json exists so that the override fails for its missing node and not for a missing file.
    Library& library = MakeLibrary({{"Bad.json", text}, {"Good.json", "{}"}});
    // The second try must fail with the same message, so a failed load may not leave behind a
    // half-read template that is then handed out.
    for (int attempt = 0; attempt < 2; ++attempt) {
      EXPECT_THAT([&] { library.Template("Bad"); },
                  ThrowsMessage<Fault>(AllOf(HasSubstr("Bad.json"), HasSubstr(message))));
    }
  }
}

}  // namespace
}  // namespace lumora
