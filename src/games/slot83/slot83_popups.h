#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "games/slot83/slot83.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The popups' open and close: Space comes alive once the opening has played (the skeleton's intro,
// or the 0.3 s fade of a popup without one), and the buttons that close a popup fade it out first.
// A close by Space or by the timer is at once.
template <class Role>
class Slot83_Popup : public Role {
 public:
  static constexpr float kFade = 0.3f;

 protected:
  using Style = typename Role::Style;

  // `base` with the opening's Space and the button's closing fade.
  Style Opened(Style base) const {
    base.spaceAfter = OpenSeconds();
    base.fadeOut = m_fadesOut ? kFade : 0;
    return base;
  }
  float OpenSeconds() const {
    const auto& body = this->m_Skeleton;
    const std::string_view intro = Style{}.intro;
    return body && body->HasAnimation(intro) ? body->LengthOf(intro) : kFade;
  }
  // A button's close, which fades out.
  void CloseFading() {
    if (this->IsLocked()) return;
    this->m_EnableSpaceKey = false;
    m_fadesOut = true;
    this->Close();
  }
  void OnClosing() override { this->m_EnableSpaceKey = false; }
  void OnDeactivate() override {
    Role::OnDeactivate();
    m_fadesOut = false;
  }

 private:
  bool m_fadesOut = false;
};

// A count and OK: the free spins that start, the free spins added, and the coin respin.
class Slot83_CountPopup : public Slot83_Popup<AnnouncementPopup> {
 public:
  void Bind(Binder& b) override;

  using AnnouncementPopup::Init;
  void Init(int count, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override { Init(facts.spins, facts.closeAfter); }
  // The OK button: its sound, then the closing fade.
  void OnClose();
  void OnClickButton() { Close(); }
  // Closes at once, without the sound or the fade.
  void onSpaceInput() override { Close(); }

 protected:
  Style GetStyle() const override { return Opened({.onSpace = SpaceAction::Close}); }
  void OnDeactivate() override;
  // The respin's popup sounds as it opens, the others once the opening has begun; only the
  // others sound their button.
  virtual bool SoundsButton() const { return true; }

  SFXAudioClipInfo _sfxPopup;
  SFXAudioClipInfo _sfxButton;
};

class Slot83_FreeStartPopup final : public Slot83_CountPopup {};

// Shows the run's `freekind`, which its caller passes as the count.
class Slot83_FreeMorePopup final : public Slot83_CountPopup {
 protected:
  void OnCreate() override;
};

class Slot83_BonusStartPopup final : public Slot83_CountPopup {
 protected:
  bool SoundsButton() const override { return false; }
};

// The run's win, counted up 0.8 s after the opening: share unless a guest, collect for a win and
// OK for none. Space shares once, or closes where sharing is not offered.
class Slot83_FreeEndPopup final : public Slot83_Popup<ResultPopup> {
 public:
  static constexpr float kAmountAfter = 0.8f;

  void Bind(Binder& b) override;

  using ResultPopup::Init;
  void Init(Coins winCoins, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override { Init(facts.coins, facts.closeAfter); }
  void OnShare();
  void OnClose();
  void onSpaceInput() override { OnShare(); }

 protected:
  Style GetStyle() const override;
  void OfferButtons(const OfferedButtons& buttons) override;

 private:
  SFXAudioClipInfo _sfxPopup;
  SFXAudioClipInfo _sfxButton;
  bool _isOnClickShare = false;
};

// The jackpot's title and coins, counted up 0.3 s after the opening: share unless a guest, and
// collect. Space shares once, or closes a guest's popup.
class Slot83_JackpotPopup final : public Slot83_Popup<JackpotWinPopup> {
 public:
  static constexpr float kAmountAfter = 0.3f;

  void Bind(Binder& b) override;

  using JackpotWinPopup::Init;
  void Init(Slot83::JackpotType type, Coins winCoins, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void UpdateJackpot(Slot83::JackpotType type) { ShowTier(static_cast<int>(type)); }
  void OnShare();
  void OnClose() { CloseFading(); }
  void onSpaceInput() override { OnShare(); }

 protected:
  Style GetStyle() const override;

 private:
  SFXAudioClipInfo _sfxJackpotPopup;
  bool _isOnClickShare = false;
};

}  // namespace lumora
