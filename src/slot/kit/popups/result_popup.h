#pragma once

#include "app/core/sharing/share_feed.h"
#include "framework/counting/animated_number_count.h"
#include "platform/routines/signal.h"
#include "slot/kit/popups/game_popup.h"
#include "slot/kit/popups/result_rules.h"

namespace lumora {

// How many line bets a win is, with thousands separators; "0" without a bet.
std::string LineBetsText(Coins win, Coins lineBet);

// Shows what a feature has won, with the buttons of the style's `ButtonRule`. Templates bind
// "Close" and "Share" (or "OnButtonShare").
class ResultPopup : public GamePopup {
 public:
  void Bind(Binder& b) override;

  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  void Init(Coins coins, Coins totalBet, float autoCloseDelay, CloseCallback onCloseCallback = {});
  // With the popup type that the game has worked out, for `ButtonRule::ByPopupType`.
  void Init(Coins coins, ResultButtons popupType, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  // With the popup type of the win where the style's buttons go by it.
  void OpenForRun(const RunPopupFacts& facts) override;

  // `ShareWin` where it is offered, and otherwise `Close`; the style's button sound first. A share
  // under way takes no second press.
  void Share();
  void onSpaceInput() override;
  // Whether the amount is still on its way: held back by the style, or counting up. Until it is
  // not, the popup has not said what it won.
  bool IsAmountPending() const;

 protected:
  virtual ShareFeed::FeedType Feed() const { return ShareFeed::FeedType::SlotFreeSpin; }
  // The style's opening, with the amount's drop-in where it has one.
  Routine Opening() override;
  // The amount as it is drawn: the counter's text or the written one.
  Ref<Text> AmountText() const;
  // Offers the buttons of a showing.
  virtual void OfferButtons(const OfferedButtons& buttons);
  // Writes the amount by the style: counted or at once, its format and its font size; or, where the
  // style holds it back, empties and hides it until then.
  void WriteAmount(Coins coins);
  // When the share reports back, whatever its outcome, the popup unlocks and closes. An answer
  // that comes after the popup has closed is ignored.
  void ShareWin();
  // Posts the win to the feed. It may stop the popup's routines: the wait for the answer begins
  // after it.
  virtual void PostShare(Callback<bool> answered);
  // How the popup closes once the share has answered.
  virtual void CloseAfterShare() { Close(); }

  Ref<AnimatedNumberCount> m_CoinsText;  // Either this counter,
  Ref<Text> m_AmountText;                // or a text that is written at once.
  Ref<Node> m_Share;
  Ref<Node> m_Collect;
  Ref<Node> m_OK;
  // A popup with a view for no win, `m_Comp`, shows it in place of `m_Cong`.
  Ref<Node> m_Cong;
  Ref<Node> m_Comp;
  Coins m_coins = 0;

 private:
  void Show(Coins coins, const WinShown& shown, float autoCloseDelay, CloseCallback onClose);
  Routine CloseOnceShared(Signal shared);
  // Shows the amount that the style holds back, and counts or writes it.
  Routine RevealAmountAfter(float seconds);
  void HideAmount();
  void WriteNow(Coins coins, const Style& style);

  float m_baseFontSize = -1;  // The template's, taken at the first showing.
  bool m_amountHeld = false;  // Until the style's moment to show or count it.

  RoutineHandle m_sharing;
};

// A jackpot is shared as one, whatever the bet.
class JackpotWinPopup : public ResultPopup, public IJackpotPopup {
 public:
  void Bind(Binder& b) override;

  using ResultPopup::Init;
  void Init(Coins coins, float autoCloseDelay, CloseCallback onCloseCallback = {});
  // Shows that one of `m_Titles` alone.
  void ShowTier(int tier);

 protected:
  ShareFeed::FeedType Feed() const override { return ShareFeed::FeedType::SlotJackpot; }

  std::vector<Ref<Node>> m_Titles;
};

}  // namespace lumora
