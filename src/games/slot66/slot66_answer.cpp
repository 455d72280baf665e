// What an answer must agree with before it is played: the board that spun, the run it goes on
// with, the coin respin's win so far, and the coins that the coin board can show.
#include <algorithm>
#include <charconv>
#include <iterator>

#include "games/slot66/slot66.h"

namespace lumora {
namespace {

constexpr int kFreeSpinKind = 1;
constexpr int kCoinRespinKind = 2;
constexpr int64_t kAllCellsMask = (int64_t{1} << Slot66::kCells) - 1;

// What a cell of the coin board may hold; under a mystery also a multiplier or a retrigger.
constexpr int kBoardIds[] = {
    Slot66::SYMBOL_INDEX_BUCKS_PRICE,      Slot66::SYMBOL_INDEX_BUCKS_GRAND,
    Slot66::SYMBOL_INDEX_BUCKS_MAJOR,      Slot66::SYMBOL_INDEX_BUCKS_MINOR,
    Slot66::SYMBOL_INDEX_BUCKS_MINI,       Slot66::SYMBOL_INDEX_MYSTERY_MULTIPLYER,
    Slot66::SYMBOL_INDEX_MYSTERY_RETRIGGER};

// A whole number, sent as a number or as text.
std::optional<int64_t> IntegerOf(const Json& value) {
  if (value.IsInteger()) return value.AsInt();
  if (!value.IsString() || value.AsString().empty()) return std::nullopt;
  const std::string& text = value.AsString();
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace

bool Slot66::IsCoinBoard(const Extras& extras) {
  for (int c = 0; c < std::min(kCells, extras.size()); ++c) {
    if (extras[c] != 0 && std::ranges::find(kBoardIds, extras[c]) == std::end(kBoardIds)) {
      return false;
    }
  }
  if (extras.size() <= kMysteryMask) return true;
  const int64_t mask = extras[kMysteryMask];
  return mask >= 0 && mask <= kAllCellsMask;
}

// A lost or mistyped counter, a kind that is not the run's, or a board entry that is no coin
// would send the result to the wrong board or to a symbol that does not exist; a carried win
// other than the run's so far would be paid as it stands. Such an answer fails as a lost one.
bool Slot66::AnswerFits(const Json& answer, const AnswerContext& context) {
  const bool continues = context.runGoesOn || context.coinBoard;
  // A plain spin may leave the counters out; an answer inside a run may not.
  const std::optional<int64_t> freeGame =
      answer.Has("freegame") || continues ? IntegerOf(answer["freegame"]) : 0;
  if (!freeGame || (*freeGame != 0 && *freeGame != kFreeSpinKind)) return false;
  if (continues && *freeGame == 0) return false;
  if (*freeGame == 0) return true;

  const std::optional<int64_t> kind = IntegerOf(answer["freekind"]);
  const std::optional<int64_t> awarded = IntegerOf(answer["freespin"]);
  const std::optional<int64_t> played = IntegerOf(answer["freeindx"]);
  if (!kind || !awarded || !played) return false;
  if (*awarded < 1 || *played < 0 || *played > *awarded) return false;
  if (continues) {
    if (*kind != (context.coinBoard ? kCoinRespinKind : kFreeSpinKind)) return false;
  } else if (*kind != kFreeSpinKind && *kind != kCoinRespinKind) {
    return false;
  }
  // The coin respin pays what the answer carries, 0 when it carries nothing; free spins pay
  // their own sum, which began from the enter answer's on re-entry.
  if (continues && context.carried && (*kind == kCoinRespinKind || answer.Has("totwin"))) {
    const std::optional<int64_t> totwin = answer.Has("totwin") ? IntegerOf(answer["totwin"]) : 0;
    if (!totwin || *totwin < 0 || static_cast<Coins>(*totwin) != *context.carried) return false;
  }
  if (*kind != kCoinRespinKind) return true;

  if (answer.Has("extras") && !answer["extras"].IsArray()) return false;
  Extras board;
  for (const Json& entry : answer["extras"].Items()) {
    const std::optional<int64_t> value = IntegerOf(entry);
    if (!value) return false;
    board.push_back(*value);
  }
  return IsCoinBoard(board);
}

}  // namespace lumora
