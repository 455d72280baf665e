#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Skeleton;
class Text;

// The start of free games. A rhino charges across as it opens; its button and Space are alive once
// the opening is done, and at the latest after 2 s.
class Slot72_FreespinsPopup final : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;

  using AnnouncementPopup::Init;
  // The template's count of 10.
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override {
    Init(kDefaultCount, autoCloseDelay, std::move(onCloseCallback));
  }
  void Init(int iCount, float autoCloseDelay, CloseCallback onCloseCallback = {}) {
    AnnouncementPopup::Init(/*isExtra=*/false, iCount, autoCloseDelay, std::move(onCloseCallback));
  }

 protected:
  Style GetStyle() const override;
  Routine Opening() override;
  void OnClosing() override;

 private:
  static constexpr int kDefaultCount = 10;

  Routine ShowIntro();

  Ref<Skeleton> m_IntroSkel;
  SFXAudioClipInfo ButtonClickSFX;
};

// Free games added: the count, with its shadow, for as long as the opening and the closing last.
class Slot72_ExtraPopup final : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;

  using AnnouncementPopup::Init;
  void Init(int spinCount, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override { Init(facts.spins, facts.closeAfter); }

 protected:
  Style GetStyle() const override;

 private:
  Ref<Text> m_ExtraCountShader;
};

// The free games' total. Share is offered from a total of the total bet, not to a guest; collect
// always. Space shares, or closes where share is not offered. A share's answer closes it as collect
// does, with the click.
class Slot72_FreespinsResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;

  void OnShare();
  void OnClose();
  // Space and both buttons.
  void EnableButton(bool bEnable);
  void onSpaceInput() override { OnShare(); }

 protected:
  Style GetStyle() const override;
  void OfferButtons(const OfferedButtons& buttons) override;
  void CloseAfterShare() override { OnClose(); }

 private:
  SFXAudioClipInfo ButtonClickSFX;
};

}  // namespace lumora
