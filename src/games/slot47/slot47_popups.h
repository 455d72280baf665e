#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/input/pointer.h"
#include "slot/app/screen/slot_ui_module.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/choice_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Image;
class Text;

// The pick of a kind of free spins. A pick is sent at once and the popup waits for its answer;
// untouched, it picks kind 1 when its timer runs out. Space does nothing here.
class Slot47_FreespinChoicePopup final : public ChoicePopup {
 public:
  static constexpr int kDefaultKind = 1;

  void Bind(Binder& b) override;

  void Init(float autoCloseDelay, Callback<int> onChoiceCallback, CloseCallback onCloseCallback);
  // Bound to the two buttons, with their kinds.
  void OnClickChoiceBtn(int freeKind);
  void OnChoice(int choice) override { OnClickChoiceBtn(choice); }
  // The answer to the pick is there: the popup goes.
  void ReceiveChoiceResult();
  void SetButtons(bool visible);
  // Without a pick yet, this picks kind 1 and waits on; otherwise it closes.
  void Close() override;

 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
  Routine Opening() override;
  Routine Outro() override;

 private:
  void RequestChoiceResult(int freeKind);
  Routine RestartedAutoClose();

  SFXAudioClipInfo _sndChoiceBtnSFX;
  SFXAudioClipInfo _sndChoicePopupBGM;
  Ref<Skeleton> _spnMotion;
  Ref<Image> _imgBG;
  Callback<int> _onChoiceCallback;
  bool m_answered = false;
};

// Nudges a choice button up while the pointer is over it, and down while it is pressed.
class Slot47_ButtonOver final : public Component,
                                public PointerHoverHandler,
                                public PointerPressHandler {
 public:
  void Bind(Binder& b) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void OnPointerDown(const PointerEvent& event) override;

 protected:
  void OnCreate() override;
  void OnActivate() override;

 private:
  void MoveTo(Vec2 offset);

  Vec2 _origin{};
  bool m_moved = false;  // Away from `_origin`.
  Vec2 _v2EnterOffSet{0, 2};
  Vec2 _v2DownOffSet{0, -1};
};

// Tells of the spins that the pick brought beyond those won, and goes by itself.
class Slot47_FreespinExtraPopup final : public AnnouncementPopup {
  Style GetStyle() const override {
    return {.intro = "win", .loop = "", .onSpace = SpaceAction::None};
  }
};

// The run's win, on a plain background below the total bet and an animated one from it on.
class Slot47_FreespinResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;

  using ResultPopup::Init;
  void Init(Coins winCoin, Coins totalBet, int resultKind, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .amountFormat = {.prefix = "$"}};
  }
  Routine Opening() override;
  void OnClosing() override;

 private:
  Ref<Node> _objBG_1;
  Ref<Skeleton> _spnBG_2;
  Ref<Node> _content;
  int m_resultKind = 0;
};

// Swaps the titles and the reel frame for a run, and counts down the spins left.
class Slot47_FreespinCounter final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void OnFreespinActive(bool active) override;
  void OnFreespinProgress(int current, int total) override;

 private:
  Ref<Text> _txtFreespinCount;
  Ref<Node> _objNormalTitle;
  Ref<Node> _objFreespinTitle;
  Ref<Node> _objFreespinReelBG;
};

}  // namespace lumora
