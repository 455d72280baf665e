#pragma once

#include "app/core/model/win_type.h"
#include "platform/base/json.h"

namespace lumora {

// Whether the share box of each kind of popup starts ticked.
struct ShareModel {
  void UpdateShareInfo(const Json& shareChecked);
  bool GetShareInfo(WinType winType) const;

  bool Bigwin = false;
  bool Hugewin = false;
  bool Megawin = false;
  bool Jackpot = false;
  bool Freespin = false;
  bool Luckyball = false;
  bool Vipwheel = false;
};

}  // namespace lumora
