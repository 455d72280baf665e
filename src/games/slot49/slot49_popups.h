#pragma once

#include <string>

#include "platform/templates/binder.h"
#include "platform/tweens/ease.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/image.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class AnimatedNumberCount;
class Button;
class Image;
class Skeleton;
class Text;

// A popup of the game's, which fades in as its style says and then fades its frame in over 0.1 s.
template <class Role>
class Slot49FramedPopup : public Role {
 public:
  void Bind(Binder& b) override {
    Role::Bind(b);
    b.Field("_spnFrame", _spnFrame);
  }

 protected:
  Routine Opening() override {
    if (_spnFrame) {
      KillTweens(*_spnFrame);
      _spnFrame->SetAlpha(0);
    }
    this->StartRoutine(FrameAfterFadeIn(this->GetStyle().fadeIn));
    co_await Inline(Role::Opening());
  }

 private:
  Routine FrameAfterFadeIn(float seconds) {
    co_await Seconds(seconds);
    if (_spnFrame) FadeTo(*_spnFrame, 1, kFrameFadeSeconds);
  }

  static constexpr float kFrameFadeSeconds = 0.1f;
  Ref<Image> _spnFrame;
};

// Each fades in over 0.3 s, its frame 0.1 s later; the start button comes alive after that.
class Slot49_FreespinPopup final : public Slot49FramedPopup<AnnouncementPopup> {
  Style GetStyle() const override {
    return {.intro = "freespin_intro",
            .fadeIn = 0.3f,
            .lockedFor = 0.6f,
            .buttonsShownAfter = 0.4f,
            .buttonEntrance = Entrance::FadeIn,
            .buttonFadeSeconds = 0.2f,
            .onSpace = SpaceAction::Close};
  }
};

// Its title comes in two parts, which grow and settle, the second with a bounce of its own.
class Slot49_FreespinExtraPopup final : public Slot49FramedPopup<AnnouncementPopup> {
 public:
  void Bind(Binder& b) override;

  Ease testBounceEase = Ease::OutBounce;
  Ease testBounceEase2 = Ease::Linear;
  float testBounceDuration = 0.5f;
  float testBounceDuration2 = 2;

 protected:
  Style GetStyle() const override {
    return {.intro = "", .fadeIn = 0.3f, .onSpace = SpaceAction::None};
  }
  Routine Opening() override;
  void OnClosing() override;

 private:
  Ref<Node> _tfExtra;
  Ref<Node> _tfTen;
};

class Slot49_FreespinResultPopup final : public Slot49FramedPopup<ResultPopup> {
  Style GetStyle() const override {
    return {.intro = "totalwin",
            .fadeIn = 0.3f,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .amountFormat = {.prefix = "$"}};
  }
};

// Counts the jackpot up from 0 over the time the machine gives, 0 for at once.
class Slot49_JackpotPopup final : public Slot49FramedPopup<JackpotWinPopup> {
 public:
  using JackpotWinPopup::Init;
  void Init(Coins winCoin, Coins totalBet, float jackpotDuration, float autoCloseDelay,
            Callback<> onSkipCallback, CloseCallback onCloseCallback);
  // A count still under way ends at once.
  void Close() override;

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .fadeIn = 0.3f,
            .onSpace = SpaceAction::Share,
            .amountFormat = {.prefix = "$"}};
  }

 private:
  Callback<> _onSkip;  // Kept, though nothing calls it.
};

// A win told large, with the line bets that it is, that shares a link to the game. Its title
// pulses, then shrinks into place, and only then do its buttons come alive.
class Slot49_WinPopup final : public GamePopup {
 public:
  static constexpr char kShareTitle[] = "title_slot_49";
  static constexpr char kShareDescription[] = "desc_slot_49";

  void Bind(Binder& b) override;

  using GamePopup::Init;
  void Init(Coins winCoin, Coins lineBet, float winDuration, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void SetButtons(bool on);
  void Close() override;
  // Bound to the share button: shares the game's link where the social network is set up.
  void CloseWithShare();

  float testBigSize = 1.1f;
  float testBigDuration = 0.3f;
  float testSamllStartTime = 3;
  float testSmallDuration = 1;
  Ease testSamllEase = Ease::OutQuad;

 protected:
  Style GetStyle() const override { return {.intro = "", .loop = "", .fadeIn = 0.3f}; }
  Routine Opening() override;
  void OnCreate() override;

 private:
  void StopMotion();

  Ref<Node> _tfbigWin;
  Ref<Node> _tfTextRoot;
  Ref<AnimatedNumberCount> _txtWinAmount;
  Ref<Text> _txtLineBet;
  Ref<Button> _btnClose;
  Ref<Image> _imgShareButton;
  Ref<Skeleton> _spnShareButton;
  Ref<Skeleton> _spnFrame;
  std::string _shareLink;
  std::string _shareImage;
  RoutineHandle m_sharing;
};

}  // namespace lumora
