/*
 * Deals the answers of one player at one game and books the coins. Building a Table restores the
 * open run from the player's state; StartRun takes the bet, ContinueRun takes none, and both go
 * through Deal, which plays one answer, credits what is due, stamps it and saves the run again.
 * Paid answers are also listed as voidable, so that a later report of unused ones can undo their
 * bets and wins through Void.
 */
#include "sandbox/slots/table.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "sandbox/core/features.h"
#include "sandbox/core/json_tools.h"
#include "sandbox/slots/catalogue.h"
#include "sandbox/slots/gifted_game.h"
#include "sandbox/slots/round_choice.h"

namespace lumora::sandbox {
namespace {

const Game& FindGame(Call& call, int64_t kind) {
  const Game* game = std::in_range<int>(kind) ? call.games.Find(static_cast<int>(kind)) : nullptr;
  if (!game) Refuse(ErrorCode::InvalidId, "There is no such game.");
  return *game;
}

// For debts that the player has already run up on screen, and that must not fail the request.
void TakeWhatThereIs(Player& player, std::string_view reason, Coins coins) {
  // With 300 coins left, a debt of 500 takes 300 and the rest is let go.
  player.Debit(reason, {std::min(coins, player.GetBalance().coins)});
}

}  // namespace

// Members are initialised in the order they are declared: an unknown kind is refused before the
// table's state is looked up, and the run is restored from that state.
Table::Table(Call& call, int64_t kind)
    : m_call(call),
      m_game(FindGame(call, kind)),
      m_state(call.player.State(fmt::format("table/{}", kind))),
      m_run(Run::Restore(m_game, m_state["run"])) {}

Coins Table::CheckedBet(int64_t lineBet) const {
  // Only the last bet range counts, so a bet found solely in an earlier one is refused.
  const std::vector<Coins> offered = m_game.BetRanges().back().lineBets;
  if (std::find(offered.begin(), offered.end(), static_cast<Coins>(lineBet)) == offered.end()) {
    Refuse(ErrorCode::InvalidRequest, "This game has no such bet.");
  }
  return lineBet;
}

Json Table::Display(Coins lineBet) {
  Json display =
      JsonObject{{"kind", m_game.kind}, {"bet", lineBet}, {"gauge", m_state["gauge"].AsInt()}};
  if (!m_game.jackpots.empty()) {
    display.Set("progn", m_game.jackpots.size()).Set("progs", m_game.JackpotsAt(lineBet));
  }
  return display;
}

void Table::StartRun(const Round& round, Coins lineBet, Stake stake) {
  if (m_run) Refuse(ErrorCode::InvalidRequest, "An unfinished run must be played first.");
  // The client asks for a spin only when it has played all it was sent.
  if (stake != Stake::PaidAhead) m_state.Erase("voidable");
  const Coins paid = stake == Stake::Gifted ? 0 : m_game.TotalBet(lineBet);
  m_call.player.Debit("bet", {paid});
  m_run.emplace(m_game, round, lineBet);
  Deal(paid, stake == Stake::PaidAhead);
}

void Table::ContinueRun() {
  if (!m_run || m_run->AwaitsChoice()) Refuse(ErrorCode::InvalidRequest, "No spin is owed.");
  m_state.Erase("voidable");
  Deal(0, false);
}

void Table::DropRun() {
  if (!m_run) return;
  m_run.reset();
  // The saved copy has to go too, or the next request would restore the run.
  m_state.Erase("run");
  if (auto record = LastDealtRound(m_call.player); record && record->kind == m_game.kind) {
    record->state = DealtRound::State::Dropped;
    SetLastDealtRound(m_call.player, *record);
  }
}

void Table::Deal(Coins paid, bool sentAhead) {
  Run::Answer answer;
  try {
    answer = m_run->Play(m_call.chance);
  } catch (const std::runtime_error& failure) {
    throw std::runtime_error(fmt::format("game {}, round \"{}\", answer {}: {}", m_game.kind,
                                         m_run->GetRound().name, m_run->Answers(), failure.what()));
  }
  if (answer.gauge) m_state.Set("gauge", *answer.gauge);
  // While a gift is being played, its wins gather there and not in the balance.
  if (GiftedGame gift(m_call); gift.IsPlaying(m_game.kind)) {
    gift.AddWin(answer.due, m_run->IsOver());
  } else {
    m_call.player.Credit("win", {answer.due});
  }

  const uint64_t ts = NextTimeStamp(sentAhead);
  const std::string uuid = std::to_string(ts);
  // A game may tell a spin's answer from a next one by the request it names.
  const Json stamped = Display(m_run->LineBet())
                           .Set("ret", 1)
                           .Set("ts", ts)
                           .Set("uuid", uuid)
                           .Set("proto", m_call.proto);
  m_call.answer.Set("gameServer", Merged(stamped, answer.result));
  if (paid > 0) {
    m_state.Edit("voidable").Push(JsonObject{{"uuid", uuid}, {"bet", paid}, {"win", answer.due}});
  }

  // These values are copied out now because the run may be reset below; the hooks come last, when
  // the state is already saved.
  const Spin spin{.kind = m_game.kind,
                  .totalBet = m_game.TotalBet(m_run->LineBet()),
                  .paid = paid,
                  .win = answer.win,
                  .isFreeSpin = answer.isFreeSpin,
                  .startsFreeSpins = answer.startsFreeSpins,
                  .sentAhead = sentAhead};
  if (&m_run->GetRound() != &m_game.plain) Record(answer);
  if (m_run->IsOver()) m_run.reset();
  m_state.Set("run", m_run ? m_run->Save() : Json());
  m_call.features.RunSpinHooks(m_call, spin);
}

void Table::Record(const Run::Answer& answer) {
  DealtRound record{.kind = m_game.kind, .name = m_run->GetRound().name};
  const std::optional<DealtRound> last = LastDealtRound(m_call.player);
  // The first answer of a run starts a new list of sights; later ones append to those of the
  // record, if it belongs to the same game.
  if (m_run->Answers() > 1 && last && last->kind == record.kind) record.sights = last->sights;
  record.sights.insert(record.sights.end(), answer.sights.begin(), answer.sights.end());
  record.answers = m_run->Answers();
  record.winBox = answer.winBox;
  record.choices = m_run->Choices();
  record.awaitsChoice = m_run->AwaitsChoice();
  if (m_run->IsOver()) record.state = DealtRound::State::Finished;
  SetLastDealtRound(m_call.player, record);
}

// The client raises the stamps of the spins sent ahead by one, so each of those takes up two.
uint64_t Table::NextTimeStamp(bool sentAhead) {
  // If the clock shows 990 and the last stamp was 1000, the stamp is 1001. Sent ahead, it stores
  // 1002, so the next is at least 1003.
  const int64_t ts = std::max(m_call.nowMs, m_state["lastTs"].AsInt() + 1);
  m_state.Set("lastTs", sentAhead ? ts + 1 : ts);
  return ts;
}

void Table::SettleReports() {
  if (m_call.body.Has("unused_uuid")) Void(m_call.Text("unused_uuid"));
  if (m_call.body.Has("predefined_cnt")) {
    const int64_t count = m_call.Number("predefined_cnt");
    // The count is bounded before it is multiplied: 3 spins at a total bet of 200 take 600 coins,
    // or what the balance still holds.
    if (count < 0 || count > m_call.settings.predefinedSpins) {
      Refuse(ErrorCode::InvalidRequest, "That many predefined spins were never handed out.");
    }
    const Coins totalBet = m_game.TotalBet(CheckedBet(m_call.Number("predefined_bet")));
    TakeWhatThereIs(m_call.player, "predefined spins", count * totalBet);
  }
}

// Undoes the named spin and those listed after it: of A, B and C, naming B voids B and C. An
// unknown uuid changes nothing, and as the list is erased afterwards, a repeated report is not
// booked twice.
void Table::Void(const std::string& firstUuid) {
  const JsonArray issued = m_state["voidable"].Items();
  auto spin = std::find_if(issued.begin(), issued.end(), [&firstUuid](const Json& candidate) {
    return candidate["uuid"].AsString() == firstUuid;
  });
  if (spin == issued.end()) return;
  for (; spin != issued.end(); ++spin) {
    // The bet goes back before the win is taken, so that it can help to cover it: with 50 coins, a
    // bet of 100 and a win of 250, 150 are taken.
    m_call.player.Credit("bet voided", {static_cast<Coins>((*spin)["bet"].AsInt())});
    TakeWhatThereIs(m_call.player, "win voided", (*spin)["win"].AsInt());
  }
  m_state.Erase("voidable");
  // An answer that came late may have started a round that the player never saw.
  DropRun();
}

}  // namespace lumora::sandbox
