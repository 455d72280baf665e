/*
 * Follows sound from written notes to the device: phrases become timed notes, clips are read from
 * JSON, tunes are synthesised into samples, and a player keeps its own position while passing
 * calls to an optional device service. Clips and players are built from small pieces of JSON.
 * Player tests advance time by hand, with no device or with a strict mock; the last one opens the
 * system's device through SDL.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/sound_player.h"
#include "platform/audio/synthesis.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::_;
using testing::FloatNear;
using testing::Return;

class MockDevice : public SoundDevice {
 public:
  MOCK_METHOD(PlayId, Start, (const SoundClip&, float, float), (override));
  MOCK_METHOD(void, SetVolume, (PlayId, float), (override));
  MOCK_METHOD(void, Stop, (PlayId), (override));
};

class SoundTest : public PlatformTest {
 protected:
  SoundClip Read(const std::string& json) {
    return MakeLibrary({{"sound.json", json}}).Data<SoundClip>("sound");
  }
  SoundPlayer& PlayerOf(const std::string& clip) {
    // The clip is pasted in as raw JSON, so a name must bring its own quotes, while 2 or null
    // stand bare.
    return *Build(R"({"components": {"SoundPlayer": {"clip": )" + clip + "}}}").Get<SoundPlayer>();
  }
};

TEST_F(SoundTest, ReadsNotesChordsGlidesAndRests) {
  const Phrase phrase = ReadPhrase("A4 -:2 | A3+C#5:0.5 Bb2>A5*2", 0.2f);
  // With a step of 0.2 s, A4 ends at 0.2, the rest of two steps at 0.6, the half-step chord at
  // 0.7, and the glide, played twice, at 1.1. The chord counts as two notes and the rest as none,
  // which makes five.
  ASSERT_EQ(phrase.notes.size(), 5u);
  EXPECT_FLOAT_EQ(phrase.length, 1.1f);
  EXPECT_FLOAT_EQ(phrase.notes[1].hertz, 220);
  EXPECT_NEAR(phrase.notes[2].hertz, 554.37, 0.01);
  EXPECT_FLOAT_EQ(phrase.notes[2].start, 0.6f);
  EXPECT_NEAR(phrase.notes[4].hertz, 116.54, 0.01);
  EXPECT_FLOAT_EQ(phrase.notes[4].endHertz, 880);
}

TEST_F(SoundTest, EveryClipHasALength) {
  EXPECT_EQ(Read("2.5").Length(), 2.5f);
  EXPECT_EQ(Read(R"("blank")").Length(), 1);
  EXPECT_EQ(Read(R"({"notes": "C5 E5", "step": 0.5, "loop": true})").Length(), 1);
  EXPECT_EQ(Read(R"({"like": "coin", "length": 3})").Length(), 3);
  EXPECT_EQ(Read(R"("coin")"), Read(R"({"like": "coin"})"));
  EXPECT_FALSE(PlayerOf("null").GetClip());
  // Refused are an unknown name, a letter that is no note, a note of no duration, a misspelt key,
  // an empty tune, an excessive length and a value of the wrong kind.
  for (const char* bad : {R"("no-such-sound")", R"({"notes": "C5 H5"})", R"({"notes": "C5:0"})",
                          R"({"note": "C5"})", R"({"notes": ""})", "1e9", "[]"}) {
    EXPECT_THROW(Read(bad), Fault) << bad;
  }
}

TEST_F(SoundTest, ANoteSoundsAtItsPitch) {
  const auto samples = Synthesise(Read(R"({"notes": "A4:20", "timbre": "Flute"})").GetTune());
  int rises = 0;
  // Counts upward zero crossings from 0.5 s to 1.5 s; over one second the count is the pitch in
  // hertz. Reading i + 1 needs a note longer than 1.5 s.
  for (int i = kSampleRate / 2; i < kSampleRate * 3 / 2; ++i) {
    rises += samples[i] <= 0 && samples[i + 1] > 0;
  }
  EXPECT_NEAR(rises, 440, 1);
}

TEST_F(SoundTest, StockSoundsAreAudibleAndNeitherClipNorClick) {
  const Json stock = Library::BuiltIn().Document("kit/sounds");
  // Without this check an empty document would let the loop pass untested.
  ASSERT_GT(stock.Size(), 0u);
  for (const auto& [name, written] : stock.Members()) {
    SCOPED_TRACE(name);
    const SoundClip clip = Read('"' + name + '"');
    const std::vector<int16_t> samples = Synthesise(clip.GetTune());
    ASSERT_NEAR(samples.size(), clip.Length() * kSampleRate, 1);
    EXPECT_GT(std::ranges::max(samples), 1500);
    EXPECT_LT(std::ranges::max(samples), 24000);
    // The first and last samples must lie close together, or a sound repeated end to end would
    // jump at the seam and click.
    EXPECT_LT(std::abs(samples.back() - samples.front()), 600);
  }
}

TEST_F(SoundTest, APlayerKeepsItsPlaceWithoutADevice) {
  SoundPlayer& player = PlayerOf("2");
  // Starts half a second into the clip. Half a second of play brings it to 1, the five paused
  // seconds add nothing, and after resuming it still plays at 1.9 but has passed its 2 s end at
  // 2.1.
  player.Play(0.5f);
  RunFor(0.5);
  player.Pause();
  RunFor(5);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_NEAR(player.Position(), 1, 1e-4);
  player.Resume();
  RunFor(0.9);
  EXPECT_TRUE(player.IsPlaying());
  RunFor(0.2);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SoundTest, APlayerDrivesTheDeviceAndFallsSilentWithItsNode) {
  // The strict mock fails on a call not listed here, and the sequence fixes the order.
  auto& device = Provide<SoundDevice>(std::make_unique<testing::StrictMock<MockDevice>>());
  const testing::InSequence inOrder;
  EXPECT_CALL(device, Start(_, 0, 1)).WillOnce(Return(1));
  // The player's -1 reaches the device as 0.
  EXPECT_CALL(device, SetVolume(1, 0));
  EXPECT_CALL(device, Stop(1));
  // Resuming is a new start at the position reached, with the volume set earlier. It yields a new
  // id, so the later stop must name 2, not 1.
  EXPECT_CALL(device, Start(_, FloatNear(0.5f, 1e-4f), 0)).WillOnce(Return(2));
  EXPECT_CALL(device, Stop(2));

  SoundPlayer& player = PlayerOf(R"("win")");
  player.Play();
  player.SetVolume(-1);
  RunFor(0.5);
  player.Pause();
  player.Resume();
  player.GetNode().Destroy();
  Step();
  // Checked here rather than when the mock is destroyed, so that a stop made only during teardown
  // would come too late.
  testing::Mock::VerifyAndClearExpectations(&device);
}

TEST_F(SoundTest, TheSystemsDeviceIsOptionalAndTakesMoreSoundsThanItHasChannels) {
  // SDL has no driver of this name, so opening fails and no service is registered.
  setenv("SDL_AUDIODRIVER", "none-such", true);
  OpenSoundDevice();
  EXPECT_EQ(FindService<SoundDevice>(), nullptr);

  setenv("SDL_AUDIODRIVER", "dummy", true);
  OpenSoundDevice();
  ASSERT_NE(FindService<SoundDevice>(), nullptr);
  // Sixty sounds overlap, starting from 0 to 1.77 s into the clip; the calls only have to run
  // through.
  for (int i = 0; i < 60; ++i) PlayerOf(R"("win")").Play(0.03f * i);
}

}  // namespace
}  // namespace lumora
