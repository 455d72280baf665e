#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Slot85_SpriteNumberCount;

// The free spins won, in picture digits: OK, Space or the timer closes it. The frame stays at
// rest.
class Slot85_FreespinIntro : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;
  using AnnouncementPopup::Init;
  void Init(int count, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OnClickButton();
  void onSpaceInput() override { Close(); }

 protected:
  Style GetStyle() const override { return {.intro = "", .loop = ""}; }
  // The extra form: the spins added.
  virtual bool IsExtraForm() const { return false; }
  void OnDeactivate() override;

  Ref<Slot85_SpriteNumberCount> _text;
  SFXAudioClipInfo _sfxFreeStart;
  SFXAudioClipInfo _sfxButtonClick;
};

// The spins added to a run: OK or Space closes it with a click, or it closes by itself after 3 s.
class Slot85_FreespinMore final : public Slot85_FreespinIntro {
 public:
  void onSpaceInput() override { OnClickButton(); }

 protected:
  bool IsExtraForm() const override { return true; }
};

// The run's win, counted up 0.8 s after the opening: share unless a guest, collect for a win and
// OK for none. Space shares, or closes where sharing is not offered. The frame stays at rest.
class Slot85_FreespinResult final : public ResultPopup {
 public:
  static constexpr float kCountAfter = 0.8f;

  void Bind(Binder& b) override;
  using ResultPopup::Init;
  // The bet and the flag are the design's and change nothing here.
  void Init(Coins winCoin, Coins totalBet, float autoCloseDelay, CloseCallback onCloseCallback,
            bool isOk);
  void OnShare();
  void OnClose();
  void onSpaceInput() override { OnShare(); }

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ShareAndCollectWithOKForNone};
  }
  void OnDeactivate() override;

 private:
  Routine CountUp();

  Ref<Slot85_SpriteNumberCount> _winCoinText;
  SFXAudioClipInfo _sfxFreeStart;
  SFXAudioClipInfo _sfxButtonClick;
  Coins _winCoins = 0;
  bool _isOnClickShare = false;
};

}  // namespace lumora
