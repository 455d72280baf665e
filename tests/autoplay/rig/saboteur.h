#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/coins.h"
#include "platform/base/json.h"
#include "platform/net/http_transport.h"
#include "platform/scene/random.h"
#include "sandbox/core/ledger.h"

namespace lumora::autoplay {

// Makes a share of all requests go wrong, chosen by the seed. It outlasts the client's runs.
class Saboteur {
 public:
  enum class Harm {
    None,
    RequestLost,
    ReplyLost,
    ReplyLate,
    ReplyTimedOut,  // No reply within the client's time limit, though the server acts on it.
    Http404,
    Http500,
    Http502,  // From a gateway, after the server has acted.
    Http503,
    BytesDamaged,
    BodyEmpty,
    BodyCut,
    BodyNotJson,
    // The rest are for requests in the envelope only.
    ServerError,
    ErrorWithoutCode,  // "error" without "errorCode", and the server never sees the request.
    CodeWithoutError,  // The server's answer with an "errorCode" and without an "error".
    FieldDropped,
    FieldRetyped,
    FieldShortened,
    NumberOutOfRange,  // Made negative, huge, or shifted by a step or two.
    IdUndefined,       // In place of a number, an id that no game defines.
    NumberAsText,      // "12" for 12, or the number plus 2^32 as text, such as "4294967298" for 2.
    NumberAsFraction,  // A whole number gets a half.
    ListLengthened,    // Copies of its own entries added at its end.
    EntryRepeated,     // One entry in the place of another that differs from it.
    EntriesReordered,
    SeveralFields,  // Two to four of the harms from `FieldDropped` on, in one answer.
    Count,
  };

  // `iv` is the envelope's, as bytes.
  Saboteur(uint64_t seed, double rate, std::string iv)
      : m_random(seed), m_rate(rate), m_iv(std::move(iv)) {}

  std::unique_ptr<HttpTransport> Wrap(std::unique_ptr<HttpTransport> sound);

  // Reads the server's ledger around the harmed requests that reach it, so that an answer that
  // comes back unreadable counts only where the server booked something for it. Without it, every
  // such answer counts.
  void WatchLedger(std::function<sandbox::Balance()> read) { m_readLedger = std::move(read); }

  bool IsAtWork() const { return m_rate > 0; }
  void Stop() { m_rate = 0; }
  int HarmCount() const { return m_harmCount; }
  // Whether a value inside an answer that the client could still read was changed since a whole
  // answer to a login, or to a return to the lobby, told the client its balance again: such a
  // value may have been an amount, which no client can tell from a true one.
  bool HasChangedValues() const { return m_hasChangedValues; }
  // Whether the server gave a whole answer that reached the client unreadable, and booked
  // something for it, and neither an answer to the same request again nor one that tells the
  // balance has come since: the server may have paid what the client never heard of.
  bool HasUnreadAnswers() const { return !m_unread.empty(); }
  // Whether a request that the server never saw ended in a failure for the client, and neither an
  // answer to the same request again nor one that tells the balance has come since: the client
  // keeps a gem stake that it took ahead of such a request off its count until then.
  bool HasUnseenFailures() const { return !m_unseen.empty(); }
  // The coins that the client took ahead for the paid spins among those requests, one for each: a
  // failed spin ends the game, and only the lobby's answer or a login tells the coins again.
  std::vector<Coins> UnseenStakes() const;
  // The last few, for a failure's message.
  std::string RecentHarms() const;

 private:
  class Transport;

  Harm ChooseHarm(const HttpExchange& exchange);
  double ChooseDelay(Harm harm, const HttpExchange& exchange);
  HttpResponse Spoil(Harm harm, const HttpRequest& request, HttpResponse response);
  void DamageBytes(std::string& bytes);
  // Gives the path of the field and its new value, or nothing when the answer has no such field.
  std::string SpoilField(Harm harm, Json& data);
  std::string SpoilFields(Json& data);
  // Keeps count of the answers that the client could not read, by what it gets for `request`.
  void NoteDelivery(const HttpRequest& request, const HttpResponse& server, Harm harm,
                    const HttpResponse& client, bool hasMovedLedger);
  void NoteBalanceTold();
  // What a paid spin's request asks the server to take: its line bet on each of its lines.
  Coins StakeOf(const HttpRequest& request) const;

  RandomGenerator m_random;
  double m_rate;
  std::string m_iv;
  int m_harmCount = 0;
  bool m_hasChangedValues = false;
  std::function<sandbox::Balance()> m_readLedger;
  std::set<std::string> m_unread;         // The requests, by proto and signed body.
  std::map<std::string, Coins> m_unseen;  // Likewise, to the coins staked on each.
  std::vector<std::string> m_log;
};

}  // namespace lumora::autoplay
