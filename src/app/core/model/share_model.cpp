/*
 * Stores the server's share ticks and looks up those that belong to a win type.
 */
#include "app/core/model/share_model.h"

#include "framework/json/json_wrapper.h"

namespace lumora {

using JsonWrapper::GetBoolean;

void ShareModel::UpdateShareInfo(const Json& shareChecked) {
  // An answer without the object keeps the earlier ticks; with it, all of them are overwritten
  // together.
  if (!shareChecked.IsObject()) return;
  Bigwin = GetBoolean(shareChecked, "bigwin");
  Hugewin = GetBoolean(shareChecked, "hugewin");
  Megawin = GetBoolean(shareChecked, "megawin");
  Jackpot = GetBoolean(shareChecked, "jackpot");
  Freespin = GetBoolean(shareChecked, "freespin");
  Luckyball = GetBoolean(shareChecked, "luckyball");
  Vipwheel = GetBoolean(shareChecked, "vipwheel");
}

bool ShareModel::GetShareInfo(WinType winType) const {
  switch (winType) {
    case WinType::BIGWIN: return Bigwin;
    case WinType::HUGEWIN: return Hugewin;
    case WinType::MEGAWIN: return Megawin;
    // The jackpot, free spin, ball and wheel ticks cannot be reached by win type.
    default: return false;
  }
}

}  // namespace lumora
