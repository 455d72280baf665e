#include "slot/engine/model/slot_model.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "framework/json/json_wrapper.h"
#include "slot/engine/model/slot_util.h"

namespace lumora {
namespace {

// Unlike the tolerant readers, this refuses a number that is sent as text.
std::optional<int> StrictInt(const Json& value) {
  if (!value.IsInteger() || !std::in_range<int>(value.AsInt())) return std::nullopt;
  return static_cast<int>(value.AsInt());
}

// The largest whole number that every reader of JSON takes exactly. A game's own number beyond it
// can only be damage.
constexpr int64_t kLargestExtra = (int64_t{1} << 53) - 1;
constexpr int64_t kLargestCount = std::numeric_limits<int>::max();

// A whole number, sent as a number or as text, within `lowest` and `highest`.
bool IsWholeWithin(const Json& value, int64_t lowest, int64_t highest) {
  int64_t number = 0;
  if (value.IsInteger()) {
    number = value.AsInt();
  } else if (value.IsString()) {
    const std::string& text = value.AsString();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  } else {
    return false;
  }
  return number >= lowest && number <= highest;
}

// Coins are unsigned 64-bit. A negative number can only be damage, and the document keeps
// integers signed, so one sent as a number reaches 2^63 - 1; one sent as text reaches 2^64 - 1.
bool IsAmount(const Json& value) {
  if (value.IsInteger()) return value.AsInt() >= 0;
  if (!value.IsString() || value.AsString().empty()) return false;
  const std::string& text = value.AsString();
  uint64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}
bool IsCount(const Json& value) { return IsWholeWithin(value, 0, kLargestCount); }
bool IsInt(const Json& value) {
  return IsWholeWithin(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// Absent, or as `rule` wants it.
bool IsAbsentOr(const Json& holder, std::string_view key, bool (*rule)(const Json&)) {
  return !holder.Has(key) || rule(holder[key]);
}

bool IsListOf(const Json& value, bool (*rule)(const Json&)) {
  return value.IsArray() && std::ranges::all_of(value.Items(), rule);
}

bool IsPay(const Json& pay) {
  const auto isMask = [](const Json& mask) {
    return IsWholeWithin(mask, std::numeric_limits<int64_t>::min(),
                         std::numeric_limits<int64_t>::max());
  };
  return pay.IsObject() && IsAmount(pay["pay"]) && IsInt(pay["line"]) &&
         IsAbsentOr(pay, "pos", isMask) && IsAbsentOr(pay, "ori", IsAmount) &&
         IsAbsentOr(pay, "prog", IsAmount) &&
         std::ranges::all_of(
             std::initializer_list<std::string_view>{"freegame", "mul", "bucks", "jackpot"},
             [&](std::string_view key) { return IsAbsentOr(pay, key, IsInt); });
}

// What every spin answer carries, each value where a game can use it. An answer that lacks one, or
// carries it mistyped or out of range, was damaged on its way: reading it anyway would stage a
// spin that the server did not deal, or pay what it did not pay.
bool IsSoundSpinAnswer(const Json& answer) {
  constexpr std::string_view kCounters[] = {"freekind", "freespin", "freeindx", "respin"};
  constexpr std::string_view kNumbers[] = {"respin_main", "respin_freegame", "reflag",   "gauge",
                                           "fivekind",    "jackpot",         "betcount", "progn"};
  const auto isExtra = [](const Json& extra) {
    return IsWholeWithin(extra, -kLargestExtra, kLargestExtra);
  };
  return IsWholeWithin(answer["freegame"], 0, BaseSlotModel::FreegameType::CHOICE) &&
         std::ranges::all_of(kCounters, [&](auto key) { return IsCount(answer[key]); }) &&
         std::ranges::all_of(kNumbers, [&](auto key) { return IsAbsentOr(answer, key, IsInt); }) &&
         IsAmount(answer["bet"]) && IsAmount(answer["totwin"]) &&
         IsAbsentOr(answer, "coin", IsAmount) && IsListOf(answer["pays"], IsPay) &&
         (!answer.Has("progs") || IsListOf(answer["progs"], IsAmount)) &&
         (!answer.Has("extras") || IsListOf(answer["extras"], isExtra));
}

// An enter answer tells of a run only where one is unfinished, so each of these may be absent; one
// that is there must be usable, or the run would be resumed at a moment, or with a total, that the
// server never gave.
bool IsSoundEnterAnswer(const Json& answer) {
  constexpr std::string_view kCounters[] = {"freekind", "freespin",    "freeindx",
                                            "respin",   "respin_main", "respin_freegame"};
  const auto isFreeGame = [](const Json& value) {
    return IsWholeWithin(value, 0, BaseSlotModel::FreegameType::CHOICE);
  };
  const auto isExtra = [](const Json& extra) {
    return IsWholeWithin(extra, -kLargestExtra, kLargestExtra);
  };
  return IsAbsentOr(answer, "freegame", isFreeGame) &&
         std::ranges::all_of(kCounters,
                             [&](auto key) { return IsAbsentOr(answer, key, IsCount); }) &&
         IsAbsentOr(answer, "totwin", IsAmount) &&
         (!answer.Has("extras") || IsListOf(answer["extras"], isExtra));
}

// Leaves `extras` as it is when the answer has none.
void ReadExtras(const Json& answer, Extras& extras) {
  Extras read;
  for (const Json& each : answer["extras"].Items()) read.push_back(JsonWrapper::GetLong(each));
  if (read) extras = read;
}

SharedList<Coins> ReadAmounts(const Json& array) {
  auto amounts = SharedList<Coins>::OfSize(0);
  for (const Json& each : array.Items()) amounts.push_back(JsonWrapper::GetULong(each));
  return amounts;
}

void AddRow(RowsByReel& rows, SymbolCoord cell, int reelCount) {
  if (!rows) rows = RowsByReel::OfSize(reelCount);
  rows[cell.col].push_back(cell.row);
}

// A cell belongs to the first pay that names it, so one that a scatter named first stays out of
// the paylines' list.
void CollectHitCells(SpinResult& result, int reelCount) {
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    for (const SymbolCoord cell : CellsOf(pay.reelPositionList)) {
      const RowsByReel& named = result.hitReelIndexList;
      if (named && std::ranges::count(named[cell.col], cell.row) > 0) continue;
      AddRow(result.hitReelIndexList, cell, reelCount);
      if (pay.IsOnPayline()) AddRow(result.hitReelIndexListExceptNotExistLine, cell, reelCount);
    }
  }
}

}  // namespace

bool SlotModel::ParseEnterData(const Json& answer) {
  if (answer.IsNull() || !IsSoundEnterAnswer(answer)) return false;
  if (!ReadPaylines(answer)) return false;
  // The total bet is the line bet times this, so there is no playing without one, nor with more
  // than the board has lines or ways: no bet could then be afforded.
  if (!IsWholeWithin(answer["payline"], 1, MostPaylines())) return false;
  paylineCount = JsonWrapper::GetInt(answer, "payline");

  // The ranges before a malformed one will do, but there is no playing without any bet.
  ParseBetInfo(answer);
  if (std::ranges::all_of(betRanges, [](const BetRange& range) { return range.bets.empty(); })) {
    return false;
  }

  freeGame.Set(JsonWrapper::GetInt(answer, "freegame"));
  freekind.Set(JsonWrapper::GetInt(answer, "freekind"));
  freeSpins.Set(JsonWrapper::GetInt(answer, "freespin"));
  freeSpinCount.Set(JsonWrapper::GetInt(answer, "freeindx"));
  reflag = JsonWrapper::GetInt(answer, "reflag") > 0;
  ReadRespinCounts(answer);
  isFreeSpin.Set(freeGame.Get() == FreegameType::FREESPIN);
  totalFreespinWinCoin.Set(JsonWrapper::GetULong(answer, "totwin"));
  ReadExtras(answer, enterExtras);
  UpdateFreeGameState();
  return true;
}

bool SlotModel::ParseBetInfo(const Json& answer) {
  if (answer.IsNull()) return false;
  betRanges.clear();
  if (!answer["betrange"].IsArray()) return false;
  for (const Json& range : answer["betrange"].Items()) {
    if (!range["bets"].IsArray()) return false;
    betRanges.push_back({.minLevel = JsonWrapper::GetInt(range, "minLevel"),
                         .unlockLevel = JsonWrapper::GetInt(range, "unlockLevel"),
                         .bets = ReadAmounts(range["bets"]),
                         .betIndex = JsonWrapper::GetInt(range, "betIndex")});
  }
  return true;
}

bool SlotModel::ParseBetData(const Json& answer) {
  if (answer.IsNull() || JsonWrapper::GetInt(answer, "kind") != kind()) return false;
  if (!IsAbsentOr(answer, "bet", IsAmount) || !IsBetOnOffer(answer)) return false;
  gauge.Set(JsonWrapper::GetInt(answer, "gauge"));
  ReadLineBet(answer);
  if (Progs read; !ReadProgs(answer, read)) return false;
  ReadExtras(answer, betExtras);
  ReadVars(answer);
  return true;
}

// No spin is played at a bet above every bet on offer.
bool SlotModel::IsBetOnOffer(const Json& answer) const {
  return betList.size() == 0 ||
         JsonWrapper::GetULong(answer, "bet") <= *std::ranges::max_element(betList);
}

bool SlotModel::ParseSpinData(const Json& answer) {
  if (StrictInt(answer["kind"]) != kind() || !IsSoundSpinAnswer(answer)) return false;
  if (!IsBetOnOffer(answer)) return false;
  SpinResult result{.kind = kind(), .ts = JsonWrapper::GetULong(answer, "ts")};
  if (!ReadSymbols(answer, result)) return false;
  result.version = JsonWrapper::GetString(answer, "version");
  ReadLineBet(answer);
  if (!ReadProgs(answer, result.progs)) return false;

  result.freeGame = JsonWrapper::GetInt(answer, "freegame");
  result.freeKind = JsonWrapper::GetInt(answer, "freekind");
  result.freeSpin = JsonWrapper::GetInt(answer, "freespin");
  result.freeIndex = JsonWrapper::GetInt(answer, "freeindx");
  result.respin = JsonWrapper::GetInt(answer, "respin");
  result.reflag = JsonWrapper::GetInt(answer, "reflag") > 0;
  result.fiveKind = JsonWrapper::GetInt(answer, "fivekind");
  result.jackpot = JsonWrapper::GetInt(answer, "jackpot");

  // Subscribers run inside each set and may read the other values, so the order matters.
  m_PrevFreeGame = freeGame.Get();
  const bool respinWasPending = isRespinTrigger();
  freeGame.Set(result.freeGame);
  ReadRespinCounts(answer);
  gauge.Set(JsonWrapper::GetInt(answer, "gauge"));
  ReadMysterySymbols(answer);
  betCountOrigin = JsonWrapper::GetInt(answer, "betcount", -1);
  betCount = CalcBetCount(betCountOrigin);
  UpdateRespinState(respinWasPending);
  AdvanceFreeSpins(result);

  ReadPays(answer, result);
  CollectHitCells(result, reelColumn());
  UpdateRunTotals(result.totalWinCoin + result.totalJackpotCoin);

  ReadExtras(answer, result.extras);
  ReadVars(answer);
  result.earn = JsonWrapper::GetString(answer, "earn");
  result.coin = JsonWrapper::GetULong(answer, "coin");
  result.json = answer;
  prevSpinResult = std::exchange(spinResult, std::move(result));
  return true;
}

void SlotModel::SetPrevBetRange(int level, bool isEnter) {
  if (betRanges.empty()) return;
  // A player beyond every range keeps the bets on offer, or gets the highest if there are none yet.
  if (!prevBetRange.bets) prevBetRange = betRanges.back();
  for (auto range = betRanges.rbegin(); range != betRanges.rend(); ++range) {
    if (range->unlockLevel > level) {
      prevBetRange = *range;
    } else if (level >= MAX_UNLOCKLEVEL) {
      prevBetRange = betRanges.back();
    }
  }
  betList = prevBetRange.bets;
  betCount = CalcBetCount(-1);
  if (!isEnter) return;

  betindex.Set(betList.Has(prevBetRange.betIndex) ? prevBetRange.betIndex : 0);
  lineBet.Set(betList.Get(betindex.Get()));
  totalBet.Set(lineBet.Get() * paylineCount);
}

int SlotModel::CalcBetCount(int count) const {
  return count < 0 || count > betList.size() ? betList.size() : count;
}

Progs SlotModel::CalcProgs(const Json& array) { return ReadAmounts(array); }

void SlotModel::UpdateFreeGameState() {
  if (freeGame.Get() == FreegameType::CHOICE) {
    isFreeSpinStart.Set(true);
    isFreeSpinEnd.Set(false);
    extraFreeSpins.Set(0);
    return;
  }

  const int awarded = freeSpins.Get();
  const int played = freeSpinCount.Get();
  const bool respinHoldsRun = isRespinTrigger() && !(isRespinMain() && respinFreegame == 0);
  isFreeSpinStart.Set(awarded >= 1 && played == 0);
  isFreeSpinEnd.Set(awarded >= 1 && played == awarded && !respinHoldsRun);

  const bool grew = !isFreeSpinStart.Get() && isFreeSpin.Get() && awarded > m_PrevFreeSpins;
  isExtraFreeSpinStart.Set(grew);
  extraFreeSpins.Set(grew ? awarded - m_PrevFreeSpins : 0);
}

void SlotModel::SetDefaultLinebet() {
  const Coins budget = startUserCoin / std::max(m_DefaultBetLevel, 1);
  for (int i = 0; i < betCount; ++i) {
    if (budget >= paylineCount * betList[i]) betindex.Set(i);
  }
  lineBet.Set(betList.Get(betindex.Get(), lineBet.Get()));
}

int64_t SlotModel::MostPaylines() const {
  int64_t ways = 1;
  for (int col = 0; col < board().columns && ways < kLargestCount; ++col) ways *= board().rows;
  return std::min(std::max<int64_t>(ways, paylines.size()), kLargestCount);
}

bool SlotModel::ReadPaylines(const Json& answer) {
  if (!answer["paylines"].IsArray() || reelColumn() <= 0) return false;
  auto read = PaylineList::OfSize(0);
  for (const Json& line : answer["paylines"].Items()) {
    if (!line.IsArray()) return false;
    auto cells = SharedList<int>::OfSize(0);
    for (const Json& cell : line.Items()) {
      // A line through a cell that the board does not have cannot be drawn or paid.
      if (!IsWholeWithin(cell, 0, board().CellCount() - 1)) return false;
      cells.push_back(
          SlotUtil::ConvertPosIndex(JsonWrapper::GetInt(cell), reelColumn(), reelRow()));
    }
    read.push_back(cells);
  }
  paylines = read;
  return true;
}

bool SlotModel::ReadSymbols(const Json& answer, SpinResult& result) const {
  if (answer["syms"].Items().empty() || reelColumn() <= 0 || reelRow() <= 0) return false;
  const JsonArray& cells = answer["syms"].Items();
  const int cellCount = static_cast<int>(cells.size());
  // A short board would leave reels without a column, such as every reel of one row past its end.
  if (cellCount < reelColumn() * reelRow()) return false;
  if (boardHasOnlyItsCells && cellCount > reelColumn() * reelRow()) return false;
  result.symbols = SharedList<SharedList<int>>::OfSize(cellCount / reelRow());
  for (int i = 0; i < cellCount; ++i) {
    const std::optional<int> id = StrictInt(cells[i]);
    const int reel = i % reelColumn();
    if (!id || !result.symbols.Has(reel)) return false;
    // A board that names what the game does not have was damaged on the way.
    if (boardNamesSymbols && !DefinesBoardId(*id)) return false;
    result.symbols[reel].push_back(*id);
  }
  return true;
}

// False when the answer announces amounts and has none, or has one that is no amount.
bool SlotModel::ReadProgs(const Json& answer, Progs& read) {
  if (JsonWrapper::GetInt(answer, "progn") <= 0) return true;
  if (!answer.Has("progs") || !IsListOf(answer["progs"], IsAmount)) return false;
  read = CalcProgs(answer["progs"]);
  progs.Set(read);
  return true;
}

void SlotModel::ReadLineBet(const Json& answer) {
  const Coins bet = JsonWrapper::GetULong(answer, "bet");
  lineBet.Set(bet);
  betindex.Set(betList.IndexOf(bet));
  totalBet.Set(bet * paylineCount);
}

void SlotModel::ReadRespinCounts(const Json& answer) {
  respin = JsonWrapper::GetInt(answer, "respin");
  respinMain = JsonWrapper::GetInt(answer, "respin_main");
  respinFreegame = JsonWrapper::GetInt(answer, "respin_freegame");
  if (respin == 0) respin = respinMain != 0 ? respinMain : respinFreegame;
}

void SlotModel::ReadMysterySymbols(const Json& answer) {
  mysterySymbols.Edit().clear();
  const auto add = [this](const Json& entry) {
    if (const int64_t id = JsonWrapper::GetLong(entry); id > 0) mysterySymbols.push_back(id);
  };
  for (const Json& entry : answer["vars"].Items()) add(entry);
  for (const auto& member : answer["vars"].Members()) add(member.second);
}

void SlotModel::ReadVars(const Json& answer) {
  vars.clear();
  for (const auto& member : answer["vars"].Members()) {
    vars[member.first] = JsonWrapper::GetString(answer["vars"], member.first);
  }
}

void SlotModel::ReadPays(const Json& answer, SpinResult& result) const {
  result.paylineHitDataList = SharedList<PaylineHitInfo>::OfSize(0);
  for (const Json& entry : answer["pays"].Items()) {
    if (!entry.IsObject()) continue;
    const PaylineHitInfo pay = PaylineHitInfo::Parse(entry, board());
    result.paylineHitDataList.push_back(pay);
    result.totalEarnCoin += pay.pay;
    if (pay.IsJackpot()) {
      result.totalJackpotCoin += pay.pay;
      continue;
    }
    result.totalWinCoin += pay.pay;
    result.totalOriWinCoin += pay.oriPay;
    if (pay.IsOnPayline() || std::ranges::count(m_IncludePaylineList, pay.line) > 0) {
      result.totalWinCoinExceptNotExistLine += pay.pay;
      result.totalOriWinCoinExceptNotExistLine += pay.oriPay;
    }
  }
}

// Runs while `isFreeSpinEnd` still tells of the previous answer.
void SlotModel::UpdateRespinState(bool wasPending) {
  const bool isPending = isRespinTrigger();
  isRespinStart = !wasPending && isPending;
  isRespinEnd = wasPending && !isPending;
  isRespinContinue = isPending && isFreeSpinEnd.Get();
}

void SlotModel::AdvanceFreeSpins(const SpinResult& result) {
  // The spins that follow a choice are its award, not an addition to it.
  m_PrevFreeSpins = m_PrevFreeGame == FreegameType::CHOICE ? result.freeSpin : freeSpins.Get();
  freeSpinCount.Set(result.freeIndex);
  freekind.Set(result.freeKind);
  freeSpins.Set(result.freeSpin);
  if (isFreeSpinEnd.Get()) {
    isFreeSpinEnd.Set(false);
    isFreeSpin.Set(false);
  }
  if (!isFreeSpin.Get() && !isRespinTrigger())
    isFreeSpin.Set(result.freeGame != FreegameType::NONE);
  UpdateFreeGameState();
}

void SlotModel::UpdateRunTotals(Coins win) {
  if (isFreeSpinStart.Get()) {
    totalFreespinWinCoin.Set(win);
    return;
  }
  if (isFreeSpin.Get()) {
    totalFreespinWinCoin.Set(totalFreespinWinCoin.Get() + win);
    return;
  }
  totalFreespinWinCoin.Set(0);
  if (isRespinStart || isRespinContinue) {
    totalRespinWinCoin.Set(win);
  } else {
    totalRespinWinCoin.Set(isRespin() ? totalRespinWinCoin.Get() + win : 0);
  }
}

}  // namespace lumora
