/*
 * Keeps the shared jackpot's amounts, the bets and the last win, and answers questions about the
 * two reels. Entering a game replaces the amounts, and a spin then updates them and may bring a
 * win, which `ReadWin` stores as reels plus won indexes. The symbol and lock queries work on that
 * stored state, so they describe the last reels read even after `HasLinkJackpotWin` has gone back
 * to false.
 */
#include "app/core/model/link_jackpot_model.h"

#include <algorithm>

#include "app/core/lumora.h"
#include "app/core/model/json_lists.h"
#include "app/core/model/slot_info.h"
#include "framework/json/json_wrapper.h"

namespace lumora {
namespace {

using namespace JsonWrapper;
using Entries = std::vector<LinkJackpotModel::ReelInfo>;

// From the highest down, which is the order in which lower bets lock them.
constexpr std::string_view kTiers[] = {"GRAND", "MAJOR", "MINOR", "MINI"};

// An entry's place in the array becomes its index and its symbol: the fourth on the coin reel gets
// 3 and 9000000 + 3 = 9000003.
Entries ReadReel(const Json& reel, int symbolPrefix) {
  Entries entries;
  for (const Json& entry : reel.Items()) {
    const int index = static_cast<int>(entries.size());
    entries.push_back({.idx = index,
                       .symbol = symbolPrefix + index,
                       .type = GetString(entry, "type"),
                       .coin = GetULong(entry, "coin"),
                       .jackpot = GetBoolean(entry, "jackpot")});
  }
  return entries;
}

std::optional<LinkJackpotModel::ReelInfo> FindSymbol(const Entries& reel, int symbol) {
  const auto found = std::ranges::find(reel, symbol, &LinkJackpotModel::ReelInfo::symbol);
  return found == reel.end() ? std::nullopt : std::optional(*found);
}

std::vector<int> SymbolsAround(const Entries& reel, int index) {
  const size_t size = reel.size();
  const auto won = static_cast<size_t>(index);
  // The index and the reel may stem from different answers, so the index can be out of range. This
  // also keeps an empty reel from reaching the modulo by zero.
  if (index < 0 || won >= size) return {};
  // The reel is a ring, so its ends have neighbours too: with 5 entries and index 0 this picks
  // places 4, 0 and 1. Adding `size` before subtracting keeps the unsigned value from wrapping
  // below zero.
  return {reel[(won + size - 1) % size].symbol, reel[won].symbol, reel[(won + 1) % size].symbol};
}

}  // namespace

void LinkJackpotModel::SetData(const Json& linkjackpot) {
  // Cleared before the object check, so a spin without this object also ends the previous win.
  HasLinkJackpotWin = false;
  if (!linkjackpot.IsObject()) return;
  // An answer without the group or the amounts leaves those that were shown.
  groupID = GetInt(linkjackpot, "groupID", groupID);
  if (linkjackpot["progressiveInfo"].IsArray())
    progs.Set(ReadAmounts(linkjackpot["progressiveInfo"]));
  if (const Json& win = linkjackpot["winInfo"]; win.IsObject()) ReadWin(win);
}

void LinkJackpotModel::ReadWin(const Json& win) {
  HasLinkJackpotWin = true;
  if (const Json& normal = win["normal"]; normal.IsObject()) {
    normalIdx = GetInt(normal, "normalIdx");
    normalCoin = GetULong(normal, "coin");
    isJackpot = GetBoolean(normal, "jackpot");
  }
  if (const Json& reel = win["normalReel"]; reel.IsArray()) {
    normalReelInfo = ReadReel(reel, SYMBOL_NORMAL_PREFIX);
  }
  if (const Json& jackpot = win["jackpot"]; jackpot.IsObject()) {
    jackpotIdx = GetInt(jackpot, "jackpotIdx");
    jackpotType = GetString(jackpot, "type");
    jackpotCoin = GetULong(jackpot, "coin");
  }
  if (const Json& reel = win["jackpotReel"]; reel.IsArray()) {
    jackpotReelInfo = ReadReel(reel, SYMBOL_JACKPOT_PREFIX);
  }
  inboxID = GetInt(win, "inboxID");
}

void LinkJackpotModel::SetData(int paylineCount, std::vector<Coins> lineBets,
                               std::vector<Coins> totalBets) {
  payline = paylineCount;
  betChans = std::move(lineBets);
  betInfo = std::move(totalBets);
}

void LinkJackpotModel::SetProgInfo(const Json& enter) {
  // Unlike a spin, entering replaces the amounts unchecked; an answer without the array empties
  // the list.
  progs.Set(ReadAmounts(enter["linkjackpot"]));
  if (const Ref<SlotInfo> slot = Lumora::Instance().CurrentSlotInfo) {
    groupID = slot->GroupID.value_or(groupID);
  }
}

std::optional<LinkJackpotModel::ReelInfo> LinkJackpotModel::GetNormalReelInfo(int symbol) const {
  return FindSymbol(normalReelInfo, symbol);
}

std::optional<LinkJackpotModel::ReelInfo> LinkJackpotModel::GetJackpotReelInfo(int symbol) const {
  return FindSymbol(jackpotReelInfo, symbol);
}

std::vector<int> LinkJackpotModel::GetNormalSymbols() const {
  return SymbolsAround(normalReelInfo, normalIdx);
}

std::vector<int> LinkJackpotModel::GetJackpotSymbols() const {
  return SymbolsAround(jackpotReelInfo, jackpotIdx);
}

bool LinkJackpotModel::IsJackpotLock(int symbol) const {
  const std::optional<ReelInfo> entry = GetJackpotReelInfo(symbol);
  if (!entry) return true;
  const auto tier = std::ranges::find(kTiers, std::string_view(entry->type));
  // With a grade of 2, GRAND (0) and MAJOR (1) are locked, while MINOR (2) and MINI (3) are open.
  // An unknown tier counts as locked, as does a symbol that is not on the reel.
  return tier == std::end(kTiers) || tier - std::begin(kTiers) < JackpotLockGrade;
}

}  // namespace lumora
