/*
 * Edits the entries of a reel strip in place, by id, by position or by fraction of its length.
 * `SetInfo` writes reach every strip that shares the entries, so a caller takes `OwnCopy` first;
 * only `ShowMysteriesOfAnswer` does that itself. Random ids all come from `Draw`, which its
 * callers keep from an empty list.
 */
#include "slot/kit/board/strip_rewrite.h"

#include <algorithm>
#include <utility>

#include "platform/scene/random.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/reels/reel_strips_helper.h"

namespace lumora {
namespace {

// `choices` must not be empty. The upper bound is exclusive, so three choices give index 0, 1 or
// 2.
int Draw(std::span<const int> choices) {
  return choices[Random::Range(0, static_cast<int>(choices.size()))];
}

}  // namespace

ReelStrips OwnCopy(const ReelStrips& strip) {
  std::vector<ReelStripsSymbolInfo> entries;
  for (int i = 0; i < strip.length(); ++i) entries.push_back(strip.reelStripsSymbolInfoList[i]);
  ReelStrips copy(strip.reelIndex, strip.stopSymbolIndex, std::move(entries));
  // The constructor is not given the current index, so it is carried over here.
  copy.Jump(strip.GetCurrentIndex());
  return copy;
}

void FillPlaceholders(ReelStrips& strip, int placeholder, std::span<const int> choices, int from,
                      PlaceholderFill fill) {
  if (choices.empty()) return;
  for (int i = std::max(from, 0); i < strip.length(); ++i) {
    // `entry` is a copy: nothing changes on the strip until `SetInfo` writes it back.
    ReelStripsSymbolInfo entry = strip.GetInfo(i);
    if (entry.id != placeholder) continue;
    entry.id = Draw(choices);
    if (fill != PlaceholderFill::IdOnly) entry.originID = entry.id;
    if (fill == PlaceholderFill::WholeEntry) entry.value = 0;
    strip.SetInfo(i, entry);
  }
}

void FillPlaceholderSymbols(Reel& reel, int placeholder, std::span<const int> choices) {
  if (choices.empty()) return;
  for (int position = 0; position < reel.SymbolListCount(); ++position) {
    if (reel.GetSymbolIncludeExtraSymbols(position).ID() == placeholder) {
      reel.SetSymbolIncludeExtraSymbols(position, Draw(choices));
    }
  }
}

void Substitute(ReelStrips& strip, const std::map<int, int>& substitutes, int from) {
  for (int i = std::max(from, 0); i < strip.length(); ++i) {
    const auto found = substitutes.find(strip.GetInfo(i).id);
    if (found == substitutes.end()) continue;
    ReelStripsSymbolInfo entry = strip.GetInfo(i);
    entry.id = entry.originID = found->second;
    strip.SetInfo(i, entry);
  }
}

ReelStrips ShowMysteriesOfAnswer(const BaseSlotModel& model, ReelStripsHelper& helper,
                                 std::span<const int> mysteries, const SharedList<int64_t>& vars,
                                 ReelStrips strip) {
  const int pairs = std::min(static_cast<int>(mysteries.size()), vars.size());
  if (pairs == 0) return strip;
  strip = OwnCopy(strip);
  for (int i = 0; i < pairs; ++i) {
    // The range is tested before the cast, or a large 64-bit value could be cut down to the id of
    // a real symbol.
    if (!std::in_range<int>(vars[i]) || !model.DefinesSymbol(static_cast<int>(vars[i]))) continue;
    const int face = static_cast<int>(vars[i]);
    helper.AddMysterySymbol(mysteries[i], face);
    strip.ChangeID(mysteries[i], face);
  }
  return strip;
}

void WriteStacks(ReelStrips& strip, std::span<const StackBand> bands, int resultRows) {
  const int length = strip.length();
  const float size = static_cast<float>(length);
  // With 40 entries and 3 result rows, positions 3 to 36 are open to writing; a strip of 6 or
  // fewer is left alone.
  for (int i = resultRows; i < length - resultRows; ++i) {
    const float x = static_cast<float>(i);
    // Both ends are exclusive: on 40 entries a band from 0.25 to 0.5 covers positions 11 to 19.
    const auto band = std::ranges::find_if(
        bands, [&](const StackBand& b) { return b.from * size < x && x < b.to * size; });
    // A band whose symbol is below 1 still claims its positions: they keep their entries, even
    // where a later band overlaps.
    if (band == bands.end() || band->symbol < 1) continue;
    strip.SetInfo(i, {band->symbol, band->symbol, 0});
  }
}

void Overwrite(ReelStrips& strip, int keep, std::span<const int> ids) {
  // With `keep` 3 and five ids, positions 3 to 7 are written; ids that would run past the end are
  // dropped.
  for (int i = std::max(keep, 0), next = 0;
       i < strip.length() && next < static_cast<int>(ids.size()); ++i, ++next) {
    strip.SetInfo(i, {ids[next], 0, 0});
  }
}

bool ReplaceRemoved(std::vector<int>& ids, const StripRemovals& removals,
                    std::span<const int> replacements) {
  if (replacements.empty()) return false;
  bool replaced = false;
  for (int& id : ids) {
    if (!removals.Removes(id)) continue;
    // The drawn id is not looked up in `removals` again, so `replacements` should hold none of the
    // removed ids.
    id = Draw(replacements);
    replaced = true;
  }
  return replaced;
}

}  // namespace lumora
