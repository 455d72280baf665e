/*
 * Plays clips through SDL_mixer. `Start` takes a free channel, gets the clip's samples from
 * `SampleCache`, which synthesises them on a miss, and points the channel's chunk at them. The
 * returned id is stored in the channel, and `SetVolume` and `Stop` search for it there.
 * `OpenSoundDevice` provides the mixer as a service only once the audio device is open.
 */
#include "platform/audio/sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <list>

#include "platform/audio/sound_clip.h"
#include "platform/audio/synthesis.h"
#include "platform/base/log.h"
#include "platform/scene/service.h"

namespace lumora {
namespace {

constexpr int kChannelCount = 48;
constexpr int kBufferSamples = 512;
// Five minutes of sound: 9.6 million samples, or 19.2 MB at two bytes each.
constexpr size_t kMostCachedSamples = size_t{kSampleRate} * 300;

using Samples = std::shared_ptr<std::vector<int16_t>>;

// Synthesises a clip when it is first heard, and keeps those heard last.
class SampleCache {
 public:
  Samples Of(const SoundClip& clip) {
    if (const auto found = std::ranges::find(m_entries, clip, &Entry::clip);
        found != m_entries.end()) {
      // Moves the entry to the front, so the back is the one unheard for longest. Splicing a list
      // leaves `found` valid.
      m_entries.splice(m_entries.begin(), m_entries, found);
      return found->samples;
    }
    const auto samples = std::make_shared<std::vector<int16_t>>(Synthesise(clip.GetTune()));
    m_entries.push_front({clip, samples});
    // A clip longer than the limit drops every entry, its own included. The loop still ends, as
    // the count is then 0, and the caller's pointer keeps the samples alive.
    for (m_sampleCount += samples->size(); m_sampleCount > kMostCachedSamples;) {
      m_sampleCount -= m_entries.back().samples->size();
      m_entries.pop_back();
    }
    return samples;
  }

 private:
  struct Entry {
    SoundClip clip;
    Samples samples;
  };

  std::list<Entry> m_entries;
  size_t m_sampleCount = 0;
};

class Mixer final : public SoundDevice {
 public:
  Mixer() { Mix_AllocateChannels(kChannelCount); }
  ~Mixer() override {
    // Runs before the members are destroyed, so the mixer's thread has stopped reading the
    // channels' samples by the time they are freed.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  PlayId Start(const SoundClip& clip, float fromSeconds, float volume) override {
    const PlayId play = ++m_lastPlay;
    // Gives -1 when all channels are busy. The sound is then dropped, and its id matches no
    // channel.
    const int free = Mix_GroupAvailable(-1);
    if (free < 0 || clip.GetTune().voices.empty()) return play;

    Channel& channel = m_channels.at(free);
    channel.samples = m_cache.Of(clip);
    const auto skipped = static_cast<size_t>(fromSeconds * kSampleRate);
    if (skipped >= channel.samples->size()) return play;

    channel.play = play;
    // Starting 0.5 seconds into a 2 second clip skips 16000 samples and leaves 48000, which is
    // 96000 bytes. The chunk only borrows the memory that `samples` owns.
    channel.chunk = {
        .abuf = reinterpret_cast<Uint8*>(channel.samples->data() + skipped),
        .alen = static_cast<Uint32>((channel.samples->size() - skipped) * sizeof(int16_t)),
        .volume = MIX_MAX_VOLUME};
    // Needs `channel.play` to be set, since it finds the channel by id, and comes before playing
    // so that the first samples are heard at the right volume.
    SetVolume(play, volume);
    Mix_PlayChannel(free, &channel.chunk, 0);
    return play;
  }

  void SetVolume(PlayId play, float volume) override {
    if (const auto channel = ChannelOf(play)) {
      Mix_Volume(*channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    }
  }

  void Stop(PlayId play) override {
    if (const auto channel = ChannelOf(play)) Mix_HaltChannel(*channel);
  }

 private:
  // The mixer's thread reads `chunk` and `samples` for as long as the channel plays.
  struct Channel {
    PlayId play = 0;
    Samples samples;
    Mix_Chunk chunk{};
  };

  // A channel keeps its id after its sound ends, until another sound takes it. From then on the
  // old id finds nothing.
  std::optional<int> ChannelOf(PlayId play) const {
    const auto found = std::ranges::find(m_channels, play, &Channel::play);
    if (found == m_channels.end()) return {};
    return static_cast<int>(found - m_channels.begin());
  }

  SampleCache m_cache;
  std::array<Channel, kChannelCount> m_channels;
  PlayId m_lastPlay = 0;
};

}  // namespace

void OpenSoundDevice() {
  const bool hasAudio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // No change of format is allowed, so that the samples can be played as they are.
  if (hasAudio &&
      Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 1, kBufferSamples, nullptr, 0) == 0) {
    Provide<SoundDevice>(std::make_unique<Mixer>());
    return;
  }
  LogInfo(std::string("Playing without sound: ") + SDL_GetError());
  if (hasAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace lumora
