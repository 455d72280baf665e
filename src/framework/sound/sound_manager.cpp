/*
 * Plays one music track and many effects at once, each through a `SoundData` channel. The various
 * `PlayFX` and `PlayBGM` forms find a clip and pass it on to the form that takes one, where an
 * empty clip plays nothing. An effect takes a channel from the pool, and gives it back when its
 * plays are used up or it is stopped. Music has one fixed channel, with a fade routine on top.
 * `Init` must run before anything is played.
 */
#include "framework/sound/sound_manager.h"

#include "framework/bundles/asset_bundle_manager.h"
#include "platform/audio/sound_player.h"
#include "platform/scene/clock.h"

namespace lumora {
namespace {

constexpr char kMusicId[] = "bgm";
constexpr int kUsualFrameRate = 60;

SoundClip BuiltInClip(const std::string& path) {
  Library& resources = Library::BuiltIn();
  return resources.Has(path) ? resources.Data<SoundClip>(path) : nullptr;
}

}  // namespace

void SoundManager::Init(int defaultPoolSize) {
  m_BgmData = std::make_unique<SoundData>(Node::Create("BGM", GetNode()).Add<SoundPlayer>());
  m_FxCon = Node::Create("FX", GetNode());
  for (int i = 0; i < defaultPoolSize; ++i) AddEffectChannel();
}

// Only the effects are paused here; the music channel is left alone.
void SoundManager::OnAppPause(bool paused) { paused ? PauseFxAll() : ResumeFxAll(); }

void SoundManager::PlayFX(const std::string& id, const SoundClip& clip,
                          const SoundOptions& options) {
  if (!clip) return;
  // The pool grows on demand: a ninth effect at once with a pool of eight makes a ninth channel,
  // which is then kept for reuse.
  if (m_FXSoundDataPool.empty()) AddEffectChannel();
  SoundData* channel = m_FXSoundDataPool.back();
  m_FXSoundDataPool.pop_back();
  m_FxADataList.push_back(channel);

  channel->Source().SetEnabled(true);
  // Returns the channel after the last play; an endless effect holds it until it is stopped.
  channel->Init(id, clip, options, {this, [this, channel] { ReleaseEffect(*channel); }});
  channel->SetMix(m_MasterVolume * m_FxVolume);
  channel->Start(options.delay);
}

void SoundManager::PlayFX(const SFXAudioClipInfo& info, float delay) {
  PlayFX(info.id, info.audioClip, {.delay = delay});
}

void SoundManager::PlayFX(const SoundStruct& sound, const SoundOptions& options) {
  if (sound.IsResource) {
    PlayFX(sound.id, sound.resourcePath, options);
  } else {
    PlayFX(sound.id, sound.assetBundleName, sound.assetName, options);
  }
}

void SoundManager::PlayFX(const std::string& id, const std::string& resourcePath,
                          const SoundOptions& options) {
  PlayFX(id, BuiltInClip(resourcePath), options);
}

void SoundManager::PlayFX(const std::string& id, const std::string& assetBundleID,
                          const std::string& assetName, const SoundOptions& options) {
  PlayFX(id, AssetBundleManager::Instance().GetAudioClip(assetBundleID, assetName), options);
}

void SoundManager::StopFX(std::string_view id) {
  // `EffectsOf` gives a list of its own, as releasing a channel removes it from `m_FxADataList`.
  for (SoundData* channel : EffectsOf(id)) ReleaseEffect(*channel);
}

void SoundManager::PauseFX(std::string_view id) {
  for (SoundData* channel : EffectsOf(id)) channel->Pause();
}

void SoundManager::ResumeFX(std::string_view id) {
  for (SoundData* channel : EffectsOf(id)) channel->Resume();
}

void SoundManager::SkipFX(std::string_view id, float time) {
  for (SoundData* channel : EffectsOf(id)) channel->Source().SetPosition(time);
}

void SoundManager::StopFxAll() {
  while (!m_FxADataList.empty()) ReleaseEffect(*m_FxADataList.front());
}

void SoundManager::PauseFxAll() {
  for (SoundData* channel : m_FxADataList) channel->Pause();
}

void SoundManager::ResumeFxAll() {
  for (SoundData* channel : m_FxADataList) channel->Resume();
}

void SoundManager::AddEffectChannel() {
  SoundPlayer& player = m_FxCon->Add<SoundPlayer>();
  player.SetEnabled(false);
  // `m_effectChannels` owns the channels; the pool and the playing list hold plain pointers, which
  // stay valid as the vector grows.
  m_effectChannels.push_back(std::make_unique<SoundData>(player));
  m_FXSoundDataPool.push_back(m_effectChannels.back().get());
}

// For a playing channel only: it is pooled without a check, so a second call would put it in the
// pool twice.
void SoundManager::ReleaseEffect(SoundData& channel) {
  channel.Stop();
  channel.Source().SetEnabled(false);
  std::erase(m_FxADataList, &channel);
  m_FXSoundDataPool.push_back(&channel);
}

std::vector<SoundData*> SoundManager::EffectsOf(std::string_view id) const {
  std::vector<SoundData*> found;
  for (SoundData* channel : m_FxADataList) {
    if (channel->ID() == id) found.push_back(channel);
  }
  return found;
}

void SoundManager::PlayBGM(const SoundClip& clip, const MusicOptions& options) {
  // Comes before the check, so an empty clip still ends the current music.
  StopBGM();
  if (!clip) return;
  Music().Init(kMusicId, clip,
               {options.volume, options.repeat, options.delay, options.startTime, options.endTime});
  Music().SetMix(m_MasterVolume * m_BgmVolume);
  // After `Init`, whose reset puts the fade back to 1.
  if (options.fadeIn) StartFade(FadeType::IN, options.fadeInTime);
  Music().Start(options.delay);
}

void SoundManager::PlayBGM(const std::string& resourcePath, const MusicOptions& options) {
  PlayBGM(BuiltInClip(resourcePath), options);
}

void SoundManager::PlayBGM(const std::string& assetBundleName, const std::string& assetName,
                           const MusicOptions& options) {
  PlayBGM(AssetBundleManager::Instance().GetAudioClip(assetBundleName, assetName), options);
}

void SoundManager::StopBGM(bool fadeOut, float fadeOutTime) {
  if (!m_BgmData) return;
  // Returns at once; when the fade is over, the callback calls this again for the stop itself.
  if (fadeOut) return StartFade(FadeType::OUT, fadeOutTime, {this, [this] { StopBGM(); }});
  m_BgmFadeCoroutine.Stop();
  Music().Stop();
  Music().Source().SetClip(nullptr);
}

void SoundManager::PauseBGM(bool fadeOut, float fadeOutTime) {
  if (fadeOut) return StartFade(FadeType::OUT, fadeOutTime, {this, [this] { PauseBGM(); }});
  Music().Pause();
}

void SoundManager::ResumeBGM(bool fadeIn, float fadeInTime) {
  if (fadeIn) StartFade(FadeType::IN, fadeInTime);
  Music().Resume();
}

void SoundManager::ChangeBGM(const SoundClip& clip, const MusicOptions& options) {
  // Read before `PlayBGM` clears the clip. One clip is kept, so a second change replaces it.
  if (HasBGM()) m_keptMusic = Music().Source().GetClip();
  PlayBGM(clip, options);
}

// The kept clip is used up: without another change, a second call just stops the music.
void SoundManager::RestoredBGM() { PlayBGM(std::exchange(m_keptMusic, {}), {.fadeIn = true}); }

SoundData& SoundManager::Music() { return *Ref<SoundData>(m_BgmData.get()); }

void SoundManager::StartFade(FadeType type, float seconds, Callback<> then) {
  m_BgmFadeCoroutine.Stop();
  m_BgmFadeCoroutine = StartRoutine(Fade(type, seconds, std::move(then)));
}

Routine SoundManager::Fade(FadeType type, float seconds, Callback<> then) {
  const float end = type == FadeType::IN ? 1 : 0;
  const int fps = Clock::TargetFrameRate() >= 1 ? Clock::TargetFrameRate() : kUsualFrameRate;
  // Without a positive length the fade jumps to its end, so the loop is skipped and nothing is
  // divided by zero.
  Music().SetFade(seconds > 0 ? 1 - end : end);
  while (Music().Fade() != end) {
    // `SetFade` clamps, so the loop meets 0 or 1 exactly. For 2 seconds at 50 frames and a delta
    // of 0.02, the step is 0.98 / 100 = 0.0098, which takes 103 steps.
    const float step = (1 - Clock::SmoothDelta()) / (fps * seconds);
    Music().SetFade(Music().Fade() + (type == FadeType::IN ? step : -step));
    co_await NextFrame();
  }
  then();
}

void SoundManager::SetVolume(float& setting, float volume) {
  if (volume == setting) return;
  setting = Clamp01(volume);
  // Every mix is worked out afresh, whichever volume `setting` refers to.
  for (SoundData* channel : m_FxADataList) channel->SetMix(m_MasterVolume * m_FxVolume);
  if (m_BgmData) m_BgmData->SetMix(m_MasterVolume * m_BgmVolume);
}

}  // namespace lumora
