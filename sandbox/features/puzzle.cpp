// The puzzle event: spins earn chances, and a chance turns two cards.

#include "sandbox/features/puzzle.h"

#include <fmt/format.h>

#include <algorithm>

#include "sandbox/core/features.h"
#include "sandbox/core/popups.h"
#include "sandbox/features/event_schedule.h"
#include "sandbox/features/inbox.h"
#include "sandbox/features/slot_list.h"

namespace lumora::sandbox {
namespace {

constexpr int kSymbolCount = 6;
// The most that spins can earn; SetPuzzleChances does not hold to it.
constexpr int kMostChances = 4;
constexpr int kFullGauge = 100;
// The third paid spin fills the gauge: 34, 68, 102.
constexpr int kGaugePerSpin = 34;
constexpr Coins kPairCoins = 50'000;  // Both grow with the stage.
constexpr Coins kStageCoins = 1'000'000;

// content/images/puzzle.json has their pictures.
constexpr struct {
  const char* title;
  const char* symbols[kSymbolCount];
} kStages[] = {
    {"Jungle", {"Parrot", "Tiger", "Monkey", "Tree Frog", "Hibiscus", "Pineapple"}},
    {"Lagoon", {"Dolphin", "Octopus", "Turtle", "Crab", "Reef Fish", "Seashell"}},
    {"Temple", {"Stone Head", "Golden Key", "Old Urn", "Sapphire", "Scroll", "Lost Crown"}},
};
constexpr int kStageCount = std::size(kStages);

bool IsRunning(Call& call) { return RunningPeriod(call, TimedEvent::Puzzle).has_value(); }

// Puts each card at a random place among those already dealt, the end included, which shuffles as
// it goes. Cards 0 and 1 get symbol 1, cards 10 and 11 symbol 6.
Json ShuffledBoard(Chance& chance) {
  JsonArray cards;
  for (int card = 0; card < 2 * kSymbolCount; ++card) {
    cards.insert(cards.begin() + chance.Below(cards.size() + 1),
                 JsonObject{{"no", card / 2 + 1}, {"pick", false}});
  }
  return cards;
}

// Refuses outside the event, so code that must still answer then asks IsRunning first. A player's
// first visit starts at stage 1 with one chance.
Json& State(Call& call) {
  if (!IsRunning(call)) Refuse(ErrorCode::InvalidRequest, "The puzzle event is over.");
  Json& state = EventState(call, TimedEvent::Puzzle);
  if (state.IsNull()) state = JsonObject{{"stageNo", 1}, {"gauge", 0}, {"chance", 1}};
  return state;
}

int Stage(Call& call) { return static_cast<int>(State(call)["stageNo"].AsInt()); }
int Chances(Call& call) { return static_cast<int>(State(call)["chance"].AsInt()); }
// The order matters, as Stage would refuse if the event were over. A stage past the last means
// that the player has finished them all.
bool IsPlayable(Call& call) { return IsRunning(call) && Stage(call) <= kStageCount; }

// Deals the cards when they are first needed. The reference leads into the player's state, so
// changes to a card are kept.
JsonArray& Board(Call& call) {
  Json& board = State(call).Edit("board");
  if (board.IsNull()) board = ShuffledBoard(call.chance);
  return board.EditItems();
}

bool IsBoardDone(Call& call) {
  return std::ranges::all_of(Board(call), [](const Json& card) { return card["pick"].AsBool(); });
}

Json Progress(Call& call) {
  Json progress = DescribePeriod(call, TimedEvent::Puzzle);
  if (!IsRunning(call)) return progress;
  return progress.Set("finish", Stage(call) > kStageCount)
      .Set("gauge", State(call)["gauge"])
      .Set("chance", Chances(call));
}

void Config(Call& call) {
  call.answer =
      JsonObject{{"isActive", IsRunning(call)},
                 {"maintitle", "Island Puzzle"},
                 {"tips", "Turn two cards for each chance. Spin any slot to earn more chances!"}};
  for (const char* key : {"skin", "title_image", "result", "card_back"}) {
    call.answer.Set(key, fmt::format("images/puzzle/{}.png", key));
  }
  // Counted from 1, like "stageNo" and the symbols: the id "2_3" is the Turtle of the Lagoon.
  for (int stage = 1; const auto& [title, symbols] : kStages) {
    call.answer.Set(fmt::format("title_stage{}", stage), title);
    for (int number = 1; const char* symbol : symbols) {
      const std::string id = fmt::format("{}_{}", stage, number++);
      call.answer.Set("card_stage" + id, fmt::format("images/puzzle/card_{}.png", id))
          .Set("matchup_title" + id, symbol)
          .Set("matchup_body" + id, fmt::format("You found the {} of the {}!", symbol, title));
    }
    ++stage;
  }
}

void Query(Call& call) {
  call.answer = Progress(call);
  // Without a stage to play there is no board to show, and the client gets the progress alone.
  if (!IsPlayable(call)) return;
  call.answer.Set("stageNo", Stage(call))
      .Set("stage", Board(call))
      .Set("reward", kStageCoins * Stage(call))
      .Set("claimable", IsBoardDone(call));
}

Json& FaceDownCard(Call& call, std::string_view field) {
  JsonArray& board = Board(call);
  for (size_t i = 0; i < board.size(); ++i) {
    // Compares texts instead of parsing a number, so "x", "-1" and "12" match no place on a board
    // of twelve and are refused, like a card already matched.
    if (call.Text(field) == std::to_string(i) && !board[i]["pick"].AsBool()) return board[i];
  }
  Refuse(ErrorCode::InvalidRequest, "That card cannot be turned.");
}

// The chance is spent with the second card.
void Turn(Call& call) {
  if (!IsPlayable(call)) return Query(call);
  if (Chances(call) < 1) Refuse(ErrorCode::InvalidRequest, "You have no chances left.");
  Json& first = FaceDownCard(call, "card1");
  // With one card the client only gets the board to show it. Nothing is stored, so the card still
  // counts as face down.
  if (call.Text("card2").empty()) return Query(call);
  Json& second = FaceDownCard(call, "card2");
  // The first card is not marked yet, so the same place would be found twice and would pair with
  // itself.
  if (&first == &second) Refuse(ErrorCode::InvalidRequest, "That card is turned already.");

  const bool isPair = first["no"] == second["no"];
  // Only a pair stays turned; two different cards are face down again for the next chance.
  first.Set("pick", isPair);
  second.Set("pick", isPair);
  SetPuzzleChances(call, Chances(call) - 1);
  // Query replaces the answer, so the pair's inbox is added after it.
  Query(call);
  if (!isPair) return;
  call.answer.Set("inbox", AwardCoins(call, "A puzzle pair", kPairCoins * Stage(call), "puzzle"));
}

void Clear(Call& call) {
  if (!IsPlayable(call) || !IsBoardDone(call)) {
    Refuse(ErrorCode::InvalidRequest, "This stage is not finished.");
  }
  // Paid before the stage moves on, because the reward is read from the current stage: stage 2
  // pays 2'000'000.
  call.answer.Set("inbox", AwardCoins(call, "A puzzle stage", kStageCoins * Stage(call), "puzzle"));
  SetPuzzleStage(call, Stage(call) + 1);
}

void FillGauge(Call& call, const Spin& spin) {
  if (!IsPlayable(call)) return;
  // With four chances saved, the gauge stands still until one is spent.
  if (spin.paid > 0 && Chances(call) < kMostChances) {
    const int64_t gauge = State(call)["gauge"].AsInt() + kGaugePerSpin;
    // A full gauge starts again from 0, and the 2 left over from 102 are dropped.
    State(call).Set("gauge", gauge < kFullGauge ? gauge : 0);
    if (gauge >= kFullGauge) {
      SetPuzzleChances(call, Chances(call) + 1);
      // Owed only when this chance brings the player to the most. It is kept in the state because
      // the popup may have to wait for a later spin.
      State(call).Set("owesReminder", Chances(call) == kMostChances);
    }
  }
  // Waits for a spin that was not sent ahead, which may be a free one. The mark goes first, so the
  // popup is queued once.
  if (!spin.sentAhead && State(call)["owesReminder"].AsBool()) {
    State(call).Erase("owesReminder");
    QueuePopup(call.player, JsonObject{{"type", "puzzleremind"}});
  }
  call.answer.Edit("events").Set("puzzle", Progress(call));
}

}  // namespace

void SetPuzzleChances(Call& call, int chances) { State(call).Set("chance", chances); }

// Without the erasing, the old board with its matched cards would make the new stage finished at
// once.
void SetPuzzleStage(Call& call, int stage) { State(call).Set("stageNo", stage).Erase("board"); }

// In the order of the board, so two places with the same number are a pair. Deals the board if
// there is none yet.
std::vector<int> PuzzleSymbols(Call& call) {
  std::vector<int> symbols;
  for (const Json& card : Board(call)) symbols.push_back(static_cast<int>(card["no"].AsInt()));
  return symbols;
}

LUMORA_SANDBOX_FEATURE(Puzzle) {
  features.Serve("event/puzzle", "config", Config);
  features.Serve("event/puzzle", "query", Query);
  features.Serve("event/puzzle", "claim", Turn);
  features.Serve("event/puzzle", "clear", Clear);
  features.OnSpin(FillGauge);
  features.OnSummary([](Call& call) {
    // Asks only whether the event runs, so a player who has finished still gets "finish"; the
    // banner below needs a stage to play.
    if (IsRunning(call)) call.answer.Edit("events").Set("puzzle", Progress(call));
  });
  features.After("lobby/slotlist", [](Call& call) {
    if (IsPlayable(call)) AddBanner(call, "puzzle");
  });
}

}  // namespace lumora::sandbox
