/*
 * Carries a gift of free spins from the inbox through play to its payout. The gift lives in the
 * player's state, so each short-lived GiftedGame object works on the same record: claiming writes
 * it, beginning marks it as playing, each spin is counted and its win added, and closing pays the
 * total and clears it.
 */
#include "sandbox/slots/gifted_game.h"

#include <fmt/format.h>

#include "sandbox/core/features.h"
#include "sandbox/core/json_tools.h"
#include "sandbox/features/inbox.h"

namespace lumora::sandbox {
namespace {

constexpr char kCategory[] = "freegame";

}  // namespace

// The claim handler below reads the kind and the number of spins back from slotID and count.
int GiveFreeGame(Call& call, int kind, int spins) {
  return PutInInbox(call, {.category = kCategory,
                           .content = fmt::format("{} free spins for you!", spins),
                           .reward = {.count = spins, .slotID = kind}});
}

GiftedGame::GiftedGame(Call& call) : m_call(call), m_gift(call.player.State("giftedGame")) {}

void GiftedGame::Claim(int inboxId, int kind, int spins) {
  // An earlier gift must be settled before its record is overwritten, or its wins and remaining
  // spins would be lost.
  Close();
  m_gift = JsonObject{{"inboxID", inboxId}, {"kind", kind}, {"spins", spins}};
}

void GiftedGame::Begin(int64_t inboxId, int kind) {
  Check(inboxId, kind);
  m_gift.Set("playing", true);
}

bool GiftedGame::IsPlaying(int kind) const {
  return m_gift["playing"].AsBool() && m_gift["kind"].AsInt() == kind;
}

// The spin is counted before its win is known, so SpinsLeft is already 0 while the last spin's run
// goes on.
void GiftedGame::TakeSpin(int64_t inboxId, int kind) {
  Check(inboxId, kind);
  if (!IsPlaying(kind) || SpinsLeft() <= 0) Refuse(ErrorCode::InvalidRequest, "No spin is left.");
  m_gift.Set("played", m_gift["played"].AsInt() + 1);
}

void GiftedGame::AddWin(Coins win, bool runIsOver) {
  m_gift.Set("won", m_gift["won"].AsInt() + win);
  // Both conditions are needed: the last spin may start a run whose later wins still belong to the
  // gift.
  if (runIsOver && SpinsLeft() <= 0) Close();
}

Json GiftedGame::Progress() const {
  return JsonObject{{"count", m_gift["played"].AsInt()}, {"totalcount", m_gift["spins"]}};
}

// Unlike Close, this credits nothing and returns no spins.
void GiftedGame::GiveUp() { m_gift = Json(); }

void GiftedGame::Close() {
  m_call.player.Credit("gifted game", {static_cast<Coins>(m_gift["won"].AsInt())});
  // With 4 of 10 spins played, the wins so far are credited and a new entry with 6 spins goes to
  // the inbox. The record is cleared last because both steps read it.
  if (SpinsLeft() > 0) {
    GiveFreeGame(m_call, IntOf(m_gift["kind"]), static_cast<int>(SpinsLeft()));
  }
  m_gift = Json();
}

int64_t GiftedGame::SpinsLeft() const { return m_gift["spins"].AsInt() - m_gift["played"].AsInt(); }

void GiftedGame::Check(int64_t inboxId, int kind) const {
  if (m_gift.IsNull() || m_gift["inboxID"].AsInt() != inboxId || m_gift["kind"].AsInt() != kind) {
    Refuse(ErrorCode::InvalidId, "There is no such gift.");
  }
}

LUMORA_SANDBOX_FEATURE(GiftedGames) {
  features.OnClaim(kCategory, [](Call& call, int inboxId, const InboxEntry& entry) {
    GiftedGame(call).Claim(inboxId, entry.reward.slotID, entry.reward.count);
  });
  // Runs whether or not there is a gift, so Close has to cope with an empty record.
  features.OnLogin([](Call& call) { GiftedGame(call).Close(); });
}

}  // namespace lumora::sandbox
