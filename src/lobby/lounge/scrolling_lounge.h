#pragma once

#include "lobby/lounge/lobby_lounge.h"
#include "platform/audio/sound_clip.h"
#include "platform/tweens/tween.h"

namespace lumora {

class ScrollView;

// What both lounges are: music, and a strip of tiles that is paged sideways.
class ScrollingLounge : public LobbyLounge {
 public:
  void Bind(Binder& b) override;
  void PlayBGM() override;

  // Stops the strip where it is.
  void StopMove();

 protected:
  // Where the strip goes beyond its target before it settles.
  enum class Overshoot { Left, Right };

  Node& Content() const;
  float ContentX() const { return Content().AnchoredPosition().x; }
  void JumpTo(float x);
  void GlideTo(float x, Overshoot overshoot);

  SoundClip bgm;
  Ref<ScrollView> _sr;

 private:
  Tween _spinTween;
};

}  // namespace lumora
