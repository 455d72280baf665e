#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class AnimatedNumberCount;

// The free spins start: "start", and a second later its button pops in as "loop" begins. Space
// does nothing.
class Slot73_FreespinsPopup final : public AnnouncementPopup {
 public:
  static constexpr float kAppear = 1;
  using AnnouncementPopup::Init;
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override {
    AnnouncementPopup::Init(/*isExtra=*/false, autoCloseDelay, std::move(onCloseCallback));
  }

 protected:
  Style GetStyle() const override {
    return {.intro = "start",
            .loop = "loop",
            .loopAfter = kAppear,
            .buttonsShownAfter = kAppear,
            .buttonEntrance = Entrance::PopIn,
            .onSpace = SpaceAction::None};
  }
};

// Spins added: its art shows after a second, and it closes by its timer alone.
class Slot73_ExtraPopup final : public AnnouncementPopup {
 public:
  static constexpr float kAppear = 1;
  using AnnouncementPopup::Init;
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override {
    AnnouncementPopup::Init(/*isExtra=*/true, autoCloseDelay, std::move(onCloseCallback));
  }

 protected:
  Style GetStyle() const override {
    return {.intro = "start", .loop = "", .fadeInAfter = kAppear, .onSpace = SpaceAction::None};
  }
};

// The run's total, counted up from 0: the close button pops in after the template's appear time, as
// "loop" begins,
// whatever the total, and with it the share button for a player who is not a guest and a total
// above 0. Share counts once an opening, and closes the popup when it reports back. Space does
// nothing.
class Slot73_TotalPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;
  using ResultPopup::Init;
  // The line bet is not shown.
  void Init(Coins totalWinCoin, Coins lineBet, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override {
    return {.intro = "start",
            .loop = "loop",
            .loopAfter = m_TimeForAppear,
            .buttonsShownAfter = m_TimeForAppear,
            .buttonEntrance = Entrance::PopIn,
            .onSpace = SpaceAction::None,
            .buttons = ButtonRule::CollectAndShareAnyWin};
  }

 private:
  float m_TimeForAppear = 0;  // The template's.
};

// The won jackpot by its skin: the amount shows and counts at the art's event "nostart", and
// its event "bgend" fades the amount out and closes it; left alone it closes after its delay.
class Slot73_JackpotPopup final : public JackpotWinPopup {
 public:
  static constexpr float kTextFade = 0.3f;
  static constexpr const char* kSkins[] = {"grand", "mega", "major", "minor"};

  void Bind(Binder& b) override;
  using JackpotWinPopup::Init;
  void Init(int jackpotType, Coins coins, float autoCloseDelay, CloseCallback onCloseCallback = {});

  int jackpotIndex() const { return m_jackpotIndex; }

 protected:
  Style GetStyle() const override {
    return {.intro = "play", .loop = "", .onSpace = SpaceAction::None};
  }
  Routine Opening() override;
  Routine Outro() override;

 private:
  void OnEvent(const std::string& name);

  SFXAudioClipInfo _SFXClosePopup;
  float closeWaitTime = 0.5f;
  Coins m_jackpotMoney = 0;
  int m_jackpotIndex = -1;
  bool m_endedByArt = false;
};

}  // namespace lumora
