/*
 * Turns bets into experience and levels, and puts a reward in the inbox for each level that a spin
 * reaches. Level and experience are stored side by side, and the experience can run ahead of the
 * level, which GainExperience raises step by step. The client gets the resulting level info with
 * its summary and with each spin.
 */
#include "sandbox/features/levels.h"

#include <fmt/format.h>

#include "sandbox/core/features.h"
#include "sandbox/core/json_tools.h"
#include "sandbox/features/inbox.h"

namespace lumora::sandbox {
namespace {

constexpr int kVeteranLevel = 120;
constexpr int64_t kXpUnit = 5'000;  // Level n takes n squared of these.
constexpr Coins kRewardPerLevel = 10'000;

// Adds up the squares of all lower levels in closed form: level 1 starts at 0, level 2 at 5,000
// and level 3 at 5,000 + 20,000 = 25,000. Dividing last keeps the result exact.
int64_t XpFor(int64_t level) { return kXpUnit * (level - 1) * level * (2 * level - 1) / 6; }

Json StartOf(int level) { return JsonObject{{"level", level}, {"xp", XpFor(level)}}; }

Json& Progress(Player& player) {
  return player.State("level", StartOf(player.IsVeteran() ? kVeteranLevel : 1));
}

Json LevelInfo(Player& player) {
  const int level = LevelOf(player);
  const int64_t next = XpFor(level + 1);
  // What lies beyond a level that has not been announced yet stays hidden.
  const int64_t xp = std::min(Progress(player)["xp"].AsInt(), next - 1);
  // At level 2 with 30,000 points, the cap leaves 24,999 and the gauge shows 100 * 19,999 / 20,000
  // = 99.995.
  const double percent = 100.0 * (xp - XpFor(level)) / (next - XpFor(level));
  return JsonObject{{"level", level}, {"xp", xp}, {"maxXP", next}, {"gauge", percent}};
}

Json RewardLevel(Call& call, int level) {
  const Coins coins = kRewardPerLevel * level;
  const int inboxId = PutInInbox(call, {.category = "levelup",
                                        .content = fmt::format("You reached level {}!", level),
                                        .reward = {.coins = coins}});
  return JsonObject{{"coins", coins}, {"inboxID", inboxId}};
}

// One level a spin at most, so that each gets its own celebration.
void GainExperience(Call& call, const Spin& spin) {
  Json& progress = Progress(call.player);
  const int64_t xp = progress["xp"].AsInt() + spin.paid;
  const int next = LevelOf(call.player) + 1;
  // A first bet of 25,000 is enough for level 3 but gives level 2; the next paid spin gives level
  // 3. Spins that cannot raise the level still add what was paid for them.
  const bool rises = spin.paid > 0 && !spin.sentAhead && next <= kHighestLevel && xp >= XpFor(next);
  progress.Set("xp", xp);
  if (rises) progress.Set("level", next);

  // Built after the level is set, so that the answer already shows the new one.
  Json info = LevelInfo(call.player);
  if (rises) info.Set("reward", RewardLevel(call, next));
  call.answer.Set("levelInfo", info);
}

}  // namespace

int LevelOf(Player& player) { return IntOf(Progress(player)["level"]); }

// Replaces level and experience together, so that neither is left over from before.
void SetLevel(Player& player, int level) { Progress(player) = StartOf(level); }

void BringToEndOfLevel(Player& player) {
  Progress(player).Set("xp", XpFor(LevelOf(player) + 1) - 1);
}

LUMORA_SANDBOX_FEATURE(Levels) {
  features.OnSummary([](Call& call) { call.answer.Set("levelInfo", LevelInfo(call.player)); });
  features.OnSpin(GainExperience);
}

}  // namespace lumora::sandbox
