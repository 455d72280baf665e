#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Text;

// The game's popups need no lock: Space comes alive after a second, and the amounts are "$" and
// "##,###" (so no digits at all for 0).
inline constexpr float kSlot16SpaceAfter = 1;
inline constexpr AmountFormat kSlot16Amount{.prefix = "$",
                                            .digits = AmountFormat::Digits::GroupedOrBlank};

// Shows the art of 7, 10 or 15 spins, whichever the count reaches.
class Slot16_FreeSpinPopup final : public AnnouncementPopup {
 public:
  static constexpr int kArtCounts[] = {7, 10, 15};

  void Bind(Binder& b) override;
  using AnnouncementPopup::Init;
  void Init(int spinCount, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override { Init(facts.spins, facts.closeAfter); }

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .spaceAfter = kSlot16SpaceAfter, .artCounts = kArtCounts};
  }

  SFXAudioClipInfo FreeSpinSFX;
};

// The award of five to nine stars, with the art of that count; it grows in. Its close stops its
// sound.
class Slot16_JackpotPopup final : public JackpotWinPopup {
 public:
  void Bind(Binder& b) override;
  using JackpotWinPopup::Init;
  void Init(int buckCnt, Coins coin, Coins totalBet, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void Close() override;

 protected:
  // The share's answer closes it without stopping its sound, which plays on.
  void CloseAfterShare() override { JackpotWinPopup::Close(); }

 private:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .spaceAfter = kSlot16SpaceAfter,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .scaleIn = {.from = 0.3f, .to = 0.8f, .seconds = 0.5f},
            .amountFormat = kSlot16Amount};
  }

  SFXAudioClipInfo popup_sound;
  Ref<Node> Ani;  // Shown once the popup has grown.
};

// Plays its animation once, and closes by its timer alone.
class Slot16_RespinPopup final : public GamePopup {
 public:
  static constexpr char kAnimation[] = "PopUp_ReSpin";

  void Bind(Binder& b) override;
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
  Routine ShowReSpinAni();

  Ref<Node> popup;
};

// The free games' total.
class Slot16_TotalWinPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;
  using ResultPopup::Init;
  void Init(Coins coin, Coins totalBet, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override {
    Init(facts.coins, facts.totalBet, facts.closeAfter);
  }

 private:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .spaceAfter = kSlot16SpaceAfter,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .scaleIn = {.from = 0.5f, .to = 0.8f, .seconds = 0.5f},
            .amountFormat = kSlot16Amount};
  }

  SFXAudioClipInfo TotalPopup;
};

// A big win of a type, told in coins and line bets. Both of its buttons close it, and Space does
// nothing. The game has it, though its big wins show the common popup.
class Slot16_BigWinPopup final : public GamePopup {
 public:
  void Bind(Binder& b) override;
  using GamePopup::Init;
  void Init(int type, Coins coin, int linebet, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void Close() override;

 private:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .onSpace = SpaceAction::None,
            .scaleIn = {.from = 0.3f, .to = 1, .seconds = 0.5f}};
  }

  Ref<Text> WinCoin;
  Ref<Text> LineBet;
  Ref<Node> m_ani;        // Shown once the popup has grown.
  SoundList popup_sound;  // By type, as `m_Arts` are.
  SFXAudioClipInfo popupBgm;
  int bigwintype = 0;
};

}  // namespace lumora
