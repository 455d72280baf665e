#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/engine/model/base_slot_model.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// One popup at both ends of a run: the start panel with its button, or the end panel with the
// run's total, its button, and share (the total bet or more, unless a guest), collect (any win)
// or OK (none). Space starts the run, or shares where sharing is offered and otherwise closes.
class Slot50_FreespinsPopup final : public ResultPopup {
 public:
  static constexpr int kStartPopup = 0;
  static constexpr int kEndPopup = 1;

  void Bind(Binder& b) override;

  using ResultPopup::Init;
  // At a run's start or end, as the model says. `freespinCnt` is not shown.
  void Init(const BaseSlotModel& model, int freespinCnt, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override;

  // Start, collect and OK: closes a moment after the press, before its timer.
  void OnPressedButton();
  // Posts the share where it is offered, and closes a moment after the press as the other buttons
  // do, whether or not the share has answered; where it is not offered, closes at once.
  void Share();
  void onSpaceInput() override;

  int popupType() const { return PopupType; }

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ByWin};
  }
  void OfferButtons(const OfferedButtons& buttons) override;
  Routine Opening() override;
  void OnClosing() override;

 private:
  void Open(int popupType, Coins winCoins, Coins totalBet, float autoCloseDelay,
            CloseCallback onCloseCallback);
  Routine ShowOnPressedButton();

  Ref<Node> StartSceneObject;
  Ref<Node> EndSceneObject;
  SFXAudioClipInfo freegameStart;
  SFXAudioClipInfo freegameEnd;
  Ref<Node> startButton;
  Ref<Node> endButton;
  int PopupType = -1;
  Coins _winCoins = 0;
};

}  // namespace lumora
