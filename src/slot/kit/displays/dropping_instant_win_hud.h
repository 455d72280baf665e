#pragma once

#include <optional>

#include "framework/counting/instant_win_coin_hud.h"
#include "platform/base/geometry.h"
#include "platform/tweens/ease.h"

namespace lumora {

class CanvasGroup;

// An instant win that pops in, rests, and then hops and drops away while it shrinks. It hides
// `delayTime` after the drop begins.
class DroppingInstantWinHUD : public InstantWinCoinHUD {
 public:
  // One move of the drop, towards `to`, `delay` seconds after the drop begins.
  struct Move {
    float to = 0;
    float seconds = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
  };
  // How it drops away. Heights are in pixels from where it rests, and scales are parts of its own.
  struct Style {
    Move hop{.to = 20, .seconds = 0.2f};
    Move fall{.to = -80, .seconds = 0.4f, .delay = 0.2f};
    std::optional<Move> swell;  // A change of scale before the shrink.
    Move shrink{.to = 0, .seconds = 0.6f, .ease = Ease::OutSine};
    std::optional<Move> fade;         // Of its alpha.
    std::optional<float> hidesAfter;  // Seconds from the drop's start; else `delayTime`.
  };

  // Rests for the count and `delayTime`.
  void ShowInstantWinCoins(Coins coins, float durationTime) override;

 protected:
  virtual Style GetStyle() const { return {}; }

  // Both times are from now. An amount that is not counted does not pop in either.
  void ShowAndDrop(Coins coins, float countFor, float dropAfter);
  void PopIn();
  // Ends its tweens, and puts it back as the template has it.
  void ResetTextTransform();

  // Takes its rest, and hides itself as every instant win does.
  void OnCreate() override;
  // Takes its rest alone, for one that stays as its template has it until it is first shown.
  void TakeRest();

  // Where and how large the template has it; none until it has been on the screen.
  struct Rest {
    Vec3 position;
    Vec3 scale;
  };
  const std::optional<Rest>& rest() const { return m_rest; }

  // Drops away `after` seconds from now, in its style or another.
  Routine Drop(float after) { return Drop(after, GetStyle()); }
  Routine Drop(float after, Style style);

 private:
  std::optional<Rest> m_rest;
  Ref<CanvasGroup> m_group;  // Where the style fades it.
};

}  // namespace lumora
