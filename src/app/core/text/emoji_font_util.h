#pragma once

#include <string>
#include <string_view>

#include "platform/base/coins.h"

// Amounts with their icon, as rich text.
namespace lumora::EmojiFontUtil {

std::string GetCoins(Coins coins);
std::string GetGem(int gems);
std::string GetVIP(int points);
std::string GetExtraBonus(Coins coins);
std::string GetChallengePoint(int points);
std::string GetDailySpin(std::string_view text);
std::string GetBingo(std::string_view text);
// Goes between two of the above.
std::string GetSeparater();

}  // namespace lumora::EmojiFontUtil
