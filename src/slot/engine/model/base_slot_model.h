#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/observable.h"
#include "slot/engine/model/slot_data_info.h"
#include "slot/engine/model/spin_result.h"

namespace lumora {

struct BetRange {
  int minLevel = 0;
  int unlockLevel = 0;     // The level at which the next range unlocks.
  SharedList<Coins> bets;  // Line bets.
  int betIndex = 0;        // The bet to begin with.
};

// What is known of a game during one visit. The server's answers fill it; the machine, the displays
// and the game read it, and games also write to it.
class BaseSlotModel : public Object {
 public:
  // The values of `freeGame`.
  struct FreegameType {
    static constexpr int NONE = 0;
    static constexpr int FREESPIN = 1;
    static constexpr int CHOICE = 2;
  };

  // Takes a copy of `slotInfo`, so that what a game changes in it lasts for this visit only.
  virtual void Init(const SlotDataInfo& slotInfo, std::string bundleName, Coins userCoin,
                    int defaultBetLevel);

  // These take the "gameServer" object of an answer, and tell whether it could be applied. What was
  // read before a failure stays applied.
  virtual bool ParseEnterData(const Json& answer) = 0;
  virtual bool ParseBetData(const Json& answer) = 0;
  virtual bool ParseSpinData(const Json& answer) = 0;
  virtual bool ParseBetInfo(const Json& answer) = 0;
  // Offers the bets of the range for `level`. On entering, also selects that range's own bet.
  virtual void SetPrevBetRange(int level, bool isEnter) = 0;

  // Pays on an included line count as payline wins although the line is negative.
  void IncludePaylineForWinPay(int line);
  void excludePaylineForWinPay(int line);

  // The data asset.
  const SharedList<SlotDataSymbolInfo>& symbolInfoList() const { return m_SlotInfo.symbolList; }
  const SharedList<SlotDataReelStrips>& reelStripList() const { return m_SlotInfo.reelStripList; }
  const SharedList<SlotDataReelAccelerationEffectInfo>& reelAccEffectInfoList() const {
    return m_SlotInfo.reelAccEffectList;
  }
  const SharedList<SlotDataMysterySymbols>& mysterySymbolsList() const {
    return m_SlotInfo.mysterySymbolList;
  }
  const SharedList<SlotDataCheatkey>& cheatkeyList() const { return m_SlotInfo.cheatkeyList; }
  const SharedList<SlotDataGeneralActiveRowInfo>& activeRows() const {
    return m_SlotInfo.general.activeRows;
  }
  bool includeSlotUI() const { return m_SlotInfo.general.includeSlotUI; }
  const std::string& properties() const { return m_SlotInfo.general.properties; }
  SlotOrientationType orientationType() const { return m_SlotInfo.general.orientation; }
  int kind() const { return m_SlotInfo.general.kind; }
  const std::string& version() const { return m_SlotInfo.general.version; }
  int reelColumn() const { return m_SlotInfo.general.reelColumnCount; }
  int reelRow() const { return m_SlotInfo.general.reelRowCount; }
  Board board() const { return {reelColumn(), reelRow()}; }
  bool DefinesSymbol(int id) const;
  // A symbol or a mystery symbol of the game.
  bool DefinesBoardId(int id) const;
  // The spin answers' "syms" are ids of the game's symbols or mystery symbols, and an answer that
  // names another is refused. A game whose boards carry ids of its own making turns it off.
  bool boardNamesSymbols = true;
  // The spin answers' "syms" hold the board's cells and no more: one past them would be staged on
  // a reel that has no row for it, and not paid. A game whose answers carry the cells of a second
  // set of reels after the board's turns it off.
  bool boardHasOnlyItsCells = true;

  int remainFreeSpins() const { return freeSpins.Get() - freeSpinCount.Get(); }
  // A run is in progress and its last spin is still to come.
  bool FreeSpinsContinue() const { return isFreeSpin.Get() && !isFreeSpinEnd.Get(); }
  bool isRespinTrigger() const { return respin > 0 || isRespinMain() || isRespinFreegame(); }
  bool isRespin() const { return isRespinTrigger() || isRespinEnd; }
  bool isRespinMain() const { return respinMain > 0; }
  bool isRespinFreegame() const { return respinFreegame > 0; }
  // The next spin is a free spin or a respin.
  bool HasUnfinishedRun() const { return FreeSpinsContinue() || isRespinTrigger(); }

  std::string assetBundleName;
  PaylineList paylines;
  int paylineCount = 0;  // The total bet is the line bet times this.
  EagerObservable<Progs> progs;

  EagerObservable<int> freeGame;
  EagerObservable<bool> isFreeSpin;            // From the spin that starts a run to its last.
  EagerObservable<bool> isFreeSpinStart;       // The last answer starts a run.
  EagerObservable<bool> isFreeSpinEnd;         // The last answer is the run's last spin.
  EagerObservable<bool> isExtraFreeSpinStart;  // The last answer adds spins to the run.
  EagerObservable<int> extraFreeSpins;
  EagerObservable<int> freekind;
  EagerObservable<int> freeSpins;      // Awarded.
  EagerObservable<int> freeSpinCount;  // Played.
  // Both include the last answer.
  EagerObservable<Coins> totalFreespinWinCoin;
  EagerObservable<Coins> totalRespinWinCoin;

  EagerObservable<bool> activateAutoSpin;
  EagerObservable<int> autoSpinCnt;
  EagerObservable<int> gauge;
  EagerObservable<std::string> mode;     // Of the reel strips.
  std::optional<SpinResult> spinResult;  // Emptied when a spin starts.

  SharedList<Coins> betList;
  EagerObservable<int> betindex;  // -1 when the line bet is not in the list.
  int betCount = 0;               // How many of the first bets may be chosen.
  int betCountOrigin = 0;         // As sent.
  EagerObservable<Coins> lineBet;
  EagerObservable<Coins> totalBet;

  int respin = 0;  // Pending, as are the next two counts.
  bool reflag = false;
  int respinMain = 0;
  int respinFreegame = 0;
  int nRespinCnt = 0;
  bool isRespinStart = false;
  bool isRespinEnd = false;
  bool isRespinContinue = false;  // A respin is pending after the end of a free-spin run.

  Extras enterExtras;
  Extras betExtras;
  SharedList<int64_t> mysterySymbols;  // The positive numbers of "vars".
  std::map<std::string, std::string> vars;

  SlotDataInfo m_SlotInfo;
  Coins startUserCoin = 0;
  std::vector<BetRange> betRanges;
  BetRange prevBetRange;  // The range in use.

 protected:
  int m_PrevFreeSpins = 0;
  int m_PrevFreeGame = 0;
  std::vector<int> m_IncludePaylineList;
  int m_DefaultBetLevel = 1;
};

}  // namespace lumora
