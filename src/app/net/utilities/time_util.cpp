/*
 * Turns local time and spans of seconds into text and numbers. The current second is shifted by
 * the UTC offset and split with `gmtime_r`, while the parser goes the other way with `timegm`, so
 * both count local time on the same scale. The countdown functions share `Span` and differ in
 * which of its parts they show.
 */
#include "app/net/utilities/time_util.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <optional>

namespace lumora::TimeUtil {
namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;
constexpr int64_t kSoonMinutes = 5;
constexpr const char* kNoTime = "00:00:00";

// Cuts a total into its parts: 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds.
struct Span {
  explicit Span(int64_t total)
      : days(total / kDay),
        hours(total % kDay / kHour),
        minutes(total % kHour / kMinute),
        seconds(total % kMinute) {}

  // Leaves out the days, so callers check `days` first.
  std::string Clock() const { return fmt::format("{}:{}:{}", hours, minutes, seconds); }
  std::string DaysLeft() const { return fmt::format("{} days left", days); }

  int64_t days, hours, minutes, seconds;
};

// Local times are counted like UTC, so that no time zone comes into the conversions.
int64_t LocalSecond() { return CurrentSecond() + Calendar::UtcOffsetSeconds(); }

std::tm LocalNow() {
  const std::time_t now = LocalSecond();
  std::tm parts{};
  gmtime_r(&now, &parts);
  return parts;
}

struct FormatField {
  std::string_view pattern;
  int std::tm::* member;
  // Added to the digits to get what `std::tm` stores: its years count from 1900 and its months
  // from 0. Both "2031" less 1900 and "31" plus 100 give 131.
  int offset;
};

// The first match wins, so "yyyy" must stand before "yy"; otherwise a four-digit year would be
// read as two short ones.
constexpr FormatField kFormatFields[] = {
    {"yyyy", &std::tm::tm_year, -1900}, {"yy", &std::tm::tm_year, 100},
    {"MM", &std::tm::tm_mon, -1},       {"dd", &std::tm::tm_mday, 0},
    {"HH", &std::tm::tm_hour, 0},       {"mm", &std::tm::tm_min, 0},
    {"ss", &std::tm::tm_sec, 0},
};

// A date that the format leaves out is today's.
std::optional<int64_t> ParseExactly(std::string_view text, std::string_view format) {
  // With equal lengths, each position in the format has its counterpart in the text, and one index
  // serves both.
  if (text.size() != format.size() || text.empty()) return std::nullopt;
  std::tm parts = LocalNow();
  // A format without a time of day therefore means midnight.
  parts.tm_hour = parts.tm_min = parts.tm_sec = 0;
  for (size_t at = 0; at < format.size();) {
    const auto* field = std::ranges::find_if(kFormatFields, [&](const FormatField& each) {
      return format.substr(at).starts_with(each.pattern);
    });
    if (field == std::end(kFormatFields)) {
      // Whatever is not a field, such as a dash or a colon, must appear in the text unchanged.
      if (text[at] != format[at]) return std::nullopt;
      ++at;
      continue;
    }
    const std::string digits(text.substr(at, field->pattern.size()));
    // `std::stoi` would accept a sign or leading spaces and throw where there is no number, so
    // only digits reach it.
    if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    parts.*field->member = std::stoi(digits) + field->offset;
    at += digits.size();
  }

  // timegm carries what is out of range into the next field, which gives such a time away.
  std::tm carried = parts;
  const int64_t seconds = timegm(&carried);
  for (const FormatField& field : kFormatFields) {
    // April 31 comes back as May 1, so day and month differ from what was read and the text is
    // rejected.
    if (carried.*field.member != parts.*field.member) return std::nullopt;
  }
  return seconds;
}

std::string Left(int64_t count, std::string_view unit) {
  return fmt::format("{} {} Left", count, unit);
}

}  // namespace

int64_t LoginTimeStamp() {
  const std::tm now = LocalNow();
  // Date and time side by side make fourteen digits, too many for 32 bits.
  return std::stoll(fmt::format("{}{:02}{:02}{:02}", Today(), now.tm_hour, now.tm_min, now.tm_sec));
}

std::string LongDateTime() {
  const std::tm now = LocalNow();
  char text[64];
  // `strftime` returns the length it wrote, which sizes the string; if the text did not fit, that
  // would be 0 and the string empty.
  return {text, std::strftime(text, sizeof text, "%A, %B %d, %I:%M %p", &now)};
}

std::string Today() {
  const std::tm now = LocalNow();
  return fmt::format("{:04}{:02}{:02}", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
}

// Shows only the largest unit, rounded down: 90000 seconds give "1 Day Left". Under five minutes,
// and for negative input too, the result is `soonString`.
std::string GetRemainTimeDHM(int64_t seconds, std::string_view soonString) {
  const Span span(seconds);
  if (span.days > 0) return Left(span.days, span.days == 1 ? "Day" : "Days");
  if (span.hours > 0) return Left(span.hours, span.hours == 1 ? "Hour" : "Hours");
  return span.minutes < kSoonMinutes ? std::string(soonString) : Left(span.minutes, "Min");
}

std::string GetLeftTime(int64_t seconds, bool addHour) {
  seconds = std::max<int64_t>(seconds, 0);
  const Span span(seconds);
  // Hours come from the full total and not from the span, so that days are not lost: 90000 seconds
  // give "25:00:00". Without `addHour` they are left out, and 3700 seconds give "01:40".
  const std::string hours = addHour ? fmt::format("{:02}:", seconds / kHour) : "";
  return fmt::format("{}{:02}:{:02}", hours, span.minutes, span.seconds);
}

std::string GetDueDate(int64_t seconds) {
  const Span span(seconds);
  return span.days > 0 ? span.DaysLeft() : span.Clock() + " left";
}

std::string ConvertDueTimeString(std::string_view due, std::string_view format) {
  const auto dueSecond = ParseExactly(due, format);
  if (!dueSecond) return kNoTime;
  // Both sides are local seconds on the same scale, so the offset cancels out.
  const Span span(*dueSecond - LocalSecond());
  return span.days > 0 ? span.DaysLeft() : span.Clock();
}

}  // namespace lumora::TimeUtil
