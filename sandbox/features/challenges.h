#pragma once

#include <string>
#include <vector>

#include "sandbox/core/call.h"

// Three missions a day (UTC). A collected mission pays coins and pack points, and a full pack is
// claimed for its cards.
namespace lumora::sandbox {

// The points of a full pack of each grade, from 1.
inline constexpr int kPackPoints[] = {1'000, 1'500, 2'000, 2'500, 3'000, 4'000, 5'000};
inline constexpr int kHighestPack = static_cast<int>(std::size(kPackPoints));

// Mission `index` (0 to 2) of today's list, brought that far towards its goal.
void SetMissionProgress(Call& call, int index, int amount);
// The goal, reward points and type of that mission.
int MissionGoal(Call& call, int index);
int MissionPoints(Call& call, int index);
std::string MissionType(Call& call, int index);
// The pack's grade (from 1) and points; the points are capped at a full pack.
void SetPack(Call& call, int grade, int points);
// The types of the cards of the next pack that is opened, such as "highCoins" or "dailySpin".
void DealPackNext(Call& call, const std::vector<std::string>& cards);
// What a card of that type holds in a pack of that grade.
int64_t CardAmount(const std::string& type, int grade);

}  // namespace lumora::sandbox
