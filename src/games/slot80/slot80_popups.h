#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/kit/displays/sprite_digits.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Skeleton;

// The amounts of the win popups, in the game's sprite font: digits, comma, dollar, K, B, M.
class Slot80_SpriteNumberCount final : public SpriteDigitCount {
 public:
  Slot80_SpriteNumberCount() { glyphs = "0123456789,$KBM"; }
};

// A fixed picture, at rest; OK and Space close it.
class Slot80_FreeStartPopup final : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;
  using AnnouncementPopup::Init;
  void Init(int count, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void Close() override;

 protected:
  void OnCreate() override;
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::Close};
  }

 private:
  Ref<Text> _countText;  // Never filled: the picture tells of the spins.
  SFXAudioClipInfo _sfxFreeStartPopup;
  SFXAudioClipInfo _sfxButton;
};

// The win popups: share for a player who is signed in, collect a win or OK none, Space as share;
// the amount counts up in sprite digits from the opening, and shows only for a win. The frame stays
// at rest.
class Slot80_WinPopup : public ResultPopup {
 public:
  void Bind(Binder& b) override;
  void Close() override;

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ShareAndCollectWithOKForNone};
  }
  // Buttons and sounds as `Init` has set them; the amount counts after `countAfter` seconds.
  void ShowWin(Coins winCoin, Coins totalBet, float autoCloseDelay, CloseCallback onClose,
               float countAfter);
  void OnDeactivate() override;

  Ref<Slot80_SpriteNumberCount> _winCoinText;
  SFXAudioClipInfo _sfxButton;
  Coins _winCoins = 0;

 private:
  Routine OpenActionCoroutine(float countAfter);
};

class Slot80_FreeEndPopup final : public Slot80_WinPopup {
 public:
  void Bind(Binder& b) override;
  using Slot80_WinPopup::Init;
  // `isOk` is not used.
  void Init(Coins winCoin, Coins totalBet, float autoCloseDelay, CloseCallback onCloseCallback,
            bool isOk);

 protected:
  ShareFeed::FeedType Feed() const override { return ShareFeed::FeedType::SlotFreeSpin; }

 private:
  SFXAudioClipInfo _sfxFreeCongPopup;
  SFXAudioClipInfo _sfxFreeTotalPopup;
};

// The bucks count shows as the skin "Jackpot_6" to "Jackpot_12".
class Slot80_JackpotPopup final : public Slot80_WinPopup, public IJackpotPopup {
 public:
  static constexpr float kCountAfter = 0.3f;

  void Bind(Binder& b) override;
  using Slot80_WinPopup::Init;
  void Init(int bucksCount, Coins winCoin, Coins totalBet, float autoCloseDelay,
            CloseCallback onCloseCallback, bool isOk);

 protected:
  ShareFeed::FeedType Feed() const override { return ShareFeed::FeedType::SlotJackpot; }

 private:
  Ref<Skeleton> _skelJackpotCount;
  SFXAudioClipInfo _sfxJackpotPopup;
};

}  // namespace lumora
