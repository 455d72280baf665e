#pragma once

#include <string>

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The entrance that the game's four popups share: 0.1 s in, the popup's sound starts and their
// skeleton, hidden until then (the jackpot's stands at rest), plays its "on" animation and then its
// loop; `buttonActiveDelayTime` after the "on" animation the buttons and Space come alive while the
// buttons fade in. A coin amount fades in
// `coinTextDelayTime` after the sound. Every button sounds its click.
template <class Role>
class Slot76_Popup : public Role {
 public:
  static constexpr float kEntranceDelay = 0.1f;
  static constexpr float kAmountFade = 0.1f;

  void Bind(Binder& b) override;

  std::string onAnimationName;
  std::string loopAnimationName;
  float buttonActiveDelayTime = 0.5f;
  float coinTextDelayTime = 0.2f;
  SFXAudioClipInfo ButtonClickSFX;

 protected:
  using Style = typename Role::Style;
  using Entrance = typename Role::Entrance;

  Style WithEntrance(Style style) const;
  Routine Opening() override;
  virtual SFXAudioClipInfo EntranceSound() const { return {}; }
  void Click() const;
  // The buttons and Space go dead as a share begins, and the popup closes once it answers (at
  // once where no share is offered).
  void ShareWithButtonsOff();
};

// Free games start: the start button or Space.
class Slot76_FreeGameStartPopup final : public Slot76_Popup<AnnouncementPopup> {
 public:
  Slot76_FreeGameStartPopup();
  void Bind(Binder& b) override;
  void OnButtonStart();

  SFXAudioClipInfo sfxPopupStart;

 private:
  Style GetStyle() const override { return WithEntrance({}); }
  SFXAudioClipInfo EntranceSound() const override { return sfxPopupStart; }
};

// Free games that won nothing are complete: the close button or Space.
class Slot76_FreeGameCompletePopup final : public Slot76_Popup<GamePopup> {
 public:
  Slot76_FreeGameCompletePopup();
  void Bind(Binder& b) override;
  void OnCloseButton();

 private:
  Style GetStyle() const override { return WithEntrance({}); }
};

// What the free games, or the respin bonus, won: collect, also for a bonus that paid nothing, and
// share from a win of the total bet unless the player is a guest. Space shares where sharing is
// offered, and closes otherwise.
class Slot76_FreeGameResultPopup final : public Slot76_Popup<ResultPopup> {
 public:
  enum class PopupType { TYPE_FREE = 0, TYPE_BONUS = 1 };

  Slot76_FreeGameResultPopup();
  void Bind(Binder& b) override;
  using ResultPopup::Init;
  void Init(Coins coins, Coins totalBet, PopupType type, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override;
  void OnCollectButton();
  void OnShareButton();
  void onSpaceInput() override;

  SFXAudioClipInfo sfxFreePopupCong;
  SFXAudioClipInfo sfxBonusPopupCong;

 private:
  Style GetStyle() const override;
  SFXAudioClipInfo EntranceSound() const override;

  PopupType popupType = PopupType::TYPE_FREE;
};

// A jackpot won, in the skin of its kind: collect, and share unless the player is a guest.
class Slot76_JackpotPopup final : public Slot76_Popup<JackpotWinPopup> {
 public:
  Slot76_JackpotPopup();
  void Bind(Binder& b) override;
  using JackpotWinPopup::Init;
  void Init(int kind, Coins coins, Coins totalBet, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void OnCollectButton();
  void OnShareButton();
  void onSpaceInput() override;

  // "Jackpot_" and the kind's name.
  static std::string SkinOf(int kind);

 private:
  Style GetStyle() const override;

  Ref<Skeleton> m_KindSkeleton;  // Its skins are the kinds' looks.
};

}  // namespace lumora
