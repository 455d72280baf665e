#pragma once

#include "features/bonus/daily_spin/daily_spin_panel.h"
#include "features/bonus/daily_spin/daily_spin_round.h"

namespace lumora {

// Adds up the paid rounds as they are played.
class DailySpinScoreBoard final : public DailySpinPanel {
 public:
  void Bind(Binder& b) override;

  void Init() { Hide(); }
  void Open();
  void DisplayResult(const DailySpinRound& round, Callback<> onCounted);

 private:
  void OnCreate() override;
  void OnWinComplete(NumberCount& count);

  Ref<NumberCount> _text;
  Coins _win = 0;
  Callback<> _cb;
};

}  // namespace lumora
