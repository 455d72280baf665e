// Paid spins earn draws, and a line on the card clears one of five stages.

#include "sandbox/features/bingo.h"

#include <algorithm>
#include <array>

#include "sandbox/core/features.h"
#include "sandbox/core/json_tools.h"
#include "sandbox/core/popups.h"
#include "sandbox/features/event_schedule.h"
#include "sandbox/features/inbox.h"
#include "sandbox/features/slot_list.h"

namespace lumora::sandbox {
namespace {

constexpr int kSide = 5;
constexpr int kCells = kSide * kSide;
// Cell 12, the middle of the third row, counting cells from 0.
constexpr int kFreeCell = kCells / 2;
// Five rows, five columns and two diagonals make 12.
constexpr int kLines = 2 * kSide + 2;
// Column 0 takes its numbers from 1 to 15, column 4 from 61 to 75.
constexpr int kNumbersAColumn = 15;
// One prize for each stage. The length of this list also sets the last stage, see IsRunning.
constexpr std::array<Coins, 5> kPrizes{500'000, 1'000'000, 2'500'000, 5'000'000, 20'000'000};

constexpr int kFirstDraws = 5;
// Spins stop filling the gauge once the player holds this many draws. Bought draws may go beyond
// it.
constexpr int kMostEarnedDraws = 15;
constexpr int kDrawsWorthAReminder = 12;
constexpr int kFullGauge = 100;
constexpr int kGaugeASpin = 10;
constexpr int kMissOneIn = 4;

struct Pack {
  const char* productId;
  int draws;
  double price;
};
constexpr Pack kPacks[] = {{"lumora.bingo.5", 5, 1.99}, {"lumora.bingo.20", 20, 4.99}};

using Line = std::array<int, kSide>;

// From 0: the rows, the columns, and the diagonals from the top left and from the top right.
Line CellsOf(int line) {
  Line cells;
  for (int i = 0; i < kSide; ++i) {
    if (line < kSide) {
      cells[i] = line * kSide + i;
    } else if (line < 2 * kSide) {
      cells[i] = i * kSide + line - kSide;
    } else {
      cells[i] = i * kSide + (line == 2 * kSide ? i : kSide - 1 - i);
    }
  }
  return cells;
}

bool Holds(const Json& card, int number) {
  return std::ranges::any_of(card.Items(),
                             [number](const Json& cell) { return cell["no"].AsInt() == number; });
}

// Draws again until the number is new to the card. This ends because a card holds at most five of
// a column's 15 numbers. It serves new cards and also the ball of a miss, which must not match any
// cell.
int NumberNotOn(Call& call, const Json& card, int column) {
  while (true) {
    const int number = column * kNumbersAColumn + call.chance.Between(1, kNumbersAColumn);
    if (!Holds(card, number)) return number;
  }
}

Json NewCard(Call& call) {
  Json card = JsonArray{};
  for (int cell = 0; cell < kCells; ++cell) {
    const bool isFree = cell == kFreeCell;
    // Cells are filled row by row, so the remainder is the column. The free cell gets 0, which no
    // column can produce, and is marked from the start.
    const int number = isFree ? 0 : NumberNotOn(call, card, cell % kSide);
    card.EditItems().push_back(JsonObject{{"no", number}, {"pick", isFree}});
  }
  return card;
}

std::vector<int> OpenCellsOf(const Json& card, int line) {
  std::vector<int> open;
  for (const int cell : CellsOf(line)) {
    if (!card.Items()[cell]["pick"].AsBool()) open.push_back(cell);
  }
  return open;
}

int FullestLine(const Json& card) {
  int fullest = 0;
  for (int line = 1; line < kLines; ++line) {
    if (OpenCellsOf(card, line).size() < OpenCellsOf(card, fullest).size()) fullest = line;
  }
  return fullest;
}

// Draws outlast the turn, because they may have been bought.
Json& Draws(Call& call) { return call.player.State("bingoDraws", kFirstDraws); }
void AddDraws(Call& call, int count) { Draws(call) = Draws(call).AsInt() + count; }

// The state of the current event, set up with a first card when it is asked for and not there yet.
Json& Turn(Call& call) {
  Json& game = EventState(call, TimedEvent::Bingo);
  if (!game.IsObject()) game = JsonObject{{"stage", 1}, {"gauge", 0}, {"card", NewCard(call)}};
  return game;
}

bool IsRunning(Call& call) {
  // The period is tested first, so no turn is set up outside the event. Clearing the fifth stage
  // sets the stage to 6, which ends the game before the period does.
  return RunningPeriod(call, TimedEvent::Bingo) &&
         Turn(call)["stage"].AsInt() <= std::ssize(kPrizes);
}

Json Progress(Call& call) {
  return JsonObject{{"gauge", Turn(call)["gauge"]}, {"draw", Draws(call)}};
}

Json Describe(Call& call) {
  if (!IsRunning(call)) return JsonObject{{"isActive", false}};
  JsonArray packs;
  for (const Pack& pack : kPacks) {
    packs.push_back(
        JsonObject{{"productID", pack.productId}, {"count", pack.draws}, {"amount", pack.price}});
  }
  return Merged(DescribePeriod(call, TimedEvent::Bingo), Progress(call))
      .Set("claimable", Draws(call).AsInt() > 0)
      .Set("stageNo", Turn(call)["stage"])
      .Set("stage", Turn(call)["card"])
      .Set("reward", JsonArray(kPrizes.begin(), kPrizes.end()))
      .Set("info", packs);
}

// Far kinder than a real drum: a stage takes about eight draws.
int NextCell(Call& call, Json& game) {
  // Arranged cells are used up in order before chance has a say, and may include misses.
  if (JsonArray& arranged = game.Edit("next").EditItems(); !arranged.empty()) {
    const int cell = IntOf(arranged.front());
    arranged.erase(arranged.begin());
    return cell;
  }
  if (call.chance.OneIn(kMissOneIn)) return kBingoMiss;
  const Json& card = game["card"];
  // Half of the hits go to the fullest line, the others to any of the 12.
  const int line = call.chance.OneIn(2) ? FullestLine(card) : call.chance.Between(0, kLines - 1);
  // There is a cell to pick from, because Draw deals a new card as soon as a line is complete.
  return call.chance.Pick(OpenCellsOf(card, line));
}

// The answer to a line still shows the cleared stage and its card.
void Draw(Call& call) {
  if (!IsRunning(call)) Refuse(ErrorCode::InvalidRequest, "The bingo event is over.");
  if (Draws(call).AsInt() < 1) Refuse(ErrorCode::InvalidRequest, "You have no draws left.");
  // Paid for only after both refusals, and before Describe, so that the answer shows the draws
  // that are left.
  AddDraws(call, -1);

  Json& game = Turn(call);
  const int cell = NextCell(call, game);
  // A hit marks its cell here and yields the number on it, so this has to come before the search
  // for a full line. A miss shows a number from a random column.
  const int ball = cell == kBingoMiss
                       ? NumberNotOn(call, game["card"], call.chance.Between(0, kSide - 1))
                       : IntOf(game.Edit("card").EditItems().at(cell).Set("pick", true)["no"]);
  const int line = FullestLine(game["card"]);
  const bool isCleared = OpenCellsOf(game["card"], line).empty();
  // The client counts lines from 1, and -1 says that none is complete.
  call.answer = Describe(call).Set("ballNo", ball).Set("completeLine", isCleared ? line + 1 : -1);
  if (!isCleared) return;

  // Read before the stage moves on, since the prize belongs to the cleared stage: stage 1 pays
  // kPrizes[0], 500,000 coins.
  const int stage = IntOf(game["stage"]);
  game.Set("stage", stage + 1).Set("card", NewCard(call));
  const int id =
      PutInInbox(call, {.content = "Your bingo prize", .reward = {.coins = kPrizes[stage - 1]}});
  call.answer.Set("inbox", JsonObject{{"inboxID", id}});
}

void FillGauge(Call& call, const Spin& spin) {
  if (!IsRunning(call)) return;
  if (spin.paid > 0 && Draws(call).AsInt() < kMostEarnedDraws) {
    const int gauge = IntOf(Turn(call)["gauge"]) + kGaugeASpin;
    // At 90, a paid spin makes 100: the gauge returns to 0 and one draw is added. Below that the
    // division gives 0 draws.
    Turn(call).Set("gauge", gauge % kFullGauge);
    AddDraws(call, gauge / kFullGauge);
  }
  // Sent after free spins too, although they do not fill the gauge.
  call.answer.Edit("events").Set("bingo", Progress(call));
}

void RemindOnce(Call& call) {
  if (!IsRunning(call) || Draws(call).AsInt() < kDrawsWorthAReminder) return;
  if (Turn(call)["reminded"].AsBool()) return;
  // The flag is part of the event's state, so it lasts as long as that does.
  Turn(call).Set("reminded", true);
  QueuePopup(call.player, JsonObject{{"type", "bingoremind"}, {"scene", "Lobby"}});
}

}  // namespace

void StartBingo(Call& call, const BingoSetup& setup) {
  StartEvent(call, TimedEvent::Bingo);
  // Replaces the draws the player had, bought ones included.
  Draws(call) = setup.draws;
  Turn(call)
      .Set("stage", setup.stage)
      .Set("card", NewCard(call))
      .Set("next", JsonArray(setup.nextCells.begin(), setup.nextCells.end()));
}

LUMORA_SANDBOX_FEATURE(Bingo) {
  features.Serve("event/bingo", "query", [](Call& call) { call.answer = Describe(call); });
  features.Serve("event/bingo", "claim", Draw);
  features.OnSpin(FillGauge);
  features.OnLogin(RemindOnce);
  features.OnSummary([](Call& call) { call.answer.Edit("events").Set("bingo", Describe(call)); });
  features.After("lobby/slotlist", [](Call& call) {
    if (IsRunning(call)) AddBanner(call, "bingo");
  });

  for (const Pack& pack : kPacks) {
    // Capturing by reference is sound because kPacks lives as long as the program.
    features.Sell(pack.productId, [&pack](Call& call) {
      return PutInInbox(
          call,
          {.category = "bingo", .content = "Your bingo draws", .reward = {.count = pack.draws}});
    });
  }
  // A purchase only puts an entry in the inbox; the draws are added when that entry is claimed.
  features.OnClaim("bingo", [](Call& call, int, const InboxEntry& entry) {
    AddDraws(call, entry.reward.count);
  });
}

}  // namespace lumora::sandbox
