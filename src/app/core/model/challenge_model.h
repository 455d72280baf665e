#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/coins.h"
#include "platform/base/json.h"
#include "platform/events/event.h"

namespace lumora {

class RemainTimeChecker;

enum class PackType { NONE, ROOKIE, BRONZE, SILVER, GOLD, PLATINUM, SUPER, ROYAL };

// Missions pay coins and points, and the points fill a pack of cards.
class ChallengeModel {
 public:
  static constexpr const char* TYPE_MAKE_FRIENDS = "makeFriends";
  static constexpr const char* TYPE_REQUEST_FRIENDS = "requestFriends";
  static constexpr const char* TYPE_SHOPBONUS = "shopBonus";
  static constexpr const char* TYPE_LEVELUP = "levelup";
  static constexpr const char* TYPE_FREESPIN_COUNT = "freeSpinCount";
  static constexpr const char* TYPE_BIGWIN_COUNT = "bigWinCount";
  static constexpr const char* TYPE_HUGEWIN_COUNT = "hugeWinCount";
  static constexpr const char* TYPE_WIN_COUNT = "winCount";
  static constexpr const char* TYPE_SPIN_COUNT = "spinCount";
  static constexpr const char* TYPE_BIGWIN = "bigWin";
  static constexpr const char* TYPE_HUGEWIN = "hugeWin";
  static constexpr const char* TYPE_FREESPIN = "freespin";
  static constexpr const char* TYPE_TOTALBET = "totalBet";
  static constexpr const char* TYPE_TOTALWIN = "totalWin";
  static constexpr const char* TYPE_SLOT_BIGWIN_COUNT = "slotBigWinCount";
  static constexpr const char* TYPE_SLOT_HUGEWIN_COUNT = "slotHugeWinCount";
  static constexpr const char* TYPE_SLOT_WIN_COUNT = "slotWinCount";
  static constexpr const char* TYPE_SLOT_SPIN_COUNT = "slotSpinCount";
  static constexpr const char* TYPE_SLOT_BIGWIN = "slotBigWin";
  static constexpr const char* TYPE_SLOT_HUGEWIN = "slotHugeWin";
  static constexpr const char* TYPE_SLOT_TOTALBET = "slotTotalBet";
  static constexpr const char* TYPE_SLOT_TOTALWIN = "slotTotalWin";

  // One mission.
  struct Challenge {
    bool IsCompleted() const { return Collected || Current == Max; }
    float Progress() const;  // 0 for a mission without a goal.

    int ID = 0;
    bool Collected = false;
    int Current = 0;
    int Max = 0;
    lumora::Coins Coins = 0;
    int Points = 0;
    std::string Message;
    std::string Type;
    int SlotID = 0;
    int InboxID = 0;
    bool IsSocial = false;
  };

  // One card of an opened pack.
  struct CardData {
    static constexpr const char* GEM_HIGH = "highGems";
    static constexpr const char* GEM_LOW = "lowGems";
    static constexpr const char* COIN_HIGH = "highCoins";
    static constexpr const char* COIN_LOW = "lowCoins";
    static constexpr const char* DAILYSPIN = "dailySpin";

    std::string type;
    uint64_t amount = 0;
  };

  // `timeChecker` is the owner's field, which may be set later.
  explicit ChallengeModel(const Ref<RemainTimeChecker>& timeChecker) : m_timeChecker(timeChecker) {}

  // Does nothing without an object.
  void SetData(const Json& data);
  // For developers: a royal pack that has just been opened.
  void TestComplete();

  int ChallengeCount() const { return static_cast<int>(_challengeList.size()); }
  int CardCount() const { return static_cast<int>(_cardDataList.size()); }
  bool IsComplted() const { return Current == Max; }

  // None outside the list.
  std::optional<Challenge> GetChallenge(int index) const;
  std::optional<CardData> GetCardData(int index) const;
  // Of the first mission that has a reward waiting, or 0.
  int GetChallengeInboxID() const;

  // What the opened pack holds.
  Coins GetRewardCoin() const { return SumOfCards(CardData::COIN_LOW, CardData::COIN_HIGH); }
  uint64_t GetRewardGems() const { return SumOfCards(CardData::GEM_LOW, CardData::GEM_HIGH); }
  std::optional<CardData> GetBonusReward() const;

  Event<ChallengeModel&> OnUpdate;
  lumora::PackType PackType = lumora::PackType::NONE;
  lumora::PackType NextPackType = lumora::PackType::NONE;
  int InboxID = 0;
  int Current = 0;  // Pack points.
  int Max = 0;
  bool Changeable = false;  // Missions may be exchanged.
  int CollectedCount = 0;
  int PackInboxID = 0;

 private:
  void ReadMissions(const Json& data);
  void ReadCards(const Json& data);
  uint64_t SumOfCards(const char* lowType, const char* highType) const;

  const Ref<RemainTimeChecker>& m_timeChecker;
  std::vector<Challenge> _challengeList;
  std::vector<CardData> _cardDataList;
};

}  // namespace lumora
