#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/displays/sprite_digits.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

// When the popups' buttons come and take taps: until then the popups cannot be closed.
constexpr float kSlot88ReadyAfter = 1.6f;
constexpr float kSlot88CongratsReadyAfter = 1.2f;

// Rewrites a count or an amount, as written, in the picture digits.
void WriteInPictureDigits(const Ref<Text>& text);

// A popup whose buttons click: the sound plays as it closes, by a button, Space or its timer.
template <class Role>
class Slot88_ClickingPopup : public Role {
 public:
  void Bind(Binder& b) override {
    Role::Bind(b);
    b.Field("ButtonClickSFX", ButtonClickSFX);
  }

  SFXAudioClipInfo ButtonClickSFX;

 protected:
  void OnClosing() override {
    Role::OnClosing();
    PlaySFX(ButtonClickSFX);
  }
};

// An announcement whose count of free games is in picture digits, without separators.
template <class Role>
class Slot88_PictureCountPopup : public Role {
 public:
  void OpenForRun(const RunPopupFacts& facts) override {
    Role::OpenForRun(facts);
    WriteInPictureDigits(this->m_IsExtra ? this->m_FreeExtraCount : this->m_FreeCount);
  }
};

// Free games begin: the "Intro" plays, the count shows, and half a second later the start button
// and Space close it.
class Slot88_FreeGameStartPopup final
    : public Slot88_ClickingPopup<Slot88_PictureCountPopup<AnnouncementPopup>> {
  Style GetStyle() const override {
    return {
        .intro = "Intro", .lockedFor = kSlot88ReadyAfter, .buttonsShownAfter = kSlot88ReadyAfter};
  }
};

// More free games: "more" plays and the count shows; it closes by itself.
class Slot88_FreeGameMorePopup final : public Slot88_PictureCountPopup<AnnouncementPopup> {
  Style GetStyle() const override { return {.intro = "more"}; }
};

// What the free games won: collect, and share unless the player is a guest; Space shares where
// sharing is offered, and otherwise closes.
class Slot88_FreeGameCongratsPopup final : public Slot88_ClickingPopup<ResultPopup> {
 public:
  void OpenForRun(const RunPopupFacts& facts) override {
    ResultPopup::OpenForRun(facts);
    WriteInPictureDigits(m_AmountText);
  }

 private:
  Style GetStyle() const override {
    return {.intro = "congrats",
            .lockedFor = kSlot88CongratsReadyAfter,
            .buttonsShownAfter = kSlot88CongratsReadyAfter,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ShareAndCollect};
  }
};

// The respin begins; it closes by itself.
class Slot88_RespinIntroPopup final : public GamePopup {
  Style GetStyle() const override { return {.intro = "respin"}; }
};

// A jackpot lantern's prize, under the title of its kind: GRAND 0, MAJOR 1, MINOR 2, and MINI for
// any other kind.
class Slot88_JackpotPopup final : public Slot88_ClickingPopup<JackpotWinPopup> {
 public:
  enum class JackpotType { GRAND = 0, MAJOR = 1, MINOR = 2, MINI = 3 };

  using JackpotWinPopup::Init;
  void Init(int kind, Coins coins, float autoCloseDelay, CloseCallback onCloseCallback = {});
  // The title shown for a kind.
  static int TierOf(int kind);

 private:
  Style GetStyle() const override {
    return {.intro = "Jackpot",
            .lockedFor = kSlot88ReadyAfter,
            .buttonsShownAfter = kSlot88ReadyAfter,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ShareAndCollect};
  }
};

// The four jackpots of `progs`: the first list at once, every later change counted.
class Slot88_JackpotHUD final : public JackpotHUD {};

}  // namespace lumora
