#pragma once

#include "sandbox/core/call.h"

namespace lumora::sandbox {

// Puts free spins of a game in the inbox, and returns the entry's id.
int GiveFreeGame(Call& call, int kind, int spins);

// The gift of free spins that the player has claimed. Its wins are booked together at its end.
class GiftedGame {
 public:
  explicit GiftedGame(Call& call);

  void Claim(int inboxId, int kind, int spins);
  // Refuses unless that is the gift which was claimed.
  void Begin(int64_t inboxId, int kind);
  bool IsPlaying(int kind) const;

  // Refuses when there is no spin of that gift left.
  void TakeSpin(int64_t inboxId, int kind);
  // The gift ends with the run of its last spin.
  void AddWin(Coins win, bool runIsOver);
  // The "freegame" object of an answer.
  Json Progress() const;

  void GiveUp();
  // Books what was won. Spins that are left, because the client has lost track of the gift, go
  // back to the inbox.
  void Close();

 private:
  int64_t SpinsLeft() const;
  void Check(int64_t inboxId, int kind) const;

  Call& m_call;
  Json& m_gift;
};

}  // namespace lumora::sandbox
