// The daily lottery: up to five tickets of six numbers from 1 to 40, for gems. The day's draw
// closes ten minutes before midnight (UTC); the first request after it draws, and the next query
// shows each player who had tickets the result, whose prize is in the inbox.

#include "sandbox/features/lucky_ball.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <string>

#include "sandbox/core/features.h"
#include "sandbox/features/inbox.h"

namespace lumora::sandbox {
namespace {

constexpr int64_t kDay = 24 * 60 * 60;
constexpr int64_t kClosedSeconds = 10 * 60;  // Before midnight.
constexpr int kSlots = 5;
constexpr int kNumbers = 6;
constexpr int kHighestNumber = 40;
constexpr int kTicketGems = 1000;
constexpr Coins kSeedJackpot = 10'000'000;
constexpr Coins kJackpotPerSecond = 25;
constexpr Coins kJackpotPerTicket = 50'000;
constexpr int kPastDraws = 6;  // Kept, and made up for a new sandbox.
// Limits the work of CloseDays when no request has come for a long time.
constexpr int kMostDaysDrawn = 31;
// By matched numbers: three, four and five. Six is the jackpot.
constexpr Coins kPrizes[] = {5'000, 50'000, 1'000'000};
constexpr int kLeastMatches = 3;
constexpr const char* kWinnerNames[] = {"Marigold", "Tobias K.", "Luna Star",   "Big Ed",
                                        "Priya",    "Jojo",      "Captain Reel"};

// The "status" of a result, by whether its draw has a winner.
constexpr int kWin = 1;
constexpr int kCarryOver = 2;
// The "popupStatus" of a query.
constexpr int kNormal = 0;
constexpr int kClosed = 1;

// Whole days since 1970. Each stored "day" is such a number, so days can be compared and counted
// as integers.
int64_t Today(const Call& call) { return call.Now() / kDay; }
int64_t SecondsIntoDay(const Call& call) { return call.Now() % kDay; }

// Shared by all players. Day -1 marks a lottery that has not run yet, for which CloseDays makes up
// a past. "carry" is the jackpot with which the day began, and "tickets" counts those entered
// since.
Json& Lottery(Call& call) {
  return call.players.SharedState(
      "luckyball",
      JsonObject{{"day", -1}, {"carry", kSeedJackpot}, {"tickets", 0}, {"draws", JsonArray{}}});
}

// The player's own part: "stage" holds the tickets by slot, and "day" is the day they are for, or
// -1 when there are none. SettleTickets adds a "result", which stays until a query shows it.
Json& Mine(Call& call) {
  return call.player.State("luckyball", JsonObject{{"day", -1}, {"stage", JsonObject{}}});
}

std::string Join(const std::vector<int>& numbers) {
  std::string text;
  for (const int number : numbers) text += (text.empty() ? "" : ",") + std::to_string(number);
  return text;
}

// Reads back what Join writes. One piece that is not a whole number spoils the rest and gives an
// empty list, which IsTicket turns down.
std::vector<int> Split(const std::string& text) {
  std::vector<int> numbers;
  // A start at the very end is allowed, so that an empty text or a trailing comma leaves an empty
  // piece, which fails to parse. "1,2" has its starts at 0 and 2, and the loop ends at 4.
  for (size_t start = 0; start <= text.size();) {
    const size_t comma = std::min(text.find(',', start), text.size());
    int number = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + comma, number);
    if (error != std::errc() || end != text.data() + comma) return {};
    numbers.push_back(number);
    start = comma + 1;
  }
  return numbers;
}

// Works on a copy, so the sorting leaves the caller's order alone. Once sorted, the two ends show
// the range, and equal neighbours show a duplicate. The size is tested first because front and
// back need at least one number.
bool IsTicket(std::vector<int> numbers) {
  std::ranges::sort(numbers);
  return std::ssize(numbers) == kNumbers && numbers.front() >= 1 &&
         numbers.back() <= kHighestNumber && std::ranges::adjacent_find(numbers) == numbers.end();
}

std::vector<int> DrawNumbers(Call& call) {
  std::vector<int> pool;
  for (int number = 1; number <= kHighestNumber; ++number) pool.push_back(number);
  std::vector<int> drawn;
  for (int i = 0; i < kNumbers; ++i) {
    // A number that is picked leaves the pool, so none comes twice: there are 40 to choose from at
    // first and 35 for the sixth.
    const size_t pick = call.chance.Below(pool.size());
    drawn.push_back(pool[pick]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  std::ranges::sort(drawn);
  return drawn;
}

// "2026-01-01 00:00:00" for a day since 1970.
std::string DateOf(int64_t day) {
  // Counts from March 1 of year 0, in eras of 400 years or 146097 days. With years that begin in
  // March, the leap day comes last and the month lengths follow one formula. Day 0 gives era 4,
  // year 369 of the era, day 306 of that year and month index 10, which is January 1; January and
  // February belong to the next calendar year, hence 1970.
  const int64_t z = day + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return fmt::format("{:04}-{:02}-{:02} 00:00:00", y, m, d);
}

// Grows by the second and with each ticket. At noon, with a carry of 10,000,000 and three tickets,
// it is 10,000,000 + 25 * 43,200 + 3 * 50,000 = 11,230,000.
Coins Jackpot(Call& call) {
  const Json& lottery = Lottery(call);
  return static_cast<Coins>(lottery["carry"].AsInt()) +
         kJackpotPerSecond * static_cast<Coins>(SecondsIntoDay(call)) +
         kJackpotPerTicket * static_cast<Coins>(lottery["tickets"].AsInt());
}

Json MadeUpWinner(Call& call, Coins coins) {
  const size_t name = call.chance.Below(std::size(kWinnerNames));
  return JsonObject{{"coins", coins},
                    {"userID", fmt::format("lb{}", call.chance.Below(100'000))},
                    {"name", kWinnerNames[name]},
                    {"avatarID", std::to_string(call.chance.Between(1, 12))},
                    {"picture", ""}};
}

// The draw of a day that has closed.
void Draw(Call& call, int64_t day, Coins jackpot, bool takesArranged = true) {
  Json& lottery = Lottery(call);
  std::vector<int> numbers;
  // Arranged numbers are erased as they are read, so they serve for one draw, the first of several
  // that are made up for at once.
  if (takesArranged && lottery.Has("next")) {
    numbers = Split(lottery["next"].AsString());
    lottery.Erase("next");
  }
  // The list is empty when nothing was arranged, and so fails this test as well as arranged
  // numbers that make no valid ticket. Chance draws in both cases.
  if (!IsTicket(numbers)) numbers = DrawNumbers(call);
  std::ranges::sort(numbers);
  Json draw = JsonObject{{"day", day}, {"winBall", Join(numbers)}, {"jackpot", jackpot}};
  JsonArray& draws = lottery.Edit("draws").EditItems();
  // The newest draw stands first, so cutting the list to length drops the oldest.
  draws.insert(draws.begin(), std::move(draw));
  if (std::ssize(draws) > kPastDraws) draws.resize(kPastDraws);
}

// Draws every day that has closed since the last request.
void CloseDays(Call& call) {
  Json& lottery = Lottery(call);
  const int64_t today = Today(call);
  if (lottery["day"].AsInt() < 0) {
    // From the oldest day to yesterday, since Draw puts each one in front. Arranged numbers are
    // left for a real draw.
    for (int64_t day = today - kPastDraws; day < today; ++day) Draw(call, day, kSeedJackpot, false);
    // Some of those were won by others.
    for (Json& draw : lottery.Edit("draws").EditItems()) {
      if (call.chance.OneIn(3)) draw.Set("winner", MadeUpWinner(call, draw["jackpot"].AsInt()));
    }
    lottery.Set("day", today);
  }
  int64_t day = lottery["day"].AsInt();
  for (int drawn = 0; day < today && drawn < kMostDaysDrawn; ++day, ++drawn) {
    // A closed day counts with all its seconds: 25 * 86,400 = 2,160,000. From the seed, a day with
    // two tickets ends at 10,000,000 + 2,160,000 + 100,000 = 12,260,000.
    const Coins jackpot = static_cast<Coins>(lottery["carry"].AsInt()) + kJackpotPerSecond * kDay +
                          kJackpotPerTicket * static_cast<Coins>(lottery["tickets"].AsInt());
    Draw(call, day, jackpot);
    // The full jackpot becomes the next day's carry, as it is not known yet whether a ticket has
    // won; that comes out when the tickets are settled. The tickets are set to 0, so they raise
    // the jackpot of their own day only.
    lottery.Set("carry", jackpot).Set("tickets", 0);
  }
  lottery.Set("day", today);
}

// Points into the shared list, so it must not be kept across a call to Draw, which inserts there.
// It is null for a day that is not among the draws kept.
Json* DrawOf(Call& call, int64_t day) {
  for (Json& draw : Lottery(call).Edit("draws").EditItems()) {
    if (draw["day"].AsInt() == day) return &draw;
  }
  return nullptr;
}

// The player's tickets of a closed day become a result, to be shown once.
void SettleTickets(Call& call) {
  Json& mine = Mine(call);
  const int64_t day = mine["day"].AsInt();
  if (day < 0 || day >= Today(call)) return;
  // Copied first, because the next line clears the tickets. Clearing them before the other work
  // means that the same tickets cannot be settled again by a later request.
  Json stage = mine["stage"];
  mine.Set("day", -1).Set("stage", JsonObject{});
  Json* draw = DrawOf(call, day);
  if (!draw || stage.Members().empty()) return;

  const std::vector<int> winning = Split((*draw)["winBall"].AsString());
  const Coins jackpot = static_cast<Coins>((*draw)["jackpot"].AsInt());
  JsonArray tickets;
  Coins total = 0;
  for (const auto& [slot, numbersText] : stage.Members()) {
    const std::vector<int> numbers = Split(numbersText.AsString());
    std::vector<int> hits;
    for (const int number : numbers) {
      if (std::ranges::find(winning, number) != winning.end()) hits.push_back(number);
    }
    const int matches = static_cast<int>(hits.size());
    // Three matches give kPrizes[0], which is 5,000, and five give kPrizes[2], which is 1,000,000.
    // Six give the jackpot, and two or fewer give nothing.
    const Coins coins = matches == kNumbers        ? jackpot
                        : matches >= kLeastMatches ? kPrizes[matches - kLeastMatches]
                                                   : 0;
    total += coins;
    Json ticket = JsonObject{{"success", coins > 0}, {"entryBall", numbersText}};
    if (coins > 0) ticket.Set("coins", coins).Set("successBall", Join(hits));
    tickets.push_back(std::move(ticket));
    if (matches == kNumbers && !draw->Has("winner")) {
      draw->Set("winner", JsonObject{{"coins", jackpot},
                                     {"userID", "me"},
                                     {"name", "You"},
                                     {"avatarID", "0"},
                                     {"picture", ""}});
      if (day + 1 == Today(call)) Lottery(call).Set("carry", kSeedJackpot);
    }
  }

  JsonArray winners;
  if (total > 0) {
    winners.push_back(JsonObject{
        {"coins", total}, {"userID", "me"}, {"name", "You"}, {"avatarID", "0"}, {"picture", ""}});
  }
  // Others won too, each under a name of their own.
  size_t nth = call.chance.Below(std::size(kWinnerNames));
  // The running index replaces the name that MadeUpWinner chose by chance. Four steps through
  // seven names cannot meet the same one twice.
  for (const Coins coins : {kPrizes[2], kPrizes[1], kPrizes[1], kPrizes[0]}) {
    winners.push_back(MadeUpWinner(call, coins));
    winners.back().Set("name", kWinnerNames[nth++ % std::size(kWinnerNames)]);
  }
  std::ranges::sort(winners, [](const Json& a, const Json& b) {
    return a["coins"].AsInt() > b["coins"].AsInt();
  });
  const Json round = JsonObject{{"progressive", jackpot},
                                {"winBall", (*draw)["winBall"]},
                                {"status", draw->Has("winner") ? kWin : kCarryOver},
                                {"winUserList", winners},
                                {"stage", tickets}};
  Json result = JsonObject{{"prevRound", round}};
  // The prizes of all tickets go into the inbox as one sum, and the result carries the entry's id
  // for the client.
  if (total > 0) result.Set("inbox", AwardCoins(call, "Your lucky ball prize", total, "luckyball"));
  mine.Set("result", result);
}

void Settle(Call& call) {
  // Comes first, because SettleTickets looks up the draw of a day that may only just have ended.
  CloseDays(call);
  SettleTickets(call);
}

// True from second 85,800 of the day, which is 23:50.
bool IsClosed(const Call& call) { return SecondsIntoDay(call) >= kDay - kClosedSeconds; }

JsonObject RewardInfo() {
  // The keys are the matched numbers less two, from "1" for three to "4" for six. The jackpot is
  // given here as its seed, while "progressive" has the current amount.
  return {{"1", kPrizes[0]}, {"2", kPrizes[1]}, {"3", kPrizes[2]}, {"4", kSeedJackpot}};
}

JsonArray RoundInfo(Call& call) {
  JsonArray rounds;
  for (const Json& draw : Lottery(call)["draws"].Items()) {
    Json round = JsonObject{{"date", DateOf(draw["day"].AsInt())}, {"winBall", draw["winBall"]}};
    if (draw.Has("winner")) round.Set("winUserInfo", draw["winner"]);
    rounds.push_back(std::move(round));
  }
  return rounds;
}

Json TodaysTickets(Call& call) {
  const Json& mine = Mine(call);
  // Tickets count only on the day they were entered for; on another day the stage is shown as
  // empty.
  return mine["day"].AsInt() == Today(call) ? mine["stage"] : Json(JsonObject{});
}

void Query(Call& call) {
  Settle(call);
  // Returns before the result is read, so a waiting result is kept for a query made while the draw
  // is open.
  if (IsClosed(call)) {
    call.answer.Set("popupStatus", kClosed);
    return;
  }
  call.answer.Set("popupStatus", kNormal)
      .Set("progressive", Jackpot(call))
      .Set("remainSeconds", kDay - kClosedSeconds - SecondsIntoDay(call))
      .Set("claimable", false)
      .Set("roundInfo", RoundInfo(call))
      .Set("rewardInfo", RewardInfo())
      .Set("stage", TodaysTickets(call));
  Json& mine = Mine(call);
  if (mine.Has("result")) {
    // The members of the result go straight into the answer, and erasing it afterwards makes sure
    // it is shown once. The prize itself was put in the inbox when the tickets were settled.
    for (const auto& [key, value] : mine["result"].Members()) call.answer.Set(key, value);
    mine.Erase("result");
  }
}

void SetStage(Call& call) {
  // Must come before the new tickets: it turns those of an earlier day into a result before the
  // stage is started afresh below.
  Settle(call);
  if (IsClosed(call)) Refuse(ErrorCode::InvalidRequest, "Today's draw is closed.");
  const Json& stage = call.body["stage"];
  if (!stage.IsObject() || stage.Members().empty()) {
    Refuse(ErrorCode::InvalidRequest, "There are no tickets.");
  }
  Json& mine = Mine(call);
  // The first tickets of a day begin with an empty stage, and later requests on that day add to
  // it.
  if (mine["day"].AsInt() != Today(call)) mine.Set("day", Today(call)).Set("stage", JsonObject{});
  Json& entered = mine.Edit("stage");
  int count = 0;
  for (const auto& [slot, numbersText] : stage.Members()) {
    int number = 0;
    const auto [end, error] = std::from_chars(slot.data(), slot.data() + slot.size(), number);
    if (error != std::errc() || end != slot.data() + slot.size() || number < 1 || number > kSlots) {
      Refuse(ErrorCode::InvalidRequest, "There is no such ticket.");
    }
    if (entered.Has(slot)) Refuse(ErrorCode::InvalidRequest, "That ticket is entered already.");
    std::vector<int> numbers = Split(numbersText.AsString());
    if (!IsTicket(numbers))
      Refuse(ErrorCode::InvalidRequest, "A ticket has six numbers from 1 to 40.");
    // Sorted before storing, so that a ticket reads in the same order as the numbers drawn.
    std::ranges::sort(numbers);
    entered.Set(slot, Join(numbers));
    ++count;
  }
  // In slot order, as the client lists them.
  std::ranges::sort(entered.EditMembers(), {}, &std::pair<std::string, Json>::first);
  // Pays for the tickets of this request only: two cost 2,000 gems, whatever was entered earlier
  // in the day.
  call.player.Debit("lucky ball", {.gems = count * kTicketGems});
  // Each ticket adds 50,000 to the jackpot, so the count has to be updated before the answer reads
  // the amount.
  Lottery(call).Set("tickets", Lottery(call)["tickets"].AsInt() + count);
  call.answer.Set("stage", entered)
      .Set("progressive", Jackpot(call))
      .Set("usergem", call.player.GetBalance().gems);
}

void Progressive(Call& call) {
  // Without this, the first request of a new day would still add up the carry and tickets of the
  // day before.
  Settle(call);
  call.answer.Set("progressive", Jackpot(call));
}

}  // namespace

void SetNextLuckyBallDraw(Call& call, std::vector<int> numbers) {
  // The numbers are not checked until Draw reads them. They wait in the shared state, and so hold
  // for all players; a second call before the draw replaces them.
  Lottery(call).Set("next", Join(numbers));
}

LUMORA_SANDBOX_FEATURE(LuckyBall) {
  features.Serve("bonus/luckyball", "query", Query);
  features.Serve("bonus/luckyball", "setStage", SetStage);
  features.Serve("bonus/luckyball", "progressive", Progressive);
}

}  // namespace lumora::sandbox
