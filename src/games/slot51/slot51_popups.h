#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/input/pointer.h"
#include "platform/tweens/tween.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Button;
class Skeleton;
class Text;

// The choice of four colours: green, yellow and red with their spins and multipliers, and violet,
// a mystery. Once the player has picked (or, after the delay, green is picked for them), the game
// sends the choice and hands the answer back; the popup reveals the mystery, and for a golden pot
// adds spins and strikes multipliers, and closes itself.
class Slot51_FreespinPopup final : public GamePopup {
 public:
  static constexpr int kColours = 4;
  static constexpr int kGreen = 1;
  static constexpr int kViolet = 4;
  static constexpr int kBoxes = 3;

  void Bind(Binder& b) override;

  using GamePopup::Init;
  // The delay is that of the choice: once it has passed, green is picked.
  void Init(bool isGolden, float autoCloseDelay, Callback<int> onChoiceCallback,
            Callback<> onCompleteFadeoutCallback, CloseCallback onCloseCallback);
  // The game's answer to the choice. A count after it of -1 (no answer to show) closes the popup.
  void ReceiveChoiceResult(int64_t extras1, bool isGolden, int afterCnt, int beforeCnt,
                           int64_t extras2, int64_t extras3);
  void OnClickChoiceBtn(int index);

  void initInfo();
  // Uncovers violet: for its chooser the set whose top multiplier is `extras1` and `fsCount`
  // spins, and for another's a set and a count drawn at random.
  void setMysteryInfo(int64_t extras1, int fsCount);
  void SetActiveRemoveEffect(bool value);
  void SetActiveIntroPopup(bool value);

  int choiceIdx() const { return _choiceIdx; }

 protected:
  void OnCreate() override;
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }

 private:
  Routine SelectTimer();
  Routine wait(int64_t extras1, bool isGolden, int afterCnt, int beforeCnt, int64_t extras2,
               int64_t extras3);
  // Empties a multiplier's box and plays its strike.
  void Strike(int colour, int entry);
  std::array<Ref<Button>, kColours> Buttons() const {
    return {choiceGreenBtn, choiceYellowBtn, choiceRedBtn, choiceVioletBtn};
  }
  std::vector<Ref<Text>>& BoxTexts(int colour) { return _smallBoxTexts[colour - 1]; }

  Ref<Node> _objChoiceRoot;
  std::vector<Ref<Node>> _objArrRoot;
  Ref<Node> _objLayer01;
  Ref<Node> _objLayer02;
  Ref<Button> choiceGreenBtn;
  Ref<Button> choiceYellowBtn;
  Ref<Button> choiceRedBtn;
  Ref<Button> choiceVioletBtn;
  Ref<Node> _goldenTitle;
  Ref<Node> _title;
  Ref<Node> _mysterySet;
  Ref<Node> _mysterySet2;
  std::vector<Ref<Text>> _fsCount;
  std::array<std::vector<Ref<Text>>, kColours> _smallBoxTexts;
  std::array<std::vector<Ref<Skeleton>>, kColours> _smallBoxEffs;
  SFXAudioClipInfo _addFree;
  SFXAudioClipInfo _addFreeCnt;
  SFXAudioClipInfo _removeMul;
  SFXAudioClipInfo _removeMulCnt;
  SFXAudioClipInfo _popupBonus;
  Ref<Node> _addFreeObj;
  Ref<Node> _removeMulObj;
  Ref<Skeleton> _bonus;
  Ref<Skeleton> _goldenBonus;

  Callback<int> _onChoiceCallback;
  Callback<> _onCompleteFadeoutCallback;
  bool _isGolden = false;
  int _choiceIdx = 0;
  std::vector<Tween> m_countTweens;
};

// The look of a colour's button: it swells under the pointer until a colour has been picked, and
// plays its motion when it is picked.
class Slot51_ChoiceBtn final : public Component, public PointerHoverHandler {
 public:
  // One switch for all of them.
  static inline bool _canClickchoiceBtn = false;

  void Bind(Binder& b) override;
  void OnClick();
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  Ref<Skeleton> _motion;
  Ref<Button> _button;
  SFXAudioClipInfo _overButton;
  SFXAudioClipInfo _clickButton;
};

// The spins that the choice gave beyond its colour's count. It closes by itself, and plays
// nothing meanwhile.
class Slot51_FreespinExtraPopup final : public AnnouncementPopup {
 public:
  void Reset(int count, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override { Reset(facts.spins, facts.closeAfter); }

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
};

// The run's win, rising into place as it fades in; its frame plays nothing. Share for a player who
// is not a guest and won the bet or more, else OK, and beside them always a close button; Space
// closes it.
class Slot51_FreespinResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;
  void Reset(Coins coins, Coins totalBet, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override {
    Reset(facts.coins, facts.totalBet, facts.closeAfter);
  }
  void Close() override;

 protected:
  Routine Opening() override;
  void OfferButtons(const OfferedButtons& buttons) override;

 private:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .amount = Amount::Written,
            .onSpace = SpaceAction::Close,
            .buttons = ButtonRule::ShareElseOK,
            .amountFormat = {.prefix = "$ "}};
  }
  void FadeIn();

  Ref<Node> _closeBtn;
  Tween _startMotion;
};

}  // namespace lumora
