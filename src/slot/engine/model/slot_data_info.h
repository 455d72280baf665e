#pragma once

#include <string>
#include <vector>

#include "platform/scene/object.h"
#include "slot/engine/model/shared_list.h"

namespace lumora {

class Binder;
class Node;
class Symbol;

enum class SlotOrientationType { LANDSCAPE, PORTRAIT };

struct SlotDataGeneralActiveRowInfo {
  std::vector<bool> list;  // Whether each visible row, from the bottom, is in play.

  void Bind(Binder& b);
};

struct SlotDataGeneralInfo {
  int kind = 0;  // The slot scene replaces it with the id of the edition that is entered.
  std::string name;
  std::string version = "1.0";
  int reelRowCount = 0;
  int reelColumnCount = 0;
  SlotOrientationType orientation = SlotOrientationType::LANDSCAPE;
  bool includeSlotUI = false;                           // The game brings its own slot screen.
  SharedList<SlotDataGeneralActiveRowInfo> activeRows;  // By reel. Empty: every row is in play.
  std::string properties;

  void Bind(Binder& b);
};

// What a symbol is to the game, as its entry in the data file says.
enum class SymbolRole { Scatter, Wild, Multiply, Jackpot, Extra, Blank };

struct SlotDataSymbolInfo {
  int id = 0;
  Ref<Symbol> symbol;     // The template that the pool copies.
  bool ignoreUD = false;  // Left out of the tool in which a tester composes a result.
  bool scatter = false;
  bool wild = false;
  bool multiply = false;
  bool jackpot = false;
  bool extra = false;
  bool blank = false;

  bool Has(SymbolRole role) const;
  void Bind(Binder& b);
};

struct SlotDataReelStrips {
  std::string id;  // The mode.
  // By reel: ids separated by commas, from the top down. Empty: no strip in this mode.
  std::vector<std::string> symbolIdList;

  void Bind(Binder& b);
};

struct SlotDataReelAccSymbolItem {
  int id = 0;
  int count = 1;  // What one such symbol adds.

  void Bind(Binder& b);
};

// An anticipation rule.
struct SlotDataReelAccelerationEffectInfo {
  int itemLength = 1;
  std::vector<SlotDataReelAccSymbolItem> itemList;
  std::vector<bool> enabledColumns;
  std::vector<bool> enabledRows;  // From the bottom.
  int accStartCount = 0;
  bool ignoreSequence = false;  // A reel without a counting symbol does not break the run.
  float delayTime = 2.5f;       // Extra spin time of each anticipating reel.
  Ref<Node> effectObject;
  bool includeWild = false;
  int wildCount = 1;
  bool ignorePaylines = true;
  bool ignoreMultipleSymbols = true;  // At most one symbol counts on each reel.

  // False for a reel or row that the rule does not list.
  bool EnablesColumn(int column) const;
  bool EnablesRow(int row) const;

  void Bind(Binder& b);
};

struct SlotDataMysterySymbols {
  int id = 0;
  int symbolIdCount = 0;
  std::vector<int> symbolIdList;  // What the mystery symbol may turn into.

  void Bind(Binder& b);
};

enum class SlotDataCheatKeyType {
  none,
  bigwin,
  freespin,
  jackpot,
  jackpot1,
  jackpot2,
  jackpot3,
  jackpot4,
  jackpot5,
  wheel,
  pick,
  respin,
  freebig,
  rebig,
  detector,
  stacked,
  fiveofakind,
  special1,
  special2,
  special3,
  special4,
  special5,
  special6,
  special7,
};

struct SlotDataCheatkey {
  std::string name;
  SlotDataCheatKeyType type = SlotDataCheatKeyType::none;

  void Bind(Binder& b);
};

// What makes one game's reels differ from another's: the data file "SlotDataInfo" of its bundle.
struct SlotDataInfo {
  SlotDataGeneralInfo general;
  SharedList<SlotDataSymbolInfo> symbolList;
  SharedList<SlotDataReelAccelerationEffectInfo> reelAccEffectList;
  SharedList<SlotDataReelStrips> reelStripList;
  SharedList<std::string> predefineSpins;
  SharedList<SlotDataMysterySymbols> mysterySymbolList;
  SharedList<SlotDataCheatkey> cheatkeyList;

  // A copy with lists of its own.
  SlotDataInfo Clone() const;

  void Bind(Binder& b);
};

}  // namespace lumora
