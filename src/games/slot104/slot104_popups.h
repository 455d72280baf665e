#pragma once

#include <array>

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Skeleton;
class Slider;

// The free games' intro: it waits for its button, or 30 s. Space does nothing.
class Slot104_FreeSpinPopup final : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;
  using AnnouncementPopup::Init;
  // The count stays as the template has it.
  void Init(int spins, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OnButtonStart() { Close(); }

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
  SFXAudioClipInfo FreeSpinspinPopupSFX;
};

// Free spins added to the run: it closes by itself.
class Slot104_MorePopup final : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;
  using AnnouncementPopup::Init;
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
  SFXAudioClipInfo FreeSpinspinPopupSFX;
};

// The respin run's intro: it closes by itself.
class Slot104_RespinPopup final : public GamePopup {
 public:
  void Bind(Binder& b) override;
  using GamePopup::Init;
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
  SFXAudioClipInfo RespinPopupSFX;
};

// The run's total: "$" and the coins grouped by thousands ("$" alone for none). Share for a win of
// the total bet or more by a player who is not a guest, collect for any win, OK for none; Space
// shares half a second after it opens, for any player but a guest, whose Space closes it.
class Slot104_TotalWinPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;
  using ResultPopup::Init;
  void Init(Coins coin, Coins totalBet, float autoCloseDelay, CloseCallback onCloseCallback,
            bool unused);
  void OnButtonStart() { Close(); }

 private:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .spaceAfter = 0.5f,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .sharesWithoutItsButton = true,
            .buttons = ButtonRule::ByWin,
            .amountFormat = {.prefix = "$", .digits = AmountFormat::Digits::GroupedOrBlank}};
  }
  SFXAudioClipInfo TotalPopupSFX;
};

// The trail of five oases, with the gauge over it. Opened from the gauge it shows where the player
// stands, scrolls by its arrows and closes after 30 s or by its button; opened at a respin start
// it runs the gauge up to the oasis just reached and closes after 5 s.
class Slot104_MapPopup final : public GamePopup {
 public:
  static constexpr std::array<float, 5> gaugeMaskPosX = {86, 290, 530, 780, 1000};
  static constexpr std::array<float, 5> IconPosX = {-488, -720, -1038, -1414, -1556};

  // The map gauge's value for a station and its gauge (0..1000).
  static float MapPosition(int step, int gauge);
  // The marker's height over the map gauge's value: it rises before a station and falls after.
  static float MarkerY(float sliderValue, int step);
  // Which station the map's scroll stands at, by the content's x.
  static int StepAt(float contentX);

  void Bind(Binder& b) override;
  using GamePopup::Init;
  void Init(int step, int gauge, bool isRepin, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void onLeftClick();
  void onRightClick();
  void onCloseClick() { Close(); }

  int getCurrentStep() const;
  float SliderValue() const;
  Vec3 MarkerPosition() const;
  float ContentX() const;

 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
  Routine Outro() override;

 private:
  Routine initPostion();
  Routine updateGauge(float gaugeValue, int step);
  void setMarkerPosY(int step);
  void ScrollTo(int step);

  Ref<Node> content;
  Ref<Node> marker;
  Ref<Slider> gauge;
  Ref<Node> closeBtn;
  std::vector<Ref<Skeleton>> Icons;
  SFXAudioClipInfo IntroSFX;
  SFXAudioClipInfo ButtonClick;
  SFXAudioClipInfo WinSFX;

  int m_step = 0;
  int m_gauge = 0;
  bool m_IsReSpinStart = false;
};

}  // namespace lumora
