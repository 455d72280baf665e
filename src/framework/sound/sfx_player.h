#pragma once

#include <string>

#include "framework/sound/sound_options.h"
#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"

namespace lumora {

// Something that plays effects under an id.
class ISFXPlayer {
 public:
  virtual void SetID(std::string id) = 0;
  virtual std::string GetID() const = 0;

 protected:
  ~ISFXPlayer() = default;
};

// A clip and how it plays, under the names that every player of effects binds.
struct ClipPlay {
  SoundClip audioClip;
  int repeat = 1;
  float volume = 1;
  float delay = 0;
  float startTime = 0;
  float endTime = 0;

  void Bind(Binder& b);
  SoundOptions Options() const { return {volume, repeat, delay, startTime, endTime}; }
};

// Plays one clip through the `SoundManager`, under an id of its own. Templates may bind "Play".
class SFXPlayer : public Component, public ISFXPlayer, public ClipPlay {
 public:
  bool playOnStart = false;  // At each activation.
  bool stopOnDisable = false;

  void Play();
  void SetID(std::string id) override { m_FxName = std::move(id); }
  std::string GetID() const override { return m_FxName; }

  void Bind(Binder& b) override;

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  std::string m_FxName;
};

// Gives the `ISFXPlayer` on its node a fixed id, at each activation.
class SfxIdRegenerator : public Component {
 public:
  std::string id;

  void Bind(Binder& b) override;

 protected:
  void OnCreate() override;
  void OnActivate() override;

 private:
  Ref<ISFXPlayer> m_SFXPlayer;
};

}  // namespace lumora
