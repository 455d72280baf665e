/*
 * Turns the lottery's JSON answers into the state that the views read. A query goes from SetData
 * to ApplyQuery, and an accepted entry goes through SetStageData; both use ReadTickets for the
 * slots. Each works on a copy and moves it over the model only after the reading is done, so a
 * MalformedAnswer thrown deep inside a constructor leaves no half-read model. Init has to run
 * before a query, because ApplyQuery does not clear the tickets itself.
 */
#include "features/minigames/lucky_ball/lucky_ball_model.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include "app/net/user/user.h"
#include "framework/json/json_wrapper.h"

namespace lumora {

using namespace JsonWrapper;

namespace {

constexpr int kSlots = 5;
constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The answer breaks what the server promises.
struct MalformedAnswer : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The whole text must be one number. from_chars stops at the first character it cannot use, so
// "12a" is caught by comparing the end, and it skips no spaces, so " 7" fails with an error. A
// value too large for an int throws as well.
int ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw MalformedAnswer(std::string(text));
  }
  return value;
}

// Empty text means that there are no numbers. It must not reach SplitNumbers, which throws for an
// empty piece.
std::optional<std::vector<int>> NumbersOf(const Json& owner, std::string_view key) {
  const std::string text = GetString(owner, key);
  if (text.empty()) return std::nullopt;
  return LuckyBallModel::SplitNumbers(text);
}

struct DayAndYear {
  std::string day;
  std::string year;
};

// "2026-12-05 00:00:00", or with a "T".
DayAndYear ReadDate(const std::string& text) {
  // Each part is read from one past the dash that ended the part before, and the end of the text
  // is tested before the dash is looked at. "2026-12-05 00:00:00" gives "Dec 5" and "2026": the
  // day stops at the space, so the time is ignored. Text that does not fit gives two empty strings
  // and does not throw.
  int year = 0;
  int month = 0;
  int day = 0;
  const char* const end = text.data() + text.size();
  const auto [afterYear, e1] = std::from_chars(text.data(), end, year);
  if (e1 != std::errc() || afterYear == end || *afterYear != '-') return {};
  const auto [afterMonth, e2] = std::from_chars(afterYear + 1, end, month);
  if (e2 != std::errc() || afterMonth == end || *afterMonth != '-') return {};
  const auto [afterDay, e3] = std::from_chars(afterMonth + 1, end, day);
  if (e3 != std::errc() || month < 1 || month > 12 || day < 1 || day > 31) return {};
  // The names count from 0, so month 12 takes entry 11. The range check above keeps the index
  // inside the array.
  return {std::string(kMonths[month - 1]) + " " + std::to_string(day), std::to_string(year)};
}

}  // namespace

std::vector<int> LuckyBallModel::SplitNumbers(const std::string& text) {
  std::vector<int> numbers;
  std::string_view rest = text;
  while (true) {
    const size_t comma = rest.find(',');
    // Without a comma the length is npos, and substr takes all that is left, which is the last
    // number. "3,7," ends in an empty piece and so throws.
    numbers.push_back(ParseInt(rest.substr(0, comma)));
    if (comma == std::string_view::npos) return numbers;
    rest.remove_prefix(comma + 1);
  }
}

LuckyBallModel::UserWinInfo::UserWinInfo(const Json& winner)
    : WinCoins(GetULong(winner, "coins")),
      UserID(GetString(winner, "userID")),
      Name(GetString(winner, "name")),
      AvatarID(GetString(winner, "avatarID")),
      Picture(GetString(winner, "picture")) {}

LuckyBallModel::PrevRoundsInfo::PrevRoundsInfo(const Json& round)
    : Numbers(NumbersOf(round, "winBall")) {
  DayAndYear date = ReadDate(GetString(round, "date"));
  Day = std::move(date.day);
  Year = std::move(date.year);
  // IsCarryOver tests only whether this was set.
  if (round.Has("winUserInfo")) UserInfo.emplace(round["winUserInfo"]);
}

LuckyBallModel::MyTicketInfo::MyTicketInfo(const Json& ticket)
    : isSuccess(GetBoolean(ticket, "success")),
      EntryBallNumbers(NumbersOf(ticket, "entryBall").value_or(std::vector<int>{})) {
  // A losing ticket keeps zero coins and no SuccessBallNumbers, whatever the answer holds for
  // them.
  if (!isSuccess) return;
  Coins = GetULong(ticket, "coins");
  SuccessBallNumbers = NumbersOf(ticket, "successBall");
}

LuckyBallModel::TommorowRoundInfo::TommorowRoundInfo(const Json& round)
    : ProgressivePrize(GetULong(round, "progressive")),
      WinNumbers(NumbersOf(round, "winBall").value_or(std::vector<int>{})),
      ResultStatus(static_cast<PrevRoundsStatus>(GetInt(round, "status"))) {
  if (round.Has("winUserList")) {
    // Set before the loop, so that an empty list of winners differs from an absent one.
    WinUserOrderList.emplace();
    for (const Json& winner : round["winUserList"].Items()) WinUserOrderList->emplace_back(winner);
  }
  for (const Json& ticket : round["stage"].Items()) PrevMyTicketList.emplace_back(ticket);
}

// The jackpot, the seconds, the reward and the prizes stay as they were until an answer overwrites
// them.
void LuckyBallModel::Init() {
  PrevRoundInfoList.clear();
  CurrentMyTicketDic.clear();
  TommorowRoundInfos.reset();
}

bool LuckyBallModel::SetData(const Json& answer) {
  if (answer.IsNull()) return true;
  LuckyBallModel next = *this;
  try {
    next.ApplyQuery(answer);
  } catch (const MalformedAnswer&) {
    return false;
  }
  *this = std::move(next);
  return true;
}

void LuckyBallModel::ApplyQuery(const Json& answer) {
  ProgressivePrize = GetULong(answer, "progressive");
  RemainedSeconds = GetInt(answer, "remainSeconds");
  _claimable = GetBoolean(answer, "claimable");

  // An answer without draws keeps the ones already read.
  if (answer.Has("roundInfo")) {
    PrevRoundInfoList.clear();
    for (const Json& round : answer["roundInfo"].Items()) PrevRoundInfoList.emplace_back(round);
  }

  if (answer.Has("prevRound")) {
    // The result's date is that of the answer's latest draw.
    if (answer["roundInfo"].Items().empty()) throw MalformedAnswer("a result without its draw");
    // The front() calls below need a draw. The check above found one in this answer, and the list
    // has just been rebuilt from it.
    TommorowRoundInfos.emplace(answer["prevRound"]);
    TommorowRoundInfos->Day = PrevRoundInfoList.front().Day;
    TommorowRoundInfos->Year = PrevRoundInfoList.front().Year;
    // A result without a reward has none, whatever the last one had.
    TommorowRoundInboxInfo.reset();
    if (const Json& inbox = answer["inbox"]; inbox.IsObject()) {
      TommorowRoundInboxInfo =
          InboxInfo{.Coins = GetULong(inbox, "coins"), .InboxID = GetInt(inbox, "inboxID")};
    }
  } else {
    TommorowRoundInfos.reset();
  }

  if (answer.Has("stage")) ReadTickets(answer["stage"]);

  if (answer.Has("rewardInfo")) {
    const Json& prizes = answer["rewardInfo"];
    Paytables.emplace();
    // The number of entries is the highest key tried. With keys "1" to "3" the list holds the
    // prizes of 3, 2 and 1, in that order.
    for (int key = static_cast<int>(prizes.Size()); key >= 1; --key) {
      const std::string name = std::to_string(key);
      if (prizes.Has(name)) Paytables->push_back(GetInt(prizes, name));
    }
  }
}

void LuckyBallModel::ReadTickets(const Json& stage) {
  for (int slot = 1; slot <= kSlots; ++slot) {
    const std::string key = std::to_string(slot);
    // A slot that the answer lacks keeps its ticket, so the map is emptied beforehand: by Init for
    // a query, and by SetStageData for an entry.
    if (stage.Has(key)) CurrentMyTicketDic[slot] = SplitNumbers(GetString(stage, key));
  }
}

bool LuckyBallModel::SetStageData(const Json& answer) {
  if (answer.IsNull()) return true;
  LuckyBallModel next = *this;
  try {
    next.ProgressivePrize = GetULong(answer, "progressive");
    if (answer.Has("stage")) {
      next.CurrentMyTicketDic.clear();
      next.ReadTickets(answer["stage"]);
    }
  } catch (const MalformedAnswer&) {
    return false;
  }
  // Reached only once the tickets have parsed, so an unreadable answer changes neither the model
  // nor the player's gems.
  next.UserGem = GetInt(answer, "usergem");
  *this = std::move(next);
  User::Me().Gem.Set(UserGem);
  return true;
}

void LuckyBallModel::UpdateProgressive(const Json& answer) {
  ProgressivePrize = GetULong(answer, "progressive");
}

}  // namespace lumora
