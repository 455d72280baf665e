/*
 * Adds the jackpot amounts to the answers of linked high-roller games, and now and then a win on
 * the coin wheel, which may lead on to the jackpot wheel. SendLinkJackpot finds the game's group,
 * asks TakeDeal whether a qualifying spin wins, and has WinInfo work out the prize and put it in
 * the inbox. A win arranged through DealLinkJackpotNext waits in the player's state until such a
 * spin takes it.
 */
#include "sandbox/features/link_jackpot.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include "sandbox/core/features.h"
#include "sandbox/core/json_tools.h"
#include "sandbox/features/high_lounge.h"
#include "sandbox/features/inbox.h"
#include "sandbox/slots/catalogue.h"

namespace lumora::sandbox {
namespace {

constexpr int kRoundsForOneWin = 4;  // Against the rounds that chance deals.
constexpr std::string_view kTiers[] = {"GRAND", "MAJOR", "MINOR", "MINI"};

Json& Deal(Call& call) { return call.player.State("linkJackpot", JsonObject{}); }

std::optional<HighGroup> LinkedGroupOf(Call& call, int kind) {
  // The groups exist only during this loop, so the one found is returned as a copy.
  for (const HighGroup& group : HighGroups(call.games)) {
    if (!group.IsLinked()) continue;
    if (std::ranges::any_of(group.games, [kind](const Game* game) { return game->kind == kind; }))
      return group;
  }
  return std::nullopt;
}

Json Amounts(const HighGroup& group) {
  JsonArray amounts;
  for (const Coins amount : group.LinkJackpot()) amounts.push_back(amount);
  return amounts;
}

// An arranged win, or one by chance that stays on the coin wheel.
std::optional<std::pair<int, int>> TakeDeal(Call& call) {
  Json& deal = Deal(call);
  if (deal.Has("normalIdx")) {
    const std::pair<int, int> dealt{static_cast<int>(deal["normalIdx"].AsInt()),
                                    static_cast<int>(deal["jackpotIdx"].AsInt())};
    // Cleared as it is taken, so that an arranged win is dealt once.
    deal = JsonObject{};
    return dealt;
  }
  // With a roundOneIn of 50, this is a chance of one in 200.
  if (!call.chance.OneIn(kRoundsForOneWin * call.settings.roundOneIn)) return std::nullopt;
  std::vector<int> coins;
  for (int i = 0; i < static_cast<int>(std::size(kLinkCoinWheel)); ++i) {
    // Nine of the twelve entries are above 0, and only their positions are collected. Chance
    // therefore never leads to the jackpot wheel, and the 0 returned as the second index has no
    // effect.
    if (kLinkCoinWheel[i] > 0) coins.push_back(i);
  }
  return std::pair{coins[call.chance.Below(coins.size())], 0};
}

Json WinInfo(Call& call, const HighGroup& group, const Spin& spin, int normalIdx, int jackpotIdx) {
  JsonArray normalReel;
  for (const int totalBets : kLinkCoinWheel) {
    normalReel.push_back(
        JsonObject{{"coin", spin.totalBet * totalBets}, {"jackpot", totalBets == 0}});
  }
  JsonArray jackpotReel;
  for (const char* tier : kLinkJackpotWheel) jackpotReel.push_back(JsonObject{{"type", tier}});

  const int normalSize = static_cast<int>(std::size(kLinkCoinWheel));
  // Arranged indices arrive here unchecked: -1 becomes 0, and 99 becomes 11.
  normalIdx = std::clamp(normalIdx, 0, normalSize - 1);
  const bool isJackpot = kLinkCoinWheel[normalIdx] == 0;
  // With a total bet of 1,000, index 7 pays 50 * 1,000 = 50,000. Index 2 gives 0 here, and the
  // jackpot wheel sets the prize instead.
  const Coins normalCoin = spin.totalBet * kLinkCoinWheel[normalIdx];
  Json win = JsonObject{
      {"normal",
       JsonObject{{"normalIdx", normalIdx}, {"coin", normalCoin}, {"jackpot", isJackpot}}},
      {"normalReel", normalReel}};
  Coins prize = normalCoin;
  if (isJackpot) {
    const int jackpotSize = static_cast<int>(std::size(kLinkJackpotWheel));
    jackpotIdx = std::clamp(jackpotIdx, 0, jackpotSize - 1);
    const std::string_view type = kLinkJackpotWheel[jackpotIdx];
    // The position in kTiers is used as the position in LinkJackpot, so both must keep the same
    // order, and each name on the wheel must be in kTiers. Index 4 is "MAJOR", tier 1, which is
    // 100,000,000 in group 1.
    const auto tier = std::ranges::find(kTiers, type) - std::begin(kTiers);
    prize = group.LinkJackpot()[tier];
    win.Set("jackpot", JsonObject{{"jackpotIdx", jackpotIdx}, {"type", type}, {"coin", prize}});
    win.Set("jackpotReel", jackpotReel);
  }
  const int inboxID = PutInInbox(
      call, {.category = "coins", .content = "A link jackpot", .reward = {.coins = prize}});
  win.Set("inboxID", inboxID);
  return win;
}

void SendLinkJackpot(Call& call, const Spin& spin) {
  const std::optional<HighGroup> group = LinkedGroupOf(call, spin.kind);
  if (!group) return;
  Json linkjackpot = JsonObject{{"groupID", group->id}, {"progressiveInfo", Amounts(*group)}};
  // Spins sent ahead may never be seen, and a run's spins are not paid for.
  if (spin.paid > 0 && !spin.sentAhead && !spin.startsFreeSpins) {
    // Only a qualifying spin gets as far as TakeDeal, so the others neither use up an arranged win
    // nor draw on chance.
    if (const auto dealt = TakeDeal(call)) {
      linkjackpot.Set("winInfo", WinInfo(call, *group, spin, dealt->first, dealt->second));
    }
  }
  call.answer.Set("linkjackpot", linkjackpot);
}

void SendAmountsOnEnter(Call& call) {
  if (const std::optional<HighGroup> group = LinkedGroupOf(call, IntOf(call.body["kind"]))) {
    // On entering, the answer holds the bare list of amounts; a spin's answer wraps it in an
    // object with the group's id.
    call.answer.Set("linkjackpot", Amounts(*group));
  }
}

}  // namespace

void DealLinkJackpotNext(Call& call, int normalIdx, int jackpotIdx) {
  // Replaces a win that is still waiting.
  Deal(call) = JsonObject{{"normalIdx", normalIdx}, {"jackpotIdx", jackpotIdx}};
}

LUMORA_SANDBOX_FEATURE(LinkJackpot) {
  features.After("enter", SendAmountsOnEnter);
  features.OnSpin(SendLinkJackpot);
}

}  // namespace lumora::sandbox
