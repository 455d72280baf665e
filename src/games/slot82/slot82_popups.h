#pragma once

#include <vector>

#include "slot/kit/popups/choice_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Image;
class Skeleton;

// The runs to choose from, numbered from 1. The options come in one by one and only then take a
// press; a press, or the timer's default, plays the closing animations and then sends the choice,
// once whatever happens meanwhile. Space does nothing here.
class Slot82_FreespinPopup final : public ChoicePopup {
 public:
  void Bind(Binder& b) override;

  using ChoicePopup::Init;
  // `defaultSelect` counts from 1; `onChoiceCallback` gets the number picked, from 1.
  void Init(int defaultSelect, float autoCloseDelay, CloseCallback onCloseCallback,
            Callback<int> onChoiceCallback);
  // A press of option `choice`, counted from 0.
  void OnPressedButton(int choice);

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
  Routine Opening() override;
  Routine Outro() override;

  Ref<Image> m_Bg;
  Ref<Skeleton> m_TitleAni;
  std::vector<Ref<Skeleton>> m_ButtonAni;
  float m_ButtonAppearDelay = 0.2f;
  float m_PopupCloseDelay = 1;
};

// The run's win counts up after `m_TextAppearTime`; as long again later collect pops in, and share
// beside it for a win of the total bet or more by a player who is signed in. Space then shares
// where share is offered, and otherwise collects. A share turns the buttons off until it answers.
class Slot82_ResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;

 private:
  Style GetStyle() const override {
    return {.intro = "start",
            .loop = "loop",
            .buttonsShownAfter = 2 * m_TextAppearTime,
            .buttonEntrance = Entrance::PopIn,
            .spaceAfter = 2 * m_TextAppearTime,
            .onSpace = SpaceAction::Share,
            .amountAfter = m_TextAppearTime,
            .buttonsOffWhileSharing = true,
            .buttons = ButtonRule::CollectAndShareByBet};
  }

  float m_TextAppearTime = 0.5f;
};

}  // namespace lumora
