/*
 * Ranks a win by its multiple of the total bet, trying the largest class first.
 */
#include "slot/app/scene/win_thresholds.h"

#include "framework/json/json_wrapper.h"

namespace lumora {

WinThresholds::WinThresholds(const Json& winMultiple)
    : m_bigWin(JsonWrapper::GetInt(winMultiple, "bigwin", kNever)),
      m_hugeWin(JsonWrapper::GetInt(winMultiple, "hugewin", kNever)),
      m_megaWin(JsonWrapper::GetInt(winMultiple, "megawin", kNever)) {}

WinType WinThresholds::Classify(Coins winCoin, Coins totalBet) const {
  // A zero bet counts as multiple 0, which avoids dividing by zero. With thresholds 10, 20 and 50,
  // a win of 2500 on a bet of 100 gives 25: short of mega, so HUGEWIN.
  const Coins multiple = totalBet == 0 ? 0 : winCoin / totalBet;
  const auto reaches = [multiple](int threshold) {
    return threshold >= 0 && multiple >= static_cast<Coins>(threshold);
  };
  if (reaches(m_megaWin)) return WinType::MEGAWIN;
  if (reaches(m_hugeWin)) return WinType::HUGEWIN;
  if (reaches(m_bigWin)) return WinType::BIGWIN;
  return WinType::NORMAL;
}

}  // namespace lumora
