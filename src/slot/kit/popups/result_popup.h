#pragma once

#include "app/core/sharing/share_feed.h"
#include "framework/counting/animated_number_count.h"
#include "slot/kit/popups/game_popup.h"

namespace lumora {

// The buttons that go with a win. The numbers are the games' "popup types".
enum class ResultButtons { ShareAndCollect = 1, Collect = 2, OK = 3 };

// A win of the total bet or more may be shared, but not by a guest.
ResultButtons ResultButtonsFor(Coins win, Coins totalBet);

// How many line bets a win is, with thousands separators; "0" without a bet.
std::string LineBetsText(Coins win, Coins lineBet);

// Shows what a feature has won, with the buttons of `ResultButtonsFor`. Templates bind "Close" and
// "Share".
class ResultPopup : public GamePopup {
 public:
  void Bind(Binder& b) override;

  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  void Init(Coins coins, Coins totalBet, float autoCloseDelay, CloseCallback onCloseCallback = {});

  // `ShareWin` where it is offered, and otherwise `Close`.
  void Share();
  void onSpaceInput() override;

 protected:
  virtual ShareFeed::FeedType Feed() const { return ShareFeed::FeedType::SlotFreeSpin; }
  // Chooses the buttons of a showing.
  virtual void OfferButtons(ResultButtons buttons);
  // When the share reports back, whatever its outcome, the popup unlocks and closes.
  void ShareWin();

  Ref<AnimatedNumberCount> m_CoinsText;
  Ref<Node> m_Share;
  Ref<Node> m_Collect;
  Ref<Node> m_OK;
  // A popup with a view for no win, `m_Comp`, shows it in place of `m_Cong`.
  Ref<Node> m_Cong;
  Ref<Node> m_Comp;
  Coins m_coins = 0;

 private:
  Routine ShareAndClose();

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
