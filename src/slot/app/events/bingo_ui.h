#pragma once

#include <optional>

#include "slot/app/events/event_badge.h"

namespace lumora {

class Animator;
class Button;
class Text;
class Toggle;

// The bingo badge: the draws collected, the way to the next one, and a button to play them.
class BingoUI final : public EventBadge {
 public:
  static constexpr int MAX_BINGO_COUNT = 15;

  void Bind(Binder& b) override;

  float delayTimeAllComplete = 5;  // Before it closes, when the event was switched off.

 private:
  void OnCreate() override;
  void OnStart() override;
  void UpdateBadge() override;
  void UpdateResolution(ScreenResolution resolution, float ratio) override;

  void OnPlayNow();
  void ShowFull();
  void ShowNewDraw();
  void WriteDraws();
  Routine CloseAfter(float seconds);

  Ref<Text> m_drawsText;
  Ref<Button> m_playNowButton;
  Ref<Image> m_gauge;
  Ref<Animator> m_animator;
  Ref<Toggle> m_arrowToggle;
  Ref<Node> m_newMarker;
  Ref<Node> m_banner;
  Ref<Node> m_maxText;
  Ref<Node> m_content;

  std::optional<int> m_shownDraws;
  bool m_maxPopupShown = true;  // So that it opens only when the count fills up during play.
};

}  // namespace lumora
