/*
 * Packs small content trees written to a temporary folder and reads the output back through the
 * platform's own loaders. Each test writes sources, calls `Pack` and checks the resources,
 * bundles, pictures or fault that result. Tests that pack more than once also exercise the record
 * that one run leaves in the output folder for the next.
 */
#include "tools/packer/packer.h"

#include <gmock/gmock.h>

#include "platform/assets/bundle.h"
#include "platform/assets/bundle_manifest.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/render/picture.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class PackerTest : public PlatformTest {
 protected:
  void Write(const std::string& path, const std::string& text) {
    files::Write(m_content + "/" + path, text);
  }
  void Pack() { PackContent(m_content, m_output, "1"); }
  std::string BundlePath(const std::string& name) { return m_output.BundleFolder() + "/" + name; }

  // Must stay declared before the two members below, whose initialisers call `Path()` on it.
  files::TemporaryFolder m_folder;
  std::string m_content = m_folder.Path() + "/content";
  PackedContent m_output{m_folder.Path() + "/out"};
};

TEST_F(PackerTest, MakesResourcesBundlesAManifestAndPictures) {
  // `Settings` holds no value of its own, so the 7 read back below can only have come through
  // `extends`, from the kit file packed in the same archive.
  Write("resources/Settings.json", R"({"extends": "kit/base"})");
  Write("kit/base.json", R"({"value": 7}  // A comment.)");
  Write("bundles/icons/a.json", "{}");
  Write("bundles/game/bundle.json", R"({"dependencies": ["icons"]})");
  Write("images/one.json", R"({"emoji": "🦊", "size": [40, 40]})");
  // The repeat counts from 0, and the names are taken relative to the file's folder, which gives
  // `set/n0.png` and `set/n1.png`.
  Write("images/set/all.json", R"({"pictures": [
      {"repeat": 2, "name": "n${i}", "picture": {"emoji": "🦊", "size": [20, 20]}}]})");
  Pack();

  m_output.LoadResources();
  EXPECT_EQ(Library::BuiltIn().Document("Settings")["value"].AsInt(), 7);

  const auto manifest = BundleManifest::From(*Bundle::LoadFile(BundlePath("Lumora_1")));
  ASSERT_TRUE(manifest);
  EXPECT_THAT(manifest->BundleNames(), ElementsAre("game", "icons"));
  EXPECT_THAT(manifest->AllDependencies("game"), ElementsAre("icons"));
  // The hash covers the packed archive as it lies on disk, not the sources it was made from.
  EXPECT_EQ(manifest->Hash("icons"), ToHex(crypto::Sha256(*files::Read(BundlePath("icons")))));

  EXPECT_THAT(files::ListFilesBelow(m_output.ImageFolder()),
              ElementsAre("one.png", "set/n0.png", "set/n1.png"));
  EXPECT_EQ(Picture::Decode(*files::Read(m_output.ImageFolder() + "/one.png")).Size(), Vec2(40));
}

TEST_F(PackerTest, AnImageFileAddsSpritesToAnotherBundlesSheet) {
  Write("bundles/icons/Marks.json", R"({"own": "⭐"})");
  Write("bundles/game/Theme.json", R"({"emblem": "🦊"})");
  // The reference is looked up in `game`, the file's own bundle, while the sprite lands in a sheet
  // of `icons`. The empty `pictures` list keeps the file from being read as a picture itself.
  Write("images/game.json", R"({"bundle": "game", "pictures": [], "sprites": [
      {"bundle": "icons", "sheet": "Marks", "name": "fox", "picture": "@Theme#emblem"}]})");
  Pack();

  const Json sheet = Bundle::LoadFile(BundlePath("icons"))->Document("Marks");
  EXPECT_EQ(sheet["own"].AsString(), "⭐");
  EXPECT_EQ(sheet["fox"].AsString(), "🦊");
}

TEST_F(PackerTest, AGameIsFoundByItsFolderAndAnEditionByItsTemplate) {
  // Only the first two are games: `slot_x` has no number, `slot_4b` has text after it, and the
  // last two lack the prefix.
  for (const char* bundle : {"slot_3", "slot_12", "slot_x", "slot_4b", "slots", "icons"})
    Write(std::string("bundles/") + bundle + "/SlotMachine.json", "{}");
  const char* withEdition = R"({"params": {"class": "Slot12", "highRollerClass": "Slot1012"}})";
  Write("bundles/slot_12/SlotMachine.json", withEdition);
  // An edition named outside a game's folder must not count.
  Write("bundles/icons/SlotMachine.json", withEdition);
  Pack();

  m_output.LoadResources();
  const Json found = Library::BuiltIn().Document("SlotBundles");
  EXPECT_EQ(found["games"], Json(std::vector{3, 12}));
  EXPECT_EQ(found["highRoller"], Json(std::vector{12}));

  // Adding a game packs the resources again.
  Write("bundles/slot_5/SlotMachine.json", "{}");
  Pack();
  m_output.LoadResources();
  EXPECT_EQ(Library::BuiltIn().Document("SlotBundles")["games"], Json(std::vector{3, 5, 12}));
}

TEST_F(PackerTest, RedoesOnlyWhatChangedAndGivesTheSameBytesAgain) {
  const std::string names[] = {"kept", "changed", "lost", "gone"};
  for (const std::string& name : names) Write("bundles/" + name + "/a.json", "{}");
  Pack();
  const auto original = files::Read(BundlePath("lost"));

  // A rewrite would replace this old time, so finding 1000 again proves that the file was left
  // alone.
  files::SetModifiedAt(BundlePath("kept"), 1000);
  Write("bundles/changed/a.json", "[]");
  files::Remove(BundlePath("lost"));
  // A new time on the source must not alter the bytes of the archive that is made again.
  files::SetModifiedAt(m_content + "/bundles/lost/a.json", 1000);
  files::Remove(m_content + "/bundles/gone");
  Pack();

  EXPECT_EQ(files::ModifiedAt(BundlePath("kept")), 1000);
  EXPECT_EQ(Bundle::LoadFile(BundlePath("changed"))->File("a.json"), "[]");
  EXPECT_EQ(files::Read(BundlePath("lost")), original);
  EXPECT_FALSE(files::IsFile(BundlePath("gone")));
}

TEST_F(PackerTest, NamesTheFileAtFault) {
  const std::array<std::string, 3> cases[] = {
      {"kit/a.json", "{\n\n  oops\n}", "line 3"},
      {"bundles/b/deep/a.json", "[1,\n,2]", "line 2"},
      {"bundles/b/bundle.json", R"({"dependencies": ["absent"]})", "absent"},
      {"images/a.json", R"({"pictures": [{"name": "../out", "picture": "🦊"}]})", "../out"},
      {"images/a.json", R"({"sprites": [{"bundle": "b", "sheet": "Absent"}]})", "Absent"},
  };
  for (const auto& [path, text, detail] : cases) {
    Write(path, text);
    EXPECT_THAT([&] { Pack(); },
                testing::ThrowsMessage<Fault>(AllOf(HasSubstr(path), HasSubstr(detail))));
    // Without this the broken file of one case would still be there to fail the next.
    files::Remove(m_content);
  }
}

}  // namespace
}  // namespace lumora
