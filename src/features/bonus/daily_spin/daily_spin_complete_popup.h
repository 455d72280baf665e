#pragma once

#include "features/bonus/daily_spin/daily_spin_panel.h"
#include "platform/base/coins.h"

namespace lumora {

// The total of a pack of paid spins.
class DailySpinCompletePopup final : public DailySpinCollectPanel {
 public:
  void Bind(Binder& b) override;

  void DisplayResult(Coins coin, Callback<> onDone);

 private:
  Ref<NumberCount> _coin;
};

}  // namespace lumora
