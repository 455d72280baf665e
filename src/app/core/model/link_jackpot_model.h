#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/coins.h"
#include "platform/base/json.h"
#include "platform/events/observable.h"

namespace lumora {

// The jackpot that a group of high-roller games shares, and the two small reels that show its win.
class LinkJackpotModel {
 public:
  // The symbol of a reel's entry is its prefix plus its place.
  static constexpr int SYMBOL_NORMAL_PREFIX = 9000000;
  static constexpr int SYMBOL_JACKPOT_PREFIX = 9001000;

  struct ReelInfo {
    int idx = 0;
    int symbol = 0;
    std::string type;      // The tier, on the jackpot reel.
    Coins coin = 0;        // On the coin reel.
    bool jackpot = false;  // On the coin reel: it leads to the jackpot reel.
  };

  LinkJackpotModel() = default;
  explicit LinkJackpotModel(const Json& linkjackpot) { SetData(linkjackpot); }

  // From a spin. What the object does not carry keeps its value, but for `HasLinkJackpotWin`.
  void SetData(const Json& linkjackpot);
  // From the bet selection.
  void SetData(int paylineCount, std::vector<Coins> lineBets, std::vector<Coins> totalBets);
  // From the answer to entering the current game.
  void SetProgInfo(const Json& enter);

  std::optional<ReelInfo> GetNormalReelInfo(int symbol) const;
  std::optional<ReelInfo> GetJackpotReelInfo(int symbol) const;
  // The symbols before, at and after the entry won; empty when that is not on the reel.
  std::vector<int> GetNormalSymbols() const;
  std::vector<int> GetJackpotSymbols() const;
  // Whether the present bet is too low for that entry of the jackpot reel.
  bool IsJackpotLock(int symbol) const;

  int groupID = 0;
  EagerObservable<std::vector<Coins>> progs;  // Empty until a game of a group is entered.
  std::vector<Coins> betChans;                // Line bets.
  std::vector<Coins> betInfo;                 // The total bets on offer.
  int payline = 0;
  int JackpotLockGrade = 0;  // How many tiers are locked, from the highest down.

  bool HasLinkJackpotWin = false;
  std::vector<ReelInfo> normalReelInfo;
  int normalIdx = 0;
  Coins normalCoin = 0;
  bool isJackpot = false;
  std::vector<ReelInfo> jackpotReelInfo;
  int jackpotIdx = 0;
  std::string jackpotType;  // "GRAND", "MAJOR", "MINOR" or "MINI".
  Coins jackpotCoin = 0;
  int inboxID = 0;

 private:
  void ReadWin(const Json& win);
};

}  // namespace lumora
