#pragma once

#include "slot/kit/popups/game_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Skeleton;

// The intro, waiting loop and outro that this game's popups show as objects of their own. The
// outro plays when a button closes the popup; the timer's close and a share's skip it.
struct Slot65_PopupStages {
  Ref<Node> _intro;
  Ref<Node> _loopWaiting;
  Ref<Node> _outro;
  bool skipsOutro = false;

  // The results' style: their buttons come after the intro, by `buttons`, and Space does nothing.
  static GamePopup::Style ResultStyle(ButtonRule buttons);

  void Bind(Binder& b);
  // The intro alone.
  void Begin();
  // The loop takes over from the intro after `introFor` seconds.
  Routine IntroThenLoop(float introFor);
  // The outro, 0.3 s, the loop hidden, and `beforeClose` seconds more.
  Routine Outro(AutoClosePopup::CloseType closeType, float beforeClose);
};

// The start of free games, with the bonus pay and a button ("Slot65_Freespin"), and the extra
// games, which show their intro and close by their timer ("Slot65_More"). Space does nothing.
class Slot65_FreespinPopup final : public GamePopup {
 public:
  enum class PopupType { Freespin = 0, More = 1 };

  void Bind(Binder& b) override;

  using GamePopup::Init;
  // The count is not shown.
  void Init(int64_t spinCount, int64_t bonusPay, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

  PopupType _type = PopupType::Freespin;

 protected:
  Style GetStyle() const override {
    return {
        .intro = "", .loop = "", .buttonsShownAfter = kButtonsAfter, .onSpace = SpaceAction::None};
  }
  Routine Opening() override;
  Routine Outro() override;

 private:
  static constexpr float kButtonsAfter = 0.5f;

  Slot65_PopupStages m_stages;
  Ref<Node> _buttons;
  Ref<AnimatedNumberCount> _bonusPayText;
};

// The free games' total: share and collect for a win of the total bet or more by a player who is
// not a guest; otherwise OK, without an amount where nothing was won.
class Slot65_FreespinResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;

  using ResultPopup::Init;

 protected:
  Style GetStyle() const override {
    return Slot65_PopupStages::ResultStyle(ButtonRule::ShareAndCollectForAWinElseOK);
  }
  Routine Opening() override;
  Routine Outro() override;
  void PostShare(Callback<bool> answered) override;

 private:
  // The amount counts up once the intro has gone.
  Routine CountAfter(float seconds);

  Slot65_PopupStages m_stages;
};

// A jackpot by the count of its symbols, `bucks` 2 (MINOR) to 5 (GRAND), each with animations of
// its own. A guest has OK; anyone else shares or collects.
class Slot65_JackpotPopup final : public JackpotWinPopup {
 public:
  enum class JackpotType { MINOR = 0, MAJOR = 1, MEGA = 2, GRAND = 3 };

  void Bind(Binder& b) override;

  using JackpotWinPopup::Init;
  void Init(int64_t bucks, Coins coin, float autoCloseDelay, CloseCallback onCloseCallback = {});

  // The tier's animation on each skeleton; another count only sets them to their setup pose.
  void SetIntroStartAnimation(int64_t bucks);
  void SetLoopAnimation(int64_t bucks);
  void SetOutloAnimation(int64_t bucks);

 protected:
  Style GetStyle() const override {
    return Slot65_PopupStages::ResultStyle(ButtonRule::ShareAndCollectElseOK);
  }
  Routine Opening() override;
  Routine Outro() override;
  void PostShare(Callback<bool> answered) override;

 private:
  Routine OpenCorutine();
  void SetAnimation(const Ref<Skeleton>& skeleton, std::string_view stage, int64_t bucks);

  Slot65_PopupStages m_stages;
  Ref<Skeleton> _intro;
  Ref<Skeleton> _loop;
  Ref<Skeleton> _outro;
  Coins _winCoins = 0;
  int64_t _bucks = 0;
};

}  // namespace lumora
