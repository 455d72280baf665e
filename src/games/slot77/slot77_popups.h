#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/templates/binder.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Skeleton;

// A popup whose buttons fade in over 0.3 s once its animation has played `delayTime`, and come
// alive 0.3 s later. A press leaves it as it is for a tenth of a second, and then it goes; its
// timer closes it at once.
template <class Base>
class Slot77_FadingButtonsPopup : public Base {
 public:
  static constexpr float kButtonFade = 0.3f;
  static constexpr float kAfterPress = 0.1f;

  void Bind(Binder& b) override {
    Base::Bind(b);
    b.Field("delayTime", delayTime);
  }

 protected:
  using Style = typename Base::Style;

  Style FadingButtonsStyle(float buttonsAfter) const {
    return {.intro = "start",
            .loop = "loop",
            .buttonsShownAfter = buttonsAfter,
            .buttonEntrance = GamePopup::Entrance::FadeIn,
            .buttonFadeSeconds = kButtonFade,
            .buttonsUsableAfter = buttonsAfter + kButtonFade,
            .onSpace = GamePopup::SpaceAction::None,
            .outroOnTimeout = false};
  }
  Routine Outro() override { co_await Seconds(kAfterPress); }

  float delayTime = 1;
};

// The start of free spins: the tree's popup, whose button fades in.
class Slot77_FreespinsPopup final : public Slot77_FadingButtonsPopup<AnnouncementPopup> {
 private:
  Style GetStyle() const override { return FadingButtonsStyle(delayTime); }
};

// The run's win counts up after `delayTime`; half a second later the button fades in, and share
// beside it for a player who is signed in and has won something. A share turns both off until it
// answers.
class Slot77_FreespinsResultPopup final : public Slot77_FadingButtonsPopup<ResultPopup> {
 public:
  static constexpr float kButtonsAfterAmount = 0.5f;

  // A showing of the run's win, which the run's facts open too.
  void Reset(Coins coins, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override { Reset(facts.coins, facts.closeAfter); }

 private:
  Style GetStyle() const override {
    Style style = FadingButtonsStyle(delayTime + kButtonsAfterAmount);
    style.amountAfter = delayTime;
    style.buttonsOffWhileSharing = true;
    style.buttons = ButtonRule::CollectAndShareAnyWin;
    return style;
  }
};

// Spins added: its animation plays once, and it closes by its timer.
class Slot77_ExtraPopup final : public AnnouncementPopup {
 private:
  Style GetStyle() const override {
    return {.intro = "play", .loop = "", .onSpace = SpaceAction::None};
  }
};

// Shows an animation at a late frame from the first frame that is drawn: as it is activated, it
// sets the animation and moves it on by 1.333 s at once.
class Slot77_SkeletonEndFrameStop final : public Component {
 public:
  static constexpr float kShownAt = 1.333f;

  void Bind(Binder& b) override;
  void Play();

  std::string animationName;
  bool loop = false;
  int trackIndex = 0;

 private:
  void OnCreate() override;
  void OnActivate() override;
  Routine PlayOnceReady();

  Ref<Skeleton> _skel;
};

}  // namespace lumora
