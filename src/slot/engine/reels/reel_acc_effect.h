#pragma once

#include <optional>
#include <vector>

#include "platform/scene/node.h"
#include "platform/templates/bound_event.h"
#include "slot/engine/model/slot_data_info.h"

namespace lumora {

class BaseSlotModel;
class Reel;
class ReelController;
class Symbol;

// Anticipation: counts trigger symbols as the reels land, and when one more would do, makes the
// next reel spin longer under an effect. It sits on the reel controller's node, and takes its rules
// from the game's data asset.
class ReelAccEffect : public Component {
 public:
  enum class ReelAccType {
    GENERAL,  // By the rules' counts.
    ALWAYS,   // On every reel in turn.
    NONE,
  };

  // How a symbol meets a rule's trigger items.
  enum class MatchRule {
    ItemOrder,     // The items in their order; a counted wild meets the first item it comes to.
    IdBeforeWild,  // The item of the symbol's id; only a wild without one meets the first item.
    // Every item whose id is below the symbol's, or every item for a counted wild, is one match.
    // A reel (or a payline's cell) then counts one once its matches reach `leastMatches`, and
    // breaks the sequence below that.
    IdAboveItems,
  };

  // What sets one anticipation apart from another.
  struct Style {
    MatchRule matchRule = MatchRule::ItemOrder;
    // The effect keeps its own local x and y as an offset from the reel, instead of sitting on it.
    bool effectKeepsOffset = false;
    int leastMatches = 1;  // Under `IdAboveItems`.
  };

  using Rule = SlotDataReelAccelerationEffectInfo;

  // What a symbol of that id adds under a rule, by a match rule; none when it does not match.
  static std::optional<int> MatchCount(const Rule& info, int symbolID, bool isWild,
                                       MatchRule matchRule);
  // How many of a rule's items a symbol exceeds, by `IdAboveItems`.
  static int MatchesAbove(const Rule& info, int symbolID, bool isWild);

  void Bind(Binder& b) override;

  // A blocked rule is not counted.
  void AddBlockInfoIndex(int index);
  void RemoveBlockInfoIndex(int index);
  void SetAccSkip(bool flag) { m_ReelAccFlag = flag; }

  ReelAccType accType = ReelAccType::GENERAL;
  bool includeStickySymbols = false;
  BoundEvent<int> onStartReelAcc;  // With the index of the reel that shows an effect.
  BoundEvent<int> onEndReelAcc;    // With the index of every reel that lands.

 protected:
  // The count of a broken sequence, which never reaches a start count.
  static constexpr int MIN_COUNT = -99999999;

  // A sequence that is being counted.
  struct AccInfo {
    int paylineIndex = -1;  // -1 when the rule ignores paylines.
    int count = 0;
  };
  struct ReelAccEffectInfo {
    Ref<Node> reelEffectObject;
    int totalCount = 0;
    Vec2 offset{};  // The effect's own local x and y, when the style keeps them.
  };

  virtual Style GetStyle() const { return {}; }

  // The controller's messages.
  virtual void OnReelControllerInit();
  virtual void OnSpin(int reelIndex);
  virtual void OnSlowdownEnd(int reelIndex);
  virtual void OnSkip(int reelIndex) { OnSlowdownEnd(reelIndex); }

  // The steps of counting.
  virtual void ResetCounts();
  virtual void CountStickySymbols(int infoIndex);
  // Counts a landed reel, and gives the rule's new total.
  virtual int CountReel(int infoIndex, int reelIndex);
  virtual void CalcCount(const Rule& info, std::vector<AccInfo>& accInfoList, int targetColumn);
  // What a symbol adds under a rule; none when it does not match. By the style's match rule.
  virtual std::optional<int> CountOf(const Rule& info, const Symbol& symbol) const;
  virtual bool IsOneShort(int infoIndex) const;

  const SharedList<Rule>& Rules() const;
  bool IsBlocked(int infoIndex) const;
  // The symbol that counts in a cell: the reel's own, or a sticky one when those are included.
  const Symbol& SymbolAt(int reelIndex, int row) const;
  // The row in which a payline crosses a reel, if it does.
  std::optional<int> RowOfPayline(int paylineIndex, int reelIndex) const;
  bool ContainsSymbol(const Reel& reel, int symbolID, const std::vector<bool>& enabledRows,
                      bool includeSticky) const;

  // Lengthens the reel's stop and shows the rule's effect on it.
  virtual void Anticipate(int reelIndex, int infoIndex);
  virtual void ShowEffect(int reelIndex, int infoIndex);
  // Tells of the effect, and starts it over the reel, even while the stop is forced.
  void PlaceEffect(int reelIndex, int infoIndex);
  virtual void HideEffect(int reelIndex);

  Ref<BaseSlotModel> m_SlotModel;
  Ref<ReelController> m_ReelController;
  SharedList<ReelAccEffectInfo> m_EffectInfoList;  // By rule, as is the next.
  SharedList<std::vector<AccInfo>> m_AccInfoList;
  Ref<Node> m_LatestEffectObject;
  bool m_IsStart = false;  // The spin's first reel has been handled.
  std::vector<int> m_BlockInfoIndexList;
  bool m_ReelAccFlag = false;

 private:
  void AnticipateFirstReel(int reelIndex);
  void CountAnywhere(const Rule& info, std::vector<AccInfo>& accInfoList, int column);
  void CountAlongPaylines(const Rule& info, std::vector<AccInfo>& accInfoList, int column);
  void HideLatestEffect();
};

}  // namespace lumora
