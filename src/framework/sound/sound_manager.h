#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singletons/scene_object_singleton.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "framework/sound/sound_data.h"
#include "framework/sound/sound_options.h"
#include "framework/sound/sound_struct.h"

namespace lumora {

// One music channel with fades, and pooled effect channels that play under ids of the callers'
// choosing. A clip that is missing plays nothing. What is heard is master x channel x clip volume.
//
//   SoundManager::Instance().PlayFX("count", m_tick, {.repeat = kEndlessRepeat});
class SoundManager final : public SceneObjectSingleton<SoundManager> {
 public:
  enum class FadeType { IN, OUT };
  static constexpr float kFadeTime = 0.3f;

  void Init(int defaultPoolSize = 20);

  void PlayFX(const std::string& id, const SoundClip& clip, const SoundOptions& options = {});
  void PlayFX(const SFXAudioClipInfo& info, float delay = 0);
  void PlayFX(const SoundStruct& sound, const SoundOptions& options = {});
  void PlayFX(const std::string& id, const std::string& resourcePath,
              const SoundOptions& options = {});
  void PlayFX(const std::string& id, const std::string& assetBundleID, const std::string& assetName,
              const SoundOptions& options = {});

  // These act on every effect of that id: playing, waiting for its delay, or paused.
  bool HasFX(std::string_view id) const { return !EffectsOf(id).empty(); }
  void StopFX(std::string_view id);
  void PauseFX(std::string_view id);
  void ResumeFX(std::string_view id);
  void SkipFX(std::string_view id, float time);  // It still ends when it would have.
  void StopFxAll();
  void PauseFxAll();
  void ResumeFxAll();

  // Clips are ready as soon as they are read, so these hints keep nothing.
  void AddCachedAudioClip(const std::string& /*id*/, const SoundClip&, bool /*isBGM*/ = false,
                          const SoundOptions& = {}) {}
  void AddCachedAudioClip(const SFXAudioClipInfo&, bool /*isBGM*/ = false,
                          const SoundOptions& = {}) {}
  void AddCachedAudioClip(const std::vector<SFXAudioClipInfo>&, bool /*isBGM*/ = false,
                          const SoundOptions& = {}) {}
  void LoadAllSound(const Node&) {}
  void UnloadAllSound() {}
  bool IsCachedAudioClip(std::string_view /*id*/) const { return false; }

  // These stop the present music, also when the clip is missing.
  void PlayBGM(const SoundClip& clip, const MusicOptions& options = {});
  void PlayBGM(const std::string& resourcePath, const MusicOptions& options = {});
  void PlayBGM(const std::string& assetBundleName, const std::string& assetName,
               const MusicOptions& options = {});
  void StopBGM(bool fadeOut = false, float fadeOutTime = kFadeTime);
  // Music that was faded out stays silent when it is resumed without a fade.
  void PauseBGM(bool fadeOut = false, float fadeOutTime = kFadeTime);
  void ResumeBGM(bool fadeIn = false, float fadeInTime = kFadeTime);
  // Plays other music, and keeps the present one for `RestoredBGM` to start again.
  void ChangeBGM(const SoundClip& clip,
                 const MusicOptions& options = {.fadeIn = true, .fadeInTime = 0.5f});
  void RestoredBGM();
  // Also true while it is paused and after its last repeat, until it is stopped.
  bool HasBGM() const { return m_BgmData && m_BgmData->IsPlay(); }
  bool IsPauseBGM() const { return HasBGM() && m_BgmData->IsPause(); }

  // Each from 0 to 1.
  float MasterVolume() const { return m_MasterVolume; }
  float BgmVolume() const { return m_BgmVolume; }
  float FxVolume() const { return m_FxVolume; }
  void SetMasterVolume(float volume) { SetVolume(m_MasterVolume, volume); }
  void SetBgmVolume(float volume) { SetVolume(m_BgmVolume, volume); }
  void SetFxVolume(float volume) { SetVolume(m_FxVolume, volume); }

 private:
  friend SceneObjectSingleton;
  SoundManager() = default;

  void OnAppPause(bool paused) override;

  void AddEffectChannel();
  void ReleaseEffect(SoundData& channel);
  std::vector<SoundData*> EffectsOf(std::string_view id) const;
  SoundData& Music();
  void StartFade(FadeType type, float seconds, Callback<> then = {});
  Routine Fade(FadeType type, float seconds, Callback<> then);
  void SetVolume(float& setting, float volume);

  std::unique_ptr<SoundData> m_BgmData;
  SoundClip m_keptMusic;
  RoutineHandle m_BgmFadeCoroutine;

  Ref<Node> m_FxCon;
  std::vector<std::unique_ptr<SoundData>> m_effectChannels;
  std::vector<SoundData*> m_FxADataList;      // In use, in the order started.
  std::vector<SoundData*> m_FXSoundDataPool;  // Idle; the last is taken first.

  float m_MasterVolume = 1;
  float m_BgmVolume = 1;
  float m_FxVolume = 1;
};

}  // namespace lumora
