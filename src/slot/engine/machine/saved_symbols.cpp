/*
 * Builds per-reel grids of symbol ids and keeps the visible symbols of the reels as one
 * comma-separated text in the device's preferences. Write and Read walk the reels in the same
 * order, so the text carries no row counts and the reels passed to Read decide where one reel
 * ends. The key includes the kind given to the constructor, so games of different kinds do not
 * overwrite each other.
 */
#include "slot/engine/machine/saved_symbols.h"

#include <fmt/format.h>

#include "framework/text/string_util.h"
#include "platform/device/preferences.h"
#include "platform/scene/service.h"
#include "slot/engine/reels/reel_controller.h"

namespace lumora {

SymbolGrid MakeSymbolGrid(const ReelController& reels, Board board) {
  const auto grid = SymbolGrid::OfSize(std::max(board.columns, reels.GetCount()));
  for (int i = 0; i < grid.size(); ++i) {
    const int shownRows = i < reels.GetCount() ? reels.GetReel(i).activeSymbolCount() : 0;
    grid[i] = SharedList<int>::OfSize(std::max(board.rows, shownRows));
  }
  return grid;
}

SavedSymbols::SavedSymbols(int kind) : m_key(fmt::format("FREESPIN_LAST_SYMBOL_KEY:{}", kind)) {}

void SavedSymbols::Write(const ReelController& reels) const {
  std::string text;
  for (const Ref<Reel>& reel : reels.Reels()) {
    for (int row = 0; row < reel->activeSymbolCount(); ++row) {
      text += fmt::format("{},", reel->GetSymbol(row).ID());
    }
  }
  // With no visible symbols nothing is written, and a text saved earlier stays.
  if (!text.empty()) Service<Preferences>().SetString(m_key, text);
}

SymbolGrid SavedSymbols::Read(const ReelController& reels) const {
  const std::string text = Service<Preferences>().GetString(m_key);
  if (text.empty()) return {};
  const std::vector<std::string_view> pieces = StringUtil::Split(text, ',');
  auto next = pieces.begin();
  const auto grid = SymbolGrid::OfSize(reels.GetCount());
  for (int i = 0; i < grid.size(); ++i) {
    for (int row = 0; row < reels.GetReel(i).activeSymbolCount(); ++row) {
      const std::optional<int> id =
          next == pieces.end() ? std::nullopt : StringUtil::TryParseInt(*next++);
      // With two reels of two rows, "3,5,7," gives 3 and 5 for the first reel and only 7 for the
      // second.
      if (!id) return grid;
      grid[i].push_back(*id);
    }
  }
  return grid;
}

void SavedSymbols::Remove() const { Service<Preferences>().Remove(m_key); }

}  // namespace lumora
