#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/coins.h"
#include "platform/base/json.h"

namespace lumora {

// What the lottery's answers say: the jackpot, the time left, the past draws, the tickets entered
// for the next draw, the prizes, and once after a draw the player's result with its reward. Each
// lucky ball popup has one, which all its views share.
class LuckyBallModel {
 public:
  enum class PrevRoundsStatus { Proceeding = 0, Win = 1, CarryOver = 2 };

  struct UserWinInfo {
    explicit UserWinInfo(const Json& winner);

    Coins WinCoins = 0;
    std::string UserID;
    std::string Name;
    std::string AvatarID;  // An integer, as text.
    std::string Picture;
  };

  struct PrevRoundsInfo {
    explicit PrevRoundsInfo(const Json& round);
    bool IsCarryOver() const { return !UserInfo; }

    std::optional<std::vector<int>> Numbers;  // None without winning numbers.
    std::optional<UserWinInfo> UserInfo;      // The jackpot's winner.
    std::string Day;                          // Such as "Dec 5".
    std::string Year;
  };

  struct MyTicketInfo {
    explicit MyTicketInfo(const Json& ticket);

    bool isSuccess = false;
    std::vector<int> EntryBallNumbers;
    std::optional<std::vector<int>> SuccessBallNumbers;
    Coins Coins = 0;  // Only a winning ticket has any.
  };

  // The player's result of the last draw.
  struct TommorowRoundInfo {
    explicit TommorowRoundInfo(const Json& round);

    Coins ProgressivePrize = 0;
    std::vector<MyTicketInfo> PrevMyTicketList;
    std::vector<int> WinNumbers;
    std::optional<std::vector<UserWinInfo>> WinUserOrderList;  // By rank.
    std::string Day;
    std::string Year;
    PrevRoundsStatus ResultStatus = PrevRoundsStatus::Proceeding;
  };

  struct InboxInfo {
    Coins Coins = 0;
    int InboxID = 0;
  };

  using Ticket = std::vector<int>;

  // Before every query.
  void Init();
  // These apply an answer and are true, or leave the model as it was and are false for an answer
  // that breaks what the server promises: a number that does not parse, or a result without the
  // draw that it belongs to. Null changes nothing.
  [[nodiscard]] bool SetData(const Json& answer);
  // Also overwrites the player's gems.
  [[nodiscard]] bool SetStageData(const Json& answer);
  void UpdateProgressive(const Json& answer);

  bool HasEnteredTicket() const { return !CurrentMyTicketDic.empty(); }

  // "3,7,12,22,31,40". Throws for a piece that is not a 32-bit integer.
  static std::vector<int> SplitNumbers(const std::string& text);

  Coins ProgressivePrize = 0;
  int RemainedSeconds = 0;
  std::vector<PrevRoundsInfo> PrevRoundInfoList;
  std::optional<TommorowRoundInfo> TommorowRoundInfos;
  std::optional<InboxInfo> TommorowRoundInboxInfo;
  std::map<int, Ticket> CurrentMyTicketDic;  // By slot, 1 to 5.
  // The prizes under "rewardInfo", from the highest key down.
  std::optional<std::vector<int>> Paytables;
  int UserGem = 0;  // Of the last "setStage" answer.

 private:
  void ApplyQuery(const Json& answer);
  void ReadTickets(const Json& stage);

  bool _claimable = false;
};

}  // namespace lumora
