#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The art of an award of 5, 8, 15 or 20 spins, by its place in `m_Arts`; -1 for another count,
// which shows none.
int AwardArtOf(int spins);

// The start of free spins: the art of their count, a start button that works after a second,
// and Space from then on. It closes by itself after 30 s, whatever it is handed.
class Slot30_FreespinsPopup final : public AnnouncementPopup {
 public:
  static constexpr float kAutoClose = 30;
  static constexpr float kReadyAfter = 1;
  static constexpr float kRaisedTo = -150;  // Its height once it has moved in.
  static constexpr float kMoveSeconds = 0.5f;

  using AnnouncementPopup::Init;
  void Init(int nFreespinCnt, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override { Init(facts.spins, facts.closeAfter); }

 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .buttonsUsableAfter = kReadyAfter, .spaceAfter = kReadyAfter};
  }
};

// The spins added: the art of the award for 3 s, then it fades as it closes. Space does nothing.
class Slot30_FreespinsRetriggerPopup final : public AnnouncementPopup {
 public:
  static constexpr float kShownFor = 3;
  static constexpr float kFadeSeconds = 0.5f;

  using AnnouncementPopup::Init;
  void Init(int nFreespinCnt, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override { Init(facts.spins, facts.closeAfter); }

 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None, .closesAfter = kShownFor};
  }
  // The close is reported as the fade begins.
  Routine Outro() override;
};

// The run's win, "$ 1,234". A tick beside the collect button says whether collecting shares too;
// guests are offered no share, and so neither the share button nor the tick. Space shares from
// half a second on (guests: closes).
class Slot30_FreespinsResultPopup final : public ResultPopup {
 public:
  static constexpr float kSpaceAfter = 0.5f;

  void Bind(Binder& b) override;
  using ResultPopup::Init;
  void Init(Coins FreespinWonCoins, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override { Init(facts.coins, facts.closeAfter); }

  void onCollect();
  void onCheck();

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .spaceAfter = kSpaceAfter,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .amountFormat = {.prefix = "$ "}};
  }
  void OfferButtons(const OfferedButtons& buttons) override;

 private:
  Ref<Node> check;
  Ref<Node> m_ShareTick;  // The button that turns `check` on and off.
};

}  // namespace lumora
