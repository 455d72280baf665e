#pragma once

#include <string>
#include <vector>

#include "platform/base/coins.h"
#include "platform/base/json.h"
#include "platform/scene/object.h"

namespace lumora {

class RemainTimeChecker;

enum class BingoStage { Stage1 = 1, Stage2, Stage3, Stage4, Stage5 };

// Spins fill a gauge that gives draws; a ball marks the card, and a full line clears the stage.
class BingoModel {
 public:
  // A pack of draws for sale.
  struct BingoProductInfo {
    int count = 0;
    double amount = 0;  // The price.
    std::string productID;
  };

  // `timeChecker` is the owner's field, which may be set later.
  explicit BingoModel(const Ref<RemainTimeChecker>& timeChecker) : m_timeChecker(timeChecker) {}

  // The answer to a claim brings no prizes and packs, so those are kept.
  void SetQueryData(const Json& data, bool isClaim = false);
  void SetClaimData(const Json& data);
  void ProcessLogin(const Json& login);
  void SetSpinData(const Json& spin);

  // 0 for a stage whose prize the server has not named. The last stage is its own next.
  Coins PrizeOf(int stage) const;
  Coins GetCurrentStagePrize() const;
  Coins GetNextStagePrize() const;

  // Five rows, five columns and two diagonals.
  static constexpr int kLines = 12;

  BingoStage CurrentStage = BingoStage::Stage1;
  bool isEnable = false;
  std::vector<int> matrix;   // The card's numbers.
  std::vector<int> numbers;  // Those that are marked.
  int leftdraws = 0;
  int gauge = 0;  // Percent of the next draw.
  int lastball = 0;
  int completeLine = 0;  // By the last draw, as the server numbers it; -1 after a query.
  std::vector<Coins> prizelist;
  bool claimable = false;
  bool isStageStart = false;  // The bingo screen's own.
  std::string startText;
  std::string endText;
  int startTime = 0;
  int endTime = 0;
  int inboxID = 0;  // Of the last line's prize.
  std::vector<BingoProductInfo> productList;

 private:
  const Ref<RemainTimeChecker>& m_timeChecker;
};

}  // namespace lumora
