/*
 * Puts faults between a client and a server: a random share of requests is lost, delayed, answered
 * with errors or answered with altered data. `Wrap` sets a `Transport` around the working one; its
 * `Start` draws the harm and sends a copy of the request onward if the harm lets it through, and
 * its `Poll` hands the client the spoilt answer when that is due, so it must be called regularly.
 * Meanwhile `m_unread` and `m_unseen` keep the requests whose bookings or stakes the client may
 * have wrong, until a readable repeat or a freshly told balance clears them.
 */
#include "tests/autoplay/rig/saboteur.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <span>

#include "platform/base/compression.h"
#include "platform/base/enum_names.h"
#include "platform/base/envelope.h"
#include "platform/scene/clock.h"
#include "sandbox/core/envelope.h"
#include "sandbox/core/refusal.h"
#include "tests/support/sandbox_transport.h"

namespace lumora::autoplay {
namespace {

using Harm = Saboteur::Harm;

constexpr float kLongestDelay = 20;
constexpr int kDamagedBytes = 3;
constexpr size_t kHarmsReported = 6;
constexpr const char* kTimedOut = "The time allowed has passed";
// Their answers tell the client its balance again.
constexpr std::string_view kTellingBalance[] = {"login", "lobby/tolobby"};

// Without `UnknownAccount`, which makes the client start another.
constexpr sandbox::ErrorCode kErrorCodes[] = {
    sandbox::ErrorCode::InvalidRequest, sandbox::ErrorCode::InvalidId,
    sandbox::ErrorCode::AlreadyClaimed, sandbox::ErrorCode::GameServerFailure};

bool IsInEnvelope(const HttpResponse& response) {
  const std::optional<Json> reply = Json::Parse(response.body);
  return reply && reply->IsObject() && reply->Has("data");
}

// An answer with the data that the client reads, and no error.
bool IsWholeAnswer(const HttpResponse& response) {
  const std::optional<Json> reply = Json::Parse(response.body);
  return response.IsSuccess() && IsInEnvelope(response) && (*reply)["error"].AsString().empty();
}

// A request in the envelope as the server knows it again; none for content.
std::string RequestKey(const HttpRequest& request) {
  const std::string proto = FieldOf(request, "proto");
  return proto.empty() ? "" : proto + '\n' + FieldOf(request, "signed_request");
}

// Whether the client can read the answer it got: whole, without an error code, and, in the
// envelope, not damaged, which the cipher turns into garbage.
bool IsReadable(Harm harm, const HttpResponse& response) {
  // Damaged bytes are ruled out by the harm itself, because the JSON around the ciphertext can
  // still parse and look whole.
  return harm != Harm::BytesDamaged && IsWholeAnswer(response) &&
         !Json::Parse(response.body)->Has("errorCode");
}

// The client forgets its account on this answer, so it must hear it as the server gave it.
bool ForgetsAccount(const HttpResponse& response) {
  const std::optional<Json> reply = Json::Parse(response.body);
  return reply && reply->IsObject() &&
         (*reply)["errorCode"].AsInt() == static_cast<int>(sandbox::ErrorCode::UnknownAccount);
}

// Harms that the server never hears of are listed; the rest strike after it has done its work,
// such as a 502 in place of a finished answer. A harm added to the enum counts as reaching the
// server unless it is listed here.
bool ReachesServer(Harm harm) {
  switch (harm) {
    case Harm::RequestLost:
    case Harm::Http404:
    case Harm::Http500:
    case Harm::Http503:
    case Harm::ServerError:
    case Harm::ErrorWithoutCode: return false;
    default: return true;
  }
}

// What the page of a server or gateway that fails says in place of an answer.
HttpResponse Status(int status) {
  const std::string_view text = status == 404   ? "Not Found"
                                : status == 500 ? "Internal Server Error"
                                : status == 502 ? "Bad Gateway"
                                                : "Service Unavailable";
  return HttpResponse::Answer(
      status, fmt::format("<html><body><h1>{} {}</h1></body></html>", status, text));
}

// A value inside an answer, and the object or list that holds it.
struct Place {
  // Holder and index instead of a pointer to the value, so that `Drop` can take the entry out of
  // its holder. A place goes stale once entries are added to or removed from that holder.
  Json* holder;
  size_t index;
  std::string path;

  Json& Value() const {
    return holder->IsObject() ? holder->EditMembers()[index].second : holder->EditItems()[index];
  }
  void Drop() const {
    if (holder->IsObject()) {
      holder->EditMembers().erase(holder->EditMembers().begin() + index);
    } else {
      holder->EditItems().erase(holder->EditItems().begin() + index);
    }
  }
};

// Of a list the ends are taken and one entry between them, so that a long one does not draw all
// the harm.
void CollectPlaces(Json& holder, const std::string& path, RandomGenerator& random,
                   std::vector<Place>& places) {
  const size_t size = holder.Size();
  // `Range` leaves out its upper end for integers: in a list of five the middle is drawn from 1 to
  // 3, and 0, the middle and 4 are visited. Lists of up to two entries and the members of objects
  // are not thinned out.
  const size_t middle = holder.IsArray() && size > 2
                            ? static_cast<size_t>(random.Range(1, static_cast<int>(size) - 1))
                            : 0;
  for (size_t index = 0; index < size; ++index) {
    if (holder.IsArray() && index > 0 && index + 1 < size && index != middle) continue;
    const std::string key =
        holder.IsObject() ? holder.Members()[index].first : std::to_string(index);
    if (key == "userid") continue;
    const Place place{&holder, index, path + "/" + key};
    places.push_back(place);
    CollectPlaces(place.Value(), place.path, random, places);
  }
}

Json Shortened(const Json& value) {
  // Half rounded down: "abcde" becomes "ab", and a single character or entry leaves nothing.
  if (value.IsString()) return value.AsString().substr(0, value.AsString().size() / 2);
  JsonArray items = value.Items();
  items.resize(items.size() / 2);
  return items;
}

Json Retyped(const Json& value, RandomGenerator& random) {
  std::vector<Json> others{Json(), true, 7, "text", JsonArray{}, JsonObject{}};
  std::erase_if(others, [&](const Json& other) { return other.GetKind() == value.GetKind(); });
  return others[random.Range(0, static_cast<int>(others.size()))];
}

// Below zero, beyond what any count or amount reaches, or an index one or two past the end.
Json OutOfRange(const Json& value, RandomGenerator& random) {
  // Past 32 bits; where a double no longer tells neighbouring integers apart; and the largest that
  // 64 bits hold.
  constexpr int64_t kHuge[] = {int64_t{1} << 40, int64_t{1} << 53,
                               std::numeric_limits<int64_t>::max()};
  const int step = random.Range(1, 3);
  switch (random.Range(0, 3)) {
    case 0:
      if (value.IsInteger()) {
        // 5 becomes -5; 0 with a step of 2 becomes -2. Close to the lowest integer the step goes
        // up, since going down would overflow.
        const int64_t number = value.AsInt();
        if (number > 0) return -number;
        return number > std::numeric_limits<int64_t>::min() + step ? number - step : number + step;
      }
      return value.AsDouble() > 0 ? -value.AsDouble() : value.AsDouble() - step;
    case 1: {
      const int64_t huge = kHuge[random.Range(0, static_cast<int>(std::size(kHuge)))];
      return value.IsInteger() ? Json(huge) : Json(static_cast<double>(huge));
    }
    default:
      if (value.IsInteger()) {
        const int64_t number = value.AsInt();
        return number < std::numeric_limits<int64_t>::max() - step ? number + step : number - step;
      }
      return value.AsDouble() + step;
  }
}

// "12" for 12, or the number beyond 32 bits whose lower 32 are the number's, for a reader that
// keeps only those.
Json AsText(const Json& value, RandomGenerator& random) {
  constexpr int64_t kBeyond32Bits = int64_t{1} << 32;
  const bool fitsIn32Bits =
      value.IsInteger() && value.AsInt() >= 0 && value.AsInt() < kBeyond32Bits;
  // Half of the time 12 becomes "4294967308", which is 2^32 + 12; otherwise, and for negative,
  // larger or fractional numbers, it is the plain text.
  if (fitsIn32Bits && random.Range(0, 2) == 0) return std::to_string(value.AsInt() + kBeyond32Bits);
  return value.Dump();
}

// Between one and three of its entries again, at its end.
Json Lengthened(const Json& value, RandomGenerator& random) {
  JsonArray items = value.Items();
  // Adds one to three entries, drawn from the original list and not from the grown one. The list
  // must not be empty, which `SpoilField` sees to.
  for (int added = random.Range(1, 4); added > 0; --added)
    items.push_back(value.Items()[random.Range(0, static_cast<int>(value.Size()))]);
  return items;
}

// Comparing with the first entry is enough: if none differs from it, all are equal. On an empty
// list nothing is compared and the answer is no.
bool HasTwoThatDiffer(const Json& value) {
  return value.IsArray() && std::ranges::any_of(value.Items(), [&](const Json& item) {
           return item != value.Items().front();
         });
}

Json WithAnEntryRepeated(const Json& value, RandomGenerator& random) {
  JsonArray items = value.Items();
  const int size = static_cast<int>(items.size());
  // Ends only because two entries differ, as `SpoilField` has checked. The length stays as it was:
  // [1, 2] becomes [1, 1] or [2, 2].
  for (;;) {
    const int from = random.Range(0, size);
    const int to = random.Range(0, size);
    if (items[from] == items[to]) continue;
    items[to] = items[from];
    return items;
  }
}

Json Reordered(const Json& value, RandomGenerator& random) {
  JsonArray items = value.Items();
  // A Fisher-Yates shuffle. It counts down from the last index, which would wrap around for an
  // empty list, so callers must pass one with entries that differ.
  for (size_t i = items.size() - 1; i > 0; --i)
    std::swap(items[i], items[random.Range(0, static_cast<int>(i) + 1)]);
  if (items != value.Items()) return items;
  // Nothing moved: two entries that differ change places.
  const auto other =
      std::ranges::find_if(items, [&](const Json& item) { return item != items[0]; });
  // [A, A, B] that came out unchanged becomes [B, A, A]; `other` is found because two entries
  // differ.
  std::swap(items[0], *other);
  return items;
}

// No game has these: its symbols are powers of two, some plus 10000, 20000 or 30000 from 32 on,
// and 99999, and its modes and tables are few.
Json UndefinedId(RandomGenerator& random) {
  return random.Range(0, 2) == 0 ? 20000 + random.Range(1, 32) : 987654;
}

}  // namespace

// Each request goes one of two ways: unharmed, straight to the sound transport with the client's
// own exchange, or harmed, with a copy for the server while the client's waits in `m_harmed`. It
// keeps a reference to its `Saboteur`, which must outlive it.
class Saboteur::Transport final : public HttpTransport {
 public:
  Transport(Saboteur& saboteur, std::unique_ptr<HttpTransport> sound)
      : m_saboteur(saboteur), m_sound(std::move(sound)), m_keepsTimeLimits(saboteur.IsAtWork()) {}

  void Start(std::shared_ptr<HttpExchange> exchange) override {
    const Harm harm = m_saboteur.ChooseHarm(*exchange);
    if (harm == Harm::None) {
      if (std::ranges::find(kTellingBalance, FieldOf(exchange->request, "proto")) !=
          std::end(kTellingBalance))
        m_tellingBalance.push_back(exchange);
      if (const std::string key = RequestKey(exchange->request);
          m_saboteur.m_unread.contains(key) || m_saboteur.m_unseen.contains(key))
        m_repeats.push_back(exchange);
      // A faulty network keeps the client's time limit as a real one does, also for a request
      // that the way to the server left unanswered for good.
      if (m_keepsTimeLimits && exchange->settings.requestTimeoutSeconds > 0) {
        m_timed.push_back({exchange, Clock::RealTime() + exchange->settings.requestTimeoutSeconds});
      }
      return m_sound->Start(std::move(exchange));
    }

    // The server answers into this copy, so the client's exchange stays open until `Poll` fills
    // it.
    const auto behind = std::make_shared<HttpExchange>(*exchange);
    Harmed call{.exchange = std::move(exchange), .behind = behind, .harm = harm};
    if (ReachesServer(harm)) {
      const std::optional<sandbox::Balance> before = ReadLedger();
      m_sound->Start(behind);
      // A transport may answer within `Start`, and then the ledger is compared at once. Without a
      // ledger to read, the answer counts as having moved it.
      if (behind->IsOver()) call.hasMovedLedger = !before || ReadLedger() != before;
    }
    call.due = Clock::RealTime() + m_saboteur.ChooseDelay(harm, *call.exchange);
    m_harmed.push_back(std::move(call));
  }

  void Poll() override {
    // The ledger is read around the server's work only while a harmed request awaits its answer.
    std::vector<std::shared_ptr<HttpExchange>> awaited;
    for (const Harmed& call : m_harmed) {
      if (ReachesServer(call.harm) && !call.behind->IsOver()) awaited.push_back(call.behind);
    }
    const std::optional<sandbox::Balance> before = awaited.empty() ? std::nullopt : ReadLedger();
    m_sound->Poll();
    if (before) {
      // One verdict for the harmed requests answered in this poll: a booking for any request, also
      // an unharmed one, marks them all. Those answered earlier keep the verdict they have.
      const bool hasMoved = ReadLedger() != before;
      for (Harmed& call : m_harmed) {
        if (call.behind->IsOver() && std::ranges::find(awaited, call.behind) != awaited.end())
          call.hasMovedLedger = hasMoved;
      }
    }
    for (const std::shared_ptr<HttpExchange>& exchange : m_tellingBalance) {
      // Comes before the deliveries below, since it clears both lists and would otherwise wipe
      // losses noted in this same poll.
      if (exchange->IsOver() && IsWholeAnswer(exchange->response)) m_saboteur.NoteBalanceTold();
    }
    std::erase_if(m_tellingBalance, [](const auto& exchange) { return exchange->IsOver(); });
    for (const std::shared_ptr<HttpExchange>& exchange : m_repeats) {
      if (exchange->IsOver()) {
        m_saboteur.NoteDelivery(exchange->request, exchange->response, Harm::None,
                                exchange->response, true);
      }
    }
    std::erase_if(m_repeats, [](const auto& exchange) { return exchange->IsOver(); });
    for (const auto& [exchange, due] : m_timed) {
      // An answer that arrived in the poll above wins over a limit that has just passed.
      if (!exchange->IsOver() && Clock::RealTime() >= due)
        exchange->response = HttpResponse::Failure(kTimedOut, HttpOutcome::TimedOut);
    }
    std::erase_if(m_timed, [](const auto& call) { return call.first->IsOver(); });
    for (const Harmed& call : m_harmed) {
      if (call.exchange->IsOver() || Clock::RealTime() < call.due) continue;
      // A reply that needs the server's waits for it even when its own delay is over.
      if (ReachesServer(call.harm) && !call.behind->IsOver()) continue;
      // `Spoil` works on its own copy of the response, so `NoteDelivery` can still compare the
      // server's answer with the client's.
      call.exchange->response =
          m_saboteur.Spoil(call.harm, call.behind->request, call.behind->response);
      m_saboteur.NoteDelivery(call.behind->request, call.behind->response, call.harm,
                              call.exchange->response, call.hasMovedLedger);
    }
    std::erase_if(m_harmed, [](const Harmed& call) { return call.exchange->IsOver(); });
  }

 private:
  struct Harmed {
    std::shared_ptr<HttpExchange> exchange;  // The client's.
    std::shared_ptr<HttpExchange> behind;    // The server's.
    Harm harm = Harm::None;
    double due = 0;
    bool hasMovedLedger = true;  // Whether the server booked something while it answered.
  };

  std::optional<sandbox::Balance> ReadLedger() const {
    if (!m_saboteur.m_readLedger) return std::nullopt;
    return m_saboteur.m_readLedger();
  }

  Saboteur& m_saboteur;
  std::unique_ptr<HttpTransport> m_sound;
  std::vector<Harmed> m_harmed;
  std::vector<std::shared_ptr<HttpExchange>> m_tellingBalance;  // Whole on their way.
  // Of requests whose answers were unread, or that the server never saw.
  std::vector<std::shared_ptr<HttpExchange>> m_repeats;
  bool m_keepsTimeLimits;
  std::vector<std::pair<std::shared_ptr<HttpExchange>, double>> m_timed;  // And when they end.
};

std::unique_ptr<HttpTransport> Saboteur::Wrap(std::unique_ptr<HttpTransport> sound) {
  return std::make_unique<Transport>(*this, std::move(sound));
}

// Sorts an answered request by what the client learnt. A readable answer settles its key; a whole
// one that was spoilt puts it in `m_unread`, if it booked something; one that never reached the
// server goes to `m_unseen` with its stake. When the server itself failed, both lists stay as they
// are.
void Saboteur::NoteDelivery(const HttpRequest& request, const HttpResponse& server, Harm harm,
                            const HttpResponse& client, bool hasMovedLedger) {
  const std::string key = RequestKey(request);
  if (key.empty()) return;
  if (IsReadable(harm, client)) {
    m_unread.erase(key);
    m_unseen.erase(key);
  } else if (IsWholeAnswer(server)) {
    if (hasMovedLedger) m_unread.insert(key);
  } else if (!ReachesServer(harm)) {
    // Assigned by key, so a spin that is lost several times counts its stake once.
    m_unseen[key] = StakeOf(request);
  }
}

Coins Saboteur::StakeOf(const HttpRequest& request) const {
  if (FieldOf(request, "proto") != "spin") return 0;
  const sandbox::Envelope envelope(FieldOf(request, "sessid"), m_iv);
  const std::optional<std::string> body = envelope.Open(FieldOf(request, "signed_request"));
  // A body that cannot be opened or parsed is read as an empty value. With a bet of 50 on 20 lines
  // the stake is 1000; a negative factor counts as 0.
  const Json spin = Json::Parse(body.value_or("")).value_or(Json());
  return static_cast<Coins>(std::max<int64_t>(spin["bet"].AsInt(), 0)) *
         static_cast<Coins>(std::max<int64_t>(spin["line"].AsInt(), 0));
}

std::vector<Coins> Saboteur::UnseenStakes() const {
  std::vector<Coins> stakes;
  for (const auto& [key, stake] : m_unseen) {
    if (stake > 0) stakes.push_back(stake);
  }
  return stakes;
}

void Saboteur::NoteBalanceTold() {
  m_hasChangedValues = false;
  m_unread.clear();
  m_unseen.clear();
}

std::string Saboteur::RecentHarms() const {
  return fmt::to_string(
      fmt::join(std::span(m_log).last(std::min(m_log.size(), kHarmsReported)), ", "));
}

Harm Saboteur::ChooseHarm(const HttpExchange& exchange) {
  if (!IsAtWork() || m_random.Range(0.0f, 1.0f) > m_rate) return Harm::None;
  ++m_harmCount;
  // The order of the `Harm` enum matters: a request for content has no envelope to spoil and draws
  // only from the harms declared before `ServerError`. The draw starts at 1 to pass over `None`.
  const Harm end = FieldOf(exchange.request, "proto").empty() ? Harm::ServerError : Harm::Count;
  const auto harm = static_cast<Harm>(m_random.Range(1, static_cast<int>(end)));
  // A request without a time limit waits for its reply however late it comes.
  if (harm == Harm::ReplyTimedOut && exchange.settings.requestTimeoutSeconds <= 0)
    return Harm::ReplyLate;
  return harm;
}

// A loss is noticed at once, or only after a while; a time limit only once it has passed.
double Saboteur::ChooseDelay(Harm harm, const HttpExchange& exchange) {
  if (harm == Harm::ReplyTimedOut) return exchange.settings.requestTimeoutSeconds;
  // Apart from time limits, half of the losses and all late replies take 1 to 20 seconds; other
  // harms are due at the next poll.
  const bool isLoss = harm == Harm::RequestLost || harm == Harm::ReplyLost;
  const bool isSlow = harm == Harm::ReplyLate || (isLoss && m_random.Range(0, 2) == 0);
  return isSlow ? m_random.Range(1.0f, kLongestDelay) : 0;
}

// Harms to the connection, status or body return from the switch; those to single fields go on
// below it, where the data is decrypted, altered and encrypted again.
HttpResponse Saboteur::Spoil(Harm harm, const HttpRequest& request, HttpResponse response) {
  // The harm is taken back: the answer goes through untouched, is not logged and no longer counts.
  if (ReachesServer(harm) && ForgetsAccount(response)) {
    --m_harmCount;
    return response;
  }
  const std::string proto = FieldOf(request, "proto");
  const std::string_view url = std::string_view(request.url).substr(0, request.url.find('?'));
  // Content is named by the last part of its URL without the query; a URL without a slash is kept
  // whole, since `npos` + 1 is 0.
  m_log.push_back(
      fmt::format("{} {}", EnumName(harm), proto.empty() ? url.substr(url.rfind('/') + 1) : proto));

  const auto errorCode = [this] {
    return static_cast<int>(
        kErrorCodes[m_random.Range(0, static_cast<int>(std::size(kErrorCodes)))]);
  };
  switch (harm) {
    case Harm::RequestLost:
    case Harm::ReplyLost: return HttpResponse::Failure("The connection was lost");
    case Harm::ReplyLate: return response;
    case Harm::ReplyTimedOut: return HttpResponse::Failure(kTimedOut, HttpOutcome::TimedOut);
    case Harm::Http404: return Status(404);
    case Harm::Http500: return Status(500);
    case Harm::Http502: return Status(502);
    case Harm::Http503: return Status(503);
    case Harm::BytesDamaged:
      // Damage that a reader could miss: the envelope's cipher turns it into garbage.
      if (!IsInEnvelope(response)) m_hasChangedValues = true;
      DamageBytes(response.body);
      return response;
    case Harm::BodyEmpty: response.body.clear(); return response;
    case Harm::BodyCut:
      // Keeps at least one byte and drops at least one: of 10 bytes, 1 to 9 stay.
      response.body.resize(
          response.body.size() < 2 ? 0 : m_random.Range(1, static_cast<int>(response.body.size())));
      return response;
    case Harm::BodyNotJson: return HttpResponse::Answer(200, "<html><body>OK</body></html>");
    case Harm::ServerError: {
      const Json reply =
          JsonObject{{"proto", proto}, {"error", "The server failed."}, {"errorCode", errorCode()}};
      return HttpResponse::Answer(200, reply.Dump());
    }
    case Harm::ErrorWithoutCode: {
      const Json reply = JsonObject{{"proto", proto}, {"error", "The server failed."}};
      return HttpResponse::Answer(200, reply.Dump());
    }
    case Harm::CodeWithoutError: {
      std::optional<Json> reply = Json::Parse(response.body);
      if (!reply || !reply->IsObject()) return response;
      reply->Erase("error");
      response.body = reply->Set("errorCode", errorCode()).Dump();
      return response;
    }
    default: break;
  }

  Json reply = Json::Parse(response.body).value_or(Json());
  const std::string key = envelope::CipherKey(FieldOf(request, "sessid"));
  // Undoes the envelope step by step: decrypt, then inflate if `encode_gz` says so, then parse. If
  // no data comes out of it, the answer goes out as the server gave it.
  std::optional<std::string> plain = envelope::Decrypt(reply["data"].AsString(), key, m_iv);
  if (plain && reply["encode_gz"].AsInt() == 1) plain = Inflate(*plain);
  std::optional<Json> data = Json::Parse(plain.value_or(""));
  if (!data) return response;

  const std::string spoilt =
      harm == Harm::SeveralFields ? SpoilFields(*data) : SpoilField(harm, *data);
  if (spoilt.empty()) return response;
  m_log.back() += spoilt;
  m_hasChangedValues = true;
  // The data goes back uncompressed, so the flag must go too, or the client would be told to
  // inflate plain JSON.
  reply.Erase("encode_gz");
  response.body = reply.Set("data", envelope::Encrypt(data->Dump(), key, m_iv)).Dump();
  return response;
}

void Saboteur::DamageBytes(std::string& bytes) {
  for (int i = 0; i < kDamagedBytes; ++i) {
    // If the product reaches the size, as with an empty body or a draw of 1, this round changes
    // nothing.
    const auto at = static_cast<size_t>(m_random.Range(0.0f, 1.0f) * bytes.size());
    if (at < bytes.size()) bytes[at] = bytes[at] == 'A' ? 'B' : 'A';
  }
}

std::string Saboteur::SpoilField(Harm harm, Json& data) {
  std::vector<Place> places;
  CollectPlaces(data, "", m_random, places);
  // Returns true for the places that the harm cannot act on. The preconditions of the helpers
  // below, such as a list with two differing entries, rest on this filter.
  std::erase_if(places, [harm](const Place& place) {
    const Json& value = place.Value();
    switch (harm) {
      case Harm::FieldShortened: return !value.IsString() && !value.IsArray();
      case Harm::NumberOutOfRange:
      case Harm::IdUndefined:
      case Harm::NumberAsText: return !value.IsNumber();
      case Harm::NumberAsFraction: return !value.IsInteger();
      case Harm::ListLengthened: return !value.IsArray() || value.Size() == 0;
      case Harm::EntryRepeated:
      case Harm::EntriesReordered: return !HasTwoThatDiffer(value);
      default: return false;
    }
  });
  if (places.empty()) return "";

  const Place& place = places[m_random.Range(0, static_cast<int>(places.size()))];
  Json& value = place.Value();
  switch (harm) {
    // Returns at once, because `value` no longer refers to the dropped entry.
    case Harm::FieldDropped: place.Drop(); return " " + place.path;
    case Harm::FieldShortened: value = Shortened(value); break;
    case Harm::NumberOutOfRange: value = OutOfRange(value, m_random); break;
    case Harm::IdUndefined: value = UndefinedId(m_random); break;
    case Harm::NumberAsText: value = AsText(value, m_random); break;
    case Harm::NumberAsFraction: value = static_cast<double>(value.AsInt()) + 0.5; break;
    case Harm::ListLengthened: value = Lengthened(value, m_random); break;
    case Harm::EntryRepeated: value = WithAnEntryRepeated(value, m_random); break;
    case Harm::EntriesReordered: value = Reordered(value, m_random); break;
    default: value = Retyped(value, m_random); break;
  }
  return fmt::format(" {} = {:.40}", place.path, value.Dump());
}

// One after the other, each on the answer as the last left it: "; FieldDropped /a; ...".
std::string Saboteur::SpoilFields(Json& data) {
  constexpr int kFewest = 2;
  constexpr int kMost = 4;
  std::string spoilt;
  for (int count = m_random.Range(kFewest, kMost + 1); count > 0; --count) {
    // The upper end is left out, so `SeveralFields` cannot draw itself. `SpoilField` collects the
    // places anew each time, since a dropped entry shifts those after it.
    const auto harm = static_cast<Harm>(m_random.Range(static_cast<int>(Harm::FieldDropped),
                                                       static_cast<int>(Harm::SeveralFields)));
    if (std::string one = SpoilField(harm, data); !one.empty())
      spoilt += fmt::format("; {}{}", EnumName(harm), one);
  }
  return spoilt;
}

}  // namespace lumora::autoplay
