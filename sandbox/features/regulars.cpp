/*
 * Keeps a fixed table of sixteen regulars and looks them up for other features. Callers take the
 * whole table as a span or find one entry by its user id, and Describe turns an entry into JSON
 * for an answer. Nothing here changes while the program runs.
 */
#include "sandbox/features/regulars.h"

#include "sandbox/core/refusal.h"

namespace lumora::sandbox {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;

// Their ids lie below those of real players.
constexpr Regular kRegulars[] = {
    {1, "Lucky Lena", 21, 86, 17, 240, 0},    {2, "Big Bet Ben", 18, 142, 9, 31, 25 * kMinute},
    {3, "Momo", 2, 37, 19, 118, 3 * kHour},   {4, "Captain Coin", 9, 210, 12, 502, 2 * kDay},
    {5, "Ruby Rae", 28, 64, 6, 77, 0},        {6, "Night Owl", 10, 305, 18, 960, 9 * kHour},
    {7, "Sir Spinalot", 22, 51, 4, 12, kDay}, {8, "Penny", 11, 12, 2, 5, 4 * kMinute},
    {9, "Wild Willa", 31, 178, 15, 333, 0},   {10, "Jackpot Joe", 19, 99, 11, 64, kHour},
    {11, "Starla", 8, 73, 14, 190, 6 * kDay}, {12, "Reel Deal", 26, 25, 3, 20, 40 * kMinute},
    {13, "Mango", 30, 120, 8, 145, 0},        {14, "Old Merlin", 23, 412, 16, 1204, 12 * kDay},
    {15, "Cleo", 14, 58, 7, 48, 5 * kHour},   {16, "Tiger Lily", 4, 134, 13, 276, 2 * kMinute},
};

}  // namespace

// Zero seconds since the login means active now; Big Bet Ben, at 25 minutes, is sent as 1500 and
// not active.
Json Regular::Describe() const {
  return JsonObject{{"userID", UserId()},
                    {"name", name},
                    {"avatarID", avatarID},
                    {"picture", ""},
                    {"level", level},
                    {"friends", friends},
                    {"gifts", gifts},
                    {"active", loginSeconds == 0},
                    {"loginSeconds", loginSeconds}};
}

// The span points into the constant table, so it stays valid and copies nothing.
std::span<const Regular> Regulars() { return kRegulars; }

// An unknown id ends in a refusal, so a caller that gets a result has a real entry.
const Regular& RegularOf(std::string_view userId) {
  for (const Regular& regular : kRegulars) {
    if (regular.UserId() == userId) return regular;
  }
  Refuse(ErrorCode::InvalidId, "There is no such player.");
}

}  // namespace lumora::sandbox
