/*
 * Tracks the wheel's gauge and jackpot amounts and unpacks a claim into a queue of rounds. Queries
 * and spins refresh the gauge, a claim stores the segment lists and appends its rounds,
 * `NextRound` takes them from the front, and `ClearClaimData` drops what is left. Since claims
 * append, rounds not yet taken stay ahead of those from a later claim.
 */
#include "app/core/model/mega_wheel_model.h"

#include "app/core/model/element_at.h"
#include "app/core/model/json_lists.h"
#include "framework/json/json_wrapper.h"
#include "framework/text/string_util.h"

namespace lumora {
namespace {

using namespace JsonWrapper;

constexpr const char* kJackpotKeys[] = {MegaWheelModel::GRAND, MegaWheelModel::MAJOR,
                                        MegaWheelModel::MINOR, MegaWheelModel::MINI};

// Compares by prefix and without regard to case, so a segment "GRAND 1" gives "grand"; one that
// starts with no jackpot key gives an empty string.
std::string JackpotNamedBy(const std::string& segment) {
  const std::string text = StringUtil::ToLower(segment);
  for (const char* key : kJackpotKeys) {
    if (text.starts_with(key)) return key;
  }
  return {};
}

}  // namespace

void MegaWheelModel::RoundData::SetMultiplier(int multiplier) {
  Multiplier = multiplier;
  // 1000 coins at a multiplier of 3 give 1000 / 3 = 333 here and 667 below; the subtraction keeps
  // both parts summing to `coin`. A multiplier of 0 skips the division and puts everything in the
  // second part.
  originalCoin = multiplier == 0 ? 0 : coin / static_cast<Coins>(multiplier);
  multipliedCoin = coin - originalCoin;
}

void MegaWheelModel::SetData(const Json& data) {
  const std::string action = GetString(data, "action");
  if (action == "query") SetQueryData(data);
  if (action == "claim") SetClaimData(data);
}

void MegaWheelModel::SetQueryData(const Json& data) {
  ReadGauge(data);
  const Json& jackpots = data["jackpotInfo"];
  if (!jackpots.IsObject()) return;
  for (const char* key : kJackpotKeys) _jackpots[key] = GetULong(jackpots, key);
}

void MegaWheelModel::SetClaimData(const Json& data) {
  Claimable = false;
  Gauge.Set(static_cast<float>(GetDouble(data, "gauge")));
  _normalInfo = ReadTexts(data["normalInfo"]);
  _bonusInfo = ReadInts(data["bonusInfo"]);
  // Must follow both lists, because `ReadRound` looks up the multiplier and the jackpot name in
  // them.
  for (const Json& win : data["winInfo"].Items()) _rounds.push_back(ReadRound(win));
  InboxID = GetInt(data["inbox"], "inboxID");
}

void MegaWheelModel::SetSpinData(const Json& spin) {
  if (const Json& wheel = spin["vipWheel"]; wheel.IsObject()) ReadGauge(wheel);
}

void MegaWheelModel::ReadGauge(const Json& data) {
  Claimable = GetBoolean(data, "claimable");
  Gauge.Set(static_cast<float>(GetDouble(data, "gauge")));
}

MegaWheelModel::RoundData MegaWheelModel::ReadRound(const Json& win) const {
  RoundData round{.normalIndex = GetInt(win, "normalIdx"),
                  .bonusIndex = GetInt(win, "bonusIdx", -1),
                  .coin = GetULong(win, "coin")};
  // When no bonus entry is found the multiplier is 1, so `originalCoin` is the whole win and
  // `multipliedCoin` is 0.
  round.SetMultiplier(ElementAt(_bonusInfo, round.bonusIndex).value_or(1));
  round.jackpotType = JackpotNamedBy(ElementAt(_normalInfo, round.normalIndex).value_or(""));
  return round;
}

void MegaWheelModel::ClearClaimData() {
  _normalInfo.clear();
  _bonusInfo.clear();
  _rounds.clear();
}

MegaWheelModel::RoundData MegaWheelModel::NextRound() {
  if (_rounds.empty()) throw Fault("The VIP wheel has no round left");
  RoundData round = std::move(_rounds.front());
  _rounds.pop_front();
  return round;
}

Coins MegaWheelModel::GetJacpot(const std::string& key) const {
  const auto found = _jackpots.find(key);
  return found == _jackpots.end() ? 0 : found->second;
}

}  // namespace lumora
