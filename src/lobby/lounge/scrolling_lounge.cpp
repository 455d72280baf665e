/*
 * Moves the lounge's strip, either at once or by a tween that overshoots and settles. Both ways
 * first stop the scroll view and the running tween, so that nothing else drives the strip's
 * position.
 */
#include "lobby/lounge/scrolling_lounge.h"

#include "app/framework/extensions/ui_rect_extension.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/scroll_view.h"

namespace lumora {
namespace {

constexpr float kOvershoot = 20;
constexpr float kGlideSeconds = 0.3f;
constexpr float kSettleSeconds = 0.2f;

}  // namespace

void ScrollingLounge::Bind(Binder& b) {
  LobbyLounge::Bind(b);
  b.Field("bgm", bgm);
  b.Field("_sr", _sr);
}

void ScrollingLounge::PlayBGM() { SoundManager::Instance().PlayBGM(bgm); }

Node& ScrollingLounge::Content() const { return *_sr->content; }

void ScrollingLounge::StopMove() {
  _sr->StopMovement();
  _spinTween.Kill();
}

void ScrollingLounge::JumpTo(float x) {
  StopMove();
  UIRectExtension::SetX(Content(), x);
}

void ScrollingLounge::GlideTo(float x, Overshoot overshoot) {
  StopMove();
  // For x = -900 and Left, the strip glides to -920 in 0.3 s and returns to -900 in 0.2 s.
  const float beyond = x + (overshoot == Overshoot::Left ? -kOvershoot : kOvershoot);
  _spinTween = Sequence(Content())
                   .Append(SlideXTo(Content(), beyond, kGlideSeconds).Ease(Ease::OutCubic))
                   .Append(SlideXTo(Content(), x, kSettleSeconds).Ease(Ease::OutBack));
}

}  // namespace lumora
