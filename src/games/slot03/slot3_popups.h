#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/templates/binder.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/paged_paytable_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The game's popups play "start", and then let their buttons pop in as "loop" takes over.
template <class Role>
class Slot3_AppearingPopup : public Role {
 public:
  void Bind(Binder& b) override {
    Role::Bind(b);
    b.Field("m_TimeForAppear", m_TimeForAppear);
  }

 protected:
  static constexpr float kFadeInAfter = 0.2f;
  static constexpr float kFadeIn = 0.3f;

  GamePopup::Style Appearing(bool fadesIn) const {
    const float readyAfter = m_TimeForAppear + (fadesIn ? kFadeInAfter + kFadeIn : 0);
    return {.intro = "start",
            .loopAfter = readyAfter,
            .fadeInAfter = fadesIn ? kFadeInAfter : 0,
            .fadeIn = fadesIn ? kFadeIn : 0,
            .buttonsShownAfter = readyAfter,
            .buttonEntrance = GamePopup::Entrance::PopIn,
            .spaceAfter = readyAfter};
  }

 private:
  float m_TimeForAppear = 0;
};

// Starts the free spins' music as it closes. The counts stay as the template has them.
class Slot3_FreespinsPopup final : public Slot3_AppearingPopup<AnnouncementPopup> {
 public:
  void Bind(Binder& b) override;

 private:
  Style GetStyle() const override { return Appearing(/*fadesIn=*/true); }
  Routine Opening() override;
  void OnClosing() override;

  SoundClip freespinBGM;
  SFXAudioClipInfo m_FreePopupSFX;
};

class Slot3_CongratulationsPopup final : public Slot3_AppearingPopup<ResultPopup> {
 public:
  // Space shares any win, also one that has no button for it.
  void onSpaceInput() override { ShareWin(); }

 protected:
  // The popup stands still at 0 while the share is under way.
  void PostShare(Callback<bool> answered) override;

 private:
  Style GetStyle() const override;
  Routine Opening() override;
  Routine showMoney();
};

// The wolf that howls before a big win, and is left to its timer.
class Slot3_HaskarnPopup final : public GamePopup {
  Style GetStyle() const override {
    return {.intro = "win", .loop = "", .onSpace = SpaceAction::None};
  }
};

// ---- No step of the game opens these.

// A win that is only collected: its template has no share button.
class Slot3_TotalPopup : public Slot3_AppearingPopup<ResultPopup> {
 protected:
  Style GetStyle() const override;
  void OnClosing() override { m_CoinsText->SetNumber(0, false); }
};

// The same, with the win in line bets too.
class Slot3_WinPopup final : public Slot3_TotalPopup {
 public:
  void Bind(Binder& b) override;

  using GamePopup::Init;
  void Init(Coins totalWinCoin, Coins currentLineBet, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

 private:
  void OnClosing() override;

  Ref<Text> m_LineBetText;
};

class Slot3_PaytablePopup final : public PagedPaytablePopup {};

}  // namespace lumora
