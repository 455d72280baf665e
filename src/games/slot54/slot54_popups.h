#pragma once

#include <array>
#include <vector>

#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The start of a run, with "start" on its skeleton. Its button comes up pulsing after 0.33 s; 3 s
// later the skeleton loops and Space closes it, as the button does at any time. The count stays
// as the template has it.
class Slot54_FreespinsPopup final : public AnnouncementPopup {
 public:
  static constexpr float kButtonAfter = 0.33f;
  static constexpr float kLoopAfter = 3;  // From the button.

  using AnnouncementPopup::Init;
  void Init(int nFreespinsCnt, float autoCloseDelay, CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override {
    return {.intro = "start",
            .loop = "",
            .buttonsShownAfter = kButtonAfter,
            .spaceAfter = kButtonAfter + kLoopAfter,
            .onSpace = SpaceAction::Close};
  }
  Routine Opening() override;
  void OnClosing() override;

 private:
  Routine ShowAnimation();
};

// Spins added in a run. Built with the others, though the game announces no spins added.
class Slot54_FreespinsRetriggerPopup final : public AnnouncementPopup {
 public:
  static constexpr float kLoopAfter = 3.33f;

 protected:
  Style GetStyle() const override {
    return {.intro = "start", .loop = "", .onSpace = SpaceAction::None};
  }
  Routine Opening() override;

 private:
  Routine ShowAnimation();
};

// The run's total after "$ ", written at once, with the buttons of the game's popup type: share
// and collect, collect, or OK. Space shares where sharing is offered, and otherwise closes.
class Slot54_FreespinsResultPopup final : public ResultPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ByPopupType,
            .amountFormat = {.prefix = "$ "}};
  }
};

// The jackpot counts up over a second and then pulses; share unless a guest, who collects. Space
// closes it from the start. Closing stops its own pulse.
class Slot54_JackpotPopup final : public JackpotWinPopup {
 public:
  static constexpr float kPulseAfter = 1;
  static constexpr float kLoopAfter = 2.33f;  // From the pulse.

 protected:
  Style GetStyle() const override {
    return {.intro = "start",
            .loop = "",
            .amount = Amount::Counted,
            .onSpace = SpaceAction::Close,
            .buttons = ButtonRule::ShareElseCollect};
  }
  Routine Opening() override;
  void OnClosing() override;

 private:
  Routine ShowAnimation();
};

// Tells the random feature that is about to play: its panel, then its pictures one after
// another, the last of them the symbol that the marked cells become. It closes itself 3 s after
// it opens; a feature it does not know shows nothing and is left to its timer.
class Slot54_RandomFeaturePopup final : public GamePopup {
 public:
  static constexpr std::array<int, 9> kTargets = {16, 32, 64, 128, 256, 512, 1024, 2048, 4096};
  static constexpr int kScatter = 2048;

  void Bind(Binder& b) override;

  using GamePopup::Init;
  void Init(int nType, int nTargetSymbol, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void HideAllObj();

  int type() const { return m_nType; }
  int targetSymbol() const { return m_nTargetSymbol; }

 protected:
  Style GetStyle() const override {
    return {.intro = "start", .loop = "", .onSpace = SpaceAction::None};
  }
  Routine Opening() override;

 private:
  Routine ShowAnimation1();
  Routine ShowAnimation2();
  Routine ShowAnimation3();
  // The one timeline of the three: the panel, then its three pictures.
  Routine ShowPanel(Ref<Node> panel, std::array<Ref<Node>, 3> pictures);
  Ref<Node> SymbolPicture(int id) const;

  Ref<Node> BonusFeature1;
  Ref<Node> BonusFeature2;
  Ref<Node> BonusFeature3;
  Ref<Node> BonusFeature1IMG1;
  Ref<Node> BonusFeature1IMG2;
  Ref<Node> BonusFeature1IMG3;
  Ref<Node> BonusFeature2IMG1;
  Ref<Node> BonusFeature2IMG2;
  Ref<Node> BonusFeature2IMG3;
  Ref<Node> BonusFeature3IMG1;
  Ref<Node> BonusFeature3IMG2;
  Ref<Node> BonusFeature3IMG3;
  Ref<Node> BonusFeature3_Scatter;
  Ref<Node> BonusFeature3_ScatterWild;
  std::array<Ref<Node>, kTargets.size()> m_symbolPictures;  // BonusFeature1_Symbol_<id>
  int m_nType = 0;
  int m_nTargetSymbol = 0;
};

// The first progressive jackpot: at once the first time, counted to after that.
class Slot54_JackpotHUD final : public JackpotHUD {};

}  // namespace lumora
