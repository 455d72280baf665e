#pragma once

#include <optional>

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/displays/sprite_digits.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

// What the popups wait before their opening sound and animation.
constexpr float kSlot88OpeningPause = 0.1f;
// From the count or amount to the buttons and Space.
constexpr float kSlot88SkipDelay = 0.5f;
constexpr float kSlot88CongratsSkipDelay = 0.1f;

// Rewrites a count or an amount, as written, in the picture digits.
void WriteInPictureDigits(const Ref<Text>& text);

// The opening of the game's popups. The popup's art and what it reveals (its count or amount) are
// hidden; a tenth of a second later its sound starts and its animation plays once; once that is
// over the count or amount shows, and `ButtonsAfter` later the buttons and Space come alive. A
// popup without buttons closes by itself only, and nothing holds it open meanwhile.
template <class Role>
class Slot88_Opening : public Role {
 public:
  void Bind(Binder& b) override {
    Role::Bind(b);
    b.Field("sfxPopupStart", sfxPopupStart);
  }

  SFXAudioClipInfo sfxPopupStart;

 protected:
  virtual Ref<Node> Revealed() const { return nullptr; }
  virtual std::optional<float> ButtonsAfter() const { return std::nullopt; }
  // Whether the art waits, hidden, for its animation; otherwise it stands as the popup opens.
  virtual bool HidesArtUntilItPlays() const { return true; }

  Routine Opening() override {
    const Ref<Skeleton> art = this->m_Skeleton;
    const Ref<Node> revealed = Revealed();
    const std::optional<float> buttonsAfter = ButtonsAfter();
    const bool hidesArt = HidesArtUntilItPlays();
    if (art && hidesArt) art->GetNode().SetActive(false);
    if (revealed) revealed->SetActive(false);
    if (!buttonsAfter) this->Unlock();
    co_await Seconds(kSlot88OpeningPause);
    PlaySFX(sfxPopupStart);
    if (art) {
      if (hidesArt) {
        art->Reset();
        art->GetNode().SetActive(true);
      }
      co_await art->Play(this->GetStyle().intro);
    }
    if (revealed) revealed->SetActive(true);
    if (!buttonsAfter) co_return;
    co_await Seconds(*buttonsAfter);
    this->ShowButtons();
    this->SetButtonsUsable(true);
    this->EnableSpace();
    this->Unlock();
  }
};

// A result whose buttons and Space go while a share is under way; it closes when the share
// answers.
template <class Role>
class Slot88_SharingPopup : public Role {
 protected:
  void PostShare(Callback<bool> answered) override {
    this->SetButtonsUsable(false);
    this->HideButtons();
    this->m_EnableSpaceKey = false;
    Role::PostShare(std::move(answered));
  }
};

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
    : public Slot88_ClickingPopup<Slot88_PictureCountPopup<Slot88_Opening<AnnouncementPopup>>> {
  Style GetStyle() const override { return {.intro = "Intro"}; }
  Ref<Node> Revealed() const override { return m_FreeCount ? &m_FreeCount->GetNode() : nullptr; }
  std::optional<float> ButtonsAfter() const override { return kSlot88SkipDelay; }
};

// More free games: "more" plays and the count shows; it closes by itself, and Space does nothing.
class Slot88_FreeGameMorePopup final
    : public Slot88_PictureCountPopup<Slot88_Opening<AnnouncementPopup>> {
  Style GetStyle() const override { return {.intro = "more", .onSpace = SpaceAction::None}; }
  Ref<Node> Revealed() const override {
    const Ref<Text>& count = m_IsExtra ? m_FreeExtraCount : m_FreeCount;
    return count ? &count->GetNode() : nullptr;
  }
};

// What the free games won: collect, and share unless the player is a guest; Space shares where
// sharing is offered, and otherwise closes.
class Slot88_FreeGameCongratsPopup final
    : public Slot88_ClickingPopup<Slot88_SharingPopup<Slot88_Opening<ResultPopup>>> {
 public:
  void OpenForRun(const RunPopupFacts& facts) override {
    ResultPopup::OpenForRun(facts);
    WriteInPictureDigits(m_AmountText);
  }

 private:
  Style GetStyle() const override {
    return {.intro = "congrats",
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ShareAndCollect};
  }
  Ref<Node> Revealed() const override { return m_AmountText ? &m_AmountText->GetNode() : nullptr; }
  std::optional<float> ButtonsAfter() const override { return kSlot88CongratsSkipDelay; }
};

// The respin begins; it closes by itself, and Space does nothing.
class Slot88_RespinIntroPopup final : public Slot88_Opening<GamePopup> {
  Style GetStyle() const override { return {.intro = "respin", .onSpace = SpaceAction::None}; }
};

// A jackpot lantern's prize, under the title of its kind: GRAND 0, MAJOR 1, MINOR 2, and MINI for
// any other kind. Its art stands from the opening; the prize shows once "Jackpot" has played.
class Slot88_JackpotPopup final
    : public Slot88_ClickingPopup<Slot88_SharingPopup<Slot88_Opening<JackpotWinPopup>>> {
 public:
  enum class JackpotType { GRAND = 0, MAJOR = 1, MINOR = 2, MINI = 3 };

  using JackpotWinPopup::Init;
  void Init(int kind, Coins coins, float autoCloseDelay, CloseCallback onCloseCallback = {});
  // The title shown for a kind.
  static int TierOf(int kind);

 private:
  Style GetStyle() const override {
    return {.intro = "Jackpot",
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ShareAndCollect};
  }
  Ref<Node> Revealed() const override { return m_AmountText ? &m_AmountText->GetNode() : nullptr; }
  std::optional<float> ButtonsAfter() const override { return kSlot88SkipDelay; }
  bool HidesArtUntilItPlays() const override { return false; }
};

// The four jackpots of `progs`: the first list at once, every later change counted.
class Slot88_JackpotHUD final : public JackpotHUD {};

}  // namespace lumora
