#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "framework/pools/object_pool.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/prize_symbol.h"

namespace lumora {

class Slot89_CurveMotion;
class Slot89_JackpotHUD;

// Gilded Hive: the server gilds cells of each spin, and the symbols on them wear gold. Bees may
// spread wilds over marked cells. Bonus spins turn the golden cells into combs that collect honey
// pots for the win and jackpot jars into four pot rows.
class Slot89 final : public VeskSlotMachine, public PrizeSymbolListener {
 public:
  static constexpr int COL = 5;
  static constexpr int ROW = 3;
  static constexpr int kCells = COL * ROW;
  static constexpr int SYMBOL_WILD_ID = 2048;  // Also the highest id that can wear gold.
  static constexpr int SYMBOL_SCATTER_ID = 4096;
  static constexpr int SYMBOL_COIN_ID = 8192;
  static constexpr int SYMBOL_JACKPOT_ID = 65536;  // This id and every higher one is a jar.
  static constexpr int kBonusKind = 2;
  static constexpr int kFreeKind = 1;
  static constexpr char MOVE_WILD[] = "Slot89_WildObject";
  static constexpr char MOVE_COIN[] = "Slot89_CoinParticle";
  static constexpr char MOVE_JACKPOT[] = "Slot89_JackpotParticle";
  static constexpr char POPUP_FREE_START[] = "Slot89_FreespinStartPopup";
  static constexpr char POPUP_FREE_END[] = "Slot89_FreespinEndPopup";
  static constexpr char POPUP_FREE_RETRIGGER[] = "Slot89_FreespinRetriggerPopup";
  static constexpr char POPUP_RESPIN_START[] = "Slot89_bonusspinStartPopup";
  static constexpr char POPUP_JACKPOT[] = "Slot89_JackpotPopup";

  enum class JackpotType { NONE = -1, grand = 0, major = 1, minor = 2, mini = 3 };
  static constexpr std::array<const char*, 4> kJackpotNames{"grand", "major", "minor", "mini"};

  // One spin's extras. Cells are c + 5 x r, rows from the top, in every list. Two layouts: 16
  // values (golden cells, then the wild-spread mask) and 34 (golden cells, coins, jackpot marks).
  struct FeatureInfo {
    static constexpr int kMaskLayout = 16;
    static constexpr int kMaskIndex = 15;
    static constexpr int kCoinsFrom = 15;
    static constexpr int kMarksFrom = 30;
    static constexpr int kMarks = 4;

    FeatureInfo() = default;
    explicit FeatureInfo(const Extras& extras);

    // 0 where the list is absent.
    int64_t GetGoldenValueInExtra(int col, int row) const;
    int64_t GetCoinValueInExtra(int col, int row) const;
    bool IsGolden(int col, int row) const { return GetGoldenValueInExtra(col, row) > 0; }
    // A decoy: one of `COIN_MULTIPLIER` times the bet, in whole coins.
    static Coins GetRandCoinValue(Coins totalBet);

    std::vector<int64_t> goldenArr;
    std::vector<int64_t> coinArr;
    std::vector<int> wildPosList;
    std::vector<int64_t> jackpotArr;
    bool hasWildExtends = false;
  };
  // Tenths of the total bet that a passing coin may show.
  static constexpr std::array<int64_t, 8> COIN_MULTIPLIER{3, 5, 8, 10, 20, 30, 50, 80};

  enum class WildTriggerType { None = -1, Idle = 0, Reserved = 1 };
  struct WildPos {
    int column = 0;
    int row = 0;  // From the top.
    bool operator==(const WildPos&) const = default;
  };
  struct WildTriggerDirection {
    WildPos source;
    WildPos target;
    bool operator==(const WildTriggerDirection&) const = default;
  };
  // The flights of a wild spread: for each marked cell a wild of the board as its source.
  class WildTriggerInfo {
   public:
    // `visitFromLeft`: the random draw of 1, reels and rows from the top left; else from the
    // bottom right.
    WildTriggerInfo(const std::vector<int>& wildPosList, const SharedList<SharedList<int>>& syms,
                    std::optional<bool> visitFromLeft = std::nullopt);
    const std::vector<WildTriggerDirection>& directionList() const { return m_directionList; }
    static std::array<int, 4> GetColumnOrder(int col);
    static int GetExtraIndex(int col, int row) { return col + COL * row; }

   private:
    void InitWildTriggerList(const std::vector<int>& wildPosList);
    void MakeWildRandomDirection(bool visitFromLeft);
    std::optional<WildTriggerDirection> MarkWildExtend(int col, int row);

    std::array<WildTriggerType, kCells> m_wildExtendArr{};
    std::array<int, kCells> m_wildSymCountArr{};
    SharedList<SharedList<int>> m_syms;
    std::vector<WildTriggerDirection> m_directionList;
  };
  // A symbol to collect in a bonus spin.
  struct MoveType {
    int id = 0;
    int row = 0;  // The reel's visible row, from the bottom.
    int col = 0;
    bool operator==(const MoveType&) const = default;
  };

  static JackpotType GetJackpotSymbolType(int id);

  // Movers made from a template of the bundle. A template that is missing, or carries no mover, is
  // reported and gives none: the flights are then left out, and what they end in still happens.
  static std::optional<ObjectPool<Slot89_CurveMotion>> MakeMovers(const std::string& bundle,
                                                                  const std::string& name,
                                                                  int size);

  void Bind(Binder& b) override;

  // A symbol that a reel has just taken: a coin shows the server's coins on a result row and a
  // decoy elsewhere; a symbol that can wear gold takes its cell's golden value.
  void OnChangeSymbolReel(Symbol& symbol, int reelIndex);
  JackpotType GetJackpotTypeInExtra() const;
  Coins GetJackpotCoin() const;
  JackpotType GetJackpotType() const;
  void ChangeGoldenSkinToSprite();
  void ChangeGoldenSpriteToSkin() {}
  void EnableGoldenBG();
  void DisableGoldenBG();

  // For the tests.
  const std::optional<FeatureInfo>& bonusInfo() const { return m_bonusInfo; }
  const std::optional<WildTriggerInfo>& wildInfo() const { return m_wildInfo; }
  const std::vector<MoveType>& moveList() const { return m_moveList; }
  int scatterCount() const { return m_scatters.tally().symbols; }

  std::vector<Ref<Node>> _goldenBG;  // By c x 3 + r.
  Ref<Slot89_JackpotHUD> _jackpotUI;

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  Routine ResultState() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnPrizeSymbolPlaced(PrizeSymbol& prize, Symbol& symbol, int reelIndex) override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupOpening(RunPopupKind kind) override;
  Routine OpenFreeGamePopup() override;
  Routine OpenRespinPopup() override;
  void CloseFreeSpinRun() override;
  void DevDebugFunc_0() override;
  void DevDebugFunc_1() override;

 private:
  bool IsBonusSpin() const;
  void CreateFeaturedInfo();
  void UpdateMoveList();
  ReelStrips GetRandomBrisdel(int reelIndex, ReelStrips strip) const;
  void CheckBucks(int reelIndex);
  Routine StartWildFeatureCoroutine();
  Routine StartHitJackpotSymbols();
  Routine StartMoveObjCoroutineInBonus();
  Routine MoveJackpotSymbolCoroutine(MoveType entry);
  Routine MoveCoinSymbolCoroutine(MoveType entry);
  Routine OpenBonusGamePopup();
  Routine OpenJackpotPopupSequence();
  Routine OpenTestJackpotPopup();
  Routine ShowJackpotPopup(JackpotType type, Coins win);
  void InitObjPool();
  Symbol* SymbolAt(int col, int visibleRow) const;
  Vec3 WinDisplayPoint() const;

  std::optional<FeatureInfo> m_bonusInfo;
  std::optional<WildTriggerInfo> m_wildInfo;
  std::vector<MoveType> m_moveList;
  LandingCue m_scatters;
  std::optional<ObjectPool<Slot89_CurveMotion>> m_moveWildPool;
  std::optional<ObjectPool<Slot89_CurveMotion>> m_moveCoinPool;
  std::optional<ObjectPool<Slot89_CurveMotion>> m_moveJackpotPool;
  Ref<Node> m_winUITransform;
};

}  // namespace lumora
