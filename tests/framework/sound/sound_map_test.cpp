#include "framework/sound/sound_map.h"

#include "platform/scene/fault.h"
#include "tests/support/framework_test.h"

namespace lumora {
namespace {

class SoundMapTest : public FrameworkTest {
 protected:
  SoundMap Read(std::string_view text) {
    SoundMap sounds;
    ReadField(sounds, *Json::Parse(text), {.where = "Machine.sounds"});
    return sounds;
  }
};

TEST_F(SoundMapTest, ASoundOrAListByName) {
  const SoundMap sounds =
      Read(R"({"stop": {"notes": "C5"}, "wilds": [{"notes": "D5"}, {"notes": "E5"}]})");
  EXPECT_EQ(sounds.List("stop").size(), 1u);
  EXPECT_EQ(sounds.List("wilds").size(), 2u);
  // Each sound keeps an id of its own, so that stopping one leaves the others.
  EXPECT_NE(sounds["stop"].id, sounds["wilds"].id);
  EXPECT_NE(sounds.At("wilds", 0).id, sounds.At("wilds", 1).id);
  EXPECT_EQ(sounds.All().size(), 3u);
}

TEST_F(SoundMapTest, AMissingNameIsReportedAndPlaysNothing) {
  const SoundMap sounds = Read(R"({"stop": {"notes": "C5"}})");
  EXPECT_TRUE(sounds["stopp"].id.empty());
  EXPECT_TRUE(sounds.At("stop", 1).id.empty());  // Past the list: none, and no fault.
  EXPECT_EQ(TakeFaults(), std::vector<std::string>{"The game has no sound \"stopp\""});
}

}  // namespace
}  // namespace lumora
