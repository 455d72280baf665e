#pragma once

#include <string>

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The popups of the free games, the jackpot and the Skyhall all refuse to close in their first
// second; a close that the timer asks for then is made up for when it ends. Those with a closing
// animation play it for a second before they close. Their frames stand still while they are shown.
namespace slot67 {

inline constexpr float kLockSeconds = 1;
inline constexpr float kClosingSeconds = 1;

// The count's artwork: 5, 8, 10, 12 or 15 free games, each shown only for its own count (up to 5
// shows the 5, from 15 the 15); other counts show none. The index into the popup's `m_Arts`.
int SpinCountArt(int count);

}  // namespace slot67

// A count of free games, with the art of the count, that closes on its closing animation.
class Slot67_SpinCountPopup : public AnnouncementPopup {
 public:
  using AnnouncementPopup::Init;
  // For five free games.
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  void Init(int iCount, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override;

 protected:
  explicit Slot67_SpinCountPopup(bool isExtra) : m_isExtraForm(isExtra) {}
  Routine Outro() override;

 private:
  bool m_isExtraForm;
};

// The free games won on the Skyhall; the start button and Space close it after its first second.
class Slot67_FreespinIntro final : public Slot67_SpinCountPopup {
 public:
  Slot67_FreespinIntro() : Slot67_SpinCountPopup(/*isExtra=*/false) {}

 protected:
  Style GetStyle() const override {
    return {
        .intro = "", .loop = "", .lockedFor = slot67::kLockSeconds, .onSpace = SpaceAction::Close};
  }
};

// Free games added during the run: no buttons, no Space; it closes by its timer.
class Slot67_FreespinMore final : public Slot67_SpinCountPopup {
 public:
  Slot67_FreespinMore() : Slot67_SpinCountPopup(/*isExtra=*/true) {}

 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
};

// The run's total with thousands separators: share from a win of the total bet on (signed in),
// collect for a win, OK for none.
class Slot67_FreespinCongrats final : public ResultPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .lockedFor = slot67::kLockSeconds,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ByWin};
  }
  Routine Outro() override;
  // The share button goes as the share is posted.
  void PostShare(Callback<bool> answered) override;
};

// A jackpot won on the Skyhall, with the background of its tier. Collect is always offered, share
// to a player who is signed in; the share button stays while the share is under way.
class Slot67_Jackpot final : public JackpotWinPopup {
 public:
  using JackpotWinPopup::Init;
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  void Init(int type, Coins coins, float autoCloseDelay, CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .lockedFor = slot67::kLockSeconds,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ShareAndCollect};
  }
  Routine Outro() override;
};

// Before each turn of the Skyhall: its start button and Space close it at once after a second.
class Slot67_WheelStart final : public GamePopup {
 public:
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;

 protected:
  Style GetStyle() const override {
    return {
        .intro = "", .loop = "", .lockedFor = slot67::kLockSeconds, .onSpace = SpaceAction::Close};
  }
  void OnClosing() override;
};

// What a mystery turned out to be: "Up", "Thunder" or "Plus".
class Slot67_IdentityOfMystery final : public GamePopup {
 public:
  void Bind(Binder& b) override;
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  void Init(std::string mysteryType, float autoCloseDelay, CloseCallback onCloseCallback = {});
  const std::string& mysteryType() const { return m_mysteryType; }

 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }

 private:
  Ref<Skeleton> m_Skel;
  std::string m_mysteryType;
};

}  // namespace lumora
