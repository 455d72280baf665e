#pragma once

namespace lumora {

// Which cells the win display marks.
enum class ResultHitSymbolsAllType {
  NONE,      // There is no win display at all.
  ALL,       // Those of every pay.
  PAYLINES,  // Those of the pays on paylines; the replay passes over the others too.
};

// How the pays are replayed, one after another, while the machine is at rest.
enum class ResultHitSymbolsLoopType {
  NONE,
  PAYLINES,  // All cells of a pay at once.
  SYMBOL,    // Cell by cell.
};

// Which pays count for the big-win test and the shown win.
enum class ResultWincoinsType {
  ALL,
  PAYLINES,  // Those on paylines and on the included lines.
};

// What one step of the multiplier presentation shows.
enum class ResultMultiplyAnimationType { NONE, SYMBOL, REEL, ALL };

// What one step of the presentation of added free spins shows.
enum class ResultExtraSymbolAnimationType {
  NONE,
  SYMBOL,
  REEL,
  ALL,
  SCATTER,  // The scatters, instead of the extra symbols.
};

enum class ResultRespinSymbolsType {
  NONE,
  STICKY_SYMBOLS,  // The result's `extras` name the symbols that are held.
};

enum class ResultBucksType { NONE, ALWAYS, NO_RESPIN };

// What the stop button does during a result.
enum class ResultSkipType {
  NONE,
  CLEAR,  // Ends the waits, shows the win at once, and leaves out the replay.
};

// What the machine restores itself when the player comes back into a run.
enum class ReentryFreespinsType { NONE, CONTINUE };
enum class ReentryRespinType { NONE, STICKY_SYMBOLS };

// When the mystery symbols are given random substitutes.
enum class RandomMysterySymbolsType {
  NONE,
  ONCE,   // When the reels are set up.
  EVERY,  // Also before every spin.
};

}  // namespace lumora
