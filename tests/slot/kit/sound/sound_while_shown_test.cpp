/*
 * Toggles a node that carries a SoundWhileShown component and asks the SoundManager after each
 * change whether the effect is there. No frames are stepped in between, so the 10 s clip cannot
 * end by itself.
 */
#include "slot/kit/sound/sound_while_shown.h"

#include <gtest/gtest.h>

#include "framework/sound/sound_manager.h"
#include "tests/support/framework_test.h"

namespace lumora {
namespace {

class SoundWhileShownTest : public FrameworkTest {};

class Accel final : public SoundWhileShown {
 public:
  explicit Accel(SFXAudioClipInfo sound) { m_Sound = std::move(sound); }
};

TEST_F(SoundWhileShownTest, PlaysWhileItsObjectIsShownAndStopsWhenHidden) {
  Node& effect = Node::Create("Accel");
  // Hidden before the component is added, so the first check sees a component that has not been
  // shown yet.
  effect.SetActive(false);
  effect.Add<Accel>(SFXAudioClipInfo{"accel", SoundClip::Silence(10)});
  EXPECT_FALSE(SoundManager::Instance().HasFX("accel"));

  effect.SetActive(true);
  EXPECT_TRUE(SoundManager::Instance().HasFX("accel"));
  effect.SetActive(false);
  EXPECT_FALSE(SoundManager::Instance().HasFX("accel"));
  effect.SetActive(true);  // Each showing plays it again.
  EXPECT_TRUE(SoundManager::Instance().HasFX("accel"));
}

}  // namespace
}  // namespace lumora
