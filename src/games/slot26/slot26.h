#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/pools/object_pool_group.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/model/slot_data_info.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

// Cloudpeak Guardians: five reels of three rows, paid on lines. Where one of the guardians or the
// wild fills a block of cells that pays (two cells of a reel, a whole reel, or three, four or all
// five reels), one big picture is laid over the block for the rest of the result. Free spins start
// on reels stacked with orbs; the big-win popup follows the win display.
class Slot26 : public SlotMachine {
 public:
  // The base symbols that grow. A big picture's id is its base id plus its type.
  static constexpr int SYMBOL_HIGH1_INDEX = 128;
  static constexpr int SYMBOL_HIGH2_INDEX = 256;
  static constexpr int SYMBOL_HIGH3_INDEX = 512;
  static constexpr int SYMBOL_WILD_INDEX = 1024;

  // The mark of a cell: the anchor of a picture of that type, or a cell that one covers.
  static constexpr int BIG_SYMBOL_TYPE_INIT = -1;
  static constexpr int BIG_SYMBOL_TYPE_NORMAL = 0;
  static constexpr int BIG_SYMBOL_TYPE_1BY2 = 1;  // Two cells of a reel: rows r and r - 1.
  static constexpr int BIG_SYMBOL_TYPE_1BY3 = 2;  // A whole reel.
  static constexpr int BIG_SYMBOL_TYPE_3BY3 = 3;  // Three whole reels.
  static constexpr int BIG_SYMBOL_TYPE_3BY4 = 4;
  static constexpr int BIG_SYMBOL_TYPE_3BY5 = 5;  // The whole screen.
  static constexpr int BIG_SYMBOL_TYPE_HIDDEN = 6;

  static constexpr char POPUP_PAYTABLE[] = "Slot26_PaytablePopup";

  // A big picture: its template, its id and its type.
  struct Slot26_BigSymbolInfo {
    Ref<Symbol> symbol;
    int symbolID = 0;
    int type = BIG_SYMBOL_TYPE_INIT;

    void Bind(Binder& b);
  };

  void Bind(Binder& b) override;

  static bool IsBigSymbolType(int id);
  // Every visible symbol of the reel is a scatter.
  bool IsStackedScatterInReel(int reelIndex) const;
  // The marks of the current result, by reel and row.
  const std::vector<std::vector<int>>& bigSymbolInfo() const { return _bigSymbolInfo; }
  bool hasBigSymbols() const { return _hasBigSymbols; }

  // ---- The big pictures

  void InitBigSymbolInfo();
  void ResetBigSymbolInfo();
  // Marks the blocks of the current result that a pay takes part in.
  void UpdateBigSymbols();
  // Lays the pictures of the marked blocks over the reels and lets them light up.
  Routine HitSymbolsIntro();
  Ref<Symbol> GetBigSymbol(int id);
  void ReturnBigSymbol(const Ref<Symbol>& picture);
  void RemoveAllBigSymbol();
  void ReleaseBigSymbol();

  using SlotMachine::Spin;
  void Spin(SpinOptions options) override;
  // Lights the listed rows and leaves every other symbol as it is.
  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                  int stateIndex = 0, int otherIndex = 0,
                  bool ignoreStickySymbols = false) override;

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;
  Routine ResultState() override;
  Routine ShowScatterSymbols() override;
  // Symbols lit by earlier pays stay lit.
  void ResetSymbolsForReplay() override {}

 private:
  // The paytable button of the slot screen opens the game's own paytable.
  void Imsi_InitSlotPaytableUI();
  void OpenPaytable();

  void checkSymbol(int reel, int row, int id);
  bool searchBigSymbol(int reel, int row, int id, int type);
  bool ShowsOnReels(int reel, int row, int id) const;
  void Mark(int fromReel, int toReel, int anchorReel, int anchorRow, int type);
  void addBigSymbolInLayer(const Ref<Symbol>& picture, int reel, int row);
  Vec3 getBigSymbolPosition(int reel, int row) const;
  void playExpandSound(int id) const;
  void playBigSymbol();
  // A symbol under a picture shows NO_HIT whenever it is lit, until it is next reset.
  static void KeepDimmed(Symbol& covered);

  SlotDataSymbolInfo MakeBigSymbolsInfo(const Ref<Symbol>& original, int id) const;

  Ref<Node> _bigSymbolLayer;
  std::vector<Slot26_BigSymbolInfo> bigSymbols;

  std::vector<std::vector<int>> _bigSymbolInfo;  // [reel][row], rows from the bottom.
  bool _hasBigSymbols = false;
  std::optional<ObjectPoolGroup<Symbol>> _bigSymbolPoolGroup;
  std::map<std::string, SlotDataSymbolInfo> _bigSymbolInfoDic;
  std::map<int, std::string> _bigSymbolStrDic;
  std::vector<Ref<Symbol>> _usedBigSymbols;  // On screen, in the order laid.
};

}  // namespace lumora
