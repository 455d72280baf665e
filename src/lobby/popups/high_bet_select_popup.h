#pragma once

#include <string>
#include <vector>

#include "app/core/model/slot_info.h"
#include "app/core/popups/popup_arguments.h"
#include "app/framework/popups/custom_popup.h"

namespace lumora {

class IconSlot;
class Text;
class WaitForHTTPReq;

// Asks at which total bet a game of a link group is to be entered, and leaves the answer in the
// game's `StartingBetIndex`.
class HighBetSelectPopup final : public CustomPopup, public TakesArguments<HighBetArguments> {
 public:
  class HighBetButton {
   public:
    void Bind(Binder& b);
    void SetTotalBet(Coins totalBet);
    Coins GetTotalBet() const { return _totalBet; }
    void Hide();

    Ref<Button> button;
    Ref<Text> tm;

   private:
    Coins _totalBet = 0;
  };

  void Bind(Binder& b) override;
  void SetArguments(const HighBetArguments& arguments) override { SlotInfo = arguments.slotInfo; }

  Ref<lumora::SlotInfo> SlotInfo;  // May be none.

 private:
  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void CloseAction() override;

  int SlotID() const;
  // What is wrong with the answer; empty when nothing is.
  std::string ReadBets(const WaitForHTTPReq& answer);
  void UpdateBets();
  void UpdateJackpot();
  void SelectBet(const HighBetButton& choice);

  Ref<IconSlot> _icon;
  std::vector<HighBetButton> _buttons;
  Ref<Node> _jackpotHolder;

  std::vector<Coins> _betChans;  // The game's line bets.
  std::vector<Coins> _betInfo;   // The total bets on offer.
  int _payline = 0;
  Ref<Node> _jackpot;
};

}  // namespace lumora
