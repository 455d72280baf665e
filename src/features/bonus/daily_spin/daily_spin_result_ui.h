#pragma once

#include "features/bonus/daily_spin/daily_spin_panel.h"
#include "features/bonus/daily_spin/daily_spin_round.h"

namespace lumora {

class IconVIPCard;
class Toggle;

// The result of a free or gifted spin: its coins, the VIP multiple and the total.
class DailySpinResultUI final : public DailySpinCollectPanel {
 public:
  void Bind(Binder& b) override;

  void Init(DailySpinPopup& parent) override;
  void DisplayResult(const DailySpinRound& round, Callback<> onDone);
  void Close() override;

 private:
  void OnCreate() override;

  void SetCoins(const DailySpinRound& round);
  void OnTotalComplete(NumberCount& total) { EndWinSound(total); }

  Ref<Toggle> _infoToggle;
  Ref<NumberCount> _txtWin;
  Ref<NumberCount> _txtPer;
  Ref<NumberCount> _txtTotal;
  Ref<IconVIPCard> _iconVIP;
};

}  // namespace lumora
