#pragma once

#include "slot/app/events/event_badge.h"

namespace lumora {

class Animator;
class Text;

// Beside the animator of a won chance: passes on the event that ends its animation.
class PuzzleUIParticleCallback final : public Component {
 public:
  void Bind(Binder& b) override;
  void Init(Callback<> callback) { m_callback = std::move(callback); }
  void OnCompleteParticle() { m_callback(); }

 private:
  Callback<> m_callback;
};

// The puzzle badge: the chances collected, and the way to the next one.
class PuzzleUI final : public EventBadge {
 public:
  // The number is the trigger of the animation that suits such a screen.
  enum class PuzzleUIRatio { RatioDefault = 1, Ratio16_9, Ratio4_3, Ratio3_2, Ratio16_10 };

  static constexpr int MAX_CHANCE_COUNT = 4;
  static constexpr const char* STRING_CHANCE_PREFIX = "<sprite=";
  static constexpr const char* STRING_CHANCE_POSTFIX = ">";

  void Bind(Binder& b) override;

 private:
  void OnCreate() override;
  void OnActivate() override;
  void UpdateBadge() override;
  void UpdateResolution(ScreenResolution resolution, float ratio) override;
  bool HasEndedEarly() const override;

  void UpdateGauge();
  void CheckChances();
  void OnCompleteParticle();
  void WriteChances(int count);

  Ref<Node> m_widget;
  Ref<Animator> m_chanceAnimator;
  Ref<Text> m_chanceText;
  Ref<Image> m_chanceMaxImage;
  Ref<Image> m_gauge;

  PuzzleUIRatio m_ratio = PuzzleUIRatio::RatioDefault;
  int m_shownChances = 0;
  bool m_animating = false;
};

}  // namespace lumora
