/*
 * Plays silent clips through the sound manager and checks timing, volume and state on the
 * underlying players. Effects are addressed by id and share a pool of players on one node, while
 * music has a single player on another. Time comes from the simulated clock, so durations are
 * measured by running frames until an id is no longer in use.
 */
#include "framework/sound/sound_manager.h"

#include <algorithm>

#include "framework/sound/sfx_player.h"
#include "platform/audio/sound_player.h"
#include "platform/scene/clock.h"
#include "tests/support/framework_test.h"

namespace lumora {
namespace {

class Sound : public FrameworkTest {
 protected:
  SoundPlayer& Music() { return *m_sound.GetNode().Find("BGM")->Get<SoundPlayer>(); }
  std::vector<Ref<SoundPlayer>> Effects() {
    return m_sound.GetNode().Find("FX")->GetAll<SoundPlayer>();
  }
  // An id counts as in use through its delays as well, so the result covers the whole stay on a
  // channel.
  double SecondsUntilOver(const std::string& id) {
    const double start = Clock::Time();
    EXPECT_TRUE(RunUntil([&] { return !m_sound.HasFX(id); }));
    return Clock::Time() - start;
  }

  SoundManager& m_sound = SoundManager::Instance();
  const SoundClip m_clip = SoundClip::Silence(1);
};

TEST_F(Sound, AnEffectHoldsItsChannelForItsDelaysAndPlays) {
  // The delay comes before each repeat: 2 * (0.5 + 1) = 3 seconds. No repeats, or a start beyond
  // the clip's 1 second, ends the effect at once.
  const std::pair<SoundOptions, double> cases[] = {
      {{}, 1},
      {{.repeat = 0}, 0},
      {{.repeat = 2, .delay = 0.5f}, 3},
      {{.startTime = 0.25f, .endTime = 0.75f}, 0.5},
      {{.startTime = 9}, 0},
  };
  for (const auto& [options, seconds] : cases) {
    m_sound.PlayFX("a", m_clip, options);
    EXPECT_NEAR(SecondsUntilOver("a"), seconds, 0.08);
  }
  // A sound that cannot be found must not keep its id in use.
  m_sound.PlayFX("a", "no/such/sound");
  m_sound.PlayFX(SoundStruct("a", "no bundle", "sound"));
  EXPECT_FALSE(m_sound.HasFX("a"));
}

TEST_F(Sound, EndlessEffectsGrowThePoolAndStopTogether) {
  // Endless repeats of an empty clip must still let frames pass, or RunFor would not return.
  for (int i = 0; i < 21; ++i) m_sound.PlayFX("a", SoundClip::Silence(0), {.repeat = -1});
  RunFor(1);
  EXPECT_TRUE(m_sound.HasFX("a"));
  m_sound.StopFX("a");
  EXPECT_FALSE(m_sound.HasFX("a"));
  for (int i = 0; i < 21; ++i) m_sound.PlayFX("b", m_clip);
  // Still 21 after a second round of 21, so stopped players were reused.
  EXPECT_EQ(Effects().size(), 21u);
}

TEST_F(Sound, PausingTheApplicationHoldsEffectsButNotMusic) {
  m_sound.PlayBGM(m_clip);
  m_sound.PlayFX("playing", m_clip);
  m_sound.PlayFX("waiting", m_clip, {.delay = 5});
  RunFor(0.4);
  m_runtime->SetPaused(true);
  RunFor(2.3);
  // The pause outlasts the 1 second clip, so music has to carry on repeating through it.
  EXPECT_TRUE(Music().IsPlaying());
  m_runtime->SetPaused(false);
  EXPECT_EQ(std::ranges::count_if(Effects(), [](auto& player) { return player->IsPlaying(); }), 2);
  // 0.4 of the effect's 1 second was heard before the pause, and the 2.3 paused seconds do not
  // count.
  EXPECT_NEAR(SecondsUntilOver("playing"), 0.6, 0.05);
}

TEST_F(Sound, VolumeIsMasterTimesChannelTimesClipAlsoInFades) {
  m_sound.PlayFX("a", m_clip, {.volume = 0.5f, .repeat = -1});
  m_sound.SetMasterVolume(0.8f);
  m_sound.SetFxVolume(0.5f);
  // 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(Effects().back()->Volume(), 0.2f);

  m_sound.PlayBGM(m_clip, {.volume = 0.5f, .fadeIn = true, .fadeInTime = 1});
  RunFor(0.5);
  EXPECT_NEAR(Music().Volume(), 0.2f, 0.02f);
  // Halfway to 0.8 * 0.5 = 0.4 the music is at 0.2. Halving the channel volume during the fade
  // moves its goal to 0.2, which it must reach without a jump back to 0.4.
  m_sound.SetBgmVolume(0.5f);
  RunFor(0.6);
  EXPECT_FLOAT_EQ(Music().Volume(), 0.2f);
}

TEST_F(Sound, MusicFadesOutBeforeItPausesOrStops) {
  m_sound.PlayBGM(m_clip);
  m_sound.PauseBGM(true);
  EXPECT_FALSE(m_sound.IsPauseBGM());
  RunFor(0.4);
  EXPECT_TRUE(m_sound.IsPauseBGM());
  m_sound.ResumeBGM();
  EXPECT_TRUE(Music().IsPlaying());
  // The fade left the volume at 0, and resuming without a fade does not raise it.
  EXPECT_EQ(Music().Volume(), 0);
  m_sound.ResumeBGM(true);
  RunFor(0.4);
  EXPECT_EQ(Music().Volume(), 1);

  m_sound.StopBGM(true);
  EXPECT_TRUE(m_sound.HasBGM());
  RunFor(0.4);
  EXPECT_FALSE(m_sound.HasBGM());
}

TEST_F(Sound, ChangedMusicComesBackOnce) {
  m_sound.PlayBGM(m_clip, {.repeat = 1});
  RunFor(2);
  // Music that has played out is still held, so ChangeBGM can remember it.
  EXPECT_TRUE(m_sound.HasBGM());
  m_sound.ChangeBGM(SoundClip::Silence(7));
  EXPECT_EQ(Music().GetClip().Length(), 7);
  m_sound.RestoredBGM();
  RunFor(2.5);
  EXPECT_EQ(Music().GetClip().Length(), 1);
  EXPECT_TRUE(Music().IsPlaying());
  // Nothing is remembered any more, so a second restore leaves no music.
  m_sound.RestoredBGM();
  EXPECT_FALSE(m_sound.HasBGM());
}

TEST_F(Sound, APlayerFollowsItsNodeUnderTheIdItIsGiven) {
  Node& node = Build(R"({"components": {"SfxIdRegenerator": {"id": "loop"}, "SFXPlayer":
    {"audioClip": 1, "playOnStart": true, "stopOnDisable": true, "repeat": -1}}})");
  node.SetActive(false);
  // Activating again plays the sound again, without a frame in between, and under the id from the
  // other component.
  node.SetActive(true);
  EXPECT_TRUE(m_sound.HasFX("loop"));
  node.SetActive(false);
  EXPECT_FALSE(m_sound.HasFX("loop"));
  node.SetActive(true);  // The run ends with it playing.
}

}  // namespace
}  // namespace lumora
