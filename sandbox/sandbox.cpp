/*
 * Answers a client's requests within the process. Handle sorts them by path into content,
 * backstage, version check and game scripts; the scripts go to Server, which opens the signed
 * envelope, looks for an earlier reply to the same request, lets the features answer for one
 * player and seals the result. Arrange offers the same kind of Call without a request, and the
 * getters are built on it. Game requests and Arrange share one database, document cache and chance
 * without a lock, so calls must come one at a time.
 */
#include "sandbox/sandbox.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "sandbox/backstage.h"
#include "sandbox/core/database.h"
#include "sandbox/core/envelope.h"
#include "sandbox/core/features.h"
#include "sandbox/core/plain_requests.h"
#include "sandbox/core/popups.h"
#include "sandbox/core/reply_log.h"
#include "sandbox/slots/catalogue.h"
#include "sandbox/slots/round_choice.h"

namespace lumora::sandbox {
namespace {

constexpr size_t kCompressFrom = 1024;

std::string DatabasePath(const std::string& dataFolder) {
  if (dataFolder.empty()) return "";
  files::MakeFolder(dataFolder);
  return dataFolder + "/sandbox.sqlite";
}

// What lies between the web path and the query.
std::string_view PathOf(std::string_view url) {
  // The query goes first, so that a "://" inside it is not taken for the scheme. Where a search
  // finds nothing, min turns npos into the whole length: a URL of only a host leaves an empty
  // path, and "//slot/spin.php?a=1" leaves "slot/spin.php".
  url = url.substr(0, url.find('?'));
  if (const size_t scheme = url.find("://"); scheme != url.npos) {
    url.remove_prefix(std::min(url.find('/', scheme + 3), url.size()));
  }
  url.remove_prefix(std::min(url.find_first_not_of('/'), url.size()));
  return url;
}

// "spin" belongs to "slot/spin.php", "heartbeat" to "heartbeat.php", and a proto with a slash of
// its own, such as "a/b", to "a/b.php".
std::string ScriptOf(const std::string& proto) {
  if (proto == "login") return "login/login.php";
  const bool isSlotRequest = proto != "heartbeat" && proto.find('/') == proto.npos;
  return (isSlotRequest ? "slot/" : "") + proto + ".php";
}

std::string Field(const Request& request, const std::string& name) {
  const auto field = request.form.find(name);
  return field == request.form.end() ? "" : field->second;
}

// What the object {"proto", "data", "encode_gz"} writes as, without copying the data into one:
// the data is Base64, whose letters are written as they are.
std::string SealedReply(const std::string& proto, std::string_view data, bool compressed) {
  std::string reply = R"({"proto":)" + Json(proto).Dump() + R"(,"data":")";
  reply.append(data).append(compressed ? R"(","encode_gz":1})" : R"("})");
  return reply;
}

// The proto is echoed only as far as it is printable: it comes from outside and goes into JSON.
std::string ErrorReply(std::string proto, const Refusal& refusal) {
  std::erase_if(proto, [](char c) { return c < ' ' || c > '~'; });
  return Json(JsonObject{{"proto", proto},
                         {"error", refusal.what()},
                         {"errorCode", static_cast<int>(refusal.code)}})
      .Dump();
}

}  // namespace

class Sandbox::Server {
 public:
  struct PlannedRefusal {
    std::string proto;
    std::string action;
    ErrorCode code;
  };

  explicit Server(const Settings& settings)
      : games(settings.bundlesFolder, settings.roundsFolder),
        m_settings(settings),
        m_database(DatabasePath(settings.dataFolder)),
        m_replies(m_database),
        m_chance(settings.seed) {
    Players::CreateTables(m_database);
  }

  // A refusal that arrives here was thrown before the request reached the reply log, for a wrong
  // script, signature or body, and is not logged. Any other exception is reported to onTrouble and
  // leaves the transaction uncommitted, so that no reply is kept and a repeat is worked out
  // afresh.
  std::string Reply(std::string_view script, const Request& request) {
    const std::string proto = Field(request, "proto");
    try {
      if (script != ScriptOf(proto)) Refuse(ErrorCode::InvalidRequest, "Wrong script.");
      return OpenAndReply(proto, request);
    } catch (const Refusal& refusal) {
      return ErrorReply(proto, refusal);
    } catch (const std::exception& failure) {
      m_settings.onTrouble(failure.what());
      return ErrorReply(proto, Refusal(ErrorCode::GameServerFailure, failure.what()));
    }
  }

  // When `change` throws, neither the save nor the commit is reached. The getters come through
  // here too, so even a read ends with both.
  void Arrange(const std::function<void(Call&)>& change) {
    Database::Transaction transaction(m_database);
    Players players(m_database, &m_documentCache);
    Call call = MakeCall("", JsonObject{}, "", players.Latest(m_settings.newcomer), players);
    change(call);
    players.Save();
    transaction.Commit();
  }

  Catalogue games;
  std::vector<PlannedRefusal> plannedRefusals;

 private:
  std::string OpenAndReply(const std::string& proto, const Request& request) {
    const std::string device = Field(request, "sessid");
    const std::string signedRequest = Field(request, "signed_request");
    const Envelope& envelope = EnvelopeOf(device);
    const auto text = envelope.Open(signedRequest);
    if (!text) Refuse(ErrorCode::InvalidRequest, "Invalid signature.");
    const Json body = Json::Parse(*text).value_or(Json());
    // The form's device chose the envelope's keys, so the signed body has to name the same one.
    if (device.empty() || body["sessid"].AsString() != device) {
      Refuse(ErrorCode::InvalidRequest, "Invalid body.");
    }

    const std::string key = ReplyLog::KeyOf(proto, signedRequest);
    // A request sent again, with the same proto and signed text, gets its first reply back and is
    // not played twice. The form's accept_gz is not in the key, so the old reply keeps its
    // compression.
    if (auto first = m_replies.Find(key)) return *first;

    // The reply is logged together with its effects, so that a kill keeps both or neither.
    Database::Transaction transaction(m_database);
    std::string reply;
    // Answer opens a transaction of its own inside this one. A refusal leaves that one
    // uncommitted, while this one goes on to log the error reply, which is sent unsealed; the same
    // request sent again is then refused alike.
    try {
      const std::string payload = Answer(proto, body, device).Dump();
      // A payload of 1023 bytes goes out uncompressed even where the client accepts compression;
      // one of 1024 is compressed.
      const bool compress = Field(request, "accept_gz") == "1" && payload.size() >= kCompressFrom;
      reply = SealedReply(proto, envelope.Seal(payload, compress), compress);
    } catch (const Refusal& refusal) {
      reply = ErrorReply(proto, refusal);
    }
    m_replies.Add(key, reply);
    transaction.Commit();
    return reply;
  }

  // A device sends one request after another, so its keys are worked out once.
  const Envelope& EnvelopeOf(const std::string& device) {
    // The vector is compared as well as the device, because the settings may change between
    // requests. The reference returned holds until a call with another device or vector replaces
    // the envelope.
    if (!m_envelope || m_envelopeDevice != device || m_envelopeIvHex != m_settings.ivHex) {
      m_envelope.emplace(device, FromHex(m_settings.ivHex).value_or(""));
      m_envelopeDevice = device;
      m_envelopeIvHex = m_settings.ivHex;
    }
    return *m_envelope;
  }

  Json Answer(const std::string& proto, const Json& body, const std::string& device) {
    RefuseIfPlanned(proto, body["action"].AsString());
    Database::Transaction transaction(m_database);
    Players players(m_database, &m_documentCache);
    const std::string& userId = body["userid"].AsString();
    Player& player = proto == "login" ? players.LogIn(device, userId, m_settings.newcomer)
                                      : players.Identify(device, userId);
    Call call = MakeCall(proto, body, device, player, players);
    m_features.Answer(call);

    if (!call.Action().empty()) call.answer.Set("action", call.Action());
    call.answer.Set("balance", player.GetBalance().coins);
    DeliverPopups(call);
    players.Save();
    transaction.Commit();
    return call.answer;
  }

  // The first plan that fits is used up: a plan for "spin" without an action fits each action of
  // "spin". The code is copied out before the erase, which destroys the entry, and the erase comes
  // before the throw, or the plan would refuse again.
  void RefuseIfPlanned(const std::string& proto, const std::string& action) {
    const auto planned =
        std::find_if(plannedRefusals.begin(), plannedRefusals.end(), [&](const auto& refusal) {
          return refusal.proto == proto && (refusal.action.empty() || refusal.action == action);
        });
    if (planned == plannedRefusals.end()) return;
    const ErrorCode code = planned->code;
    plannedRefusals.erase(planned);
    Refuse(code, "The server refused the request.");
  }

  Call MakeCall(std::string proto, Json body, std::string device, Player& player,
                Players& players) {
    // The clock is read once for each call, so that whatever uses nowMs within it sees one moment.
    return {.proto = std::move(proto),
            .body = std::move(body),
            .device = std::move(device),
            .nowMs = m_settings.clock(),
            .player = player,
            .players = players,
            .games = games,
            .chance = m_chance,
            .features = m_features,
            .settings = m_settings};
  }

  const Settings& m_settings;
  Database m_database;
  DocumentCache m_documentCache;
  ReplyLog m_replies;
  Chance m_chance;
  const Features m_features;
  std::optional<Envelope> m_envelope;
  std::string m_envelopeDevice;
  std::string m_envelopeIvHex;
};

// The server is given the member, not `initial`, and keeps a reference to it; that is how a change
// to the public settings reaches the next request. The member is declared before the server, so it
// is made first and destroyed last.
Sandbox::Sandbox(Settings initial)
    : settings(std::move(initial)), m_server(std::make_unique<Server>(settings)) {}

Sandbox::~Sandbox() = default;

// The fixed paths are tried before the suffix, so a content path that ends in ".php" is served as
// content and not taken for a script.
Response Sandbox::Handle(const Request& request) {
  const std::string_view path = PathOf(request.path);
  if (path.starts_with(kContentPath))
    return ContentFile(settings, path.substr(kContentPath.size()));
  if (path == kBackstagePath) return ServeBackstage(*this, request);
  if (path == kVersionPath) return VersionCheck(settings);
  if (path.ends_with(".php")) return {.body = m_server->Reply(path, request)};
  return NotFound();
}

std::vector<GameListing> Sandbox::Games() {
  std::vector<GameListing> listings;
  for (const Game* game : m_server->games.All()) {
    GameListing& listing = listings.emplace_back(GameListing{game->kind, game->name});
    for (const Round& round : game->rounds) {
      listing.rounds.push_back(
          {round.name, WaysThrough(round.script), round.signedIn, round.shares});
    }
  }
  return listings;
}

bool Sandbox::HasRound(std::string_view name) {
  const auto games = m_server->games.All();
  return std::any_of(games.begin(), games.end(),
                     [name](const Game* game) { return game->FindRound(name) != nullptr; });
}

void Sandbox::Arrange(const std::function<void(Call&)>& change) { m_server->Arrange(change); }

Balance Sandbox::GetBalance() {
  Balance balance;
  Arrange([&](Call& call) { balance = call.player.GetBalance(); });
  return balance;
}

std::vector<LedgerEntry> Sandbox::Ledger() {
  std::vector<LedgerEntry> entries;
  Arrange([&](Call& call) { entries = call.player.Ledger(); });
  return entries;
}

void Sandbox::DealNext(int kind, const std::string& round) {
  // Checked before anything is ordered, so that a wrong name leaves the player as he was.
  const Game* game = m_server->games.Find(kind);
  if (!game || !game->FindRound(round)) {
    throw std::invalid_argument(fmt::format("game {} has no round \"{}\"", kind, round));
  }
  Arrange([&](Call& call) { OrderRound(call.player, kind, round); });
}

std::optional<DealtRound> Sandbox::LastRound() {
  std::optional<DealtRound> round;
  Arrange([&](Call& call) { round = LastDealtRound(call.player); });
  return round;
}

void Sandbox::RefuseNext(std::string proto, std::string action, ErrorCode code) {
  m_server->plannedRefusals.push_back({std::move(proto), std::move(action), code});
}

}  // namespace lumora::sandbox
