/*
 * Turns the text of a game's strips into id lists by mode, and builds from them the circle on
 * which a reel stops. `Init` parses everything up front, so malformed text fails there and not
 * during a spin. Later calls look strips up under the current `mode`, and each id passes through
 * the mystery substitutes at the moment its entry is made. A substitute set afterwards therefore
 * does not reach strips that are already built.
 */
#include "slot/engine/reels/reel_strips_helper.h"

#include <algorithm>
#include <optional>

#include "framework/text/string_util.h"
#include "platform/scene/fault.h"
#include "platform/scene/random.h"

namespace lumora {
namespace {

int ParseId(std::string_view text) {
  if (const std::optional<int> id = StringUtil::TryParseInt(text)) return *id;
  throw Fault("A reel strip holds \"" + std::string(text) + "\", which is not a symbol id");
}

// The text runs from the top down, and the result from the bottom up.
SharedList<int> ParseStrip(std::string_view text) {
  if (text.empty()) return {};
  std::vector<int> ids;
  for (const std::string_view piece : StringUtil::Split(text, ',')) ids.push_back(ParseId(piece));
  // Position 0 of a strip is the lowest, so "3,5,7" becomes 7, 5, 3.
  std::ranges::reverse(ids);
  return ids;
}

// The position that follows an occurrence of `column` in `strip`, which is the longer of the two.
// One lap from a random start may miss an occurrence; that only changes the neighbours shown.
std::optional<int> PositionAfter(const SharedList<ReelStripsSymbolInfo>& column,
                                 const SharedList<int>& strip) {
  // Needs a column that is not empty and is shorter than the strip, which `AppendReelStrips`
  // checks before the call. In the strip 1, 2, 3, 4, 5 the column 2, 3 is complete at position 2,
  // and the result is 3.
  const int start = Random::Range(0, strip.size());
  int matched = 0;
  for (int step = 0; step < strip.size(); ++step) {
    const int position = (start + step) % strip.size();
    matched = strip[position] == column[matched].id ? matched + 1 : 0;
    if (matched == column.size()) return position + 1;
  }
  if (matched == 0) return {};

  const int rest = column.size() - matched;
  for (int i = 0; i < rest; ++i) {
    if (strip[i] != column[matched + i].id) return {};
  }
  return rest;
}

}  // namespace

ReelStripsHelper::ReelStripsHelper(const SharedList<SlotDataReelStrips>& reelStripsList,
                                   const SharedList<SlotDataMysterySymbols>& mysterySymbolsList,
                                   std::string defaultMode) {
  Init(reelStripsList, mysterySymbolsList, std::move(defaultMode));
}

void ReelStripsHelper::Init(const SharedList<SlotDataReelStrips>& reelStripsList,
                            const SharedList<SlotDataMysterySymbols>& mysterySymbolsList,
                            std::string defaultMode) {
  m_MysterySymbolsList = mysterySymbolsList;
  m_MysteryDic.clear();
  m_ReelStripsDic.clear();
  for (const SlotDataReelStrips& definition : reelStripsList) {
    std::vector<SharedList<int>> strips;
    for (const std::string& text : definition.symbolIdList) strips.push_back(ParseStrip(text));
    // `emplace` leaves an existing key alone, so without this check a second definition of a mode
    // would be dropped silently.
    if (!m_ReelStripsDic.emplace(definition.id, strips).second) {
      throw Fault("The reel strips of the mode \"" + definition.id + "\" are defined twice");
    }
  }
  mode = std::move(defaultMode);
}

ReelStripsHelper ReelStripsHelper::Fresh(std::string mode) const {
  // The parsed lists come along with the copy, so only the substitutes and the mode need
  // replacing.
  ReelStripsHelper fresh = *this;
  fresh.m_MysteryDic.clear();
  fresh.mode = std::move(mode);
  return fresh;
}

void ReelStripsHelper::SetRandomMysterySymbols() {
  for (const SlotDataMysterySymbols& mystery : m_MysterySymbolsList) {
    const SharedList<int> candidates = mystery.symbolIdList;
    // Overwrites an earlier substitute of the same id; substitutes of ids outside the list stay.
    AddMysterySymbol(mystery.id, candidates[Random::Range(0, candidates.size())]);
  }
}

int ReelStripsHelper::ConvertMysterySymbol(int symbolID) const {
  // Looks up once only: with 5 -> 7 and 7 -> 9, the id 5 gives 7.
  const auto substitute = m_MysteryDic.find(symbolID);
  return substitute == m_MysteryDic.end() ? symbolID : substitute->second;
}

SharedList<SharedList<int>> ReelStripsHelper::GetReelStripIdListWithMode(
    std::string_view wantedMode) const {
  const auto strips = m_ReelStripsDic.find(wantedMode);
  return strips == m_ReelStripsDic.end() ? SharedList<SharedList<int>>() : strips->second;
}

ReelStrips ReelStripsHelper::CreateReelStrips(int reelIndex) const {
  return CreateReelStrips(reelIndex, {});
}

ReelStrips ReelStripsHelper::CreateReelStrips(int reelIndex,
                                              const SharedList<int>& symbolIdList) const {
  std::vector<ReelStripsSymbolInfo> column;
  // Inserting at the front turns the column from top-down to bottom-up: 1, 2, 3 is stored as 3, 2,
  // 1. Its lowest symbol gets position 0, which is also the stop index passed below.
  for (const int id : symbolIdList) column.insert(column.begin(), EntryOf(id));
  return AppendReelStrips({reelIndex, 0, column}, /*findAndMerge=*/true);
}

ReelStrips ReelStripsHelper::AppendReelStrips(ReelStrips reelStrips, bool findAndMerge) const {
  const SharedList<int>& strip = StripOf(reelStrips.reelIndex);
  SharedList<ReelStripsSymbolInfo>& entries = reelStrips.reelStripsSymbolInfoList;

  // When merging, the column counts towards the strip's length: a strip of 30 and a column of 3
  // leave 27 to add. A column as long as the strip or longer gets nothing added.
  const int count = strip.size() - (findAndMerge ? entries.size() : 0);
  int first = 0;
  if (findAndMerge && count > 0) {
    const std::optional<int> found = entries.empty() ? std::nullopt : PositionAfter(entries, strip);
    // `found` may equal the strip's size when the column ends on the last position; the modulo
    // below wraps it to 0. Strip 1, 2, 3, 4, 5 with column 2, 3 goes on from position 3 and adds
    // 4, 5, 1.
    first = found ? *found : Random::Range(0, strip.size());
  }
  for (int i = 0; i < count; ++i) entries.push_back(EntryOf(strip[(first + i) % strip.size()]));
  return reelStrips;
}

bool ReelStripsHelper::HasStripOf(int reelIndex) const {
  const auto strips = m_ReelStripsDic.find(mode);
  return strips != m_ReelStripsDic.end() && strips->second.Get(reelIndex);
}

const SharedList<int>& ReelStripsHelper::StripOf(int reelIndex) const {
  const auto strips = m_ReelStripsDic.find(mode);
  // `strips` may be the end iterator up to here. The check throws for an unknown mode as well as
  // for a reel without a strip, so the access below is reached only with a valid one.
  if (!HasStripOf(reelIndex)) {
    throw Fault("Reel " + std::to_string(reelIndex) + " has no strip in the mode \"" + mode + "\"");
  }
  return strips->second[reelIndex];
}

}  // namespace lumora
