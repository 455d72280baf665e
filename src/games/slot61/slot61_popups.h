#pragma once

#include <string>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/kit/picks/fixed_outcome_pick.h"
#include "slot/kit/popups/game_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Button;
class Skeleton;

// Three cards, of which the player taps one, or one is taken after 25 s. Whichever it is shows the
// free game that the server has chosen (0 the empress, 1 the red dragon, 2 the blue one), and the
// other two the kinds that were left. Space does nothing here.
class Slot61_PopupFreeSpin final : public GamePopup {
 public:
  static constexpr char kCardGraphic[] = "Card";
  static constexpr float kIdleEvery = 2;
  static constexpr float kAutoPickAfter = 25;

  void Bind(Binder& b) override;

  using GamePopup::Init;
  void Init(int selectVale, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OnClickItem(int selectedItemIndex);

  // The reveal's names: of the picked card for the outcome, and of another card for a kind left.
  std::string getOpenAnimationName() const;
  static std::string getCloseAnimationName(int index);
  // The kinds that the other cards show, in their order.
  std::vector<int> getCloseAniIndex() const;

  // What each card last showed, by card.
  const std::vector<std::string>& revealed() const { return m_revealed; }
  bool isAutoPickOn() const { return isAutoPick; }

 protected:
  void OnFrame() override;

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
  Routine PlayOpenAnimCoroutine();
  Routine PlayPickAnimCoroutine(int selectedItemIndex);
  Routine palySelectSound(int selectedItemIndex);
  void showButtonAni();
  void setButtonIntertactable(bool val);
  void Pick(int card);
  int CardCount() const { return static_cast<int>(selectText.size()); }
  Ref<Skeleton> GraphicOf(int card) const;
  void SetImageOf(int card, bool enabled);
  void Reveal(int card, const std::string& animation);

  std::vector<Ref<Button>> button;
  std::vector<Ref<Node>> selectText;
  SFXAudioClipInfo PickIntroSFX;
  std::vector<SFXAudioClipInfo> PickSelectSFX;
  SFXAudioClipInfo PickBGM;
  SFXAudioClipInfo showButtonAniSFX;

  int _selectValue = 0;
  bool isButtonAni = false;
  float buttonAniTime = 0;
  bool isAutoPick = false;
  float AutoPickTime = 0;
  FixedOutcomePick m_pick;
  std::vector<std::string> m_revealed;
};

// The run's win as "$1,234", or "$" alone for none; share for a player who is no guest and won the
// total bet or more, collect for a win, OK for none. Space shares from 1 s on where sharing is
// offered, and otherwise closes. Its frame is at rest.
class Slot61_PopupFreeSpinResult final : public ResultPopup {
 public:
  void Bind(Binder& b) override;
  void OpenForRun(const RunPopupFacts& facts) override;

 private:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .spaceAfter = 1,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ByWin,
            .amountFormat = {.prefix = "$", .digits = AmountFormat::Digits::GroupedOrBlank}};
  }

  SFXAudioClipInfo TotalWinSFX;
};

}  // namespace lumora
