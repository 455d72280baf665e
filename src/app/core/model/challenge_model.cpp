/*
 * Keeps the player's missions and the pack that their points fill, as the server last described
 * them. `SetData` replaces the pack's figures, then the missions, then the cards, and raises
 * `OnUpdate` last, so listeners see one consistent state. The getters search or add up the two
 * lists and hand out copies, so changing a result does not change the model.
 */
#include "app/core/model/challenge_model.h"

#include <algorithm>

#include "app/core/countdown/remain_time_checker.h"
#include "app/core/model/element_at.h"
#include "framework/json/json_wrapper.h"

namespace lumora {

using namespace JsonWrapper;

float ChallengeModel::Challenge::Progress() const {
  // The casts keep the fraction: 3 of 12 gives 0.25, where whole numbers would give 0. Nothing
  // limits the result to 1 if `Current` passes `Max`.
  return Max == 0 ? 0 : static_cast<float>(Current) / static_cast<float>(Max);
}

void ChallengeModel::SetData(const Json& data) {
  if (!data.IsObject()) return;
  PackType = lumora::PackType{GetInt(data, "pack")};
  // Without a next pack in the answer, the next is the same as the current one.
  NextPackType = data.Has("nextPack") ? lumora::PackType{GetInt(data, "nextPack")} : PackType;
  InboxID = GetInt(data, "inboxID");
  Current = GetInt(data, "point");
  Max = GetInt(data, "maxPoint");
  Changeable = GetBoolean(data, "changeable");
  // The reference is followed only now, so the owner must have set its time checker before the
  // first data arrives.
  m_timeChecker->Set(RemainTimeType::Challenge, GetInt(data, "remainSeconds"));
  ReadMissions(data);
  ReadCards(data);
  OnUpdate.Raise(*this);
}

void ChallengeModel::ReadMissions(const Json& data) {
  _challengeList.clear();
  if (!data["list"].IsArray()) return;
  for (const Json& mission : data["list"].Items()) {
    _challengeList.push_back({.ID = GetInt(mission, "missionID"),
                              .Collected = GetBoolean(mission, "clear"),
                              .Current = GetInt(mission, "amount"),
                              .Max = GetInt(mission, "maxAmount"),
                              .Coins = GetULong(mission, "rewardCoins"),
                              .Points = GetInt(mission, "rewardPoint"),
                              .Message = GetString(mission, "content"),
                              .Type = GetString(mission, "type"),
                              .SlotID = GetInt(mission, "slotID"),
                              .InboxID = GetInt(mission, "inboxID"),
                              .IsSocial = GetBoolean(mission, "social")});
  }
  // Counts the missions the server marks as cleared; one that has reached its goal without that
  // mark is not included.
  CollectedCount = static_cast<int>(std::ranges::count_if(_challengeList, &Challenge::Collected));
}

void ChallengeModel::ReadCards(const Json& data) {
  _cardDataList.clear();
  // Cards come only with the answer to a claim. Any other answer leaves the list empty, so an
  // opened pack is gone after the next ordinary update.
  if (GetString(data, "action") != "claim") return;
  // The same field as `InboxID`, but kept here from claims alone, so later updates do not
  // overwrite it.
  PackInboxID = GetInt(data, "inboxID");
  for (const Json& card : data["cards"].Items()) {
    _cardDataList.push_back({GetString(card, "type"), GetULong(card, "amount")});
  }
}

void ChallengeModel::TestComplete() {
  constexpr int kTestPackInboxID = 3761;
  Changeable = false;
  // Equal values make `IsComplted` true, even at 0.
  Current = Max = 0;
  PackType = lumora::PackType::ROYAL;
  _challengeList.clear();
  PackInboxID = kTestPackInboxID;
  // The pack's cards replace any others, as a claimed pack's do.
  _cardDataList.assign({{CardData::GEM_HIGH, 660},
                        {CardData::COIN_LOW, 4000},
                        {CardData::COIN_LOW, 5000},
                        {CardData::GEM_LOW, 300},
                        {CardData::COIN_LOW, 13000},
                        {CardData::COIN_LOW, 13000},
                        {CardData::GEM_LOW, 220},
                        {CardData::DAILYSPIN, 5},
                        {CardData::GEM_LOW, 240},
                        {CardData::COIN_HIGH, 90000}});
  OnUpdate.Raise(*this);
}

std::optional<ChallengeModel::Challenge> ChallengeModel::GetChallenge(int index) const {
  return ElementAt(_challengeList, index);
}

std::optional<ChallengeModel::CardData> ChallengeModel::GetCardData(int index) const {
  return ElementAt(_cardDataList, index);
}

int ChallengeModel::GetChallengeInboxID() const {
  for (const Challenge& mission : _challengeList) {
    // Entries of 0 mean no reward: with 0, 42 and 43 in the list the result is 42.
    if (mission.InboxID > 0) return mission.InboxID;
  }
  return 0;
}

// Adds the amounts of two card types and ignores the rest; 0 without a match. The cards of
// `TestComplete` give 35000 + 90000 = 125000 coins and 760 + 660 = 1420 gems.
uint64_t ChallengeModel::SumOfCards(const char* lowType, const char* highType) const {
  uint64_t sum = 0;
  for (const CardData& card : _cardDataList) {
    // `type` is a `std::string`, so this compares the text and not the pointers.
    if (card.type == lowType || card.type == highType) sum += card.amount;
  }
  return sum;
}

// Gives the first daily spin card whole; the amount of a second one would not be added.
std::optional<ChallengeModel::CardData> ChallengeModel::GetBonusReward() const {
  for (const CardData& card : _cardDataList) {
    if (card.type == CardData::DAILYSPIN) return card;
  }
  return std::nullopt;
}

}  // namespace lumora
