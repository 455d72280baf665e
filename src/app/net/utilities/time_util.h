#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/clock.h"

namespace lumora::TimeUtil {

// Since 1970, in UTC.
inline int64_t CurrentMilliSecond() { return Calendar::UnixMilliseconds(); }
inline int64_t CurrentSecond() { return Calendar::UnixSeconds(); }
inline int64_t TimeStamp() { return CurrentSecond(); }
inline int64_t UnixTimeStamp() { return CurrentSecond(); }
inline std::string UnixTimeStampString() { return std::to_string(CurrentSecond()); }

// Local time, as yyyyMMddHHmmss and yyyyMMdd.
int64_t LoginTimeStamp();
std::string Today();
// Local time, as "Thursday, January 01, 03:05 PM".
std::string LongDateTime();

// "2 Days Left", "1 Hour Left", "5 Min Left", and `soonString` below five minutes.
std::string GetRemainTimeDHM(int64_t seconds, std::string_view soonString);
// "25:01:40", or "01:40" without the hours.
std::string GetLeftTime(int64_t seconds, bool addHour);
// "2 days left" or "1:1:40 left".
std::string GetDueDate(int64_t seconds);
// The time until the local time `due`: "2 days left" or "1:1:40", and "00:00:00" when `due` is not
// in `format`. A format is made of yyyy, yy, MM, dd, HH, mm, ss and characters that stand as they
// are.
std::string ConvertDueTimeString(std::string_view due, std::string_view format);

}  // namespace lumora::TimeUtil
