#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "slot/engine/model/base_slot_model.h"
#include "slot/engine/model/shared_list.h"
#include "slot/engine/reels/reel_strips.h"

// Rewrites of the strip that the engine has just built for a result, in a machine's
// `OnSpinHandler`. The result's column stands at positions 0 to rows - 1 and is never rewritten.
//
//   ReelStrips OnSpinHandler(int reel, ReelStrips strip) override {
//     strip = OwnCopy(strip);
//     FillPlaceholders(strip, kPlaceholder, kOrdinarySymbols, kResultRows);
//     return strip;
//   }
namespace lumora {

class Reel;
class ReelStripsHelper;

// A strip with entries of its own: copies of a strip share them, and so do the reels that hold it.
ReelStrips OwnCopy(const ReelStrips& strip);

// What a placeholder's entry keeps besides its new id.
enum class PlaceholderFill {
  IdOnly,       // Its origin and value.
  IdAndOrigin,  // Its value: the origin is the new id too.
  WholeEntry,   // Nothing: the origin is the new id too, and the value 0.
};

// Every entry from `from` on whose id is `placeholder` gets an id of its own, drawn from `choices`.
void FillPlaceholders(ReelStrips& strip, int placeholder, std::span<const int> choices, int from,
                      PlaceholderFill fill = PlaceholderFill::IdOnly);
// Every symbol that the reel holds, its hidden rows included, whose id is `placeholder` becomes one
// drawn from `choices`: the look of a reel set up from a strip with placeholders, before it spins.
void FillPlaceholderSymbols(Reel& reel, int placeholder, std::span<const int> choices);
// Every entry from `from` on whose id is a key shows the key's substitute, as id and origin.
void Substitute(ReelStrips& strip, const std::map<int, int>& substitutes, int from);

// A stretch of a strip where a stack of one symbol stands: the positions strictly between the two
// fractions of its length.
struct StackBand {
  float from = 0;
  float to = 0;
  int symbol = 0;
};

// Writes each band's symbol over its stretch (the first band that holds a position wins), with
// value 0. The first and the last `resultRows` positions are spared: the result stands on the
// first, and the reel shows the last above it as it lands.
void WriteStacks(ReelStrips& strip, std::span<const StackBand> bands, int resultRows);

// Keeps the first `keep` entries and writes `ids` over the following ones in order, with origin
// and value 0; the strip keeps its length.
void Overwrite(ReelStrips& strip, int keep, std::span<const int> ids);

// The faces of a spin's mysteries, from its answer's "vars" (the model's `mysterySymbols`):
// mystery i of `mysteries` shows entry i, as far as both lists go. Each pair goes to `helper`, for
// the strips that it builds from now on, and onto `strip` (as a copy of its own), which the helper
// built before it had the pair, so that the first reel of a spin shows what the others show. An
// entry shows the face where its origin is the mystery. Without a pair the strip is left as it is,
// and a face that is no symbol of the game pairs with nothing: that mystery keeps its own face.
ReelStrips ShowMysteriesOfAnswer(const BaseSlotModel& model, ReelStripsHelper& helper,
                                 std::span<const int> mysteries, const SharedList<int64_t>& vars,
                                 ReelStrips strip);

// Ids taken off the strips: some until the end of the run that they were given for, some for as
// long as the visit lasts.
class StripRemovals {
 public:
  // For the run being entered only.
  void SetForRun(std::span<const int> ids) { m_forRun.insert(ids.begin(), ids.end()); }
  void Add(int id) { m_forRun.insert(id); }
  void EndRun() { m_forRun.clear(); }
  bool Removes(int id) const { return m_forRun.contains(id); }
  bool empty() const { return m_forRun.empty(); }

 private:
  std::set<int> m_forRun;
};

// Each id that `removals` takes off becomes one drawn from `replacements`. Tells whether any did.
bool ReplaceRemoved(std::vector<int>& ids, const StripRemovals& removals,
                    std::span<const int> replacements);

}  // namespace lumora
